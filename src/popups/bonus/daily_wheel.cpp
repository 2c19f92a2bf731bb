/*
 * Turns a wheel to a segment that is already decided, shows the prize and a review of the bonus,
 * then credits it. The constructor builds the wheel and schedules the spin, while OnOpen() fetches
 * the claim from the owner. From there m_stage leads through the animations, each of which ends in
 * OnAnimationEnd(), up to the two buttons of the review. The paths from those buttons meet in
 * finish(), which credits, tells the owner and closes; OnClose() credits as well, for a popup
 * closed some other way.
 */
#include "popups/bonus/daily_wheel.h"

#include "engine/user_defaults.h"
#include "popups/bonus/parts.h"
#include "popups/lobby_delegates.h"

using namespace engine;
using namespace popups::bonus;

namespace {

constexpr int kPanelZ = 2;  // on the popup
// On the panel.
enum WheelDepth { kWheelZ = 1, kLightsZ = 3, kShadowZ = 100, kBurstZ, kPointerZ };
constexpr int kPrizeZ = 10;    // on the popup, under the buttons and the review
constexpr int kBottomZ = 200;  // on the popup: the buttons and the review
constexpr int kTooltipZ = 15;  // on the review

const ui::PopupFactory kFactory{{PopupKind::DailyFreeSpin}, &CDailyFreeSpinPopup::create};

constexpr int kSegments = DailyWheelClaim::kAmounts.size();
constexpr int kBurstFrames = 22;
constexpr float kColumnWidth = 164;

std::string picture(const std::string& name) { return "common/bonus/" + name; }

// A segment outside 0 to 15 gives 0 and does not read past the table.
Money amountOn(int segment) {
    return segment >= 0 && segment < kSegments ? DailyWheelClaim::kAmounts[segment] : 0;
}

// About ten turns, ending with the segment on top.
float turnTo(int segment) {
    // With 16 segments each takes 22.5 degrees. Segment 4 gives 3600 - 90 = 3510. From segment 8
    // on an extra turn is added, 3960 - 180 = 3780, which keeps the way between 3442.5 and 3780
    // degrees for all of them.
    return 360.0f * (segment >= kSegments / 2 ? 11 : 10) - 360.0f / kSegments * segment;
}

}  // namespace

CDailyFreeSpinPopup::CDailyFreeSpinPopup() {
    initWithWheel();
    initWithStartAnimation();
    // The spin reads m_claim, which cannot be filled yet: the constructor runs inside create(),
    // before a caller can set the delegate.
    scheduleOnce(&CDailyFreeSpinPopup::OnSpinAnimation, 0.5f);
}

// A popup that the manager refused saw neither OnOpen() nor OnClose(), and its owner has booked the bonus.
CDailyFreeSpinPopup::~CDailyFreeSpinPopup() {
    if (!m_reward) takeClaim();
}

void CDailyFreeSpinPopup::OnOpen() {
    CPopupBase::OnOpen();
    takeClaim();
}

void CDailyFreeSpinPopup::takeClaim() {
    // Copies the claim, so later changes at the owner do not matter. Without an owner the defaults
    // stay: segment 0 and a bonus of 0.
    if (const auto owner = popups::ownerAs<CDailyFreeSpinPopupDelegate>(*this))
        m_claim = owner.get()->wheelClaim();
    m_reward.emplace(m_claim.bonus, popups::Reward::kConfirmed);
}

void CDailyFreeSpinPopup::initWithWheel() {
    const Vec2 hub = ui::centerOf(addPanel(picture("wheel_bg.png"), kPanelZ, kBackground));
    ui::addImage(m_panel, picture("wheel.png"), hub, kWheelZ, kWheel);
    const std::vector lights{picture("wheel_effect_01.png"), picture("wheel_effect_02.png")};
    ui::addImage(m_panel, lights.front(), hub, kLightsZ)
        ->runAction(CommonUtils::getSeqAction(CommonUtils::kForever, 0.3f, lights));
    ui::addImage(m_panel, picture("arrow.png"), ui::topOf(m_panel), kPointerZ, kPointer);
    if (UserDefaults::instance().getBool("isEffectOn", true)) core::sound().SetInstanceSoundVolume(true);
}

