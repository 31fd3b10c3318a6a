#include "content/rifles/ScopeOverlay.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector2.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiBuild.h"
#include "engine/ui/UiSystem.h"

namespace content {

namespace {

using engine::Vector2;

constexpr float kReferenceHeight = 1080.0f;
constexpr int kCornerSteps = 12;     // stair steps that round each quarter of the aperture
constexpr float kLineWidth = 2.0f;   // px, the fine cross hair
constexpr float kPostWidth = 8.0f;   // px, the heavy posts toward the rim
constexpr float kPostStart = 0.55f;  // fraction of the radius where the posts begin
constexpr float kDotSize = 6.0f;     // px, a mil-dot
constexpr int kDotsPerArm = 4;

// A plain quad that never takes a touch.
engine::Image& Quad(const std::string& name, engine::RectTransform& parent, Vector2 anchorMin, Vector2 anchorMax,
                    Vector2 offsetMin, Vector2 offsetMax, engine::Color color) {
    engine::RectTransform& rect = engine::UiBuild::CreateElement(name, parent);
    rect.SetAnchors(anchorMin, anchorMax);
    rect.SetOffsetMin(offsetMin);
    rect.SetOffsetMax(offsetMax);
    engine::Image& image = rect.gameObject().AddComponent<engine::Image>();
    image.SetColor(color);
    image.SetRaycastTarget(false);
    return image;
}

// A quad of `size` centred `offset` px from the screen centre.
engine::Image& Centred(const std::string& name, engine::RectTransform& parent, Vector2 offset, Vector2 size,
                       engine::Color color) {
    const Vector2 centre{0.5f, 0.5f};
    return Quad(name, parent, centre, centre, offset - size * 0.5f, offset + size * 0.5f, color);
}

void BuildVignette(engine::RectTransform& root, const ScopeOverlayDef& def) {
    const float r = def.apertureDiameter * 0.5f;
    const engine::Color c = def.vignetteColor;
    // Everything outside the aperture's bounding square, however wide the screen.
    Quad("Vignette Left", root, Vector2{0, 0}, Vector2{0.5f, 1}, Vector2{0, 0}, Vector2{-r, 0}, c);
    Quad("Vignette Right", root, Vector2{0.5f, 0}, Vector2{1, 1}, Vector2{r, 0}, Vector2{0, 0}, c);
    Quad("Vignette Top", root, Vector2{0.5f, 0.5f}, Vector2{0.5f, 1}, Vector2{-r, r}, Vector2{r, 0}, c);
    Quad("Vignette Bottom", root, Vector2{0.5f, 0}, Vector2{0.5f, 0.5f}, Vector2{-r, 0}, Vector2{r, -r}, c);
    // The corners of the square outside the circle, as horizontal strips: strip i spans the band of heights
    // [y0, y1] and covers from the circle (at the band's middle height) out to the square's side.
    for (int i = 0; i < kCornerSteps; ++i) {
        const float y0 = r * static_cast<float>(i) / kCornerSteps;
        const float y1 = r * static_cast<float>(i + 1) / kCornerSteps;
        const float ym = (y0 + y1) * 0.5f;
        const float x = std::sqrt(std::max(0.0f, r * r - ym * ym));  // circle's half-width there
        if (r - x < 0.5f) continue;
        const float width = r - x;
        const std::string step = std::to_string(i);
        for (int sx = -1; sx <= 1; sx += 2) {
            for (int sy = -1; sy <= 1; sy += 2) {
                const float cx = static_cast<float>(sx) * (x + width * 0.5f);
                const float cy = static_cast<float>(sy) * ym;
                Centred("Vignette Corner " + step, root, Vector2{cx, cy}, Vector2{width, y1 - y0 + 1.0f}, c);
            }
        }
    }
}

void BuildReticle(engine::RectTransform& root, const ScopeOverlayDef& def) {
    const float r = def.apertureDiameter * 0.5f;
    const engine::Color c = def.reticleColor;
    Centred("Cross Hair Horizontal", root, Vector2{0, 0}, Vector2{2 * r, kLineWidth}, c);
    Centred("Cross Hair Vertical", root, Vector2{0, 0}, Vector2{kLineWidth, 2 * r}, c);
    const float postLength = r * (1.0f - kPostStart);
    const float postCentre = r * kPostStart + postLength * 0.5f;
    Centred("Post Left", root, Vector2{-postCentre, 0}, Vector2{postLength, kPostWidth}, c);
    Centred("Post Right", root, Vector2{postCentre, 0}, Vector2{postLength, kPostWidth}, c);
    Centred("Post Bottom", root, Vector2{0, -postCentre}, Vector2{kPostWidth, postLength}, c);
    const float spacing = r * kPostStart / (kDotsPerArm + 1);
    for (int i = 1; i <= kDotsPerArm; ++i) {
        const float d = spacing * static_cast<float>(i);
        const std::string n = std::to_string(i);
        const Vector2 dot{kDotSize, kDotSize};
        Centred("Mil Dot Left " + n, root, Vector2{-d, 0}, dot, c);
        Centred("Mil Dot Right " + n, root, Vector2{d, 0}, dot, c);
        Centred("Mil Dot Up " + n, root, Vector2{0, d}, dot, c);
        Centred("Mil Dot Down " + n, root, Vector2{0, -d}, dot, c);
    }
}

}  // namespace

engine::GameObject& BuildScopeOverlay(engine::Transform& parent, const ScopeOverlayDef& def) {
    engine::UiSystem::Ensure();
    engine::GameObjectDef objectDef;
    objectDef.name = "Scope Overlay";
    objectDef.parent = &parent;
    objectDef.active = false;
    engine::GameObject& object = engine::GameObject::Create(objectDef);
    engine::RectTransform& root = object.AddComponent<engine::RectTransform>();
    engine::CanvasScaler& scaler = object.AddComponent<engine::CanvasScaler>();
    scaler.SetUiScaleMode(engine::CanvasScaleMode::ScaleWithScreenSize);
    scaler.SetReferenceResolution(Vector2{1920.0f, kReferenceHeight});
    scaler.SetMatchWidthOrHeight(1.0f);  // heights: the aperture stays round and inside the screen
    object.AddComponent<engine::Canvas>().SetSortingOrder(def.sortingOrder);
    BuildVignette(root, def);
    BuildReticle(root, def);
    return object;
}

}  // namespace content
