#pragma once
// RateUsPopUp: asks for a store review through the in-app review flow. When the menu opens it prepares a
// review and, while "DS_globalLevel" equals GlobalConstant.RateUsPanelLevel, launches it 1.5 s of game time
// later. The launch waits for a preparation still under way before it decides; without a prepared review, or
// when the launch fails, the game's store page opens instead, at most once per run (the review service rations
// its own dialog, the fallback has no such limit).

#include <memory>
#include <optional>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/EngineSubsystem.h"
#include "game/services/InAppReview.h"

namespace game {

// What a run remembers across menu loads.
struct RatePromptRunState final : engine::EngineSubsystem {
    bool storePageOpened = false;
};

class RateUsPopUp final : public engine::Behaviour {
public:
    RateUsPopUp() : Behaviour(engine::FrameHooks::None) {}

    static constexpr float kSubmitDelay = 1.5f;  // s of game time

    std::string applicationIdentifier = "com.example.sniper";
    std::string storeDetailsAddress = "https://play.google.com/store/apps/details";

    // Called by the menu's navigator on its first frame.
    void CallFromGameplay();
    void Submit();
    // Opens the store's details page of the game (once per run).
    void DirectlyOpen();

    bool isInitializing() const { return _isInitializing; }
    bool hasReviewInfo() const { return _reviewInfo.has_value(); }
    const InAppReview* reviewManager() const { return _reviewManager.get(); }

protected:
    void OnDestroy() override;

private:
    void EnsureManager();
    engine::Routine Prepare();
    engine::Routine SubmitLater();
    engine::Routine Launch();

    std::unique_ptr<InAppReview> _reviewManager;
    std::optional<ReviewInfo> _reviewInfo;
    bool _isInitializing = false;
};

}  // namespace game
