#pragma once
// AudioListener: the ears of the scene, usually on the main camera. 3D sources are faded and placed
// relative to its position and rotation. There should be exactly one enabled listener; with several, the
// first enabled is used and a warning is logged once; with none, sounds are heard from the origin.
//
// The static volume and pause act on everything the current Engine's AudioSystem plays, whether or not a
// listener exists (they belong to the system, not to the component).

#include "engine/core/Behaviour.h"

namespace engine {

class AudioListener final : public Behaviour {
public:
    AudioListener();
    ~AudioListener() override;

    // Master volume 0..1 (values outside are clamped with a logged error). 1 by default.
    static float volume();
    static void SetVolume(float volume);
    // Holds every source that does not ignore the listener pause.
    static bool pause();
    static void SetPause(bool paused);

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
