#pragma once
// InAppReview: the store's in-app review flow as a stand-in ("InAppReview" in the sim configuration). Both calls
// are asynchronous: they return an operation at once and complete it on the stand-in's worker, as scripted
// ("RequestReviewFlow" and "LaunchReviewFlow": succeed, fail with a code, delay, never). The game waits on
// `done()` from a routine, so the answer is read on the main thread.

#include <atomic>
#include <memory>
#include <mutex>
#include <optional>

#include "engine/services/StandIn.h"

namespace game {

// What a prepared review flow hands to the launch.
struct ReviewInfo {
    int flow = 0;
};

class ReviewOperation {
public:
    bool done() const { return _done.load(std::memory_order_acquire); }
    // After done(): 0 on success.
    int error() const;
    std::optional<ReviewInfo> info() const;

    void Complete(int error, std::optional<ReviewInfo> info);  // the stand-in's worker

private:
    mutable std::mutex _mutex;
    int _error = 0;
    std::optional<ReviewInfo> _info;
    std::atomic<bool> _done{false};
};

class InAppReview final : public engine::StandIn {
public:
    explicit InAppReview(engine::ServicePlatform& platform);
    ~InAppReview() override;

    std::shared_ptr<ReviewOperation> RequestReviewFlow();
    std::shared_ptr<ReviewOperation> LaunchReviewFlow(ReviewInfo info);

private:
    std::atomic<int> _nextFlow{1};
};

}  // namespace game
