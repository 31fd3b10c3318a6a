/*
 * Loads, checks and stores the player's display name. Start fills the label and the input field
 * from the preferences; a click on the bound button runs SaveName, which trims the text and checks
 * its length before it changes anything. A rejected name therefore leaves currentSavedName, the
 * store and the label as they were.
 */
#include "game/ui/PlayerProfile.h"

#include <string_view>

#include "engine/log/Format.h"
#include "engine/log/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "engine/ui/Utf8.h"

namespace game {

namespace {

bool IsWhiteSpace(char32_t c) {
    return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680 ||
           (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F || c == 0x3000;
}

}  // namespace

std::string TrimUnicodeWhiteSpace(const std::string& text) {
    // Returned before any decoding, so the bytes stay exactly as they were, outer spaces included.
    if (!engine::IsValidUtf8(text)) return text;
    std::u32string codePoints = engine::DecodeUtf8(text);
    // The kept range is half-open: for " Al " it shrinks from 0..4 to 1..3, and for white space
    // alone both ends meet and the result is empty.
    std::size_t begin = 0;
    std::size_t end = codePoints.size();
    while (begin < end && IsWhiteSpace(codePoints[begin])) ++begin;
    while (end > begin && IsWhiteSpace(codePoints[end - 1])) --end;
    return engine::EncodeUtf8(std::u32string_view(codePoints).substr(begin, end - begin));
}

void PlayerProfile::Start() {
    currentSavedName = engine::PlayerPrefs::GetString(PlayerNameKey, defaultName);
    if (engine::Text* label = topBarNameText.Get()) label->SetText(currentSavedName);
    if (engine::InputField* field = nameInputField.Get()) field->SetText(currentSavedName);
}

void PlayerProfile::BindSaveButton(engine::Button& button) {
    // Bound to this profile: the click is skipped once the profile is gone.
    button.onClick.Subscribe(engine::OwnerRef(this), [this] { SaveName(); });
}

void PlayerProfile::SaveName() {
    engine::InputField* field = nameInputField.Get();
    std::string name = TrimUnicodeWhiteSpace(field ? field->text() : std::string());
    if (name.empty()) {
        engine::Log::Info("Name cannot be empty.");
        return;
    }
    // Length counts code points, so an accented letter or an emoji is one character.
    std::size_t length = engine::Utf8Length(name);
    // Both limits are inclusive and must not be negative, since the cast would turn a negative one
    // into a huge number.
    if (length < static_cast<std::size_t>(minNameLength) || length > static_cast<std::size_t>(maxNameLength)) {
        engine::Log::Info(engine::Format("Name must be between {0} and {1} characters.", minNameLength, maxNameLength));
        return;
    }
    currentSavedName = name;
    engine::PlayerPrefs::SetString(PlayerNameKey, name);
    // Must follow SetString, so that the flush includes the new name.
    engine::PlayerPrefs::Save();
    // The label gets the trimmed name; the input field keeps the text as typed.
    if (engine::Text* label = topBarNameText.Get()) label->SetText(name);
    engine::Log::Info("Name saved: " + name);
}

}  // namespace game
