/*
 * Simulates a platform store with a catalogue, an account file and a purchase sheet, reporting to
 * one listener. A purchase goes from InitiatePurchase into a queue, from there to the sheet that
 * Tick builds, then through AnswerSheet to Charge, which saves it before Deliver hands it to the
 * listener. It stays in the unconfirmed list until it is confirmed, and Initialize delivers the
 * completed ones still there. One mutex guards the account and the queue; it is released before
 * each listener call, so the listener may call back in. Initialize must come first, since it sets
 * the listener.
 */
#include "monetization/purchasing/SimStore.h"

#include <algorithm>
#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/assets/Assets.h"
#include "engine/assets/EnumNames.h"
#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/services/ServicePlatform.h"
#include "engine/ui/RectTransform.h"
#include "monetization/core/PanelUi.h"

namespace monetization {

std::string_view PurchaseFailureReasonName(PurchaseFailureReason reason) {
    switch (reason) {
        case PurchaseFailureReason::PurchasingUnavailable:
            return "PurchasingUnavailable";
        case PurchaseFailureReason::ExistingPurchasePending:
            return "ExistingPurchasePending";
        case PurchaseFailureReason::ProductUnavailable:
            return "ProductUnavailable";
        case PurchaseFailureReason::SignatureInvalid:
            return "SignatureInvalid";
        case PurchaseFailureReason::UserCancelled:
            return "UserCancelled";
        case PurchaseFailureReason::PaymentDeclined:
            return "PaymentDeclined";
        case PurchaseFailureReason::DuplicateTransaction:
            return "DuplicateTransaction";
        case PurchaseFailureReason::Unknown:
            return "Unknown";
    }
    // Reached only by a value outside the enumerators, such as one made by a cast.
    return "Unknown";
}

namespace {

PurchaseFailureReason ReasonOfCode(int code) {
    switch (code) {
        case 1:
            return PurchaseFailureReason::UserCancelled;
        case 2:
            return PurchaseFailureReason::PaymentDeclined;
        case 3:
            return PurchaseFailureReason::ProductUnavailable;
        case 4:
            return PurchaseFailureReason::ExistingPurchasePending;
        case 5:
            return PurchaseFailureReason::DuplicateTransaction;
        case 6:
            return PurchaseFailureReason::PurchasingUnavailable;
        case 7:
            return PurchaseFailureReason::SignatureInvalid;
        default:
            return PurchaseFailureReason::Unknown;
    }
}

const char* InitFailureOfCode(int code) {
    switch (code) {
        case 2:
            return "NoProductsAvailable";
        case 3:
            return "AppNotKnown";
        // Code 1 lands here together with every code not listed above.
        default:
            return "PurchasingUnavailable";
    }
}

}  // namespace

// The StandIn base is built before _storeName, so PlatformName can already read the settings here.
// The store name is chosen once and goes into each receipt.
SimStore::SimStore(engine::ServicePlatform& platform)
    : StandIn("Store", platform), _storeName(IsApple(PlatformName()) ? "AppleAppStore" : "GooglePlay") {
    // Without a data folder the path stays empty and both LoadAccount and SaveAccount skip the
    // disk: the account then lives in memory and each Initialize empties its lists.
    if (!platform.dataFolder().empty()) _accountFile = platform.dataFolder() / "store" / "account.json";
    LoadCatalog();
}

SimStore::~SimStore() {
    // Posted callbacks capture `this`, so Shutdown is called while the members they use still
    // exist.
    Shutdown();
}

void SimStore::LoadCatalog() {
    nlohmann::json catalog = settings().value("catalog", nlohmann::json());
    // A missing setting gives a null value, which is not an array, so the catalogue file is read
    // instead.
    if (!catalog.is_array()) {
        std::ifstream in(std::filesystem::path(engine::Assets::Root()) / "sim" / "store_catalog.json");
        // With exceptions turned off, a missing or malformed file yields a discarded value, which
        // fails the array test below.
        catalog = nlohmann::json::parse(in, nullptr, false);
    }
    if (!catalog.is_array()) {
        engine::Log::Error("Store: no readable catalogue; no product is on sale");
        return;
    }
    for (const auto& entry : catalog) {
        if (!entry.is_object() || !entry.contains("id") || !entry["id"].is_string()) {
            engine::Log::Error("Store: a catalogue entry without an id is skipped");
            continue;
        }
        CatalogEntry product;
        // A missing or unknown type name counts as Consumable.
        product.type = engine::EnumFromName<ProductType>(entry.value("type", std::string("Consumable")))
                           .value_or(ProductType::Consumable);
        product.price = entry.value("price", 0.0);
        product.priceText = entry.value("priceText", std::string());
        product.currency = entry.value("currency", std::string("USD"));
        // If an id appears twice, the later entry replaces the earlier one.
        _catalog[entry["id"].get<std::string>()] = product;
    }
}

void SimStore::LoadAccount() {
    std::lock_guard lock(_mutex);
    // _unconfirmed is filled by push_back below, so without this a second Initialize would double
    // its entries.
    _unconfirmed.clear();
    _owned.clear();
    _charged.clear();
    if (_accountFile.empty()) return;
    std::error_code ignored;
    if (!std::filesystem::exists(_accountFile, ignored)) return;
    std::ifstream in(_accountFile);
    const nlohmann::json account = nlohmann::json::parse(in, nullptr, false);
    if (!account.is_object()) {
        engine::Log::Error("Store: the account file is damaged; it is set aside and the account starts empty");
        // Moving the damaged file away keeps its content from being replaced by the next
        // SaveAccount.
        std::filesystem::rename(_accountFile, _accountFile.string() + ".corrupt", ignored);
        return;
    }
    // The file can be valid JSON and still hold wrong types or lack a transaction's id; value()
    // and at() then throw. The handler empties all three lists, so no half-read account is used.
    try {
        // The counter is saved with the account, so transaction ids carry on after a restart
        // instead of repeating ones already charged.
        _nextTransaction = account.value("next", std::uint64_t{1});
        _owned = account.value("owned", std::vector<std::string>{});
        _charged = account.value("charged", std::vector<std::string>{});
        for (const auto& t : account.value("unconfirmed", nlohmann::json::array())) {
            _unconfirmed.push_back(
                {t.at("id").get<std::string>(), t.at("product").get<std::string>(), t.value("deferred", false)});
        }
    } catch (const nlohmann::json::exception&) {
        engine::Log::Error("Store: the account file is damaged; the account starts empty");
        _unconfirmed.clear();
        _owned.clear();
        _charged.clear();
    }
}

void SimStore::SaveAccount() const {
    if (_accountFile.empty()) return;
    nlohmann::json unconfirmed = nlohmann::json::array();
    for (const auto& t : _unconfirmed)
        unconfirmed.push_back({{"id", t.id}, {"product", t.product}, {"deferred", t.deferred}});
    const nlohmann::json account = {
        {"next", _nextTransaction}, {"owned", _owned}, {"charged", _charged}, {"unconfirmed", unconfirmed}};
    std::error_code ignored;
    std::filesystem::create_directories(_accountFile.parent_path(), ignored);
    // Written beside and renamed over: a kill leaves the old account or the new one, never half of one.
    const std::filesystem::path temporary = _accountFile.string() + ".tmp";
    {
        // The enclosing braces close the stream, and so flush it, before the rename.
        std::ofstream out(temporary, std::ios::trunc);
        out << account.dump();
    }
    std::filesystem::rename(temporary, _accountFile, ignored);
}

// Builds the record the listener sees. An id outside the catalogue still gets one, with default
// price fields and availableToPurchase false, so a failed purchase of it can be reported.
StoreProduct SimStore::MakeProduct(const std::string& id, const Transaction* transaction) const {
    StoreProduct product;
    product.id = id;
    product.storeSpecificId = id;
    const auto it = _catalog.find(id);
    if (it != _catalog.end()) {
        product.type = it->second.type;
        product.localizedPrice = it->second.price;
        product.localizedPriceString = it->second.priceText;
        product.isoCurrencyCode = it->second.currency;
    }
    // A product is on sale only if it is in the catalogue and was also named in the last
    // Initialize.
    product.availableToPurchase =
        it != _catalog.end() && std::find(_registered.begin(), _registered.end(), id) != _registered.end();
    if (!transaction) {
        // A purchase charged and not yet confirmed is the product's current one.
        const auto pending = std::find_if(_unconfirmed.begin(), _unconfirmed.end(),
                                          [&](const Transaction& t) { return t.product == id; });
        // The oldest unconfirmed entry wins when a product has several; a caller that means a
        // particular one passes it in.
        if (pending != _unconfirmed.end()) transaction = &*pending;
    }
    if (transaction) {
        product.transactionId = transaction->id;
        // Transaction GPA.7 on Android gives {"Store":"GooglePlay","TransactionID":"GPA.7"}. A
        // deferred purchase gets a receipt too, so a receipt alone does not prove payment;
        // IsPurchasedProductDeferred tells the two apart.
        product.receipt = nlohmann::json{{"Store", _storeName}, {"TransactionID", transaction->id}}.dump();
    } else if (std::find(_owned.begin(), _owned.end(), id) != _owned.end()) {
        // An owned product has no open transaction: transactionId stays empty and the receipt
        // carries "owned:" plus the product id. A confirmed consumable matches neither branch and
        // has no receipt.
        product.receipt = nlohmann::json{{"Store", _storeName}, {"TransactionID", "owned:" + id}}.dump();
    }
    product.hasReceipt = !product.receipt.empty();
    return product;
}

void SimStore::Initialize(IStoreListener& listener, const std::vector<std::pair<std::string, ProductType>>& products) {
    nlohmann::json ids = nlohmann::json::array();
    for (const auto& [id, type] : products) ids.push_back(id);
    Record("Initialize", {{"products", ids}});
    LoadAccount();
    {
        // The listener and the registered ids are set before Answer, because its callbacks use
        // them.
        std::lock_guard lock(_mutex);
        _listener = &listener;
        _registered.clear();
        for (const auto& [id, type] : products) _registered.push_back(id);
    }
    Answer(
        "Initialize",
        [this] {
            _listener->OnInitialized();
            // The ids are gathered after OnInitialized, so a purchase the listener confirms during
            // that call is not delivered again. Entries still deferred are left out.
            std::vector<std::string> redeliver;
            {
                std::lock_guard lock(_mutex);
                for (const auto& t : _unconfirmed) {
                    if (!t.deferred) redeliver.push_back(t.id);
                }
            }
            for (const auto& id : redeliver) Deliver(id);
        },
        [this](const engine::ServiceOutcome& outcome) {
            // An empty message is passed on as no message at all.
            _listener->OnInitializeFailed(InitFailureOfCode(outcome.code),
                                          outcome.message.empty() ? std::nullopt : std::optional(outcome.message));
        });
}

std::optional<StoreProduct> SimStore::WithID(const std::string& id) const {
    std::lock_guard lock(_mutex);
    // The test is against the catalogue, not the registered ids: a known product that was not
    // registered is returned with availableToPurchase false.
    if (!_catalog.contains(id)) return std::nullopt;
    return MakeProduct(id, nullptr);
}

void SimStore::InitiatePurchase(const std::string& id) {
    Record("InitiatePurchase", {{"product", id}});
    const engine::ServiceOutcome outcome = OutcomeOf("Purchase");
    // The listener gets no answer at all and no sheet is queued.
    if (outcome.kind == engine::OutcomeKind::Never) return;
    if (outcome.kind == engine::OutcomeKind::Fail) {
        Post(outcome.delaySeconds, [this, id, reason = ReasonOfCode(outcome.code)] {
            StoreProduct product;
            {
                std::lock_guard lock(_mutex);
                product = MakeProduct(id, nullptr);
            }
            _listener->OnPurchaseFailed(product, reason);
        });
        return;
    }
    std::lock_guard lock(_mutex);
    // Only queued here, since the sheet is built on the main thread by Tick. Repeated requests for
    // one id each get their own sheet.
    _sheetQueue.push_back(id);
}

// Records the payment and saves it before anything is delivered, so a purchase cut off by a kill
// is still in the account for the next Initialize.
void SimStore::Charge(const std::string& id, bool deferred) {
    std::string transactionId;
    StoreProduct product;
    {
        std::lock_guard lock(_mutex);
        // With _nextTransaction at 7 the id is GPA.7, and SaveAccount below already stores 8.
        transactionId = "GPA." + std::to_string(_nextTransaction++);
        _unconfirmed.push_back({transactionId, id, deferred});
        // Holds product ids, one for each charge, repeats included; confirming a purchase does not
        // remove its entry.
        _charged.push_back(id);
        SaveAccount();
        // Passing the new entry matters when an older purchase of the same product is unconfirmed,
        // as MakeProduct would otherwise pick that one.
        product = MakeProduct(id, &_unconfirmed.back());
    }
    if (!deferred) {
        Deliver(transactionId);
        // The second delivery looks the transaction up again, so it reaches the listener only if
        // the first one left it unconfirmed.
        if (settings().value("deliverTwice", false)) Deliver(transactionId);
        return;
    }
    Post(0.0, [this, product] { _listener->OnDeferredPurchase(product); });
    // A negative setting counts as zero. With the default, the flag is cleared and saved after 5
    // seconds, and only then is the purchase delivered.
    Post(std::max(0.0, settings().value("deferredSeconds", 5.0)), [this, transactionId] {
        {
            std::lock_guard lock(_mutex);
            for (auto& t : _unconfirmed) {
                if (t.id == transactionId) t.deferred = false;
            }
            SaveAccount();
        }
        Deliver(transactionId);
    });
}

// Carries only the id and looks the entry up when the callback runs, because the purchase may be
// confirmed between posting and running.
void SimStore::Deliver(const std::string& transactionId) {
    Post(0.0, [this, transactionId] {
        StoreProduct product;
        {
            std::lock_guard lock(_mutex);
            const auto it = std::find_if(_unconfirmed.begin(), _unconfirmed.end(),
                                         [&](const Transaction& t) { return t.id == transactionId; });
            if (it == _unconfirmed.end()) return;  // confirmed meanwhile
            product = MakeProduct(it->product, &*it);
        }
        Record("ProcessPurchase", {{"product", product.id}});
        // Called without the lock: ProcessPurchase may itself call ConfirmPendingPurchase, which
        // takes the same non-recursive mutex. A Pending answer leaves the entry in place until the
        // game confirms it.
        if (_listener->ProcessPurchase(product) == PurchaseProcessingResult::Complete) ConfirmPendingPurchase(product);
    });
}

std::string SimStore::PlatformName() const {
    const auto it = settings().find("platform");
    // A setting that is not a string is treated like a missing one.
    return it != settings().end() && it->is_string() ? it->get<std::string>() : std::string("Android");
}

void SimStore::RestoreTransactions(std::function<void(bool ok, const std::string& error)> done) {
    Record("RestoreTransactions");
    const engine::ServiceOutcome outcome = OutcomeOf("RestoreTransactions");
    // `done` is not called in this case, so a caller must not count on an answer.
    if (outcome.kind == engine::OutcomeKind::Never) return;
    Post(outcome.delaySeconds, [this, outcome, done = std::move(done)] {
        if (outcome.kind == engine::OutcomeKind::Fail) {
            if (done) done(false, outcome.message.empty() ? std::string("Restore failed") : outcome.message);
            return;
        }
        std::vector<StoreProduct> owned;
        {
            std::lock_guard lock(_mutex);
            // The records are copied under the lock so that the loop below can call the listener
            // without holding it.
            for (const std::string& id : _owned) owned.push_back(MakeProduct(id, nullptr));
        }
        for (const StoreProduct& product : owned) {
            Record("ProcessPurchase", {{"product", product.id}, {"restored", true}});
            // The answer is ignored, and ownership stays as it was whether the game says Complete
            // or Pending.
            _listener->ProcessPurchase(product);
        }
        if (done) done(true, {});
    });
}

void SimStore::ConfirmPendingPurchase(const StoreProduct& product) {
    Record("ConfirmPendingPurchase", {{"product", product.id}});
    std::lock_guard lock(_mutex);
    const auto it = std::find_if(_unconfirmed.begin(), _unconfirmed.end(), [&](const Transaction& t) {
        // A record without a transaction id confirms the first unconfirmed purchase of its
        // product; with an id, only that exact transaction matches.
        return product.transactionId.empty() ? t.product == product.id : t.id == product.transactionId;
    });
    // Confirming a second time finds nothing and changes nothing.
    if (it == _unconfirmed.end()) return;
    // A product that has left the catalogue counts as Consumable, so confirming it records no
    // ownership.
    const auto type = _catalog.contains(it->product) ? _catalog.at(it->product).type : ProductType::Consumable;
    if (type != ProductType::Consumable && std::find(_owned.begin(), _owned.end(), it->product) == _owned.end()) {
        _owned.push_back(it->product);
    }
    // Ownership is recorded before the erase, which invalidates `it`. One save then covers both
    // changes, so the file does not show the purchase as neither unconfirmed nor owned.
    _unconfirmed.erase(it);
    SaveAccount();
}

bool SimStore::IsPurchasedProductDeferred(const StoreProduct& product) const {
    std::lock_guard lock(_mutex);
    // A confirmed or unknown transaction gives false, the same as a completed one.
    return std::any_of(_unconfirmed.begin(), _unconfirmed.end(),
                       [&](const Transaction& t) { return t.id == product.transactionId && t.deferred; });
}

// Shows one sheet at a time: the next queued product waits until the current sheet is gone.
void SimStore::Tick() {
    if (!_sheet.Get()) {
        {
            std::lock_guard lock(_mutex);
            if (_sheetQueue.empty()) return;
            _sheetProduct = _sheetQueue.front();
            _sheetQueue.erase(_sheetQueue.begin());
        }
        // WithID locks _mutex itself, so the block above has to release it first.
        const auto product = WithID(_sheetProduct);
        engine::GameObject& root = engine::GameObject::Create("SimulatedPurchaseSheet");
        // Keeps the sheet through a scene change, so the purchase can still be answered.
        engine::DontDestroyOnLoad(&root);
        engine::RectTransform& canvas = PanelUi::MakeCanvas(root, PanelUi::kFullScreenAdOrder);
        PanelUi::AddBlocker(canvas);
        PanelUi::AddLabel(canvas, "Buy " + _sheetProduct, {0.0f, 260.0f}, 64);
        PanelUi::AddLabel(canvas, product ? product->localizedPriceString : std::string(), {0.0f, 150.0f}, 48);
        PanelUi::AddButton(canvas, "Buy", "Buy", {0.0f, 0.0f}, [this] { AnswerSheet(SheetAnswer::Buy); });
        PanelUi::AddButton(canvas, "PayLater", "Pay later", {0.0f, -140.0f},
                           [this] { AnswerSheet(SheetAnswer::PayLater); });
        PanelUi::AddButton(canvas, "Cancel", "Cancel", {0.0f, -280.0f}, [this] { AnswerSheet(SheetAnswer::Cancel); });
        _sheet = root;
        _sheetFrames = 0;
        return;
    }
    // A sheet built in one tick is left alone in the next, where the count reaches 1, and can be
    // answered by the settings from the tick after that, at 2.
    if (++_sheetFrames < 2) return;
    // Any other value, such as "player", matches none of the tests below and leaves the sheet to
    // its buttons. The setting is read again each frame, so a change takes effect on an open
    // sheet.
    const std::string answer = settings().value("sheet", std::string(platform().deterministic() ? "buy" : "player"));
    if (answer == "buy") AnswerSheet(SheetAnswer::Buy);
    if (answer == "cancel") AnswerSheet(SheetAnswer::Cancel);
    if (answer == "later") AnswerSheet(SheetAnswer::PayLater);
}

void SimStore::AnswerSheet(SheetAnswer answer) {
    if (!_sheet.Get()) return;
    engine::Destroy(_sheet.Get());
    // Clearing the Ref at once makes a second answer, such as another click, stop at the test
    // above, so one sheet cannot charge twice.
    _sheet = {};
    const std::string id = std::exchange(_sheetProduct, std::string());
    Record("Sheet", {{"product", id},
                     {"answer", answer == SheetAnswer::Buy      ? "buy"
                                : answer == SheetAnswer::Cancel ? "cancel"
                                                                : "later"}});
    // Nothing was charged, so the account is untouched and the listener only hears of the failure.
    if (answer == SheetAnswer::Cancel) {
        Post(0.0, [this, id] {
            StoreProduct product;
            {
                std::lock_guard lock(_mutex);
                product = MakeProduct(id, nullptr);
            }
            _listener->OnPurchaseFailed(product, PurchaseFailureReason::UserCancelled);
        });
        return;
    }
    Charge(id, answer == SheetAnswer::PayLater);
}

std::vector<std::string> SimStore::Charged() const {
    std::lock_guard lock(_mutex);
    return _charged;
}

// Returns transaction ids, while Charged and Owned return product ids.
std::vector<std::string> SimStore::Unconfirmed() const {
    std::lock_guard lock(_mutex);
    std::vector<std::string> ids;
    for (const auto& t : _unconfirmed) ids.push_back(t.id);
    return ids;
}

std::vector<std::string> SimStore::Owned() const {
    std::lock_guard lock(_mutex);
    return _owned;
}

}  // namespace monetization
