/*
 * Runs the review flow as routines that share the prepared review and the initializing flag.
 * Prepare fills the review, Launch uses it up, and DirectlyOpen is the way out when either step
 * fails.
 */
#include "game/menu/RateUsPopUp.h"

#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "engine/services/ServicePlatform.h"
#include "game/services/WebPages.h"
#include "game/state/DataSaver.h"
#include "game/state/GlobalConstant.h"

namespace game {

void RateUsPopUp::CallFromGameplay() {
    StartRoutine(Prepare());
    if (DataSaver::GlobalLevels() == GlobalConstant::Current().RateUsPanelLevel) StartRoutine(SubmitLater());
}

void RateUsPopUp::OnDestroy() {
    _reviewManager.reset();  // its worker stops; answers still due are dropped
}

void RateUsPopUp::EnsureManager() {
    if (!_reviewManager) _reviewManager = std::make_unique<InAppReview>(engine::ServicePlatform::Current());
}

engine::Routine RateUsPopUp::Prepare() {
    // One request at a time: a second call ends here, and Launch waits on the same flag instead.
    if (_isInitializing) co_return;
    _isInitializing = true;
    EnsureManager();
    // The wait's lambda holds its own copy of the shared pointer, so the operation outlives each
    // suspension.
    std::shared_ptr<ReviewOperation> request = _reviewManager->RequestReviewFlow();
    // Named, not a temporary: GCC 12 destroys a temporary awaitable holding a std::function twice.
    const engine::WaitUntil answered{[request] { return request->done(); }};
    co_await answered;
    _reviewInfo = request->error() == 0 ? request->info() : std::nullopt;
    _isInitializing = false;
}

engine::Routine RateUsPopUp::SubmitLater() {
    co_await engine::WaitGameSeconds{kSubmitDelay};
    Submit();
}

void RateUsPopUp::Submit() {
    StartRoutine(Launch());
}

// A review prepared earlier is used at once. Otherwise this waits for the running preparation or
// starts its own, then tests the result again because either may have failed.
engine::Routine RateUsPopUp::Launch() {
    EnsureManager();
    if (!_reviewInfo) {
        if (_isInitializing) {
            const engine::WaitWhile preparing{[this] { return _isInitializing; }};
            co_await preparing;
        } else {
            co_await Prepare();
        }
    }
    if (!_reviewInfo) {
        DirectlyOpen();
        co_return;
    }
    std::shared_ptr<ReviewOperation> launch = _reviewManager->LaunchReviewFlow(*_reviewInfo);
    const engine::WaitUntil launched{[launch] { return launch->done(); }};
    co_await launched;
    // A prepared review serves one launch, failed or not; the next launch prepares a new one.
    _reviewInfo.reset();
    if (launch->error() != 0) DirectlyOpen();
}

void RateUsPopUp::DirectlyOpen() {
    RatePromptRunState& run = engine::Engine::Current().GetOrAddSubsystem<RatePromptRunState>();
    if (run.storePageOpened) return;
    // Kept in the Engine, not in this object, so reloading the menu does not open the page again.
    run.storePageOpened = true;
    OpenWebPage(storeDetailsAddress + "?id=" + applicationIdentifier);
}

}  // namespace game
