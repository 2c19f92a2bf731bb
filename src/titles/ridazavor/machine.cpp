#include "titles/ridazavor/machine.h"

#include "hud/game_top.h"
#include "popups/counter.h"
#include "slot/rules/jackpot_pays.h"
#include "slot/win_plate.h"

namespace ridazavor {

using namespace engine;

namespace {

using slot::IconKind;

// The pieces of every stacked wild share three pictures, by the piece's last digit.
constexpr slot::SymbolArt kSymbols[]{
    {Jackpot, "icon_ridazavor_jackpot"},
    {Scatter, "icon_ridazavor_scatter"},
    {High, "icon_ridazavor_high"},
    {Middle1, "middle_01", IconKind::Ccbi2Dimmed},
    {Middle2, "middle_02", IconKind::Ccbi2Dimmed},
    {Middle3, "middle_03", IconKind::Ccbi2Dimmed},
    {Middle4, "middle_04", IconKind::Ccbi2Dimmed},
    {Low1, "low_01", IconKind::Ccbi2Dimmed},
    {Low2, "low_02", IconKind::Ccbi2Dimmed},
    {Low3, "low_03", IconKind::Ccbi2Dimmed},
    {Low4, "low_04", IconKind::Ccbi2Dimmed},
    {Moon, "icon_ridazavor_bonus_tb_common"},
    {101, "icon_ridazavor_wild01"},
    {102, "icon_ridazavor_wild02"},
    {103, "icon_ridazavor_wild03"},
    {201, "icon_ridazavor_wild01"},
    {202, "icon_ridazavor_wild02"},
    {203, "icon_ridazavor_wild03"},
    {301, "icon_ridazavor_wild01"},
    {302, "icon_ridazavor_wild02"},
    {303, "icon_ridazavor_wild03"},
    {401, "icon_ridazavor_wild01"},
    {402, "icon_ridazavor_wild02"},
    {403, "icon_ridazavor_wild03"},
};

constexpr slot::SymbolArt kOverlays[]{
    {ScatterEffect, "scatter02", IconKind::Ccbi2Dimmed},
    {SlateWild, "icon_ridazavor_wild_x1"},
    {MoonStart, "icon_ridazavor_bonus_start"},
    {FixedMoon, "icon_ridazavor_bonus_start"},
    {WildStart, "icon_ridazavor_wild_start"},
    {MoonBadge + 1, "icon_ridazavor_bonus_tb_common", IconKind::TwoAni, "icon_ridazavor_bonus_tb_x3", 12},
    {MoonBadge + 2, "icon_ridazavor_bonus_tb_common", IconKind::TwoAni, "icon_ridazavor_bonus_tb_x28", 12},
    {MoonBadge + 3, "icon_ridazavor_bonus_tb_common", IconKind::TwoAni, "icon_ridazavor_bonus_tb_x130", 12},
    {MultiplierBadge + 2, "icon_ridazavor_wild_multi_common", IconKind::TwoAni,
     "icon_ridazavor_wild_multi_x2", 16},
    {MultiplierBadge + 3, "icon_ridazavor_wild_multi_common", IconKind::TwoAni,
     "icon_ridazavor_wild_multi_x3", 16},
    {MultiplierBadge + 4, "icon_ridazavor_wild_multi_common", IconKind::TwoAni,
     "icon_ridazavor_wild_multi_x4", 16},
};

constexpr int kClickPause = 1000;  // from the last stop to a spin that a click may start
constexpr const char* kClickSound = "sound/Common_Click.mp3";
constexpr int kBonusSpinPause = 1500;
constexpr int kReelWaitSteps = kStripLength;  // a whole strip, so the reels rest where they would have
constexpr int kScatterSoundReels = 3;         // the reels whose stops greet scatters: 1, 3 and 5
constexpr float kFrameSlide = 0.1f;
constexpr int kEffectDepth = 7;
constexpr float kMoonScale = 1.25f;  // the moons and the moons' start stand a quarter larger than their cells

constexpr slot::MachineData kMachine{
    .strips = kSampleStrips,
    .symbols = kSymbols,
    .pays = &kPays,
    .lineRules = kLineRules,
    .moduli = kModuli,
    .scatterThreshold = kScatterThreshold,
    .motion = {.speedDivisor = 3},  // a third of the row pitch a frame between steps
    .autoDelay = 2000,
    .canFastSpin = true,
    .style = {.lineColor1 = {255, 210, 0, 204},
              .lineColor2 = {255, 255, 255, 204},
              .lineDrawer = true,
              .lineDepth = slot::kOverCabinetDepth,  // over the console's digits and the effects on the reels
              .betList = {.textOffset = {10, -32}, .spacing = -3},  // the entries overlap a little
              .betButton = false},
};

constexpr int kBarTextSize = 20;
constexpr float kLeftNumberX = 45;
constexpr float kRightNumberX = 883;
constexpr Color kLineBetTextColour{225, 225, 225};

// The won lines' points: one on the window's left edge, one in each reel, one past the window's right edge,
// at the line's row on the nearest reel.
constexpr std::array<float, slot::kLineLength + 2> kLineX{84, 165, 325, 485, 645, 805, 877};
constexpr std::array<float, kRows> kRowY{165, 320, 475};

constexpr std::array<slot::LinePath, kLineCount> linePoints() {
    std::array<slot::LinePath, kLineCount> paths{};
    for (std::size_t line = 0; line < paths.size(); ++line) {
        for (int point = 0; point < slot::kLineLength + 2; ++point) {
            const int reel = std::clamp(point - 1, 0, kReels - 1);
            paths[line][point] = {kLineX[point], kRowY[kMachine.lines[line][reel]]};
        }
    }
    return paths;
}

constexpr std::array<slot::LinePath, kLineCount> kLinePoints = linePoints();

const slot::PayPages kPayPages{
    .count = 6,
    .texts = {slot::jackpotRow(), slot::priced(2, 12, Jackpot)},
    .columns = {{1, {1}, 1, 18}, {2, {2}, 1, 18}, {5, {4, 5}, 2, 18}, {5, slot::numbers(6, 12), 3, 18}},
    .color = {224, 139, 18},
};

}  // namespace

const slot::Title& title() {
    static const slot::Title kTitle = slot::catalogued({
        .gameType = 76,
        .create = slot::sceneOf<CRidazAvor>,
        .machine = kMachine,
        .preload = {"bg_front.png"},
        .payPages = &kPayPages,
        .quirks = {.keepsWinCounter = true},
    });
    return kTitle;
}

Ref<CRidazAvor> CRidazAvor::create(const slot::Title& own) { return slot::opened<CRidazAvor>(own); }

void CRidazAvor::InitVal() {
    CSlotBase::InitVal();
    CopyReelArray(kSampleStrips);
    m_StopCounter = {};
    m_MoonCount = 0;
    m_LineWin = m_MultiplierExtra = m_MoonMoney = m_TotalWin = m_BonusSpinWin = 0;
}

void CRidazAvor::InitPost() {
    CSlotBase::InitPost();
    m_WinCounterX = m_WinCounter->position().x;
    const auto digits = [this](const char* sheet, const char* box, bool shortNumbers) {
        CVMMoneyObject* number = popups::addCounter(m_MachineLayer, Path(sheet), m_Layout.box(box).center());
        number->setZOrder(kEffectDepth);
        number->SetFrameWithFile(m_Folder, sheet, sheet, CVMMoneyObject::kPlain, shortNumbers);
        return number;
    };
    m_JackpotDigits = digits("jackpot_num_ridazavor", "jackpot", false);
    m_TotalBetDigits = digits("totalbet_num", "totalBet", true);
    m_BetDigits = digits("bet_num", "lineBet", true);
    // The texts stay hidden under the digits that show their amounts.
    for (CVMText* text : {m_JackpotText, m_LineBetText, m_TotalBetText}) {
        text->SetFontSize(kBarTextSize);
        text->SetColor(text == m_LineBetText ? kLineBetTextColour : kBlack);
        text->setVisible(false);
    }
    m_BetList->SetBetFontSize(23);
    m_BetList->SetImageNumberPath("selectbet_num", "selectbet_num_disable");
    UpdateBetLineCount();
    SetJackpotValue();
    // Above the reels and clipped to them: the slate wilds, and over them the fixed symbols.
    m_SlateLayer = m_ReelClip->addChild(Node::create());
    m_FixedLayer = m_ReelClip->addChild(Node::create());
    m_EffectLayer = AddWindowLayer(kEffectDepth);
    m_BonusTotalCounter = AddNumber(*this, m_PayoutFont, m_Layout.box("bonusTotal").center(), kEffectDepth);
    // The bonus's total is written with its sign before the digits.
    m_BonusTotalCounter->SetFrameWithFile(m_Folder, m_PayoutFont, m_PayoutFont, CVMMoneyObject::kSigned,
                                          false);
    m_BonusTotalCounter->setVisible(false);
    // The total outlasts the closing banner and stands alone over the reels: on a plate of its own.
    CWinPlate::placeUnder(*m_BonusTotalCounter);

    const auto effect = [this](int id, const std::string& name, Node& layer, int z = 0) {
        CSlotIcon* icon = layer.addChild(CSlotIcon::create(m_Folder, name, id), z);
        icon->setVisible(false);
        return icon;
    };
    m_PayoutEffect = effect(10'000, "payout_eff", *this);
    m_PayoutEffect->setPosition(m_Layout.box("winCounter").center() + Vec2{0, 50} -
                                m_PayoutEffect->contentSize().center());
    const char* frames[]{"reeldelay_top", "reeldelay_left", "reeldelay_right", "reeldelay_down"};
    // The frame stands over the scatters and moons greeted inside it.
    for (int piece = 0; piece < std::ssize(frames); ++piece)
        m_ReelDelayFrame[piece] = effect(piece + 1, frames[piece], *m_EffectLayer, kEffectDepth);
    for (CSlotIcon*& scatter : m_ScatterEffects) {
        scatter = m_EffectLayer->addChild(GetIconObjectByID2(ScatterEffect));
        scatter->setVisible(false);
    }
    for (int reel = 0; reel < kReels; ++reel) {
        m_BonusStartIcons[reel] = effect(reel + 1, "icon_ridazavor_bonus_start", *m_EffectLayer);
        ScaleAboutMiddle(*m_BonusStartIcons[reel], kMoonScale);
    }

    playNormalSound();
    Observe(CRidazAvorBonusIntro::kNotice, [this] { OnBonusInDone(); });
    Observe("USER_SLOT_RIDAZAVOR_BONUS_OUT_DONE", [this] { OnBonusOutDone(); });
    Observe("USER_SLOT_RIDAZAVOR_BONUS_UNICORN_IN_DONE", [this] { showBonusUI(); });
    Observe("USER_SLOT_RIDAZAVOR_BONUS_MOON_IN_DONE", [this] { showBonusUI(); });
}

void CRidazAvor::makeWinLineDrawer() {
    CSlotBase::makeWinLineDrawer();
    m_WinLineDrawer->setAllLine(kLinePoints);
}

// The numbers stand beneath the lines drawn over them, and beneath the console's digits: those on the left
// from 45 across, those on the right from 883, each at the height it is spread to.
void CRidazAvor::makeWinLineNumber() {
    CSlotBase::makeWinLineNumber();
    for (int line = 0; line < std::ssize(m_LineNumbers); ++line) {
        Sprite& number = *m_LineNumbers[line];
        number.setZOrder(slot::kLineNumberDepth);
        number.setAnchorPoint({0, 0.5f});
        number.setPositionX(NumberedOnLeft()(line, m_LineCount) ? kLeftNumberX : kRightNumberX);
    }
}

void CRidazAvor::UpdateBetLineCount() {
    CSlotBase::UpdateBetLineCount();
    if (m_BetDigits) m_BetDigits->MakeMoneySprite(m_LineBet);
    if (m_TotalBetDigits) m_TotalBetDigits->MakeMoneySprite(m_LineBet * kLineCount);
}

int CRidazAvor::SetJackpotValue() {
    const int tier = CSlotBase::SetJackpotValue();
    if (m_JackpotDigits) m_JackpotDigits->MakeMoneySprite(m_JackpotWinnable);
    return tier;
}

void CRidazAvor::PlayMusic(std::string_view name) const {
    core::sound().StopBackGroundMusic();
    PlayBackgroundMusic(name);
}

void CRidazAvor::UpdateReelArray() {
    if (m_SpinState == slot::SpinState::Spinning) CopyReelArray(stripsFor(m_Mode));
}

Ref<CSlotIcon> CRidazAvor::CreateNewIconById(int id) {
    Ref<CSlotIcon> icon = CSlotBase::CreateNewIconById(id);
    if (icon && id == Moon) ScaleAboutMiddle(*icon, kMoonScale);
    return icon;
}

// Still placed by its lower left corner as it stands unscaled, as every symbol is.
void CRidazAvor::ScaleAboutMiddle(CSlotIcon& icon, float scale) {
    icon.setAnchorPoint(kAnchorCenter);
    icon.setPlacedByCorner(true);
    icon.setScale(scale);
}

Ref<CSlotIcon> CRidazAvor::GetIconObjectByID2(int id) const {
    return slot::makeIcon(kOverlays, id, m_Folder, m_Layout.cell);
}

// Locks

void CRidazAvor::LockReel(int slot) {
    if (slot < 0 || slot >= kLockSlots) return;
    m_LockSlots.set(slot);
    LockControls(true);
}

void CRidazAvor::UnLockReel(int slot) {
    if (slot < 0 || slot >= kLockSlots) return;
    m_LockSlots.reset(slot);
    LockControls(IsLocked());
}

void CRidazAvor::CheckButtonStatus() {
    CSlotBase::CheckButtonStatus();
    if (IsLocked() || m_SpinButton->isEnabled()) return;
    // A touch that a lock cut short leaves no pressed look behind.
    m_SpinButton->unselected();
    m_SpinButton->setEnabled(true);
}

bool CRidazAvor::IsCanAutoRun() {
    return CSlotBase::IsCanAutoRun() && !IsLocked() && m_BonusSpinWin == 0 && slot::nowMs() > m_LastStopTime;
}

// At rest once a click would spin: a second past the last stop too.
bool CRidazAvor::IsAtRest() const {
    return CSlotBase::IsAtRest() && !IsLocked() && slot::nowMs() - m_LastStopTime > kClickPause;
}

// The spin

// A click hurries the running reels of the normal game. Otherwise it starts a spin a second after the last
// stop, and it sounds in the normal game whether or not it does.
void CRidazAvor::OnSpinClick() {
    checkSoundResources("OnSpinClick");
    if (m_IsControlsLocked || IsWinCounting()) return;
    // The settings stay as they are: a spin that starts turns the top bar off itself.
    if (m_Mode == NormalMode) core::sound().PlayInstanceSound(kClickSound);
    OnSpinathonHide();
    if (m_SpinState == slot::SpinState::Spinning && m_Mode == NormalMode && IsPaidSpin() &&
        !m_BetTouchArea->isEnabled()) {
        m_IsFastSpin = true;
    } else if (slot::nowMs() - m_LastStopTime > kClickPause) {
        RunReel();
    }
}

bool CRidazAvor::RunReel() {
    if (IsLocked() || !CSlotBase::RunReel()) return false;
    removeSlateWild();
    removeNotFixedIcon();
    m_LastStopTime = 0;
    m_NextStopStage = kReels - 1;
    m_IsWildSound = m_IsMoonSound = false;
    m_HoldSteps = 0;
    ClearColorTranform(true);
    ClearColorTranform2(*m_FixedLayer, true);
    if (m_Mode == NormalMode) {
        m_FixedLayer->removeAllChildren();
        cleanScene();
        removeSceneIcon();
        CMiscFunc::PurgeMemoryLite();
    } else if (m_FreeSpinLeft > 0) {
        --m_FreeSpinLeft;
        m_LastStopTime = slot::nowMs() + kBonusSpinPause;
        bonus_Spinleft();
    }
    for (Node* piece : m_ReelDelayFrame) piece->setVisible(false);
    return true;
}

void CRidazAvor::OnEnterFrame() {
    CSlotBase::OnEnterFrame();
    // In a bonus game a popup holds the title's own steps as well, until it closes.
    if (m_Mode != NormalMode && CheckPopupList()) {
        ++m_HeldFrames;
        return;
    }
    winCoinSpritePumping();
    CountFrames();
}

void CRidazAvor::StoppedSpin() {
    // Every reel that no longer turns has its stage, the first reel at stage 4 and the last at 0.
    for (; m_NextStopStage >= 0 && m_NextStopStage >= m_MovingReelCount; --m_NextStopStage) {
        const int reel = kReels - 1 - m_NextStopStage;
        if (reel % 2 == 0) playScatterEffect(reel);
        playBonusEffect(reel);
        if (reel == 2 || reel == 3) checkReelWait(reel + 1);
        playReelStopSound();
        if (reel == kReels - 1 && IsReelDelayShown()) playLazyReelStopSound();
    }
    if (m_StepsLeft != 0) return;
    for (Node* piece : m_ReelDelayFrame) piece->setVisible(false);
    CSlotBase::StoppedSpin();
}

void CRidazAvor::playScatterEffect(int reel) {
    const int before = m_Window.count(Scatter, reel);
    if (reel > 0 && before < reel / 2) return;
    CSlotIcon* effect = m_ScatterEffects[reel / 2];
    for (int row = 0; row < kRows; ++row) {
        if (m_Window[reel][row] != Scatter) continue;
        effect->setPosition(m_Layout.cellInWindow({reel, row}) - effect->contentSize().center());
        effect->setVisible(true);
        effect->StartAnimation();
        playScatterAppearSound();
    }
}

void CRidazAvor::playBonusEffect(int reel) {
    if (reel >= kScatterSoundReels && getSpecificSymbolCount(Moon, reel + 1) < kMoonMinimum) return;
    CSlotIcon* icon = m_BonusStartIcons[reel];
    // From the bottom row up; the reel's greeting ends at a fixed moon, greeted when it was placed.
    for (int row = 0; row < kRows; ++row) {
        if (!isMoon(m_Window[reel][row]) && m_FixedCells[reel][row] != FixedMoon) continue;
        if (m_FixedCells[reel][row] > 100) break;
        icon->setPosition(m_Layout.cellInWindow({reel, row}) - icon->contentSize().center());
        icon->setVisible(true);
        icon->StartAnimationOnce();
        playMoonAppearSound();
    }
}

int CRidazAvor::getSpecificSymbolCount(int symbol, int reels) const {
    int count = 0;
    for (int reel = 0; reel < reels; ++reel) {
        for (int row = 0; row < kRows; ++row)
            count += m_Window[reel][row] == symbol || m_FixedCells[reel][row] == FixedMoon;
    }
    return count;
}

// Moons on the first reels keep the others turning a whole strip longer, inside a frame.
void CRidazAvor::checkReelWait(int reel) {
    if (getSpecificSymbolCount(Moon, reel) < kMoonMinimum) return;
    m_HoldSteps += kReelWaitSteps;
    CountFeature("reel_wait");
    ShowReelDelayFrame(reel);
    playLazyReelSound();
}

// The pieces stand centred on the reel's edges, placed from its box rather than from fixed points, so that
// they frame the reel whatever the size of their pictures; the frame slides on by one reel's pitch.
void CRidazAvor::ShowReelDelayFrame(int reel) {
    const Rect box = m_Layout.reelBox(reel);
    const Vec2 origin = m_Layout.window.origin();
    const std::array<Vec2, 4> places{{{box.center().x, box.maxY()},
                                      {box.x, box.center().y},
                                      {box.maxX(), box.center().y},
                                      {box.center().x, box.y}}};
    const bool slides = IsReelDelayShown();
    for (std::size_t piece = 0; piece < places.size(); ++piece) {
        CSlotIcon* frame = m_ReelDelayFrame[piece];
        const Vec2 at = places[piece] - origin - frame->contentSize().center();
        if (slides) {
            frame->runAction(moveTo(kFrameSlide, at));
        } else {
            frame->setPosition(at);
            frame->setVisible(true);
            frame->StartAnimationOnce();
        }
    }
}

bool CRidazAvor::ControlJackpotRetry(Stops& targets) {
    slot::JackpotOdds odds = GetJackpotOdds(slot::PartyCut::TwoJackpotsInThree);
    odds.unroundedThinning = true;
    return slot::steerJackpot(OutcomeAt(targets), odds, core::random());
}

bool CRidazAvor::CheckIfHitReel(const Stops& targets) {
    const slot::Window window = WindowAt(targets);
    return window.count({Moon, FixedMoon}) >= kMoonMinimum || CSlotBase::CheckIfHitReel(targets);
}

std::string CRidazAvor::CurrentFeature() const {
    switch (m_Mode) {
        case RouletteMode: return "roulette";
        case MoonBonus: return "moon_bonus";
        case UnicornBonus: return "unicorn_bonus";
        default: return CSlotBase::CurrentFeature();
    }
}

// A bonus is last seen on its outro with the total; after that the screen is the base game's.
std::string CRidazAvor::ShownFeature() const {
    return m_BonusTotalShown ? std::string(kBaseGame) : CurrentFeature();
}

// Sample reels and memory

void CRidazAvor::displaySampleReel(bool /*unused*/) {
    EmptyLayers();
    m_HitList.clear();
    CopyReelArray(kSampleStrips);
    m_ReelPos = {};
    m_StopCounter = {};
    RedisplayReel();
}

void CRidazAvor::EmptyLayers() {
    cleanScene();
    m_FixedLayer->removeAllChildren();
    m_SlateLayer->removeAllChildren();
}

void CRidazAvor::cleanScene() {
    for (Node* layer : {m_FixedLayer, m_SlateLayer}) {
        for (const auto& child : layer->children()) {
            child->setVisible(false);
            child->stopAllActions();
        }
        layer->removeAllChildren();
    }
}

void CRidazAvor::removeNotFixedIcon() {
    for (const char* sheet :
         {"icon_ridazavor_bonus_tb_x3", "icon_ridazavor_bonus_tb_x28", "icon_ridazavor_bonus_tb_x130",
          "icon_ridazavor_wild_multi_x2", "icon_ridazavor_wild_multi_x3", "icon_ridazavor_wild_multi_x4"})
        removeCache(sheet);
}

void CRidazAvor::removeSceneIcon() {
    for (const char* sheet :
         {"icon_ridazavor_wild_multi_common", "icon_ridazavor_wild_start", "icon_ridazavor_wild_x1"})
        removeCache(sheet);
    removeNotFixedIcon();
    TextureCache::instance().purge();
}

void CRidazAvor::removeCache(const char* name) const {
    SpriteFrameCache::instance().removeSheet(Path(std::string(name) + ".plist"));
}

void CRidazAvor::OnDelayMemoryClear() {
    cleanScene();
    removeSceneIcon();
    CMiscFunc::PurgeMemoryLite();
}

// Shading

void CRidazAvor::ChangeColorTranform(CSlotIcon& icon, bool bright) {
    icon.setOpacity(bright ? kOpaque : kDimOpacity);
    const Color color = bright ? kWhite : kDimColor;
    icon.setColor(color);
    // The middle and low symbols are animations: their pieces take the colour too, however deep they lie. The
    // veil over them keeps its own.
    if (icon.m_Id < Middle1 || icon.m_Id > Low4) return;
    if (const Ref<Node> animation = icon.childByTag(CSlotIconCcbi::kAnimationTag))
        setChildColor({animation}, color);
}

void CRidazAvor::setChildColor(const std::vector<Ref<Node>>& nodes, Color color) {
    for (const Ref<Node>& node : nodes) {
        node->setColor(color);
        setChildColor(node->children(), color);
    }
}

void CRidazAvor::ClearColorTranform(bool bright) { ClearColorTranform2(*m_IconLayer, bright); }

void CRidazAvor::ClearColorTranform2(Node& layer, bool bright) {
    for (const auto& child : layer.children()) {
        if (auto* icon = dynamic_cast<CSlotIcon*>(child.get())) ChangeColorTranform(*icon, bright);
    }
}

void CRidazAvor::allIconBright() { ClearColorTranform(true); }

void CRidazAvor::allIconDim() {
    ClearColorTranform(false);
    ClearColorTranform2(*m_SlateLayer, false);
}

void CRidazAvor::StopReel() {
    CSlotBase::StopReel();
    for (const auto& child : m_SlateLayer->children()) {
        if (auto* icon = dynamic_cast<CSlotIcon*>(child.get())) icon->StopAnimation();
    }
}

}  // namespace ridazavor
