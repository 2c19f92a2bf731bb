/*
 * Shows text through two widgets, each a node around what is really drawn. CVMText hands its text
 * to a label, at once or, when deferred, from a timer that copies the last text set. CVMTextNew
 * draws with a label or with one picture per character, and a null m_label means pictures. Its
 * numbers, formatted texts and counting steps all go through the one SetText that skips an
 * unchanged text and then lays out. In pictures the layout moves the node itself and remembers by
 * how much, so that the next layout can start from the caller's point.
 */
#include "ui/text.h"

#include <map>

#include "core/misc_func.h"
#include "engine/format.h"

using namespace engine;

namespace {

// A new count finds the running one by this tag and stops it.
constexpr int kTweenTag = 1;
constexpr std::size_t kMaxFormatted = 127;

// These advance by their own width; all other characters by that of a digit.
const std::map<char, std::string_view> kCharacterNames{{'$', "dollar"},  {',', "comma"},   {'K', "kilo"},
                                                       {'M', "million"}, {'B', "billion"}, {'/', "slash"},
                                                       {':', "colon"},   {'.', "dot"},     {'%', "percent"}};

}  // namespace

Ref<CVMText> CVMText::create(Text font, int size, bool deferred) {
    Ref<CVMText> text = create(font, size, {}, HAlign::Center, kBlack, deferred);
    text->SetLabelAnchorPoint(kAnchorBottomLeft);
    return text;
}

Ref<CVMText> CVMText::create(Text font, int size, Size box, HAlign align, Color color, bool deferred) {
    return create(font, size, box, align, VAlign::Top, color, deferred);
}

Ref<CVMText> CVMText::create(Text font, int size, Size box, HAlign align, VAlign valign, Color color,
                             bool deferred) {
    auto text = make<CVMText>(Label::create("", font, size, box, align, valign), deferred);
    text->SetColor(color);
    return text;
}

CVMText::CVMText(const Ref<Label>& label, bool deferred) : m_label(addChild(label, 1)), m_deferred(deferred) {
    ui::cascadeTint(*this);
    if (deferred) schedule(&CVMText::OnUpdateText, ui::kLazyTextInterval);
}

void CVMText::OnStartUpdate() { schedule(&CVMText::OnUpdateText, ui::kLazyTextInterval); }

// A deferred widget only stores the text here: of several texts set between two ticks just the
// last is shown, and text() returns the old one until then.
void CVMText::SetText(Text text) {
    m_targetText = text;
    if (!m_deferred) OnUpdateText();
}

void CVMText::SetInitText(Text text) {
    m_targetText = text;
    OnUpdateText();
}

void CVMText::SetAlign(int align) {
    // The cast relies on HAlign numbering left as 0 and centre as 1. Negative numbers end up right
    // as well.
    m_label->setHAlign(align == 0 || align == 1 ? static_cast<HAlign>(align) : HAlign::Right);
}

void CVMText::SetFontStroke(int width, Color color, int opacity) {
    m_strokeColor = {color, opacity};
    m_label->setOutline(width, m_strokeColor);
    // The shadow carries the stroke's colour, so a new colour has to reach it too. Both values are
    // kept, which lets the two stroke setters be called in either order.
    if (m_strokeOffset != Vec2{}) m_label->setShadow(-m_strokeOffset, m_strokeColor);
}

void CVMText::SetStrokePosOffset(int x, int y) {
    m_strokeOffset = {x, y};
    m_label->setShadow(-m_strokeOffset, m_strokeColor);
}

Ref<CVMTextNew> CVMTextNew::createWithImage(Text sheet, Text prefix, Size dimensions, HAlign align,
                                            VAlign valign) {
    auto text = make<CVMTextNew>(dimensions, align, valign);
    text->m_glyphs = {std::string(sheet) + ".plist", prefix};
    text->m_row = text->addChild(Node::create());
    ui::cascadeTint(*text->m_row);
    return text;
}

