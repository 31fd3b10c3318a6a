#pragma once
// Post-processing as data: a profile is a list of effects with their settings, shared by std::shared_ptr
// between the volumes that use it (and the game code that fades its values). The desktop renderer reads
// the profile of each active volume; headless runs only store it. Ranges are documented per field; the
// renderer clamps into them, so a stray value never breaks a frame.

#include <memory>
#include <string_view>
#include <vector>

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
