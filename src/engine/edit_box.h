// A field for a line of text: a tap begins the editing, and return or a tap elsewhere ends it.
#pragma once

#include <string>
#include <string_view>

#include "engine/control_button.h"

namespace engine {

class EditBox : public ControlButton {
public:
    enum class Mode { AnyText, Digits };

    // An empty path leaves it without a background.
    static Ref<EditBox> create(Size size, std::string_view background = {});

    EditBox(Size size, std::string_view background);

    void setText(std::string_view text);
    const std::string& text() const { return m_text; }
    void setPlaceholder(std::string_view text);
    void setFont(std::string_view font, float size);
    void setFontColor(Color color);
    void setPlaceholderColor(Color color);
    void setAlignment(HAlign align);
    // In characters; 0 for no limit.
    void setMaxLength(int length) { m_maxLength = length; }
    void setMode(Mode mode) { m_mode = mode; }

    void beginEditing();
    void endEditing();
    bool isEditing() const;

    // Each is given the text. Return ends the editing first.
    Callback<const std::string&> onBegan, onChanged, onEnded, onReturn;

    void onText(std::string_view utf8) override;
    void onDeleteBackward() override;
    void onReturnKey() override;
    void onTextFocusLost() override;

private:
    void showText();

    Label* m_label;
    Node* m_caret;
    std::string m_text;
    std::string m_placeholder;
    Color m_fontColor = kWhite;
    Color m_placeholderColor = kGray;
    HAlign m_align = HAlign::Left;
    Mode m_mode = Mode::AnyText;
    int m_maxLength = 0;
};

}  // namespace engine
