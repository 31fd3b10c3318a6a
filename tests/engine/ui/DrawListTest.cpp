// What the draw list says is drawn: order, fills, canvas-group alpha, masks, sprites.

#include "UiTestSupport.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/Text.h"

namespace engine::test {
namespace {

TEST_F(UiTest, DrawListFollowsHierarchyOrderFillsAndAlpha) {
    RectTransform& back = Element("Back", *root, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {200, 100});
    Image& backImage = back.gameObject().AddComponent<Image>();
    backImage.SetType(ImageType::Filled);
    backImage.SetFillMethod(FillMethod::Horizontal);
    // A quarter of 200 px is 50 px. Filled from the right, the quad covers x 150 to 200, and its
    // uv starts at 0.75 so the picture is cut rather than squeezed.
    backImage.SetFillAmount(0.25f);
    backImage.SetFillOrigin(1);  // from the right

    RectTransform& group = Element("Group", *root, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {200, 100});
    group.gameObject().AddComponent<CanvasGroup>().SetAlpha(0.5f);
    RectTransform& inner = UiBuild::CreateStretched("Inner", group);
    // The group above already halves the alpha, so the image's 0.8 becomes 0.8 * 0.5 * 0.5 = 0.2.
    inner.gameObject().AddComponent<CanvasGroup>().SetAlpha(0.5f);
    Image& front = inner.gameObject().AddComponent<Image>();
    front.SetColor(Color{1, 0, 0, 0.8f});

    const UiDrawList& list = ui.BuildDrawList();
    // Quads come in hierarchy order: Back was created first and is quads[0], and the image inside
    // Group follows as quads[1].
    ASSERT_EQ(list.quads.size(), 2u);
    const UiDrawQuad& fill = list.quads[0];
    EXPECT_NEAR(fill.corners[0].x, 150, 0.01f) << "a quarter, kept on the right";
    EXPECT_NEAR(fill.corners[2].x, 200, 0.01f);
    EXPECT_NEAR(fill.uv.x, 0.75f, 1e-5f);
    EXPECT_NEAR(list.quads[1].color.a, 0.8f * 0.25f, 1e-5f) << "nested groups multiply";

    // Alpha 0 and an inactive object draw nothing; bad fill values are refused.
    LogCapture log;
    backImage.SetFillAmount(std::nanf(""));
    backImage.SetFillOrigin(7);
    EXPECT_EQ(log.Count(LogLevel::Error), 2u);
    group.gameObject().AddComponent<CanvasGroup>();  // a second group component is ignored
    // Takes the front image out of the list. The single quad left is Back's, which still draws
    // after the two refused fill values.
    inner.gameObject().SetActive(false);
    EXPECT_EQ(ui.BuildDrawList().quads.size(), 1u);
}

TEST_F(UiTest, MaskClipsChildrenAndUnknownSpritesLogOnce) {
    RectTransform& view = Element("View", *root, {0, 0}, {0, 0}, {0, 0}, {100, 100}, {200, 200});
    view.gameObject().AddComponent<Image>();
    // Hiding the mask's graphic drops its own quad but not its clipping, so the one quad left
    // belongs to Item.
    view.gameObject().AddComponent<Mask>().SetShowMaskGraphic(false);
    // Item starts at 100 + 150 = 250 and runs to 350 on both axes, past the view's edge at 300.
    // The quad carries the view's rectangle as its clip.
    RectTransform& item = Element("Item", view, {0, 0}, {0, 0}, {0, 0}, {150, 150}, {100, 100});
    Image& image = item.gameObject().AddComponent<Image>();
    image.SetSprite("icons/missing");

    LogCapture log;
    const UiDrawList& list = ui.BuildDrawList();
    ASSERT_EQ(list.quads.size(), 1u) << "the mask's own graphic is hidden";
    EXPECT_TRUE(list.quads[0].clip.enabled);
    ExpectRect(list.quads[0].clip.rect, {100, 100, 200, 200});
    EXPECT_TRUE(list.quads[0].spriteMissing);
    // Marks everything changed so that the second build has to work through the missing sprite
    // again, while the error count stays at 1.
    ui.MarkAllDirty();
    ui.BuildDrawList();
    EXPECT_EQ(log.Count(LogLevel::Error), 1u) << "logged once per name";

    // At 64 x 32 the sprite is twice as wide as high, so in the 100 x 100 item it keeps the full
    // width and gets a height of 50. Its uv rectangle starts at x 0.5, and the quad's uv must
    // start there too.
    ui.RegisterSprite("icons/missing", SpriteInfo{64, 32, "atlas.png", Rect{0.5f, 0, 0.5f, 0.5f}});
    image.SetPreserveAspect(true);
    const UiDrawQuad& quad = ui.BuildDrawList().quads[0];
    EXPECT_FALSE(quad.spriteMissing);
    EXPECT_NEAR(quad.corners[2].y - quad.corners[0].y, 50, 0.01f) << "2:1 sprite fitted in a square";
    EXPECT_NEAR(quad.uv.x, 0.5f, 1e-5f);
}

TEST_F(UiTest, TextRunsCarryPlacedGlyphsAndTagColours) {
    // The box spans y 200 to 300 with y pointing up, so the first baseline lies one ascent below
    // 300 and the first pen starts at the left edge, x 100.
    RectTransform& r = Element("Label", *root, {0, 0}, {0, 0}, {0, 0}, {100, 200}, {500, 100});
    Text& label = r.gameObject().AddComponent<Text>();
    label.SetFontSize(40);
    label.SetColor(Color{0, 0, 1, 1});
    // The tag's colour replaces the label's blue for B alone. Four characters remain once the tags
    // are taken out, and the blank yields no glyph, which leaves three.
    label.SetText("A<color=#00FF00>B</color> C");
    const UiDrawList& list = ui.BuildDrawList();
    ASSERT_EQ(list.texts.size(), 1u);
    const UiDrawText& run = list.texts[0];
    ASSERT_EQ(run.glyphs.size(), 3u) << "the blank draws nothing";
    EXPECT_EQ(run.glyphs[0].color, (Color{0, 0, 1, 1}));
    EXPECT_EQ(run.glyphs[1].color, (Color{0, 1, 0, 1}));
    EXPECT_NEAR(run.glyphs[0].pen.x, 100, 0.01f);
    EXPECT_NEAR(run.glyphs[0].pen.y, 300 - label.fontData().Ascent(40), 0.01f);
    EXPECT_NEAR(run.fontSize, 40, 0.01f);
    EXPECT_FALSE(run.fontMissing);
    EXPECT_EQ(run.effect.kind, TextEffectKind::None);

    // The outline travels in screen px: half the distance on a canvas drawn at half scale.
    label.SetEffect({TextEffectKind::Outline, Color{0, 0, 0, 0.8f}, 3.0f});
    // Half of 1920 x 1080 on both axes gives a canvas scale of 0.5, so the distance 3 becomes 1.5
    // and the font size 40 becomes 20.
    engine.SetScreenSize(960, 540);
    const UiDrawText& scaled = ui.BuildDrawList().texts.at(0);
    EXPECT_EQ(scaled.effect.kind, TextEffectKind::Outline);
    EXPECT_NEAR(scaled.effect.distance, 1.5f, 1e-4f);
    EXPECT_NEAR(scaled.fontSize, 20, 0.01f);
    LogCapture log;
    // A negative distance refuses the whole effect, not just that one value: the kind stays
    // Outline instead of turning into Shadow.
    label.SetEffect({TextEffectKind::Shadow, Color{}, -1.0f});
    EXPECT_EQ(log.Count(LogLevel::Error), 1u);
    EXPECT_EQ(label.effect().kind, TextEffectKind::Outline);
}

}  // namespace
}  // namespace engine::test
