/*
 * Hands out one shared operation per call and completes it from the success or failure callback
 * given to Answer(); the callbacks hold the pointer, so it outlives a caller that drops it.
 */
#include "game/services/InAppReview.h"

#include <utility>

namespace game {

// Reads 0 before completion as well, so done() has to be checked first.
int ReviewOperation::error() const {
    std::lock_guard lock(_mutex);
    return _error;
}

std::optional<ReviewInfo> ReviewOperation::info() const {
    std::lock_guard lock(_mutex);
    return _info;
}

void ReviewOperation::Complete(int error, std::optional<ReviewInfo> info) {
    {
        std::lock_guard lock(_mutex);
        _error = error;
        _info = std::move(info);
    }
    // Set last: a reader that sees true through done() then finds error and info already written.
    _done.store(true, std::memory_order_release);
}

InAppReview::InAppReview(engine::ServicePlatform& platform) : StandIn("InAppReview", platform) {}

InAppReview::~InAppReview() {
    Shutdown();
}

std::shared_ptr<ReviewOperation> InAppReview::RequestReviewFlow() {
    auto operation = std::make_shared<ReviewOperation>();
    Record("RequestReviewFlow");
    // Numbered at request time, so a failed request uses up its number too.
    const int flow = _nextFlow++;
    Answer(
        "RequestReviewFlow", [operation, flow] { operation->Complete(0, ReviewInfo{flow}); },
        [operation](const engine::ServiceOutcome& outcome) {
            // A failure carrying code 0 is stored as 1, since 0 means success.
            operation->Complete(outcome.code != 0 ? outcome.code : 1, {});
        });
    return operation;
}

std::shared_ptr<ReviewOperation> InAppReview::LaunchReviewFlow(ReviewInfo info) {
    auto operation = std::make_shared<ReviewOperation>();
    Record("LaunchReviewFlow", {{"flow", info.flow}});
    Answer(
        "LaunchReviewFlow", [operation] { operation->Complete(0, {}); },
        [operation](const engine::ServiceOutcome& outcome) {
            operation->Complete(outcome.code != 0 ? outcome.code : 1, {});
        });
    return operation;
}

}  // namespace game
