/*
 * Draws a text as a row of pictures from a glyph sheet and can count an amount up in it. The Make
 * functions differ in their Layout, which tells layOut() the picture, gap and advance of each
 * character; layOut() refills the batch and placeBatch() aligns it by the new width. With
 * autoUpdate, a changed target text is drawn at the next scheduled check. OnIncreaseAnimation()
 * sets up the count, then OnIncreaseFunction() redraws on each tick until nothing remains and
 * posts the end.
 */
#include "ui/image_text.h"

#include <optional>
#include <vector>

#include "core/misc_func.h"
#include "core/notification_center.h"
#include "engine/clock.h"

using namespace engine;

// A character advances by the width of a digit plus `spacing`, unless its glyph says otherwise.
struct CVMImageText::Layout {
    struct Glyph {
        char character;
        std::string_view frame;      // empty: left out
        int shift = 0;               // before it
        std::optional<int> ownPlus;  // advances by its own width and this much
    };

    std::vector<Glyph> glyphs;
    int spacing = 0;
    // The gap between the last two characters; unset means `spacing`, as 0 would be a gap of its
    // own.
    std::optional<int> spacingBeforeLast;
    bool evenBeforeZero = false;  // a closing zero gets the ordinary spacing
    bool signable = false;
};

namespace {

using Layout = CVMImageText::Layout;
using Glyph = Layout::Glyph;

constexpr int kCountTag = 1;
constexpr int kSignGap = 9;

constexpr Glyph kKilo{'K', "12", 10};
constexpr Glyph kMillion{'M', "13", 10};
constexpr Glyph kBillion{'B', "14", 10};
constexpr Glyph kSlash{'/', "S"};
constexpr Glyph kColon{':', "colon"};

const Layout kMoney{
    .glyphs = {{',', "10", 2, 0}, {'.', "C", 2, 0}, kKilo, kMillion, kBillion, kSlash, kColon},
    .signable = true};
const Layout kPrice{.glyphs = {{',', "10", 2, 6}, {'.', "C"}, kKilo, kMillion, kBillion, kSlash, kColon},
                    .signable = true};
// A key stands for different pictures from sheet to sheet: "10" is the colon here and the comma in
// kMoney, so a layout needs a sheet that matches it.
const Layout kTime{.glyphs = {{':', "10", 0, 0}, {'1', "1", 0, 0}}};
const Layout kWideTime{.glyphs = {{':', "10"}}, .spacing = 9};
const Layout kSpins{};
const Layout kAbw{.glyphs = {{',', "10", 0, -5}, {'%', "11"}, {'X', "12"}}, .spacing = -5};
const Layout kOfferPercent{.glyphs = {{'%', "per"}}, .spacing = -5, .spacingBeforeLast = 2};
const Layout kBareMoney{.glyphs = {{',', ""}}};
const Layout kBigWin{.glyphs = {{',', "10", 2, 0}}};
const Layout kBet{.glyphs = {kKilo, kMillion, kBillion, {',', ""}, {'.', ""}},
                  .spacing = -6,
                  .spacingBeforeLast = -14,
                  .evenBeforeZero = true};
const Layout kJackpotPercent{.glyphs = {{'%', "11"}}, .spacing = -1, .spacingBeforeLast = 2};

// By reference, because the view in the default Glyph points at this very character; a by-value
// parameter would be gone on return.
Glyph glyphOf(const Layout& layout, const char& character) {
    const auto found = std::ranges::find(layout.glyphs, character, &Glyph::character);
    return found != layout.glyphs.end() ? *found : Glyph{character, {&character, 1}};
}

int spacingAfter(const Layout& layout, std::string_view text, std::size_t index) {
    // Picks out the gap after the last character but one. With kBet, "25" gets -14 there, but "20"
    // the ordinary -6.
    const bool special = index + 2 == text.size() && !(layout.evenBeforeZero && text.back() == '0');
    return special ? layout.spacingBeforeLast.value_or(layout.spacing) : layout.spacing;
}

Color tintOf(Color color) { return color.r != 0 ? color : kWhite; }

}  // namespace

CVMImageText::CVMImageText(Text sheet, Text prefix, int mode, bool autoUpdate)
    : m_glyphs(std::string(sheet) + ".plist", prefix), m_batch(addChild(Node::create())), m_mode(mode) {
    ui::cascadeTint(*this);
    ui::cascadeTint(*m_batch);
    if (!autoUpdate) return;
    schedule("show the target", ui::kLazyTextInterval, [this] {
        // Changes within one interval are drawn once, as the last of them, and in the money layout
        // whichever Make function was used before.
        if (m_targetText != m_currentText) MakeMoneySprite(m_currentText = m_targetText);
    });
}

void CVMImageText::SetDimension(int width, int height) {
    m_boxWidth = width;
    m_boxHeight = height;
}

CVMImageText::Text CVMImageText::store(Text text) { return m_currentText = m_targetText = text; }

