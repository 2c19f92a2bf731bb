// Three scatters start the bonus mode: five free spins on the bonus strips, where the impossible wild stands
// three high, a bomb adds a spin and each spin moves a bar up that sets an all-wins multiplier of x1 to x3.
#include "hud/super_free_spin.h"
#include "titles/vozize/machine.h"

namespace vozize {

using namespace engine;

namespace {

constexpr float kScatterFrame = 0.08f;
constexpr float kBonusInScale = 1.25f;
constexpr float kInitAfter = 1.0f;
constexpr float kResumeAfter = 1.0f;
constexpr float kResultFade = 1.0f;
constexpr float kResultShown = 2.0f;
constexpr float kTotalOverCardFoot = 28;  // the mission's total, on the lower half of the result card
constexpr float kLookRestoredAfter = 2.0f;
constexpr float kBaseGameAfter = 4.5f;
constexpr int kBarHeight = 16;
constexpr int kMultiHeight = 25;
constexpr int kScreenDepth = slot::kWinPlateDepth;

}  // namespace

// The bonus screen's pictures, made once for the life of the machine.
void CVozizE::SetBonusModeResource() {
    const Rect window = m_Layout.window;
    // Over the jackpot's panel, which the bonus does not need.
    const Vec2 top{window.x + window.width / 2, window.y - 34};
    m_BonusBg = m_MachineLayer->addAt(Sprite::create(Path("bonus/bonus_bg.png")), top, kScreenDepth);
    m_FreeSpinBg = m_MachineLayer->addAt(Sprite::create(Path("bonus/bonus_freespin_bg.png")),
                                         {window.x + window.width - 90, window.y - 40}, kScreenDepth);
    const Vec2 panel = m_FreeSpinBg->contentSize().center();
    m_FreeSpinLabel =
        m_FreeSpinBg->addAt(Sprite::create(Path("bonus/bonus_freespin_02.png")), panel + Vec2{-30, 0}, 0, 2);
    m_FreeSpinNum =
        m_FreeSpinBg->addAt(Sprite::create(Path("bonus/bonus_freespin_num_05.png")), panel + Vec2{60, 0});
    const Vec2 bar = m_BonusBg->contentSize().center();
    m_BonusBar = m_BonusBg->addAt(Sprite::create(Path("bonus/bonus_bar.png")), bar, 0);
    m_BonusBar->setAnchorPoint({0, 0.5f});
    m_BonusBar->setPosition({20, bar.y});
    m_BonusBar->setTextureRect({0, 0, 0, kBarHeight});
    m_BonusMulti = m_BonusBg->addAt(Sprite::create(Path("bonus/bonus_multi.png")), bar, 1);
    m_BonusMulti->setAnchorPoint({0, 0.5f});
    m_BonusMulti->setPosition({20, bar.y - 24});
    m_BonusMulti->setTextureRect({0, 0, 0, kMultiHeight});
    m_BonusWin = m_BonusBg->addAt(Sprite::create(Path("bonus/bonus_win_01.png")),
                                  {m_BonusBg->contentSize().width - 60, bar.y}, 2);
    m_AllWinMultiPop =
        m_MachineLayer->addAt(Sprite::create(Path("bonus/CX2.png")), window.center(), kScreenDepth + 1);
    m_AllWinMultiPop->setOpacity(0);
    m_BonusResult = m_MachineLayer->addAt(Sprite::create(Path("bonus/bonus_result.jpg")), window.center(),
                                          kScreenDepth + 2);
    m_BonusIn = m_MachineLayer->addAt(
        CAniFileObserver::create(std::string(title().folder) + "/bonus/", "bonus_in.ccbi"),
        slot::kScreen.center(), kScreenDepth + 3);
    m_BonusIn->setScale(kBonusInScale);  // about the screen's centre
    m_BonusIn->setTimeline("bonus_in");
    // Its end is told in the frame in which its timeline ends.
    m_BonusIn->setEndPlay([this] { m_BonusIn->onDelayExit(); });
    m_BonusIn->setTimeOut(kBonusInTimeOut);
    for (Sprite* hidden : {m_BonusBg, m_FreeSpinBg, m_BonusResult, static_cast<Sprite*>(m_BonusIn)})
        hidden->setVisible(false);
}

// The scatters play; everything else dims.
void CVozizE::playScatter() {
    m_HitList.clear();
    hideAllLinesAndNumber();
    hideWinCoin();
    m_HitList = m_Window.find(Scatter);
    DisplayWindow(kDimmed);
    for (const Cell cell : m_HitList) {
        if (CSlotIcon* icon = IconAt(cell)) icon->StartAnimationOnce(kScatterFrame);
    }
}

// The intro plays over the reels; the bonus screen is set up a second in, and the spins start a second after
// it has ended, or after its time-out. These times go on under a popup; the spins wait for its close.
void CVozizE::StartBonusMode() {
    m_BonusSpinCount = kBonusSpinTotal;
    BeginFreeSpins(0);  // the bonus counts its spins on its own: the machine's free spins left stay at none
    CSlotBase::DisplayEnterBonusMode();
    ShowSpinButtons(true);  // locked, they stay on show until the bonus screen is set up
    LockControls(true);
    m_IsAuto = false;
    setSchedulerOff();  // until a second after the intro has ended
    m_BonusIn->setVisible(true);
    m_BonusIn->play();
    m_Steps.timed(kInitAfter, [this] { initBonusMode(); });
    m_Steps.until([this] { return m_BonusIn->hasEnded(); }).runsOn();
    m_Steps.then([this] { endBonusAnimationCallback(); }).runsOn();
    m_Steps.timed(kResumeAfter, [this] { setSchedulerOn(); });
}

void CVozizE::endBonusAnimationCallback() {
    m_BonusIn->stop();
    m_BonusIn->setVisible(false);
    m_IsAuto = true;
    CMiscFunc::PurgeMemoryLite();
}

void CVozizE::initBonusMode() {
    m_BonusSpinCount = kBonusSpinTotal;
    m_MultiCount = 0;
    m_AllWinMulti = 1;
    m_BonusBg->setVisible(true);
    m_FreeSpinBg->setVisible(true);
    m_PayTableButton->setVisible(false);  // the bar stands over it
    ShowSpinButtons(false);
    for (Node* bets : std::initializer_list<Node*>{m_LineBetText, m_TotalBetText, m_BetTouchArea})
        bets->setVisible(false);
    PlayBackgroundMusic("bonus_bg.mp3");
    ChangeBackground(true);
    m_BonusBar->setTextureRect({0, 0, 0, kBarHeight});
    m_BonusMulti->setTextureRect({0, 0, static_cast<float>(kMultiBarUnitWidth), kMultiHeight});
    m_BonusWin->setImage(Path("bonus/bonus_win_01.png"));
    updateSpinCount();
    ClearBonusReel();
    ShowStartStrips(kBonusStartStrips);
}

// `next` takes the place of `old` under `parent`, where it stood and at its depth.
Sprite* CVozizE::changeSpriteFromParent(Node& parent, Sprite* old, const Ref<Sprite>& next) {
    next->setAnchorPoint(old->anchorPoint());
    next->setPosition(old->position());
    const int z = old->zOrder();
    old->removeFromParent();
    return parent.addChild(next, z);
}

void CVozizE::updateSpinCount() {
    const std::string number = format("bonus/bonus_freespin_num_0%d.png", std::clamp(m_BonusSpinCount, 0, 9));
    m_FreeSpinNum = changeSpriteFromParent(*m_FreeSpinBg, m_FreeSpinNum, Sprite::create(Path(number)));
    const int tag = m_BonusSpinCount < 2 ? 1 : 2;
    if (m_FreeSpinLabel->tag() != tag) {
        const Ref<Sprite> label = Sprite::create(Path(format("bonus/bonus_freespin_0%d.png", tag)));
        label->setTag(tag);
        m_FreeSpinLabel = changeSpriteFromParent(*m_FreeSpinBg, m_FreeSpinLabel, label);
    }
}

void CVozizE::updateBonusBar() {
    const Ref<Sprite> bar = Sprite::create(Path("bonus/bonus_bar.png"));
    bar->setTextureRect({0, 0, static_cast<float>(bonusBarWidth(m_MultiCount)), kBarHeight});
    m_BonusBar = changeSpriteFromParent(*m_BonusBg, m_BonusBar, bar);
    const int multi = getAllWinMultiByMultiCount();
    if (multi == m_AllWinMulti) return;
    m_AllWinMulti = multi;
    CountFeature(format("multiplier_x%d", multi));
    m_BonusMulti->setTextureRect({0, 0, static_cast<float>(kMultiBarUnitWidth * multi), kMultiHeight});
    m_BonusWin->setImage(Path(format("bonus/bonus_win_0%d.png", multi)));
    m_BonusWin->stopAllActions();
    if (multi < 2) return;
    m_BonusWin->setOpacity(kOpaque);
    m_BonusWin->setScale(1);
    m_BonusWin->runAction(repeatForever(sequence(fadeOut(0.3f), delay(0.3f), fadeIn(0.3f), delay(1.0f))));
    m_BonusWin->runAction(repeatForever(
        sequence(delay(0.6f), ease(Ease::BackOut, scaleTo(0.15f, 1.1f)), scaleTo(0.15f, 1), delay(1.0f))));
}

void CVozizE::animateAllWinsMulti() {
    m_AllWinMultiPop->setImage(Path(format("bonus/CX%d.png", m_AllWinMulti)));
    m_AllWinMultiPop->stopAllActions();
    m_AllWinMultiPop->setScale(1);
    m_AllWinMultiPop->runAction(
        spawn(fadeIn(0.05f), sequence(scaleTo(0.3f, 1.5f), delay(0.1f), scaleTo(0.2f, 1))));
}

// A winning piece of the impossible wild wears its text and a radar sweep until the next spin.
void CVozizE::showUndercoverWildAnimation(CSlotIcon& icon) {
    icon.StartAnimationOnce(0.001f);
    const Vec2 centre = icon.position() + icon.contentSize().center();
    Sprite* text =
        m_WildTextLayer->addAt(Sprite::create(Path("bonus/CIcon_impossible-wild-text.png")), centre, 2);
    text->setScale(0.5f);
    text->setOpacity(0);
    text->runAction(sequence(delay(0.2f), spawn(fadeIn(0.35f), rotateTo(0.7f, 720),
                                                sequence(scaleTo(0.35f, 1), scaleTo(0.35f, 0.5f)))));
    Sprite* radar = m_WildTextLayer->addAt(Sprite::create(Path("bonus/CIcon_radar.png")),
                                           centre + Vec2{icon.contentSize().width / 2, 0}, 1);
    radar->setVisible(false);  // until its sweep begins
    // Then to a place of its own on each piece, from the piece's lower left corner.
    const bool top = icon.m_Id == ImpossibleTop, middle = icon.m_Id == ImpossibleMiddle;
    const Vec2 corner = icon.position();
    const Ref<Action> sweep = top      ? moveTo(0.1f, corner + Vec2{40, 70})
                              : middle ? moveTo(0.2f, corner + Vec2{40, 30})
                                       : moveTo(0.2f, corner + Vec2{30, 80});
    radar->runAction(sequence(show(), moveBy(0.1f, {10, 20}), sweep, scaleTo(0.35f, 2), scaleTo(0.35f, 1)));
}

// The result picture; the base look is back two seconds in, and the base game 4.5 seconds in, under a popup
// too.
void CVozizE::showBonusResult() {
    EndFreeSpins(AutoPlay::AsItWas);
    m_IsAuto = false;  // the player's setting comes back with the base game
    LockControls(true);
    setSchedulerOff();  // until the base game is back
    hideWinCoin();
    hideAllLinesAndNumber();
    m_BonusResult->setVisible(true);
    m_BonusResult->setOpacity(0);
    m_BonusResult->runAction(
        sequence(fadeIn(kResultFade), delay(kResultShown), fadeOut(kResultFade), hide()));
    const Rect card = m_BonusResult->boundingBox();
    // The card keeps its lower half for the amount, so a bonus that paid nothing shows its 0 there.
    ShowCardAmount(m_FreeSpinWin, {card.center().x, card.y + kTotalOverCardFoot}, kResultFade + kResultShown,
                   kResultFade, m_BonusResult->zOrder() + 1);
    m_Steps.timed(kLookRestoredAfter, [this] { endBonusMode(); });
    m_Steps.timed(kBaseGameAfter - kLookRestoredAfter, [this] {
        LockControls(false);
        RestoreAutoPlay();
        DisplayBonusEnd();
        setSchedulerOn();
        playBackgroundMusic();
    });
}

void CVozizE::endBonusMode() {
    m_BonusSpinCount = -1;
    m_FreeSpinWin = 0;
    m_AllWinMulti = 1;
    m_MultiCount = 0;
    ChangeBackground(false);
    m_BonusWin->stopAllActions();
    m_BonusWin->setOpacity(kOpaque);
    m_BonusBg->setVisible(false);
    m_FreeSpinBg->setVisible(false);
    m_PayTableButton->setVisible(true);
    m_PayTableButton->setEnabled(true);  // the rest wait for the base game
    for (Node* shown : std::initializer_list<Node*>{m_LineBetText, m_TotalBetText, m_BetTouchArea,
                                                    m_SpinButton, m_AutoButton})
        shown->setVisible(true);
    ShowEventBadge();
    m_AllWinMultiPop->setOpacity(0);
    ClearBonusReel();
    ClearUndercoverIcon();
    ShowStartStrips(kStartStrips);
    core::sound().StopBackGroundMusic();
    PlayInstanceSound("end_freespin.mp3");
    CMiscFunc::PurgeMemoryLite();
}

// Every pooled symbol is put away, and the impossible wild's text and radar with them.
void CVozizE::ClearBonusReel() {
    ClearReel();
    m_WildTextLayer->removeAllChildren();
}

void CVozizE::playBackgroundMusic() { PlayBackgroundMusic("bg.mp3"); }

// The base look is kept, to come back to.
void CVozizE::ChangeBackground(bool bonus) {
    if (!m_BaseLook[0]) m_BaseLook = {m_BgFront->texture(), m_BgBack->texture(), m_BgMenu->texture()};
    if (!bonus) {
        m_BgFront->setTexture(m_BaseLook[0]);
        m_BgBack->setTexture(m_BaseLook[1]);
        m_BgMenu->setTexture(m_BaseLook[2]);
        return;
    }
    m_BgFront->setImage(Path("bg_front_bonus.png"));
    m_BgBack->setImage(Path("bonus/bg_bonus.png"));
    m_BgMenu->setImage(Path("bonus/bg_menu_bonus.png"));
}

}  // namespace vozize
