// The ladder bonus: six golden pots, one picked by the player within ten seconds or at random after them;
// from that trunk the pot climbs the ladder and takes a prize on each level, each counted into the bonus
// pot, which an award board shows at the end. What the pot will come to is known once the trunk is picked,
// so it is captured then, and credited when the board shows it.
#include <algorithm>

#include "core/misc_func.h"
#include "engine/clipping.h"
#include "engine/notifications.h"
#include "slot/win_plate.h"
#include "titles/vezizedud/machine.h"

namespace vezizedud {

using namespace engine;

namespace {

constexpr slot::PickClock kPickClock = slot::PickClock::seconds(10, 4);
constexpr int kLadderPause = 200;  // frames after each prize
constexpr float kPrizeCheck = 2;
constexpr int kTransferShowFrame = 10;
constexpr int kTransferFromFrame = 71;
// The board as wide as the window, low enough that the first prizes stand whole under its top edge at the
// pick, and the trunks reach down to the pots.
constexpr Vec2 kLadderPosition{105, 20};
// A pot's clip draws in the middle of a cell's box, which stands from these points: on its trunk. It is
// touched by the 100 x 100 from the box's corner.
constexpr float kPotY = 100;
constexpr float kPotX = 125;
constexpr float kPotPitch = 113;
constexpr Size kPotBox{100, 100};
constexpr Vec2 kDescription{405, 230};
constexpr float kArrowAbovePot = 70;
constexpr Vec2 kCloud{405, 345};  // over the ladder under the top prizes, still until the pick
constexpr Vec2 kCount{480, 336};
constexpr int kBonusDepth = 4;
// The prize counting in stands above the bonus's total, both 160 points in from the screen's right edge, on
// a plate of their own in the free-spin panel's place.
constexpr Vec2 kPotPanel{812, 45};
constexpr Vec2 kPrizeCounter{slot::kScreen.width - 160, 50};
constexpr Vec2 kTotalCounter{slot::kScreen.width - 160, 10};
constexpr Vec2 kAwardBoard{slot::kScreen.width / 2, 318};
constexpr Vec2 kAwardCounter{slot::kScreen.width / 2 + 23, 100};  // on the board's well, from its corner
constexpr int kResultDepth = 8;
constexpr float kBeforeReady = 0.5f;
constexpr float kBeforeClimb = 0.6f;
constexpr float kBeforeFinishCheck = 0.8f;  // from the top
constexpr float kBeforeFinish = 3.1f;       // from the check
constexpr float kBeforeAward =
    0.1f;  // after the end of the bonus's music, or a second while a prize counts in
constexpr float kAwardAfterTransfer = 1;
constexpr float kBeforePopup = 1;
constexpr float kBoardShown = 2.5f;
constexpr float kBoardShownAfterPopup = 5.5f;
constexpr float kBeforeNormal = 1.5f;
constexpr float kBeforeNormalPlay = 1;
constexpr float kOpeningSound = 0.3f;  // into the opening
// The ids and box of the bonus's clips that the pick does not number.
constexpr int kOpeningId = 222;
constexpr Size kClipBox{146, 119};

// The normal screen's symbols, which the bonus does not show.
constexpr const char* kSymbolSheets[]{
    "icon_vezizedud_jackpot",         "icon_vezizedud_scatter", "icon_vezizedud_leprechaun",
    "icon_vezizedud_leprechaun_turn", "icon_wild_hit",          "icon_wild_turn",
    "icon_multiwild_1x_hit",          "icon_multiwild_1x_turn", "icon_multiwild_2x_hit",
    "icon_multiwild_2x_turn",         "icon_multiwild_3x_hit",  "icon_multiwild_3x_turn",
    "icon_multiwild_4x_hit",          "icon_multiwild_4x_turn", "icon_multiwild_5x_hit",
    "icon_multiwild_5x_turn"};

}  // namespace

void CVezizEdud::removeCache(const std::string& folder, std::initializer_list<const char*> sheets) {
    for (const char* sheet : sheets)
        SpriteFrameCache::instance().removeSheet(folder + "/" + sheet + ".plist");
}

void CVezizEdud::dropPictures(std::initializer_list<const char*> pictures) const {
    for (const char* picture : pictures) SpriteFrameCache::instance().removeFrame(Path(picture));
    TextureCache::instance().purge();
}

// The bonus has a front and a console of its own, and no jackpot text; the normal ones are let go until it
// ends. The ladder comes with them, under the opening; the pot's panel waits for the pots.
void CVezizEdud::setBonusUI() {
    m_JackpotText->setVisible(false);
    m_BgFront->setImage(Path("bg_front_bonus.png"));
    m_BgMenu->setImage(Path("bg_menu_bonus.png"));
    dropPictures({"bg_front.png", "bg_menu.png"});
    settingBonusLadderGame();
}

void CVezizEdud::setNormalUI() {
    m_JackpotText->setVisible(true);
    m_BgFront->setImage(Path("bg_front.png"));
    m_BgMenu->setImage(Path("bg_menu.png"));
    dropPictures({"bg_front_bonus.png", "bg_menu_bonus.png"});
    makeNormalEffects();
}

// Under the opening the normal screen's symbols go, and so do their pictures.
void CVezizEdud::removeSpriteIcons() {
    StopReel();
    ClearReel();
    ClearIconPool();
    for (const char* sheet : kSymbolSheets) SpriteFrameCache::instance().removeSheet(Path(sheet) + ".plist");
    TextureCache::instance().purge();
}

void CVezizEdud::CalculateExtraHit() {
    if (!m_FreeSpinMode && m_IsBonusTrigger) PlayInstanceSound("scatter_hit.mp3");
    CSlotBaseBonusLayer::CalculateExtraHit();
}

void CVezizEdud::scatterBonus_Process() {
    hideCellGlows();
    hideScatterEffects();
    hideColumnEffect();
    CSlotBaseBonusLayer::scatterBonus_Process();
}

void CVezizEdud::bonusStart() { bonusModeStart(); }

// The six pots, the pick within ten seconds, and the climb from the trunk picked.
void CVezizEdud::bonusModeStart() {
    hideReel();
    m_PotPanel->setVisible(true);
    m_BonusTotalCounter->setVisible(true);
    appearGoldenPot();
    // The pick clock keeps time under a popup, and picks a pot when it is up; the pick itself waits for the
    // popup to close.
    m_Steps.wait(kBeforeReady).runsOn().then([this] { readyGoldenPot(); }).runsOn();
    // The clock takes its first tick on the frame after the pots are ready, so that 4 s and 10 s fall on
    // theirs.
    m_Steps.waitFrames(1).runsOn();
    m_Steps.until([this] { return playTimeLimitClip(); }).runsOn();
    // The climb starts its time after the pick, under a popup too.
    m_Steps.then([this] { selectGoldenPot(); })
        .wait(kBeforeClimb)
        .runsOn()
        .then([this] { startLadderGame(); })
        .runsOn();
    // The pot climbs on under a popup; a prize's count into the pot and the wait after it stand still there.
    // The top's sound comes with the pot's arrival there, the bonus's end with the next frame.
    m_Steps.until([this] { return climbLadder(); })
        .runsOn()
        .then([this] { PlayInstanceSound("bonus_fanalpot_sum.mp3"); })
        .runsOn()
        .waitFrames(1)
        .runsOn()
        .then([this] { onFinishLadderGame(); })
        .runsOn();
}

void CVezizEdud::settingBonusLadderGame() {
    // The ladder starts as a spin would, for the boost's books too.
    SlotProfitAdjust(true);
    m_FreeSpinWin = 0;
    hideWinCoin();
    ClearBettingLine();
    const Ref<CLadderGame> ladder = CLadderGame::create(m_Folder);
    // The board stands on the cabinet's back, over the hidden reels and under the front, whose bonus picture
    // has no rods between the reels; it is cut to the window.
    const Rect& window = m_Layout.window;
    m_BoardClip = m_BgBack->addAt(ClipRectNode::create({0, 0, window.width, window.height}),
                                  window.origin() - m_BgBack->position(), kBonusDepth);
    m_Ladder = m_BoardClip->addAt(ladder, onBoard(kLadderPosition), kBonusDepth);
    m_PickClock = kPickClock;
    m_Ladder->initValue();
    m_Ladder->initLayer();
    m_Ladder->makeLadder();
    m_Ladder->setUnitBet(m_LineBet);
    m_Ladder->attachItems(kLadderPrizeTable);
    m_Ladder->drawItems();
    m_Ladder->drawLadder();
    m_Ladder->initTestClip();
    m_Ladder->resetResult();
    NotificationCenter::instance().addObserver(this, CLadderGame::kTakeItemNotice, [this](Object* column) {
        if (m_Ladder) onTakeItemLadderGame(unbox<int>(column));
    });
    createBonusCloud();
    makeBonusRoundResult();
}

void CVezizEdud::createBonusCloud() {
    m_Cloud = m_BoardClip->addAt(CSlotIconCcbi2::create(m_Folder, "cloud", 0, kClipBox), onBoard(kCloud),
                                 kBonusDepth);
}

void CVezizEdud::makeBonusRoundResult() {
    const auto counter = [this](const char* digits, Vec2 at, int mode) {
        CVMMoneyObject* money = m_MachineLayer->addAt(CVMMoneyObject::create(), at, kResultDepth);
        money->SetFrameWithFile(m_Folder + "/bonus", digits, digits, mode, false);
        money->SetAlign(CVMMoneyObject::kCenter);
        return money;
    };
    m_PotPanel = m_MachineLayer->addAt(Sprite::create(Path("bonus/pot_panel.png")), kPotPanel, kResultDepth);
    m_PotPanel->setVisible(false);
    // The prize with its plus.
    m_PrizeCounter = counter("num_payout_totalwin_mini", kPrizeCounter, CVMMoneyObject::kSigned);
    m_PrizeCounter->setVisible(false);
    m_BonusTotalCounter = counter("num_payout_totalwin", kTotalCounter, CVMMoneyObject::kPlain);
    m_BonusTotalCounter->MakeMoneySprite(0);
    m_BonusTotalCounter->setVisible(false);
}

void CVezizEdud::appearGoldenPot() {
    showBonusDescription();
    for (int i = 0; i < kPotCount; ++i) {
        CSlotIconCcbi2* pot =
            m_BoardClip->addAt(CSlotIconCcbi2::create(m_Folder, "golenpot_stay", i, kClipBox),
                               onBoard({kPotX + kPotPitch * i, kPotY}), kBonusDepth);
        pot->setContentSize(kPotBox);  // the box a touch picks it by
        pot->StartAnimation();
        m_Pots[i] = pot;
    }
    m_CountClip = m_MachineLayer->addAt(CSlotIconCcbi2::create(m_Folder, "count", kOpeningId, {}), kCount,
                                        kResultDepth);
    m_CountClip->setVisible(false);
}

void CVezizEdud::showBonusDescription() {
    PlayInstanceSound("bonus_ready.mp3");
    m_Description = m_BoardClip->addAt(CSlotIconCcbi2::create(m_Folder, "description", 0, kClipBox),
                                       onBoard(kDescription), kBonusDepth);
    m_Description->StartAnimation();
    for (int i = 0; i < kPotCount; ++i) {
        m_Arrows[i] =
            m_BoardClip->addAt(CSlotIconCcbi2::create(m_Folder, "arrow", i, kClipBox),
                               onBoard({kPotX + kPotPitch * i, kPotY + kArrowAbovePot}), kBonusDepth);
        m_Arrows[i]->StartAnimation();
    }
}

void CVezizEdud::hideBonusDescription() {
    if (m_Description) m_Description->removeFromParent();
    m_Description = nullptr;
    for (CSlotIconCcbi2*& arrow : m_Arrows) {
        if (arrow) arrow->removeFromParent();
        arrow = nullptr;
    }
}

void CVezizEdud::readyGoldenPot() {
    m_IsPotTouch = true;
    m_PickClock = kPickClock;
    CountFeature("golden_pot_pick");
}

// Ticks at 4 to 8 s, the final one at 9 s, and a pot of its own choosing at 10 s.
bool CVezizEdud::playTimeLimitClip() {
    switch (m_PickClock.advance()) {
        case slot::PickClock::Beat::Warning:
            m_CountClip->setVisible(true);
            m_CountClip->StartAnimation();
            [[fallthrough]];
        case slot::PickClock::Beat::Tick: playTimeLimitSound(false); break;
        case slot::PickClock::Beat::Final: playTimeLimitSound(true); break;
        case slot::PickClock::Beat::Due: autoSelectGoldenPot(); break;
        case slot::PickClock::Beat::None: break;
    }
    return m_PickClock.picked();
}

void CVezizEdud::playTimeLimitSound(bool final) {
    PlayInstanceSound(final ? "bonus_count_final.mp3" : "bonus_count_ing.mp3");
}

void CVezizEdud::autoSelectGoldenPot() {
    const int r = CMiscFunc::SafeRandom();
    m_PickClock.choose(r % kPotCount);
}

void CVezizEdud::checkTouchBonusGoldenPot(Vec2 point) {
    if (m_IsPotAdding) return;
    for (int i = 0; i < kPotCount; ++i) {
        if (m_Pots[i] && m_Pots[i]->containsWorldPoint(point)) {
            m_PickClock.choose(i);
            return;
        }
    }
}

void CVezizEdud::selectGoldenPot() {
    m_IsPotTouch = false;
    hideBonusDescription();
    // The clouds part as the pot is picked.
    m_Cloud->StartAnimation();
    m_Ladder->showBranchRoad();
    m_CountClip->removeFromParent();
    m_CountClip = nullptr;
    const int chosen = m_PickClock.chosen;
    m_PotHit = m_BoardClip->addAt(CSlotIconCcbi2::create(m_Folder, "golenpot_hit", chosen, kClipBox),
                                  m_Pots[chosen]->position(), kBonusDepth);
    m_PotHit->StartAnimation();
    for (CSlotIconCcbi2*& pot : m_Pots) {
        pot->removeFromParent();
        pot = nullptr;
    }
    PlayInstanceSound("bonusPot_Click.mp3");
    m_Ladder->selectTrunk(m_PickClock.chosen);
    // The path is fixed from here on: so is what the pot comes to.
    Money pot = 0;
    for (const int prize : m_Ladder->prizesFrom(m_PickClock.chosen)) pot += prize * m_LineBet;
    CaptureWin(pot);
}

void CVezizEdud::startLadderGame() {
    if (m_PotHit) m_PotHit->removeFromParent();
    m_PotHit = nullptr;
    removeBonusCloud();
    m_Ladder->startMove();
}

void CVezizEdud::removeBonusCloud() {
    if (m_Cloud) m_Cloud->removeFromParent();
    m_Cloud = nullptr;
}

// Past the top the ladder stands paused for good: that is no prize's wait, and a popup holds none of its end.
bool CVezizEdud::climbLadder() {
    if (!CheckPopupList()) decreaseBonusWinMoney();
    if (m_Ladder->isFinished()) return m_Ladder->isFinishShown() && m_TransferCounter == 0;
    if (m_Ladder->isPaused()) checkBonusBigWinPopup();
    return false;
}

// A frame off the climb's wait after a prize, whatever its count into the pot still has to go, none of them
// under a popup. The climb goes on as the wait comes to its end, and only then.
void CVezizEdud::checkBonusBigWinPopup() {
    if (!m_Ladder || !m_Ladder->isPaused() || CheckPopupList()) return;
    if (--m_LadderCountdown != 0) return;
    hideWinCoin();
    m_Ladder->resumeMove();
}

// A prize told while the last one is still going into the pot is not taken.
void CVezizEdud::onTakeItemLadderGame(int column) {
    if (!m_FreeSpinMode || m_IsPotAdding) return;
    m_FreeSpinLeft = std::max(m_FreeSpinLeft - 1, 0);
    m_Ladder->pauseMove();
    m_LadderCountdown = kLadderPause;
    // Besides each frame's, once more when the prize has stood for a while.
    after(kPrizeCheck, [this] { checkBonusBigWinPopup(); });
    const int level = kLadderPrizes - 1 - m_FreeSpinLeft;
    m_TotalWin = m_BaseWin = m_ShownWin = m_Ladder->prizeAt(level, column) * m_LineBet;
    DisplayBasePayout();
    RunBonusPotAdd();
}

void CVezizEdud::RunBonusPotAdd() {
    m_IsPotAdding = true;
    m_TransferCounter = 0;
    m_Transfer = {.shown = m_FreeSpinWin, .pending = m_TotalWin};
    m_FreeSpinWin += m_TotalWin;
    DisplayWinMoney(m_TotalWin);
    keepWinClearOfLadder();
    if (m_Transfer.running()) m_TransferCounter = 1;
    after(1, [this] { endBonusPotAdd(); });
}

namespace {

// What a node and the nodes under it draw, in world points; empty when nothing shows.
Rect drawnBox(const Node& node) {
    if (!node.isVisible()) return {};
    Rect box = node.worldBoundingBox();
    for (const Ref<Node>& child : node.children()) {
        const Rect inner = drawnBox(*child);
        if (inner.isEmpty()) continue;
        if (box.isEmpty()) {
            box = inner;
            continue;
        }
        const float left = std::min(box.x, inner.x), bottom = std::min(box.y, inner.y);
        box = {left, bottom, std::max(box.maxX(), inner.maxX()) - left,
               std::max(box.maxY(), inner.maxY()) - bottom};
    }
    return box;
}

}  // namespace

float CVezizEdud::liftClearOfLadder(const Rect& box) const {
    if (box.isEmpty() || !m_Ladder) return 0;
    const Vec2 corner = m_BoardClip->convertToWorldSpace({0, 0});
    const Rect shown{corner, m_Layout.window.size()};
    std::vector<Rect> kept;
    for (int level = 0; level < kLadderPrizes; ++level) {
        for (int column = 0; column < kPotCount; ++column) {
            const Rect item = drawnBox(m_Ladder->item(level, column));
            if (!item.isEmpty() && item.intersects(shown)) kept.push_back(item);
        }
    }
    Rect pot = m_Ladder->pot().worldBoundingBox();
    pot.height += CLadderGame::kHop;
    kept.push_back(pot);
    const auto clear = [&](float lift) {
        const Rect raised{box.x, box.y + lift, box.width, box.height};
        if (raised.y < shown.y || raised.maxY() > shown.maxY()) return false;
        return std::ranges::none_of(kept, [&](const Rect& other) { return other.intersects(raised); });
    };
    // The nearest such height, a few points at a time either way; none when there is no such height.
    constexpr float kStep = 4;
    for (float lift = 0; lift <= shown.height; lift += kStep) {
        for (const float tried : {lift, -lift}) {
            if (clear(tried)) return tried;
        }
    }
    return 0;
}

void CVezizEdud::keepWinClearOfLadder() {
    m_WinCounter->setPositionY(m_WinCounterFoot);
    const Rect digits = CWinPlate::digitsOf(*m_WinCounter);
    if (digits.isEmpty()) return;
    const Affine toWorld = m_WinCounter->parent()->toWorld();
    const Rect plate =
        toWorld.apply(Rect{digits.x - CWinPlate::kMarginX, digits.y - CWinPlate::kMarginY,
                           digits.width + 2 * CWinPlate::kMarginX, digits.height + 2 * CWinPlate::kMarginY});
    m_WinCounter->setPositionY(m_WinCounterFoot + liftClearOfLadder(plate) / toWorld.d);
}

void CVezizEdud::endBonusPotAdd() { m_IsPotAdding = false; }

void CVezizEdud::decreaseBonusWinMoney() {
    if (m_TransferCounter < 1) return;
    const int frame = ++m_TransferCounter;
    if (frame == kTransferShowFrame) DisplayBonusWinCoin(m_Transfer.pending);
    if (frame < kTransferFromFrame) return;
    const bool done = m_Transfer.tick();
    m_PrizeCounter->MakeMoneySprite(m_Transfer.pending);
    m_BonusTotalCounter->MakeMoneySprite(m_Transfer.shown);
    if (!done) return;
    m_PrizeCounter->setVisible(false);
    m_TransferCounter = 0;
    m_BonusTotalCounter->MakeMoneySprite(m_FreeSpinWin);
}

void CVezizEdud::DisplayBonusWinCoin(Money win) {
    if (win <= 0) return;
    m_PrizeCounter->MakeMoneySprite(win);
    m_PrizeCounter->setVisible(true);
}

void CVezizEdud::onFinishLadderGame() {
    bonusAwardAheadShow();
    // The bonus's close keeps its time under a popup; the board waits for it to close.
    m_Steps.wait(kBeforeFinishCheck).runsOn().then([this] { checkBonusFinish(); }).runsOn();
}

// Once every prize of the ladder is in the pot, the bonus closes.
void CVezizEdud::checkBonusFinish() {
    if (!m_FreeSpinMode || m_FreeSpinLeft > 0 || m_IsSpecialMode) return;
    m_Steps.wait(kBeforeFinish).runsOn().then([this] { bonusModeFinish(); }).runsOn();
}

void CVezizEdud::bonusModeFinish() {
    core::sound().StopBackGroundMusic();
    PlayInstanceSound("end_freespin.mp3");
    RestoreAutoPlay();
    // The board comes at its time under a popup too; only the normal screen after it waits for the popup.
    m_Steps.wait(m_Transfer.running() ? kAwardAfterTransfer : kBeforeAward)
        .runsOn()
        .then([this] { hideBonusUI(); })
        .runsOn();
}

// The spin buttons come back with the board.
void CVezizEdud::hideBonusUI() {
    DisplayBonusEnd();
    bonusAwardBoardShow();
}

// The pot's amount shows as the climb ends, before the board comes up behind it.
void CVezizEdud::bonusAwardAheadShow() {
    if (m_FreeSpinWin <= 0) return;
    m_AwardCounter = m_MachineLayer->addAt(CVMMoneyObject::create(), kAwardCounter, kBlockLayer);
    m_AwardCounter->SetFrameWithFile(m_Folder, "payout_num", "payout_num", CVMMoneyObject::kPlain, false);
    m_AwardCounter->SetAlign(CVMMoneyObject::kCenter);
    m_AwardCounter->setAnchorPoint({0, 0});
    m_AwardCounter->MakeMoneySprite(m_FreeSpinWin);
    // Over the ladder until the board comes, where it hides none of the prizes nor the pot.
    const float lift = liftClearOfLadder(drawnBox(*m_AwardCounter));
    m_AwardCounter->setPositionY(kAwardCounter.y + lift / m_MachineLayer->toWorld().d);
}

void CVezizEdud::bonusAwardBoardShow() {
    hideWinCoin();
    m_WinCounter->setPositionY(m_WinCounterFoot);  // back at its place for the normal screen
    m_TotalWin = m_LastWin = m_FreeSpinWin;
    makeBonusAwardBoard();
    if (m_AwardCounter) {
        m_AwardCounter->setPosition(kAwardCounter);  // back on the board's well
        m_AwardCounter->MakeMoneySprite(m_TotalWin);
    }
    checkBonusTotalPayout();
    DisplayBonusTotalPayout();
    // The board's times run on the clock from here, its popup's included: the board goes at its time, and the
    // normal screen comes at its own or, while a popup still stands, as soon as that closes.
    const float shown = m_IsBigHitMission ? kBoardShownAfterPopup : kBoardShown;
    const std::int64_t boardShownAt = slot::nowMs();
    const auto normalAt = boardShownAt + static_cast<std::int64_t>((shown + kBeforeNormal) * 1000);
    after(shown, [this] { hideBonusAwardBoard(); });
    m_Steps.until([normalAt] { return slot::nowMs() >= normalAt; }).then([this] {
        removeBonusAwardBoard();
        removeBonusLadderGame();
        returnNormalUI();
        // What the bonus won stays in the win field into normal play.
        DisplayWinMoney(m_TotalWin);
    });
    // Normal play starts its time as the normal screen shows, under a popup too.
    m_Steps.wait(kBeforeNormalPlay).runsOn().then([this] { normalModeStart(); }).runsOn();
}

void CVezizEdud::makeBonusAwardBoard() {
    m_Congratulations->setPosition(kAwardBoard);
    m_Congratulations->setOpacity(kOpaque);
    m_Congratulations->setVisible(true);
}

// Reported once, here, whichever popup follows; DisplayBonusTotalPayout credits it.
void CVezizEdud::checkBonusTotalPayout() {
    ReportWin();
    m_IsBigHitMission = m_TotalWin > 0 && CheckBigHitMissionForBonus(m_TotalWin);
    if (m_IsBigHitMission) m_Steps.timed(kBeforePopup, [this] { ShareBigHit(m_TotalWin / m_LineBet); });
}

void CVezizEdud::DisplayBonusTotalPayout() {
    // Under a popup the pot reaches the balance as it closes: a step of the bonus's that waits for it.
    if (CheckPopupList()) {
        m_Steps.then([this] { DisplayBonusTotalPayout(); });
        return;
    }
    if (m_TotalWin <= 0) {
        m_IsBigHitMission = false;
        return;
    }
    // The board's counter shows it, and the balance has it at once, a big win's popup or not; the win field
    // takes it as the board goes, not beside the board's counter, which it would cover.
    hideWinCoin();
    SettleWin();
}

void CVezizEdud::hideBonusAwardBoard() { removeBonusRoundResult(); }

void CVezizEdud::removeBonusRoundResult() {
    const auto remove = [](auto*& node) {
        if (node) node->removeFromParent();
        node = nullptr;
    };
    remove(m_PrizeCounter);
    remove(m_BonusTotalCounter);
    remove(m_PotPanel);
    removeCache(m_Folder + "/bonus", {"num_payout_totalwin_mini", "num_payout_totalwin"});
    TextureCache::instance().purge();
}

void CVezizEdud::removeBonusAwardBoard() {
    if (m_AwardCounter) m_AwardCounter->removeFromParent();
    m_AwardCounter = nullptr;
}

void CVezizEdud::removeBonusLadderGame() {
    removeBonusCloud();
    if (!m_Ladder) return;
    m_Ladder->setVisible(false);
    m_Ladder->initValue();
    m_Ladder->Dispose();
    m_Ladder->removeFromParent();
    m_Ladder = nullptr;
    m_BoardClip->removeFromParent();
    m_BoardClip = nullptr;
    removeCache(m_Folder, {"num_freespin"});
    dropPictures({"bonus/congratulations.png", "text_freespin.png", "text_freespin2.png", "bg_freespin.png"});
}

// A place given on the cabinet's back, on the board's clip.
Vec2 CVezizEdud::onBoard(Vec2 onBack) const {
    return m_BgBack->position() + onBack - m_Layout.window.origin();
}

void CVezizEdud::showBonusIntro() { showBonusOpening(); }

void CVezizEdud::showBonusOpening() {
    hideCellGlows();
    after(kOpeningSound, [this] { playBonusOpeningSound(); });
    // Over the cabinet's texts and what stands at the win effects' depth, the super free spins' badge too.
    m_BonusIn = m_MachineLayer->addAt(CSlotIconCcbi2::create(m_Folder, "bonus_in", kOpeningId, {}),
                                      slot::kScreen.center(), kResultDepth);
    m_BonusIn->StartAnimation();
    removeSpriteIcons();
    removeNormalEffects();
    CMiscFunc::PurgeMemoryLite();
}

void CVezizEdud::playBonusOpeningSound() { PlayInstanceSound("bonus_opening.mp3"); }

// The opening gives way to the bonus layout.
void CVezizEdud::hideBonusIntro() { bonusReelReady(); }

void CVezizEdud::bonusReelReady() {
    if (m_BonusIn) m_BonusIn->removeFromParent();
    m_BonusIn = nullptr;
}

}  // namespace vezizedud
