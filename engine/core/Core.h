#pragma once
// Everything of the engine core in one include: objects, components, behaviours, transforms, handles,
// events, routines, scenes, templates, time and its owners, the main-thread check and the Engine.

#include "engine/core/Assert.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/EngineSubsystem.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/MainThread.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/Scene.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "engine/core/TimeScaleOwners.h"
#include "engine/core/Transform.h"