void CDailyFreeSpinPopup::initWithStartAnimation() {
    // The distance equals the target's height above the window's lower edge: in a window 640 high
    // both are 320 + 55 = 375.
    slideIn(m_panel, winSize().center() + Vec2{0, 55}, winSize().height / 2 + 55);
}

void CDailyFreeSpinPopup::OnSpinAnimation() {
    m_panel->childByTag(kWheel)->runAction(
        sequence(easeInOut(rotateBy(12, turnTo(m_claim.segment)), 3), call([this] { OnAnimationEnd(); })));
    // The pointer, centred on the rim until now, hangs from it as it starts to wag.
    Node* pointer = m_panel->childByTag(kPointer);
    pointer->setAnchorPoint(kAnchorTop);
    pointer->runAction(repeatForever(sequence(rotateTo(0.1f, -45), delay(0.05f), rotateTo(0.1f, -30))));
    m_stage = kTurning;
}

// Both the wheel's turn and the prize's animation end here, and m_stage tells which one it was.
// OnMoneyAnimation() sets kShowingPrize, so the next call takes the first branch.
void CDailyFreeSpinPopup::OnAnimationEnd() {
    if (m_stage == kShowingPrize) {
        OnCreateReviewPopup();
        setReviewPopup();
        m_stage = kReviewing;
        return;
    }
    if (m_stage != kTurning) return;

    // The wheel has stopped.
    Node* pointer = m_panel->childByTag(kPointer);
    // The wagging repeats forever and would go on working against the turn back to 0.
    pointer->stopAllActions();
    pointer->runAction(rotateTo(0.5f, 0));
    OnMoneyAnimation();
    core::sound().StopAllEffect();
    core::sound().PlayInstanceSound("sound/Lotto_FreeSpin_Result.mp3");

    std::vector<std::string> burst;
    for (int frame = 0; frame < kBurstFrames; ++frame)
        burst.push_back(picture(format("effect/effect%02d.png", frame)));
    ui::addImage(m_panel, burst.front(), ui::centerOf(m_panel), kBurstZ)
        ->runAction(CommonUtils::getAnimation(0.1f, burst));  // and stays on its last frame
}

void CDailyFreeSpinPopup::OnMoneyAnimation() {
    // Shows the amount painted on the segment; the whole bonus follows in the review's last
    // column.
    Node* prize = addPrize(this, amountOn(m_claim.segment));
    prize->setZOrder(kPrizeZ);
    prize->setScale(0);
    prize->runAction(sequence(scaleTo(0.5f, 1), delay(1.5f), hide(), call([this] { OnAnimationEnd(); })));
    m_stage = kShowingPrize;
}

void CDailyFreeSpinPopup::OnCreateReviewPopup() {
    ui::addImage(m_panel, picture("wheel_shadow.png"), ui::centerOf(m_panel), kShadowZ);
    // One handler, good for a single tap, is shared by both buttons, so after a tap on either of
    // them the popup has to reach its end without another.
    const TapHandler choose = ui::once({this, &CDailyFreeSpinPopup::btnClickBottomevent});
    const Vec2 bottom{winSize().width / 2, 50};
    // A guest gets no offset: Collect stands in the middle and the hidden second button lies at
    // the same spot.
    const Vec2 apart{isGuest() ? 0.0f : 130.0f, 0};
    ui::addButton(this, kCollectButton, bottom - apart, choose, {.z = kBottomZ, .tag = kCollect});
    ui::addButton(this, picture("btn_x2chance.png"), bottom + apart, choose,
                  {.z = kBottomZ, .tag = kDoubleChance})
        ->setVisible(!isGuest());
}

