#pragma once
// InputField: a one-line text entry. A press focuses it (it becomes the selected object); typed text
// (Input::InjectText in tests and the headless runner, the keyboard on the desktop) is appended at the
// end, Backspace removes the last character, Return or a press elsewhere ends the edit. The text is
// kept as valid UTF-8 (ill-formed bytes become U+FFFD) and never longer than characterLimit code points
// (0: no limit). onValueChanged(text) follows every change; onEndEdit(text) fires when focus ends. The
// text is shown in its text component, the placeholder only while the text is empty.

#include <string>
#include <string_view>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/Selectable.h"

namespace engine {

class Graphic;
class Text;

class InputField final : public Selectable, public PointerClickHandler, public TextInputHandler {
public:
    enum class ContentType { Standard, IntegerNumber, DecimalNumber, Alphanumeric };

    InputField() = default;

    Event<const std::string&> onValueChanged;
    Event<const std::string&> onEndEdit;

    const std::string& text() const { return _text; }
    // Replaces the text (limit and content type applied); raises onValueChanged when it changes.
    void SetText(std::string_view text);
    void SetTextWithoutNotify(std::string_view text);
    int characterLimit() const { return _characterLimit; }
    // >= 0 (negative values are refused with a logged error); the text is cut to fit.
    void SetCharacterLimit(int limit);
    ContentType contentType() const { return _contentType; }
    void SetContentType(ContentType type);
    Text* textComponent() const { return _textComponent.Get(); }
    void SetTextComponent(Text* text);
    Graphic* placeholder() const { return _placeholder.Get(); }
    void SetPlaceholder(Graphic* placeholder);

    bool isFocused() const { return _focused; }
    // Focuses the field (selects it) / ends the edit.
    void ActivateInputField();
    void DeactivateInputField();

    void OnPointerClick(PointerEventData& data) override;
    void OnSelect() override;
    void OnDeselect() override;
    void OnTextInput(std::string_view utf8) override;
    void OnKey(UiKey key) override;

protected:
    void OnDisable() override;

private:
    std::u32string Filter(std::u32string_view input, std::size_t existing) const;
    void Assign(std::u32string value, bool notify);
    void Refresh();
    void EndEdit();

    std::string _text;
    int _characterLimit = 0;
    ContentType _contentType = ContentType::Standard;
    Ref<Text> _textComponent;
    Ref<Graphic> _placeholder;
    bool _focused = false;
};

}  // namespace engine
