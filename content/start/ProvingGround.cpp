/*
 * Registers a small scene that is assembled in code when it is loaded. The scene builder first
 * makes the canvas with its button and hidden panel, then an object that logs saved progress once,
 * then a walker that moves on each update. The three parts share no state. In the UI, the button's
 * click and the back key both end in one controller, which switches the panel's active flag.
 */
#include "content/start/ProvingGround.h"

#include <array>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/log/Format.h"
#include "engine/log/Log.h"
#include "engine/math/Vector3.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuild.h"
#include "engine/ui/UiPanels.h"
#include "game/state/DataSaver.h"
#include "game/state/EconomyService.h"

namespace content {

namespace {

using engine::Vector3;

// Reports what the preference store holds for the player.
class ProgressReport final : public engine::Behaviour {
public:
    ProgressReport() : Behaviour(engine::FrameHooks::None) {}

protected:
    void Start() override {
        engine::Log::Info(engine::Format("ProgressReport: mission {0}, level {1}, global level {2}",
                                         game::DataSaver::CurrentMission(), game::DataSaver::CurrentMissionLevel(),
                                         game::DataSaver::GlobalLevels()));
        engine::Log::Info(engine::Format("ProgressReport: cash {0}, gold {1}, rifle {2}", game::EconomyService::Cash(),
                                         game::EconomyService::Gold(), game::DataSaver::GetSelectedWeapon()));
    }
};

// Walks its object along a fixed route at walking speed, on game time.
class PatrolWalker final : public engine::Behaviour {
public:
    PatrolWalker() : Behaviour(engine::FrameHooks::Update) {}

protected:
    void Update() override {
        // The step scales with the frame's game time, so at 60 frames a second it is about 0.023
        // m, and with a delta of zero the walker stands still. MoveTowards stops at the target
        // instead of passing it; whatever is left of a long step is dropped, and the next leg
        // starts on the following frame.
        Vector3 position = transform().position();
        Vector3 target = kRoute[_next];
        transform().SetPosition(Vector3::MoveTowards(position, target, kSpeed * engine::Time::deltaTime()));
        // Tested after the move, so arrival is logged in the frame it happens. The small tolerance
        // absorbs float rounding.
        if (Vector3::Distance(transform().position(), target) < 0.001f) {
            engine::Log::Info(
                engine::Format("PatrolWalker: reached point {0} at {1:0.0} s", _next, engine::Time::time()));
            // Wraps 0, 1, 2, 0, so the walk has no end; the log above must come first to name the
            // point just reached.
            _next = (_next + 1) % kRoute.size();
        }
    }

private:
    static constexpr float kSpeed = 1.4f;  // m/s, an easy walk
    // The walker starts at (-2, 0, 20), which is not a route point. The first three legs are 6 m
    // each, about 4.3 s; after that the closing leg from point 2 back to point 0 is the diagonal,
    // about 8.5 m or 6.1 s.
    static constexpr std::array<Vector3, 3> kRoute = {Vector3{4, 0, 20}, Vector3{4, 0, 26}, Vector3{-2, 0, 26}};
    std::size_t _next = 0;
};

// A button that opens a small panel; the back key closes it again.
class GreetingPanel final : public engine::Behaviour {
public:
    GreetingPanel() : Behaviour(engine::FrameHooks::None) {}

    engine::Ref<engine::GameObject> panel;

    void Open() {
        // A click while the panel is already open changes nothing and logs nothing.
        if (engine::GameObject* p = panel.Get(); p && !p->activeSelf()) {
            engine::Log::Info("GreetingPanel: opened");
            p->SetActive(true);
        }
    }

protected:
    void OnEnable() override {
        // The token is kept so that OnDisable can end exactly this subscription; without that,
        // each new enable would add another handler. Back does nothing while the panel is hidden.
        _back = engine::Input::BackEvent().Subscribe(engine::OwnerRef(this), [this] {
            if (engine::GameObject* p = panel.Get(); p && p->activeSelf()) {
                engine::Log::Info("GreetingPanel: closed");
                p->SetActive(false);
            }
        });
    }
    void OnDisable() override { engine::Input::BackEvent().Unsubscribe(_back); }

private:
    engine::SubscriptionToken _back;
};

void BuildGreetingUi() {
    using engine::Vector2;
    engine::Canvas& canvas = engine::UiBuild::CreateCanvas("Canvas");
    engine::RectTransform& root = *canvas.GetComponent<engine::RectTransform>();

    engine::RectTransform& button =
        engine::UiBuild::CreateElement("Hello", root, Vector2{0.5f, 0.1f}, Vector2{0, 0}, Vector2{360, 120});
    button.gameObject().AddComponent<engine::Image>().SetColor(engine::Color{0.1f, 0.1f, 0.12f, 0.85f});
    engine::Button& hello = button.gameObject().AddComponent<engine::Button>();
    engine::RectTransform& caption = engine::UiBuild::CreateStretched("Label", button);
    engine::Text& text = caption.gameObject().AddComponent<engine::Text>();
    text.SetText("Hello");

    engine::RectTransform& panel =
        engine::UiBuild::CreateElement("Greeting", root, Vector2{0.5f, 0.5f}, Vector2{0, 0}, Vector2{800, 300});
    panel.gameObject().AddComponent<engine::Image>().SetColor(engine::Color{0.1f, 0.1f, 0.12f, 0.85f});
    panel.gameObject().AddComponent<engine::PanelNotifier>();
    engine::Text& greeting =
        engine::UiBuild::CreateStretched("Message", panel).gameObject().AddComponent<engine::Text>();
    greeting.SetText("Welcome to the proving ground");
    // Hidden only after its children are built; the first click on the button shows it.
    panel.gameObject().SetActive(false);

    // The controller sits on the canvas root, not on the panel: the panel starts inactive, and a
    // controller there would be disabled along with it and miss its events.
    GreetingPanel& controller = root.gameObject().AddComponent<GreetingPanel>();
    controller.panel = &panel.gameObject();
    hello.onClick.Subscribe(engine::OwnerRef(&controller), [&controller] { controller.Open(); });
}

void BuildProvingGround(engine::Scene&) {
    BuildGreetingUi();

    engine::GameObject& report = engine::GameObject::Create("Progress Report");
    report.AddComponent<ProgressReport>();

    engine::GameObject& target = engine::GameObject::Create("Patrol Target");
    target.transform().SetPosition(Vector3{-2, 0, 20});
    target.AddComponent<PatrolWalker>();
}

}  // namespace

void RegisterProvingGround() {
    engine::SceneManager::RegisterScene(std::string(kProvingGroundScene), BuildProvingGround);
}

}  // namespace content
