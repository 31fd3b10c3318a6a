#pragma once
// Stand-in of the platform store ("Store" in the sim configuration). It keeps the account (owned products,
// purchases charged but not yet confirmed, every transaction ever charged) in its own file beside the
// game's data, "<data folder>/store/account.json", so wiping the game's preferences is a reinstall that
// keeps what was bought. A purchase the game answers "pending" and never confirms is delivered again at
// the next Initialize; a confirmed consumable loses its receipt, a non-consumable keeps it.
//
// Calls: "Initialize" (a failure reports a reason: code 1 PurchasingUnavailable, 2 NoProductsAvailable,
// 3 AppNotKnown), "Purchase" (a failure reports the reason of its code: 1 UserCancelled, 2 PaymentDeclined,
// 3 ProductUnavailable, 4 ExistingPurchasePending, 5 DuplicateTransaction, ...). Settings: "catalog"
// ([{id, type, price, priceText, currency}], default assets/sim/store_catalog.json), "sheet" ("buy",
// "cancel", "later" or "player": the purchase sheet's answer; the desktop default is the player, a run
// that waits for the stand-ins buys), "deferredSeconds" (how long "later" takes to complete, default 5),
// "deliverTwice" (each purchase is delivered twice), "platform" (the device's: "Android", the default, "iOS",
// "macOS" or any other name). On Apple platforms "RestoreTransactions" redelivers every owned non-consumable
// through ProcessPurchase, then answers (a failure carries its message). Answers come on the worker.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/services/StandIn.h"
#include "monetization/config/InAppsConfiguration.h"

namespace engine {
class GameObject;
}

namespace monetization {

struct StoreProduct {
    std::string id;
    std::string storeSpecificId;
    ProductType type = ProductType::Consumable;
    bool availableToPurchase = true;
    double localizedPrice = 0.0;
    std::string localizedPriceString;
    std::string isoCurrencyCode;
    std::string receipt;  // empty without one
    bool hasReceipt = false;
    std::string transactionId;
};

enum class PurchaseProcessingResult { Complete, Pending };
enum class PurchaseFailureReason {
    PurchasingUnavailable,
    ExistingPurchasePending,
    ProductUnavailable,
    SignatureInvalid,
    UserCancelled,
    PaymentDeclined,
    DuplicateTransaction,
    Unknown
};
std::string_view PurchaseFailureReasonName(PurchaseFailureReason reason);

class IStoreListener {
public:
    virtual ~IStoreListener() = default;
    virtual void OnInitialized() = 0;
    virtual void OnInitializeFailed(const std::string& reason, const std::optional<std::string>& message) = 0;
    // On the store's thread: the answer decides whether the store keeps the purchase.
    virtual PurchaseProcessingResult ProcessPurchase(const StoreProduct& product) = 0;
    virtual void OnPurchaseFailed(const StoreProduct& product, PurchaseFailureReason reason) = 0;
    virtual void OnDeferredPurchase(const StoreProduct& product) = 0;
};

class SimStore final : public engine::StandIn {
public:
    explicit SimStore(engine::ServicePlatform& platform);
    ~SimStore() override;

    // Reads the account file (a damaged one is set aside with an error and an empty account is used).
    void Initialize(IStoreListener& listener, const std::vector<std::pair<std::string, ProductType>>& products);
    // The product record, or none for an unknown id (any thread).
    std::optional<StoreProduct> WithID(const std::string& id) const;
    void InitiatePurchase(const std::string& id);
    // Any thread.
    void ConfirmPendingPurchase(const StoreProduct& product);
    bool IsPurchasedProductDeferred(const StoreProduct& product) const;
    // The device's platform ("Android", "iOS", "macOS", ...).
    std::string PlatformName() const;
    static bool IsApple(std::string_view platform) { return platform == "iOS" || platform == "macOS"; }
    // Apple platforms: asks the store to restore the owned products; `done(ok, error)` comes after the
    // redeliveries.
    void RestoreTransactions(std::function<void(bool ok, const std::string& error)> done);

    // Main thread, every frame: the purchase sheet.
    void Tick();
    bool sheetVisible() const { return _sheet.Get() != nullptr; }
    enum class SheetAnswer { Buy, Cancel, PayLater };
    void AnswerSheet(SheetAnswer answer);

    // Tests: every transaction charged, and those not yet confirmed.
    std::vector<std::string> Charged() const;
    std::vector<std::string> Unconfirmed() const;
    std::vector<std::string> Owned() const;

private:
    struct Transaction {
        std::string id;
        std::string product;
        bool deferred = false;
    };
    struct CatalogEntry {
        ProductType type = ProductType::Consumable;
        double price = 0.0;
        std::string priceText;
        std::string currency;
    };
    void LoadCatalog();
    void LoadAccount();
    void SaveAccount() const;                                                               // under _mutex
    StoreProduct MakeProduct(const std::string& id, const Transaction* transaction) const;  // under _mutex
    void Charge(const std::string& id, bool deferred);
    void Deliver(const std::string& transactionId);

    std::string _storeName;  // in receipts
    IStoreListener* _listener = nullptr;
    std::filesystem::path _accountFile;
    mutable std::mutex _mutex;
    std::map<std::string, CatalogEntry> _catalog;
    std::vector<std::string> _registered;
    std::vector<Transaction> _unconfirmed;
    std::vector<std::string> _owned;
    std::vector<std::string> _charged;
    std::uint64_t _nextTransaction = 1;
    std::vector<std::string> _sheetQueue;  // product ids waiting for the sheet
    std::string _sheetProduct;
    engine::Ref<engine::GameObject> _sheet;
    int _sheetFrames = 0;
};

}  // namespace monetization
