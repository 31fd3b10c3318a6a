/*
 * Checks how a player's name is shown, checked and saved, using a real input field, label and
 * button inside a test Engine. The fixture builds the widgets and hands them to the profile before
 * the first frame, since that frame fills both texts. After that a test types into the field,
 * calls SaveName directly or through the bound button, and looks at three results: the log line,
 * the stored "PlayerName" and the label.
 */
#include "game/ui/PlayerProfile.h"

#include <gtest/gtest.h>

#include "engine/core/Core.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuild.h"
#include "engine/ui/UiSystem.h"
#include "game/state/StateFixture.h"

namespace game {
namespace {

// Inside namespace game, a plain `testing` means game::testing; GoogleTest's own namespace needs
// the leading `::`.
class PlayerProfileTest : public testing::StateFixture {
protected:
    PlayerProfileTest() {
        engine::Canvas& canvas = engine::UiBuild::CreateCanvas("Menu");
        engine::RectTransform& root = *canvas.GetComponent<engine::RectTransform>();
        field = &engine::UiBuild::CreateElement("Name Field", root).gameObject().AddComponent<engine::InputField>();
        label = &engine::UiBuild::CreateElement("Top Bar Name", root).gameObject().AddComponent<engine::Text>();
        profile = &engine::GameObject::Create("Profile").AddComponent<PlayerProfile>();
        profile->nameInputField = field;
        profile->topBarNameText = label;
    }

    engine::InputField* field = nullptr;
    engine::Text* label = nullptr;
    PlayerProfile* profile = nullptr;
};

TEST_F(PlayerProfileTest, FirstFrameShowsTheSavedNameOrTheDefault) {
    engine.Step();
    EXPECT_EQ(label->text(), "Guest01254");
    EXPECT_EQ(field->text(), "Guest01254");
    EXPECT_FALSE(store.HasKey("PlayerName"));  // showing the default writes nothing
}

// A name is trimmed first and then measured, and a refused one must leave both the store and the
// label as they were.
TEST_F(PlayerProfileTest, NameRules) {
    struct Case {
        const char* typed;
        const char* saved;  // nullptr: refused
        const char* log;
    };
    // "  Al  " is six characters as typed but two after trimming, so it is refused. Sixteen
    // letters pass and seventeen do not. The wide space U+3000 is trimmed like a blank or a tab.
    const Case cases[] = {
        {"", nullptr, "Name cannot be empty."},
        {" \t\u3000 ", nullptr, "Name cannot be empty."},
        {"  Al  ", nullptr, "Name must be between 3 and 16 characters."},
        {"Ann", "Ann", "Name saved: Ann"},
        {"  Sniper Wolf \n", "Sniper Wolf", "Name saved: Sniper Wolf"},
        {"abcdefghijklmnop", "abcdefghijklmnop", "Name saved: abcdefghijklmnop"},
        {"abcdefghijklmnopq", nullptr, "Name must be between 3 and 16 characters."},
        {"\u00c9l\u00e9onore", "\u00c9l\u00e9onore", "Name saved: \u00c9l\u00e9onore"},       // 8 code points, 11 bytes
        {"\U0001F3AF\U0001F3AF\U0001F3AF", "\U0001F3AF\U0001F3AF\U0001F3AF", "Name saved:"},  // three emoji
    };
    engine.Step();
    for (const Case& c : cases) {
        // Store and label are reset to a known value for each row. A refusal then shows as
        // "Before", and a name saved by an earlier row cannot pass for this one's.
        store.SetString("PlayerName", "Before");
        label->SetText("Before");
        // Neighbouring rows expect the same message, so an old line left in the log would satisfy
        // the check.
        log.Clear();
        field->SetText(c.typed);
        profile->SaveName();
        EXPECT_TRUE(log.Contains(c.log)) << "typed '" << c.typed << "'";
        const char* expected = c.saved ? c.saved : "Before";
        EXPECT_EQ(store.GetString("PlayerName"), expected) << "typed '" << c.typed << "'";
        EXPECT_EQ(label->text(), expected) << "typed '" << c.typed << "'";
    }
}

TEST_F(PlayerProfileTest, MissingFieldCountsAsEmptyAndTheButtonSaves) {
    engine.Step();
    engine::Button& button = engine::UiBuild::CreateElement("Save", *label->GetComponent<engine::RectTransform>())
                                 .gameObject()
                                 .AddComponent<engine::Button>();
    profile->BindSaveButton(button);
    field->SetText("Marksman");
    button.onClick.Invoke();
    EXPECT_EQ(store.GetString("PlayerName"), "Marksman");

    // Without a field SaveName takes the empty-name path, and the name saved by the button stays.
    profile->nameInputField = nullptr;
    log.Clear();
    profile->SaveName();
    EXPECT_TRUE(log.Contains("Name cannot be empty."));
    EXPECT_EQ(store.GetString("PlayerName"), "Marksman");

    // Destroying the profile must also end the button's binding. The click that follows has no
    // check after it: it passes by returning without running SaveName on a destroyed object.
    engine::DestroyImmediate(&profile->gameObject());
    button.onClick.Invoke();  // the binding died with the profile
}

}  // namespace
}  // namespace game
