#include "titles/vezizedud/machine.h"

#include "engine/log.h"

namespace vezizedud {

using namespace engine;

namespace {

constexpr Vec2 kPayoutEffect{slot::kScreen.width / 2, 140};  // over the win counter
constexpr float kPayoutEffectSeconds = 1;
constexpr int kDimmedOpacity = 230;
constexpr Color kDimmedColor{66, 66, 66};
constexpr double kPumpPeak = 1.19;

// The leprechaun and the wilds play their hit and then their turn; the middle and low symbols stand as their
// still picture and play their animation file in its place.
constexpr int kLeprechaunFrames = 20;
constexpr int kWildFrames = 25;
using enum slot::IconKind;
constexpr slot::SymbolArt kSymbols[]{
    {Jackpot, "icon_vezizedud_jackpot"},
    {Scatter, "icon_vezizedud_scatter"},
    {Leprechaun, "icon_vezizedud_leprechaun", TwoAni, "icon_vezizedud_leprechaun_turn", kLeprechaunFrames},
    {Horseshoe, "CIcon_horseshoe", Ccbi2Sprite, "icon_horseshoe"},
    {Hat, "CIcon_hat", Ccbi2Sprite, "icon_hat"},
    {Beer, "CIcon_beer", Ccbi2Sprite, "icon_beer"},
    {Pipe, "CIcon_pipe", Ccbi2Sprite, "icon_pipe"},
    {Spade, "CIcon_spade", Ccbi2Sprite, "icon_spade"},
    {Diamond, "CIcon_diamond", Ccbi2Sprite, "icon_diamond"},
    {Heart, "CIcon_heart", Ccbi2Sprite, "icon_heart"},
    {Clover, "CIcon_clover", Ccbi2Sprite, "icon_clover"},
    {Wild, "icon_wild_hit", TwoAni, "icon_wild_turn", kWildFrames},
    {Wild1x, "icon_multiwild_1x_hit", TwoAni, "icon_multiwild_1x_turn", kWildFrames},
    {Wild2x, "icon_multiwild_2x_hit", TwoAni, "icon_multiwild_2x_turn", kWildFrames},
    {Wild3x, "icon_multiwild_3x_hit", TwoAni, "icon_multiwild_3x_turn", kWildFrames},
    {Wild4x, "icon_multiwild_4x_hit", TwoAni, "icon_multiwild_4x_turn", kWildFrames},
    {Wild5x, "icon_multiwild_5x_hit", TwoAni, "icon_multiwild_5x_turn", kWildFrames},
};

constexpr slot::MachineData kMachine = CSlotBaseBonusLayer::withFamily({
    .strips = kSampleStrips,
    .symbols = kSymbols,
    .pays = &kPays,
    .lines = kLines,
    .lineRules = kLineRules,
    .moduli = kModuli,
    .bonusSpins = kLadderPrizes,
    .style = {.lineColor1 = {0, 255, 0, 204},
              .lineColor2 = {255, 255, 255, 204},
              .freeSpinPanel = false,  // the ladder's prizes are counted on the pot's panel
              .lineDepth = CSlotBaseBonusLayer::kRaisedLayer,
              .betList = {.spacing = -1,
                          .normalColor = {224, 225, 158},
                          .selectedColor = {239, 236, 0},
                          .fontSize = 23},
              .betButton = false},
    // All the multiplier wilds' lines show at once, and one pulse a second later counts their money in.
    // Under a popup the count stands still until it closes; the way into the ladder keeps its time.
    .layerShow = {.dimming = {.opacity = kDimmedOpacity, .color = kDimmedColor},
                  .underPopup = {.countsInBaseGame = false, .enteringBonus = true},
                  .times = {.beforeMultipliers = 0.5f,
                            .afterNoWin = 0.5f,
                            .afterWin = 2,
                            .afterPopup = 4.5f,
                            .autoPlayExtra = 0.5f},
                  // The opening 2.55 s after the scatters, unshaded, the normal screen giving way under it
                  // to the ladder 0.45 s later, the pots 2 s after that. The symbols went with the opening,
                  // and the reels stay empty under the ladder.
                  .entry = {.announcement = 2.55f,
                            .intro = 2.45f,
                            .normalAfterIntro = 0.45f,
                            .shade = false,
                            .sampleReels = false},
                  .pump = {.startScale = 0, .peak = kPumpPeak, .hold = 0.3f, .afterPop = 1, .once = true}},
});

constexpr int kBarTextSize = 20;

// From the reels' left edge over the middle of each reel to their right one, by rows from the bottom up.
constexpr auto kLinePoints = slot::pointedPaths(slot::kLines40, {105, 181, 332, 483, 634, 785, 855},
                                                std::array<float, kRows>{139, 258, 377, 496});

}  // namespace

const slot::Title& title() {
    static const slot::PayPages kPayPages{
        .count = 6,
        .texts = {slot::jackpotRow(), slot::priced(2, Wild), slot::priced(3, 11, Leprechaun)},
        .columns = {{1, {1, 2}, 1, 19}, {2, {2}, 2, 21}, {5, slot::numbers(3, 11), 2, 16}},
        .color = {33, 75, 4},  // on pale cards
    };
    static const slot::Title kTitle = slot::catalogued({
        .gameType = 67,
        .create = slot::sceneOf<CVezizEdud>,
        .machine = kMachine,
        .preload = {"bg_paytable.png"},
        .payPages = &kPayPages,
    });
    return kTitle;
}

CVezizEdud::~CVezizEdud() {
    logInfo("~CVezizEdud()");
    if (m_Ladder) m_Ladder->Dispose();
}

void CVezizEdud::makeWinLineDrawer() {
    CSlotBaseBonusLayer::makeWinLineDrawer();
    m_WinLineDrawer->setAllLine(kLinePoints);
}

void CVezizEdud::InitPost() {
    CSlotBaseBonusLayer::InitPost();
    for (CVMText* text : {m_JackpotText, m_LineBetText, m_TotalBetText}) {
        text->SetFontSize(kBarTextSize);
        text->SetColor(kWhite);
    }
    for (int reel = 0; reel < kReels; ++reel) {
        m_ScatterEffects[reel] =
            m_DirectedLayer->addChild(CSlotIcon::create(m_Folder, "icon_vezizedud_scatter2", reel + 1), 1);
        m_ScatterEffects[reel]->setVisible(false);
    }
    makeNormalEffects();
}

// What the normal screen shows over its reels: the hold's glow, the multiplier payout's burst and the cells'
// glows. The bonus goes without them.
void CVezizEdud::makeNormalEffects() {
    if (m_HoldEffect) return;
    m_HoldEffect = m_DirectedLayer->addChild(CSlotIcon::create(m_Folder, "cion_starglow_appear", 44));
    m_HoldEffect->setVisible(false);
    m_PayoutEffect = m_MachineLayer->addAt(CSlotIcon::create(Path("bonus"), "payout_eff", 0), kPayoutEffect,
                                           slot::kWinEffectDepth);
    m_PayoutEffect->setAnchorPoint({0.5f, 0.5f});
    m_PayoutEffect->setVisible(false);
    m_GlowLayer = m_ReelClip->addChild(Node::create(), -1);
    for (int reel = 0; reel < kReels; ++reel) {
        for (int row = 0; row < kRows; ++row) {
            CSlotIcon* glow = m_GlowLayer->addChild(CSlotIcon::create(m_Folder, "icon_glow", 0));
            setPositionIconReel(*glow, reel, row);
            glow->setVisible(false);
            m_CellGlows[reel][row] = glow;
        }
    }
}

// A sprite of the layers over the reels, at its cell.
void CVezizEdud::setPositionIconReel(CSlotIcon& icon, int reel, int row) const {
    SetReelPosition(icon, {reel, row});
}

void CVezizEdud::removeNormalEffects() {
    if (!m_HoldEffect) return;
    hideCellGlows();
    for (Node* node : std::initializer_list<Node*>{m_HoldEffect, m_PayoutEffect, m_GlowLayer}) {
        node->stopAllActions();
        node->removeFromParent();
    }
    m_HoldEffect = m_PayoutEffect = nullptr;
    m_GlowLayer = nullptr;
    m_CellGlows = {};
    removeCache(m_Folder, {"cion_starglow_appear", "cion_starglow_turn"});
    removeCache(m_Folder + "/bonus", {"payout_eff"});
    TextureCache::instance().purge();
}

bool CVezizEdud::RunReel() {
    // The ladder bonus has no spins of its own.
    if (m_FreeSpinMode) return false;
    if (!CSlotBaseBonusLayer::RunReel()) return false;
    UpdateReelArray();
    m_ColumnCheckedReels = 0;
    m_IsPredictedHit = true;
    m_LastRunLength = 0;
    m_ColumnWildCount = 0;
    m_HoldEndTime = 0;
    clean_FixedSymbol();
    hideColumnEffect();
    hideScatterEffects();
    hideCellGlows();
    return true;
}

// Held reels take no press.
void CVezizEdud::OnSpinClick() {
    if (IsReelHeld() || IsWinCounting()) return;
    CSlotBaseBonusLayer::OnSpinClick();
}

void CVezizEdud::onTouchEnded(const Touch& touch) {
    if (m_FreeSpinMode && m_IsPotTouch && !CheckPopupList()) return checkTouchBonusGoldenPot(touch.location);
    CSlotBaseBonusLayer::onTouchEnded(touch);
}

bool CVezizEdud::IsControlWinningRate() {
    return m_FreeSpinLeft < 1 && !m_FreeSpinMode && !m_IsSpecialMode &&
           CSlotBaseBonusLayer::IsControlWinningRate();
}

// Any line that pays as the strips stand; the first one's run length is kept.
bool CVezizEdud::CheckIfHitReel(const Stops& targets) {
    const slot::Window window = WindowAt(targets);
    m_LastRunLength = 0;
    for (const slot::PayLine& rows : ActiveLines()) {
        const slot::Run run = slot::evaluateLine(slot::LineSymbols(window, rows), kLineRules, kPays);
        if (run.pay > 0) {
            m_LastRunLength = run.count;
            return true;
        }
    }
    return false;
}

bool CVezizEdud::CheckIfHitReel3(const Stops& targets, int length) {
    const bool hit = CheckIfHitReel(targets);
    const slot::Window window = WindowAt(targets);
    for (const int reel : {0, 1}) {
        if (window.countOnReel(Wild, reel) == kRows) return true;
    }
    return hit && m_LastRunLength >= length;
}

// The sample strips stay on show at rest.
void CVezizEdud::UpdateReelArray() {
    if (m_SpinState == slot::SpinState::Spinning && m_StepsLeft > 0) CopyReelArray(kStrips);
}

void CVezizEdud::StoppedSpin() {
    for (; m_ColumnCheckedReels < LandedReelCount(); ++m_ColumnCheckedReels) {
        if (!m_FreeSpinMode) checkReelColumnWild(m_ColumnCheckedReels + 1, false);
    }
    CSlotBaseBonusLayer::StoppedSpin();
}

void CVezizEdud::EnableScatterEffect(int reel, int count) {
    CSlotBaseBonusLayer::EnableScatterEffect(reel, count);
    if (reel % 2 != 0 || count <= reel / 2) return;
    for (int row = 0; row < kRows; ++row) {
        if (m_Window[reel][row] != Scatter) continue;
        CSlotIcon& effect = *m_ScatterEffects[reel];
        effect.stopAllActions();
        effect.setVisible(true);
        SetReelPosition(effect, {reel, row});
        effect.StartAnimationOnce();
    }
}

void CVezizEdud::hideScatterEffects() {
    for (CSlotIcon* effect : m_ScatterEffects) {
        effect->stopAllActions();
        effect->setVisible(false);
    }
}

// The scored window shows its scatters itself.
void CVezizEdud::OnScored() {
    if (m_Window.count(Scatter, kReels) > 0) hideScatterEffects();
    showCellGlows();
    // Plain wilds that win with no multiplier taking part are heard as the result shows.
    if (m_MultiplierCellCount < 1 && plainWildHits() > 0) PlayInstanceSound("wild_hitting.mp3");
}

int CVezizEdud::plainWildHits() const {
    int hits = 0;
    for (int reel = 0; reel < kReels; ++reel) {
        for (int row = 0; row < kRows; ++row) hits += m_Window[reel][row] == Wild && IsHit({reel, row});
    }
    return hits;
}

void CVezizEdud::setPumpingEffect() {
    CSlotBaseBonusLayer::setPumpingEffect();
    if (!m_PayoutEffect) return;
    m_PayoutEffect->stopAllActions();
    m_PayoutEffect->setVisible(true);
    m_PayoutEffect->StartAnimationOnce();
    m_PayoutEffect->runAction(
        sequence(delay(kPayoutEffectSeconds), call([this] { hideMultiPayoutEffect(); })));
}

void CVezizEdud::hideMultiPayoutEffect() {
    if (!m_PayoutEffect) return;
    m_PayoutEffect->stopAllActions();
    m_PayoutEffect->setVisible(false);
}

void CVezizEdud::showCellGlows() {
    for (int reel = 0; reel < kReels; ++reel) {
        for (int row = 0; row < kRows; ++row) {
            const int symbol = m_Window[reel][row];
            if (symbol < Horseshoe || symbol > Clover || !IsHit({reel, row}) || !m_CellGlows[reel][row])
                continue;
            m_CellGlows[reel][row]->setVisible(true);
            m_CellGlows[reel][row]->StartAnimation();
        }
    }
}

void CVezizEdud::hideCellGlows() {
    for (const auto& reel : m_CellGlows) {
        for (CSlotIcon* glow : reel) {
            if (!glow) continue;
            glow->StopAnimation();
            glow->setVisible(false);
        }
    }
}

std::optional<Vec2> CVezizEdud::FeatureTap() const {
    if (!m_FreeSpinMode || !m_IsPotTouch || !m_Pots[0]) return std::nullopt;
    return m_Pots[0]->worldBoundingBox().center();
}

std::string CVezizEdud::CurrentFeature() const {
    return m_FreeSpinMode ? "ladder" : CSlotBaseBonusLayer::CurrentFeature();
}

}  // namespace vezizedud
