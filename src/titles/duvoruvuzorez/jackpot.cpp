// The three jackpots: their panels and amounts at the bet, the party's badge, and a won jackpot's claim,
// popup and winner mark. The tiers are the framework's first three, the five-symbol one first.
#include "titles/duvoruvuzorez/machine.h"

#include "hud/game_top.h"
#include "popups/counter.h"

namespace duvoruvuzorez {

using namespace engine;

namespace {

constexpr float kQuietMusic = 0.5f;
constexpr float kMusicVolume = 0.8f;
constexpr float kJackpotMusicBack = 10;
constexpr int kRestAfterPopup = 1'500;
constexpr int kPanelDepth = slot::kTextDepth;
constexpr int kMarkDepth = slot::kTextDepth + 2;
constexpr const char* kPanelNames[]{"5-jackpot", "4-jackpot", "3-jackpot"};
constexpr int kPanelIds[]{3, 2, 1};
constexpr int kFourSymbols = 1;  // the index of the tier that a party's four symbols win as the top one

constexpr Vec2 kTopWinnerAt{150, 509};  // x from the top panel's corner
constexpr Vec2 kBadgeFromCorner{127, 12};

std::string panelBox(int index) { return "tier" + std::to_string(kTopTier - index); }

}  // namespace

// The amounts stand on their boxes' right edges and grow to the left.
void CDuvoruvuzOrez::initializeJackpotMoneyView() {
    for (int index = 0; index < kTierCount; ++index) {
        const std::string box = panelBox(index) + "Amount";
        const Vec2 foot{m_Layout.box(box).maxX(), NumberFoot(box).y};
        CVMMoneyObject* amount = popups::addCounter(m_MachineLayer, Path("jackpot_num"), foot,
                                                    CVMMoneyObject::kPlain, CVMMoneyObject::kRight);
        amount->setPositionY(foot.y);
        amount->setZOrder(kPanelDepth);
        m_JackpotTexts[index] = amount;
    }
}

void CDuvoruvuzOrez::addJackpotSprite() {
    for (int index = 0; index < kTierCount; ++index) {
        const Ref<CSlotIcon> panel = CSlotIcon::create(m_Folder, kPanelNames[index], kPanelIds[index]);
        panel->setAnchorPoint({0.5f, 0.5f});
        m_JackpotPanels[index] =
            m_MachineLayer->addAt(panel, m_Layout.box(panelBox(index)).center(), kPanelDepth);
    }
}

// Each amount is its tier's share at this bet and the fixed part that its line pays.
// Below the top bet level a line bet that is none of the level's steps shares in no tier: each panel shows
// its fixed part alone.
int CDuvoruvuzOrez::SetJackpotValue() {
    const int fifths = CSlotBaseExt25r60::SetJackpotValue();
    if (IsOffTheBetSteps()) m_TierShares.fill(0);
    setMultiJackPotValue();
    StoreBetStepJackpots(tierFactor(kTopTier));
    return fifths;
}

void CDuvoruvuzOrez::setMultiJackPotValue() {
    for (int index = 0; index < kTierCount; ++index) {
        if (!m_JackpotTexts[index]) continue;
        m_JackpotTexts[index]->MakeMoneySprite(m_TierShares[index] + getJackpotMoney(kTopTier - index));
    }
    if (m_IsPartyShown && m_JackpotTexts[kFourSymbols]) m_JackpotTexts[kFourSymbols]->setVisible(false);
}

// Claimed as the spin is scored: the tier's share, with My Pot for the top one. The party that a top jackpot
// ends goes on until the settlement.
void CDuvoruvuzOrez::ClaimJackpot() {
    constexpr bool kPartyEndsLater = true;
    const slot::WonJackpot won = CaptureJackpot(tierIndex(getJackpotType()), 1, kPartyEndsLater);
    m_JackpotShare = won.share + won.myPot;
}

// At the settlement, before the popup: the claim went out with the score, and a party's top jackpot ends the
// party now, if it is the last of a shared party's or a personal one.
void CDuvoruvuzOrez::ProcessJackpotWin() {
    ClaimJackpot();
    EndUsedParty();
}

// The popup shows what the spin paid: its lines, the multipliers' part and the tier's share. The top tier
// stops auto-play in the base game, but not in a free-spin event's spins: the event holds its controls out of
// use, so with auto-play off it could not go on.
void CDuvoruvuzOrez::DisplayJackpotWin() {
    CheckButtonStatus();
    displayWinner();
    core::sound().SetBackGroundVolume(kQuietMusic);
    PlayInstanceSound("snd_popup_jackpot.mp3");
    after(kJackpotMusicBack, [this](float) { nomalizeBGMVolume(); });
    DisplayTierWin(m_LineWin + m_MultiplierExtra, 1, /*creditLater*/ true);
    setMultiJackPotValue();
    StopReel();
}

// The popup of the won tier, for what the spin paid with the tier's share; it reaches the balance as it
// closes.
void CDuvoruvuzOrez::shareDuvoruvuzorezJackpot(Money amount, int tier) { OpenTierJackpot(amount, tier); }

// The won tier's share stays at 0, its panel showing the fixed part alone, until the next bet works the
// shares out again.
void CDuvoruvuzOrez::OnJackPotClose() {
    m_IsJackpotWin = m_IsBigHitMission = false;
    SettleWin();
    StopReel();
    removeWinnier();
    resumeHitAnimation();
    CheckButtonStatus();
    m_LastStopTime = slot::nowMs() + kRestAfterPopup;
}

Vec2 CDuvoruvuzOrez::PanelCorner(int index) const {
    const Rect box = m_Layout.box(panelBox(index));
    return {box.x, box.y};
}

void CDuvoruvuzOrez::displayWinner() {
    const int type = getJackpotType();
    if (type == 0) return;
    const int index = tierIndex(type);
    if (!m_Winner) {
        const Ref<CSlotIcon> mark = getSceneIcon(kWinner);
        if (!mark) return;
        mark->setAnchorPoint({0.5f, 0.5f});
        m_Winner = m_MachineLayer->addAt(mark, {}, kMarkDepth);
    }
    m_Winner->setVisible(true);
    // The lower panels' mark stands over their amount: about the panel's corner it would hang over the reels
    // and the panel beside it.
    const Vec2 corner = PanelCorner(0);
    m_Winner->setPosition(index == 0 ? Vec2{corner.x + kTopWinnerAt.x, kTopWinnerAt.y}
                                     : m_Layout.box(panelBox(index) + "Amount").center());
    m_JackpotTexts[index]->setVisible(false);
    if (index == 0 && m_IsPartyShown) m_JackpotTexts[kFourSymbols]->setVisible(false);
    m_JackpotPanels[index]->StartIncreaseAnimation();
}

void CDuvoruvuzOrez::removeWinnier() {
    if (m_Winner) std::exchange(m_Winner, nullptr)->removeFromParent();
    for (int index = 0; index < kTierCount; ++index) {
        if (m_JackpotTexts[index]) m_JackpotTexts[index]->setVisible(true);
        if (m_JackpotPanels[index]) m_JackpotPanels[index]->StopAnimation();
    }
    if (m_IsPartyShown && m_JackpotTexts[kFourSymbols]) m_JackpotTexts[kFourSymbols]->setVisible(false);
}

// During a party four jackpot symbols win the top tier: its badge stands in the four symbols' amount.
void CDuvoruvuzOrez::CheckJackpotParty() {
    if (m_IsPartyShown == m_IsPartyMachine) return;
    m_IsPartyShown = m_IsPartyMachine;
    changeJackpotPartyUI(m_IsPartyShown);
}

void CDuvoruvuzOrez::changeJackpotPartyUI(bool party) {
    if (m_JackpotTexts[kFourSymbols]) m_JackpotTexts[kFourSymbols]->setVisible(!party);
    if (!party) {
        if (m_PartyBadge) {
            m_PartyBadge->StopAnimation();
            std::exchange(m_PartyBadge, nullptr)->removeFromParent();
        }
        return;
    }
    if (m_PartyBadge) return;
    const Ref<CSlotIcon> badge = getSceneIcon(kPartyBadge);
    if (!badge) return;
    badge->setAnchorPoint({0.5f, 0.5f});
    m_PartyBadge = m_MachineLayer->addAt(badge, PanelCorner(kFourSymbols) + kBadgeFromCorner, kMarkDepth);
    m_PartyBadge->StartIncreaseAnimation();
}

// The hint of the share the bet can win stands over the panels.
void CDuvoruvuzOrez::OnUpdateBet() {
    CSlotBaseExt25r60::OnUpdateBet();
    placeJackpotHint();
}

void CDuvoruvuzOrez::setBetBtn(Object* item) {
    CSlotBaseExt25r60::setBetBtn(item);
    placeJackpotHint();
}

void CDuvoruvuzOrez::placeJackpotHint() {
    if (m_JackpotHint) m_JackpotHint->setPosition(m_Layout.box("jackpotHint").center());
}

}  // namespace duvoruvuzorez
