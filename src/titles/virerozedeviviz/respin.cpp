// Three tridents or more: they leave the reels, gather, and come back as three stacked trident wilds on reels
// 2, 3 and 4, which stand over one free respin on strips without tridents; their multipliers add up.
#include "titles/virerozedeviviz/machine.h"

#include "core/resource_manager.h"
#include "slot/utils.h"

namespace virerozedeviviz {

using namespace engine;

namespace {

constexpr int kRestBeforeSequence = 1'500;  // ms after the last stop
constexpr int kBannerFrame = 150;
constexpr int kGatherFrame = 300;
constexpr float kGather = 1;
constexpr float kBeforeSlide = 2;
constexpr float kBeforeRespin = 3;
constexpr float kSlideStep = 2;
constexpr float kEffectEndDelay = 0.9f;
constexpr const char* kAnimationFolder = "virerozedeviviz/mermaid_ui/";
constexpr int kReelPitch = 157;
constexpr int kStackLeft = 13;
constexpr int kRowsBelowMiddle = 3;
// Each forming stack stands this far below the window's middle, whatever its height.
constexpr float kFormingDrop = 130.5f;
// This machine counts its sheets' pictures from 0, where our sheets count from 1: the tridents lifted off the
// reels start on their sheet's second picture, the forming stacks on their first.
constexpr int kLiftedTridentFrame = 2;

bool isTridentSymbol(int id) { return id == Trident; }
bool isStackSymbol(int id) { return id >= TridentX1; }

// How far below the window's middle a stack's picture starts, by its id.
float stackDrop(int id) { return id == TridentX1 ? 169 : id == TridentX3 ? 130.5f : 92; }

// In place of the node that `holder` held: one of the title's animation files, at its corner, running its
// timeline; `ended` comes as the timeline ends.
Animation* replaceNode(Sprite& holder, Animation*& node, const char* name, engine::Callback<> ended) {
    if (node) holder.removeChild(std::exchange(node, nullptr));
    node = holder.addChild(slot::loadAnimation(name, ResourceManager::applyResourcePath(kAnimationFolder),
                                               slot::kAnimationResolution));
    node->setAnchorPoint(kAnchorBottomLeft);
    node->setPosition({0, 0});
    node->play(Animation::kDefaultTimeline, std::move(ended));
    return node;
}

}  // namespace

Ref<CVirerozeDevivizReelEffect> CVirerozeDevivizReelEffect::create() {
    auto effect = make<CVirerozeDevivizReelEffect>();
    effect->init();
    return effect;
}

CVirerozeDevivizReelEffect::~CVirerozeDevivizReelEffect() {
    logInfo("~CVirerozeDevivizReelEffect()");
    stopAllActions();
    unscheduleAll();
    removeAllChildren();
}

// A new play starts the picture's time anew: the last one's exit no longer stands.
void CVirerozeDevivizReelEffect::play(int kind) {
    unschedule(&CVirerozeDevivizReelEffect::onDelayExit);
    replaceNode(*this, m_Node, kind == ScatterKind ? "scatter_reel.ccbi" : "bonus_reel.ccbi",
                [this] { onEndPlay(); });
}

void CVirerozeDevivizReelEffect::onEndPlay() {
    scheduleOnce(&CVirerozeDevivizReelEffect::onDelayExit, kEffectEndDelay);
}

void CVirerozeDevivizReelEffect::onDelayExit() {
    if (m_Node) m_Node->setVisible(false);
    stop();
}

void CVirerozeDevivizReelEffect::stop() {
    if (m_Node) removeChild(std::exchange(m_Node, nullptr));
}

Ref<CVirerozeDevivizRespin> CVirerozeDevivizRespin::create() {
    auto banner = make<CVirerozeDevivizRespin>();
    banner->init();
    return banner;
}

CVirerozeDevivizRespin::~CVirerozeDevivizRespin() {
    logInfo("~CVirerozeDevivizRespin()");
    unscheduleAll();
    removeAllChildren();
}

void CVirerozeDevivizRespin::init() { m_State = 0; }

// The timeline's end goes straight to onEndPlay(): the "out" follows in the frame the "in" ends.
void CVirerozeDevivizRespin::play() {
    replaceNode(*this, m_Node, m_State == 0 ? "bonus_respin_in.ccbi" : "bonus_respin_out.ccbi",
                [this] { onEndPlay(); });
}

void CVirerozeDevivizRespin::onEndPlay() {
    if (m_State == 0) {
        if (m_Node) m_Node->stopAllActions();
        m_State = 1;
        return play();
    }
    m_State = 0;
    scheduleOnce(&CVirerozeDevivizRespin::onDelayExit, kEffectEndDelay);
}

void CVirerozeDevivizRespin::stop() {
    if (m_Node) removeChild(std::exchange(m_Node, nullptr));
}

void CVirerozeDevivizRespin::onDelayExit() { stop(); }

// Every frame: the sequence begins once the spin that won it has shown everything. Its frames and times run
// on under a popup.
void CVirerozeDeviviz::checkTridentWild() {
    if (m_BonusStage > 0 || !m_IsTridentPending || !m_IsRespinMode || IsBusy() || m_CountUp.running() ||
        m_IsBonusPaid || m_IsBigHitMission || slot::nowMs() - m_LastStopTime <= kRestBeforeSequence ||
        m_LinesShown < std::ssize(m_WinLines))
        return;
    CountFeature("trident");
    StopReel();
    ClearBettingLine();
    m_TridentFrames = 1;
    hideWinCoin();
    playAndMoveTridentWild();
    core::sound().StopBackGroundMusic();
    PlayBackgroundMusic("trident_BGM.mp3");
    m_IsTridentMusic = true;
    // This frame is the sequence's first; the count goes on from the next.
    m_Steps.waitFrames(1).runsOn();
    m_Steps.until([this] {
        m_IsTridentPending = false;
        ++m_TridentFrames;
        if (m_TridentFrames == kBannerFrame) {
            m_RespinBanner = m_MachineLayer->addAt(CVirerozeDevivizRespin::create(), slot::kScreen.center(),
                                                   slot::kOverCabinetDepth - 2);
            m_RespinBanner->play();
        }
        return m_TridentFrames >= kGatherFrame;
    });
    m_Steps.runsOn();
    m_Steps.then([this] {
        playAndMoveTridentWild3();
        m_TridentFrames = 0;
        if (m_RespinBanner) std::exchange(m_RespinBanner, nullptr)->removeFromParent();
        TextureCache::instance().purge();
    });
    m_Steps.runsOn();
    m_Steps.timed(kGather, [this] { setTridentSymbol(); });
    m_Steps.timed(kBeforeSlide, [this] { moveTridentStack(); });
    // The respin itself waits for any popup to close.
    m_Steps.wait(kBeforeRespin - kBeforeSlide).runsOn().then([this] { stopTridentAction(); });
}

void CVirerozeDeviviz::playAndMoveTridentWild() {
    m_BonusSymbolPositions.clear();
    for (const auto& child : m_IconLayer->children()) {
        auto* icon = dynamic_cast<CSlotIcon*>(child.get());
        if (!icon || !icon->isVisible()) continue;
        icon->StopAnimation();
        icon->setOpacity(icon->m_Id >= TridentX1 ? kStackDimmed : kDimmed);
        if (icon->m_Id == Trident) m_BonusSymbolPositions.push_back(icon->position());
    }
    for (const auto& child : m_OverlayLayer->children()) {
        if (auto* icon = dynamic_cast<CSlotIcon*>(child.get())) {
            icon->StopAnimation();
            icon->setOpacity(kStackDimmed);
        }
    }
    playAndMoveTridentWild2();
}

// Each copy stands where its trident stood, added at the overlay's own depth: they never overlap one another,
// and are gone before the stacks come.
void CVirerozeDeviviz::playAndMoveTridentWild2() {
    for (const Vec2 at : m_BonusSymbolPositions) {
        const Ref<CSlotIcon> icon = CSlotIcon::create(m_Folder, "bonus", Trident, kLiftedTridentFrame);
        icon->setPosition(at);
        m_OverlayLayer->addChild(icon);
        icon->StartAnimationOnce();
    }
}

// Up or down to the middle of the reels, each on its own reel: half a row below the window's middle line, so
// that a trident's cell is centred on it.
void CVirerozeDeviviz::playAndMoveTridentWild3() {
    const float y = m_Layout.cell.height * kRowsBelowMiddle - m_Layout.cell.height / 2;
    for (CSlotIcon* icon : OverlayIcons(isTridentSymbol))
        icon->runAction(moveTo(kGather, {icon->position().x, y}));
}

void CVirerozeDeviviz::setTridentSymbol() {
    m_TridentStartRows = {};
    std::array<Stack, 3> stacks{};
    for (std::size_t index = 0; index < kStackReels.size(); ++index) {
        stacks[index] = drawStack(CMiscFunc::GetRandomIntUnder(10));
        m_TridentStartRows[index] = CMiscFunc::GetRandomIntUnder(stacks[index].highestRow() + 1);
    }
    for (CSlotIcon* icon : OverlayIcons(isTridentSymbol)) {
        icon->StopAnimation();
        icon->setVisible(false);
    }
    PlayInstanceSound("change_trident.mp3");
    for (std::size_t index = 0; index < kStackReels.size(); ++index) {
        const int reel = kStackReels[index];
        const Stack& stack = stacks[index];
        for (int row = m_TridentStartRows[index]; row < m_TridentStartRows[index] + stack.height; ++row)
            m_TridentWild[reel][row] = stack.id;
        const Ref<CSlotIcon> forming =
            CSlotIcon::create(m_Folder, format("trident_wild_%dstack", stack.height), stack.id);
        forming->setPosition({static_cast<float>(kReelPitch * reel - kStackLeft),
                              m_Layout.window.size().height / 2 - kFormingDrop});
        m_OverlayLayer->addChild(forming);
        forming->StartAnimationOnce();
    }
}

void CVirerozeDeviviz::moveTridentStack() {
    std::array<int, kReels> ids{};
    for (CSlotIcon* icon : OverlayIcons(isStackSymbol)) {
        icon->StopAnimation();
        icon->setVisible(false);
        ids[static_cast<std::size_t>((icon->position().x + kStackLeft) / kReelPitch)] = icon->m_Id;
    }
    for (std::size_t index = 0; index < kStackReels.size(); ++index) {
        const int reel = kStackReels[index];
        const int id = ids[reel] > 0 ? ids[reel] : m_TridentWild[reel][m_TridentStartRows[index]];
        const Ref<CSlotIcon> stack = CreateNewIconById(id);
        if (!stack) continue;
        stack->setVisible(true);
        m_OverlayLayer->addChild(stack);
        const float x = CellCorner({reel, 0}).x;
        stack->setPosition({x, m_Layout.window.size().height / 2 - stackDrop(id)});
        const float rowHeight = m_Layout.cell.height;
        stack->runAction(sequence(moveTo(kSlideStep, {x, setTridentEndIconY(id, reel, false)}),
                                  moveTo(kSlideStep, {x, setTridentEndIconY(id, reel, true)}),
                                  moveTo(kSlideStep, {x, rowHeight * m_TridentStartRows[index]})));
    }
}

// The first two stops of a stack's sweep: the end of the reel farther from its row comes last.
float CVirerozeDeviviz::setTridentEndIconY(int id, int reel, bool second) const {
    const auto index = static_cast<std::size_t>(std::ranges::find(kStackReels, reel) - kStackReels.begin());
    const bool low = m_TridentStartRows.at(index) < kRowsBelowMiddle;
    const float top = m_Layout.cell.height * stackOf(id).highestRow();
    return low != second ? 0 : top;
}

void CVirerozeDeviviz::stopTridentAction() {
    m_TridentFrames = 0;
    m_IsFeatureBusy = false;
    m_IsSpecialMode = true;
    m_LastStopTime = 1;  // should the spin not start now, the next frame starts it
    RunReel();
}

void CVirerozeDeviviz::StopTridentMusic() {
    if (!std::exchange(m_IsTridentMusic, false)) return;
    core::sound().StopAndUnloadBackGroundMusic();
}

}  // namespace virerozedeviviz
