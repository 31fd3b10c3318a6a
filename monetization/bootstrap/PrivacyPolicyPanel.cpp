/*
 * Holds the privacy panel's behaviour, the handlers waiting for acceptance and the hidden log
 * switch that comes with the panel. The handlers wait in the context's BootstrapState, not in the
 * panel, so they can be added before a panel exists. Accept stores the acceptance, runs the
 * waiting handlers and hides the canvas; after that AddPolicyAccepted calls a new handler at once.
 */
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/log/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiBuild.h"
#include "monetization/analytics/AnalyticsManager.h"
#include "monetization/bootstrap/MonetizationInitializeOnLoad.h"
#include "monetization/core/DelayedActionManager.h"
#include "monetization/core/DeviceFacades.h"
#include "monetization/core/MonetizationContext.h"
#include "monetization/core/PanelUi.h"
#include "monetization/core/Preferences.h"
#include "monetization/internet/InternetPanelManager.h"

namespace monetization {

namespace {
BootstrapState& State() {
    return MonetizationContext::Current().bootstrap();
}
}  // namespace

std::uint64_t PrivacyPolicyPanel::AddPolicyAccepted(std::function<void()> handler) {
    // Zero means nothing was stored. Real ids start at 1, because the counter is raised before
    // use, so passing 0 to RemovePolicyAccepted removes nothing.
    if (!handler) return 0;
    if (MonetizationPreferences::PrivacyPolicy.Get()) {
        handler();
        return 0;
    }
    BootstrapState& state = State();
    state.policyCallbacks.emplace_back(++state.nextCallback, std::move(handler));
    return state.nextCallback;
}

void PrivacyPolicyPanel::RemovePolicyAccepted(std::uint64_t id) {
    // Also called as the Engine goes away: reach the context without adding one.
    engine::Engine* current = engine::Engine::TryCurrent();
    auto* context = current ? current->GetSubsystem<MonetizationContext>() : nullptr;
    if (!context) return;
    std::erase_if(context->bootstrap().policyCallbacks, [id](const auto& entry) { return entry.first == id; });
}

void PrivacyPolicyPanel::Start() {
    AnalyticsManager::SendEvent("Monetization", EventParams{{"PrivacyPolicy", "Show"}});
    // The switch gets an object of its own, so its timed removal does not take the panel with it.
    engine::GameObject& debugger = engine::GameObject::Create("MonetizationDebugger");
    debugger.AddComponent<MonetizationDebugger>();
}

void PrivacyPolicyPanel::Accept() {
    // The store commits every write, so acceptance survives a kill right after it.
    MonetizationPreferences::PrivacyPolicy.Set(true);
    // The list is taken out before it is walked, so a handler that adds or removes entries cannot
    // disturb the loop. The preference is already set here, so a handler added from inside a
    // callback is called at once. A second Accept finds no handlers left to run.
    auto callbacks = std::move(State().policyCallbacks);
    State().policyCallbacks.clear();
    for (auto& [id, callback] : callbacks) callback();
    // The canvas is only switched off; the panel object stays.
    if (engine::Canvas* canvas = m_Canvas.Get()) canvas->SetEnabled(false);
    AnalyticsManager::SendEvent("Monetization", EventParams{{"PrivacyPolicy", "Accept"}});
}

void PrivacyPolicyPanel::VisitLink() {
    MonetizationInitializeOnLoad::VisitPrivacyPolicy();
}

void MonetizationDebugger::Start() {
    // A Ref instead of a pointer, since the object may be gone before the ten seconds are over.
    engine::Ref<engine::GameObject> self(gameObject());
    // Real time: the panel may come up while the game's time stands still.
    DelayedActionManager::Add(
        [self] {
            if (engine::GameObject* object = self.Get()) engine::Destroy(object);
        },
        10.0f);
    engine::RectTransform& rect = PanelUi::MakeCanvas(gameObject(), PanelUi::kDebuggerOrder);
    engine::RectTransform& corner = engine::UiBuild::CreateElement("Use Logs", rect);
    // x 80..100 % of the width, y 75..100 % from the top: the bottom-right corner.
    corner.SetAnchors({0.8f, 0.0f}, {1.0f, 0.25f});
    // With no extra size the element fills exactly its anchors: on a canvas 1000 units wide it
    // covers the last 200.
    corner.SetSizeDelta({0.0f, 0.0f});
    corner.gameObject().AddComponent<engine::Image>().SetColor(engine::Color{0.0f, 0.0f, 0.0f, 0.0f});
    engine::Ref<MonetizationDebugger> handle(this);
    corner.gameObject().AddComponent<engine::Button>().onClick.Subscribe([handle] {
        if (MonetizationDebugger* debugger = handle.Get()) debugger->Press();
    });
}

void MonetizationDebugger::Press() {
    // Only the fifth press passes. The count goes on to 6 and beyond, so further presses do not
    // switch the logs on again.
    if (++logsCount != 5) return;
    MonetizationConstants::EnableLogs();
    engine::Log::SetStderrEnabled(true);
}

namespace MonetizationInitializeOnLoad {

void RegisterTemplates() {
    InternetPanelManager::RegisterTemplate();
    engine::Templates::Register(
        {PrivacyPolicyPanel::kTemplate, true, [](engine::GameObject& root) {
             engine::RectTransform& rect = PanelUi::MakeCanvas(root, PanelUi::kPrivacyPanelOrder);
             auto& panel = root.AddComponent<PrivacyPolicyPanel>();
             // MakeCanvas must have run on the root by now, as the canvas it leaves there is
             // dereferenced without a test.
             panel.m_Canvas = *root.GetComponent<engine::Canvas>();
             // The buttons keep this handle, so a press that arrives after the panel is gone does
             // nothing.
             engine::Ref<PrivacyPolicyPanel> handle(panel);
             engine::RectTransform& blocker = PanelUi::AddBlocker(rect);
             PanelUi::AddLabel(blocker, "Privacy Policy", {0.0f, 220.0f}, 72);
             PanelUi::AddLabel(blocker, "Please read and accept our privacy policy to continue.", {0.0f, 60.0f}, 40);
             PanelUi::AddButton(blocker, "PrivacyPolicyButton", "Privacy Policy", {-260.0f, -160.0f}, [handle] {
                 if (PrivacyPolicyPanel* p = handle.Get()) p->VisitLink();
             });
             PanelUi::AddButton(blocker, "AcceptButton", "Accept", {260.0f, -160.0f}, [handle] {
                 if (PrivacyPolicyPanel* p = handle.Get()) p->Accept();
             });
         }});
}

}  // namespace MonetizationInitializeOnLoad

}  // namespace monetization
