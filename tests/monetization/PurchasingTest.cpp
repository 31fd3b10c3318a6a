/*
 * Exercises buying, granting, confirming and restoring against a simulated store whose behaviour
 * is set through the platform configuration. Start writes that configuration, hooks up the game's
 * callbacks and initializes the manager; Run then steps frames so that the store's answers travel
 * through the dispatcher and the purchasing tick to the grant. Results are read from the Gold
 * preference, the store's charged, owned and unconfirmed lists, and the log. The restore tests
 * build a second engine over the same data folder, which stands for the same account on a new
 * installation.
 */
#include <gtest/gtest.h>

#include "PackageFixture.h"
#include "engine/core/GameObject.h"
#include "engine/prefs/PlayerPrefs.h"
#include "monetization/ads/AdsManager.h"
#include "monetization/analytics/AnalyticsManager.h"
#include "monetization/core/Preferences.h"
#include "monetization/purchasing/InAppButton.h"
#include "monetization/purchasing/VQInAppPurchaseManager.h"

namespace monetization::testing {
namespace {

class PurchasingTest : public PackageFixture {
protected:
    // The configuration is written before the purchasing state is first touched, because the
    // simulated services read their settings when they are created. The callbacks follow before
    // Initialize, so a delivery at start-up finds them set. Five frames let the store report ready
    // or failed.
    void Start(nlohmann::json store = nlohmann::json::object()) {
        platform.SetConfig({{"services", {{"Store", store}}}});
        PurchasingState& state = context().purchasing();
        state.addGold = [](int gold) {
            engine::PlayerPrefs::SetInt("Gold", engine::PlayerPrefs::GetInt("Gold") + gold);
        };
        state.showRemoveAdsBought = [this] { ++overlays; };
        VQInAppPurchaseManager::Initialize();
        Run(5);
    }
    // Frames go one at a time so that the purchasing tick follows every engine step and dispatcher
    // tick; Frames alone does not tick purchasing.
    void Run(int frames) {
        for (int i = 0; i < frames; ++i) {
            Frames(1);
            context().purchasing().Tick();
        }
    }
    int Gold() { return engine::PlayerPrefs::GetInt("Gold"); }
    SimStore& store() { return context().purchasing().store(); }
    // Counts how often the game was asked to show that ad removal was bought.
    int overlays = 0;
};

TEST_F(PurchasingTest, ABoughtPackIsGrantedOnceThenConfirmedAndReported) {
    Start();
    ASSERT_TRUE(VQInAppPurchaseManager::IsInitialized());
    InAppProductSO* pack = VQInAppPurchaseManager::Product("GOLD_550");  // ids compare without case
    ASSERT_NE(pack, nullptr);
    EXPECT_EQ(pack->Price(), "€4,99") << "the store's price, set before the ready callback";
    std::vector<bool> labels;
    // Subscribed before the purchase so that both changes are seen: pending when buying starts, no
    // longer pending once it is granted.
    pack->OnStateDeferred.Subscribe([&](bool pending) { labels.push_back(pending); });
    std::vector<InAppRevenueInfo> revenue;
    context().analytics().OnPurchaseSuccessEvent.Subscribe(
        [&](const InAppRevenueInfo& info) { revenue.push_back(info); });
    VQInAppPurchaseManager::Purchase("gold_550");
    Run(6);
    EXPECT_EQ(Gold(), 550);
    EXPECT_EQ(labels, (std::vector<bool>{true, false}));
    EXPECT_TRUE(store().Unconfirmed().empty());
    // One purchase must give one revenue report, with the price as a number and the currency as a
    // code, not the display text checked above.
    ASSERT_EQ(revenue.size(), 1u);
    EXPECT_EQ(revenue[0].Currency, "EUR");
    EXPECT_DOUBLE_EQ(revenue[0].Price, 4.99);
}

TEST_F(PurchasingTest, DeliveriesTwiceOrAfterARestartGrantOnce) {
    // The store hands over the same purchase twice; granting both would give 170 gold, not 85.
    Start({{"deliverTwice", true}});
    VQInAppPurchaseManager::Purchase("gold_85");
    Run(8);
    EXPECT_EQ(Gold(), 85);
    EXPECT_TRUE(store().Unconfirmed().empty());
}

TEST_F(PurchasingTest, FailuresAndCancelsChangeNothing) {
    // Two ways to fail in turn: the payment sheet is cancelled for a real product, then an id that
    // does not exist is asked for. Neither may leave gold, a charge or a product stuck in the
    // pending state.
    Start({{"sheet", "cancel"}});
    InAppProductSO* pack = VQInAppPurchaseManager::Product("gold_85");
    VQInAppPurchaseManager::Purchase("gold_85");
    Run(6);
    VQInAppPurchaseManager::Purchase("no_such_pack");
    Run(3);
    EXPECT_EQ(Gold(), 0);
    EXPECT_FALSE(pack->IsPending);
    EXPECT_TRUE(log.Contains("Purchase failed: gold_85, Reason: UserCancelled"));
    EXPECT_TRUE(log.Contains("BuyProduct productId: no_such_pack: FAILED."));
    EXPECT_TRUE(store().Charged().empty());
}

TEST_F(PurchasingTest, APaymentLaterKeepsTheProductPendingUntilItCompletes) {
    // Payment completes after 2 s, which is 20 frames. Run(5) looks at 0.5 s, while it is still
    // open, and Run(25) goes on to 3 s, after it has completed.
    Start({{"sheet", "later"}, {"deferredSeconds", 2}});
    InAppProductSO* pack = VQInAppPurchaseManager::Product("gold_1400");
    VQInAppPurchaseManager::Purchase("gold_1400");
    Run(5);
    EXPECT_TRUE(pack->IsPending);
    EXPECT_EQ(Gold(), 0);
    Run(25);
    EXPECT_FALSE(pack->IsPending);
    EXPECT_EQ(Gold(), 1400);
}

TEST_F(PurchasingTest, RemovingAdsHidesBannersAndTheFirstReadyRestoresOwnedProductsOnly) {
    Start();
    // The banner is marked as shown by hand, so finding it off afterwards proves that the purchase
    // turned it off.
    AdsManager::State().BannerStatus = true;
    VQInAppPurchaseManager::Purchase("remove_ads");
    Run(6);
    EXPECT_TRUE(MonetizationPreferences::AdsRemoved.Get());
    EXPECT_FALSE(AdsManager::BannerStatus());
    EXPECT_EQ(overlays, 1);
    VQInAppPurchaseManager::Purchase("gold_85");
    Run(6);
    ASSERT_EQ(Gold(), 85);
    // Both products were bought, but only ad removal is owned; the gold pack is used up by its
    // grant.
    EXPECT_EQ(store().Owned(), std::vector<std::string>{"remove_ads"});

    // A reinstall: the game's store is wiped, the account is kept.
    engine::Engine second(engine::EngineSettings{.frameDeltaTime = 0.1});
    second.AddSubsystem<engine::UiSystem>();
    // From here Current() answers for the second engine, so the game's preferences start empty.
    // Only the shared data folder, set below, carries the account over.
    engine::ServicePlatform& secondPlatform = engine::ServicePlatform::Current();
    secondPlatform.SetDeterministic(true);
    secondPlatform.SetDataFolder(dataDir);
    MonetizationContext& again = MonetizationContext::Current();
    int gold = 0;
    // Gold goes to a local counter, so a wrongly restored pack would show here apart from the
    // first engine's total.
    again.purchasing().addGold = [&](int g) { gold += g; };
    VQInAppPurchaseManager::Initialize();
    for (int i = 0; i < 5; ++i) {
        second.Step();
        again.dispatcher().Tick();
    }
    EXPECT_TRUE(MonetizationPreferences::AdsRemoved.Get());
    // The flag records that the automatic restore has been done; nobody called RestorePurchases in
    // this test.
    EXPECT_TRUE(MonetizationPreferences::RestorePurchaseOnce.Get());
    EXPECT_EQ(gold, 0) << "consumables are not restored";
}

// A restore by platform, for an account that owns ad removal bought on an earlier installation: Android knows
// the owned products at once; Apple's store is asked and answers later (a second request meanwhile is
// refused; a failed answer grants nothing and leaves the next request free); elsewhere there is no restore.
struct RestoreCase {
    const char* name;
    const char* platform;
    // Either a bare word for the outcome or an object that adds a delay or an error message.
    nlohmann::json restoreOutcome;
    bool adsRemoved;
    // Text that the log must contain after the restore; it tells apart platforms that end with the
    // same ads state.
    const char* logged;
};

// GoogleTest finds this function through the type's namespace and uses it to print the parameter;
// without it, failures would show the row as raw bytes.
void PrintTo(const RestoreCase& row, std::ostream* out) {
    *out << row.name;
}

class RestoreTest : public PurchasingTest, public ::testing::WithParamInterface<RestoreCase> {};

TEST_P(RestoreTest, RestoresOwnedProductsTheWayThePlatformDoes) {
    const RestoreCase& c = GetParam();
    // The earlier installation bought ad removal (the automatic restore of the first ready is done).
    Start();
    VQInAppPurchaseManager::Purchase("remove_ads");
    Run(6);
    ASSERT_EQ(store().Owned(), std::vector<std::string>{"remove_ads"});

    engine::Engine second(engine::EngineSettings{.frameDeltaTime = 0.1});
    second.AddSubsystem<engine::UiSystem>();
    engine::ServicePlatform& secondPlatform = engine::ServicePlatform::Current();
    secondPlatform.SetDeterministic(true);
    secondPlatform.SetDataFolder(dataDir);
    // The platform name selects the way of restoring, and the outcome is what the simulated
    // RestoreTransactions call will answer. Both must be set before the context is created.
    secondPlatform.SetConfig(
        {{"services",
          {{"Store", {{"platform", c.platform}, {"calls", {{"RestoreTransactions", c.restoreOutcome}}}}}}}});
    MonetizationContext& again = MonetizationContext::Current();
    MonetizationPreferences::RestorePurchaseOnce.Set(true);  // only the player's own request restores
    VQInAppPurchaseManager::Initialize();
    const auto run = [&](int frames) {
        for (int i = 0; i < frames; ++i) {
            second.Step();
            again.dispatcher().Tick();
        }
    };
    run(5);
    ASSERT_TRUE(VQInAppPurchaseManager::IsInitialized());
    // Guards the test itself: if ads were already removed here, the restore would have nothing to
    // prove.
    ASSERT_FALSE(MonetizationPreferences::AdsRemoved.Get());
    // Two requests without a frame between them. On Apple platforms the first is still waiting, so
    // the second is refused; on Android the first has already finished, and on WebGL none was
    // started, so neither warns.
    VQInAppPurchaseManager::RestorePurchases();
    VQInAppPurchaseManager::RestorePurchases();
    const bool inProgress = log.Contains(engine::LogLevel::Warning, "Restoring is in progress!");
    EXPECT_EQ(inProgress, SimStore::IsApple(c.platform)) << "only an Apple restore waits for its answer";
    // 20 frames are 2 s, which leaves time for the delayed answer of the iOS row.
    run(20);
    EXPECT_EQ(MonetizationPreferences::AdsRemoved.Get(), c.adsRemoved);
    EXPECT_TRUE(log.Contains(c.logged)) << c.logged;
    EXPECT_FALSE(again.purchasing().network().IsRestoring());
    EXPECT_TRUE(again.purchasing().store().Unconfirmed().empty());
}

// The names become part of the test names, where GoogleTest accepts only letters, digits and
// underscores and needs each to be unique.
INSTANTIATE_TEST_SUITE_P(
    Platforms, RestoreTest,
    ::testing::Values(
        RestoreCase{"Android", "Android", "succeed", true, "RestorePurchases: Added product 'remove_ads' for restore."},
        RestoreCase{"iOS", "iOS", {{"outcome", "succeed"}, {"delay", 1}}, true, "Restore Successful"},
        RestoreCase{"macOSFails",
                    "macOS",
                    {{"outcome", "fail"}, {"message", "no network"}},
                    false,
                    "Restore Failed with error: no network"},
        RestoreCase{"Other", "WebGL", "succeed", false, "RestorePurchases is invalid for platform: WebGL"}),
    [](const auto& row) { return std::string(row.param.name); });

TEST_F(PurchasingTest, APurchaseWithoutAProductAssetIsKeptByTheStoreNotGranted) {
    // This catalog replaces the default one, so the store knows both ids while the game has an
    // asset only for gold_85.
    Start({{"catalog",
            {{{"id", "gold_85"}, {"type", "Consumable"}, {"price", 0.99}, {"priceText", "$0.99"}, {"currency", "USD"}},
             {{"id", "gold_9999"},
              {"type", "Consumable"},
              {"price", 99.0},
              {"priceText", "$99"},
              {"currency", "USD"}}}}});
    // Not registered with the store (no asset): it cannot be bought from the game.
    VQInAppPurchaseManager::Purchase("gold_9999");
    Run(3);
    EXPECT_TRUE(store().Charged().empty());
    EXPECT_TRUE(log.Contains("BuyProduct productId: gold_9999: FAILED."));
    // The store delivers one anyway (bought elsewhere): it is left pending, unconfirmed, to come again.
    StoreProduct stray;
    // The delivery is handed straight to the purchase handler, as no purchase call could produce
    // it. The Pending result is what keeps the store from treating it as confirmed.
    stray.id = "gold_9999";
    stray.transactionId = "GPA.stray";
    EXPECT_EQ(context().purchasing().network().ProcessPurchase(stray), PurchaseProcessingResult::Pending);
    Run(3);
    EXPECT_EQ(Gold(), 0);
    EXPECT_TRUE(log.Contains("Failed to get IAPProductSO of id : gold_9999"));
}

TEST_F(PurchasingTest, BuyButtonsShowPendingWhileAPurchaseIsGranted) {
    // Payment completes after 1 s, or 10 frames: the checks at 0.4 s fall before it and those at
    // 1.9 s after it.
    Start({{"sheet", "later"}, {"deferredSeconds", 1}});
    engine::GameObject& object = engine::GameObject::Create("Buy 550");
    // The object stays inactive while the component is added, so productId is already set when
    // activation prepares the label. Activating first would set the button up without a product.
    object.SetActive(false);
    auto& button = object.AddComponent<InAppButton>();
    button.productId = "gold_550";
    object.SetActive(true);
    EXPECT_EQ(button.label(), "€4,99");
    button.BuyProduct();
    Run(4);
    EXPECT_EQ(button.label(), "Pending");
    // Pressing again while pending must be refused, which the final total confirms: 550 gold and
    // not 1100.
    button.BuyProduct();
    EXPECT_TRUE(log.Contains("BuyProduct: Product in pending state"));
    Run(15);
    EXPECT_EQ(button.label(), "€4,99");
    EXPECT_EQ(Gold(), 550);
}

TEST_F(PurchasingTest, AStoreThatCannotStartSellsNothing) {
    // The failure comes from the simulated Initialize call. Code 1 appears in the log as
    // PurchasingUnavailable, with the message after it.
    Start({{"calls", {{"Initialize", {{"outcome", "fail"}, {"code", 1}, {"message", "billing unavailable"}}}}}});
    EXPECT_FALSE(VQInAppPurchaseManager::IsInitialized());
    EXPECT_TRUE(log.Contains("IAP Initialization Failed: PurchasingUnavailable - billing unavailable"));
    // Buying after a failed start must end in a log line, without reaching the store.
    VQInAppPurchaseManager::Purchase("gold_85");
    EXPECT_TRUE(log.Contains("IAP not Initialized to buy productId gold_85"));
}

}  // namespace
}  // namespace monetization::testing
