#pragma once
// Post-processing as data: a profile is a list of effects with their settings, shared by std::shared_ptr
// between the volumes that use it (and the game code that fades its values). The desktop renderer reads
// the profile of each active volume; headless runs only store it. Ranges are documented per field; the
// renderer clamps into them, so a stray value never breaks a frame.

#include <memory>
#include <string_view>
#include <vector>

#include "engine/math/Color.h"

namespace engine {

class PostProcessEffect {
public:
    virtual ~PostProcessEffect() = default;
    // Short type name for logs and debug dumps ("DepthOfField").
    virtual std::string_view TypeName() const = 0;

    bool enabled = true;  // the effect takes part in drawing
};

// Background and foreground blur around a focal plane, as a physical lens would give it.
class DepthOfField : public PostProcessEffect {
public:
    std::string_view TypeName() const override { return "DepthOfField"; }

    float focusDistance = 10.0f;  // metres from the camera to the sharp plane, >= 0.1
    float aperture = 5.6f;        // f-stop, 0..32; 0 blurs nothing, higher values blur the background more
    float focalLength = 50.0f;    // millimetres, 1..300; longer lenses give a shallower sharp zone
};

// A round eyepiece over the whole picture, as a rifle scope shows it: a circular aperture centred on the
// screen (round and inside the screen at any aspect), the rim darkened, colour-fringed and slightly
// blurred, a reticle drawn on top, and a flat colour beyond.
class LensMask : public PostProcessEffect {
public:
    std::string_view TypeName() const override { return "LensMask"; }

    float aperture = 0.94f;  // diameter as a share of the screen's shorter side, 0.1..1.5
    Color outside{0.0f, 0.0f, 0.0f, 1.0f};
    Color reticle{0.02f, 0.02f, 0.02f, 1.0f};  // alpha 0 hides the reticle
    float reticleWidth = 2.0f;   // px of its fine strokes at a 1080 px shorter side; never under one device px
    float postWidth = 8.0f;      // px of its heavy posts, likewise
    float rimDarkening = 0.55f;  // 0..1
    float fringe = 2.5f;         // px of colour fringe at the rim at a 1080 px shorter side, 0..8
    float rimBlur = 2.0f;        // px of blur at the rim, likewise, 0..8
};

class PostProcessProfile {
public:
    static std::shared_ptr<PostProcessProfile> Create() { return std::make_shared<PostProcessProfile>(); }

    // The first effect of type T, or null when the profile has none.
    template <class T>
    std::shared_ptr<T> TryGet() const {
        for (const auto& effect : _effects) {
            if (auto typed = std::dynamic_pointer_cast<T>(effect)) return typed;
        }
        return nullptr;
    }
    bool Has(std::string_view typeName) const {
        for (const auto& effect : _effects) {
            if (effect->TypeName() == typeName) return true;
        }
        return false;
    }
    // Adds a new effect of type T (or returns the one already there: one effect per type).
    template <class T>
    std::shared_ptr<T> Add() {
        if (auto existing = TryGet<T>()) return existing;
        auto effect = std::make_shared<T>();
        _effects.push_back(effect);
        return effect;
    }
    template <class T>
    bool Remove() {
        for (auto it = _effects.begin(); it != _effects.end(); ++it) {
            if (std::dynamic_pointer_cast<T>(*it)) {
                _effects.erase(it);
                return true;
            }
        }
        return false;
    }
    const std::vector<std::shared_ptr<PostProcessEffect>>& Effects() const { return _effects; }

private:
    std::vector<std::shared_ptr<PostProcessEffect>> _effects;
};

}  // namespace engine
