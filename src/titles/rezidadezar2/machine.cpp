#include "titles/rezidadezar2/machine.h"

#include "slot/utils.h"

namespace rezidadezar2 {

using namespace engine;

namespace {

constexpr slot::SymbolArt kSymbols[]{
    {Jackpot, "icon_jackpot_hit_01", slot::IconKind::Single},
    {Scatter, "icon_scatter_hit_01", slot::IconKind::Single},
    {High1, "icon_high_01_01", slot::IconKind::Single},
    {High2, "icon_high_02_01", slot::IconKind::Single},
    {High3, "icon_high_03_01", slot::IconKind::Single},
    {Mid1, "icon_mid_01_01", slot::IconKind::Single},
    {Mid2, "icon_mid_02_01", slot::IconKind::Single},
    {Mid3, "icon_mid_03_01", slot::IconKind::Single},
    {Low1, "icon_low_01", slot::IconKind::Ccbi2},
    {Low2, "icon_low_02", slot::IconKind::Ccbi2},
    {Low3, "icon_low_03", slot::IconKind::Ccbi2},
    {WildX2, "icon_wild_x2_hit_01", slot::IconKind::Single},
    {WildX3, "icon_wild_x3_hit_01", slot::IconKind::Single},
    {WildX6, "icon_wild_x6_hit_01", slot::IconKind::Single},
    {WildX8, "icon_wild_x8_hit_01", slot::IconKind::Single},
};

// The result's symbols and the features' animations, by the ids that stand for them on the effect layer.
constexpr int kScatterLanding = 22;
constexpr int kRespinBanner = CRezidaDezar2::kRespinBannerId;
constexpr int kReelFrame = 1100;
constexpr int kBonusIn = 2000;
constexpr int kBonusPlusSpin = 2001;
constexpr int kBonusOut = 3000;
constexpr int kPayout = 10000;
constexpr int kReelFrameFrames = 6;
constexpr slot::SymbolArt kSceneArt[]{
    {Jackpot, "icon_jackpot_loop"},
    {Scatter, "icon_scatter_hit"},
    {kScatterLanding, "icon_scatter_appear"},
    {High1, "icon_high_01"},
    {High2, "icon_high_02"},
    {High3, "icon_high_03"},
    {Mid1, "icon_mid_01"},
    {Mid2, "icon_mid_02"},
    {Mid3, "icon_mid_03"},
    {Low1, "icon_low_01", slot::IconKind::Ccbi2},
    {Low2, "icon_low_02", slot::IconKind::Ccbi2},
    {Low3, "icon_low_03", slot::IconKind::Ccbi2},
    {WildX2, "icon_wild_x2_appear"},
    {WildX3, "icon_wild_x3_appear"},
    {WildX6, "icon_wild_x6_appear"},
    {WildX8, "icon_wild_x8_appear"},
    {WildX2 + kWonWild, "icon_wild_x2_hit"},
    {WildX3 + kWonWild, "icon_wild_x3_hit"},
    {WildX6 + kWonWild, "icon_wild_x6_hit"},
    {WildX8 + kWonWild, "icon_wild_x8_hit"},
    {kRespinBanner, "respin"},
    {kReelFrame, "reel_multi_start", slot::IconKind::TwoAni, "reel_multi", kReelFrameFrames},
    {kBonusIn, "bonus_in"},
    {kBonusPlusSpin, "bonus_plus_spin"},
    {2007, "bonus_in_7"},
    {2010, "bonus_in_10"},
    {2020, "bonus_in_20"},
    {kBonusOut, "bonus_out"},
    {kPayout, "CPayout_eff"},
};

// The sheets of the result's and the features' animations, dropped at every spin that is not a respin.
constexpr const char* kSceneSheets[]{
    "icon_jackpot_loop",   "icon_scatter_hit",    "icon_high_01",
    "icon_high_02",        "icon_high_03",        "icon_mid_01",
    "icon_mid_02",         "icon_mid_03",         "icon_scatter_appear",
    "icon_wild_x2_appear", "icon_wild_x2_hit",    "icon_wild_x3_appear",
    "icon_wild_x3_hit",    "icon_wild_x6_appear", "icon_wild_x6_hit",
    "icon_wild_x8_appear", "icon_wild_x8_hit",    "respin",
    "reel_multi_start",    "reel_multi",          "bonus_in",
    "bonus_plus_spin",     "bonus_in_7",          "bonus_in_10",
    "bonus_in_20",         "bonus_out",
};

constexpr int kJackpotFontSize = 22;
constexpr int kLineBetFontSize = 24;
constexpr int kTotalBetFontSize = 25;
constexpr int kFreeSpinDigitGap = -8;  // the free-spin panel's digits stand closer

constexpr int kOverReels = slot::kReelsDepth;
constexpr int kFrameDepth = 7;
constexpr int kPayoutDepth = 7;  // over the drawn lines, with the bets' texts

constexpr slot::MachineData kMachine{
    .strips = kNormalStrips,
    .symbols = kSymbols,
    .pays = &kPays,
    .lines = slot::kLines40,
    .lineRules = kLineRules,
    .moduli = {.hitUp = 108, .hitDown = 75, .freeSpinUp = 691, .freeSpinDown = 24},
    .scatterThreshold = kScatterThreshold,
    .motion = {.windUpSteps = CRezidaDezar2::kWindUpSteps,
               .speedDivisor = 3,
               .waitsForBounce = true,
               .holdSteps = CRezidaDezar2::kWaitSteps,
               .fastHoldSteps = CRezidaDezar2::kWaitSteps,
               .fastStepsBounce = true},
    .autoDelay = 500,
    .canFastSpin = true,
    .style = {.lineColor1 = {255, 196, 0, 204},
              .lineColor2 = {255, 80, 0, 204},
              .lineDrawer = true,
              .betList = {.textOffset = {0, -15},
                          .spacing = 6,
                          .normalColor = {224, 225, 158},
                          .selectedColor = {255, 255, 255},
                          .fontSize = 26},
              .betButton = false},
};

}  // namespace

const slot::Title& title() {
    static const slot::PayPages kPayPages{
        .count = 4,
        .texts = {slot::priced(1, Jackpot), slot::textIfPaid(1, 5, Jackpot, "5 - Jackpot"),
                  slot::priced(2, Jackpot), slot::priced(3, 11, High1),
                  slot::fixedText(12, 3, "3 - 7 Free Spins"), slot::fixedText(12, 4, "4 - 10 Free Spins"),
                  slot::fixedText(12, 5, "5 - 20 Free Spins")},
        .columns = {{1, {1, 2}, 2, 16},
                    {1, {12}, 3, 16},
                    {3, {3, 4, 5}, 2, 16},
                    {3, slot::numbers(6, 11), 3, 16}},
    };
    static const slot::Title kTitle = slot::catalogued({
        .gameType = 87,
        .create = CRezidaDezar2::scene,
        .machine = kMachine,
        .preload = {"bg_front.png"},
        .payPages = &kPayPages,
    });
    return kTitle;
}

void CRezidaDezar2::InitVal() {
    m_SoundFolder = "Sound/";  // the package keeps its sounds and music in "Sound"
    CSlotBaseExt40::InitVal();
    m_LastWindow = m_PredictedWindow = {kReels, kRows};
}

void CRezidaDezar2::InitPost() {
    CSlotBaseExt40::InitPost();
    m_JackpotText->SetFontSize(kJackpotFontSize);
    m_LineBetText->SetFontSize(kLineBetFontSize);
    m_TotalBetText->SetFontSize(kTotalBetFontSize);
}

void CRezidaDezar2::InitScreen() {
    // The sixth reel first: the effect layer and the line lights, which run out over it, come after.
    BuildMultiplyReel();
    m_EffectLayer = AddWindowLayer(kOverReels);
    m_LineMovers = AddWindowLayer(kOverReels);
    // The console comes back over the sixth reel, the effect layer and the line lights: what plays there
    // runs under the menu bar.
    m_BgMenu->setZOrder(kOverReels);
    m_RespinDraw = 100;
    m_MultiplyPos = 0;
    m_MultiplyWindow = m_MultiplyResult = multiplyValuesAt(0);
    LastDisplayReelMultiply(m_MultiplyWindow, {}, false, true);
    if (m_FreeSpinPanel) {
        m_FreeSpinPanel->m_Number->setNormalGap(kFreeSpinDigitGap);
        m_FreeSpinPanel->setVisible(false);
    }
    m_PayoutEffect = m_MachineLayer->addAt(GetIconObjectByIDforScene(kPayout),
                                           m_Layout.box("winCounter").center(), kPayoutDepth);
    if (m_PayoutEffect) {
        m_PayoutEffect->setAnchorPoint({0.5f, 0.5f});
        m_PayoutEffect->setScale(2);
        m_PayoutEffect->setVisible(false);
    }
    PrepareIcons();
    ShowStrips();
    LazyPlayBackGroundMusic();
}

// One of each symbol for each reel, so that the first spins make few.
void CRezidaDezar2::PrepareIcons() {
    for (int reel = 0; reel < kReels; ++reel) {
        for (const slot::SymbolArt& art : kSymbols) {
            if (!isWild(art.id)) GetIconObjectByID(art.id, false);
        }
    }
    ClearReel();
}

// The normal strips from their start: every reel shows positions 0 to 3.
void CRezidaDezar2::ShowStrips() {
    m_HasLastWindow = false;
    m_Held.clear();
    m_EffectLayer->removeAllChildren();
    m_ReelWaitEffect = m_RespinBanner = nullptr;
    m_HitList.clear();
    UpdateReelArray();
    m_ReelPos = m_SavedStops = {};
    RedisplayReel();
}

// The strips of the mode. Through the first steps of a spin, two past the draw of its stops, the last result
// stands on them where it was shown, so that the reels start from what the player saw.
void CRezidaDezar2::UpdateReelArray() {
    const bool scatterFree = m_IsSpecialMode || (m_BonusEntryCount > 2 && m_Mode == Mode::Bonus);
    CopyReelArray(scatterFree ? kScatterFreeStrips : kNormalStrips);
    const bool plain = m_SpinState == slot::SpinState::Spinning && m_IsOutcomeFixed &&
                       m_StepsLeft <= m_SpinSteps - kLastWindowSteps;
    if (!plain) cpFakeReel();
}

// The window last shown, whichever strips or wilds made it, back on the strips where it stood.
void CRezidaDezar2::cpFakeReel() {
    if (!m_HasLastWindow) return;
    for (int reel = 0; reel < kReels; ++reel) {
        for (int row = 0; row < kRows; ++row)
            m_ReelArray.at(reel, m_SavedStops[reel] + row) = m_LastWindow[reel][row];
    }
}

// Auto-play plays only normal and bonus spins, past the last stop time: a respin is started by its last stage
// (or, should the machine refuse it then, by the next frame), never in the middle of its stages. A big win's
// or the jackpot's popup holds it through the framework, which frees the machine as the popup closes.
bool CRezidaDezar2::IsCanAutoRun() {
    const bool playsOn =
        m_Mode == Mode::Normal || m_Mode == Mode::Bonus || (m_Mode == Mode::Respin && m_IsRespinDue);
    return CSlotBaseExt40::IsCanAutoRun() && slot::nowMs() > m_LastStopTime && playsOn;
}

bool CRezidaDezar2::RunReel() {
    if (!CSlotBaseExt40::RunReel()) return false;
    m_SpinSoundId = CSoundBase::kNoSound;  // spin.mp3 plays out, rather than stopping with the reels
    m_StopsHandled = kReels - 1;
    m_IsRespinDue = false;
    m_CountUp = {};
    m_Pulse = {};
    if (!m_IsSpecialMode) m_Held.clear();  // a respin's wilds stand in the window drawn below
    // Auto-play starts a spin after the reels' step of the frame: the window is drawn anew here, whole and
    // bright, so that no frame shows it dimmed with its lit hits gone.
    cpFakeReel();
    RedisplayReel();
    m_LineMovers->removeAllChildren();
    if (!m_IsSpecialMode) {
        m_EffectLayer->removeAllChildren();
        m_ReelWaitEffect = m_RespinBanner = nullptr;
        m_RespinWildPos = 0;
        removeScene();
    }
    LastDisplayReelMultiply(m_MultiplyWindow, m_MultiplyHitRows, false, true);
    if (m_IsSpecialMode) {
        m_RespinDraw = 100;
        m_RespinRow = -1;
    } else {
        m_RespinDraw = CMiscFunc::GetRandomIntUnder(100);
        m_RespinRow = CMiscFunc::GetRandomIntUnder(kMultiplyRows);
    }
    m_IsRespinSpin = m_IsSpecialMode;
    m_IsMultiplied = false;
    m_WinCounter->setScaleWithAlign(1);
    if (m_Mode == Mode::Bonus) displayBonusSpinLeft(--m_FreeSpinLeft);
    return true;
}

// Steering reads the plain strips; the predicted window is what the reels will show. The last result then
// goes back on the strips for the steps that it still stands there.
void CRezidaDezar2::FixOutcome() {
    const bool hadLastWindow = std::exchange(m_HasLastWindow, false);
    UpdateReelArray();
    CSlotBaseExt40::FixOutcome();
    UpdateReelArray();
    preCalculatePlayLines();
    m_HasLastWindow = hadLastWindow;
    UpdateReelArray();
}

void CRezidaDezar2::preCalculatePlayLines() { m_PredictedWindow = WindowAt(m_Targets); }

bool CRezidaDezar2::SetOffsetArray(Offsets& offsets, bool moved) {
    const bool goesOn = CSlotBaseExt40::SetOffsetArray(offsets, moved);
    m_MovingReels = goesOn ? m_MovingReelCount : 0;
    return goesOn;
}

// Each reel that stopped since the last frame, left to right: its scatters appear, its stop sounds, and the
// next reel may be kept waiting for a third scatter.
void CRezidaDezar2::StoppedSpin() {
    while (m_StopsHandled >= 0 && m_StopsHandled >= m_MovingReels) {
        const int reel = kReels - 1 - m_StopsHandled--;
        playScatterAppear(reel);
        playReelStopSound();
        if (reel >= 1 && reel < kReels - 1) checkReelWait(reel + 1);
    }
    CSlotBaseExt40::StoppedSpin();
}

// With three scatters or more before it, the reel to stop next and those after it keep running a while.
void CRezidaDezar2::checkReelWait(int reel) {
    if (!(reel == kCentreReel && m_IsSpecialMode) && m_ReelWaitEffect) {
        m_ReelWaitEffect->removeFromParent();
        m_ReelWaitEffect = nullptr;
    }
    if (getSpecificSymbolCount(reel, Scatter) < kScatterThreshold) return;
    HoldReels();
    if (!m_ReelWaitEffect) m_ReelWaitEffect = AddReelWaitEffect(m_Layout.cellInWindow({reel, 0}));
    playRespinReelDelaySound();
}

// The frame of a reel that keeps running, its foot at `at`.
CSlotIcon* CRezidaDezar2::AddReelWaitEffect(Vec2 at) {
    const Ref<CSlotIcon> frame = GetIconObjectByIDforScene(kReelFrame);
    if (!frame) return nullptr;
    frame->setPosition({at.x - frame->contentSize().width / 2, at.y - m_Layout.cell.height / 2});
    m_EffectLayer->addChild(frame, kFrameDepth);
    frame->StartIncreaseAnimation();
    return frame.get();
}

// A scatter shows as it lands while three may still come.
void CRezidaDezar2::playScatterAppear(int reel) {
    const int before = getSpecificSymbolCount(reel, Scatter);
    if ((reel == 3 && before < 2) || (reel == 4 && before < 3)) return;
    for (int row = 0; row < kRows; ++row) {
        if (m_Window[reel][row] != Scatter) continue;
        PlayOnEffectLayer(kScatterLanding, m_Layout.cellInWindow({reel, row}));
        playScatterAppearSound();
    }
}

// Played once, centred on `at`; null if the picture is not in the tables.
CSlotIcon* CRezidaDezar2::PlayOnEffectLayer(int id, Vec2 at, int z) {
    const Ref<CSlotIcon> icon = GetIconObjectByIDforScene(id);
    if (!icon) return nullptr;
    icon->setPosition(at - icon->contentSize().center());
    m_EffectLayer->addChild(icon, z);
    icon->StartAnimationOnce(kLoopFrame);
    return icon.get();
}

Ref<CSlotIcon> CRezidaDezar2::GetIconObjectByIDforScene(int id) const {
    return slot::makeIcon(kSceneArt, id, m_Folder, m_Layout.cell);
}

// The sheets go, but their pictures are kept through the purge: the next spin that shows a feature reads its
// sheet again, and would otherwise load the same picture from disk once more.
void CRezidaDezar2::removeScene() {
    for (const char* name : kSceneSheets) {
        Texture* picture = TextureCache::instance().find(m_Folder + "/" + name + ".png");
        const auto isPicture = [picture](const Ref<Texture>& kept) { return kept.get() == picture; };
        if (picture && std::ranges::none_of(m_ScenePictures, isPicture))
            m_ScenePictures.emplace_back(picture);
        removeCache(name);
    }
    CMiscFunc::PurgeMemoryLite();
}

void CRezidaDezar2::removeCache(const std::string& name) {
    SpriteFrameCache& frames = SpriteFrameCache::instance();
    frames.removeSheet(m_Folder + "/" + name + ".plist");
    frames.removeFrame(m_Folder + "/" + name + ".png");
}

Money CRezidaDezar2::CalculatePayout(bool checkOnly) {
    const LinePays pays{m_IsPartyMachine};
    const slot::LineWins wins = slot::evaluateLines(m_Window, ActiveLines(), kLineRules, pays);
    if (checkOnly) return wins.pay() * m_LineBet;
    RecordWins(m_IsPartyMachine ? WithFourJackpotLines(wins) : wins);
    m_Wins = multiplyLines(wins, m_MultiplyResult);
    m_MultiplyHitRows = m_Wins.hitRows;
    m_LineWin = m_Wins.pay * m_LineBet;
    m_MultiplyBonusWin = m_Wins.extra * m_LineBet;
    return m_LineWin + m_MultiplyBonusWin;
}

// A party's jackpot of four symbols pays nothing of itself, yet its line is drawn and lit as a won one: the
// wins with those lines among them, in line order.
slot::LineWins CRezidaDezar2::WithFourJackpotLines(const slot::LineWins& wins) const {
    const LinePays pays{true};
    const slot::PayLines lines = ActiveLines();
    slot::LineWins all;
    const slot::LineWin* next = wins.begin();
    for (int index = 0; index < std::ssize(lines); ++index) {
        if (next != wins.end() && next->line == index) {
            all.add(index, *next++);
            continue;
        }
        const slot::LineSymbols symbols(m_Window, lines[index]);
        if (slot::isJackpotLine(symbols, true)) all.add(index, slot::evaluateLine(symbols, kLineRules, pays));
    }
    return all;
}

// For the pay table: five jackpot symbols are priced as the top symbol, which they pay with a wild among
// them, and the jackpot row shows the jackpot for them.
Money CRezidaDezar2::getPayOut(slot::Line line, int count) const {
    return kPays.pay(line[0], count) * m_LineBet;
}

void CRezidaDezar2::CommonEnterFrame() {
    IncreaseWinMoney();
    // The counter's pulse takes its steps every frame, not only with the count's: one that outlasted a short
    // count would otherwise stand swollen until the next spin.
    WinCoinSpritePumping();
    GenerateMultiplyNextReel();
}

// In bonus spins and respins, which go on by themselves, auto-play is off once the jackpot is shown.
void CRezidaDezar2::OnJackPotClose() {
    CSlotBaseExt40::OnJackPotClose();
    if (m_Mode != Mode::Normal) m_IsAuto = false;
}

std::string CRezidaDezar2::CurrentFeature() const {
    switch (m_Mode) {
        case Mode::BonusEntry: return "bonus_entry";
        case Mode::BonusEnding: return "bonus_ending";
        default: return CSlotBaseExt40::CurrentFeature();
    }
}

}  // namespace rezidadezar2
