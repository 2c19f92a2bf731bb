// The firecracker pick: three rounds, in each of which six firecrackers are dealt a stage's six awards at
// random; the player picks one (or one is picked after 15 s) and it bursts for its award, the largest
// bursting all six. Each award goes into the bonus pot, which is paid when the rounds are over.
#include "core/misc_func.h"
#include "titles/zudovizodar/machine.h"

namespace zudovizodar {

using namespace engine;

namespace {

constexpr slot::PickClock kPickClock = slot::PickClock::seconds(15, 7);
constexpr float kFireCrackerPitch = 123;
// From the firecracker origin: the firecrackers, the burst-all and the blank stand there by their lower left
// corners (as every CSlotIcon does), the none and grey burst-all pictures by their centres, and the award
// numbers' holders by their origins.
constexpr Vec2 kFireCracker{-18, -139};
constexpr Vec2 kNone{72, 90};
constexpr Vec2 kBurstAllPicture{40, -66};
constexpr Vec2 kBlank{-4, 3};
constexpr Vec2 kAwardNumber{48, 7};
constexpr Vec2 kGrayBurstAll{75, 37};
constexpr std::array<Vec2, 2> kCountClips{Vec2{64, 336}, Vec2{896, 336}};
constexpr std::array<Vec2, kPickRounds> kStagePictures{Vec2{160, 50}, Vec2{360, 50}, Vec2{560, 50}};
constexpr Vec2 kAwardSumCounter{797, 15};
constexpr Vec2 kAwardSumLabel{722, 33};  // beside the counter, shown with it
constexpr Vec2 kBanner{480, 280};
constexpr float kNumberRotation = 90;

// The stage fills the frame's opening over the emptied reels and their dividers, inside the frame's rim.
enum Depth { kStageDepth = slot::kFrameDepth, kFireCrackerDepth = 4, kRevealDepth = 7, kPanelDepth = 8 };
enum ClipId { kClipId = 222 };

// The bonus's timers, and the burst, pay, reveal and clean-up that they lead to, run on under a popup; only
// a round's start and a pick wait for it to close.
constexpr float kBeforePicks = 0.5f;
constexpr float kBannerShown = 1.8f;
constexpr float kBeforeAppear = 2;
constexpr float kBeforeReady = 1.5f;
constexpr float kAfterBurst = 1.5f;
constexpr float kAfterFizzle = 1;
constexpr float kBeforeAllSound = 1;
constexpr float kBeforeAllNumbers = 0.5f;
constexpr float kBeforeAllPay = 0.5f;
constexpr float kBeforeReveal = 1;
constexpr float kBeforeCleanUp = 3;
constexpr float kBeforeNextRound = 1;
constexpr float kBeforeNextRoundAfterBigWin = 3.5f;
constexpr float kBeforePopup = 1;
// The picks play with auto-play on: a pick's hand-over comes 0.5 s after its pay, and 1.5 s more after a
// win or 0.5 s more after none; after a big win 2.5 s, or the first whole second after that at which its
// popup has closed.
constexpr float kHandOverAuto = 0.5f;
constexpr float kHandOverWin = 1.5f;
constexpr float kHandOverNoWin = 0.5f;
constexpr float kHandOverBigWin = 2.5f;

constexpr std::array<const char*, kPickRounds> kStagePictureFiles{
    "bonus/bonus_1st.png", "bonus/bonus_2nd.png", "bonus/bonus_final.png"};
constexpr std::array<const char*, kPickRounds> kBanners{
    "zudovizodar_1st_stage.ccbi", "zudovizodar_2nd_stage.ccbi", "zudovizodar_final_stage.ccbi"};

template <class T>
void removeNode(T*& node) {
    if (node) node->removeFromParent();
    node = nullptr;
}

}  // namespace

Vec2 CZudoviZodar::fireCrackerPosition(int position) const {
    return m_FireCrackerOrigin + Vec2{kFireCrackerPitch * static_cast<float>(position), 0};
}

int CZudoviZodar::pickedAward() const {
    const int stage = std::clamp(pickStage(), 0, kPickRounds - 1);
    return kPickAwards[stage][m_Dealt[std::max(m_PickClock.chosen, 0)]];
}

// The bonus layout's empty window stands a moment before the picks' stage covers it.
void CZudoviZodar::bonusStart() {
    StopReel();
    m_Steps.wait(kBeforePicks).runsOn().then([this] { bonusModeStart(); }).runsOn();
}

// The stage and the rounds' panel are set up on time; the first round, like every round, starts once no
// popup stands.
void CZudoviZodar::bonusModeStart() {
    hideReel();
    m_AwardSum = 0;
    makeBonusRoundResult();
    bonusRoundResultReset();
    makeBonusFireCracker();
    m_Steps.then([this] { settingBonusGameRound(); });
}

void CZudoviZodar::makeBonusRoundResult() {
    m_RoundResult = m_MachineLayer->addChild(Node::create(), kPanelDepth);
    m_RoundResult->setVisible(false);
    for (int stage = 0; stage < kPickRounds; ++stage) {
        m_StagePictures[stage] =
            m_RoundResult->addAt(Sprite::create(Path(kStagePictureFiles[stage])), kStagePictures[stage]);
        m_StagePictures[stage]->setVisible(false);
    }
    m_AwardSumCounter = AddNumber(*m_RoundResult, "bonus/Num_bonus_win", kAwardSumCounter);
    m_AwardSumCounter->setVisible(false);
    m_AwardSumLabel = m_RoundResult->addAt(Sprite::create(Path("bonus/award_sum_label.png")), kAwardSumLabel);
    m_AwardSumLabel->setVisible(false);
}

void CZudoviZodar::bonusRoundResultReset() {
    for (Sprite* picture : m_StagePictures) picture->setVisible(true);
    for (Node*& result : m_StageResults) removeNode(result);
    m_RoundResult->setVisible(false);
    m_AwardSumCounter->MakeMoneySprite(0);
    m_AwardSumLabel->setVisible(false);
}

void CZudoviZodar::makeBonusFireCracker() {
    m_PickStage = m_MachineLayer->addAt(Sprite::create(Path("bonus/pick_stage.png")),
                                        m_Layout.window.center(), kStageDepth);
    m_FireCrackerLayer = m_MachineLayer->addChild(Node::create(), kFireCrackerDepth);
    m_RevealLayer = m_MachineLayer->addChild(Node::create(), kRevealDepth);
    m_Stay = {};
}

void CZudoviZodar::settingBonusGameRound() {
    SlotProfitAdjust(false);
    removeNode(m_BetweenRounds);
    hideWinCoin();
    ClearBettingLine();
    m_RoundResult->setVisible(true);
    m_PickClock = {};
    showBonusGameStage();
    for (int i = 0; i < kFirecrackers; ++i) {
        CSlotIcon* appear = m_FireCrackerLayer->addChild(
            CSlotIcon::create(m_Folder + "/bonus", "zudovizodar_bonus_appear", i), kFireCrackerDepth, i);
        appear->setAnchorPoint({0, 0});
        appear->setPosition(fireCrackerPosition(i) + kFireCracker);
        appear->setVisible(false);
    }
    // Timed from the round's start, and a popup holds neither: only the pick waits for it to close.
    m_Steps.timed(kBeforeAppear, [this] { appearFireCracker(); });
    m_Steps.timed(kBeforeReady, [this] { readyFireCracker(); });
    // The pick clock counts from the frame after the dealing, so that its 7 s and 15 s fall on their frames.
    m_Steps.waitFrames(1).runsOn();
    m_Steps.until([this] { return waitFireCrackerPick(); }).runsOn().then([this] { selectFireCracker(); });
}

void CZudoviZodar::showBonusGameStage() {
    const int round = std::clamp(kPickRounds - m_FreeSpinLeft, 0, kPickRounds - 1);
    removeNode(m_StageBanner);
    Ref<Animation> banner = createCCbi(kBanners[round]);
    m_StageBanner = m_MachineLayer->addAt(banner, kBanner, kPanelDepth, kClipId);
    banner->play();
    PlayInstanceSound("popup_appear.mp3");
    after(kBannerShown, [this] { hideBonusGameStage(); });
}

void CZudoviZodar::hideBonusGameStage() { removeNode(m_StageBanner); }

void CZudoviZodar::appearFireCracker() {
    for (const Ref<Node>& node : m_FireCrackerLayer->children()) {
        auto* appear = dynamic_cast<CSlotIcon*>(node.get());
        if (!appear) continue;
        appear->setVisible(true);
        appear->StartAnimationOnce();
    }
    rebuildCountClips();
}

// The time-limit clips, stopped at their first frame.
void CZudoviZodar::rebuildCountClips() {
    for (std::size_t k = 0; k < m_CountClips.size(); ++k) {
        removeNode(m_CountClips[k]);
        Ref<Animation> clip = createCCbi("zudovizodar_count.ccbi");
        m_CountClips[k] = m_MachineLayer->addAt(clip, kCountClips[k], kPanelDepth, kClipId);
        clip->stop();
    }
}

void CZudoviZodar::readyFireCracker() {
    m_Dealt = dealFireCrackers([] { return CMiscFunc::SafeRandom(); });
    m_FireCrackerLayer->removeAllChildren();
    for (int i = 0; i < kFirecrackers; ++i) {
        CSlotIcon* stay =
            m_FireCrackerLayer->addChild(CSlotIcon::create(m_Folder + "/bonus", "zudovizodar_bonus_stay", i),
                                         kFireCrackerDepth, m_Dealt[i]);
        stay->setAnchorPoint({0, 0});
        stay->setPosition(fireCrackerPosition(i) + kFireCracker);
        stay->StartIncreaseAnimation();
        m_Stay[i] = stay;
    }
    m_IsPickEnabled = true;
    m_PickClock = kPickClock;
    CountFeature("firecracker_pick");
}

bool CZudoviZodar::waitFireCrackerPick() {
    switch (m_PickClock.advance()) {
        case slot::PickClock::Beat::Warning: playTimeLimitClip(); break;
        case slot::PickClock::Beat::Due: autoSelectFireCracker(); break;
        default: break;
    }
    return m_PickClock.picked();
}

void CZudoviZodar::playTimeLimitClip() {
    for (Node* clip : m_CountClips) {
        if (auto* animation = dynamic_cast<Animation*>(clip)) animation->play();
    }
}

void CZudoviZodar::autoSelectFireCracker() { m_PickClock.choose(CMiscFunc::SafeRandom() % kFirecrackers); }

void CZudoviZodar::checkTouchBonusFireCracker(Vec2 point) {
    if (m_IsPickLocked) return;
    for (int i = 0; i < kFirecrackers; ++i) {
        if (m_Stay[i] && m_Stay[i]->containsWorldPoint(point)) {
            m_PickClock.choose(i);
            return;
        }
    }
}

void CZudoviZodar::selectFireCracker() {
    m_FreeSpinLeft = std::max(m_FreeSpinLeft - 1, 0);
    // A late pick leaves no clip frozen half way through its count.
    rebuildCountClips();
    const int picked = m_PickClock.chosen;
    for (int i = 0; i < kFirecrackers; ++i) {
        if (i == picked) continue;
        m_Stay[i]->setVisible(false);
        m_None[i] = m_FireCrackerLayer->addAt(Sprite::create(Path("bonus/zudovizodar_bonus_none_01.png")),
                                              fireCrackerPosition(i) + kNone, kFireCrackerDepth);
    }
    m_IsPickEnabled = false;
    m_Stay[picked]->setVisible(false);
    const bool burst = pickedAward() > 0;
    CSlotIcon* shown = m_FireCrackerLayer->addChild(
        CSlotIcon::create(m_Folder + "/bonus", burst ? "zudovizodar_bonus_fire" : "zudovizodar_bonus_fail",
                          picked),
        kFireCrackerDepth);
    shown->setAnchorPoint({0, 0});
    shown->setPosition(fireCrackerPosition(picked) + kFireCracker);
    shown->StartAnimationOnce();
    PlayInstanceSound(burst ? "fireCracker_burst.mp3" : "fireCracker_miss.mp3");
    m_Steps.timed(burst ? kAfterBurst : kAfterFizzle, [this] { resultSelectFireCracker(); });
}

void CZudoviZodar::resultSelectFireCracker() {
    const int picked = m_PickClock.chosen;
    const int award = pickedAward();
    const auto number = [this](int position, int amount, const char* digits) {
        Node* holder = m_RevealLayer->addAt(Node::create(), fireCrackerPosition(position) + kAwardNumber);
        holder->setRotation(kNumberRotation);
        AddNumber(*holder, std::string("bonus/") + digits, {})->MakeMoneySprite(amount);
    };
    if (m_Dealt[picked] == kBurstAll) {
        CountFeature("firecracker_all");
        CSlotIcon* all =
            m_RevealLayer->addAt(CSlotIcon::create(m_Folder + "/bonus", "zudovizodar_bonus_all", 0),
                                 fireCrackerPosition(picked) + kBurstAllPicture);
        all->StartAnimationOnce();
        openAllFireCracker();
        PlayInstanceSound("fireCracker_result.mp3");
        m_Steps.timed(kBeforeAllSound, [this] { playAllFireSoundEffect(); });
        m_Steps.timed(kBeforeAllNumbers, [this] { resultAllFireCracker(); });
        m_Steps.timed(kBeforeAllPay, [this] { selectAllFireCracker(); });
        return;
    }
    if (award == 0) {
        m_RevealLayer
            ->addAt(CSlotIcon::create(m_Folder + "/bonus", "zudovizodar_bonus_blank", 0),
                    fireCrackerPosition(picked) + kBlank)
            ->StartAnimationOnce();
    } else {
        number(picked, award, "num_scroll");
        PlayInstanceSound("fireCracker_result.mp3");
    }
    payFireCrackerRound();
    // A big win's popup opens with the reveal; the clean-up is timed from the pay, through the popup.
    m_Steps.timed(kBeforeReveal, [this] {
        resultOtherFireCracker();
        if (m_PickWasBig) ShareBigHit(m_TotalWin / m_LineBet);
    });
    m_Steps.until(sincePickPaid(kBeforeCleanUp)).runsOn().then([this] { removeFireCracker(); }).runsOn();
}

void CZudoviZodar::openAllFireCracker() {
    for (int i = 0; i < kFirecrackers; ++i) {
        if (i == m_PickClock.chosen) continue;
        removeNode(m_None[i]);
        m_Stay[i]->setVisible(false);
        CSlotIcon* fire = m_FireCrackerLayer->addChild(
            CSlotIcon::create(m_Folder + "/bonus", "zudovizodar_bonus_fire", i), kFireCrackerDepth + 1);
        fire->setAnchorPoint({0, 0});
        fire->setPosition(fireCrackerPosition(i) + kFireCracker);
        fire->StartAnimationOnce();
    }
}

void CZudoviZodar::playAllFireSoundEffect() { PlayInstanceSound("fireCracker_all.mp3"); }

void CZudoviZodar::resultAllFireCracker() {
    const int stage = std::clamp(pickStage(), 0, kPickRounds - 1);
    for (int i = 0; i < kFirecrackers; ++i) {
        if (i == m_PickClock.chosen) continue;
        Node* holder = m_RevealLayer->addAt(Node::create(), fireCrackerPosition(i) + kAwardNumber);
        holder->setRotation(kNumberRotation);
        AddNumber(*holder, "bonus/num_scroll", {})->MakeMoneySprite(kPickAwards[stage][m_Dealt[i]]);
    }
}

void CZudoviZodar::selectAllFireCracker() {
    payFireCrackerRound();
    m_Steps.timed(kBeforePopup, [this] {
        if (m_PickWasBig) ShareBigHit(m_TotalWin / m_LineBet);
    });
    m_Steps.until(sincePickPaid(kBeforeCleanUp)).runsOn().then([this] { removeFireCracker(); }).runsOn();
}

std::function<bool()> CZudoviZodar::sincePickPaid(float seconds) const {
    const auto& director = Director::instance();
    const std::uint64_t due =
        m_PickPaidAt + static_cast<std::uint64_t>(std::lround(seconds * kFramesPerSecond));
    return [&director, due] { return director.frameCount() >= due; };
}

// The hand-over looks again every second while the popup stands.
std::uint64_t CZudoviZodar::PickHandOverFrame() const {
    const std::uint64_t due =
        m_PickPaidAt + static_cast<std::uint64_t>(std::lround(m_PickHandOverAfter * kFramesPerSecond));
    if (m_PickPopupClosedAt <= due) return due;
    const std::uint64_t late = m_PickPopupClosedAt - due;
    return due + (late + kFramesPerSecond - 1) / kFramesPerSecond * kFramesPerSecond;
}

void CZudoviZodar::OnBigWinClose() {
    m_PickPopupClosedAt = Director::instance().frameCount();
    CSlotBaseBonusLayer::OnBigWinClose();
}

// Only the picked award is paid: into the pot, which the end of the bonus pays.
void CZudoviZodar::payFireCrackerRound() {
    const int stage = std::clamp(pickStage(), 0, kPickRounds - 1);
    const int award = pickedAward();
    const Money win = award * m_LineBet;
    m_BaseWin = m_TotalWin = m_LastWin = win;
    m_ShownWin = m_BaseWin;
    m_StagePictures[stage]->setVisible(false);
    removeNode(m_StageResults[stage]);
    Ref<Animation> result = createCCbi(format("zudovizodar_bonusmoney_%d.ccbi", award));
    m_StageResults[stage] = m_RoundResult->addAt(result, kStagePictures[stage], 0, kClipId);
    result->play();
    m_AwardSum += award;
    m_AwardSumCounter->setVisible(true);
    m_AwardSumCounter->MakeMoneySprite(m_AwardSum);
    m_AwardSumLabel->setVisible(true);
    if (m_Dealt[m_PickClock.chosen] == kBurstAll) DisplayBasePayout();
    m_PickPaidAt = Director::instance().frameCount();
    m_PickPopupClosedAt = 0;
    m_IsBigHitMission = m_PickWasBig = win > 0 && CheckBigHitMission(win);
    m_PickHandOverAfter =
        m_PickWasBig ? kHandOverBigWin : kHandOverAuto + (win > 0 ? kHandOverWin : kHandOverNoWin);
    if (win > 0) RunBonusPotAdd();
}

void CZudoviZodar::resultOtherFireCracker() {
    const int stage = std::clamp(pickStage(), 0, kPickRounds - 1);
    for (int i = 0; i < kFirecrackers; ++i) {
        if (i == m_PickClock.chosen) continue;
        if (m_Dealt[i] == kBurstAll) {
            m_RevealLayer->addAt(Sprite::create(Path("bonus/zudovizodar_bonus_all_gray.png")),
                                 fireCrackerPosition(i) + kGrayBurstAll);
            continue;
        }
        Node* holder = m_RevealLayer->addAt(Node::create(), fireCrackerPosition(i) + kAwardNumber);
        holder->setRotation(kNumberRotation);
        AddNumber(*holder, "bonus/num_fail", {})->MakeMoneySprite(kPickAwards[stage][m_Dealt[i]]);
    }
    PlayInstanceSound("fireCracker_other.mp3");
}

void CZudoviZodar::removeFireCracker() {
    m_FireCrackerLayer->removeAllChildren();
    m_RevealLayer->removeAllChildren();
    m_Stay = {};
    m_None = {};
    for (Node*& clip : m_CountClips) removeNode(clip);
    if (m_FreeSpinLeft <= 0) return checkBonusFinish();
    m_RoundResult->setVisible(false);
    removeNode(m_BetweenRounds);
    Ref<Animation> clip = createCCbi("zudovizodar_bg_02.ccbi");
    m_BetweenRounds = m_MachineLayer->addAt(clip, kBanner, kPanelDepth, kClipId);
    clip->play();
    // After a big win whose popup still stood at the clean-up, from its pay, so that the round starts once
    // the popup has closed; one closed before holds it no longer than any pick.
    const std::uint64_t cleanUp =
        m_PickPaidAt + static_cast<std::uint64_t>(std::lround(kBeforeCleanUp * kFramesPerSecond));
    if (m_PickWasBig && (m_PickPopupClosedAt == 0 || m_PickPopupClosedAt > cleanUp)) {
        m_Steps.until(sincePickPaid(kBeforeCleanUp + kBeforeNextRoundAfterBigWin));
    } else {
        m_Steps.wait(kBeforeNextRound).runsOn();
    }
    m_Steps.then([this] { settingBonusGameRound(); });
}

void CZudoviZodar::removeBonusFireCracker() {
    removeNode(m_PickStage);
    removeNode(m_FireCrackerLayer);
    removeNode(m_RevealLayer);
    for (Node*& clip : m_CountClips) removeNode(clip);
    removeNode(m_BetweenRounds);
    m_Stay = {};
    m_None = {};
}

void CZudoviZodar::removeBonusRoundResult() {
    m_StageResults = {};
    m_StagePictures = {};
    m_AwardSumCounter = nullptr;
    m_AwardSumLabel = nullptr;
    removeNode(m_RoundResult);
}

}  // namespace zudovizodar
