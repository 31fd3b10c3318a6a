// Routing of the pointer to the topmost raycast target, blocking, drags, clicks, the back key and text
// entry, through injected input and whole engine frames.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuild.h"
#include "engine/ui/UiPanels.h"
#include "engine/ui/UiSystem.h"

namespace engine::test {
namespace {

// Records every pointer event it receives.
class Recorder final : public UiBehaviour,
                       public PointerDownHandler,
                       public PointerUpHandler,
                       public PointerClickHandler,
                       public BeginDragHandler,
                       public DragHandler,
                       public EndDragHandler {
public:
    // Names of the events in order of arrival, so one comparison checks both which handlers ran
    // and in what sequence.
    std::vector<std::string> events;
    // Sum of the deltas passed to OnDrag. It equals the whole movement of the pointer only if no
    // part of it is lost or counted twice.
    Vector2 dragSum;
    void OnPointerDown(PointerEventData&) override { events.push_back("down"); }
    void OnPointerUp(PointerEventData&) override { events.push_back("up"); }
    void OnPointerClick(PointerEventData&) override { events.push_back("click"); }
    void OnBeginDrag(PointerEventData&) override { events.push_back("begin"); }
    void OnDrag(PointerEventData& d) override {
        events.push_back("drag");
        dragSum = dragSum + d.delta;
    }
    void OnEndDrag(PointerEventData&) override { events.push_back("end"); }
};

// Gives each test a fresh engine with the UI and event subsystems and an empty root canvas. Input
// is injected first and takes effect when the engine steps a frame, so a test injects, steps, and
// then looks at the results.
class InputRoutingTest : public ::testing::Test {
protected:
    InputRoutingTest() {
        Log::SetStderrEnabled(false);
        engine.AddSubsystem<UiSystem>();
        engine.AddSubsystem<EventSystem>();
        root = UiBuild::CreateCanvas("Canvas").rectTransform();
    }
    ~InputRoutingTest() override { Log::SetStderrEnabled(true); }

    // A square image at (x, y) bottom-left, `size` px, with a Recorder.
    Recorder& Target(const char* name, RectTransform& parent, float x, float y, float size = 100) {
        // The element is placed by its centre, hence the half size added to the corner: x = 100
        // with size 100 puts the centre at 150 and covers 100 to 200.
        RectTransform& r = UiBuild::CreateElement(name, parent, Vector2{0, 0}, Vector2{x + size / 2, y + size / 2},
                                                  Vector2{size, size});
        // The image is what the pointer can hit; the recorder draws nothing and just receives the
        // events.
        r.gameObject().AddComponent<Image>();
        return r.gameObject().AddComponent<Recorder>();
    }
    // Runs a full frame, so the press, release and click have been delivered when this returns.
    void Click(Vector2 p) {
        Input::InjectClick(p);
        engine.Step();
    }

