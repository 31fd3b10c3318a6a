/*
 * Connects UI components to their RectTransform and reports changes to the current UiSystem.
 * Enabling and disabling mark the structure dirty; the two Mark methods report smaller changes.
 * Without a current system these reports are dropped.
 */
#include "engine/ui/UiBehaviour.h"

#include <typeinfo>

#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace engine {

UiBehaviour::UiBehaviour(FrameHooks hooks) : Behaviour(hooks) {}
UiBehaviour::~UiBehaviour() = default;

RectTransform* UiBehaviour::rectTransform() const {
    // Looked up on each call, so a RectTransform added after Awake is found.
    return GetComponent<RectTransform>();
}

Canvas* UiBehaviour::canvas() const {
    RectTransform* rect = rectTransform();
    return rect ? rect->canvas() : nullptr;
}

void UiBehaviour::Awake() {
    if (rectTransform() == nullptr) {
        Log::Error("UI component on '" + gameObject().name +
                   "' needs a RectTransform on its object; it is ignored until one is added");
    }
}

void UiBehaviour::OnEnable() {
    if (UiSystem* ui = UiSystem::Current()) ui->MarkStructureDirty(nullptr);
}

void UiBehaviour::OnDisable() {
    if (UiSystem* ui = UiSystem::Current()) ui->MarkStructureDirty(nullptr);
}

// Goes through the element's own RectTransform when it has one; otherwise the system is told
// without naming an element.
void UiBehaviour::MarkLayoutDirty() const {
    if (RectTransform* rect = rectTransform()) {
        rect->MarkLayoutDirty();
    } else if (UiSystem* ui = UiSystem::Current()) {
        ui->MarkLayoutDirty(nullptr);
    }
}

void UiBehaviour::MarkVisualDirty() const {
    if (UiSystem* ui = UiSystem::Current()) ui->MarkVisualDirty();
}

}  // namespace engine
