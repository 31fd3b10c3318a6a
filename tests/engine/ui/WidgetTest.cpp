// Widget state rules that input routing does not show: toggle groups, button tints, UI tween shortcuts.

#include "UiTestSupport.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiTweens.h"

namespace engine::test {
namespace {

TEST_F(UiTest, ToggleGroupKeepsExactlyOneOn) {
    RectTransform& groupRect = Box("Tabs", *root, {300, 100});
    ToggleGroup& group = groupRect.gameObject().AddComponent<ToggleGroup>();
    std::vector<Toggle*> toggles;
    std::vector<std::string> changes;
    for (int i = 0; i < 3; ++i) {
        RectTransform& r = Box("Tab", groupRect, {100, 100});
        r.gameObject().AddComponent<Image>();
        Toggle& t = r.gameObject().AddComponent<Toggle>();
        // Set silently and before joining the group, with the recorder attached last, so the setup
        // leaves changes empty. Toggle 0 starts on, the others off.
        t.SetIsOnWithoutNotify(i == 0);
        t.SetGroup(&group);
        t.onValueChanged.Subscribe([&changes, i](bool on) { changes.push_back(std::to_string(i) + (on ? "+" : "-")); });
        toggles.push_back(&t);
    }
    toggles[2]->SetIsOn(true);
    // Toggle 0 reports off before toggle 2 reports on; toggle 1 was off already and reports
    // nothing.
    EXPECT_EQ(changes, (std::vector<std::string>{"0-", "2+"}));
    toggles[2]->SetIsOn(false);
    EXPECT_TRUE(toggles[2]->isOn()) << "the last one on stays on";
    group.SetAllowSwitchOff(true);
    // The same call that was refused above now goes through, which leaves the group with none on.
    toggles[2]->SetIsOn(false);
    EXPECT_FALSE(group.AnyTogglesOn());
}

TEST_F(UiTest, ButtonTintsItsGraphicByState) {
    RectTransform& r = Box("Button", *root, {100, 100});
    Image& image = r.gameObject().AddComponent<Image>();
    Button& button = r.gameObject().AddComponent<Button>();
    PointerEventData data;
    button.OnPointerDown(data);
    // State colours go into tint(), apart from the image's own color(), which the last check still
    // finds white.
    EXPECT_EQ(image.tint(), button.colors().pressedColor);
    button.OnPointerUp(data);
    EXPECT_EQ(image.tint(), button.colors().normalColor);
    r.gameObject().AddComponent<CanvasGroup>().SetInteractable(false);
    button.SetInteractable(true);  // a group above decides too
    EXPECT_FALSE(button.IsInteractable());
    int clicks = 0;
    button.onClick.Subscribe([&] { ++clicks; });
    button.Press();
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(image.color(), Color::White()) << "the authored colour is never overwritten";
}

TEST_F(UiTest, UiTweensAnimateAndEndWithTheirTarget) {
    engine.AddSubsystem<TweenSystem>();
    RectTransform& r = Box("Bar", *root, {100, 10});
    Image& bar = r.gameObject().AddComponent<Image>();
    TweenSettings linear;
    linear.ease = Ease::Linear;
    Tween fill = UiTweens::FillAmount(bar, 0.0f, 1.0f, linear);
    Tween move = UiTweens::AnchorPos(r, Vector2{300, 0}, 0.5f, linear);
    engine.Step(15);
    // Fifteen steps of 1/60 s are 0.25 s. The fill runs from full to 0 over 1 s and has 0.75 left;
    // the move is halfway through its 0.5 s, so at 150 of 300.
    EXPECT_NEAR(bar.fillAmount(), 0.75f, 1e-3f);
    EXPECT_NEAR(r.anchoredPosition().x, 150.0f, 1e-2f);
    EXPECT_NEAR(r.screenRect().center().x, 960 + 150, 1e-2f);
    // Both targets sit on this object. Just 17 steps, about 0.28 s, have run by the checks, so
    // neither tween can have ended by reaching its duration.
    DestroyImmediate(&r.gameObject());
    engine.Step(2);
    EXPECT_FALSE(fill.IsActive());
    EXPECT_FALSE(move.IsActive());
}

}  // namespace
}  // namespace engine::test
