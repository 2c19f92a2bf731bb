#include "titles/wild/machine.h"

namespace wild {

using namespace engine;

namespace {

enum Depth { kRevolver = 6, kDoor = 8 };
// Over the win counter, which shows the trigger's win through the show, and over the top bar.
constexpr int kCowboyDepth = 12;

constexpr const char* kPluralCaption = "game/slot/wild/text_freespins.png";
constexpr float kLightSeconds = 0.6f;
constexpr Vec2 kCowboyStart{210, 120};
constexpr float kCowboyTop = 160;
constexpr float kCowboyRisePerFrame = 3;
constexpr int kCowboyOpacity = 250;
constexpr int kCowboyFadePerFrame = 5;

}  // namespace

void CSlotWild::BuildWildMode() {
    const Rect door = m_Layout.box("door");
    m_Door = m_ReelClip->addAt(CWildSteel::create(m_Folder), door.origin() - m_Layout.window.origin(), kDoor);
    // On the cabinet's edge beside the last reel, drawn down to its box, so that it covers no cell.
    const Rect revolver = m_Layout.box("revolver");
    m_Revolver = m_MachineLayer->addAt(CWildFreeSpin::create(m_Folder), revolver.center(), kRevolver);
    m_Revolver->setScale(revolver.size().width / m_Revolver->contentSize().width);
    m_Revolver->setVisible(false);
    m_Cowboy = addChild(CWildCowboy::create(m_Folder), kCowboyDepth);
    // Over the front and, as the later of its pictures, over the lines' badges too.
    m_WildModeLight = m_MachineLayer->addAt(Sprite::create(Path("bg_back2.png")),
                                            m_BgFront->boundingBox().center(), kLineEffectDepth);
    m_WildModeLight->setOpacity(0);
    m_FreeSpinPanel->SetChangeTextImage(kPluralCaption);

    Observe(CWildSteel::kClosed, [this] { OnBeginWildMode(); });
    // The notice comes before the frame's schedules. Taken among them, it resumes the frame loop as a
    // schedule does, from the next frame: the cowboy stands at his start for the frame in which he shows.
    Observe(CWildFreeSpin::kLoaded,
            [this] { scheduleOnce("setFreeSpin", 0, [this](float) { OnSetFreeSpin(); }); });
    Observe(CWildCowboy::kShot, [this] { OnCowboyShot(); });
    Observe(CWildSteel::kOpened, [this] { OnEndWildMode(); });
}

void CSlotWild::StartWildMode() {
    PlayAlone(Path("sound/wild_intro.mp3"));
    m_WildModeLight->runAction(fadeIn(kLightSeconds));
    std::array<int, CWildSteel::kWilds> multipliers{};
    for (int row = 0; row < CWildSteel::kWilds; ++row)
        multipliers[row] = multiplierAt(m_RunningMultiplier + row);
    m_Door->setVisible(true);
    m_Door->StartWildMode(multipliers);
}

void CSlotWild::OnBeginWildMode() {
    BeginFreeSpins(0);  // counted as they were won; the panel shows them later
    m_Phase = Phase::WildMode;
    m_Revolver->setVisible(true);
    m_Revolver->SetFreeSpin(m_FreeSpinLeft);
}

void CSlotWild::OnSetFreeSpin() {
    DisplayEnterBonusMode();
    LockControls(false);
}

void CSlotWild::DisplayEnterBonusMode() {
    CSlotBaseFruit::DisplayEnterBonusMode();
    m_ShotCount = 0;
    m_Cowboy->ShowCowboy(m_FreeSpinLeft);
    m_Cowboy->m_Figure->setOpacity(kCowboyOpacity);
    m_Cowboy->setPosition(kCowboyStart);
    m_Cowboy->setVisible(true);
    m_IsCowboyEntering = true;
}

// A frame's step of the cowboy's rise, or of his fade once he has shot.
void CSlotWild::MoveCowboy() {
    if (m_IsCowboyEntering) {
        // He may pass the top by a point or two, and stands at it on the next frame.
        if (m_Cowboy->position().y < kCowboyTop) {
            m_Cowboy->setPositionY(m_Cowboy->position().y + kCowboyRisePerFrame);
            return;
        }
        m_Cowboy->setPositionY(kCowboyTop);
        m_IsCowboyEntering = false;
        m_Cowboy->StartAnimation();
    } else if (m_IsCowboyLeaving) {
        m_Cowboy->m_Figure->setOpacity(std::max(m_Cowboy->m_Figure->opacity() - kCowboyFadePerFrame, 0));
        if (m_Cowboy->m_Figure->opacity() > 0) return;
        m_IsCowboyLeaving = false;
        OnCowboyGone();
    }
}

void CSlotWild::OnCowboyShot() {
    m_Door->ShotWildIcon(m_ShotCount++);
    if (m_ShotCount < CWildSteel::kWilds) return;
    m_IsCowboyLeaving = true;
}

// The strips of wild mode go under the reels; the window stays the trigger's until the first free spin.
void CSlotWild::OnCowboyGone() {
    m_Cowboy->setVisible(false);
    m_Door->setVisible(false);
    UpdateReelArray();
    CMiscFunc::PurgeMemoryLite();
    EndSpinEarly(m_AutoDelay);
}

void CSlotWild::CountFreeSpin() {
    m_FreeSpinWin += m_LastWin;
    m_FreeSpinPanel->SetFreeSpin(--m_FreeSpinLeft);
    m_FreeSpinPanel->SetChangeTextImage(m_FreeSpinLeft == 1 ? Path("text_freespin.png") : kPluralCaption);
    if (m_FreeSpinLeft == 0) DisplayBonusEnd();
}

void CSlotWild::StopWildMode() {
    m_Door->setVisible(true);
    m_Door->ClearWildIcon();
    m_Door->StopWildMode();
    m_WildModeLight->runAction(fadeOut(kLightSeconds));
    m_Phase = Phase::Closing;
    UpdateReelArray();
    // The last spin's win and lines stay as the door rises; only its symbols stop playing.
    m_HitList.clear();
    RedisplayReel();
}

void CSlotWild::OnEndWildMode() {
    EndFreeSpins();
    m_Phase = Phase::Normal;
    m_Door->setVisible(false);
    m_Revolver->ResetFreeSpin();
    m_Revolver->setVisible(false);
    // What they paid stands for auto-play's delay at least.
    const Money total = std::exchange(m_FreeSpinWin, 0);
    ShowFeatureTotal(total);
    EndSpinEarly(total > 0 ? 0 : m_AutoDelay);
}

}  // namespace wild
