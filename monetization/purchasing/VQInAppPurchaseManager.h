#pragma once
// In-app purchasing: the products are registered with the store one second after the privacy policy is
// accepted; a delivered purchase is granted on the main thread and only then confirmed to the store. The
// grant and the purchase's transaction id are written in one preference-store transaction, so a purchase
// the store delivers again (after a kill between grant and confirmation, or twice) is confirmed without a
// second grant: every paid purchase is granted exactly once.
//
// The game's content is reached through hooks the program's host sets (the package knows no game types):
// adding gold with its effect, and the remove-ads overlay.

#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "monetization/analytics/AnalyticsTypes.h"
#include "monetization/config/InAppsConfiguration.h"
#include "monetization/purchasing/InAppProducts.h"
#include "monetization/purchasing/SimStore.h"

namespace engine {
class ThreadDispatcher;
}

namespace monetization {

class MonetizationContext;

struct InAppRevenueRecord {
    monetization::ProductType Type = monetization::ProductType::Consumable;
    double Price = 0.0;
    std::string Currency;
    std::string ItemId;
    std::string ItemName;
    std::string Receipt;
    // {"Type", "Price", "Currency", "ItemId", "ItemName", "Receipt"} in this order.
    std::string ToString() const;
};

struct PurchaseInfo {
    bool Success = false;
    std::optional<InAppRevenueRecord> RevenueInfo;
};

class StoreIAPNetwork final : public IStoreListener {
public:
    StoreIAPNetwork(SimStore& store, engine::ThreadDispatcher& dispatcher);
    ~StoreIAPNetwork() override;

    void Initialize(std::function<void()> onInitialized, const InAppsConfiguration& configuration);
    bool IsInitialized() const { return _ready; }
    bool IsRestoring() const { return _restoring.load(); }
    void Purchase(const std::string& productId);
    void RestorePurchases();
    std::optional<StoreProduct> GetProductDetail(const std::string& productId) const;
    // Case-insensitive; none when no asset has that id.
    InAppProductSO* FindProduct(const std::string& productId) const;
    const std::vector<std::unique_ptr<InAppProductSO>>& products() const { return _products; }

    engine::Event<const PurchaseInfo&> OnProductPurchasedEvent;
    // Tests of the kill safety: runs between the grant and the confirmation.
    std::function<void()> afterGrantForTests;

    // The store's listener (its thread).
    void OnInitialized() override;
    void OnInitializeFailed(const std::string& reason, const std::optional<std::string>& message) override;
    PurchaseProcessingResult ProcessPurchase(const StoreProduct& product) override;
    void OnPurchaseFailed(const StoreProduct& product, PurchaseFailureReason reason) override;
    void OnDeferredPurchase(const StoreProduct& product) override;

private:
    void Grant(const StoreProduct& product, InAppRevenueRecord revenue);
    void GrantRestoredProducts();
    void EndRestore();
    void OnMain(std::function<void()> work);

    SimStore& _store;
    engine::ThreadDispatcher& _dispatcher;
    std::function<void()> _onInitializedCallback;
    std::vector<std::unique_ptr<InAppProductSO>> _products;
    std::optional<std::vector<InAppProductSO*>> _restoredProducts;
    std::atomic<bool> _restoring{false};
    bool _ready = false;
    bool _started = false;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

class PurchasingState {
public:
    explicit PurchasingState(MonetizationContext& context);
    ~PurchasingState();

    SimStore& store() { return *_store; }
    StoreIAPNetwork& network() { return *_network; }
    void Tick() { _store->Tick(); }

    // Set by the program's host.
    std::function<void(int gold)> addGold;
    std::function<void()> showRemoveAdsBought;

    std::vector<std::pair<std::uint64_t, std::function<void()>>> initializedHandlers;
    std::uint64_t nextHandler = 0;
    engine::Event<const PurchaseInfo&> OnProductPurchasedEvent;

private:
    std::unique_ptr<SimStore> _store;
    std::unique_ptr<StoreIAPNetwork> _network;
    engine::ScopedSubscription _purchased;
};

namespace VQInAppPurchaseManager {
void Initialize();
bool IsInitialized();
// Runs the handler at once when the store is ready, otherwise when it becomes ready (skipped if its owner
// has gone by then). Returns a token for RemoveInitialized.
std::uint64_t AddInitialized(std::function<void()> handler, engine::OwnerRef owner = {});
void RemoveInitialized(std::uint64_t token);
void Purchase(const std::string& productId);
void RestorePurchases();
std::optional<StoreProduct> GetProductDetail(const std::string& productId);
// The product asset of that id (case-insensitive), or none.
InAppProductSO* Product(const std::string& productId);
// Every purchase's outcome (the package's own listeners and tests).
engine::Event<const PurchaseInfo&>& OnProductPurchasedEvent();
}  // namespace VQInAppPurchaseManager

}  // namespace monetization
