/*
 * Turns a product asset into the object that grants its content. The factory picks a class by the
 * asset's Class string, and callers then reach the grant through the virtual OnPurchaseSuccess.
 * Gold goes out through a callback of the current context, while the removal of ads sets a
 * preference and hides the banner and the MRec.
 */
#include "monetization/purchasing/InAppProducts.h"

#include "monetization/ads/AdsManager.h"
#include "monetization/core/Message.h"
#include "monetization/core/MonetizationContext.h"
#include "monetization/core/Preferences.h"
#include "monetization/purchasing/VQInAppPurchaseManager.h"

namespace monetization {

namespace {

class GoldProduct final : public InAppProductSO {
public:
    GoldProduct(const InAppProductAsset& asset, const std::string& assetName, int gold)
        : InAppProductSO(asset, assetName), _gold(gold) {}
    void OnPurchaseSuccess(bool) override {
        // The game adds the gold and plays its fly effect (which adds nothing itself).
        if (auto& addGold = MonetizationContext::Current().purchasing().addGold) addGold(_gold);
    }

private:
    int _gold;
};

class RemoveAdsProduct final : public InAppProductSO {
public:
    using InAppProductSO::InAppProductSO;
    void OnPurchaseSuccess(bool) override {
        // The overlay callback is optional; the preference and the two hide calls below run with
        // or without it.
        if (auto& overlay = MonetizationContext::Current().purchasing().showRemoveAdsBought) overlay();
        MonetizationPreferences::AdsRemoved.Set(true);
        AdsManager::HideBanner();
        AdsManager::HideMRec();
    }
};

}  // namespace

std::unique_ptr<InAppProductSO> CreateInAppProduct(const InAppProductAsset& asset, const std::string& assetName) {
    // The match is exact and case-sensitive, and the amount comes from this table, not from the
    // asset: "InAppProduct_550Gold" grants 550 whatever its ProductName says.
    if (asset.Class == "InAppProduct_85Gold") return std::make_unique<GoldProduct>(asset, assetName, 85);
    if (asset.Class == "InAppProduct_550Gold") return std::make_unique<GoldProduct>(asset, assetName, 550);
    if (asset.Class == "InAppProduct_1400Gold") return std::make_unique<GoldProduct>(asset, assetName, 1400);
    if (asset.Class == "InAppProduct_RemoveAds") return std::make_unique<RemoveAdsProduct>(asset, assetName);
    Message::LogError(Tag::InAppPurchasing, "Unknown product class '" + asset.Class + "' in " + assetName);
    return nullptr;
}

}  // namespace monetization
