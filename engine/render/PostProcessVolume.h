#pragma once
// PostProcessVolume: applies a post-processing profile to what cameras see. A global volume applies
// everywhere; a local one (isGlobal false) only to cameras inside its object's bounds, which the desktop
// renderer decides. Volumes count only while enabled on an active object; several mix by priority and
// weight. The profile is shared data (see PostProcessProfile.h); game code fades its effects' values.

#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/render/PostProcessProfile.h"

namespace engine {

class PostProcessVolume : public Behaviour {
public:
    PostProcessVolume();
    explicit PostProcessVolume(std::shared_ptr<PostProcessProfile> volumeProfile);

    bool isGlobal = true;
    float weight = 1.0f;    // 0..1
    float priority = 0.0f;  // higher volumes are applied over lower ones
    std::shared_ptr<PostProcessProfile> profile;

    // The profile's effect of type T, or null without a profile or without that effect.
    template <class T>
    std::shared_ptr<T> TryGetEffect() const {
        return profile ? profile->TryGet<T>() : nullptr;
    }

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
