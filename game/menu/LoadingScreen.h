#pragma once
// LoadingScreen: the one way a scene change is made after the splash. A bar fills over `fillDuration` seconds
// of game time, stays full for `addOnDuration`, then the named scene replaces every loaded scene. Callers
// set the time scale to 1 first (with game time stopped the bar would never fill) and show the screen's
// object before asking, since the fill is a routine of that object. While a fill runs, further requests on
// the same screen are ignored (a double tap must not load twice). The loading screen created last is
// `Instance`.

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
class Image;
}

namespace game {

class LoadingScreen final : public engine::Behaviour {
public:
    LoadingScreen() : Behaviour(engine::FrameHooks::None) {}

    static inline engine::Ref<LoadingScreen> Instance;

    engine::Ref<engine::Image> FillBar;
    float fillDuration = 5.0f;    // s of game time
    float addOnDuration = 0.25f;  // s of game time

    // Starts the fill towards `sceneName`; false when refused (a fill already runs, or the object is inactive).
    bool LoadScene(const std::string& sceneName);
    // The fill itself, for callers that start it on their own (the same single-load guard applies).
    bool FillBarOverTime(const std::string& sceneName) { return LoadScene(sceneName); }
    bool isLoading() const { return _loading; }
    const std::string& pendingScene() const { return _scene; }

protected:
    void Awake() override { Instance = this; }
    void OnDisable() override { _loading = false; }  // the routine stopped with the object

private:
    engine::Routine Fill(std::string sceneName);
    void SetFill(float amount);

    bool _loading = false;
    std::string _scene;
};

}  // namespace game
