#include "titles/pinocchio/machine.h"

#include <cmath>
#include <map>
#include <numbers>

#include "engine/animation.h"
#include "engine/draw_node.h"
#include "engine/files.h"
#include "engine/sprite.h"
#include "engine/texture.h"

namespace pinocchio {

using namespace engine;

namespace {

// Each symbol's animation file, and its still frame on the still sheet.
constexpr auto kOwn = slot::IconKind::Own;
constexpr slot::SymbolArt kSymbols[]{
    {Geppetto, "icon_wild", kOwn, "CIcon_geppetto_jackpot.png"},
    {Scatter, "icon_scatter", kOwn, "CIcon_scatter.png"},
    {Puppet, "icon_pinocchio_puppet", kOwn, "CIcon_pinocchio.png"},
    {Cricket, "icon_middle_cricket", kOwn, "CIcon_cricket.png"},
    {Fox, "icon_middle_fox", kOwn, "CIcon_fox.png"},
    {Cat, "icon_middle_cat", kOwn, "CIcon_cat.png"},
    {Donkey, "icon_middle_donkey", kOwn, "CIcon_donkey.png"},
    {Ace, "icon_low_a", kOwn, "CIcon_aa.png"},
    {King, "icon_low_k", kOwn, "CIcon_kk.png"},
    {Queen, "icon_low_q", kOwn, "CIcon_qq.png"},
    {Jack, "icon_low_j", kOwn, "CIcon_jj.png"},
    {PinocchioWild, "icon_pinocchio_human", kOwn, "CIcon_pinocchio_wild.png"},
    // The reader adds the extension.
    {Fairy, "icon_multi", kOwn, "CIcon_multiwild.png"},
};

inline constexpr Table kOpening = inPlayOrder(kShowcase);

constexpr slot::MachineData kMachine{
    .strips = kOpening,
    .symbols = kSymbols,
    .pays = &kPays,
    .lines = slot::kLines25,
    .moduli = kModuli,
    .scatterThreshold = kScatterThreshold,
    .motion = {.speedDivisor = 3},
    .autoDelay = CPinocchio::kAutoDelay,
    .canFastSpin = true,
    .style = {.lineColor1 = {255, 255, 0, 204},
              .lineColor2 = {255, 255, 0, 204},
              .lineDrawer = true,
              .lineDepth = slot::kOverCabinetDepth,
              // The bets stand on their plates' middle: 28 points lower they would cross the plates' rim.
              .betList = {.spacing = -1,
                          .normalColor = {255, 209, 120},
                          .selectedColor = {255, 209, 120},
                          .fontSize = 30},
              .betButton = true,
              .appBetArea = true},
};

// The win lines' own points, from the left edge to the right, in line order.
// clang-format off
constexpr std::array<slot::LinePath, 25> kLinePoints{{
    {{{96, 317}, {200, 317}, {300, 317}, {400, 317}, {500, 317}, {600, 317}, {864, 317}}},
    {{{96, 490}, {200, 490}, {300, 490}, {400, 490}, {500, 490}, {600, 490}, {864, 490}}},
    {{{96, 156}, {200, 156}, {300, 156}, {400, 156}, {500, 156}, {600, 156}, {864, 156}}},
    {{{96, 519}, {225, 385}, {354, 251}, {482, 117}, {609, 251}, {736, 385}, {864, 519}}},
    {{{96, 120}, {225, 251}, {354, 382}, {483, 513}, {609, 383}, {736, 253}, {864, 123}}},
    {{{96, 348}, {182, 348}, {322, 449}, {481, 449}, {640, 449}, {784, 335}, {864, 335}}},
    {{{96, 291}, {182, 291}, {322, 188}, {481, 188}, {640, 188}, {787, 288}, {864, 288}}},
    {{{96, 460}, {200, 460}, {323, 460}, {483, 290}, {643, 120}, {758, 120}, {864, 120}}},
    {{{96, 178}, {199, 178}, {320, 178}, {479, 325}, {638, 472}, {756, 472}, {864, 472}}},
    {{{96, 375}, {181, 363}, {321, 472}, {480, 328}, {639, 184}, {787, 308}, {864, 308}}},
    {{{96, 260}, {179, 279}, {320, 168}, {481, 314}, {642, 460}, {787, 348}, {864, 348}}},
    {{{96, 430}, {207, 430}, {322, 337}, {481, 337}, {640, 337}, {758, 430}, {864, 430}}},
    {{{96, 215}, {255, 215}, {322, 311}, {480, 311}, {638, 311}, {759, 215}, {864, 215}}},
    {{{96, 455}, {169, 455}, {322, 326}, {482, 454}, {642, 327}, {792, 454}, {864, 454}}},
    {{{96, 143}, {170, 143}, {321, 295}, {482, 149}, {642, 295}, {784, 148}, {864, 148}}},
    {{{96, 329}, {216, 329}, {345, 329}, {482, 472}, {618, 330}, {756, 330}, {864, 330}}},
    {{{96, 302}, {217, 302}, {346, 302}, {482, 161}, {617, 301}, {755, 301}, {864, 301}}},
    {{{96, 484}, {216, 484}, {325, 484}, {482, 124}, {642, 484}, {763, 484}, {864, 484}}},
    {{{96, 188}, {202, 188}, {316, 188}, {482, 536}, {642, 180}, {763, 180}, {864, 180}}},
    {{{96, 471}, {181, 471}, {323, 143}, {483, 143}, {643, 143}, {793, 423}, {864, 423}}},
    {{{96, 162}, {177, 162}, {327, 494}, {485, 494}, {643, 494}, {793, 209}, {864, 209}}},
    {{{96, 515}, {207, 515}, {327, 515}, {482, 340}, {642, 515}, {763, 515}, {864, 515}}},
    {{{96, 118}, {205, 118}, {323, 118}, {482, 300}, {641, 123}, {762, 123}, {864, 123}}},
    {{{96, 357}, {180, 357}, {321, 464}, {483, 321}, {641, 464}, {776, 362}, {864, 362}}},
    {{{96, 271}, {181, 271}, {329, 172}, {482, 310}, {641, 172}, {771, 270}, {864, 270}}},
}};
// clang-format on

}  // namespace

const slot::Title& title() {
    static const slot::PayPages kPayPages{
        .count = 6,
        // By the pages' numbers: 1 Geppetto, 2 the other wilds priced as him; then the symbols.
        .texts = {slot::jackpotRow(), slot::priced(2, Geppetto), slot::priced(Puppet, Jack, Puppet)},
        .columns = {{4, {1, 2}, 1, 22}, {5, slot::numbers(Puppet, Jack), 1, 25}},
        .color = {255, 248, 173},
    };
    static const slot::Title kTitle = slot::catalogued({
        .gameType = 35,
        .create = CPinocchio::scene,
        .machine = kMachine,
        .preload = {"bg_back.png", "bg_front.png", "bg_menu.png", "paytablepage.png"},
        .defaultRatios = {111, 100},
        .payPages = &kPayPages,
        // CPinocchio::OnEnterFrame puts the win away; its buttons take no account of the settings drop-down.
        .quirks = {.keepsWinCounter = true, .newIconsStill = true, .playsUnderDropDown = true},
    });
    return kTitle;
}

CPinocchio::~CPinocchio() { engine::logInfo("~CPinocchio()"); }

Ref<CPinocchio> CPinocchio::create(const slot::Title& own) { return slot::opened<CPinocchio>(own); }

void CPinocchio::InitVal() {
    CSlotBase::InitVal();
    m_fixedWildReel = {};
    m_fixWildFrame = 0;
    m_scatterCount = 0;
    m_paidSpinCount = 0;
    m_freeSpinsWon = m_bonusTransition = m_fixWildBusy = m_multiplyBusy = false;
    m_showBonusStartStrips = m_quickStop = false;
    m_showStartStrips = true;
    m_loadedStrips.reset();
    UpdateReelArray();
}

void CPinocchio::InitPost() {
    CSlotBase::InitPost();
    for (CVMText* text : {m_JackpotText, m_LineBetText, m_TotalBetText}) text->SetColor(engine::kWhite);
    // A swipe may start anywhere on the back picture, its band under the top bar too.
    m_SwipeArea = {{}, slot::kScreen};
    BuildOverlays();
    BuildBonus();
    ShowShowcase(false);
    PlayBackgroundMusic("bg.mp3");
}

Ref<CSlotIcon> CPinocchio::CreateNewIconById(int id) {
    const auto art = std::ranges::find(kSymbols, id, &slot::SymbolArt::id);
    if (art == std::end(kSymbols)) return nullptr;
    return MakeIcon(art->name, art->second, id);
}

Ref<CPinocchioIcon> CPinocchio::MakeIcon(std::string_view sceneFile, std::string_view stillFrame,
                                         int id) const {
    return CPinocchioIcon::create(m_Folder + "/" + std::string(sceneFile), m_Folder + "/",
                                  std::string(stillFrame), m_Folder + "/" + CPinocchioIcon::kStillSheet, id);
}

void CPinocchio::OnEnterFrame() {
    if (CheckPopupList() || !m_IsLogin) return;
    CSlotBase::OnEnterFrame();
    constexpr int kWinStays = 1200;  // ms
    if (m_IsAuto || m_FreeSpinMode || m_IsBigHitMission || IsBusy() || m_stopTime <= 0 || IsWinCounting() ||
        m_BetList->isVisible())
        return;
    if (!m_BetTouchArea->isEnabled() && !IsWaitingAfterStop()) CheckButtonStatus();
    if (m_WinCounter->isVisible() &&
        static_cast<double>(slot::nowMs() - m_stopTime) * 1.2 > SpinDelay() + kWinStays)
        hideWinCoin();
}

void CPinocchio::DisplayReel(const Stops& stops, const Offsets& offsets) {
    CSlotBase::DisplayReel(stops, offsets);
}

CSlotIcon* CPinocchio::GetIconObjectByID(int id, bool hit, bool alwaysNew) {
    return CSlotBase::GetIconObjectByID(id, hit, alwaysNew);
}

void CPinocchio::DrawBettingLine(int line) { CSlotBase::DrawBettingLine(line); }

void CPinocchio::hideAllWinLines() {
    CSlotBase::hideAllWinLines();
    hideAllLineNumber();
}

StripSet CPinocchio::CurrentStrips() const {
    return chooseStrips(m_showStartStrips, m_showBonusStartStrips, m_FreeSpinMode, m_paidSpinCount);
}

// Asked every frame; the strips are copied only when the set changes.
void CPinocchio::UpdateReelArray() {
    const StripSet set = CurrentStrips();
    if (m_loadedStrips == set) return;
    m_loadedStrips = set;
    static constexpr std::array<Table, 6> kInPlay{
        inPlayOrder(kShowcase), inPlayOrder(kBonusShowcase), inPlayOrder(kFreeSpin),
        inPlayOrder(kBase1),    inPlayOrder(kBase2),         inPlayOrder(kBase3),
    };
    CopyReelArray(kInPlay[static_cast<int>(set)]);
}

bool CPinocchio::RunReel() {
    if (m_fixWildBusy || m_multiplyBusy || m_scoring || m_freeSpinsWon || m_bonusTransition) return false;
    const bool freeSpin = m_FreeSpinMode;
    const bool inEvent = IsSuperFreeSpin();
    if (!CSlotBase::RunReel()) {
        // A spent free-spin event ends here, and its last spin's effects go with it, auto-play's delay back
        // to a second.
        if (inEvent && !IsSuperFreeSpin()) {
            ClearEffects();
            m_lineWin = m_fairyExtraWin = 0;
            m_fixedWildShown = false;
        }
        return false;
    }
    m_AutoDelay = kAutoDelay;
    m_fixedWildReel = {};
    m_Held.clear();
    m_stopSoundsDue = 0;
    if (m_quickStop) m_IsFastSpin = true;
    ClearEffects();
    for (auto& reel : m_animalWilds) {
        for (auto& cell : reel) {
            for (const Ref<CSlotIcon>& wild : cell) {
                if (wild) wild->setVisible(false);
            }
        }
    }
    if (freeSpin) {
        if (m_FreeSpinLeft > 0) --m_FreeSpinLeft;
        ShowFreeSpinCount();
    } else {
        m_paidSpinCount = (m_paidSpinCount + 1) % kSetCycle;
    }
    m_showStartStrips = m_showBonusStartStrips = false;
    UpdateReelArray();
    // The pictures of the last spin are freed, except on the first paid spin of every ten.
    if (!freeSpin && !m_IsSpecialMode && m_PaidSpinCount != 1) after(0.5f, [this] { ClearIconPool(); });
    return true;
}

void CPinocchio::ControlWinningRate(Stops& targets) {
    if (m_FreeSpinLeft > 0 && CheckIfFreeSpin(targets)) engine::logInfo("FreeSpin Detected - Bonus");
    CSlotBase::ControlWinningRate(targets);
}

bool CPinocchio::ControlJackpotRetry(Stops& targets) {
    CSlotBase::ControlJackpotRetry(targets);
    return false;
}

void CPinocchio::onTouchEnded(const engine::Touch& touch) {
    if (!m_BetList->isVisible() && !m_IsTouchLocked) engine::logInfo("ccTouchesEnded");
    m_isSwiping = true;
    CSlotBase::onTouchEnded(touch);
    m_isSwiping = false;
}

void CPinocchio::OnAutoPlayClick() {
    if (m_bonusTransition || m_freeSpinsWon || m_scoring || m_FreeSpinLeft > 0) return;
    // The chips are checked at rest only: short of them during a spin, the check would switch auto-play off
    // and offer chips over the running reels, and the press would then switch it on again.
    if ((!IsBusy() && !CheckCoin()) || IsWinCounting()) return;
    // Turned on at rest, it spins at once.
    if (!m_IsAuto && !IsBusy() && m_BetTouchArea->isEnabled()) {
        m_IsAuto = true;
        return CSlotBase::OnSpinClick();
    }
    if (!m_IsAuto || IsBusy()) return CSlotBase::OnAutoPlayClick();
    m_IsAuto = false;
    core::sound().PlayInstanceSound("sound/Common_Click.mp3");
    CheckButtonStatus();
}

void CPinocchio::CheckButtonStatus() {
    CSlotBase::CheckButtonStatus();
    if (IsWaitingAfterStop()) EnableControls(false);
}

bool CPinocchio::IsWaitingAfterStop() const {
    if (m_IsAuto || m_FreeSpinMode || IsBusy() || m_stopTime <= 0 || m_popupFreedControls) return false;
    return static_cast<double>(slot::nowMs() - m_stopTime) * 1.2 <= static_cast<double>(SpinDelay());
}

void CPinocchio::OnBigWinClose() {
    m_popupFreedControls = true;
    CSlotBase::OnBigWinClose();
}

void CPinocchio::OnLevelUpClose() {
    m_popupFreedControls = true;
    CSlotBase::OnLevelUpClose();
}

void CPinocchio::OnJackPotClose() {
    m_popupFreedControls = true;
    CSlotBase::OnJackPotClose();
}

void CPinocchio::OnReelLanded(int reel) {
    CSlotBase::OnReelLanded(reel);
    ++m_stopSoundsDue;
}

void CPinocchio::GenerateNextReel() {
    for (; m_stopSoundsDue > 0; --m_stopSoundsDue) PlayInstanceSound("spin_stop.mp3");
    CSlotBase::GenerateNextReel();
}

void CPinocchio::OnSpinClick() {
    if (m_bonusTransition || m_freeSpinsWon || m_scoring) return;
    if (!m_isSwiping && m_SpinState == slot::SpinState::Spinning && IsPaidSpin() &&
        !m_BetTouchArea->isEnabled()) {
        m_quickStop = m_IsFastSpin = true;
        return;
    }
    if (m_BetTouchArea->isEnabled()) CSlotBase::OnSpinClick();
}

// The line pays of m_Window. The rows' fairy multipliers are drawn first, on every call, the steering's
// trials too; unless `checkOnly` the hits, the jackpot and what the fairies add (m_fairyExtraWin) are
// recorded.
Money CPinocchio::CalculatePayout(bool checkOnly) {
    for (int& multiplier : m_rowMultiplier)
        multiplier = kFairyMultipliers[CMiscFunc::SafeRandom() % kFairyMultipliers.size()];
    Money pay = 0;
    Money extra = 0;
    bool jackpot = false;
    for (int index = 0; const slot::PayLine& rows : ActiveLines()) {
        const LineRead read =
            readLine(slot::LineSymbols(m_Window, rows), rows, m_rowMultiplier, m_IsPartyMachine);
        pay += read.pay;
        extra += read.extra();
        jackpot |= read.jackpot;
        if (!checkOnly && read.isHit()) RecordLine(index, read.count);
        ++index;
    }
    if (!checkOnly) {
        m_IsJackpotWin = jackpot;
        m_fairyExtraWin = extra * m_LineBet;
    }
    return pay * m_LineBet;
}

Money CPinocchio::getPayOut(slot::Line line, int count) const {
    return payOf(line, count, m_IsPartyMachine).pay * m_LineBet;
}

void CPinocchio::CalculateScore() {
    m_scoring = true;
    m_stopTime = slot::nowMs();
    m_popupFreedControls = false;
    m_fixedWildShown = false;
    m_WinLines.clear();
    m_scatterCount = m_Window.count(Scatter);
    if (!ChangeWildCheck(false)) {
        SecondCalculate_Score();
        return;
    }
    CountFeature("wild_reels");
    m_fixedWildShown = true;
    m_fixWildBusy = true;
    m_fixWildFrame = 1;
    m_Steps.until([this] { return !PlayWildIcon(); }).then([this] { SecondCalculate_Score(); });
}

bool CPinocchio::ChangeWildCheck(bool checkOnly) {
    const std::array<bool, kReels> fixed = fixedWildReels(m_Window);
    const bool any = std::ranges::find(fixed, true) != fixed.end();
    if (!checkOnly) m_fixedWildReel = fixed;
    return any;
}

void CPinocchio::SecondCalculate_Score() {
    m_lineWin = EvaluateSpin();
    const Money total = m_lineWin + m_fairyExtraWin;
    m_freeSpinsWon = m_scatterCount >= kScatterThreshold && !m_FreeSpinMode;
    m_LastWin = total;
    ScoreWin(total);
    if (m_FreeSpinMode) m_FreeSpinWin += total;
    m_IsBigHitMission = CheckBigHitMission(total);
    DisplayWindow();
    showWinBettingLine();
    if (m_lineWin > 0) {
        PlayInstanceSound("win.mp3");
        hideUnhitIcons();
        DisplayWinMoney(m_lineWin);
        KeepWinClearOfHits();
    }
    if (m_fairyExtraWin > 0) {
        CountFeature("fairy");
        m_multiplyBusy = true;
        // Timed actions of the machine, which go on under a popup.
        m_Steps.wait(2).runsOn().then([this] { ShowMultiplied(); }).runsOn();
        m_Steps.wait(1.5f).runsOn().then([this] { ShowMultipliedMoneyIncreasing(); }).runsOn();
        m_Steps.wait(2.5f)
            .runsOn()
            .until([this] { return !IsWinCounting(); })
            .runsOn()
            .then([this] { afterMultiplyAnimation(); })
            .runsOn();
    } else {
        m_Steps.then([this, total] { EndSettlement(total); });
    }
    m_quickStop = false;
    m_scoring = false;
}

// The balance shows the spin's win as a jackpot's popup or a big win's opens; the last free spin's outro is
// timed from here, and once the popup has closed the free spins begin.
void CPinocchio::EndSettlement(Money total) {
    SettleWin();
    ShareBigHitOrSettle(total);
    if (m_FreeSpinMode && m_FreeSpinLeft <= 0) DisplayBonusEnd();
    m_Steps.then([this] {
        if (m_freeSpinsWon) {
            // Once auto-play's delay after the stop has passed.
            m_Steps.until([this] { return slot::nowMs() - m_stopTime > SpinDelay(); }).then([this] {
                m_FreeSpinWin = 0;
                AwardFreeSpins(kFreeSpins);
            });
        }
        m_Steps.then([this] { EndPinocchioSpin(); });
    });
}

// Auto-play's delay counts from the reels' stop: a second, 2.5 s more after a line win without fairies, 6 s
// more after a fairy's, 4 s more after the wild reels' show.
void CPinocchio::EndPinocchioSpin() {
    const std::int64_t since = slot::nowMs() - m_stopTime;
    EndSpin();
    m_AutoDelay = static_cast<int>(std::max<std::int64_t>(SpinDelay() - since, 0));
}

std::int64_t CPinocchio::SpinDelay() const {
    return kAutoDelay +
           (m_fairyExtraWin > 0 ? kFairyDelay
            : m_lineWin > 0     ? kWinDelay
                                : 0) +
           (m_fixedWildShown ? kWildReelsDelay : 0);
}

// The caption for the last spin once fewer than two are left.
void CPinocchio::ShowFreeSpinCount() {
    m_FreeSpinPanel->SetFreeSpin(m_FreeSpinLeft);
    m_FreeSpinPanel->m_Caption->setFrame(m_FreeSpinLeft >= 2 ? "bonus_freespin_02.png"
                                                             : "bonus_freespin_01.png");
}

void CPinocchio::ClearIconAnimations() {
    for (int reel = 0; reel < kReels; ++reel) {
        for (int row = 0; row < kRows; ++row) {
            if (CSlotIcon* icon = IconAt({reel, row})) {
                icon->setOpacity(kOpaque);
                icon->StopAnimation();
            }
        }
    }
}

void CPinocchio::hideUnhitIcons() {
    for (int reel = 0; reel < kReels; ++reel) {
        for (int row = 0; row < kRows; ++row) {
            if (CSlotIcon* icon = IconAt({reel, row}); icon && !IsHit({reel, row})) icon->setOpacity(kDimmed);
        }
    }
}

void CPinocchio::hideAllIcons() {
    for (int reel = 0; reel < kReels; ++reel) {
        for (int row = 0; row < kRows; ++row) {
            if (CSlotIcon* icon = IconAt({reel, row})) icon->setOpacity(kDimmed);
        }
    }
}

Ref<CPinocchioIcon> CPinocchioIcon::create(std::string sceneFile, std::string rootFolder,
                                           std::string stillFrame, std::string spriteSheet, int id) {
    auto icon = make<CPinocchioIcon>(std::move(sceneFile), std::move(rootFolder), std::move(stillFrame),
                                     std::move(spriteSheet), id);
    return icon->init() ? icon : nullptr;
}

CPinocchioIcon::CPinocchioIcon(std::string sceneFile, std::string rootFolder, std::string stillFrame,
                               std::string spriteSheet, int id)
    : CSlotIcon(rootFolder, sceneFile, id),
      m_sceneFile(std::move(sceneFile)),
      m_rootFolder(std::move(rootFolder)),
      m_stillFrame(std::move(stillFrame)),
      m_spriteSheet(std::move(spriteSheet)) {}

bool CPinocchioIcon::init() {
    displayStillImage();
    m_IsInUse = true;
    return true;
}

void CPinocchioIcon::displayStillImage() {
    SpriteFrameCache::instance().addSheet(m_spriteSheet);
    setFrame(m_stillFrame);
}

void CPinocchioIcon::StartAnimation() { PlayScene(m_Id == Scatter || m_Id == PinocchioWild ? kOnce : kLoop); }

namespace {

void cascadeOpacity(Node& node) {
    node.setCascadeOpacity(true);
    for (const Ref<Node>& child : node.childrenView()) cascadeOpacity(*child);
}

}  // namespace

// The animation file plays inside the mask at the cell's centre, over the hidden still picture. One that
// runs already makes way for it.
void CPinocchioIcon::PlayScene(std::string_view sequence) {
    StopAnimation();
    const Ref<CPinocchioClippingIconNode> mask = CPinocchioClippingIconNode::create(isAnimal(m_Id) ? 1 : 0);
    mask->setPosition({CPinocchioClippingIconNode::kHalfCell, CPinocchioClippingIconNode::kHalfCell});
    const Ref<Animation> animation = Animation::create(
        m_sceneFile, {.rootFolder = m_rootFolder, .resolutionScale = slot::kAnimationResolution});
    cascadeOpacity(*animation);
    m_animation = mask->addChild(animation);
    m_mask = addChild(mask);
    CSlotIcon::setOpacity(0);
    m_animation->play(sequence);
}

void CPinocchioIcon::StopAnimation() {
    CSlotIcon::StopAnimation();
    CSlotIcon::setOpacity(255);
    // Back at rest, then put away.
    if (Animation* running = std::exchange(m_animation, nullptr)) running->play(kRest);
    if (m_mask) std::exchange(m_mask, nullptr)->removeFromParent();
}

void CPinocchioIcon::setOpacity(int opacity) {
    if (m_animation) {
        m_animation->setOpacity(opacity);
    } else {
        CSlotIcon::setOpacity(opacity);
    }
}

Ref<CPinocchioClippingIconNode> CPinocchioClippingIconNode::create(int flag) {
    const Ref<CPinocchioClippingIconNode> node = create();
    node->m_shape = flag == 0 ? Square : RoundedBottom;
    const Ref<DrawNode> stencil = DrawNode::create();
    constexpr float kHalf = kHalfCell;
    constexpr Color4 kWhite{255, 255, 255, 255};
    if (flag == 0) {
        stencil->drawRect({-kHalf, -kHalf, 2 * kHalf, 2 * kHalf}, kWhite);
    } else {
        // The upper half, and the lower half of a disc: spokes a point wide, 0.005 radian apart.
        stencil->drawRect({-kHalf, 0, 2 * kHalf, kHalf}, kWhite);
        constexpr float kRadius = kBottomRadius;
        constexpr double kStep = 0.005;
        for (double angle = std::numbers::pi; angle <= 2 * std::numbers::pi; angle += kStep) {
            const Vec2 rim{kRadius * static_cast<float>(std::cos(angle)),
                           kRadius * static_cast<float>(std::sin(angle))};
            stencil->drawSegment({0, 0}, rim, 1, kWhite);
        }
    }
    node->setStencil(stencil);
    return node;
}

namespace {

constexpr float kHalf = CPinocchioClippingIconNode::kHalfCell;
// Where a mask's pictures stand, from the symbol's centre.
constexpr Rect kMaskedCell{-kHalf, -kHalf, 2 * kHalf, 2 * kHalf};

// Calls `picture` with every sprite that the mask's children draw, and how it maps into the mask, until one
// answers false; false too for a node that draws anything else, which the shortcut does not judge.
template <class Picture>
bool EveryPicture(const Node& node, const Affine& toMask, const Picture& picture) {
    for (const Ref<Node>& child : node.childrenView()) {
        if (!child->isVisible()) continue;
        const Affine childToMask = toMask * child->toParent();
        if (typeid(*child) == typeid(Sprite)) {
            if (!picture(static_cast<const Sprite&>(*child), childToMask)) return false;
        } else if (typeid(*child) != typeid(Node) && typeid(*child) != typeid(Animation)) {
            return false;
        }
        if (!EveryPicture(*child, childToMask, picture)) return false;
    }
    return true;
}

bool IsInside(const Rect& box, const Rect& area) {
    return box.x >= area.x && box.y >= area.y && box.maxX() <= area.maxX() && box.maxY() <= area.maxY();
}

}  // namespace

void CPinocchioClippingIconNode::visit(Renderer& renderer, const Affine& parent) {
    if (ChildrenStayInside() && (m_shape == Square || ChildrenClearOutside())) {
        return Node::visit(renderer, parent);
    }
    ClippingNode::visit(renderer, parent);
}

bool CPinocchioClippingIconNode::ChildrenStayInside() const {
    return EveryPicture(*this, {}, [](const Sprite& sprite, const Affine& toMask) {
        return !sprite.grid() && IsInside(toMask.apply(sprite.pictureArea()), kMaskedCell);
    });
}

namespace {

// Which of a picture's pixels outside the disc show: those that the rounded bottom cuts as the picture
// stands, and any all round, which it may cut once the picture turns.
struct Outside {
    bool belowClear = false;
    bool ringClear = false;
};

// Of a picture of a sheet, drawn a pixel to a point over the whole cell, whether it is clear wherever the
// rounded bottom cuts, or anywhere outside the disc, as far again as linear filtering and the edge of the
// disc's polygon reach. The sheet's file is read once, for as long as the texture keeps its pixels, and only
// which of its pixels show is kept.
Outside ClearOutsideTheDisc(const Texture& texture, const Rect& picture) {
    struct Sheet {
        std::uint64_t contentId = 0;
        int width = 0, height = 0;
        std::vector<bool> shows;                          // by row from the top
        std::map<std::pair<int, int>, Outside> pictures;  // by their top left corner
    };
    static std::map<std::string, Sheet, std::less<>> sheets;
    if (texture.path().empty()) return {};
    Sheet& sheet = sheets[texture.path()];
    if (sheet.contentId != texture.contentId()) {
        sheet = {.contentId = texture.contentId()};
        const std::optional<std::string> bytes = Files::instance().readAsset(texture.path());
        const std::optional<Image> image = bytes ? Image::decode(*bytes) : std::nullopt;
        if (image && image->size() == texture.size()) {
            sheet.width = image->width();
            sheet.height = image->height();
            for (const Color4& pixel : image->pixels()) sheet.shows.push_back(pixel.a != 0);
        }
    }
    const std::pair corner{static_cast<int>(picture.x), static_cast<int>(picture.y)};
    if (const auto known = sheet.pictures.find(corner); known != sheet.pictures.end()) return known->second;
    const bool readable = !sheet.shows.empty() && picture.x >= 0 && picture.y >= 0 &&
                          picture.maxX() <= sheet.width && picture.maxY() <= sheet.height;
    Outside outside{readable, readable};
    // A pixel outside the disc reads the pixels whose centres lie within 1.5 of it.
    constexpr float kReach = 2;
    for (int row = 0; readable && row < 2 * kHalf; ++row) {
        const float y = kHalf - static_cast<float>(row) - 0.5f;  // from the cell's centre, upwards
        for (int column = 0; column < 2 * kHalf; ++column) {
            const float x = static_cast<float>(column) + 0.5f - kHalf;
            constexpr float kDisc = CPinocchioClippingIconNode::kBottomRadius;
            if (x * x + y * y <= (kDisc - kReach) * (kDisc - kReach)) continue;
            const auto at =
                static_cast<std::size_t>(corner.second + row) * sheet.width + corner.first + column;
            if (!sheet.shows[at]) continue;
            outside.ringClear = false;
            if (y < kReach) outside.belowClear = false;
        }
    }
    return sheet.pictures[corner] = outside;
}

}  // namespace

// Only plain pictures the size of the cell over it: point for point and clear where the rounded bottom
// cuts, or centred on it, upright or turned and no larger, and clear all round outside the disc. Any others
// must stand in the upper half, which it does not cut.
bool CPinocchioClippingIconNode::ChildrenClearOutside() const {
    return EveryPicture(*this, {}, [](const Sprite& sprite, const Affine& toMask) {
        const Rect area = sprite.pictureArea();
        if (toMask.apply(area).y >= 0) return true;
        if (!sprite.texture() || sprite.blendMode() != BlendMode::Normal) return false;
        const Rect& picture = sprite.textureRect();
        if (area.width != kMaskedCell.width || area.height != kMaskedCell.height ||
            picture.width != kMaskedCell.width || picture.height != kMaskedCell.height)
            return false;
        // Where the picture's corner and its centre land, and how far it is turned and scaled.
        const Vec2 corner = toMask.apply(Vec2{area.x, area.y});
        const Vec2 centre = toMask.apply(Vec2{area.x + kHalf, area.y + kHalf});
        const float scaleSquared = toMask.a * toMask.a + toMask.b * toMask.b;
        constexpr float kTolerance = 1e-3f;
        const bool upright = toMask.a == 1 && toMask.b == 0 && toMask.c == 0 && toMask.d == 1;
        if (upright && corner.x == kMaskedCell.x && corner.y == kMaskedCell.y)
            return ClearOutsideTheDisc(*sprite.texture(), picture).belowClear;
        const bool similar = std::abs(toMask.a - toMask.d) < kTolerance &&
                             std::abs(toMask.b + toMask.c) < kTolerance && toMask.a > 0;
        if (!similar || scaleSquared > 1 + kTolerance || std::abs(centre.x) > kTolerance ||
            std::abs(centre.y) > kTolerance)
            return false;
        return ClearOutsideTheDisc(*sprite.texture(), picture).ringClear;
    });
}

void CPinocchio::makeWinLineDrawer() {
    CSlotBase::makeWinLineDrawer();
    m_WinLineDrawer->setAllLine(kLinePoints);
}

void CPinocchio::makeWinLineNumber() {
    AddLineNumbers(ActiveLines(), "HitLineNum.plist", "line_num_hit_%02d.png");
    LineUpNumbers();
}

}  // namespace pinocchio