Ref<CVMTextNew> CVMTextNew::createWithFont(Text font, int size, Size dimensions, HAlign align, VAlign valign,
                                           Color color) {
    auto text = make<CVMTextNew>(dimensions, align, valign);
    text->m_label = text->addChild(Label::create("", font, size, dimensions, align, valign));
    text->m_label->setColor(color);
    return text;
}

CVMTextNew::CVMTextNew(Size dimensions, HAlign align, VAlign valign)
    : m_dimensions(dimensions), m_align(align), m_valign(valign) {
    ui::cascadeTint(*this);
}

void CVMTextNew::SetText(Text text) {
    // Spares rebuilding the row when a slow count yields the same number in successive frames.
    if (text == m_text) return;
    m_text = text;
    layOut();
}

void CVMTextNew::SetText(std::int64_t value, bool commas, Text suffix, Text prefix) {
    const std::string number = commas ? CMiscFunc::MakePriceString(value) : std::to_string(value);
    SetText(std::string(prefix).append(number).append(suffix));
}

void CVMTextNew::SetTextWithFormat(const char* format, ...) {
    std::va_list arguments;
    va_start(arguments, format);
    const std::string text = formatList(format, arguments);
    va_end(arguments);
    SetText(firstCharacters(text, kMaxFormatted));
}

void CVMTextNew::SetHorizontalAlignment(HAlign align) {
    if (std::exchange(m_align, align) != align && !m_text.empty()) layOut();
}

void CVMTextNew::SetVerticalAlignment(VAlign valign) {
    if (std::exchange(m_valign, valign) != valign && !m_text.empty()) layOut();
}

void CVMTextNew::layOut() {
    // The label aligns the text within its own box, so the node stays where it is.
    if (m_label) return m_label->setText(m_text);
    const Size row = placeGlyphs();
    const float left = m_align == HAlign::Left ? 0 : m_align == HAlign::Center ? 0.5f : 1;
    const float down = m_valign == VAlign::Bottom ? 0 : m_valign == VAlign::Center ? 0.5f : 1;
    // Undoes the last shift to find the caller's point. Centred on (200, 50) at scale 1, a row of
    // 100 by 20 puts the node at (150, 40); a following row of 60 by 20 finds (200, 50) again and
    // puts it at (170, 40).
    const Vec2 point = position() - m_offset;
    m_offset = {-row.width * scaleX() * left, -row.height * scaleY() * down};
    setPosition(point + m_offset);
}

Size CVMTextNew::placeGlyphs() {
    m_row->removeAllChildren();
    const int digitWidth = m_glyphs.digitWidth();
    Size row;
    for (const char& character : m_text) {
        const auto named = kCharacterNames.find(character);
        const bool isNamed = named != kCharacterNames.end();
        if (character == ' ') {
            row.width += digitWidth;
        } else if (auto* glyph =
                       m_glyphs.place(*m_row, isNamed ? named->second : Text(&character, 1), row.width)) {
            // With digits 20 wide and a comma 8 wide, "1,5" has its glyphs at 0, 20 and 28 and a
            // width of 48. A character for which no glyph is placed adds nothing.
            row.width += isNamed ? glyph->contentSize().width : digitWidth;
            row.height = std::max(row.height, glyph->contentSize().height);
        }
    }
    return row;
}

void CVMTextNew::StartTweenAnimation(std::int64_t from, std::int64_t to, float duration, float delay,
                                     bool commas, Text suffix, Text prefix) {
    const auto show = [=, this, suffix = std::string(suffix), prefix = std::string(prefix)](double share) {
        // The end value is given outright, so rounding cannot miss it. Before that the fraction is
        // dropped: from 100 to 205, half way shows 152.
        SetText(share >= 1 ? to : from + static_cast<std::int64_t>(share * (to - from)), commas, suffix,
                prefix);
    };
    // The starting number is already on show during the delay.
    show(0);
    stopActionByTag(kTweenTag);
    runAction(sequence(engine::delay(std::max(delay, 0.0f)), tween(duration, 0, 1, show)), kTweenTag);
}
