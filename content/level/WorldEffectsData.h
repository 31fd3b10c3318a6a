#pragma once
// The small life of a map's scenery, authored per map in assets/environment/<map file>.json (optional): water
// surfaces with their wind and the objects floating on them, pulsing signs, turning props and the map's flat
// ambient light. Read through engine::Assets; WorldEffects.h builds it into the map scene.

#include <optional>
#include <string>
#include <vector>

#include "content/level/LevelContentData.h"
#include "engine/assets/AssetSchema.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"

namespace content {

struct WaterData {
    std::string name = "Water";
    engine::Vector3 position = engine::Vector3::Zero();  // the surface's centre and height, m
    engine::Vector3 size{20.0f, 1.0f, 20.0f};            // x by z, m
    engine::Color shallowColor{0.25f, 0.62f, 0.66f, 1.0f};
    engine::Color deepColor{0.04f, 0.22f, 0.36f, 1.0f};
    float contactFoamRange = 0.4f;
    float windStrength = 0.5f;
    float windDirection = 30.0f;
    float windChangeSpeed = 0.3f;
    float maxAmplitudeA = 0.55f, maxAmplitudeB = 0.28f;  // m at wind 1 (a pond wants far less than a sea)
    float maxSpeedA = 2.0f, maxSpeedB = 1.4f;
    float sunTintStrength = 0.4f;
    std::string sunLight = "Sun";    // a light of the map, by name; empty: no tint
    std::vector<PropData> floating;  // built on the water and registered as wake objects
};

struct PulseData {
    PropData prop;
    float hue = 0.5f;
    float saturation = 1.0f;
    float pulseSpeed = 1.0f;
    float minValue = 0.0f;
    float maxValue = 1.0f;
    float emissionIntensity = 2.0f;
};

struct RotatorData {
    PropData prop;
    engine::Vector3 speed = engine::Vector3::Zero();  // degrees per second about the prop's own axes
};

struct FlatLightData {
    engine::Color color = engine::Color::White();
    float intensity = 0.0f;
};

struct WorldEffectsData {
    std::vector<PropData> props;  // what the effects stand in or on (a pool's rim, a pump's tower)
    std::vector<WaterData> water;
    std::vector<PulseData> pulses;
    std::vector<RotatorData> rotators;
    std::optional<FlatLightData> lighting;
};

}  // namespace content

template <>
struct engine::AssetSchema<content::WaterData> {
    static void Describe(engine::AssetFields<content::WaterData>& f) {
        using W = content::WaterData;
        f.Field("name", &W::name);
        f.Field("position", &W::position);
        f.Field("size", &W::size);
        f.Field("shallowColor", &W::shallowColor);
        f.Field("deepColor", &W::deepColor);
        f.Field("contactFoamRange", &W::contactFoamRange).Min(0).Max(5);
        f.Field("windStrength", &W::windStrength).Min(0).Max(1);
        f.Field("windDirection", &W::windDirection).Min(0).Max(360);
        f.Field("windChangeSpeed", &W::windChangeSpeed).Min(0).Max(2);
        f.Field("maxAmplitudeA", &W::maxAmplitudeA).Min(0).Max(5);
        f.Field("maxAmplitudeB", &W::maxAmplitudeB).Min(0).Max(5);
        f.Field("maxSpeedA", &W::maxSpeedA).Min(0).Max(20);
        f.Field("maxSpeedB", &W::maxSpeedB).Min(0).Max(20);
        f.Field("sunTintStrength", &W::sunTintStrength).Min(0).Max(1);
        f.Field("sunLight", &W::sunLight);
        f.Field("floating", &W::floating);
    }
};

template <>
struct engine::AssetSchema<content::PulseData> {
    static void Describe(engine::AssetFields<content::PulseData>& f) {
        using P = content::PulseData;
        f.Field("prop", &P::prop).Required();
        f.Field("hue", &P::hue).Min(0).Max(1);
        f.Field("saturation", &P::saturation).Min(0).Max(1);
        f.Field("pulseSpeed", &P::pulseSpeed);
        f.Field("minValue", &P::minValue).Min(0);
        f.Field("maxValue", &P::maxValue).Min(0);
        f.Field("emissionIntensity", &P::emissionIntensity).Min(0).Max(16);
    }
};

template <>
struct engine::AssetSchema<content::RotatorData> {
    static void Describe(engine::AssetFields<content::RotatorData>& f) {
        using R = content::RotatorData;
        f.Field("prop", &R::prop).Required();
        f.Field("speed", &R::speed);
    }
};

template <>
struct engine::AssetSchema<content::FlatLightData> {
    static void Describe(engine::AssetFields<content::FlatLightData>& f) {
        using L = content::FlatLightData;
        f.Field("color", &L::color);
        f.Field("intensity", &L::intensity).Min(0).Max(8);
    }
};

template <>
struct engine::AssetSchema<content::WorldEffectsData> {
    static void Describe(engine::AssetFields<content::WorldEffectsData>& f) {
        using E = content::WorldEffectsData;
        f.Field("props", &E::props);
        f.Field("water", &E::water);
        f.Field("pulses", &E::pulses);
        f.Field("rotators", &E::rotators);
        f.Field("lighting", &E::lighting);
    }
};