void CDailyFreeSpinPopup::setReviewPopup() {
    Sprite* review =
        ui::addImage(this, picture("bonus_review_bg.png"), {winSize().width / 2, 190}, kBottomZ, kReview);
    const auto inColumn = [review](int column, float up) {
        return ui::bottomOf(review, up, (column - 2) * kColumnWidth);
    };
    const auto& [first, second, third, fourth] = m_claim.values;
    // The columns run second, first, third, fourth, bonus, not in the reply's order. They stand at
    // -328, -164, 0, 164 and 328 from the middle, and the factor 0.5 * column staggers their
    // counting from left to right.
    for (int column = 0;
         const Money chips : std::array<Money, 5>{second, first, third, fourth, m_claim.bonus}) {
        addCountingText(review, inColumn(column, 46), 24, {150, 50}, HAlign::Center, {255, 228, 0})
            ->StartTweenAnimation(0, chips, 0.5f, 0.5f * column, true);
        ++column;
    }
    for (const auto& [column, tag] : {std::pair{2, kLevelHelp}, {3, kMembershipHelp}}) {
        ui::addButton(review, picture("tooltip_btn.png"), inColumn(column, 96) + Vec2{56, 0},
                      {this, &CDailyFreeSpinPopup::btnTooptipEvent}, {.tag = tag});
    }
}

void CDailyFreeSpinPopup::btnTooptipEvent(Node* sender) {
    Node* review = childByTag(kReview);
    const bool level = sender->tag() == kLevelHelp;
    const Tag tooltip = level ? kLevelTooltip : kMembershipTooltip;
    // Has to be looked up before both tooltips are removed. A second tap on the same button thus
    // just hides its tooltip, while a tap on the other one swaps them.
    const bool wasShown = review->childByTag(tooltip) != nullptr;
    review->removeChildByTag(kLevelTooltip);
    review->removeChildByTag(kMembershipTooltip);
    if (wasShown) return;
    ui::addImage(review, picture(level ? "tooltip01.png" : "tooltip02.png"), sender->position() + Vec2{0, 80},
                 kTooltipZ, tooltip);
}

void CDailyFreeSpinPopup::btnClickBottomevent(Node* sender) {
    if (sender->tag() == kDoubleChance) {
        const auto offer = CDailyBonusX2ChancePopup::create(m_claim.bonus);
        offer->setDelegate(this);
        return showOnTop(offer, PopupKind::DailyBonusX2Chance);
    }
    // Credited at the tap and not left to finish(), which may come only after the rating popup has
    // closed.
    m_reward->credit();
    ui::playClick();
    if (!CRatingWritePopup::isDue()) return finish();
    // The tap comes before the frame's schedules, so the wait counts from the next frame on.
    runAction(call([this] { scheduleOnce(&CDailyFreeSpinPopup::OnDelayShowRatingWritePopup, 0.5f); }));
}

void CDailyFreeSpinPopup::OnDelayShowRatingWritePopup() {
    const auto rating = CRatingWritePopup::create();
    rating->setDelegate(this);
    rating->SetBonusCoin(m_claim.bonus);
    showOnTop(rating, PopupKind::RatingWrite);
}

// Both buttons here have had their tap, so a popup that is refused, or that would wait in the queue until
// this one has closed, is given up and the bonus collected.
void CDailyFreeSpinPopup::showOnTop(const Ref<CPopupBase>& popup, PopupKind kind) {
    ShowInnerPopup(popup, kind);
    if (popup->parent()) return;
    PopupManager& manager = ui::popupManager();
    // The manager may hold another popup of the same kind, which must stay; the entry is removed
    // only if it is this very one.
    if (manager.find(kind) == popup.get()) manager.RemovePopup(popup.get(), false);
    finish();
}

void CDailyFreeSpinPopup::finish() {
    m_reward->credit();
    // The owner hears of the end after the credit and before the closing, while the popup it is
    // handed is still open.
    popups::ownerAs<CDailyFreeSpinPopupDelegate>(*this).call(
        &CDailyFreeSpinPopupDelegate::callBackCDailyFreeSpinEnd, this);
    ClosePopup();
}

void CDailyFreeSpinPopup::OnClose() {
    if (!m_reward) takeClaim();  // it never had its turn
    m_reward->credit();
    CPopupBase::OnClose();
}
