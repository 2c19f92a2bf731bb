#include "titles/zedidare/machine.h"

#include "hud/game_top.h"

namespace zedidare {

using namespace engine;

namespace {

constexpr slot::SymbolArt kSymbols[]{
    {Coin, "CIcon_bonus"},      {GoldSeven, "CIcon_7_gold"}, {SilverSeven, "CIcon_7_silver"},
    {TripleBar, "CIcon_bar_3"}, {DoubleBar, "CIcon_bar_2"},  {SingleBar, "CIcon_bar"},
    {Wild2x, "CIcon_wild_2x"},
};

// A coin is drawn this far below its row.
constexpr int kCoinDrop = 10;
constexpr int kAutoDelayMs = 500;
// The max-bet button raises the line bet to this many room bets, fifty in the professional room.
constexpr Money kMaxBetBets = 5;
constexpr Money kProfessionalMaxBetBets = 50;
constexpr int kMaxBetChoice = 4;
constexpr int kBetTextSize = 20;
// Digits stand this far above the bottom of their box.
constexpr float kDigitsRise = 6;

// Page 2 lists the sevens and bars by their pictures, then the two classes, which have none.
const slot::PayPages kPayPages{
    .count = 3,
    .texts = {slot::priced(GoldSeven, AnyBar + 1, GoldSeven)},
    .columns = {{.page = 2,
                 .symbols = {GoldSeven, SilverSeven, TripleBar, DoubleBar, SingleBar, AnySeven, AnyBar},
                 .downTo = 1,
                 .fontSize = 19}},
    .color = kWhite,
    .scale = 0.8f,
};

// The reels open on strips of their own; the lines cross the three middle rows.
constexpr slot::MachineData kMachine{
    .strips = kOpeningStrips,
    .symbols = kSymbols,
    .pays = &kPays,
    .lines = kLines,
    .moduli = kModuli,
    .scatterThreshold = kScatterThreshold,
    .jackpotSymbol = 0,
    .motion = CSlotBaseExt30r40::kMotion,
    .autoDelay = kAutoDelayMs,
    .canFastSpin = true,
    // The 30-line base draws its lines over three rows; these columns have five and show none.
    .style = {.lineDrawer = false,
              .lineLamps = false,
              .spinSound = "sound/reelSpin.mp3",
              .betList = {.textOffset = {0, -16},
                          .spacing = 18,
                          .normalColor = {224, 225, 158},
                          .selectedColor = {239, 236, 0},
                          .fontSize = 23},
              .betButton = false},
};

}  // namespace

const slot::Title& title() {
    static const slot::Title kTitle = slot::catalogued({
        .gameType = 74,
        .create = slot::sceneOf<CZediDare>,
        .machine = kMachine,
        .preload = {"bg_paytable.png"},
        .payPages = &kPayPages,
        .quirks = {.keepsWinCounter = true},
    });
    return kTitle;
}

// The music that played before the machine, the lobby's, stops and is forgotten: the machine plays none of
// its own until a chance or its free spins call for it.
void CZediDare::InitVal() {
    CSlotBaseExt30r40::InitVal();
    createHitMultipleInfoList();
    core::sound().StopAndUnloadBackGroundMusic();
}

void CZediDare::InitPost() {
    CSlotBaseExt30r40::InitPost();
    // The digits below stand in for the texts.
    for (CVMText* text : {m_JackpotText, m_LineBetText, m_TotalBetText}) {
        text->SetFontSize(kBetTextSize);
        text->SetColor(kWhite);
        text->setVisible(false);
    }
    const auto digits = [this](const char* box, bool shortNumbers) {
        const Rect area = m_Layout.box(box);
        CVMMoneyObject* number =
            AddNumber(*m_MachineLayer, "bet_num", {area.center().x, area.y + kDigitsRise}, kNumbers);
        number->SetFrameWithFile(m_Folder, "bet_num", "bet_num", CVMMoneyObject::kPlain, shortNumbers);
        return number;
    };
    m_LineBetMoney = digits("lineBet", true);
    m_JackpotMoney = digits("jackpot", false);
    m_TotalBetMoney = digits("totalBet", true);
    m_MaxBetButton = AddButton("btn_max", "maxBetButton", [this] { OnMaxBetClick(); });
    BuildTopPanel();
    // The free-spin counter stands on the top panel, not on the console.
    const Ref<CSlotFreeSpin> panel = m_FreeSpinPanel;
    panel->removeFromParent(false);
    m_FreeSpinPanel = m_MachineLayer->addAt(panel, m_Layout.box("freeSpinPanel").center(), kSpinsLeft);
    setIndividualReels();
    UpdateBetLineCount();
    SetJackpotValue();
    hideWinCoin();
}

void CZediDare::BuildTopPanel() {
    const auto panelSprite = [this](const char* file, int z) {
        Sprite* sprite = m_MachineLayer->addAt(Sprite::create(Path(file)), PanelPoint(), z);
        sprite->setAnchorPoint(kAnchorBottomLeft);
        return sprite;
    };
    m_NormalBg = panelSprite("bonus/normal_bg.png", kPanel);
    m_NormalText = panelSprite("bonus/normal_text.png", kPanel);
    const Rect pot = m_Layout.box("bonusPot");
    m_BonusPotMoney =
        AddNumber(*m_MachineLayer, "bonus/num_bonuspot", {pot.center().x, pot.y + kDigitsRise}, kClips);
    // The pot is written with its sign before the digits.
    m_BonusPotMoney->SetFrameWithFile(Path("bonus/num_bonuspot.plist"), "num_bonuspot",
                                      CVMMoneyObject::kSigned, false);
    m_BonusPotMoney->setVisible(false);
}

Vec2 CZediDare::PanelPoint(Vec2 offset) const { return m_Layout.box("topPanel").origin() + offset; }

void CZediDare::setIndividualReels() {
    const auto reels =
        CIndividualReels::create(*this, slot::reelColumns(m_Layout, kStripLength),
                                 {.stopSound = "reelStop.mp3", .lowered = {{Coin, kCoinDrop}}});
    m_IndividualReels = m_IconLayer->addChild(reels);
    m_IndividualReels->initReels();
    m_Window = m_IndividualReelWindow;
}

void CZediDare::UpdateReelArray() {
    if (m_SpinState == slot::SpinState::Spinning) CopyReelArray(kStrips);
}

// The machine's own frame work stands still under a popup; the columns, the coins' count and a chance's
// countdown go on under one. The countdown comes after the columns' step, which may hand over the
// predictions: their frame is the countdown's first, and the chance runs on its fifth.
void CZediDare::OnEnterFrame() {
    if (m_FramePaused || !m_IsLogin) return;
    CSlotBaseExt30r40::OnEnterFrame();
    if (m_IndividualReels) m_IndividualReels->onEnterFrame();
    ZediDareAppearCountFocus();
    onAddTakeMoneyEnterFrame();
    if (m_ReelChanceDelay > 0 && --m_ReelChanceDelay == 0) RunReelChance();
}

// A tap while the columns run hurries them, but never a chance or a column that will be held. Once they have
// stopped, the machine is held until the spin's payout and what follows it are over.
void CZediDare::OnSpinClick() {
    if (IsWinCounting() || m_AddTakeRunning || (m_SpinEnded && IsBusy())) return;
    CSlotBaseExt30r40::OnSpinClick();
    if (m_ReelChance || m_HoldsPlanned) {
        m_IsFastSpin = false;
    } else if (m_IsFastSpin) {
        m_IndividualReels->setFastSpin();
    }
}

// Only a click while the columns run turns auto-play off: once they have stopped it stays on.
void CZediDare::OnAutoPlayClick() {
    const bool staysOn = m_IsAuto && m_SpinEnded;
    CSlotBaseExt30r40::OnAutoPlayClick();
    if (!staysOn || m_IsAuto) return;
    m_IsAuto = true;
    CheckButtonStatus();
}

// Once the free spins run by themselves their spin button rests, and MAX BET with it. Through the way in and
// out of them SPIN and AUTO keep their look, as during a spin, and the held machine turns a press of SPIN
// down. Otherwise MAX BET stands ready and turns down a press that comes when the bet may not change.
void CZediDare::CheckButtonStatus() {
    CSlotBaseExt30r40::CheckButtonStatus();
    if (m_MaxBetRests) {
        m_SpinButton->setEnabled(false);
    } else if (m_FreeSpinMode && !IsSuperFreeSpin()) {
        m_AutoButton->setEnabled(m_SpinButton->isEnabled());
    }
    if (m_MaxBetButton) m_MaxBetButton->setEnabled(!m_MaxBetRests);
}

void CZediDare::UpdateBetLineCount() {
    CSlotBaseExt30r40::UpdateBetLineCount();
    if (m_LineBetMoney) m_LineBetMoney->MakeMoneySprite(m_LineBet);
    if (m_TotalBetMoney) m_TotalBetMoney->MakeMoneySprite(TotalBet());
}

// The digits show the whole jackpot; the hint beside them tells the share that the bet can win of it.
int CZediDare::SetJackpotValue() {
    const int fifths = CSlotBaseExt30r40::SetJackpotValue();
    if (m_JackpotMoney) m_JackpotMoney->MakeMoneySprite(m_Jackpot);
    return fifths;
}

bool CZediDare::IsUpdateBet() const {
    return !m_IsAuto && m_FreeSpinLeft <= 0 && !IsBusy() && !m_FreeSpinMode && !IsSuperFreeSpin() &&
           !m_IsControlsLocked;
}

void CZediDare::OnMaxBetClick() {
    if (!IsUpdateBet()) return;
    const Money bets = m_RoomBaseBet == m_ProfessionalBaseBet ? kProfessionalMaxBetBets : kMaxBetBets;
    // The raised bet is played at once, with no over-bet warning over its spin, and shows in the digits and
    // on the list alone: no share of the jackpot comes up for it, though the share won follows it.
    if (m_LineBet < bets * m_RoomBaseBet) {
        m_LineBet = bets * m_RoomBaseBet;
        SetJackpotValue();
    }
    m_BetList->SetSelectedBet(kMaxBetChoice);
    UpdateBetLineCount();
    if (CheckCoin()) RunReel();
}

bool CZediDare::RunReel() {
    if (m_FreeSpinMode && m_FreeSpinLeft <= 0) return false;
    if (!CSlotBaseExt30r40::RunReel()) return false;
    UpdateReelArray();
    m_IndividualReels->RunReels();
    m_ReelStopCount = {};
    m_SpinEnded = false;
    m_HoldsPlanned = false;
    CancleReelChance();
    ZediDareAppearReset();
    clean_DisplayReel2();
    clean_MultiReelLayer();
    clean_FixedSymbol();
    clean_DirectedReelLayer();
    if (m_FreeSpinMode && m_FreeSpinLeft > 0) {
        --m_FreeSpinLeft;
        showBonusSpinLeft();
    }
    if (!m_FreeSpinMode && m_PaidSpinCount != 1) after(0.5f, [this] { ClearIconPool(); });
    return true;
}

void CZediDare::StoppedSpinAt(int reel) {
    ++m_ReelStopCount[reel];
    Scatter_CountFunc(reel + 1);
    ZediDare_CountFunc();
    CalculateReelRespinDelay();
    if (m_SpinEnded || std::ranges::any_of(m_ReelStopCount, [](int count) { return count == 0; })) return;
    m_SpinEnded = true;
    m_IsFastSpin = false;
    m_StepsLeft = 0;
    m_LastStopTime = slot::nowMs();
    if (m_ReelFastSoundId != CSoundBase::kNoSound)
        core::sound().StopInstanceSound(std::exchange(m_ReelFastSoundId, CSoundBase::kNoSound));
    // The slow music goes for good, so that switching the music on again does not bring it back.
    if (std::exchange(m_ReelSlowMusic, false) && !m_FreeSpinMode)
        core::sound().StopAndUnloadBackGroundMusic();
    CalculateScore();
}

// The chances name the spin only while its columns run.
std::string CZediDare::CurrentFeature() const {
    if (m_AddTakeRunning) return "coin_award";
    if (m_SpinEnded) return CSlotBaseExt30r40::CurrentFeature();
    if (m_WildChance) return "wild_chance";
    if (m_BonusEnterChance2 || m_BonusEnterChance3) return "bonus_chance";
    if (m_SevenChanceStep >= 3) return "seven_chance";
    return CSlotBaseExt30r40::CurrentFeature();
}

// The free spins are last seen on the award board with their total; after it the screen is the base game's.
std::string CZediDare::ShownFeature() const {
    return m_AwardShown ? std::string(kBaseGame) : CurrentFeature();
}

}  // namespace zedidare
