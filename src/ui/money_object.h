// An amount of chips in digit pictures, which can count up or down. Place it before giving it its sheet: it
// aligns itself by moving around the x it had then.
#pragma once

#include <string_view>
#include <vector>

#include "core/money.h"
#include "engine/sprite.h"
#include "ui/glyph_sheet.h"

class CVMMoneyObject : public engine::Sprite {
public:
    using Text = std::string_view;

    enum Align { kCenter = 1, kRight, kLeft };
    // The frames after the digits are comma, sign, K and M; a sheet without a sign has K and M one earlier.
    enum Mode { kPlain, kSigned, kSheetWithoutSign };

    static engine::Ref<CVMMoneyObject> create() { return engine::make<CVMMoneyObject>(); }

    CVMMoneyObject();

    // Short numbers are written like "25K".
    void SetFrameWithFile(Text plist, Text prefix, int mode, bool shortNumbers);
    // `sheet` is without ".plist".
    void SetFrameWithFile(Text folder, Text sheet, Text prefix, int mode, bool shortNumbers);
    void SetAlign(int align) { m_align = align; }
    // The x that the row aligns itself on: the position it was given as its digits were set.
    int anchorX() const { return m_anchorX; }
    void setNormalGap(int gap) { m_normalGap = gap; }
    int normalGap() const { return m_normalGap; }
    void setCommaGap(int gap) { m_commaGap = gap; }
    void setPrefixGap(int gap) { m_prefixGap = gap; }

    void MakeMoneySprite(Money value);
    // With overlapping digits, and without sign or gaps. The first two are never left-aligned.
    void MakeSpecialMoneySprite(Money value) { drawOverlapping(value, 2, false); }
    void MakeOriginalChipSprite(Money value) { drawOverlapping(value, 1, false); }
    void MakeAcquireChipSprite(Money value) { drawOverlapping(value, 1, true); }
    // What was drawn last.
    Money value() const { return m_drawn; }
    int rowWidth() const { return m_rowWidth; }

    // These step by the leading digit of what remains. Only with a delay do they first show the start.
    void StartIncreaseAnimation(Money start, Money amount, bool hideAtEnd, float delay);
    void StartIncreaseAnimation(Money amount, float delay) { StartIncreaseAnimation(0, amount, true, delay); }
    // Ends hidden, and posts "USER_MONEY_ANIMATION_END".
    void StartDecreaseAnimation(Money value, float delay);
    // Slows towards the end; with `pop` the digits also grow.
    void StartIncreaseAnimationWithEase(Money from, Money to, int seconds, bool pop);
    void SetAnimationEndCallback(engine::Callback<> callback) { m_onEnd = std::move(callback); }
    bool ischangevalue() const { return runningActionCount() > 0; }
    // What a stepping count has yet to cover.
    Money remaining() const { return m_remaining; }

    using Sprite::setScale;
    void setScale(float scale);
    // Also centres the row, whatever the alignment.
    void setScaleX(float scale);
    void setScaleWithAlign(float scale);

    // From b to b + c as t goes from 0 to d.
    static Money easeOutQuint(double t, Money b, Money c, double d);
    static Money easeOutCirc(double t, Money b, Money c, double d);
    static float easeOutQuintFloat(double t, float b, float c, double d);

    void visit(engine::Renderer& renderer, const engine::Affine& parent) override;

private:
    using Tick = void (CVMMoneyObject::*)();

    // A row is drawn over the last one: its pictures are kept where they stay the same, and only the digits
    // that change are given another frame.
    std::string beginRow(Money value);
    const engine::Sprite* put(Text key, float x);
    void endRow();
    void drawOverlapping(Money value, int overlap, bool allowsLeft);
    void alignAs(int align);
    void startStepping(Tick tick, float delay);
    void OnWaitCallback(Tick tick);
    void OnIncreaseMoney();
    void OnDecreaseMoney();
    void stopStepping();

    ui::GlyphSheet m_glyphs;
    std::vector<engine::Ref<engine::Sprite>> m_row;  // the children, in drawing order
    std::size_t m_placed = 0;                        // of those, in the row being drawn
    int m_mode = kPlain;
    bool m_shortNumbers = false;
    int m_align = kCenter;
    int m_normalGap = 0;
    int m_commaGap = 0;
    int m_prefixGap = 0;
    int m_anchorX = 0;
    int m_rowWidth = 0;
    float m_knownScale = 1;  // any other was set by an action

    Money m_drawn = 0;
    Money m_counted = 0;
    Money m_remaining = 0;
    bool m_hideAtEnd = true;
    engine::Callback<> m_onEnd;
};
