#include "ui/money_object.h"

#include <algorithm>
#include <cmath>

#include "core/misc_func.h"
#include "core/notification_center.h"

using namespace engine;

namespace {

constexpr float kTickSeconds = 0.02f;
constexpr int kSignGap = 8;
constexpr std::string_view kCommaFrame = "10";
constexpr std::string_view kSignFrame = "11";

std::string_view frameOf(const char& character, bool sheetHasSign) {
    switch (character) {
        case ',': return kCommaFrame;
        case '.': return "C";
        case 'K': return sheetHasSign ? "12" : "11";
        case 'M': return sheetHasSign ? "13" : "12";
        default: return {&character, 1};
    }
}

int widthOf(const Sprite* glyph) { return glyph ? static_cast<int>(glyph->contentSize().width) : 0; }

// The place of the leading digit, or the next smaller one when that digit is about to run out.
Money stepFor(Money remaining) {
    Money step = 1;
    while (remaining / step >= 10) step *= 10;
    return step >= 10 && remaining - step < step ? step / 10 : step;
}

double quintOut(double share) { return std::pow(share - 1, 5) + 1; }

}  // namespace

CVMMoneyObject::CVMMoneyObject() { ui::cascadeTint(*this); }

void CVMMoneyObject::SetFrameWithFile(Text plist, Text prefix, int mode, bool shortNumbers) {
    m_glyphs = {plist, prefix};
    m_mode = mode;
    m_shortNumbers = shortNumbers;
    m_anchorX = static_cast<int>(position().x);
}

void CVMMoneyObject::SetFrameWithFile(Text folder, Text sheet, Text prefix, int mode, bool shortNumbers) {
    const std::string inFolder = folder.empty() ? "" : std::string(folder) + '/';
    SetFrameWithFile(inFolder + std::string(sheet) + ".plist", prefix, mode, shortNumbers);
}

// Drawing. The row's width counts its last picture twice, which every layout that uses it allows for.

std::string CVMMoneyObject::beginRow(Money value) {
    const auto ours = [this](const Ref<Sprite>& glyph) { return glyph->parent() == this; };
    if (childCount() != static_cast<int>(m_row.size()) || !std::ranges::all_of(m_row, ours)) {
        removeAllChildren();  // someone else changed them
        m_row.clear();
    }
    m_placed = 0;
    m_drawn = value;
    return m_shortNumbers ? CMiscFunc::MakeShortPriceString(value) : CMiscFunc::MakePriceString(value);
}

const Sprite* CVMMoneyObject::put(Text key, float x) {
    SpriteFrame* frame = m_glyphs.frameFor(key);
    if (!frame) return nullptr;
    if (m_placed == m_row.size()) m_row.emplace_back(ui::GlyphSheet::place(*this, *frame, x));
    Sprite* glyph = m_row[m_placed++].get();
    if (glyph->frame() != frame) glyph->setFrame(frame);
    glyph->setPosition(x, 0);
    return glyph;
}

void CVMMoneyObject::endRow() {
    for (std::size_t spare = m_placed; spare < m_row.size(); ++spare) removeChild(m_row[spare].get());
    m_row.resize(m_placed);
}

void CVMMoneyObject::MakeMoneySprite(Money value) {
    const std::string text = beginRow(value);
    const Sprite* glyph = m_mode == kSigned ? put(kSignFrame, 0) : nullptr;
    int x = glyph ? widthOf(glyph) + kSignGap + m_prefixGap : 0;
    for (const char& character : text) {
        glyph = put(frameOf(character, m_mode != kSheetWithoutSign), x);
        if (glyph) x += widthOf(glyph) + m_normalGap + (character == ',' ? m_commaGap : 0);
    }
    endRow();
    m_rowWidth = x + widthOf(glyph);
    alignAs(m_align);
}

void CVMMoneyObject::drawOverlapping(Money value, int overlap, bool allowsLeft) {
    int x = 0;
    int last = 0;
    for (const char& character : beginRow(value)) {
        x -= overlap;
        last = widthOf(put(character == ',' ? kCommaFrame : Text(&character, 1), x));
        x += last;
    }
    endRow();
    m_rowWidth = x + last;
    alignAs(m_align == kLeft && !allowsLeft ? kCenter : m_align);
}