void CVMImageText::MakeMoneySprite(Text text) { layOut(text, kMoney); }
void CVMImageText::MakeMoneySpriteRecommand(Text text) { layOut(text, kPrice); }
void CVMImageText::MakeTimeSprite(Text text) { layOut(text, kTime); }
void CVMImageText::MakeRetensionTimeSprite(Text text) { layOut(text, kWideTime); }
void CVMImageText::MakeSpinsSprite(Text text) { layOut(text, kSpins); }
void CVMImageText::MakeABWSprite(Text text) { layOut(text, kAbw); }
void CVMImageText::MakeSeasonOfferPercentSprite(Text text) { layOut(text, kOfferPercent); }
void CVMImageText::MakeWelcomeBackMoneySprite(Text text) { layOut(text, kBareMoney); }
void CVMImageText::MakeHotSlotBigwinSprite(Text text) { layOut(text, kBigWin); }
void CVMImageText::MakeBetSprite(Text text, Color color) { layOut(text, kBet, tintOf(color)); }
void CVMImageText::MakeJackpotPercentSprite(Text text, Color color) {
    layOut(text, kJackpotPercent, tintOf(color));
}

void CVMImageText::layOut(Text text, const Layout& layout, Color tint) {
    m_drawn = text;
    m_batch->removeAllChildren();
    const Sprite* sign = layout.signable && m_mode == kSigned ? m_glyphs.place(*m_batch, "11", 0) : nullptr;
    int x = sign ? static_cast<int>(sign->contentSize().width) + kSignGap : 0;
    const int digitWidth = m_glyphs.digitWidth();
    for (std::size_t i = 0; i < m_drawn.size(); ++i) {
        // With digits 20 wide and a comma 8 wide, an unsigned "1,250" in kMoney puts the 1 at 0,
        // the comma at 22, and 2, 5 and 0 at 30, 50 and 70; the row is 90 wide.
        const Glyph glyph = glyphOf(layout, m_drawn[i]);
        x += glyph.shift;
        Sprite* picture = m_glyphs.place(*m_batch, glyph.frame, x);
        // Without a picture there is no advance, though the shift stays added.
        if (!picture) continue;
        picture->setColor(tint);
        const Size size = picture->contentSize();
        x += glyph.ownPlus ? static_cast<int>(size.width) + *glyph.ownPlus
                           : digitWidth + spacingAfter(layout, m_drawn, i);
        // Height and offset come from the first picture and are then kept, so SetDimension() must
        // come before the first text.
        if (m_pictureHeight != 0) continue;
        m_pictureHeight = static_cast<int>(size.height);
        m_verticalOffset = (m_boxHeight - m_pictureHeight) / 2;
    }
    placeBatch(x);
}

// A row of the same width stays where its owner may have put it.
void CVMImageText::placeBatch(int rowWidth) {
    if (std::exchange(m_rowWidth, rowWidth) == rowWidth) return;
    // In a box of 200 a row of 90 leaves 110: it starts at 110 when aligned right and at 55 when
    // centred. For a row wider than the box this is negative.
    const int spare = m_boxWidth - rowWidth;
    m_batch->setPosition({m_align == kRight    ? spare
                          : m_align == kCenter ? spare / 2
                                               : rowWidth,
                          m_verticalOffset});
}

void CVMImageText::OnIncreaseAnimation(std::int64_t start, std::int64_t end, std::int64_t interval) {
    m_countEnd = end;
    m_countRemaining = end - start;
    // A run of ones keeps the last digits turning too.
    m_countStep = 1;
    // For 1,000,000 this gives 1,111, and the hundredth added below makes it 11,111, so the count
    // takes 91 steps.
    for (std::int64_t rest = m_countRemaining; rest >= 10'000; rest /= 10) m_countStep = m_countStep * 10 + 1;
    m_countStep += m_countRemaining / 100;

    stopAllActions();
    MakeMoneySprite(CMiscFunc::MakePriceString(start));
    const float seconds = std::max(static_cast<float>(interval), kFrameSeconds);
    runAction(repeatForever(sequence(delay(seconds), call([this] { OnIncreaseFunction(); }))), kCountTag);
}

void CVMImageText::OnIncreaseFunction() {
    // The tick after the last step ends the count, so the final amount stands for one interval
    // before the event.
    if (m_countRemaining <= 0) {
        stopAllActions();
        return core::post("USER_MONEY_ANIMATION_END", this);
    }
    // Held at 0, so the last step lands on m_countEnd exactly.
    m_countRemaining = std::max<std::int64_t>(m_countRemaining - m_countStep, 0);
    MakeMoneySprite(CMiscFunc::MakePriceString(m_countEnd - m_countRemaining));
}

// Leaves the amount as last drawn and posts no end.
void CVMImageText::stopIncreaseAnimation() { stopActionByTag(kCountTag); }
