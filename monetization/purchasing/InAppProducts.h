#pragma once
// The products on sale, one data asset each: three gold packs (consumable) and the removal of ads
// (non-consumable). Each grants its own content; the purchasing layer decides when.

#include <memory>
#include <string>

#include "engine/core/Event.h"
#include "monetization/config/InAppsConfiguration.h"

namespace monetization {

class InAppProductSO {
public:
    explicit InAppProductSO(const InAppProductAsset& asset, std::string assetName)
        : ProductType(asset.ProductType),
          ProductName(asset.ProductName),
          ProductId(asset.ProductId),
          DefaultPrice(asset.DefaultPrice),
          name(std::move(assetName)) {}
    virtual ~InAppProductSO() = default;
    InAppProductSO(const InAppProductSO&) = delete;
    InAppProductSO& operator=(const InAppProductSO&) = delete;

    // Fixed for the run: the store's thread reads them without a lock.
    const monetization::ProductType ProductType;
    const std::string ProductName;
    const std::string ProductId;
    const std::string DefaultPrice;
    const std::string name;  // the asset's name

    // Main thread.
    std::string LocalizedPrice;
    bool IsPending = false;
    // The new pending state, whenever the purchasing layer changes it.
    engine::Event<bool> OnStateDeferred;

    const std::string& Price() const { return LocalizedPrice.empty() ? DefaultPrice : LocalizedPrice; }
    void SetDeferredState(bool value) {
        IsPending = value;
        OnStateDeferred.Invoke(value);
    }
    void SetDefaults() {
        IsPending = false;
        LocalizedPrice.clear();
    }
    void SetLocalizedPrice(std::string text) { LocalizedPrice = std::move(text); }
    // Grants the content (a purchase, or a restore).
    virtual void OnPurchaseSuccess(bool isRestoring) = 0;
};

// Builds the product of the asset's class; none (with an error) for an unknown class.
std::unique_ptr<InAppProductSO> CreateInAppProduct(const InAppProductAsset& asset, const std::string& assetName);

}  // namespace monetization
