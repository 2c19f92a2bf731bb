/*
 * Shows the ball bonus and drives it from a timer. StartBonusGame() puts the ball on the rim and
 * starts the ticks, a touch launches it, and each tick moves the model before drawing it. When the
 * ball lies still, the multiplier is shown, the ticks stop, and kFinished is posted three seconds
 * later. removeNum() has to clear the result before the next round, or the new glyphs would join
 * the old ones.
 */
#include "titles/varudoz/bonus.h"

#include "core/misc_func.h"
#include "core/notification_center.h"
#include "core/sound.h"
#include "engine/log.h"
#include "slot/room.h"

namespace varudoz {

using namespace engine;

namespace {

// The waiting board and the settling ball move by a fixed step for each tick, whatever time has
// passed, so another interval changes their pace.
constexpr float kTickSeconds = 0.03f;
constexpr float kResultSeconds = 3;

// The numbers of the result's pictures that are no digits.
constexpr int kPoint = 10;
constexpr int kTimesSign = 12;

}  // namespace

CClassicBonusGame::CClassicBonusGame(std::string packageFolder, Vec2 resultOnScreen)
    : m_Folder(std::move(packageFolder)) {
    // The layer moves to the background's centre first: the children are placed from there, and
    // the result's place below is worked out from position().
    setPosition(addChild(Picture("bg"))->contentSize().center());
    addChild(Picture("roulette_board"));
    m_Board = addChild(Node::create());
    m_Board->addChild(Picture("number_board"));
    m_Board->addChild(Picture("center_logo"));
    m_BallSprite = addChild(Picture("ball"));
    m_Arrow = addAt(Picture("arrow"), {-110, 110});
    m_TapHint = addAt(CObjectSlot::create(m_Folder + "/bonus", "text_multi"), {0, -294});
    // The outer node holds the place on the screen; the inner one is free to shift sideways, so
    // that ShowResult() can centre the glyphs.
    m_Result = addAt(Node::create(), resultOnScreen - position())->addChild(Node::create());
    setMultiTouch(true);
}

CClassicBonusGame::~CClassicBonusGame() { logInfo("~CClassicBonusGame()"); }

Ref<Sprite> CClassicBonusGame::Picture(const std::string& name) const {
    return Sprite::create(m_Folder + "/bonus/" + name + ".png");
}

void CClassicBonusGame::PlaySound(const char* name) const {
    core::sound().StopAllEffect();
    core::sound().PlayInstanceSound(m_Folder + "/sound/" + name);
}

void CClassicBonusGame::StartBonusGame() {
    m_Ball.reset();
    ShowBall();
    ShowHint(true);
    setTouchEnabled(true);
    schedule(&CClassicBonusGame::OnEnterFrame, kTickSeconds);
}

void CClassicBonusGame::ShowHint(bool show) {
    m_Arrow->setVisible(show);
    m_TapHint->setVisible(show);
    show ? m_TapHint->StartAnimation(true, 0.5f) : m_TapHint->StopAnimation();
}

void CClassicBonusGame::OnBallClick() {
    if (m_Ball.state() != Ball::State::Waiting) return;
    PlaySound("ball_roll.mp3");
    ShowHint(false);
    setTouchEnabled(false);
    m_Ball.launch(CMiscFunc::SafeRandomDouble());
    // The first rolling tick counts from the launch, not from the last waiting tick.
    m_LastTickTime = slot::nowMs();
}

void CClassicBonusGame::OnEnterFrame() {
    const Ball::State before = m_Ball.state();
    const std::int64_t now = slot::nowMs();
    m_Ball.tick(now - std::exchange(m_LastTickTime, now), core::random());
    ShowBall();
    // Waiting turns to Rolling in OnBallClick(), between ticks, so a change seen here is to
    // Settling or to Still. Settling returns with the ticks still running.
    if (m_Ball.state() == before) return;
    if (m_Ball.state() == Ball::State::Settling) return PlaySound("ball_end.mp3");
    ShowResult();
    unschedule(&CClassicBonusGame::OnEnterFrame);
    after(kResultSeconds, [] { core::post(kFinished); });
}

void CClassicBonusGame::ShowBall() {
    const float angle = toRadians(static_cast<float>(m_Ball.angle()));
    // Sine for x and cosine for y put 0 degrees at the top, clockwise: the start at 310 degrees
    // lies up and to the left, by the arrow.
    m_BallSprite->setPosition({std::sin(angle) * m_Ball.radius(), std::cos(angle) * m_Ball.radius()});
    m_Board->setRotation(static_cast<float>(m_Ball.boardAngle()));
}

void CClassicBonusGame::removeNum() {
    while (Node* picture = m_Result->childByTag(kResultTag)) m_Result->removeChild(picture);
}

void CClassicBonusGame::ShowResult() {
    // 15 tenths give the pictures 12, 1, 10 and 5; 20 tenths give 12 and 2, with no point. The
    // whole part has to stay below 10, where the numbers of the signs begin.
    std::vector glyphs{kTimesSign, m_Ball.tenths() / 10};
    if (const int fraction = m_Ball.tenths() % 10) glyphs.insert(glyphs.end(), {kPoint, fraction});
    float width = 0;
    for (const int glyph : glyphs) {
        auto* picture = m_Result->addAt(Picture(format("num_%02d", glyph)), {width, 0}, {}, kResultTag);
        picture->setAnchorPoint(kAnchorLeft);
        width += picture->contentSize().width;
    }
    m_Result->setPositionX(-width / 2);
}

}  // namespace varudoz
