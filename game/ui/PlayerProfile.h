#pragma once
// PlayerProfile: the player's display name on the menu's top bar. On its first frame it shows the saved name
// (or the default) in the top-bar label and the name field; SaveName, bound to the save button, checks the
// typed name and stores it under "PlayerName", forcing the store to disk at once: the one place in the game
// that flushes.

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
class InputField;
class Text;
}  // namespace engine

namespace game {

class PlayerProfile final : public engine::Behaviour {
public:
    static constexpr const char* PlayerNameKey = "PlayerName";

    PlayerProfile() : Behaviour(engine::FrameHooks::None) {}

    engine::Ref<engine::InputField> nameInputField;  // optional
    engine::Ref<engine::Text> topBarNameText;        // optional
    std::string defaultName = "Guest01254";
    int minNameLength = 3;   // code points, after trimming
    int maxNameLength = 16;  // code points, after trimming
    std::string currentSavedName;

    // Makes the button call SaveName for as long as this profile lives.
    void BindSaveButton(engine::Button& button);

    // Validates the field's text (white space trimmed at both ends; a missing field counts as empty) and
    // saves it, or logs why not and keeps the stored name.
    void SaveName();

protected:
    void Start() override;
};

// The text with Unicode white space removed from both ends. Ill-formed UTF-8 is kept as it stands.
std::string TrimUnicodeWhiteSpace(const std::string& text);

}  // namespace game
