/*
 * Shows the prize wheels and the mini slot, and draws the results of the big wheel and the mini
 * slot. Each result is settled before its animation starts, so the motion only reveals it. The
 * amounts are returned to the caller, which does the banking. The mini slot needs setResult, then
 * beforeRun, then runSlot, because the value drawn first is kept in m_Value until the strip has
 * finished scrolling.
 */
#include "titles/zarizidiziro/props.h"

#include <cinttypes>

#include "core/misc_func.h"
#include "core/sound.h"
#include "engine/clipping.h"
#include "engine/engine.h"

namespace zarizidiziro {

using namespace engine;

namespace {

// Compared with the wheel's multiplier, not with money: 300 is cheered and 100 is not, whatever
// the bet.
constexpr int kCheeredPrize = 300;
constexpr float kFlashSeconds = 0.2f;
constexpr Size kMiniWindow{239, 83};
// Each scroll runs from 168 above the centre to 168 below it, and the window clips what lies
// outside its height of 83.
constexpr Vec2 kStripStart{0, 168};

}  // namespace

ShadedWheel::ShadedWheel(const std::string& prefix, const std::string& face)
    : m_Face(addChild(Sprite::create(prefix + face))),
      m_Shade(addChild(Sprite::create(prefix + "black.png"))),
      m_Arrow(addChild(Sprite::create(prefix + "arrow.png"))) {}

// A finished turn leaves the shade visible, so a wheel that is used again must be rewound before
// it turns.
void ShadedWheel::Rewind() {
    m_Face->setRotation(0);
    m_Shade->setVisible(false);
}

void ShadedWheel::Turn(const slot::WheelTurn& turn, int segment, int flashes) {
    m_Face->runAction(turn.to(segment));
    m_Shade->runAction(sequence(delay(turn.seconds), show()));
    // Each flash tints the arrow by full white: every channel wraps past white to black at once and runs
    // back up to white over the flash.
    m_Arrow->runAction(sequence(delay(turn.seconds),
                                repeat(sequence(tintTo(0, kBlack), tintTo(kFlashSeconds, kWhite)), flashes)));
}

Ref<CzarizidiziroBigWheel> CzarizidiziroBigWheel::create(const slot::Room& room) {
    return make<CzarizidiziroBigWheel>(room);
}

CzarizidiziroBigWheel::CzarizidiziroBigWheel(const slot::Room& room) : m_Room(room) {
    const std::string prefix = room.Path("bigwheel/bonus_bigwheel_");
    addChild(Sprite::create(prefix + "base.png"));
    m_Board = addChild(make<ShadedWheel>(prefix, "board.png"));
    m_LineBetText =
        addAt(CVMText::create("font/Arial Rounded MT Bold.ttf", 25, {300, 35}, HAlign::Center, {255, 250, 0}),
              {0, -20});
    m_LineBetText->setAnchorPoint(kAnchorCenter);
}

void CzarizidiziroBigWheel::reset(Money lineBet) {
    m_Board->Rewind();
    m_LineBetText->SetInitText(CMiscFunc::MakeUnitString(lineBet, true));
}

// The award is known as the turn begins: segment 3 holds 500, so a line bet of 20 returns 10000
// while the wheel is still moving.
Money CzarizidiziroBigWheel::setResultAndRunWheel(Money lineBet) {
    const int segment = core::random().below(kTurn.wheel.segments);
    const int value = kBigWheelPrizes.at(segment);
    logInfo("big wheel result :%d , award : %" PRId64, segment, value * lineBet);
    runWheel(segment);
    after(kTurn.seconds, [this, value] { playStopSound(value); });
    return value * lineBet;
}

void CzarizidiziroBigWheel::runWheel(int segment) {
    core::sound().PlayInstanceSound("sound/bonus_spin.mp3");
    m_Board->Turn(kTurn, segment, 3);
}

void CzarizidiziroBigWheel::playStopSound(int value) const {
    m_Room.PlayInstanceSound(value < kCheeredPrize ? "spin_stop.mp3" : "congratsBigWheel.mp3");
}

Ref<CzarizidiziroMiniWheel> CzarizidiziroMiniWheel::create(const slot::Room& room) {
    return make<CzarizidiziroMiniWheel>(room);
}

CzarizidiziroMiniWheel::CzarizidiziroMiniWheel(const slot::Room& room) : m_Room(room) {
    addChild(Sprite::create(room.Path("minislot/minislot_machine.png")));
    auto* window = addChild(ClipRectNode::create(
        {-kMiniWindow.width / 2, -kMiniWindow.height / 2, kMiniWindow.width, kMiniWindow.height}));
    m_Strip = window->addAt(Sprite::create(room.Path("minislot/minislot_spin.png")), kStripStart);
    m_Result = addChild(Sprite::create());
}

Money CzarizidiziroMiniWheel::setResult(bool freeSpins, Money lineWin, Money lineBet) {
    m_Value = drawMiniSlot(freeSpins, lineWin > 0, core::random());
    logInfo("minislot result %d", m_Value);
    // The result replaces the line win instead of adding to it: 500 with a 3 gives 1500. Without a
    // line win, a 50 at a line bet of 20 gives 1000.
    return m_Value * (lineWin > 0 ? lineWin : lineBet);
}

void CzarizidiziroMiniWheel::beforeRun(bool won) { ShowValue(won ? 2 : 30); }

// The strip takes the result's place at once, and scrolls from the next frame on.
void CzarizidiziroMiniWheel::runSlot() {
    m_Result->setVisible(false);
    m_Strip->setVisible(true);
    // Jumping back after each pass gives the next one its full distance. Seven passes of 0.2 s
    // make the 1.4 s of kRunTime, after which the machine shows the payout.
    m_Strip->runAction(
        sequence(repeat(sequence(moveTo(kScrollTime, -kStripStart), place(kStripStart)), kScrolls),
                 call([this] { showResult(); })));
}

void CzarizidiziroMiniWheel::ShowValue(int value) {
    m_Strip->setVisible(false);
    m_Result->setImage(m_Room.Path(format("minislot/minislot_%d.png", value)));
    // Undoes the enlargement that showResult left, which would otherwise grow by 1.2 with each
    // run.
    m_Result->setScale(1);
    m_Result->setVisible(true);
}

void CzarizidiziroMiniWheel::showResult() {
    ShowValue(m_Value);
    m_Result->runAction(ease(Ease::BackOut, scaleBy(0.5f, 1.2f)));
}

}  // namespace zarizidiziro
