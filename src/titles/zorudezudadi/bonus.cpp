#include "titles/zorudezudadi/bonus.h"

#include "core/notification_center.h"
#include "popups/counter.h"

namespace zorudezudadi {

using namespace engine;

namespace {

enum Depth { kReelDepth = 1, kResultDepth };
constexpr int kFramesPerStep = slot::ReelMotion::kUsualFramesPerStep;
constexpr int kBounceFrames = std::ssize(slot::kLongBounce);
// The step that throws the reels to where they will stop.
constexpr int kThrowStep = 5;
// A row's height: only the result's row shows while the reels rest.
constexpr int kCellHeight = 175;
constexpr float kSymbolScale = 0.68f;

constexpr int stepsOf(int reel) { return 25 + 18 * reel; }
// The step in which a reel that has come to the strip's start is put on past it.
constexpr int slipStepOf(int reel) { return stepsOf(reel) - 4; }

}  // namespace

CZorudEzudadiBonusGame::CZorudEzudadiBonusGame(CSlotBase& machine, Money lineBet, Money pot)
    : m_Machine(machine) {
    for (int reel = 0; reel < kMiniReels; ++reel) {
        const int draw = core::random().next();
        m_Stops[reel] = miniStop(draw);
        m_Slips[reel] = m_Stops[reel] != draw % kMiniStops;
        m_Result[reel] = kMiniStrips[reel][m_Stops[reel]];
    }
    m_Win = miniWin(m_Result, pot, lineBet);

    const Rect reels = machine.m_Layout.box("miniReels");
    m_ReelClip = addAt(ClipRectNode::create({0, 0, reels.width, reels.height}), reels.origin(), kReelDepth);
    DisplayReel();
    initAnimation();
    // Already looking when the spin starts, so that its first frame is the one in which the board lets it go.
    schedule(&CZorudEzudadiBonusGame::GeneRateNextReel);
}

Ref<Action> CZorudEzudadiBonusGame::Frames(const char* name, int count, float seconds) const {
    SpriteFrames frames;
    for (int i = 1; i <= count; ++i)
        frames.push_back(
            SpriteFrame::create(m_Machine.Path(format("7pot_bonus/minislot_%s%d.png", name, i))));
    return animate(frames, seconds);
}

void CZorudEzudadiBonusGame::initAnimation() {
    const auto add = [this](const char* name, const char* box) {
        return addAt(Sprite::create(m_Machine.Path(format("7pot_bonus/minislot_%s.png", name))),
                     m_Machine.m_Layout.box(box).center());
    };
    add("back", "miniBack");
    add("reel", "miniReels");
    add("pay_01", "miniPays")->runAction(sequence(Frames("pay_0", 4, 1), call([this] { RunReel(); })));
    for (const char* box : {"miniLeftLamp", "miniRightLamp"})
        add("light1", box)->runAction(repeatForever(Frames("light", 3, 0.2f)));
    add("l_01", "miniLeft")->runAction(repeatForever(Frames("l_0", 2, 0.2f)));
    add("r_01", "miniRight")->runAction(repeatForever(Frames("r_0", 2, 0.2f)));
}

void CZorudEzudadiBonusGame::GeneRateNextReel() {
    if (!m_IsRunning) return;
    ++m_Frame;
    DisplayReel();
    // The result is looked at in steps only, so it is taken at the first step after the last bounce.
    if (m_Frame < stepsOf(kMiniReels - 1) * kFramesPerStep + kBounceFrames || m_Frame % kFramesPerStep != 0)
        return;
    m_IsRunning = false;
    OnResult();
}

// The reels set off from the strip's start, one stop a step, until they are thrown; from then on a reel is
// placed by how many moves it still has to make.
void CZorudEzudadiBonusGame::DisplayReel() {
    ClearReel();
    const Rect box = m_Machine.m_Layout.box("miniReels");
    for (int reel = 0; reel < kMiniReels; ++reel) {
        const int sinceStop = m_Frame - stepsOf(reel) * kFramesPerStep;
        // Its last move is the step before the one in which it stands: it reaches its stop there and runs on
        // over it until the bounce.
        const int steps = m_Frame / kFramesPerStep;
        const int stepsLeft = std::max(stepsOf(reel) - 1 - steps, 0);
        // One that slips stands a stop further back until it is put on, so that it skips the strip's start.
        const int behind = m_Slips[reel] && steps < slipStepOf(reel) ? 1 : 0;
        const int stop = steps < kThrowStep ? steps : m_Stops[reel] - stepsLeft - behind;
        int offset = 0;
        if (sinceStop < 0) offset = m_Frame % kFramesPerStep * kCellHeight / kFramesPerStep;
        if (sinceStop >= 0 && sinceStop < kBounceFrames) offset = slot::kLongBounce[sinceStop];
        for (const int row : {0, 1}) {
            CSlotIcon* icon = GetIconObjectByID(kMiniStrips[reel][slot::wrap(stop + row, kMiniStops)]);
            const Vec2 centre{(reel + 0.5f) * box.width / kMiniReels,
                              box.height / 2 + static_cast<float>(row * kCellHeight - offset)};
            icon->setScale(kSymbolScale);
            icon->setPosition(centre - icon->contentSize().center() * kSymbolScale);
        }
    }
}

CSlotIcon* CZorudEzudadiBonusGame::GetIconObjectByID(int id) {
    if (CSlotIcon* icon = m_IconPool.take(id)) return icon;
    return m_ReelClip->addChild(m_IconPool.add(m_Machine.CreateNewIconById(id)));
}

void CZorudEzudadiBonusGame::OnResult() {
    const Vec2 centre = m_Machine.m_Layout.box("miniWin").center();
    m_ResultBox = addAt(Sprite::create(m_Machine.Path("7pot_bonus/minislot_win.png")), centre, kResultDepth);
    Node* result = addAt(Node::create(), centre, kResultDepth);
    result->setScale(0.7f);
    popups::addCounter(result, "common/popup/bigWin/big_num", {}, CVMMoneyObject::kPlain)
        ->StartIncreaseAnimation(0, m_Win, false, 0.1f);
    runAction(sequence(delay(3), call([this] { EndBonusGame(); })));
}

void CZorudEzudadiBonusGame::EndBonusGame() { core::post(kFinished); }

}  // namespace zorudezudadi
