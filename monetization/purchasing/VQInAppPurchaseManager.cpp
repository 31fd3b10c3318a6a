/*
 * Connects the store to the game's products and turns the store's callbacks into work for the main
 * thread. The free functions at the end look up the current context's PurchasingState, which owns
 * the store and the StoreIAPNetwork that listens to it. ProcessPurchase only answers the store;
 * the content is given later by Grant or by GrantRestoredProducts, and these two also confirm the
 * purchase. Initialization has to finish first: until then purchase and restore requests are
 * logged and dropped. Outcomes travel from the network's event to the state's event, where outside
 * listeners subscribe.
 */
#include "monetization/purchasing/VQInAppPurchaseManager.h"

#include <algorithm>
#include <cctype>

#include <nlohmann/json.hpp>

#include "engine/assets/EnumNames.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/services/ThreadDispatcher.h"
#include "monetization/ads/AdsManager.h"
#include "monetization/analytics/AnalyticsManager.h"
#include "monetization/config/Configurations.h"
#include "monetization/core/Message.h"
#include "monetization/core/MonetizationContext.h"
#include "monetization/core/Preferences.h"

namespace monetization {

namespace {

constexpr Tag kTag = Tag::InAppPurchasing;
// One key per granted transaction: the grant and this key are written together.
constexpr const char* kGrantedPrefix = "VQPrefs_IAPGranted_";

// The sizes are compared first because std::equal is given no end for b and would read past it:
// "gold_1" and "gold_10" stop at 6 against 7, while "Gold_1" and "gold_1" match. The casts matter
// because std::tolower is undefined for a negative char.
bool SameId(const std::string& a, const std::string& b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

// Consumables are left out, so a restore does not hand out their content again.
bool Restorable(ProductType type) {
    return type == ProductType::NonConsumable || type == ProductType::Subscription;
}

}  // namespace

// ordered_json keeps the keys as listed here; the plain json type would sort them by name.
std::string InAppRevenueRecord::ToString() const {
    return nlohmann::ordered_json{{"Type", std::string(engine::EnumName(Type))},
                                  {"Price", Price},
                                  {"Currency", Currency},
                                  {"ItemId", ItemId},
                                  {"ItemName", ItemName},
                                  {"Receipt", Receipt}}
        .dump();
}

// ---- the network -------------------------------------------------------------------------------------------

StoreIAPNetwork::StoreIAPNetwork(SimStore& store, engine::ThreadDispatcher& dispatcher)
    : _store(store), _dispatcher(dispatcher) {}

StoreIAPNetwork::~StoreIAPNetwork() = default;

// Callbacks come on the store's thread, so their work is queued for the dispatcher. The weak
// pointer expires with this object, and work still queued at that point is dropped instead of
// running on a destroyed network.
void StoreIAPNetwork::OnMain(std::function<void()> work) {
    std::weak_ptr<bool> alive = _alive;
    _dispatcher.Enqueue([alive, work = std::move(work)] {
        if (alive.lock()) work();
    });
}

// Returns the first match in load order. The pointer stays good for the network's lifetime,
// because the list is filled in Initialize and its entries are never removed; queued work relies
// on that when it captures an asset.
InAppProductSO* StoreIAPNetwork::FindProduct(const std::string& productId) const {
    for (const auto& product : _products) {
        if (SameId(product->ProductId, productId)) return product.get();
    }
    return nullptr;
}

void StoreIAPNetwork::Initialize(std::function<void()> onInitialized, const InAppsConfiguration& configuration) {
    if (_ready || _started) return;
    // Set before the products are loaded, so a second call made while the store is still answering
    // cannot load and register them twice.
    _started = true;
    _onInitializedCallback = std::move(onInitialized);
    for (const std::string& path : configuration.AllProducts) {
        const auto asset = LoadConfiguration<InAppProductAsset>(path.c_str());
        // The asset name is the text after the last slash: "Products/gold_pack" gives "gold_pack".
        // With no slash, npos + 1 wraps to 0 and the whole path is the name.
        const std::string name = path.substr(path.find_last_of('/') + 1);
        if (auto product = CreateInAppProduct(asset, name)) _products.push_back(std::move(product));
    }
    Message::Log(kTag, "Initializing IAP");
    std::vector<std::pair<std::string, ProductType>> definitions;
    for (const auto& product : _products) {
        // Must come before the id and type are read for the store, so that both are taken as
        // SetDefaults leaves them.
        product->SetDefaults();
        definitions.emplace_back(product->ProductId, product->ProductType);
    }
    // The product list has to be complete by now: once the store may call back, ProcessPurchase
    // reads it from the store's thread without a lock.
    _store.Initialize(*this, definitions);
}

void StoreIAPNetwork::OnInitialized() {
    OnMain([this] {
        // Comes first because the ready callback and RestorePurchases below both depend on it.
        _ready = true;
        // Prices first, so the buttons the ready callback wakes show the store's.
        for (const auto& product : _products) {
            if (auto detail = _store.WithID(product->ProductId))
                product->SetLocalizedPrice(detail->localizedPriceString);
        }
        if (_onInitializedCallback) _onInitializedCallback();
        if (!MonetizationPreferences::RestorePurchaseOnce.Get()) {
            // Stored before the restore starts, so the automatic restore is attempted once,
            // whatever its result; later ones come from RestorePurchases being called.
            MonetizationPreferences::RestorePurchaseOnce.Set(true);
            RestorePurchases();
        }
        Message::Log(kTag, "Initialized Successfully!");
    });
}

void StoreIAPNetwork::OnInitializeFailed(const std::string& reason, const std::optional<std::string>& message) {
    OnMain([reason, message] {
        if (message)
            Message::LogError(kTag, "IAP Initialization Failed: " + reason + " - " + *message);
        else
            Message::LogError(kTag, "IAP Initialization Failed: " + reason);
    });
}

// Only starts the purchase; the result arrives later through ProcessPurchase, OnPurchaseFailed or
// OnDeferredPurchase. The two refusals here are logged and raise no purchase event, so a caller
// waiting for an outcome gets none.
void StoreIAPNetwork::Purchase(const std::string& productId) {
    if (!_ready) {
        Message::LogError(kTag, "IAP not Initialized to buy productId " + productId);
        return;
    }
    const auto product = _store.WithID(productId);
    if (!product || !product->availableToPurchase) {
        Message::LogWarning(
            kTag, "BuyProduct productId: " + productId +
                      ": FAILED. Not purchasing product, either is not found or is not available for purchase");
        return;
    }
    Message::Log(kTag, "Initiating Purchase : productId " + productId);
    // Uses the id as the store holds it, not the caller's spelling.
    _store.InitiatePurchase(product->id);
}

// Only the id is captured, since the product reference belongs to the store's call and the work
// runs after it.
void StoreIAPNetwork::OnDeferredPurchase(const StoreProduct& product) {
    OnMain([this, id = product.id] {
        Message::Log(kTag, "Deferred Purchase : " + id);
        InAppProductSO* asset = FindProduct(id);
        if (!asset) {
            Message::LogWarning(kTag, "Failed to get IAPProductSO of id : " + id);
            return;
        }
        asset->SetDeferredState(true);
    });
}

PurchaseProcessingResult StoreIAPNetwork::ProcessPurchase(const StoreProduct& product) {
    // The answer is decided here, from what does not change during the run (the product list, each
    // product's id and type) and the atomic restore flag; everything else is the main thread's.
    Message::Log(kTag, "PurchaseProcessingResult.ProcessPurchase");
    InAppProductSO* asset = FindProduct(product.id);
    if (!asset) {
        // Not confirmed: the store keeps it and delivers it again.
        Message::LogWarning(kTag, "Failed to get IAPProductSO of id : " + product.id);
        return PurchaseProcessingResult::Pending;
    }
    // Copied now from the store's product, because the queued work below runs after this call has
    // returned.
    InAppRevenueRecord revenue{asset->ProductType, product.localizedPrice, product.isoCurrencyCode,
                               product.id,         asset->ProductName,     product.receipt};
    // The atomic flag is read here since the restore list belongs to the main thread. A Consumable
    // delivered during a restore fails the type test and continues as an ordinary purchase.
    if (IsRestoring() && Restorable(asset->ProductType)) {
        // Granted with the restore, and confirmed only after that grant (the restore confirms it); if the
        // restore has ended meanwhile, granted as the purchase it is.
        OnMain([this, asset, product, revenue] {
            if (!_restoredProducts) return Grant(product, revenue);
            _restoredProducts->push_back(asset);
            Message::Log(kTag, "ProcessPurchase: Added product '" + product.id + "' for restore.");
        });
        return PurchaseProcessingResult::Pending;
    }
    // Payment is still outstanding, so nothing is granted or confirmed; the asset is only marked
    // as deferred.
    if (_store.IsPurchasedProductDeferred(product)) {
        OnMain([asset, id = product.id] {
            Message::LogError(kTag, "Purchase deferred: waiting to be processed product id : " + id);
            asset->SetDeferredState(true);
        });
        return PurchaseProcessingResult::Pending;
    }
    OnMain([this, asset, product, revenue = std::move(revenue)] {
        asset->SetDeferredState(true);
        Grant(product, revenue);
    });
    // Pending even though the grant is queued: answering complete here would let the store forget
    // a purchase whose content is not yet written.
    return PurchaseProcessingResult::Pending;
}

// Gives the content of one delivered purchase, then confirms it and announces it. Runs on the main
// thread, queued by ProcessPurchase.
void StoreIAPNetwork::Grant(const StoreProduct& product, InAppRevenueRecord revenue) {
    InAppProductSO* asset = FindProduct(product.id);
    if (!asset) return;
    // Transaction "T1" is stored under "VQPrefs_IAPGranted_T1". With an empty transaction id no
    // key is read or written, so repeated deliveries cannot be recognized.
    const std::string key = kGrantedPrefix + product.transactionId;
    if (!product.transactionId.empty() && engine::PlayerPrefs::HasKey(key)) {
        // Delivered again (twice, or after a kill before the confirmation): the content is already there.
        Message::Log(kTag, "Purchase " + product.id + " was granted before; confirming it");
        // A repeat delivery stops after confirmation, so neither the revenue report nor the
        // purchase event is raised a second time.
        _store.ConfirmPendingPurchase(product);
        asset->SetDeferredState(false);
        return;
    }
    Message::Log(kTag, "Granting IAP Reward of product " + product.id);
    {
        // The content and the record of its transaction land together or not at all.
        engine::PlayerPrefs::Batch batch;
        asset->OnPurchaseSuccess(false);
        if (!product.transactionId.empty()) engine::PlayerPrefs::SetInt(key, 1);
    }
    if (afterGrantForTests) afterGrantForTests();
    // Has to follow the batch's closing brace. If the program ends in between, the key is already
    // there and the next delivery takes the branch above.
    _store.ConfirmPendingPurchase(product);
    asset->SetDeferredState(false);
    Message::Log(kTag, "Revenue event triggered of product '" + product.id + "'");
    // Reads the record's fields before the event below moves the record away.
    AnalyticsManager::ReportInAppRevenue(InAppRevenueInfo{revenue.Currency, revenue.Price,
                                                          std::string(engine::EnumName(revenue.Type)), revenue.ItemName,
                                                          revenue.ItemId});
    OnProductPurchasedEvent.Invoke(PurchaseInfo{true, std::move(revenue)});
}

void StoreIAPNetwork::OnPurchaseFailed(const StoreProduct& product, PurchaseFailureReason reason) {
    OnMain([this, id = product.id, storeId = product.storeSpecificId, reason] {
        Message::LogError(
            kTag, "Purchase failed: " + storeId + ", Reason: " + std::string(PurchaseFailureReasonName(reason)));
        // The failed id may belong to no asset; listeners are told of the failure even then,
        // without revenue data.
        if (InAppProductSO* asset = FindProduct(id)) asset->SetDeferredState(false);
        OnProductPurchasedEvent.Invoke(PurchaseInfo{false, std::nullopt});
    });
}

// Collects the restorable products, grants those with a receipt and ends the restore. Each path
// past the two checks has to reach EndRestore, or later restores would be refused as still in
// progress.
void StoreIAPNetwork::RestorePurchases() {
    if (!_ready) {
        Message::LogWarning(kTag, "IAP not Initialized to restore purchases!");
        return;
    }
    if (_restoredProducts) {
        Message::LogWarning(kTag, "Restoring is in progress!");
        return;
    }
    // An engaged list marks a running restore for the main thread, even while it is empty; the
    // atomic flag tells the store's thread the same.
    _restoredProducts.emplace();
    _restoring = true;
    const std::string platform = _store.PlatformName();
    if (platform == "Android") {
        // The owned products are known at once: the restore is over before this returns.
        for (const auto& product : _products) {
            // With one product of each type, the non-consumable and the subscription are listed.
            // Whether they are owned is decided later by their receipts.
            if (!Restorable(product->ProductType)) continue;
            Message::Log(kTag, "RestorePurchases: Added product '" + product->ProductId + "' for restore.");
            _restoredProducts->push_back(product.get());
        }
        GrantRestoredProducts();
        EndRestore();
        return;
    }
    if (!SimStore::IsApple(platform)) {
        Message::LogWarning(kTag, "RestorePurchases is invalid for platform: " + platform);
        EndRestore();
        return;
    }
    // The restored products come through ProcessPurchase (added to the list there), then the store answers.
    _store.RestoreTransactions([this](bool ok, const std::string& error) {
        // Queued like the additions made in ProcessPurchase, so those queued earlier can reach the
        // list before it is granted.
        OnMain([this, ok, error] {
            if (ok) {
                GrantRestoredProducts();
                Message::Log(kTag, "Restore Successful");
            } else {
                // Products collected before the failure are neither granted nor confirmed;
                // EndRestore drops the list.
                Message::LogWarning(kTag, "Restore Failed with error: " + error);
            }
            EndRestore();
        });
    });
}

void StoreIAPNetwork::EndRestore() {
    _restoredProducts.reset();
    _restoring = false;
}

// Needs an engaged list, so it must run before EndRestore. It raises no purchase event and reports
// no revenue.
void StoreIAPNetwork::GrantRestoredProducts() {
    for (InAppProductSO* asset : *_restoredProducts) {
        const auto product = _store.WithID(asset->ProductId);
        if (!product) {
            Message::LogWarning(kTag, "No store product for '" + asset->ProductId + "'; not restored");
            continue;
        }
        // Without a receipt the product is not owned. On Android this test picks the owned
        // products out of the full list.
        if (!product->hasReceipt) continue;
        Message::Log(kTag, "Restored IAP Reward of product '" + asset->ProductId + "'");
        // The argument separates a restore (true) from a fresh purchase, for which Grant passes
        // false.
        asset->OnPurchaseSuccess(true);
        _store.ConfirmPendingPurchase(*product);
        asset->SetDeferredState(false);
    }
}

// Gives nothing before the store is ready, so callers must handle an empty result even for a valid
// id.
std::optional<StoreProduct> StoreIAPNetwork::GetProductDetail(const std::string& productId) const {
    if (productId.empty() || !_ready) return std::nullopt;
    return _store.WithID(productId);
}

// ---- the state and the facade ------------------------------------------------------------------------------

PurchasingState::PurchasingState(MonetizationContext& context)
    : _store(std::make_unique<SimStore>(context.platform())),
      _network(std::make_unique<StoreIAPNetwork>(*_store, context.dispatcher())) {}

// Left to themselves, the members would be destroyed in reverse order, the network before the
// store, and the store's thread could still call a listener that is gone.
PurchasingState::~PurchasingState() {
    // The store's thread stops before the listener it calls goes.
    _store.reset();
    _network.reset();
}

namespace VQInAppPurchaseManager {

namespace {
PurchasingState& State() {
    return MonetizationContext::Current().purchasing();
}
}  // namespace

// Each call adds another forwarding subscription while the network ignores a repeated start, so
// this is to be called once per state.
void Initialize() {
    PurchasingState& state = State();
    const auto configuration = LoadConfiguration<InAppsConfiguration>(MonetizationConfigurationsPath::InApps);
    state.network().OnProductPurchasedEvent.Subscribe(
        [](const PurchaseInfo& info) { State().OnProductPurchasedEvent.Invoke(info); });
    state.network().Initialize(
        [] {
            // The list is moved out before the loop, so a handler that adds or removes handlers
            // does not disturb the iteration.
            auto handlers = std::move(State().initializedHandlers);
            State().initializedHandlers.clear();
            for (auto& [token, handler] : handlers) handler();
        },
        configuration);
}

bool IsInitialized() {
    return State().network().IsInitialized();
}

// Returns 0 when nothing is left to remove: the handler is empty or has already run.
std::uint64_t AddInitialized(std::function<void()> handler, engine::OwnerRef owner) {
    if (!handler) return 0;
    // The owner is checked when the handler runs, not now, since it may go away while the store is
    // starting.
    auto bound = [handler = std::move(handler), owner] {
        if (owner.IsAlive()) handler();
    };
    if (IsInitialized()) {
        bound();
        return 0;
    }
    PurchasingState& state = State();
    // The counter is raised first, so tokens start at 1 and 0 never matches an entry in
    // RemoveInitialized.
    state.initializedHandlers.emplace_back(++state.nextHandler, std::move(bound));
    return state.nextHandler;
}

void RemoveInitialized(std::uint64_t token) {
    std::erase_if(State().initializedHandlers, [token](const auto& entry) { return entry.first == token; });
}

// The app-open time is extended before the request is checked, so a refused purchase extends it
// too.
void Purchase(const std::string& productId) {
    AdsManager::ExtendAppOpenTime();
    State().network().Purchase(productId);
}

void RestorePurchases() {
    AdsManager::ExtendAppOpenTime();
    State().network().RestorePurchases();
}

std::optional<StoreProduct> GetProductDetail(const std::string& productId) {
    return State().network().GetProductDetail(productId);
}

InAppProductSO* Product(const std::string& productId) {
    return State().network().FindProduct(productId);
}

engine::Event<const PurchaseInfo&>& OnProductPurchasedEvent() {
    return State().OnProductPurchasedEvent;
}

}  // namespace VQInAppPurchaseManager

}  // namespace monetization
