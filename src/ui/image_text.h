// A short text in the pictures of one sheet. Each kind of text has its own names and spacing for them.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/sprite.h"
#include "ui/glyph_sheet.h"

class CVMImageText : public engine::Sprite {
public:
    using Text = std::string_view;

    // Within the box; with no box, around the position. Unaligned, the owner places batch() itself.
    enum Align { kUnaligned, kCenter, kRight };
    enum Mode { kPlain, kSigned };

    // `sheet` is without ".plist". With `autoUpdate`, what SetText() gave it is drawn twice a second.
    static engine::Ref<CVMImageText> create(Text sheet, Text prefix, int mode, bool autoUpdate = false) {
        return engine::make<CVMImageText>(sheet, prefix, mode, autoUpdate);
    }

    CVMImageText(Text sheet, Text prefix, int mode, bool autoUpdate);

    // Both before the first text.
    void SetDimension(int width, int height);
    void SetAlign(int align) { m_align = align; }
    void setMode(int mode) { m_mode = mode; }
    engine::Node* batch() const { return m_batch; }
    int rowWidth() const { return m_rowWidth; }
    // What was drawn last.
    const std::string& text() const { return m_drawn; }

    void SetText(Text text) { m_targetText = text; }
    void SetText_Long(std::int64_t value) { SetText(std::to_string(value)); }
    void SetInitText(Text text) { MakeMoneySprite(store(text)); }
    void SetTimeText(Text text) { MakeTimeSprite(store(text)); }
    void SetABWText(Text text) { MakeABWSprite(store(text)); }
    void SetSpinsText(Text text) { MakeSpinsSprite(store(text)); }
    void SetRetensionTimeText(Text text) { MakeRetensionTimeSprite(store(text)); }

    void MakeMoneySprite(Text text);
    void MakeMoneySpriteRecommand(Text text);
    void MakeTimeSprite(Text text);
    void MakeRetensionTimeSprite(Text text);
    void MakeSpinsSprite(Text text);
    void MakeABWSprite(Text text);
    void MakeSeasonOfferPercentSprite(Text text);
    void MakeWelcomeBackMoneySprite(Text text);
    void MakeHotSlotBigwinSprite(Text text);
    // A colour without red leaves the pictures as they are.
    void MakeBetSprite(Text text, engine::Color color);
    void MakeJackpotPercentSprite(Text text, engine::Color color);

    // About a hundred steps, `interval` seconds apart; then posts "USER_MONEY_ANIMATION_END".
    void OnIncreaseAnimation(std::int64_t start, std::int64_t end, std::int64_t interval);
    void stopIncreaseAnimation();

    struct Layout;

private:
    Text store(Text text);
    void layOut(Text text, const Layout& layout, engine::Color tint = engine::kWhite);
    void placeBatch(int rowWidth);
    void OnIncreaseFunction();

    ui::GlyphSheet m_glyphs;
    engine::Node* m_batch;
    int m_mode;
    int m_align = kUnaligned;
    int m_boxWidth = 0;
    int m_boxHeight = 0;
    int m_rowWidth = 0;
    int m_pictureHeight = 0;  // of the first ever placed
    int m_verticalOffset = 0;
    std::string m_drawn;
    std::string m_currentText;
    std::string m_targetText;

    std::int64_t m_countEnd = 0;
    std::int64_t m_countRemaining = 0;
    std::int64_t m_countStep = 0;
};
