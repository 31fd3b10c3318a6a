#pragma once
// The package's start-up. Activate runs before the first scene (launch count, analytics networks);
// OnGameInitialized after it (Initialize when the SDK configuration says so). Initialize creates the host,
// registers the remote defaults and starts the remote fetch, and shows the privacy panel on the first run;
// purchasing, consent, analytics and ads wait for the player's acceptance.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Canvas;
class GameObject;
}  // namespace engine

namespace monetization {

class MonetizationContext;

struct UMPResult;

class BootstrapState {
public:
    // Made by its package's context, like every other part of the package's state.
    explicit BootstrapState(MonetizationContext&) {}

    bool SDKsFlag = false;
    bool activated = false;
    bool initialized = false;
    bool policyAcceptedHandled = false;
    // The screen must not dim while the game runs (the desktop front end reads it).
    bool keepScreenAwake = false;
    std::vector<std::pair<std::uint64_t, std::function<void()>>> policyCallbacks;
    std::uint64_t nextCallback = 0;
    engine::Ref<engine::GameObject> host;
    engine::Ref<engine::GameObject> privacyPanel;
};

namespace MonetizationInitializeOnLoad {
void Activate();
void OnGameInitialized();
void Initialize();
void VisitPrivacyPolicy();
// Each completion of the consent flow (more than one per run is allowed).
void OnConsentCompleted(const UMPResult& result);
void RegisterTemplates();
}  // namespace MonetizationInitializeOnLoad

// The component on the privacy panel template.
class PrivacyPolicyPanel final : public engine::Behaviour {
public:
    static constexpr const char* kTemplate = "Monetization/PrivacyPanel";

    // Called at once when the policy is already accepted; otherwise kept until Accept.
    static std::uint64_t AddPolicyAccepted(std::function<void()> handler);
    static void RemovePolicyAccepted(std::uint64_t id);

    engine::Ref<engine::Canvas> m_Canvas;
    void Accept();
    void VisitLink();

protected:
    void Start() override;
};

// The hidden log switch: five presses on the bottom-right corner within 10 s of the privacy panel.
class MonetizationDebugger final : public engine::Behaviour {
public:
    int logsCount = 0;
    void Press();

protected:
    void Start() override;
};

}  // namespace monetization
