/*
 * Turns typed text and keys into edits of a UTF-8 string and shows the result through a label and
 * a placeholder. New text is decoded to code points, passed through Filter and handed to Assign,
 * the one place where _text changes. Focus begins in OnSelect and ends in EndEdit, whether through
 * deselection, Return or disabling. Without focus, typing and keys are ignored.
 */
#include "engine/ui/InputField.h"

#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/Utf8.h"

namespace engine {
namespace {
bool IsDigit(char32_t c) {
    return c >= '0' && c <= '9';
}
bool IsLetter(char32_t c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
}  // namespace

std::u32string InputField::Filter(std::u32string_view input, std::size_t existing) const {
    std::u32string out;
    for (char32_t c : input) {
        if (c < 0x20 || c == 0x7F) continue;  // control characters never enter the text
        // Counts accepted characters only. In an empty integer field "a-5" becomes "-5", while
        // "-5" typed after "12" adds just "5".
        const std::size_t position = existing + out.size();
        bool ok = true;
        switch (_contentType) {
            case ContentType::Standard:
                break;
            case ContentType::IntegerNumber:
                ok = IsDigit(c) || (c == '-' && position == 0);
                break;
            case ContentType::DecimalNumber:
                ok = IsDigit(c) || c == '.' || (c == '-' && position == 0);
                break;
            case ContentType::Alphanumeric:
                ok = IsDigit(c) || IsLetter(c);
                break;
        }
        if (ok) out.push_back(c);
    }
    return out;
}

void InputField::Assign(std::u32string value, bool notify) {
    // The limit counts code points, not bytes, and 0 means no limit. Text cut back to what was
    // there before, as when typing into a full field, ends at the comparison below with no refresh
    // and no event.
    if (_characterLimit > 0 && value.size() > static_cast<std::size_t>(_characterLimit)) {
        value.resize(static_cast<std::size_t>(_characterLimit));
    }
    std::string encoded = EncodeUtf8(value);
    if (encoded == _text) return;
    _text = std::move(encoded);
    Refresh();
    if (notify) onValueChanged.Invoke(_text);
}

void InputField::SetText(std::string_view text) {
    Assign(Filter(DecodeUtf8(text), 0), true);
}
void InputField::SetTextWithoutNotify(std::string_view text) {
    Assign(Filter(DecodeUtf8(text), 0), false);
}

void InputField::SetCharacterLimit(int limit) {
    if (limit < 0) {
        Log::Error("InputField on '" + gameObject().name + "': character limit must be >= 0; ignored");
        return;
    }
    _characterLimit = limit;
    // Cuts text that is already too long and reports it: a limit of 3 turns "hello" into "hel". No
    // filter is needed, as the stored text has already passed it.
    Assign(DecodeUtf8(_text), true);
}

void InputField::SetContentType(ContentType type) {
    _contentType = type;
    Assign(Filter(DecodeUtf8(_text), 0), true);
}

void InputField::SetTextComponent(Text* text) {
    _textComponent = Ref<Text>(text);
    if (text != nullptr) text->SetSupportRichText(false);  // typed '<' must show as typed
    Refresh();
}

void InputField::SetPlaceholder(Graphic* placeholder) {
    _placeholder = Ref<Graphic>(placeholder);
    Refresh();
}

void InputField::Refresh() {
    if (Text* label = _textComponent.Get()) label->SetText(_text);
    if (Graphic* placeholder = _placeholder.Get()) placeholder->SetEnabled(_text.empty());
}

void InputField::ActivateInputField() {
    if (!IsInteractable()) return;
    if (UiSystem* ui = UiSystem::Current()) {
        ui->SetSelected(&gameObject());
    } else {
        OnSelect();
    }
}

void InputField::DeactivateInputField() {
    UiSystem* ui = UiSystem::Current();
    // When this field is the selected one, the selection is cleared through the UiSystem so that
    // it does not keep pointing here; otherwise only the edit is ended.
    if (ui != nullptr && ui->selected() == &gameObject()) {
        ui->SetSelected(nullptr);
    } else {
        EndEdit();
    }
}

void InputField::EndEdit() {
    if (!_focused) return;
    // Cleared before the event, so a handler that deactivates the field again does not raise
    // onEndEdit twice.
    _focused = false;
    onEndEdit.Invoke(_text);
}

void InputField::OnPointerClick(PointerEventData&) {
    ActivateInputField();
}

void InputField::OnSelect() {
    Selectable::OnSelect();
    if (IsInteractable()) _focused = true;
}

void InputField::OnDeselect() {
    Selectable::OnDeselect();
    EndEdit();
}

void InputField::OnTextInput(std::string_view utf8) {
    if (!_focused || !IsInteractable()) return;
    const std::u32string typed = DecodeUtf8(utf8);
    std::u32string current = DecodeUtf8(_text);
    // The whole batch is scanned before anything is appended, so one with a line break leaves the
    // text as it was and ends the edit.
    for (char32_t c : typed) {
        if (c == '\n' || c == '\r') {
            DeactivateInputField();
            return;
        }
    }
    current += Filter(typed, current.size());
    Assign(std::move(current), true);
}

void InputField::OnKey(UiKey key) {
    if (!_focused || !IsInteractable()) return;
    if (key == UiKey::Backspace) {
        // Decoding first makes Backspace remove a whole code point, never a single byte of a
        // longer UTF-8 sequence.
        std::u32string current = DecodeUtf8(_text);
        if (current.empty()) return;
        current.pop_back();
        Assign(std::move(current), true);
    } else if (key == UiKey::Return) {
        DeactivateInputField();
    }
}

void InputField::OnDisable() {
    Selectable::OnDisable();
    // A field disabled in mid-edit still reports its text through onEndEdit.
    EndEdit();
}

}  // namespace engine
