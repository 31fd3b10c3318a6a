#pragma once
// The purchasing configuration: the product assets, one file each. A product asset names the class of
// its content ("InAppProduct_85Gold", "InAppProduct_550Gold", "InAppProduct_1400Gold",
// "InAppProduct_RemoveAds"), its store type, name, store id and the price shown until the store gives one.

#include <string>
#include <vector>

#include "engine/assets/AssetSchema.h"
#include "engine/assets/EnumNames.h"

namespace monetization {

enum class ProductType { Consumable = 0, NonConsumable = 1, Subscription = 2 };

struct InAppProductAsset {
    std::string Class;
    monetization::ProductType ProductType = monetization::ProductType::Consumable;
    std::string ProductName = "Remove Ads";
    std::string ProductId = "remove_ads";
    std::string DefaultPrice = "$4.99";
};

struct InAppsConfiguration {
    // Paths of the product assets, relative to the asset root, without ".json".
    std::vector<std::string> AllProducts;
};

}  // namespace monetization

template <>
struct engine::EnumNames<monetization::ProductType> {
    static constexpr engine::EnumEntry<monetization::ProductType> entries[] = {
        {monetization::ProductType::Consumable, "Consumable"},
        {monetization::ProductType::NonConsumable, "NonConsumable"},
        {monetization::ProductType::Subscription, "Subscription"}};
};
template <>
struct engine::AssetSchema<monetization::InAppProductAsset> {
    static void Describe(engine::AssetFields<monetization::InAppProductAsset>& f) {
        using C = monetization::InAppProductAsset;
        f.Field("Class", &C::Class);
        f.Field("ProductType", &C::ProductType);
        f.Field("ProductName", &C::ProductName);
        f.Field("ProductId", &C::ProductId);
        f.Field("DefaultPrice", &C::DefaultPrice);
    }
};
template <>
struct engine::AssetSchema<monetization::InAppsConfiguration> {
    static void Describe(engine::AssetFields<monetization::InAppsConfiguration>& f) {
        f.Field("AllProducts", &monetization::InAppsConfiguration::AllProducts);
    }
};
