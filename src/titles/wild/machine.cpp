#include "titles/wild/machine.h"

#include <algorithm>
#include <cmath>

#include "core/user_info.h"
#include "engine/director.h"
#include "ui/images.h"

namespace wild {

using namespace engine;

namespace {

constexpr slot::SymbolArt kSymbols[]{
    {Wild1, "icon_wild_x1"},   {Wild2, "icon_wild_x2"},      {Wild4, "icon_wild_x4"}, {Wild8, "icon_wild_x8"},
    {Scatter, "icon_scatter"}, {TripleSeven, "icon_seven3"}, {Seven, "icon_seven"},   {Bell, "icon_bell"},
    {TripleBar, "icon_bar3"},  {DoubleBar, "icon_bar2"},     {Bar, "icon_bar"},       {Lemon, "icon_lemon"},
    {Apple, "icon_apple"},     {Cherry, "icon_cherry"},
};

constexpr Color kInk{54, 34, 16};
constexpr Size kPhotoSize{53, 53};
constexpr int kPhotoTag = 1;
constexpr int kLineEffectSpacingMs = 600;
// A badge starts this far before the middle of the first reel, so that it slows down over each wild.
constexpr float kBadgeRunUp = 30;
constexpr float kPauseAfterWin = 1.5f;
constexpr float kPauseAfterLoss = 0.5f;

constexpr Money extraOf(const slot::Run& run) { return run.total() - run.pay; }

// Its lines are read by readLines(), whose wilds multiply.
constexpr slot::MachineData kMachine{
    .strips = kInitialStrips,
    .symbols = kSymbols,
    .pays = &kPays,
    .lines = slot::kLines20,
    .moduli = kModuli,
    .style = {.lineColor1 = {151, 113, 76},
              .lineColor2 = {151, 13, 76},
              .betList = {.spacing = 13, .normalColor = {171, 128, 0}},
              .payoutFont = "money_font"},
};

}  // namespace

const slot::Title& title() {
    static const slot::PayPages kPayPages = slot::FruitPages{
        .scatterTexts = {"4 - 3 Free Spins", "5 - 6 Free Spins"},
        .fontSizes = {23, 17},
        .colors = {kInk, kInk}}.build();
    static const slot::Title kTitle = slot::catalogued({
        .gameType = 15,
        .create = slot::sceneOf<CSlotWild>,
        .machine = kMachine,
        .preload = {"bg_back.png",        "bg_back2.png",     "bg_front.png",     "bg_menu.png",
                    "bullet.png",         "cowboy.png",       "dusteffect.png",   "freespin_bg.png",
                    "icon_apple.png",     "icon_bar.png",     "icon_bar2.png",    "icon_bar3.png",
                    "icon_bell.png",      "icon_cherry.png",  "icon_lemon.png",   "icon_scatter.png",
                    "icon_seven.png",     "icon_seven3.png",  "icon_wild_x1.png", "icon_wild_x2.png",
                    "icon_wild_x4.png",   "icon_wild_x8.png", "money_font.png",   "steel_door.png",
                    "text_wild_time.png", "xbedge.png",       "wild_numbers.png", "wild_time.png"},
        .defaultRatios = {97, 97},
        .payPages = &kPayPages,
    });
    return kTitle;
}

// The set-up runs the value set-up in its place.
void CSlotWild::InitVal() { InitValue(); }

// The values are the descriptor's, which the base takes over.
void CSlotWild::InitValue() { CSlotBaseFruit::InitVal(); }

void CSlotWild::InitPost() {
    CSlotBaseFruit::InitPost();
    for (int line = 0; line < m_LineCount; ++line) {
        slot::LinePath path = m_WinLineDrawer->path(line);
        path[0].x = path[1].x - kBadgeRunUp;
        m_LineEffects.push_back(m_MachineLayer->addChild(
            CWildSlotLineEffect::create(m_Folder, line + 1, path), kLineEffectDepth));
    }
    Observe(CWildSlotLineEffect::kEnded, [this](Object* effect) { OnEndLineEffect(effect); });
    BuildWildMode();
    PlayBackgroundMusic("bg.mp3");
}

// The triple seven is a wanted poster with the player's face on it, put up once, when the symbol is made.
CSlotIcon* CSlotWild::GetIconObjectByID(int id, bool animate, bool alwaysNew) {
    CSlotIcon* icon = CSlotBaseFruit::GetIconObjectByID(id, animate, alwaysNew);
    if (!icon || id != TripleSeven || icon->childByTag<Node>(kPhotoTag)) return icon;
    constexpr const char* kStranger = "common/common/default_man.png";
    const CUserInfo& user = *CUserInfo::sharedInstance();
    const auto photo = user.m_PhotoUrl.empty() ? CVMUrlImage::createWithFilePath(kStranger)
                                               : CVMUrlImage::createWithURL(user.m_PhotoUrl, kStranger);
    if (photo) photo->setDisplaySize(kPhotoSize);
    icon->addAt(photo, m_Layout.cell.center() - Vec2{4, 0}, {}, kPhotoTag);
    return icon;
}

const StripSet& CSlotWild::StripsInPlay() const {
    if (m_Phase == Phase::Normal) return kNormalStrips;
    return m_Phase == Phase::Closing ? kClosingStrips : kWildModeStrips;
}

void CSlotWild::UpdateReelArray() {
    m_Moduli.freeSpinUp = kModuli.freeSpinUp;
    m_Moduli.freeSpinDown = kModuli.freeSpinDown;
    CopyReelArray(dealMultipliers(StripsInPlay(), m_SavedMultiplier));
}

// Only a spin that starts moves the table on and fires a bullet: a refused one would deal the next spin other
// multipliers, and leave the revolver a bullet short of the spins left.
bool CSlotWild::RunReel() {
    if (!CSlotBaseFruit::RunReel()) return false;
    m_SavedMultiplier =
        std::exchange(m_RunningMultiplier, positionAfterSpin(StripsInPlay(), m_RunningMultiplier));
    if (m_FreeSpinMode) m_Revolver->RunFreeSpin();
    return true;
}

// The dealt wilds carry their multipliers in their ids, so the framework's test, which looks for the plain
// wild, would never find the jackpot that scoring pays.
bool CSlotWild::CheckIfJackPot(const Stops& targets) {
    const slot::Window window = WindowAt(targets);
    return std::ranges::any_of(ActiveLines(), [&](const slot::PayLine& rows) {
        return isJackpot(readLine(slot::LineSymbols(window, rows), m_IsPartyMachine), m_IsPartyMachine);
    });
}

// Without the multipliers.
Money CSlotWild::CalculatePayout(bool checkOnly) {
    const slot::LineWins wins = readLines(m_Window, ActiveLines(), m_IsPartyMachine);
    if (!checkOnly) {
        RecordWins(m_Wins = wins);
        // In chips, as they are paid.
        const auto chips = [this](Money pays) { return static_cast<long long>(pays * m_LineBet); };
        for (const slot::LineWin& run : wins) {
            if (run.pay > 0) engine::logInfo("lineaward : %lld", chips(run.pay));
            if (extraOf(run) > 0) {
                engine::logInfo("m_IncreaseAwardArray : %lld, %d", chips(extraOf(run)), run.line);
                engine::logInfo("multiply lineaward : %lld", chips(run.total()));
            }
        }
        m_IsJackpotWin = std::ranges::any_of(
            wins, [this](const slot::Run& run) { return isJackpot(run, m_IsPartyMachine); });
    }
    return wins.pay() * m_LineBet;
}

Money CSlotWild::getPayOut(slot::Line line, int count) const { return payOf(line[0], count) * m_LineBet; }

void CSlotWild::CalculateScore() {
    m_ShownWin = EvaluateSpin();
    const int awarded = freeSpinsFor(MarkScatters());
    ScoreWin(m_LastWin = m_Wins.total() * m_LineBet);
    ArmLineEffects();
    ShowHits(m_ShownWin);
    if (m_LastWin > 0) PlayAlone(kResultSound);
    if (m_FreeSpinMode) CountFreeSpin();
    m_FreeSpinLeft += awarded;
    if (awarded > 0) LockControls(true);

    // A big win waits for its multipliers to be gathered, under another popup too; the jackpot doesn't.
    if (m_IsJackpotWin) {
        DisplayJackpotWin();
    } else {
        m_Steps.until([this] { return m_PendingLineEffects == 0; })
            .runsOn()
            .then([this] { OpenWinPopup(m_LastWin); })
            .runsOn();
    }
    // The credit and the pause run under a big win's popup too: from the score, or from the end of the
    // multipliers' count.
    m_PauseFrom.reset();
    m_PauseFrames =
        std::lround((m_LastWin > 0 ? kPauseAfterWin : kPauseAfterLoss) * engine::kFramesPerSecond);
    m_IsCreditDue = true;
    SettleOnceCounted();
    m_Steps.until([this] { return m_IsPauseOver; }).then([this] {
        m_IsPauseOver = false;
        AfterPause();
    });
}

// Every frame, under a popup too: the credit once the multipliers are counted, and the cowboy. The pause
// after the credit ends only without a popup.
void CSlotWild::OnEnterFrame() {
    CSlotBaseFruit::OnEnterFrame();
    SettleOnceCounted();
    MoveCowboy();
    if (!m_PauseFrom || FrameNow() - *m_PauseFrom < m_PauseFrames || CheckPopupList() || !m_IsLogin) return;
    m_PauseFrom.reset();
    m_IsPauseOver = true;
}

std::int64_t CSlotWild::FrameNow() {
    return static_cast<std::int64_t>(engine::Director::instance().frameCount());
}

void CSlotWild::SettleOnceCounted() {
    if (!m_IsCreditDue || m_PendingLineEffects > 0 || IsWinCounting()) return;
    m_IsCreditDue = false;
    SettleWin();
    m_PauseFrom = FrameNow();
}

void CSlotWild::ArmLineEffects() {
    m_PendingLineEffects = 0;
    for (const slot::LineWin& win : m_Wins) {
        if (extraOf(win) > 0)
            m_LineEffects[win.line]->SetLine(GetPayLine(win.line),
                                             kLineEffectSpacingMs * m_PendingLineEffects++);
    }
    if (m_PendingLineEffects > 0) CountFeature("multiplied_lines");
}

void CSlotWild::DrawBettingLine(int line) {
    CSlotBaseFruit::DrawBettingLine(line);
    m_LineEffects[line]->StartEffect();
}

void CSlotWild::OnEndLineEffect(Object* effect) {
    for (const slot::LineWin& win : m_Wins) {
        if (m_LineEffects[win.line] != effect) continue;
        const Money extra = extraOf(win) * m_LineBet;
        CountUpExtra(m_ShownWin, extra);
        m_ShownWin += extra;
        --m_PendingLineEffects;
    }
}

// The pause has stood in for auto-play's delay.
void CSlotWild::AfterPause() {
    if (m_Phase == Phase::Normal && m_FreeSpinLeft > 0) return StartWildMode();
    if (m_Phase == Phase::WildMode && m_FreeSpinLeft == 0) return StopWildMode();
    EndSpinEarly(m_AutoDelay);
}

}  // namespace wild
