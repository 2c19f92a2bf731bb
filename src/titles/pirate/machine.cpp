#include "titles/pirate/machine.h"

namespace pirate {

using namespace engine;

namespace {

constexpr slot::SymbolArt kSymbols[]{
    {Wild, "icon_pirate_jackpot"},
    {Scatter, "icon_pirate_scatter"},
    {TreasureMap, "icon_pirate_treasuremap"},
    {TreasureWild, "icon_pirate_treasuremapWild"},
    {Emblem, "icon_pirate"},
    {Pirate1, "icon_pirate_pirates_01"},
    {Pirate2, "icon_pirate_pirates_02"},
    {Pirate3, "icon_pirate_pirates_03"},
    {Pirate4, "icon_pirate_pirates_04"},
    {Parrot, "icon_pirate_parrot"},
    {Gun, "icon_pirate_gun"},
    {Telescope, "icon_pirate_telescope"},
    {Hook, "icon_pirate_hook"},
};

// Over the reels: the line wild, the cannon, the splash of a count-up and a fixed wild.
constexpr slot::SymbolArt kOverlays[]{
    {kLineWildId, "icon_pirate_linewild"},
    {kCannonId, "icon_pirate_allwins"},
    {kSplashId, "water_splash_eff"},
    {kFixWildId, "icon_pirate_Wild"},
};

constexpr slot::MachineData kMachine{
    .strips = kOpeningStrips,
    .symbols = kSymbols,
    .pays = &kPays,
    .lines = slot::kLines25,
    .lineRules = kLineRules,
    .moduli = kModuli,
    .scatterThreshold = kScatterThreshold,
    .motion = {.speedDivisor = 3},
    .autoDelay = CPirate::kAutoDelay,
    .style = {.lineColor1 = {255, 255, 0, 204},
              .lineColor2 = {255, 255, 0, 204},
              .lineDrawer = true,
              .lineDepth = slot::kOverCabinetDepth,  // over the line wild and the fixed wilds
              .betList = {.textOffset = {0, -26},
                          .selectedItemPosition = {0, 100},
                          .normalColor = {255, 255, 255},
                          .selectedColor = {30, 30, 30},
                          .fontSize = 26}},
};

// The win lines' own points, from the left edge to the right, in line order.
// clang-format off
constexpr std::array<slot::LinePath, 25> kLinePoints{{
    {{{93, 316}, {200, 316}, {300, 316}, {400, 316}, {500, 316}, {600, 316}, {863, 316}}},
    {{{93, 489}, {200, 489}, {300, 489}, {400, 489}, {500, 489}, {600, 489}, {863, 489}}},
    {{{93, 146}, {200, 146}, {300, 146}, {420, 146}, {500, 146}, {600, 146}, {863, 146}}},
    {{{93, 515}, {216, 383}, {349, 250}, {482, 117}, {616, 251}, {750, 385}, {863, 519}}},
    {{{93, 121}, {216, 252}, {349, 382}, {482, 513}, {616, 383}, {750, 253}, {863, 123}}},
    {{{93, 348}, {182, 348}, {322, 449}, {481, 449}, {640, 449}, {784, 332}, {863, 332}}},
    {{{93, 286}, {182, 286}, {322, 188}, {481, 188}, {640, 188}, {787, 288}, {863, 288}}},
    {{{93, 460}, {200, 460}, {323, 460}, {483, 295}, {643, 130}, {758, 130}, {863, 130}}},
    {{{93, 180}, {199, 180}, {320, 180}, {479, 319}, {638, 447}, {756, 447}, {863, 447}}},
    {{{93, 375}, {181, 363}, {321, 472}, {480, 328}, {639, 184}, {787, 311}, {863, 311}}},
    {{{93, 255}, {179, 279}, {320, 168}, {481, 314}, {642, 460}, {787, 352}, {863, 352}}},
    {{{93, 423}, {207, 423}, {322, 337}, {481, 337}, {640, 337}, {758, 420}, {863, 420}}},
    {{{93, 203}, {215, 203}, {322, 311}, {480, 311}, {638, 311}, {759, 225}, {863, 225}}},
    {{{93, 450}, {169, 450}, {322, 326}, {482, 454}, {642, 327}, {792, 457}, {863, 457}}},
    {{{93, 129}, {170, 129}, {321, 295}, {482, 149}, {642, 295}, {784, 145}, {863, 145}}},
    {{{93, 334}, {216, 334}, {345, 334}, {482, 472}, {618, 330}, {756, 330}, {863, 330}}},
    {{{93, 302}, {217, 302}, {346, 302}, {482, 161}, {617, 300}, {755, 300}, {863, 300}}},
    {{{93, 484}, {216, 484}, {325, 484}, {482, 124}, {642, 484}, {763, 484}, {863, 484}}},
    {{{93, 202}, {202, 202}, {316, 202}, {482, 536}, {642, 175}, {763, 175}, {863, 175}}},
    {{{93, 471}, {181, 471}, {323, 143}, {483, 143}, {643, 143}, {793, 427}, {863, 427}}},
    {{{93, 170}, {177, 170}, {327, 494}, {485, 494}, {643, 494}, {793, 205}, {863, 205}}},
    {{{93, 513}, {207, 513}, {327, 513}, {482, 340}, {642, 513}, {763, 513}, {863, 513}}},
    {{{93, 118}, {205, 118}, {323, 118}, {482, 300}, {641, 115}, {762, 115}, {863, 115}}},
    {{{93, 362}, {180, 362}, {321, 464}, {483, 321}, {641, 464}, {776, 361}, {863, 361}}},
    {{{93, 273}, {181, 273}, {329, 172}, {482, 310}, {641, 172}, {771, 269}, {863, 269}}},
}};
// clang-format on

}  // namespace

const slot::Title& title() {
    // Number 1 is the jackpot row, 2 the wilds; 3 to 11 the symbols from the emblem on.
    static const slot::PayPages kPayPages{
        .count = 6,
        .texts = {slot::jackpotRow(), slot::priced(2, TreasureWild), slot::priced(3, 11, Emblem)},
        .columns = {{4, {1, 2, 3}, 2, 18, engine::Color{255, 225, 0}}, {5, slot::numbers(4, 11), 3, 20}},
        .color = {255, 255, 0},
    };
    static const slot::Title kTitle = slot::catalogued({
        .gameType = 34,
        .create = CPirate::scene,
        .machine = kMachine,
        .preload = {"icon_pirate_gun.png", "icon_pirate_hook.png", "icon_pirate_jackpot.png",
                    "icon_pirate_parrot.png", "icon_pirate.png", "icon_pirate_pirates_01.png",
                    "icon_pirate_pirates_02.png", "icon_pirate_pirates_03.png", "icon_pirate_pirates_04.png",
                    "icon_pirate_scatter.png", "icon_pirate_telescope.png", "icon_pirate_treasuremap.png",
                    "icon_pirate_treasuremapWild.png", "icon_pirate_Wild.png"},
        .defaultRatios = {100, 100},
        .payPages = &kPayPages,
    });
    return kTitle;
}

Ref<CPirate> CPirate::create(const slot::Title& own) { return slot::opened<CPirate>(own); }

void CPirate::InitVal() {
    CSlotBase::InitVal();
    ProbabilitySetting();
    m_StopStagger = kUsualStagger;
}

constexpr float kSplashOverCounter = 30;
// Over the reels and the lines' numbers, under the bets' and the jackpot's texts.
constexpr int kSplashDepth = 6;

void CPirate::InitPost() {
    CSlotBase::InitPost();
    m_fixWildLayer = AddWindowLayer(slot::kReelsDepth + 1);
    // The line wild stands on the reels' overlay layer, under the treasure map that may open over it.
    m_lineWildLayer = m_IconLayer2;
    const Ref<CSlotIcon> splash = CreateNewIconById(kSplashId);
    splash->setTag(kSplashId);
    splash->setAnchorPoint(kAnchorCenter);  // centred over the counter
    splash->setVisible(false);
    m_splash =
        m_MachineLayer->addAt(splash, m_WinCounter->position() + Vec2{0, kSplashOverCounter}, kSplashDepth);
    const auto observer = [&](const char* name, int tag, int depth, Vec2 at) {
        const Ref<CAniFileObserver> file = CAniFileObserver::create("pirate/ccbi/", name);
        file->setEndDelay(0);
        file->setTimeOut(6);
        file->setVisible(false);
        file->setTag(tag);
        return m_MachineLayer->addAt(file, at, depth);
    };
    // Under the fixed wilds, which appear while the map is still open; 20 points above the middle of the play
    // area.
    m_treasureMapAni =
        observer("treasuremap.ccbi", kTreasureMapTag, slot::kReelsDepth, kPlayArea.center() + Vec2{0, 20});
    // With the reels, under the bets' and the jackpot's texts; the intro smaller, 91 points left of the play
    // area's middle and 62 above it, the outro on it.
    m_bonusIn = observer("bonus_in.ccbi", kBonusInTag, slot::kReelsDepth, kPlayArea.center() + Vec2{-91, 62});
    m_bonusIn->setTimeline("Default Timeline copy");
    m_bonusOut = observer("bonus_out.ccbi", kBonusOutTag, slot::kReelsDepth, kPlayArea.center());
    // The map's, the intro's and the outro's ends come with their timelines' ends, not a frame or two later.
    for (CAniFileObserver* file : {m_treasureMapAni, m_bonusIn, m_bonusOut})
        file->setEndPlay([file] { file->onDelayExit(); });
    UpdateReelArray_Fake(false);
    PlayBackgroundMusic("Bgm.mp3");
}

// The reels' symbols, and the title's own sprites over them.
Ref<CSlotIcon> CPirate::CreateNewIconById(int id) {
    if (Ref<CSlotIcon> overlay = slot::makeIcon(kOverlays, id, m_Folder, m_Layout.cell)) return overlay;
    return CSlotBase::CreateNewIconById(id);
}

Vec2 CPirate::CellCorner(slot::Cell cell) const {
    return m_Layout.cellInWindow(cell) - m_Layout.cell.center();
}

void CPirate::ProbabilitySetting() { m_chances = m_FreeSpinMode ? kBonusChances : kNormalChances; }

// The strips of the mode, the respin and the treasure map, copied only when they change.
void CPirate::UpdateReelArray() {
    if (m_IsShowingOpening) return;
    m_StripState.bonus = m_FreeSpinMode;
    m_StripState.respin = m_IsSpecialMode;
    m_StripState.treasureReel = m_treasureRoll == 0 && m_treasureAllowed ? m_treasureReel : -1;
    LoadStrips();
}

void CPirate::LoadStrips() {
    if (m_HasLoadedStrips && m_LoadedState == m_StripState) return;
    CopyReelArray(stripsFor(m_StripState));
    m_LoadedState = m_StripState;
    m_HasLoadedStrips = true;
}

void CPirate::UpdateReelArray_Fake(bool bonus) {
    CopyReelArray(bonus ? kBonusOpeningStrips : kOpeningStrips);
    m_HasLoadedStrips = false;
    m_IsShowingOpening = true;
    m_ReelPos = {};
    m_HitList.clear();
    DisplayReel({}, {});
}

bool CPirate::RunReel() {
    m_IsShowingOpening = false;
    const bool respin = m_IsSpecialMode;
    if (!respin) m_treasureRoll = 1;  // no treasure map on the strips until this spin has drawn
    UpdateReelArray();
    // A respin's reels start to its own sound in place of the spin's, and it plays to its end.
    m_SpinSoundPath = Path(respin ? "sound/reSpin.mp3" : kMachine.style.spinSound);
    if (!CSlotBase::RunReel()) return false;
    if (!respin) {
        m_treasureRoll = CMiscFunc::SafeRandom() % m_chances.treasureChance;
        m_treasureReel = CMiscFunc::SafeRandom() % kReels;
        m_Held.clear();
    } else {
        m_SpinSoundId = CSoundBase::kNoSound;  // not stopped with the reels
        // The last spin's line wild is over; only the fixed wilds keep their cells.
        for (int row = 0; m_lineWildReel != 0 && row < kRows; ++row) {
            if (!m_fixWild[m_lineWildReel][row]) m_Held.release({m_lineWildReel, row});
        }
    }
    m_treasureAllowed = true;
    removeLineWild();
    // Set before the outcome is fixed, so the reels rest where the steering put them.
    m_StopStagger = kUsualStagger;
    m_lineWildReel = 0;
    if (!respin && CMiscFunc::SafeRandom() % m_chances.lineWildChance == 0) {
        m_StopStagger = kLineWildStagger;
        m_lineWildReel = CMiscFunc::SafeRandom() % 3 + 1;
        showLineWild(m_lineWildReel);
    }
    m_cannonMulti = 0;
    if (CMiscFunc::SafeRandom() % m_chances.cannonChance == 0)
        m_cannonMulti = kCannonTable[CMiscFunc::SafeRandom() % kCannonTable.size()];
    if (m_FreeSpinMode && !respin) {
        m_FreeSpinLeft = std::max(m_FreeSpinLeft - 1, 0);
        ShowFreeSpinCount();
    }
    UpdateReelArray();
    // The pictures of the last spin are freed, except on the first paid spin of every ten.
    if (!respin && !m_FreeSpinMode && m_PaidSpinCount != 1) after(0.5f, [this] { ClearIconPool(); });
    return true;
}

// One treasure map on the strips' fifteen cells is a hit, whatever the lines pay: also one that the line
// wild covers.
bool CPirate::CheckIfHitReel(const Stops& targets) {
    if (m_ReelArray.window(targets, kRows).count(TreasureMap) == 1) return true;
    return CSlotBase::CheckIfHitReel(targets);
}

// The scatters on the strips' fifteen cells, also one that the line wild covers, though the score does not
// count that one.
bool CPirate::CheckIfFreeSpin(const Stops& targets) {
    return m_ReelArray.window(targets, kRows).count(Scatter) >= m_FreeSpinScatter;
}

// A spin that starts the bonus never also starts a respin.
void CPirate::ControlWinningRate(Stops& targets) {
    CSlotBase::ControlWinningRate(targets);
    if (!CheckIfFreeSpin(targets)) return;
    engine::logInfo("ControlWinningRate:: removetreasuremap");
    m_treasureAllowed = false;
    UpdateReelArray();
}

Money CPirate::getPayOut(int symbol, int count, slot::Line lineSymbols) const {
    return LinePays{m_IsPartyMachine}({symbol, count}, lineSymbols) * m_LineBet;
}

// The pay table asks with the symbol alone, which never makes a jackpot.
Money CPirate::getPayOut(slot::Line line, int count) const {
    constexpr std::array<int, kReels> kNone{};
    return getPayOut(line[0], count, kNone);
}

// The line pays. The fixed wilds and the line wild are held cells, so the window already counts them as
// wilds. Unless `checkOnly`, the hits, the jackpot, the posters' extras and the cannon are recorded too.
Money CPirate::CalculatePayout(bool checkOnly) {
    Money total = 0;
    if (checkOnly) {
        for (const slot::PayLine& rows : ActiveLines())
            total += readLine(slot::LineSymbols(m_Window, rows), m_IsPartyMachine).pay;
        return total * m_LineBet;
    }
    m_pirateHit = {};
    m_pirateWin = {};
    m_IsJackpotWin = false;
    m_HitList.clear();
    for (int index = 0; const slot::PayLine& rows : ActiveLines()) {
        const slot::LineSymbols symbols(m_Window, rows);
        const slot::Run run = readLine(symbols, m_IsPartyMachine);
        m_IsJackpotWin |= slot::isJackpotLine(symbols, m_IsPartyMachine, Wild);
        if (isShown(run)) RecordLine(index, run.count);
        const Money pay = run.pay * m_LineBet;
        if (pay > 0) {
            total += pay;
            engine::logInfo(">>===>> line : %d  icon: %d hitcount: %d  lineOut %lld", index + 1, run.symbol,
                            run.count, static_cast<long long>(pay));
            // From a jackpot line on, the lines add nothing to the posters; the cannon looks at the whole
            // spin.
            if (m_FreeSpinMode && !m_IsJackpotWin && isPirate(run.symbol)) {
                const int pirate = run.symbol - Pirate1;
                m_pirateHit[pirate] = true;
                const int multiplier = m_pirateMulti[kFirstPosterTag + pirate];
                if (multiplier >= 1) m_pirateWin[pirate] += (multiplier - 1) * pay;
            }
        }
        ++index;
    }
    m_lineTotal = total;
    m_cannonWin = 0;
    Money posters = 0;
    for (const Money win : m_pirateWin) posters += win;
    if (m_cannonMulti > 0 && !m_IsJackpotWin && cannonMayFire(total + posters, m_LineBet, m_FreeSpinMode)) {
        m_cannonWin = (m_cannonMulti - 1) * (total + posters);
        if (CMiscFunc::SafeRandom() % 2 == 0) m_cannonWin = 0;  // an eligible cannon fires half of the time
    }
    m_pirateWinTotal = posters;
    m_totalWin = m_lineTotal + m_pirateWinTotal + m_cannonWin;
    return total;
}

// The spin's win is captured at once, so that leaving during its show loses nothing; the show's steps follow,
// then what comes next, then the spin's reset.
void CPirate::CalculateScore() {
    m_WinLines.clear();
    m_scatterCount = m_treasureCount = 0;
    m_effectDelay = 0;
    m_AutoDelay = kAutoDelay;
    EvaluateSpin();
    const Money win = m_totalWin;
    m_LastWin = win;
    ScoreWin(win);
    if (m_FreeSpinMode) m_FreeSpinWin += win;
    for (const int line : m_WinLines) DrawBettingLine(line);
    if (win > 0) PlayInstanceSound("win.mp3");
    if (m_IsJackpotWin) DisplayJackpotWin();
    DisplayWinMoney(m_lineTotal);
    KeepWinClearOfHits();
    // A respin's fixed wilds become the reels' own symbols.
    if (m_IsSpecialMode) {
        DisplayReel(m_ReelPos, {}, true);
        for (auto& reel : m_fixWild) {
            for (CSlotIcon*& sprite : reel) {
                if (sprite) sprite->removeFromParent();
                sprite = nullptr;
            }
        }
    }
    DisplayWindow(kDimmed);
    m_treasureCount = m_Window.count(TreasureMap);
    m_scatterCount = m_Window.count(Scatter);
    if (m_cannonWin > 0) CountFeature("cannon");
    if (m_lineWildReel != 0) CountFeature("line_wild");
    // Each step of the show at its time from the score, running on under any popup that opens meanwhile: the
    // balance shows a big win while its popup is still up.
    m_scoredAt = slot::nowMs();
    float at = 0;
    if (win > 0) {
        at = 0.5f;
        if (m_FreeSpinMode && m_pirateWinTotal > 0) {
            CountFeature("posters");
            showPirateMultiImage();  // adds its own length
            at += m_effectDelay;
        }
        if (m_cannonWin > 0) {
            at += 1.0f;
            m_AutoDelay += 500;
            WaitFromScore(at).then([this] { multiple_AllWins_MoneyProcess(); }).runsOn();
            at += 2.5f;
        }
        m_IsBigHitMission = CheckBigHitMission(win) && !m_IsJackpotWin;
        if (m_IsBigHitMission) {
            at += 1.0f;
            // In the balance a second and a half after the popup opens, whether or not it is still up.
            WaitFromScore(at)
                .then([this, win] {
                    engine::logInfo("shareBigHit %f", static_cast<double>(win / m_LineBet));
                    ShareBigHitAndSettle(win, 0.5f + 1.0f);
                })
                .runsOn();
            at += 0.5f;
            m_AutoDelay += 1500;
        }
        at += 1.0f;
        m_AutoDelay += 1000;
        WaitFromScore(at).then([this] { SettleWin(); }).runsOn();
    }
    m_spinEndsAt = m_scoredAt + std::lround(at * 1000);
    Calculate_Finish();
}

slot::Steps& CPirate::WaitFromScore(float seconds) {
    const std::int64_t due = m_scoredAt + std::lround(seconds * 1000);
    return m_Steps.until([due] { return slot::nowMs() >= due; }).runsOn();
}

CSlotIcon* CPirate::GetIconObjectByID(int id, bool /*animate*/, bool alwaysNew) {
    return CSlotBase::GetIconObjectByID(id, false, alwaysNew);
}

void CPirate::reelIconSetting(CSlotIcon& icon, Node& layer, Cell cell, int offset) {
    CSlotBase::reelIconSetting(icon, layer, cell, offset);
    const bool hit = IsHit(cell);
    if (hit) {
        icon.m_IsAnimating = true;
        const int id = icon.m_Id;
        if (id == Scatter || id == TreasureMap) {
            icon.StartAnimationOnce();
        } else if (id >= Parrot && id <= Hook) {
            icon.StartIncreaseAnimation(0.14f);
        } else {
            icon.StartIncreaseAnimation();  // the symbol's own win animation, at its usual pace
        }
    }
    const int opacity = m_HitList.empty() || hit ? kOpaque : kDimmed;
    if (icon.opacity() != opacity) icon.setOpacity(opacity);
}

void CPirate::DisplayReel(const Stops& stops, const Offsets& offsets) { DisplayReel(stops, offsets, false); }

// With `fixWilds`, in a respin, each cell under a fixed wild shows the wild from now on, whatever the strip
// holds there.
void CPirate::DisplayReel(const Stops& stops, const Offsets& offsets, bool fixWilds) {
    for (int reel = 0; fixWilds && m_IsSpecialMode && reel < kReels; ++reel) {
        for (int row = 0; row < kRows; ++row) {
            if (!m_fixWild[reel][row]) continue;
            m_Held.hold({reel, row}, TreasureWild);
            engine::logInfo("displayReel- change to wild %d,%d", reel, row);
        }
    }
    CSlotBase::DisplayReel(stops, offsets);
}

// While the scatters line up from the second reel on. The strips are read at the reels' stops: the window
// drawn last frame may still show the landing reel a step short, and a scatter under the line wild, which
// the score does not count, still carries the line on to the reels after it.
int CPirate::CheckScatter(int reel) {
    if (reel < 1 || reel > 3) return 0;
    const slot::Window window = m_ReelArray.window(m_ReelPos, kRows);
    for (int shown = 1; shown <= reel; ++shown) {
        if (window.countOnReel(Scatter, shown) == 0) return 0;
    }
    return 1;
}

// Each reel sounds once as it stops; the line wild's reel stops silently.
void CPirate::playSpinStopSound(int reel) {
    if (!m_ReelStopped[reel]) return;
    m_ReelStopped[reel] = 0;
    if (m_lineWildReel != 0 && reel == m_lineWildReel) return;
    PlayInstanceSound(CheckScatter(reel) ? "scatter.mp3" : "spin_stop.mp3");
}

void CPirate::OnJackPotClose() {
    m_IsJackpotWin = false;
    CSlotBase::OnJackPotClose();
}

std::string CPirate::CurrentFeature() const { return CSlotBase::CurrentFeature(); }

void CPirate::ShowFreeSpinCount() {
    if (!m_FreeSpinPanel) return;
    m_FreeSpinPanel->setVisible(true);
    m_FreeSpinPanel->SetFreeSpin(m_FreeSpinLeft);
    m_FreeSpinPanel->SetChangeTextImage(m_Folder, m_FreeSpinLeft >= 2);  // the second caption for two or more
}

void CPirate::showPayoutEffect() {
    m_splash->stopAllActions();
    m_splash->setPosition(m_WinCounter->position() +
                          Vec2{0, kSplashOverCounter});  // the counter may stand raised
    m_splash->setVisible(true);
    m_splash->StartAnimationOnce();
    m_splash->runAction(sequence(delay(0.64f), hide()));
    PlayInstanceSound("moneyEffect.mp3");
}

void CPirate::makeWinLineDrawer() {
    CSlotBase::makeWinLineDrawer();
    m_WinLineDrawer->setAllLine(kLinePoints);
}

void CPirate::makeWinLineNumber() {
    CSlotBase::makeWinLineNumber();
    LineUpNumbers();
}

}  // namespace pirate
