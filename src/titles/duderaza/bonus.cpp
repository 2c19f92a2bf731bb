// The free spins: every animal that the hunters catch puts a piece of meat on the gauge, and a full gauge
// grants two more spins and doubles every later win of the bonus.
#include "engine/log.h"
#include "slot/rules/steps.h"
#include "titles/duderaza/machine.h"

namespace duderaza {

using namespace engine;

namespace {

constexpr float kBeforeApply = 2.1f;
constexpr float kApplyStep = 1;
constexpr float kBeforePumping = 0.5f;
// An intro that never tells of its end is given up after this long.
constexpr int kIntroLimitMs = 8000;
constexpr float kBeforeFinishAfterWin = 1.5f;
constexpr float kBeforeFinish = 1;
constexpr float kBeforeFreeSpins = 0.5f;

// The pieces and the bow stand where the gauge's picture draws their places.
constexpr Vec2 kMeatOrigin{92, 30};
constexpr float kMeatStep = 40.5f;
constexpr float kMeatRise = 35;
constexpr Vec2 kWink{4, 3};
constexpr float kWinkFrame = 0.1f;
constexpr Vec2 kTwoSpinsRest{250, 300};
constexpr Vec2 kAllWinsRest{250, 210};
constexpr float kEffectRestScale = 0.5f;
constexpr float kBeforeApplySuccess = 2.15f;
// "All wins" comes back low over the second reel; from there it comes down onto the middle of the meat gauge,
// and "2 spins" flies onto the middle of the free-spin counter, where the console's art places those.
constexpr Vec2 kAllWinsStart{20, 50};
constexpr Vec2 kAllWinsEnd{-80, -40};
constexpr Vec2 kTwoSpinsEnd{534, -48};

}  // namespace

Ref<CDuderAzaBonusIn> CDuderAzaBonusIn::create() {
    auto intro = make<CDuderAzaBonusIn>();
    intro->init();
    return intro;
}

CDuderAzaBonusIn::~CDuderAzaBonusIn() { logInfo("~CDuderAzaBonusIn()"); }

Ref<CDuderAzaBonusOver> CDuderAzaBonusOver::create() {
    auto over = make<CDuderAzaBonusOver>();
    over->init();
    return over;
}

CDuderAzaBonusOver::~CDuderAzaBonusOver() { logInfo("~CDuderAzaBonusOver()"); }

// Into the bonus

void CDuderAza::showBonusIntro() {
    m_BonusIn->setVisible(true);
    m_BonusIn->play();
}

void CDuderAza::setBonusUI() {
    CSlotBaseBonusLayer::setBonusUI();
    m_BgFront->setImage(Path("bg_front_bonus.png"));
    m_BgMenu->setImage(Path("bg_menu_bonus.png"));
    for (Node* node : std::initializer_list<Node*>{m_AutoButton, m_SpinButton, m_LineBetText, m_TotalBetText})
        node->setVisible(false);
    m_BetTouchArea->setVisible(false);
    m_MeatGauge->setVisible(true);
}

// The free spins start half a second after the intro has told of its end, whatever popup is open.
void CDuderAza::bonusStart() {
    m_FreeSpinWin = 0;
    m_IsBonusInDone = false;
    const std::int64_t started = slot::nowMs();
    m_Steps.untilTold([this, started] { return m_IsBonusInDone || slot::nowMs() - started > kIntroLimitMs; })
        .runsOn()
        .then([this] { OnBonusInDone(); })
        .runsOn()
        .timed(kBeforeFreeSpins, [this] { bonusModeStart(); });
}

void CDuderAza::OnBonusInDone() {
    if (std::exchange(m_IsBonusInDone, true) || !m_FreeSpinMode) return;
    m_BonusIn->stop();
    m_BonusIn->setVisible(false);
    StopReel();
    showBonusSpinLeft();
}

// After each spin of the bonus

void CDuderAza::CalculateExtraHit() {
    m_AllWinsPicture->setVisible(false);
    if (m_FreeSpinMode) return checkBonusSuccessBenefit();
    CSlotBaseBonusLayer::CalculateExtraHit();
}

void CDuderAza::checkBonusSuccessBenefit() {
    if (m_MeatGauge->getStackSuccess()) return bonusStackSuccessShow();
    CSlotBaseBonusLayer::CalculateExtraHit();
}

// The benefit's show keeps its times under a popup.
void CDuderAza::bonusStackSuccessShow() {
    CountFeature("meat_benefit");
    m_IsAllWins = true;
    m_FreeSpinLeft += kBenefitSpins;
    m_BenefitEffect->showSuccessBenefit();
    m_Steps.timed(kBeforeApply, [this] { bonusStackSuccessApply(); });
}

void CDuderAza::bonusStackSuccessApply() {
    hideWinCoin();
    m_Steps.timed(kApplyStep, [this] { showBonusSpinLeft(); });
    m_Steps.timed(kApplyStep, [this] { bonusStackSuccessEnd(); });
}

void CDuderAza::bonusStackSuccessEnd() {
    showBonusSpinLeft();
    m_MeatGauge->checkAllWin();
    checkBonusSuccessBenefit();
}

// The bonus ends a second after its last spin's result, a second and a half after a win, whatever popup opens
// meanwhile.
void CDuderAza::checkBonusFinish() {
    if (m_FreeSpinLeft != 0 || m_IsSpecialMode || !m_FreeSpinMode) return;
    m_Steps.timed(m_TotalWin > 0 ? kBeforeFinishAfterWin : kBeforeFinish, [this] { bonusModeFinish(); });
}

// From the spin after the gauge filled, every win counts up to twice itself before it is credited.
void CDuderAza::CalculateTotalPayout() {
    if (!m_FreeSpinMode || !m_IsAllWins || m_TotalWin <= 0)
        return CSlotBaseBonusLayer::CalculateTotalPayout();
    const bool waitsRunOn = WaitsRunOn(), countsRunOn = CountsRunOn();
    m_Steps.wait(kBeforePumping).runsOn(waitsRunOn).then([this] { allWinCoin_Pumping(); }).runsOn(waitsRunOn);
    m_Steps.until([this] { return IncreaseMultiMoney(); })
        .runsOn(countsRunOn)
        .then([this] {
            m_IsPumping = false;
            CSlotBaseBonusLayer::CalculateTotalPayout();
        })
        .runsOn(countsRunOn);
}

void CDuderAza::allWinCoin_Pumping() {
    CountFeature("all_wins");
    m_AllWinsPicture->setOpacity(0);
    m_AllWinsPicture->setVisible(true);
    m_AllWinsPicture->runAction(CBonusStackSuccessEffect::getBounceAction());
    PlayInstanceSound("allWinsPumping.mp3");
    // Counted and pulsed as a multiplying cell's share is: the pulse shrinks back a while after its peak.
    m_CountUp = {.shown = m_ShownWin, .pending = m_TotalWin - m_ShownWin};
    m_Pulse.target = m_Pump.peak;
    m_IsPumping = true;
}

// Back to normal play

void CDuderAza::hideBonusUI() {
    CSlotBaseBonusLayer::hideBonusUI();
    m_MeatGauge->initialize();
    m_BenefitEffect->initialize();
    m_IsBonusOverDone = false;
    m_BonusOver->setVisible(true);
    m_BonusOver->play();
}

// Normal play starts 0.3 s after this (the family's wait to normal play).
void CDuderAza::OnBonusOverDone() { m_IsBonusOverDone = true; }

void CDuderAza::setNormalUI() {
    CSlotBaseBonusLayer::setNormalUI();
    m_BgFront->setImage(Path("bg_front.png"));
    m_BgMenu->setImage(Path("bg_menu.png"));
    for (Node* node : std::initializer_list<Node*>{m_AutoButton, m_SpinButton, m_LineBetText, m_TotalBetText})
        node->setVisible(true);
    m_BetTouchArea->setVisible(true);
    m_MeatGauge->setVisible(false);
    m_IsAllWins = false;
}

// The meat gauge

Ref<CBonusStackGauge> CBonusStackGauge::create(const std::string& folder) {
    auto gauge = make<CBonusStackGauge>(folder);
    gauge->init();
    return gauge;
}

CBonusStackGauge::~CBonusStackGauge() { logInfo("~CBonusStackGauge()"); }

void CBonusStackGauge::init() {
    m_Background = addChild(Sprite::create(m_Folder + "/bg_bonus_allwins_normal.png"));
    m_Background->setAnchorPoint(kAnchorBottomLeft);
    for (int i = 0; i < kMeats; ++i) {
        m_Meats[i] = addAt(Sprite::create(m_Folder + "/bonus_meat.png"),
                           kMeatOrigin + Vec2{kMeatStep * static_cast<float>(i), 0});
        m_Meats[i]->setVisible(false);
    }
    m_Wink = addAt(CSlotIcon::create(m_Folder, "icon_duderaza_bonus_wink", Wink), kWink);
    m_Wink->setAnchorPoint(kAnchorBottomLeft);
    initialize();
}

void CBonusStackGauge::initialize() {
    for (Sprite* meat : m_Meats) meat->setVisible(false);
    m_Wink->StopAnimation();
    m_StackCount = 0;
    m_Success = false;
    m_Background->setImage(m_Folder + "/bg_bonus_allwins_normal.png");
}

void CBonusStackGauge::plusMeat() {
    if (m_StackCount >= kMeats) return;
    Sprite* meat = m_Meats[m_StackCount++];
    meat->setVisible(true);
    meat->runAction(GetMeatAction(meat->position().x, meat->position().y));
    m_Wink->setVisible(true);
    m_Wink->StartAnimationOnce(kWinkFrame);
}

Ref<Action> CBonusStackGauge::GetMeatAction(float x, float y) {
    constexpr float kScale = 3;
    return sequence(spawn(moveTo(0.2f, {x, y + kMeatRise}), scaleBy(0.1f, kScale)), rotateTo(0.1f, 20),
                    rotateTo(0.1f, -20), rotateTo(0.1f, 0),
                    spawn(moveTo(0.2f, {x, y}), scaleBy(0.1f, 1 / kScale)));
}

bool CBonusStackGauge::getStackSuccess() {
    if (m_StackCount < kMeats || m_Success) return false;
    m_Success = true;
    return true;
}

void CBonusStackGauge::checkAllWin() {
    if (m_Success) m_Background->setImage(m_Folder + "/bg_bonus_allwins_hit.png");
}

// The benefit's show

Ref<CBonusStackSuccessEffect> CBonusStackSuccessEffect::create(const std::string& folder) {
    auto effect = make<CBonusStackSuccessEffect>(folder);
    effect->init();
    return effect;
}

CBonusStackSuccessEffect::~CBonusStackSuccessEffect() { logInfo("~CBonusStackSuccessEffect()"); }

void CBonusStackSuccessEffect::init() {
    m_AllWins = addChild(Sprite::create(m_Folder + "/allwins.png"));
    m_TwoSpins = addChild(Sprite::create(m_Folder + "/2spins.png"));
    initialize();
}

void CBonusStackSuccessEffect::initialize() {
    for (auto [sprite, at] : {std::pair{m_TwoSpins, kTwoSpinsRest}, std::pair{m_AllWins, kAllWinsRest}}) {
        sprite->stopAllActions();
        sprite->setScale(kEffectRestScale);
        sprite->setOpacity(0);
        sprite->setRotation(0);
        sprite->setPosition(at);
    }
    m_Shown = false;
}

void CBonusStackSuccessEffect::showSuccessBenefit() {
    if (std::exchange(m_Shown, true)) return;
    m_AllWins->runAction(getBounceAction());
    m_TwoSpins->runAction(getBounceAction());
    runAction(sequence(delay(kBeforeApplySuccess), call([this] { applySuccess(); })));
}

void CBonusStackSuccessEffect::applySuccess() {
    m_AllWins->runAction(getAllWinAction());
    m_TwoSpins->runAction(getSpinsAction());
}

Ref<Action> CBonusStackSuccessEffect::getBounceAction() {
    return sequence(fadeIn(0.1f), scaleTo(0.2f, 1.2f), scaleTo(0.2f, 0.5f), scaleTo(0.2f, 1), delay(1),
                    scaleTo(0.2f, 0.5f), fadeOut(0.2f));
}

Ref<Action> CBonusStackSuccessEffect::getAllWinAction() {
    m_AllWins->setScale(0.4f);
    m_AllWins->setPosition(kAllWinsStart);
    m_AllWins->setOpacity(0);
    return sequence(fadeIn(0.5f), scaleTo(0.2f, 0.5f), scaleTo(0.2f, 0.4f), delay(0.5f),
                    spawn(scaleTo(0.2f, 0.3f), moveTo(0.2f, kAllWinsEnd), fadeOut(0.2f)));
}

Ref<Action> CBonusStackSuccessEffect::getSpinsAction() {
    m_TwoSpins->setOpacity(0);
    m_TwoSpins->setScale(0.4f);
    // Four whole turns forward, a quarter at a time: turned to 90, 180, 270 and 360 degrees from where each
    // turn starts, since a turn to a fixed angle would take it back from 360 to 90 as the next turn begins.
    constexpr float kQuarter = 0.06f;
    const Ref<Action> turns = repeat(sequence(rotateBy(kQuarter, 90), rotateBy(kQuarter, 90),
                                              rotateBy(kQuarter, 90), rotateBy(kQuarter, 90)),
                                     4);
    return sequence(spawn(fadeIn(1), turns, moveTo(1, kTwoSpinsEnd)), scaleTo(0.2f, 0.5f),
                    scaleTo(0.2f, 0.4f), delay(0.3f), fadeOut(0.1f));
}

}  // namespace duderaza
