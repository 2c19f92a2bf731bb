/*
 * A button that takes the text focus when tapped, filters what is typed and shows it in a label
 * with a blinking caret. The focus held by Input is the only record of whether the box is being
 * edited. Changes of text, look or focus end in showText, which chooses between text and
 * placeholder and lays out label and caret anew. The caret is put away in onTextFocusLost, not in
 * endEditing.
 */
#include "engine/edit_box.h"

#include <algorithm>

#include "engine/color_layer.h"
#include "engine/format.h"

namespace engine {
namespace {

constexpr float kPadding = 10;
constexpr float kCaretWidth = 2;
constexpr float kBlinkSeconds = 0.5f;

}  // namespace

Ref<EditBox> EditBox::create(Size size, std::string_view background) {
    return make<EditBox>(size, background);
}

EditBox::EditBox(Size size, std::string_view background)
    : m_label(addChild(Label::create("", "", size.height * 0.55f))),
      m_caret(addChild(ColorLayer::create(kWhite))) {
    setContentSize(size);
    setBackground(ControlState::Normal, background);
    setHandler([this] { beginEditing(); });
    m_label->setAnchorPoint(kAnchorLeft);
    m_caret->setVisible(false);
    showText();
}

void EditBox::setText(std::string_view text) {
    // The limit counts characters, not bytes, so no UTF-8 sequence is cut in two. onChanged isn't
    // called from here: only typing and deleting report a change.
    m_text = m_maxLength > 0 ? firstCharacters(text, m_maxLength) : text;
    showText();
}

void EditBox::setPlaceholder(std::string_view text) {
    m_placeholder = text;
    showText();
}

void EditBox::setFont(std::string_view font, float size) {
    m_label->setFont(font);
    m_label->setFontSize(size);
    showText();
}

void EditBox::setFontColor(Color color) {
    m_fontColor = color;
    showText();
}

void EditBox::setPlaceholderColor(Color color) {
    m_placeholderColor = color;
    showText();
}

void EditBox::setAlignment(HAlign align) {
    m_align = align;
    showText();
}

bool EditBox::isEditing() const { return Input::instance().textFocus() == this; }

void EditBox::beginEditing() {
    // A second tap neither starts another blinking action nor calls onBegan again.
    if (isEditing()) return;
    // Has to come before showText, which drops the placeholder of an empty field only once
    // isEditing() holds.
    Input::instance().setTextFocus(this);
    m_caret->runAction(repeatForever(sequence(show(), delay(kBlinkSeconds), hide(), delay(kBlinkSeconds))));
    showText();
    onBegan(m_text);
}

void EditBox::endEditing() {
    // The test keeps this box from taking the focus away from another one.
    if (isEditing()) Input::instance().setTextFocus(nullptr);
}

void EditBox::onText(std::string_view utf8) {
    std::string typed(utf8);
    // The byte is unsigned so that the parts of UTF-8 characters, 0x80 and up, count as large; as
    // negative values they would be dropped with the control characters.
    std::erase_if(typed, [this](unsigned char byte) {
        return m_mode == Mode::Digits ? byte < '0' || byte > '9' : byte < ' ';
    });
    const std::string before = m_text;
    setText(before + typed);
    // Typing into a full field, or only filtered bytes, changes nothing and isn't reported. With a
    // limit of 5, "abcd" and "xyz" make "abcdx", which is.
    if (m_text != before) onChanged(m_text);
}

void EditBox::onDeleteBackward() {
    if (m_text.empty()) return;
    // Removes a whole character, however many bytes it has. The copy is there because
    // firstCharacters returns a view into m_text, which setText overwrites.
    setText(std::string(firstCharacters(m_text, characterCount(m_text) - 1)));
    onChanged(m_text);
}

void EditBox::onReturnKey() {
    endEditing();
    onReturn(m_text);
}

void EditBox::onTextFocusLost() {
    // The blinking must stop first, or its next show() would bring the caret back.
    m_caret->stopAllActions();
    m_caret->setVisible(false);
    showText();
    onEnded(m_text);
}

void EditBox::showText() {
    const bool hinting = m_text.empty() && !isEditing();
    m_label->setText(hinting ? m_placeholder : m_text);
    m_label->setColor(hinting ? m_placeholderColor : m_fontColor);

    // A text too long for the field is squeezed into it.
    const float room = contentSize().width - 2 * kPadding;
    // Measured after the new text is set. A field 200 wide has room for 180: a text of 240 is
    // scaled by 0.75.
    const float natural = m_label->contentSize().width;
    const float width = std::min(natural, room);
    // The share of the spare room that goes to the left of the text. Centred, a text of 80 in a
    // room of 180 starts at 10 + 100 * 0.5 = 60.
    const float share = m_align == HAlign::Left ? 0 : m_align == HAlign::Center ? 0.5f : 1;
    m_label->setScaleX(natural > room ? room / natural : 1);
    m_label->setPosition(kPadding + (room - width) * share, contentSize().height / 2);

    m_caret->setColor(m_fontColor);
    m_caret->setContentSize({kCaretWidth, m_label->fontSize()});
    // Just past the text as squeezed, and half a line down, because the label is anchored at the
    // middle of its height.
    m_caret->setPosition(m_label->position() + Vec2{width + 1, -m_label->fontSize() / 2});
}

}  // namespace engine
