// The bonus stage: the book opens, the figure walks in, five free spins each read both ways, and the way
// back.
#include "core/misc_func.h"
#include "engine/actions.h"
#include "engine/format.h"
#include "engine/sprite_frame.h"
#include "engine/texture.h"
#include "hud/super_free_spin.h"
#include "titles/oz/flip.h"
#include "titles/oz/machine.h"

using namespace engine;

namespace oz {

namespace {

constexpr int kBookCover = 1;
constexpr int kInsidePage = 2;
enum PanelChild { kPlural = 1, kSingular = 2, kCount = 3 };
constexpr float kCurl = 1.0f;
constexpr float kLayFlat = 0.1f;
constexpr float kNextFreeSpin = 0.7f;
constexpr float kEndPanelFadeOut = 3.0f;
constexpr float kAutoAfterBonus = 2.0f;
constexpr std::array kTransitionPictures{
    "bonus_eff/bonus_book_cover_in.png", "bonus_eff/bonus_book_cover.png",
    "bonus_eff/bonus_book_page_merged.png", "bonus_eff/bonus_dorocy_back.png", "bonus_eff/bonus_village.png"};

}  // namespace

// The reel grants the spins first, because BeginFreeSpins reads the count that prepareFreeSpin()
// has left in m_FreeSpinLeft. The running total starts again from zero for the new series.
void ZEz::afterScatterAnimation() {
    m_Reel->prepareFreeSpin();
    BeginFreeSpins(m_Reel->m_FreeSpinLeft, AutoPlay::AsItWas);
    m_FreeSpinTotal = 0;
    enterBonusStage();
    m_BonusPending = false;
}

void ZEz::enterBonusStage() {
    // The scene is read afresh for each bonus, since goBonusStage() removes it and drops its
    // pictures.
    const auto transition = readScene("SlotOzTransition.ccbi");
    m_Transition = addChild(transition);
    m_Transition->setVisible(true);
    for (const auto& child : m_Transition->children()) child->setVisible(false);
    m_BookCover = m_Transition->childByTag<Node>(kBookCover);
    m_InsidePage = m_Transition->childByTag<Node>(kInsidePage);
    // An empty node stands in for a cover or page that the scene lacks. The turns run on these two
    // nodes and each turn's end calls the next step, so without them the stage would never be
    // reached.
    if (!m_BookCover) m_BookCover = m_Transition->addChild(Node::create(), 0, kBookCover);
    if (!m_InsidePage) m_InsidePage = m_Transition->addChild(Node::create(), 0, kInsidePage);
    m_BookCover->setVisible(true);
    m_BookCover->setOpacity(255);
    m_Transition->play(Animation::kDefaultTimeline, {this, [this] { curlBookCover(); }});
    CMiscFunc::PurgeMemoryLite();
}

void ZEz::curlBookCover() {
    // Everything was hidden but the cover while the opening timeline played. The inside page stays
    // hidden until the cover has turned out of its way.
    for (const auto& child : m_Transition->children()) child->setVisible(true);
    m_InsidePage->setVisible(false);
    // At t = 1 angleAt() gives the cover 2 * kPi / 3, or 120 degrees, and the cover keeps that
    // shape.
    m_BookCover->runAction(
        sequence(ZEzFlipX3D::create(kCurl, true, false), call(this, &ZEz::curlBookCoverInside)));
}

void ZEz::curlBookCoverInside() {
    m_InsidePage->setVisible(true);
    // The page starts at the 120 degrees where the cover stopped and ends at 180, so the two turns
    // look like one leaf.
    m_InsidePage->runAction(
        sequence(ZEzFlipX3D::create(kCurl, false, false), call(this, &ZEz::bonusStageAnimationWalk)));
}

void ZEz::bonusStageAnimationWalk() {
    // A still front turn holds the angle at 0 and ends by giving up the grid that the first turn
    // kept.
    m_BookCover->runAction(ZEzFlipX3D::create(kLayFlat, true, true));
    m_BookCover->setVisible(false);
    prepareBonusStage();
    // Started from the page's turn, which ends before the frame's animations run, the walk takes this frame
    // as its first: the stage comes up in the frame after its end, its whole length after it began.
    m_Transition->play("Walk", {this, [this] { after(0, [this] { goBonusStage(); }); }});
}

void ZEz::prepareBonusStage() {
    m_MainScreen->childByTag<Node>(kBonusFront)->setVisible(true);
    m_MainScreen->childByTag<Node>(kBonusBack)->setVisible(true);
    m_FreeSpinPanel->setVisible(true);
    // The singular text is hidden until showFreeSpinsLeft() chooses between the two.
    if (Node* singular = m_FreeSpinPanel->childByTag<Node>(kSingular)) singular->setVisible(false);
    if (IsSuperFreeSpin() && m_SuperFreeSpinBadge) m_SuperFreeSpinBadge->setVisible(false);
}

void ZEz::goBonusStage() {
    m_Transition->setVisible(false);
    // The cover and the page are children of the transition and all three members are plain
    // pointers, so they are cleared together once it is removed.
    m_Transition->removeFromParent();
    m_Transition = nullptr;
    m_BookCover = m_InsidePage = nullptr;
    TextureCache& cache = TextureCache::instance();
    for (const char* picture : kTransitionPictures) cache.remove(Path(picture));
    freeLines(m_NormalLines, "line/bet_line_%02d_01.png");
    showFreeSpinsLeft();
    CMiscFunc::PurgeMemoryLite();
    scheduleOnce(&ZEz::doFreeSpin, kNextFreeSpin);
}

// The count picture shows the spins left, with the plural or the singular text.
void ZEz::showFreeSpinsLeft() {
    SpriteFrameCache::instance().addSheet(Path("payout_num.plist"));
    const int left = m_Reel->m_FreeSpinLeft;
    if (auto* count = m_FreeSpinPanel->childByTag<Sprite>(kCount)) {
        // Without a frame for the number, the former picture stays.
        if (SpriteFrame* frame = SpriteFrameCache::instance().frame(format("payout_num_%d.png", left)))
            count->setFrame(frame);
        count->setVisible(true);
    }
    // Five spins left show payout_num_5.png with the plural; one or none shows the singular.
    if (Node* plural = m_FreeSpinPanel->childByTag<Node>(kPlural)) plural->setVisible(left >= 2);
    if (Node* singular = m_FreeSpinPanel->childByTag<Node>(kSingular)) singular->setVisible(left < 2);
}

void ZEz::doFreeSpin() {
    // While a popup is open nothing is charged or spun; the held spin is this same method.
    if (HeldByAPopup(&ZEz::doFreeSpin)) return;
    checkLineResource();
    ChargeSpin(false);  // nor is a free spin, which follows by itself
    SlotProfitAdjust();
    m_Reel->freespin();
    // Copied after the reel's spin, so that the room and the panel show the reel's new count.
    m_FreeSpinLeft = m_Reel->m_FreeSpinLeft;
    showFreeSpinsLeft();
}

void ZEz::prepareNormalStage() {
    m_MainScreen->childByTag<Node>(kBonusFront)->setVisible(false);
    m_MainScreen->childByTag<Node>(kBonusBack)->setVisible(false);
    m_FreeSpinPanel->setVisible(false);
    // Hidden by itself as well as with its panel; showFreeSpinsLeft() makes it visible again in
    // the next series.
    if (Node* count = m_FreeSpinPanel->childByTag<Node>(kCount)) count->setVisible(false);
}

void ZEz::goNormalStage() {
    if (IsSuperFreeSpin() && m_SuperFreeSpinBadge) {
        ShowEventBadge();
        setSuperFreeSpinEnabled(false);
    }
    initWinLine();
    freeLines(m_BonusLines, "line/bet_line_bonus_%02d_01.png");
    freeLines(m_ReverseLines, "line/bet_line_bonus_%02d_02.png");
    // The machine is not idle until the three seconds of fading are over, because onNormalStage()
    // sets that state.
    m_FreeSpinEndPanel->runAction(sequence(fadeOut(kEndPanelFadeOut), call(this, &ZEz::onNormalStage)));
    CMiscFunc::PurgeMemoryLite();
}

void ZEz::onNormalStage() {
    PlayBackgroundMusic("oz_bg.mp3");
    m_WinCounter->setVisible(false);
    m_FreeSpinEndPanel->setVisible(false);
    // The fade leaves the panel transparent. Once hidden it gets its full opacity back, or the
    // next series would end with an unseen panel.
    m_FreeSpinEndPanel->setOpacity(255);
    m_SpinState = slot::SpinState::Idle;
    // Automatic play goes on after two seconds; otherwise the buttons are set for the idle state
    // given just above.
    if (m_IsAuto) {
        scheduleOnce(&ZEz::autoSpinByScheduler, kAutoAfterBonus);
    } else {
        CheckButtonStatus();
    }
}

}  // namespace oz