    Engine engine;
    RectTransform* root = nullptr;
};

// Below covers 100 to 200 and Top covers 150 to 250 on both axes, so the click at 175 lies inside
// both. Whichever does not get the pointer must record nothing at all.
TEST_F(InputRoutingTest, TopmostRaycastTargetReceivesThePointer) {
    struct Case {
        const char* name;
        bool topRaycastTarget;
        bool topGroupBlocks;
        bool expectTop;
    };
    const Case cases[] = {
        {"later sibling on top wins", true, true, true},
        {"raycast target off passes through", false, true, false},
        {"non-blocking canvas group passes through", true, false, false},
    };
    for (const Case& c : cases) {
        RectTransform& layer = UiBuild::CreateStretched(c.name, *root);
        Recorder& below = Target("Below", layer, 100, 100);
        RectTransform& groupRect = UiBuild::CreateStretched("Group", layer);
        // The group sits on the parent of Top, so the case also shows that the setting reaches
        // down to children.
        groupRect.gameObject().AddComponent<CanvasGroup>().SetBlocksRaycasts(c.topGroupBlocks);
        Recorder& top = Target("Top", groupRect, 150, 150);
        top.GetComponent<Image>()->SetRaycastTarget(c.topRaycastTarget);

        Click(Vector2{175, 175});
        const std::vector<std::string> clicked{"down", "up", "click"};
        EXPECT_EQ(top.events, c.expectTop ? clicked : std::vector<std::string>{}) << c.name;
        EXPECT_EQ(below.events, c.expectTop ? std::vector<std::string>{} : clicked) << c.name;
        // The layers fill the same canvas, so a finished one is switched off to keep it from
        // taking the clicks of the next case.
        layer.gameObject().SetActive(false);
    }

    // A canvas with a higher sorting order is above whatever an earlier one holds.
    Recorder& low = Target("Low", *root, 500, 500);
    RectTransform& overlay = *UiBuild::CreateCanvas("Overlay", 10).rectTransform();
    Recorder& high = Target("High", overlay, 500, 500);
    // Being first among its siblings would put the overlay underneath if hierarchy order decided,
    // so its sorting order of 10 alone must bring it to the top.
    overlay.transform().SetAsFirstSibling();
    Click(Vector2{550, 550});
    EXPECT_TRUE(low.events.empty());
    EXPECT_EQ(high.events.size(), 3u);
}

// The button is centred on the canvas, whose middle is (960, 540), so that click would reach it if
// nothing lay above.
TEST_F(InputRoutingTest, ModalPanelBlocksWhatIsBeneath) {
    RectTransform& buttonRect =
        UiBuild::CreateElement("Play", *root, Vector2{0.5f, 0.5f}, Vector2{0, 0}, Vector2{300, 100});
    buttonRect.gameObject().AddComponent<Image>();
    Button& button = buttonRect.gameObject().AddComponent<Button>();
    int clicks = 0;
    button.onClick.Subscribe([&] { ++clicks; });

    RectTransform& modal = UiBuild::CreateStretched("Modal", *root);
    modal.gameObject().AddComponent<Image>().SetColor(Color{0, 0, 0, 0.6f});
    Click(Vector2{960, 540});
    EXPECT_EQ(clicks, 0) << "the dim panel has no handler, yet it takes the press";

    modal.gameObject().SetActive(false);
    // Finds the object by its path from the canvas and returns whether that worked. As with a
    // plain click, nothing happens until the next step.
    EXPECT_TRUE(Input::InjectClickOn("Canvas/Play"));
    engine.Step();
    EXPECT_EQ(clicks, 1);

    button.SetInteractable(false);
    Click(Vector2{960, 540});
    EXPECT_EQ(clicks, 1) << "not interactable";
    // Created this late so that it holds just the error for the unknown path.
    LogCapture log;
    EXPECT_FALSE(Input::InjectClickOn("Canvas/Nowhere"));
    EXPECT_EQ(log.Count(LogLevel::Error), 1u);
}

// The first move, (4, 1), is too short to start a drag, but its distance is not lost: the first
// drag event covers it. The three drags are then (30, 10), (30, 30) and (40, 10), which add up to
// (100, 50).
TEST_F(InputRoutingTest, DragDeltasSumToTheMovement) {
    Recorder& surface = Target("Surface", *root, 0, 0, 1000);
    const Vector2 path[] = {{100, 100}, {104, 101}, {130, 110}, {160, 140}, {200, 150}};
    Input::InjectPointer(PointerAction::Down, path[0]);
    // Stops before the last point, which is kept for the release.
    for (int i = 1; i < 4; ++i) Input::InjectPointer(PointerAction::Move, path[i]);
    engine.Step();
    EXPECT_TRUE(Input::PointerHeld());
    Input::InjectPointer(PointerAction::Up, path[4]);  // released further on: that move counts too
    engine.Step();

    // Released over the object it pressed and dragged, so it is also a click.
    const std::vector<std::string> expected{"down", "begin", "drag", "drag", "drag", "up", "click", "end"};
    EXPECT_EQ(surface.events, expected) << "the 4 px wiggle stays under the drag threshold";
    EXPECT_NEAR(surface.dragSum.x, 100, 1e-4f);
    EXPECT_NEAR(surface.dragSum.y, 50, 1e-4f);
    EXPECT_FALSE(Input::PointerHeld());
}

// The view covers y 0 to 600. The content is 2000 tall, and its centre lies 1000 below the top of
// the view, so the two tops coincide. The item is the uppermost 100 px, y 500 to 600, with its
// centre at 550.
TEST_F(InputRoutingTest, DraggingAListCancelsTheClickOfTheButtonPressed) {
    RectTransform& view = UiBuild::CreateElement("List", *root, Vector2{0, 0}, Vector2{200, 300}, Vector2{400, 600});
    view.gameObject().AddComponent<Image>();
    view.gameObject().AddComponent<Mask>();
    auto& scroll = view.gameObject().AddComponent<ScrollRect>();
    scroll.SetHorizontal(false);
    scroll.SetMovementType(ScrollRect::MovementType::Clamped);
    // Without inertia the content stays where the release leaves it, so the positions below can be
    // compared exactly.
    scroll.SetInertia(false);
    RectTransform& content =
        UiBuild::CreateElement("Content", view, Vector2{0.5f, 1}, Vector2{0, -1000}, Vector2{400, 2000});
    scroll.SetContent(&content);
    RectTransform& item = UiBuild::CreateElement("Item", content, Vector2{0.5f, 1}, Vector2{0, -50}, Vector2{400, 100});
    item.gameObject().AddComponent<Image>();
    int clicks = 0;
    item.gameObject().AddComponent<Button>().onClick.Subscribe([&] { ++clicks; });

    Click(Vector2{200, 550});
    EXPECT_EQ(clicks, 1) << "a tap clicks the item";

    // The same press as the tap above, but followed by movement: the drag goes from the item up to
    // the scroll view that contains it, and the item gets no click.
    Input::InjectPointer(PointerAction::Down, Vector2{200, 550});
    Input::InjectPointer(PointerAction::Move, Vector2{200, 580});
    Input::InjectPointer(PointerAction::Move, Vector2{200, 650});
    Input::InjectPointer(PointerAction::Up, Vector2{200, 650});
    engine.Step();
    EXPECT_EQ(clicks, 1) << "the drag belongs to the list";
    EXPECT_NEAR(content.anchoredPosition().y, -900, 0.01f) << "dragged up by 100";
    // The scrollable distance is 2000 - 600 = 1400. The position is 1 at the top, so moving 100 px
    // leaves about 0.929.
    EXPECT_NEAR(scroll.verticalNormalizedPosition(), 1.0f - 100.0f / 1400.0f, 1e-4f);

    // Clamped at the top: dragging down past the start does not move it above the view.
    Input::InjectPointer(PointerAction::Down, Vector2{200, 500});
    // A drag of 200 px down from -900 would end at -1100, but the clamp stops it at -1000.
    Input::InjectPointer(PointerAction::Move, Vector2{200, 300});
    Input::InjectPointer(PointerAction::Up, Vector2{200, 300});
    engine.Step();
    EXPECT_NEAR(content.anchoredPosition().y, -1000, 0.01f);

    // An item scrolled outside the masked view can no longer be pressed there.
    scroll.SetVerticalNormalizedPosition(0.0f);
    Click(Vector2{200, 550});
    EXPECT_EQ(clicks, 1);
}

// The slider covers x 400 to 800 and its range is 0 to 10. The press at 520 is 120 / 400 = 0.3,
// giving 3; 522 gives 3.05, rounded to 3 again; 790 gives 9.75, rounded to 10; 900 is held at the
// end. An event is raised just when the rounded value changes, hence two.
TEST_F(InputRoutingTest, SliderFollowsThePointerFromThePress) {
    RectTransform& r = UiBuild::CreateElement("Slider", *root, Vector2{0, 0}, Vector2{600, 100}, Vector2{400, 40});
    r.gameObject().AddComponent<Image>();
    Slider& slider = r.gameObject().AddComponent<Slider>();
    slider.SetMinMax(0, 10);
    slider.SetWholeNumbers(true);
    std::vector<float> values;
    // Subscribed after the range is set, so that setting it up cannot add entries.
    slider.onValueChanged.Subscribe([&](float v) { values.push_back(v); });
    Input::InjectPointer(PointerAction::Down, Vector2{520, 100});  // 30 % along
    Input::InjectPointer(PointerAction::Move, Vector2{522, 100});  // no threshold for sliders; still 3
    Input::InjectPointer(PointerAction::Move, Vector2{790, 100});
    Input::InjectPointer(PointerAction::Up, Vector2{900, 100});  // past the end
    engine.Step();
    EXPECT_EQ(values, (std::vector<float>{3.0f, 10.0f}));
    EXPECT_EQ(slider.value(), 10.0f);
}

// Samples the back key once per Update, so the index in seen is the number of the frame.
class BackWatcher final : public Behaviour {
public:
    std::vector<bool> seen;
    void Update() override { seen.push_back(Input::BackPressed()); }
};

// The first frame runs before the injection and reads false. The injected press shows in the
// second frame and is gone in the third without any release being injected.
TEST_F(InputRoutingTest, BackKeyIsPressedForOneFrameAndRaisesItsEvent) {
    auto& watcher = GameObject::Create("Watcher").AddComponent<BackWatcher>();
    int raised = 0;
    Input::BackEvent().Subscribe([&] { ++raised; });
    engine.Step();
    Input::InjectBack();
    engine.Step(2);
    EXPECT_EQ(watcher.seen, (std::vector<bool>{false, true, false}));
    EXPECT_EQ(raised, 1);
}

// Text reaches the field just while it has focus, which a press inside gives and a press elsewhere
// takes away.
TEST_F(InputRoutingTest, InputFieldTakesTypedTextWhileFocused) {
    RectTransform& r = UiBuild::CreateElement("Name", *root, Vector2{0.5f, 0.5f}, Vector2{0, 0}, Vector2{400, 60});
    r.gameObject().AddComponent<Image>();
    InputField& field = r.gameObject().AddComponent<InputField>();
    RectTransform& labelRect = UiBuild::CreateStretched("Label", r);
    Text& label = labelRect.gameObject().AddComponent<Text>();
    // The label is stretched over the field, so it is taken out of raycasting to let the press
    // land on the field's own image.
    label.SetRaycastTarget(false);
    field.SetTextComponent(&label);
    field.SetCharacterLimit(6);
    std::vector<std::string> ended;
    field.onEndEdit.Subscribe([&](const std::string& t) { ended.push_back(t); });

    // Text typed without focus is dropped, not kept: it does not turn up once the field is focused
    // later.
    Input::InjectText("ignored");
    engine.Step();
    EXPECT_EQ(field.text(), "") << "not focused yet";

    Click(Vector2{960, 540});
    EXPECT_TRUE(field.isFocused());
    Input::InjectText("J\xC3\xA9r\xFF");  // ill-formed byte typed in
    // The ill-formed byte was stored as one replacement character, so a single backspace removes
    // it and leaves three characters.
    Input::InjectKey(UiKey::Backspace);
    Input::InjectText("<b>abc");
    engine.Step();
    // The limit counts characters, not bytes: three are present and "<b>" makes six, so "abc" is
    // cut, although the text takes seven bytes. The tag is kept as typed.
    EXPECT_EQ(field.text(), "J\xC3\xA9r<b>") << "replacement removed by backspace, cut at six characters";
    EXPECT_EQ(label.text(), field.text());

    Click(Vector2{10, 10});  // pressing elsewhere ends the edit
    EXPECT_FALSE(field.isFocused());
    // The end of the edit is announced once, with the final text.
    EXPECT_EQ(ended, (std::vector<std::string>{"J\xC3\xA9r<b>"}));
}

TEST_F(InputRoutingTest, PanelNotifierAnnouncesShownAndHidden) {
    std::vector<std::string> events;
    // Subscribed before the notifier is added, because adding it to an active panel announces
    // "shown" at once. No frame is stepped here: both events arrive during the calls that cause
    // them.
    UiSystem::Current()->panelChanged.Subscribe(
        [&](const UiPanelEvent& e) { events.push_back((e.shown ? "shown " : "hidden ") + e.path); });
    RectTransform& panel = UiBuild::CreateStretched("Shop", *root);
    panel.gameObject().AddComponent<PanelNotifier>();
    panel.gameObject().SetActive(false);
    EXPECT_EQ(events, (std::vector<std::string>{"shown Canvas/Shop", "hidden Canvas/Shop"}));
}

}  // namespace
}  // namespace engine::test
