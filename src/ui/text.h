// The two text widgets. Neither has a size of its own: the text is placed around its position.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/label.h"
#include "engine/sprite.h"
#include "ui/glyph_sheet.h"

// A label that may have an outline. A deferred one shows what SetText() gave it only twice a second.
class CVMText : public engine::Sprite {
public:
    using Text = std::string_view;

    // Black, with its lower left corner on the position.
    static engine::Ref<CVMText> create(Text font, int size, bool deferred = false);
    // A box centred on the position; without a vertical alignment the text is at its top.
    static engine::Ref<CVMText> create(Text font, int size, engine::Size box, engine::HAlign align,
                                       engine::Color color, bool deferred = false);
    static engine::Ref<CVMText> create(Text font, int size, engine::Size box, engine::HAlign align,
                                       engine::VAlign valign, engine::Color color, bool deferred = false);

    CVMText(const engine::Ref<engine::Label>& label, bool deferred);

    void SetText(Text text);
    // At once, even when deferred.
    void SetInitText(Text text);
    void OnUpdateText() { m_label->setText(m_targetText); }
    void OnStopUpdate() { unscheduleAll(); }
    // The deferred update, again after OnStopUpdate.
    void OnStartUpdate();
    const std::string& text() const { return m_label->text(); }
    engine::Label* label() const { return m_label; }

    void SetColor(engine::Color color) { m_label->setColor(color); }
    // 0 left, 1 centre, anything else right.
    void SetAlign(int align);
    void SetDimension(engine::Size box) { m_label->setBox(box); }
    engine::Size getDimensions() const { return m_label->box(); }
    void SetLabelAnchorPoint(engine::Vec2 anchor) { m_label->setAnchorPoint(anchor); }
    void SetFontName(Text font) { m_label->setFont(font); }
    void SetFontSize(float size) { m_label->setFontSize(size); }
    void SetFontStroke(int width, engine::Color color, int opacity = 255);
    // Draws the outline out to the left and down.
    void SetStrokePosOffset(int x, int y);
    engine::Size GetTextContentSize() const { return m_label->contentSize(); }

private:
    engine::Label* m_label;
    std::string m_targetText;
    engine::Vec2 m_strokeOffset;
    engine::Color4 m_strokeColor;
    bool m_deferred;
};

// A text in a font, or in one picture per character, that can count from one number to another. In pictures
// it aligns itself by moving, so set its position and scale before its text.
class CVMTextNew : public engine::Sprite {
public:
    using Text = std::string_view;

    // `sheet` is without ".plist".
    static engine::Ref<CVMTextNew> createWithImage(Text sheet, Text prefix, engine::Size dimensions = {},
                                                   engine::HAlign align = engine::HAlign::Center,
                                                   engine::VAlign valign = engine::VAlign::Center);
    static engine::Ref<CVMTextNew> createWithFont(Text font, int size, engine::Size dimensions,
                                                  engine::HAlign align, engine::VAlign valign,
                                                  engine::Color color);

    CVMTextNew(engine::Size dimensions, engine::HAlign align, engine::VAlign valign);

    void SetText(Text text);
    void SetText(std::int64_t value, bool commas, Text suffix = {}, Text prefix = {});
    [[gnu::format(printf, 2, 3)]] void SetTextWithFormat(const char* format, ...);
    const std::string& GetText() const { return m_text; }
    // Null when it is drawn in pictures.
    engine::Label* label() const { return m_label; }

    void SetHorizontalAlignment(engine::HAlign align);
    void SetVerticalAlignment(engine::VAlign valign);
    void SetDimensions(engine::Size dimensions) { m_dimensions = dimensions; }
    engine::HAlign GetHorizontalAlignment() const { return m_align; }
    engine::VAlign GetVerticalAlignment() const { return m_valign; }
    engine::Size GetDimensions() const { return m_dimensions; }

    // At an even pace. Replaces a count that is still running.
    void StartTweenAnimation(std::int64_t from, std::int64_t to, float duration, float delay, bool commas,
                             Text suffix = {}, Text prefix = {});

private:
    void layOut();
    engine::Size placeGlyphs();

    engine::Label* m_label = nullptr;
    engine::Node* m_row = nullptr;
    ui::GlyphSheet m_glyphs;
    std::string m_text;
    engine::Size m_dimensions;
    engine::HAlign m_align;
    engine::VAlign m_valign;
    engine::Vec2 m_offset;  // by which the alignment has moved the node
};
