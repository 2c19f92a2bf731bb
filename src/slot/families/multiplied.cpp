#include "slot/families/multiplied.h"

#include "slot/rules/jackpot_pays.h"
#include "slot/utils.h"

using namespace engine;

namespace {

constexpr float kEffectFrame = 0.12f;
constexpr float kMoneyBgStands = 1.8f;  // from its start, its last picture included
constexpr double kSwollen = 1.35;
constexpr float kBeforePopup = 0.7f;
constexpr float kBeforeAdjust = 0.3f;  // from the lines to CheckMultiAdjust
constexpr float kBeforeResult = 0.1f;  // to a payout result

}  // namespace

void CSlotBaseMultiplied::InitPost() {
    CSlotBaseFeatured::InitPost();
    for (CVMText* text : {m_LineBetText, m_TotalBetText}) text->SetFontSize(27);
    schedule(&CSlotBase::winCoin_Pumping);
}

bool CSlotBaseMultiplied::RunReel() {
    if (!CSlotBaseFeatured::RunReel()) return false;
    m_IconLayer2->removeAllChildren();
    if (IsPaidSpin() && m_PaidSpinCount != 1) ClearIconPoolSoon();
    return true;
}

// Between spins the strips may be ones that are only for show.
void CSlotBaseMultiplied::UpdateReelArray() {
    if (m_SpinState == slot::SpinState::Spinning) CopyReelArray(SpinStrips());
}

// A scatter sounds for as long as the reels to come could still make three.
void CSlotBaseMultiplied::EnableScatterEffect(int reel, int scatters) {
    const int reelsToCome = m_ReelCount - 1 - reel;
    if (m_Window.countOnReel(slot::kScatterSymbol, reel) > 0 && scatters + reelsToCome >= m_FreeSpinScatter)
        PlayInstanceSound("scatter.mp3");
}

Money CSlotBaseMultiplied::CalculatePayout(bool checkOnly) {
    const slot::LineWins wins = PayLines(machine().lineRules, slot::JackpotPays{*m_Pays}, checkOnly);
    if (!checkOnly) m_Wins = wins;
    return wins.total() * m_LineBet;
}

void CSlotBaseMultiplied::ScoreLines() {
    BeginResult();
    ScoreWin(m_LastWin = EvaluateSpin());
    if (m_FreeSpinMode) m_FreeSpinWin += m_LastWin;
    m_BaseWin = m_Wins.pay() * m_LineBet;
    m_MultiplierBonus = m_LastWin - m_BaseWin;
}

void CSlotBaseMultiplied::ShowLines() {
    m_ShowStart = slot::nowMs();
    RecordWins(m_Wins);  // a feature may have lit other cells since
    LastDisplayReel();
    m_Pulse = {};
    m_WinCounter->setScaleWithAlign(1);
    const slot::MultipliedTimes& times = machine().multiplied;
    if (!times.winWithResult) ShowBaseWin();
    // A member that times a multiplied big win's popup from here opens it then, and the count goes on under
    // it to the payout result.
    m_BigWinFromShow = m_MultiplierBonus > 0 && times.bigWinMultiplied > 0 && !m_IsJackpotWin &&
                       CheckBigHitMission(m_LastWin);
    m_JackpotShown = false;
    // A member whose show keeps its times under a popup also credits a win from here, not from the end of the
    // steps, which wait for the popup to close; a big win is credited with its popup.
    const float creditAt = m_MultiplierBonus > 0 ? times.creditMultiplied : times.creditPlain;
    m_CreditFromShow = times.showRunsOn && creditAt > 0 && m_LastWin > 0 &&
                       (m_IsJackpotWin || !CheckBigHitMission(m_LastWin));
    if (m_CreditFromShow) DelayDisplayBalance(creditAt);
    const auto onward = [this, runsOn = times.showRunsOn] {
        if (runsOn || m_BigWinFromShow) m_Steps.runsOn();
    };
    if (m_BigWinFromShow) {
        m_IsBigHitMission = true;
        after(times.bigWinMultiplied, [this] { popup_ShareBigHit(); });
    }
    if (m_MultiplierBonus > 0) {
        CountFeature("multiplier");
        float toAdjust = kBeforeAdjust;
        if (times.resultBeforeCount) {
            m_Steps.wait(kBeforeResult);
            onward();
            m_Steps.then([this] { ShowFirstPayoutResult(); });
            onward();
            toAdjust -= kBeforeResult;
        }
        m_Steps.wait(toAdjust);
        onward();
        m_Steps.then([this, later = times.winWithResult] {
            if (later) ShowBaseWin();
            CheckMultiAdjust();
        });
        onward();
        m_Steps.wait(0.9f);
        onward();
        m_Steps.then([this] { prepareIncreageMultiMoney(); });
        onward();
        m_Steps.wait(0.1f);
        onward();
        m_Steps.until([this] { return IncreaseMultiMoney(); });
        onward();
        m_Steps.then([this] {
            playWinSound();
            RecordWins(m_Wins);
            showWinBettingLine();
        });
        onward();
        if (times.restAtCountEnd) {
            m_Steps.then([this] {
                m_LastStopTime = slot::nowMs();
                after(kBeforeResult, [this] {
                    if (m_StepsLeft == 0) ShowPayoutResult();
                });
            });
            onward();
            return;
        }
    }
    m_Steps.wait(kBeforeResult);
    onward();
    m_Steps.then([this, later = times.winWithResult && m_MultiplierBonus == 0] {
        if (later) ShowBaseWin();
        ShowPayoutResult();
    });
    onward();
}

void CSlotBaseMultiplied::ShowBaseWin() {
    showWinBettingLine();
    DisplayWinMoney(m_BaseWin);
}