void CVMMoneyObject::alignAs(int align) {
    const float share = align == kRight ? 1 : align == kLeft ? 0 : 0.5f;
    m_knownScale = scaleX();
    setPositionX(std::trunc(m_anchorX - m_rowWidth * m_knownScale * share));
}

void CVMMoneyObject::setScale(float scale) { Sprite::setScale(m_knownScale = scale); }

void CVMMoneyObject::setScaleX(float scale) {
    Sprite::setScaleX(scale);
    alignAs(kCenter);
}

void CVMMoneyObject::setScaleWithAlign(float scale) {
    setScale(scale);
    alignAs(m_align);
}

void CVMMoneyObject::visit(Renderer& renderer, const Affine& parent) {
    if (scaleX() != m_knownScale) alignAs(m_align);
    Sprite::visit(renderer, parent);
}

// Stepping counts

void CVMMoneyObject::StartIncreaseAnimation(Money start, Money amount, bool hideAtEnd, float delay) {
    m_counted = start;
    m_remaining = amount;
    m_hideAtEnd = hideAtEnd;
    startStepping(&CVMMoneyObject::OnIncreaseMoney, delay);
}

void CVMMoneyObject::StartDecreaseAnimation(Money value, float delay) {
    m_counted = m_remaining = value;
    m_hideAtEnd = true;
    startStepping(&CVMMoneyObject::OnDecreaseMoney, delay);
}

void CVMMoneyObject::startStepping(Tick tick, float delay) {
    if (delay <= 0) return OnWaitCallback(tick);
    MakeMoneySprite(m_counted);
    setVisible(true);
    stopAllActions();
    runAction(sequence(engine::delay(delay), call([this, tick] { OnWaitCallback(tick); })));
}

void CVMMoneyObject::OnWaitCallback(Tick tick) {
    stopAllActions();
    runAction(repeatForever(sequence(delay(kTickSeconds), call([this, tick] { (this->*tick)(); }))));
}

void CVMMoneyObject::OnIncreaseMoney() {
    if (m_remaining <= 0) {
        stopStepping();
        return m_onEnd();
    }
    const Money step = stepFor(m_remaining);
    m_remaining -= step;
    MakeMoneySprite(m_counted += step);
}

void CVMMoneyObject::OnDecreaseMoney() {
    if (m_remaining > 0) return MakeMoneySprite(m_remaining -= stepFor(m_remaining));
    stopStepping();
    core::post("USER_MONEY_ANIMATION_END", this);
    m_onEnd();
}

void CVMMoneyObject::stopStepping() {
    stopAllActions();
    if (m_hideAtEnd) setVisible(false);
}

// The eased count

void CVMMoneyObject::StartIncreaseAnimationWithEase(Money from, Money to, int seconds, bool pop) {
    stopAllActions();
    m_remaining = 0;
    if (seconds < 1) {
        MakeMoneySprite(to);
        return m_onEnd();
    }
    const auto show = [=, this](double elapsed) {
        constexpr double kPopLead = 0.1;  // by which the digits reach their largest before the count ends
        const bool done = elapsed >= seconds;
        MakeMoneySprite(done ? to : easeOutQuint(elapsed, from, to - from, seconds));
        if (pop) setScaleWithAlign(done ? 1 : easeOutQuintFloat(elapsed, 0.7f, 0.4f, seconds - kPopLead));
    };
    runAction(sequence(tween(seconds, 0, seconds, show), call([this] { m_onEnd(); })));
}

Money CVMMoneyObject::easeOutQuint(double t, Money b, Money c, double d) {
    return static_cast<Money>(c * quintOut(t / d) + b);
}

Money CVMMoneyObject::easeOutCirc(double t, Money b, Money c, double d) {
    return static_cast<Money>(c * std::sqrt(1 - std::pow(t / d - 1, 2)) + b);
}

float CVMMoneyObject::easeOutQuintFloat(double t, float b, float c, double d) {
    return static_cast<float>(c * quintOut(t / d) + b);
}
