// Three scatters give seven free spins on the bonus strips under a board of four wanted posters, one for each
// pirate, whose multipliers start at 2 and grow by one after each free spin in which their pirate paid, up
// to 5. And the cannon, which may multiply any spin's win.
#include "titles/pirate/machine.h"

namespace pirate {

using namespace engine;

namespace {

constexpr float kScattersShown = 2.02f;
constexpr float kIntroScale = 0.8f;
constexpr float kBonusScreenFor = 4.0f;
constexpr float kPosterStep = 0.4f;
constexpr float kPaperFlyAt = 0.5f;
constexpr float kLabelAt = 1.0f;
constexpr float kPosterShowStep = 1.5f;
constexpr float kCannonSoundAt = 1.68f;
constexpr float kCannonAmountAt = 0.32f;
constexpr float kCannonShown = 2.0f;
constexpr float kCountUpStep = 0.02f;
constexpr float kOutroFor = 2.0f;
// What the free spins paid, under the outro's words until it goes.
constexpr Vec2 kOutroTotalFoot{480, 118};
constexpr float kOutroTotalFor = 3.6f;
constexpr float kOutroTotalFade = 0.4f;
constexpr float kNormalScreenAt = 0.5f;

struct Poster {
    const char* file;
    float x;
    const char* picture;
};
constexpr std::array<Poster, kPirates> kPosters{{
    {"jeff.ccbi", -105, "bonus/jeff_multi.png"},
    {"ian.ccbi", -35, "bonus/ian_multi.png"},
    {"camila.ccbi", 35, "bonus/camila_multi.png"},
    {"jack.ccbi", 105, "bonus/jack_multi.png"},
}};
// The intro, the board and the outro stand with the reels, under the bets' and the jackpot's texts; a
// pirate's extra over the board.
constexpr int kBonusShowDepth = slot::kReelsDepth;
constexpr int kPirateExtraDepth = 6;
constexpr int kLabelTag = 1;
constexpr float kPosterScale = 0.45f;  // four side by side over the bet area

}  // namespace

// The won lines and the win go, the scatters light up, then the intro plays.
void CPirate::PlayScatter() {
    CountFeature("free_spins");
    setSchedulerOff();
    ClearHitStatus(false);
    m_HitList = m_Window.find(Scatter);
    DisplayWindow(kDimmed);
    PlayBackgroundMusic("Bgm_bonus.mp3");
    // The bonus's timed steps go on under a popup, as the machine layer's do.
    m_Steps.wait(kScattersShown).runsOn().then([this] { showBonusIntro(); }).runsOn();
}

void CPirate::showBonusIntro() {
    m_IconLayer->setVisible(false);
    m_BgFront->setVisible(false);
    m_bonusIn->setScale(kIntroScale);
    m_bonusIn->setVisible(true);
    // Its timeline's end (or its time-out) opens the bonus, in that frame.
    m_bonusIn->play([this] { initBonusMode(); });
    holdWhileBonusShowIsOn();
}

void CPirate::holdWhileBonusShowIsOn() {
    m_isBonusShowOn = true;
    m_Steps.until([this] { return !m_isBonusShowOn; }).runsOn();
}

void CPirate::endBonusShow() {
    m_isBonusShowOn = false;
    setSchedulerOn();
}

void CPirate::initBonusMode() {
    for (int poster = 0; poster < kPirates; ++poster)
        m_pirateMulti[kFirstPosterTag + poster] = kStartPosterMultiplier;
    m_bonusIn->setVisible(false);
    m_bonusIn->stop();
    if (!m_board) {
        const Ref<Animation> board = createCCbi("bonus_multi.ccbi", "ccbi/");
        board->setTag(kBoardTag);
        m_board = m_MachineLayer->addAt(board, m_Layout.box("board").center(), kBonusShowDepth);
        for (int poster = 0; poster < kPirates; ++poster) {
            const Ref<Animation> file = createCCbi(kPosters[poster].file, "ccbi/");
            file->setTag(kFirstPosterTag + poster);
            file->setScale(kPosterScale);
            m_posters[poster] = m_board->addAt(file, {kPosters[poster].x, 0}, 4);
        }
    }
    for (Animation* poster : m_posters) {
        poster->setVisible(false);
        poster->removeChildByTag(kLabelTag);
    }
    m_board->setVisible(true);
    m_board->play([this] { showWantedAll(); });
    SwitchScreen(true);
    AwardFreeSpins(kBonusFreeSpins);
    ProbabilitySetting();
    ShowFreeSpinCount();
    UpdateReelArray_Fake(true);
    PlayInstanceSound("plank.mp3");
    after(kBonusScreenFor, [this] { endBonusShow(); });
}

// The bonus's screen, or the base game's.
void CPirate::SwitchScreen(bool bonus) {
    m_LineBetText->setVisible(!bonus);
    m_TotalBetText->setVisible(!bonus);
    m_BetTouchArea->setVisible(!bonus);
    if (m_BetButton) m_BetButton->setVisible(!bonus);
    m_BgMenu->setImage(Path(bonus ? "bonus/bouns_bg_menu.png" : "bg_menu.png"));
    m_BgBack->setImage(Path(bonus ? "bonus/bonus_bg_back.png" : "bg_back.png"));
    m_IconLayer->setVisible(true);
    m_BgFront->setVisible(true);
}

// The first poster at once, as the board's animation ends, and each other 0.4 s after the one before.
void CPirate::showWantedAll() {
    startBonusMultiBoardAnimation(0);
    for (int poster = 1; poster < kPirates; ++poster) {
        m_board->runAction(sequence(delay(poster * kPosterStep),
                                    call(this, [this, poster] { startBonusMultiBoardAnimation(poster); })));
    }
}

void CPirate::startBonusMultiBoardAnimation(int poster) {
    Animation* file = m_posters[poster];
    file->setOpacity(kOpaque);
    file->play();
    file->setVisible(true);
    file->runAction(sequence(delay(kPaperFlyAt), call(this, [this] { PlayInstanceSound("paperFly.mp3"); }),
                             delay(kLabelAt - kPaperFlyAt),
                             call(this, [this, poster] { addBonusMulti(poster); })));
}

// The poster's label, "x2" to "x5".
void CPirate::addBonusMulti(int poster) {
    Animation* file = m_posters[poster];
    file->removeChildByTag(kLabelTag);
    const int multiplier = m_pirateMulti[kFirstPosterTag + poster];
    const Ref<Animation> label = createCCbi(engine::format("x%d.ccbi", multiplier), "ccbi/");
    label->setTag(kLabelTag);
    file->addChild(label);
    label->play();
    file->runAction(sequence(delay(kPaperFlyAt), call(this, [this] { PlayInstanceSound("paperFly2.mp3"); })));
}

// After a free spin in which pirates paid: the won lines and the win go, the multipliers grow by one, up to
// 5, and their posters show them anew.
void CPirate::changePirateMultiBoard() {
    CountFeature("poster_board");
    ClearHitStatus(true);
    float at = 0.1f;
    for (int poster = 0; poster < kPirates; ++poster) {
        if (!m_pirateHit[poster]) continue;
        int& multiplier = m_pirateMulti[kFirstPosterTag + poster];
        if (multiplier <= kMaxPosterMultiplier - 1) ++multiplier;
        engine::logInfo("changePirateMultiBoard %d", poster);
        Animation* file = m_posters[poster];
        if (Node* label = file->childByTag(kLabelTag)) {
            label->runAction(sequence(delay(at), removeSelf()));
        }
        file->runAction(sequence(delay(at), call(this, [this] { PlayInstanceSound("multipleChange.mp3"); }),
                                 fadeOut(0.2f), fadeIn(0.001f)));
        m_board->runAction(sequence(delay(at + kPosterStep),
                                    call(this, [this, poster] { startBonusMultiBoardAnimation(poster); })));
        at += kPosterStep;
    }
    m_Steps.wait(at + 1.0f).runsOn().then([this] { setSchedulerOn(); }).runsOn();
}

// Each paying pirate's extra is counted in after the lines, one after another.
void CPirate::showPirateMultiImage() {
    float at = 0;
    for (int poster = 0; poster < kPirates; ++poster) {
        if (!m_pirateHit[poster]) continue;
        const Ref<Sprite> picture = Sprite::create(Path(kPosters[poster].picture));
        picture->setAnchorPoint({0.5f, 0.5f});
        picture->setScale(0.5f);
        picture->setOpacity(0);
        const Ref<Sprite> multiplier = Sprite::create(
            Path(engine::format("bonus/multi%d.png", m_pirateMulti[kFirstPosterTag + poster])));
        multiplier->setAnchorPoint({0.5f, 0.5f});
        multiplier->setVisible(false);
        picture->addAt(multiplier, {85, 70});
        multiplier->runAction(sequence(delay(at + 0.5f), show(), ease(Ease::BounceInOut, scaleTo(0.5f, 1.2f)),
                                       delay(0.5f), removeSelf()));
        Sprite* shown = m_MachineLayer->addAt(picture, {100, 30}, kPirateExtraDepth);
        shown->runAction(sequence(delay(at), spawn(fadeIn(0.2f), scaleTo(0.5f, 1.0f), moveBy(0.5f, {0, 70})),
                                  call(this, [this, poster] { pirateMultiIncreaseMoney(poster); }),
                                  delay(1.0f), removeSelf()));
        at += kPosterShowStep;
    }
    m_effectDelay += at;
}

void CPirate::pirateMultiIncreaseMoney(int index) {
    m_WinCounter->StartIncreaseAnimation(m_lineTotal, m_pirateWin[index], false, kCountUpStep);
    showPayoutEffect();
    m_lineTotal += m_pirateWin[index];
}

// The cannon fires over the reels and its multiplier counts the win up.
void CPirate::multiple_AllWins_MoneyProcess() {
    if (!m_cannon) {
        const Ref<CSlotIcon> cannon = CreateNewIconById(kCannonId);
        cannon->setScale(2.0f);
        cannon->setAnchorPoint({0, 0.5f});
        cannon->setTag(kCannonId);
        m_cannon = m_MachineLayer->addAt(cannon, {0, kPlayArea.height / 2 + 50}, slot::kOverCabinetDepth);
    }
    m_cannon->setVisible(true);
    m_cannon->StartAnimationOnce();
    m_cannon->runAction(sequence(
        delay(kCannonSoundAt), call(this, [this] { PlayInstanceSound("cannon.mp3"); }),
        delay(kCannonAmountAt),
        call(this, [this, multiplier = m_cannonMulti, from = m_lineTotal,
                    extra = m_cannonWin] { multiple_AllWins_MoneyProcess1(multiplier, from, extra); }),
        delay(kCannonShown), call(this, [this] { removeAllWin(); })));
}

void CPirate::multiple_AllWins_MoneyProcess1(int multiplier, Money from, Money extra) {
    const Vec2 centre = m_cannon->contentSize().center();
    for (const auto& [file, depth, lift] :
         {std::tuple{engine::format("allwins_%d.png", multiplier), 2, -22.0f},
          std::tuple{std::string("allwins_text.png"), 1, 22.0f}}) {
        const Ref<Sprite> picture = Sprite::create(Path(file));
        picture->setAnchorPoint({0.5f, 0.5f});
        picture->setScale(0.1f);
        picture->setOpacity(0);
        m_cannon->addAt(picture, centre + Vec2{0, lift}, depth)
            ->runAction(spawn(fadeIn(0.5f), scaleTo(0.6f, 0.5f)));
    }
    m_WinCounter->StartIncreaseAnimation(from, extra, false, kCountUpStep);
    showPayoutEffect();
}

void CPirate::removeAllWin() {
    m_cannon->setVisible(false);
    m_cannon->removeAllChildren();
}

// The free spins are over: the outro, then the base game.
void CPirate::showBonusOutro() {
    removeLineWild();
    m_Held.clear();
    m_HitList.clear();
    hideWinCoin();
    hideAllLinesAndNumber();  // the reels they ran over are hidden
    m_IconLayer->setVisible(false);
    m_BgFront->setVisible(false);
    m_bonusOut->setVisible(true);
    // Its timeline's end (or its time-out) brings the end of the bonus, in that frame.
    m_bonusOut->play([this] { endBonusMode(); });
    holdWhileBonusShowIsOn();
    ShowCardTotal(std::exchange(m_FreeSpinWin, 0), kOutroTotalFoot, kOutroTotalFor, kOutroTotalFade);
    core::sound().StopBackGroundMusic();
    PlayInstanceSound("bonus_end.mp3");
}

void CPirate::endBonusMode() {
    after(kOutroFor, [this] {
        m_bonusOut->setVisible(false);
        m_bonusOut->stop();
        StartNormalMode();
    });
}

void CPirate::StartNormalMode() {
    // The board and its posters go with the bonus; the next one makes them again.
    m_MachineLayer->removeChild(std::exchange(m_board, nullptr));
    m_posters = {};
    ProbabilitySetting();
    SwitchScreen(false);
    if (m_FreeSpinPanel) m_FreeSpinPanel->setVisible(false);
    DisplayBonusEnd();
    UpdateReelArray_Fake(false);
    PlayBackgroundMusic("Bgm.mp3");
    engine::TextureCache::instance().purge();  // what nothing shows any more
    after(kNormalScreenAt, [this] { endBonusShow(); });
}

}  // namespace pirate
