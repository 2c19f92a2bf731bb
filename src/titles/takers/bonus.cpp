#include "titles/takers/machine.h"

namespace takers {

using namespace engine;

namespace {

constexpr int kUsualStagger = slot::ReelStepper{}.m_StopStagger;
// Long enough for the lasers to be drawn before the first reel stops.
constexpr int kFreeSpinStagger = 50;
constexpr int kBeamOpacity = 200;
constexpr int kIntroTag = 1001;
constexpr int kOutroTag = 1002;  // and the runners' after it, by their index

struct Runner {
    const char* file;
    int index;
    float height;
    // Each waits (index - 1) x 0.2 s before it sets off, and its timeline with it.
    float delay() const { return (index - 1) * 0.2f; }
};
constexpr Runner kRunners[]{{"green", 3, 175}, {"blue", 2, 220}, {"red", 1, 90}};

}  // namespace

void CTakers::PlayScatter() {
    Highlight(m_Window.find(Scatter));
    // The bonus's own times go on under a popup; its first free spin waits for it to close.
    m_Steps.timed(2.02f, [this] { showBonusIntro(); });
}

void CTakers::showBonusIntro() {
    // A file that cannot be read plays for no time, and the free spins are set up at once.
    auto* intro =
        m_MachineLayer->addAt(createCCbi("bonus_in", "ccbi/"), m_Layout.window.center(), kSceneDepth);
    intro->setTag(kIntroTag);
    intro->play();
    PlayBackgroundMusic("bonus_bg.mp3");
    m_Steps.wait(intro->duration()).runsOn().then([this] { initBonusMode(); }).runsOn().wait(2).runsOn();
}

void CTakers::initBonusMode() {
    m_BgBack->setOpacity(kDimmed);
    m_MachineLayer->removeChildByTag(kIntroTag);
    m_StopStagger = kFreeSpinStagger;
    EnterFreeSpins(kFreeSpins);
    UpdateReelArray_Fake(1);
}

void CTakers::playLaser() {
    m_IsLaserRunning = true;
    m_Lasers = Lasers::draw(core::random());
    // Each beam lies along its row or down its reel from the window's edge, its picture's height centred on
    // the line: the row's beam hangs from its lower left corner, a reel's, turned, from its upper left.
    const auto fire = [this](Sprite* beam, Vec2 anchor, Vec2 from, float angle, float length, float wait) {
        beam->setAnchorPoint(anchor);
        beam->setPosition(from);
        beam->setRotation(angle);
        beam->setScaleX(0);
        beam->setOpacity(kBeamOpacity);
        beam->setVisible(true);
        beam->runAction(sequence(delay(wait), call([this] { PlayInstanceSound("scatter.mp3"); }),
                                 scaleTo(0.5f, length / beam->contentSize().width, 1)));
    };
    const Rect& window = m_Layout.window;
    const float halfBeam = m_Beams[0]->contentSize().height / 2;
    const auto over = [&](int reel) {
        return Vec2{m_Layout.cellCentre({reel, 0}).x + halfBeam, window.y + window.height};
    };
    fire(m_Beams[0], {0, 0}, {window.x, m_Layout.cellCentre({0, m_Lasers.row}).y - halfBeam}, 0, window.width,
         0.1f);
    fire(m_Beams[1], {0, 1}, over(m_Lasers.reels[0]), 90, window.height, 0.4f);
    fire(m_Beams[2], {0, 1}, over(m_Lasers.reels[1]), 90, window.height, 0.7f);
    after(2.2f, [this] { stopLaser(); });
}

void CTakers::HideLasers() {
    for (Sprite* beam : m_Beams) beam->setVisible(false);
}

bool CTakers::SetTakersWild() {
    m_TakerWilds = turnTakers(m_Window, m_Lasers);
    if (m_TakerWilds.empty()) return false;
    PlayInstanceSound("takers_wild.mp3");
    DisplayWindow();
    for (const Cell cell : m_TakerWilds) IconAt(cell)->StartAnimationOnce();
    return true;
}

void CTakers::clearWildIcon() { m_TakerWilds.clear(); }

void CTakers::addBorder(Cell cell) {
    m_IconLayer2->addAt(Sprite::create(), m_Layout.cellInWindow(cell), kBorderDepth)
        ->runAction(repeatForever(CMiscFunc::GetAnimationFromPlist(Path("line_box"), CSlotIcon::kOnceFrame)));
}

void CTakers::RecordMultipliers(const slot::Window& valued) {
    m_Multipliers.clear();
    for (const Cell cell : valued.find({DoubleWild, TripleWild})) {
        if (IsHit(cell)) m_Multipliers.emplace_back(cell.reel, cell.row, kLineRules.multiplier(valued[cell]));
    }
}

void CTakers::showTakersWildMultiAction() {
    CountFeature("taker_multiplier");
    MarkMoment("multiplied");
    showMoneyIncrease();
    for (const CPsycheMultiply& record : m_Multipliers) {
        auto* badge =
            m_IconLayer2->addAt(Sprite::create(Path(format("superwild_multix%d.png", record.multiply))),
                                m_Layout.cellInWindow(record.position), kMultiplierDepth);
        badge->setScale(0.5f);
        badge->runAction(sequence(spawn(rotateBy(0.3f, 720), scaleTo(0.5f, 1)), scaleTo(0.2f, 0.8f), delay(2),
                                  removeSelf()));
    }
    PlayInstanceSound("takers_multi.mp3");
}

void CTakers::showMoneyIncrease() {
    CountUpExtra(m_BaseWin, m_LastWin - m_BaseWin);
    // The count stops every action of the counter's own as its ticks begin and as they end, so the swell is
    // run from beside it.
    const auto scaleCounter = [this](double scale) {
        m_WinCounter->setScale(static_cast<float>(scale), static_cast<float>(scale));
    };
    constexpr float kSwell = 1.2f;
    m_CounterPump->stopAllActions();
    m_CounterPump->runAction(
        sequence(ease(Ease::BackOut, tween(0.5f, m_WinCounter->scale(), kSwell, scaleCounter)),
                 tween(0.1f, kSwell, kCounterScale, scaleCounter),
                 call([this] { m_WinCounter->setScaleWithAlign(kCounterScale); })));
    showPayoutEffect();
}

void CTakers::showPayoutEffect() {
    m_PayoutEffect->runAction(sequence(show(), m_PayoutEffect->GetAnimate(CSlotIcon::kOnceFrame), hide()));
}

void CTakers::showBonusOutro() {
    core::sound().StopBackGroundMusic();
    PlayInstanceSound("bonus_end.mp3");
    clearWildIcon();
    ClearHitStatus(false);
    m_IconLayer2->removeAllChildren();
    auto* outro = m_MachineLayer->addAt(
        slot::loadAnimation("bonus_out", "game/slot/takers/ccbi/", slot::kAnimationResolution),
        m_Layout.window.center(), kSceneDepth);
    outro->setTag(kOutroTag);
    outro->play();
    for (const Runner& each : kRunners) {
        auto* runner = m_MachineLayer->addAt(createCCbi(each.file, "ccbi/"),
                                             {slot::kScreen.width + 260, each.height}, kRunnerDepth);
        runner->setTag(kOutroTag + each.index);
        // Its timeline sets off as the runner does.
        if (each.delay() > 0) {
            runner->runAction(sequence(delay(each.delay()), call([runner] { runner->play(); })));
        } else {
            runner->play();
        }
        runner->runAction(
            sequence(delay(each.delay()), moveBy(1.5f, {-slot::kScreen.width - 473, 0}), removeSelf()));
    }
    HideLasers();
    m_Steps.timed(3.5f, [this] {
        m_MachineLayer->removeChildByTag(kOutroTag);
        endBonusMode();
    });
}

void CTakers::endBonusMode() {
    m_BgBack->setOpacity(kOpaque);
    m_StopStagger = kUsualStagger;
    UpdateReelArray_Fake(0);
    LeaveFreeSpins();
    m_Steps.timed(2.5f, [this] { startNormalRun(); });
}

void CTakers::startNormalRun() {
    TextureCache::instance().purge();
    PlayBackgroundMusic("bg.mp3");
}

}  // namespace takers