// The first of two, while the multipliers are still to count: a jackpot's popup opens with it.
void CSlotBaseMultiplied::ShowFirstPayoutResult() {
    m_LastStopTime = slot::nowMs();
    if (!m_IsJackpotWin) return;
    m_JackpotShown = true;
    OpenJackpot();
}

void CSlotBaseMultiplied::OpenJackpot() {
    m_Steps.wait(machine().multiplied.jackpotPopup);
    if (machine().multiplied.showRunsOn) m_Steps.runsOn();
    m_Steps.then([this] { ShareBigHitOrSettle(m_LastWin, PlainWin::Later); });
    if (machine().multiplied.showRunsOn) m_Steps.runsOn();
}

// A member may time the credit from the start of the show, so that the count's length does not move it.
void CSlotBaseMultiplied::CreditAfterShow(Money win) {
    if (m_CreditFromShow) return;
    const slot::MultipliedTimes& times = machine().multiplied;
    const float fromShow = m_MultiplierBonus > 0 ? times.creditMultiplied : times.creditPlain;
    if (win == 0 || fromShow <= 0) return CSlotBaseFeatured::CreditAfterShow(win);
    const float since = static_cast<float>(slot::nowMs() - m_ShowStart) / 1000;
    DelayDisplayBalance(std::max(fromShow - since, 0.0f));
}

void CSlotBaseMultiplied::CheckMultiAdjust() {
    after(kPulseDelay, [this] { setPumpingEffect(); });
}

void CSlotBaseMultiplied::setPumpingEffect() { m_Pulse.target = kSwollen; }

void CSlotBaseMultiplied::prepareIncreageMultiMoney() {
    PlayInstanceSound("runMulti.mp3");
    PlayMoneyBg();
    ClearBettingLine();
    m_CountUp = {.shown = m_BaseWin, .pending = m_MultiplierBonus};
}

bool CSlotBaseMultiplied::IncreaseMultiMoney() { return TickCountUp(); }

void CSlotBaseMultiplied::PlayMoneyBg() {
    CSlotIcon* effect = PlayEffect(machine().style.payoutEffect,
                                   m_Layout.box("winCounter").center() - m_Layout.window.origin(), false);
    effect->runAction(sequence(delay(kMoneyBgStands), call([this](Node* node) { StopMoneyBg(*node); })));
}

void CSlotBaseMultiplied::StopMoneyBg(Node& effect) { effect.removeFromParent(); }

void CSlotBaseMultiplied::ShowPayoutResult() {
    m_LastStopTime = slot::nowMs();
    OnPayoutResult();
    if (m_BigWinFromShow) return;
    m_IsBigHitMission = !m_IsJackpotWin && CheckBigHitMission(m_LastWin);
    if (m_IsJackpotWin) {
        if (!m_JackpotShown) OpenJackpot();
        return;
    }
    if (!m_IsBigHitMission) return;
    // A big win is in the balance a moment after its popup opens, whether or not the player has closed it.
    m_Steps.wait(BeforePopup());
    if (machine().multiplied.showRunsOn) m_Steps.runsOn();
    m_Steps.then([this] { popup_ShareBigHit(); });
    if (machine().multiplied.showRunsOn) m_Steps.runsOn();
}

void CSlotBaseMultiplied::popup_ShareBigHit() {
    ShareBigHit(m_LastWin / m_LineBet);
    after(kBigWinCreditSeconds, [this] { ProcessBigWinBalance(); });
}

void CSlotBaseMultiplied::ProcessBigWinBalance() { SettleWin(); }

// A member may time the popup from the start of the show, as it times the credit.
float CSlotBaseMultiplied::BeforePopup() const {
    const slot::MultipliedTimes& times = machine().multiplied;
    // (A multiplied big win's popup that is timed from the show's start is arranged with the show.)
    const float fromShow = m_MultiplierBonus > 0 ? 0 : times.bigWinPlain;
    if (fromShow <= 0) return kBeforePopup;
    return std::max(fromShow - static_cast<float>(slot::nowMs() - m_ShowStart) / 1000, 0.0f);
}

void CSlotBaseMultiplied::playSpecificIcon(const slot::SymbolSet& symbols) {
    ClearHitStatus(false);
    m_HitList = m_Window.find(symbols);
    DisplayWindow(kFaded);
}

CSlotIcon* CSlotBaseMultiplied::PlayEffect(const std::string& sheet, Vec2 inWindow, bool goesAtEnd) {
    auto* effect = m_IconLayer2->addAt(CSlotIcon::create(m_Folder, sheet, 0), inWindow);
    effect->setAnchorPoint({0.5f, 0.5f});
    if (goesAtEnd) {
        effect->runAction(sequence(effect->GetAnimate(kEffectFrame), removeSelf()));
    } else {
        effect->runAction(effect->GetAnimate(kEffectFrame));
    }
    return effect;
}

void CSlotBaseMultiplied::AnnounceBonus(int freeSpins) {
    CSlotUtils::ChangeBackGroundMusic(Path("sound/bonus_bg.mp3"));
    playSpecificIcon(slot::kScatterSymbol);
    EnterFreeSpins(freeSpins);
}

void CSlotBaseMultiplied::PlayBonusEndSound() {
    CSlotUtils::StopBackGroundMusic();
    PlayInstanceSound("end_freespin.mp3");
}

void CSlotBaseMultiplied::ShowBonusOutAnimation(const std::string& picture, Vec2 centre, float seconds,
                                                bool keepsResult) {
    if (!keepsResult) {
        ClearHitStatus(false);
        StopReel();
    }
    m_MachineLayer->addAt(Sprite::create(picture), centre, kBannerDepth)
        ->runAction(
            sequence(delay(seconds), spawn(scaleTo(kBannerFade, 1.5f), fadeOut(kBannerFade)), removeSelf()));
}
