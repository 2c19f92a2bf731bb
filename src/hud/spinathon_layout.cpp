#include "hud/spinathon_layout.h"

#include <algorithm>
#include <cinttypes>

#include "engine/user_defaults.h"
#include "popups/tournament/spinathon_end.h"
#include "ui/ui.h"

using namespace engine;
using namespace tournament;

namespace {

constexpr const char* kHideOption = "SpinathonHideOption";
constexpr float kOpenWidth = 538;
constexpr float kTabWidth = 102;
constexpr float kTabInset = 30;  // of the star ball, beyond half its width
constexpr float kBallBelowTop = 57;
constexpr float kBodyY = -426;
constexpr float kDragDeadZone = 75;  // at the right edge
constexpr float kGripX = 50;
constexpr float kShutFromLeftOf = 269;  // from the right edge, where a drag begins that snaps the panel shut
constexpr float kOpenFromEdge = 100;    // and that snaps it open
constexpr float kSlidesShutRightOf = 528;  // from the right edge, where a drag must leave it to slide on shut
constexpr float kSlideSeconds = 0.1f;
constexpr float kResultWaitSeconds = 5;
constexpr int kOpaque = 255;
constexpr int kFaint = 150;
constexpr int kBodyTag = 30;

Sprite* addByCorner(Node* parent, std::string_view path, Vec2 at, int tag = Node::kNoTag) {
    Sprite* image = ui::addImage(parent, path, at, 0, tag);
    image->setAnchorPoint({});
    return image;
}

}  // namespace

bool CSpinathonLayout::isHideOptionOn() { return UserDefaults::instance().getBool(kHideOption); }

CSpinathonLayout::CSpinathonLayout()
    : m_shownX(winSize().width - kOpenWidth), m_hiddenX(winSize().width - kTabWidth) {
    m_body = addByCorner(this, picture("Layout/spinathon_slide_bg.png"), {m_shownX, kBodyY}, kBodyTag);
    // On the tab, by their corners: the ball and, a point higher, the close mark.
    m_starBall = addByCorner(m_body, picture("Layout/starball.png"), {});
    const Size ball = m_starBall->contentSize();
    const float tabLeft = ball.width / 2 + kTabInset;
    const float ballBottom = m_body->contentSize().height - ball.height - kBallBelowTop;
    m_starBall->setPosition({tabLeft, ballBottom});
    m_closeMark = addByCorner(m_body, picture("Layout/btn_close.png"), {tabLeft, ballBottom + 1});
    showTabMark(false);
    if (isHideOptionOn()) place(m_hiddenX, kFaint);
    addStatusPlate();
    addHideOption();
    m_spinner = addSpinner(m_body, ui::centerOf(m_body, {40, 0}));
    ShowAddLoadingLabel(true);

    ui::network().GetSpinathonLive({this, &CSpinathonLayout::OnReceiveSpinathonDataSuccess,
                                    &CSpinathonLayout::OnReceiveSpinathonDataFail});
    setMultiTouch(true);
    setTouchEnabled(true);
}

void CSpinathonLayout::addStatusPlate() {
    Node* plate = addByCorner(m_body, picture("Layout/spinathon_mystatus.png"), {128, 64});
    const float width = plate->contentSize().width;
    const ui::TextStyle figure{.size = 20};
    m_time = ui::addText(plate, "", {width / 2, 171}, {.size = 28, .font = ui::kBoldFont});
    m_stars = ui::addText(plate, "", {70, 29}, figure);
    m_rank = ui::addText(plate, "", {width / 2, 29}, figure);
    m_average = ui::addText(plate, "", {width - 75, 29}, figure);
}

void CSpinathonLayout::addHideOption() {
    ui::addButton(m_body, picture("Layout/hide_pop.png"), {170, 22},
                  {this, &CSpinathonLayout::OnHideOptionClick},
                  {.anchor = {}, .zoom = false, .priority = Menu::kTouchPriority});
    m_checkMark = addByCorner(m_body, "common/popup/common/select_icon.png", {175, 26});
    m_checkMark->setVisible(isHideOptionOn());
}

void CSpinathonLayout::ShowAddLoadingLabel(bool show) { showSpinner(m_spinner, show); }

void CSpinathonLayout::OnHideOptionClick() {
    UserDefaults::instance().setBool(kHideOption, !isHideOptionOn());
    m_checkMark->setVisible(isHideOptionOn());
}

// The standing and the clock

void CSpinathonLayout::OnUpdateSpinathonLive() {
    ShowAddLoadingLabel(true);
    ui::network().GetSpinathonUserInfo({this, &CSpinathonLayout::OnReceiveSpinathonDataSuccess,
                                        &CSpinathonLayout::OnReceiveSpinathonDataFail});
}

void CSpinathonLayout::OnReceiveSpinathonDataSuccess(CPacketData& reply) {
    ShowAddLoadingLabel(false);
    const auto [secondsLeft, standing] = Status::read(reply);
    // A reply too short to read changes nothing but the spinner, as a failed one does.
    if (!reply.ok()) return;
    logInfo("BigWin Tournament - remaintime : %s", CMiscFunc::GetRemainTimeFormat(secondsLeft).c_str());
    logInfo("BigWin Tournament - current_star : %d", standing.stars);
    logInfo("BigWin Tournament - current_rank : %d", standing.rank);
    logInfo("BigWin Tournament - current_BW_avg : %" PRId64, standing.average);

    player().SetSpinathonRemainTime(secondsLeft);
    // The first reply of a visit gives the count from which the badge counts up.
    if (!player().GetSpinathonStar()) {
        player().SetSpinathonStar(true);
        player().SetSpinathonPreviousStar(standing.stars);
    }
    // The clock shows the time from its first tick on.
    m_stars->setText(CMiscFunc::MakePriceString(standing.stars));
    m_rank->setText(CMiscFunc::MakePriceString(standing.rank));
    m_average->setText(CMiscFunc::MakePriceString(standing.average));
    // The answer is handled before the frame's schedules, so the clock counts its second from the next frame.
    runAction(call([this] { schedule(&CSpinathonLayout::OnSetSpinathonRemainTime, 1); }));
}

void CSpinathonLayout::OnSetSpinathonRemainTime() {
    const std::int64_t left = player().GetSpinathonRemainTime();
    m_time->setText(CMiscFunc::GetRemainTimeFormat(left));
    if (left > 0) return;

    unschedule(&CSpinathonLayout::OnSetSpinathonRemainTime);
    scheduleOnce(&CSpinathonLayout::OnUpdateSpinathonLive, 1);
    if (player().m_InLobby) return;
    player().SetSpinathonPreviousStar(0);
    scheduleOnce(&CSpinathonLayout::callSpinathonEndPopup, kResultWaitSeconds);
}

void CSpinathonLayout::callSpinathonEndPopup() {
    ui::network().GetSpinathonResult(
        player().GetSpinathonIdx(),
        {this, &CSpinathonLayout::checkSpinathonEndPopup, &CSpinathonLayout::failSpinathonEndPopup});
}

void CSpinathonLayout::checkSpinathonEndPopup(CPacketData& reply) {
    const Result result = Result::read(reply);
    if (!reply.ok() || !result.outcome.isIn()) return;
    // The popup moves on to the next tournament itself.
    if (result.outcome.standing.stars == 0) return player().SetSpinathonIdx(result.nextTournament);
    if (!ui::popupManager().IsExistPopup(PopupKind::SpinathonEnd))
        ui::popupManager().ShowPopup(CSpinathonEndPopup::create(), PopupKind::SpinathonEnd);
}

// Opening and closing

void CSpinathonLayout::Show() {
    if (!isVisible()) return setVisible(true);
    if (!isHideOptionOn()) MoveToShow();
}

void CSpinathonLayout::MoveToShow() {
    place(m_shownX, kOpaque);
    core::post("USER_SPINATHON_SHOW");
}

void CSpinathonLayout::MoveToHide() {
    place(m_hiddenX, m_body->opacity());
    showTabMark(false);
    core::post("USER_SPINATHON_HIDE");
}

// Ends any slide, so that one under way does not carry the panel on after it: shut as a spin starts, it
// would come back open over the reels, and the machine be told so.
void CSpinathonLayout::place(float x, int opacity) {
    m_body->stopAllActions();
    m_body->setPositionX(x);
    m_body->setOpacity(opacity);
    m_starBall->setOpacity(opacity);
}

void CSpinathonLayout::showTabMark(bool open) {
    m_starBall->setVisible(!open);
    m_closeMark->setVisible(open);
}

void CSpinathonLayout::slideTo(float x, Callback<Node*> arrived) {
    DisableSlotBaseTouch();
    glideTo(x, std::move(arrived));
}

// The touch comes before the frame's actions, so the slide takes its 0.1 s from the next frame on. It counts
// as a slide from the touch, though.
void CSpinathonLayout::glideTo(float x, Callback<Node*> arrived) {
    m_slideTarget = x;
    m_body->runAction(call([this, x, arrived = std::move(arrived)] {
        m_body->runAction(sequence(moveTo(kSlideSeconds, {x, kBodyY}), call(arrived)));
    }));
}

void CSpinathonLayout::DisableSlotBaseTouch() {
    place(m_body->position().x, kOpaque);
    core::post("USER_SPINATHON_SHOW");
}

void CSpinathonLayout::EnableSlotBaseTouch() {
    place(m_hiddenX, kFaint);
    MoveToHide();
}

void CSpinathonLayout::onMovingRelease() {
    showTabMark(true);
    MoveToShow();
}

// Touches. It takes none away from the machine.

bool CSpinathonLayout::onTouchBegan(const Touch& touch) {
    if (!isVisible()) return false;
    m_touchStart = touch.location;
    // Begun on the panel as it slides, the touch waits for it: let go where the slide has taken it, it is a
    // tap there. Off it, it folds nothing.
    if (isSliding()) {
        m_xAtTouch = m_slideTarget;
        return m_body->containsWorldPoint(touch.location);
    }
    m_xAtTouch = m_body->position().x;
    // The whole body's box counts, the strip it leaves on screen when shut too, taken where the bar has put
    // it on screen; the machine gets the touch all the same.
    if (m_body->containsWorldPoint(touch.location)) return true;
    // Collapses on the spot, and the tab keeps whichever mark it had. The touch stays the machine's: dragged
    // on over the tab it would pull the panel out and leave it standing over the reels, the machine told it
    // is shut.
    place(m_hiddenX, kFaint);
    core::post("USER_SPINATHON_HIDE");
    return false;
}

void CSpinathonLayout::onTouchMoved(const Touch& touch) {
    if (!isSliding() && m_body->containsWorldPoint(touch.location) &&
        touch.location.x < winSize().width - kDragDeadZone) {
        place(std::clamp(touch.location.x - kGripX, m_shownX, m_hiddenX), kOpaque);
    }
}

// A tap turns it over, and a drag leaves it on the nearer side.
void CSpinathonLayout::onTouchEnded(const Touch&) {
    if (isSliding()) return;
    const float x = m_body->position().x;
    // The panel has left the point where the touch began: a drag has carried it off, or the slide under way
    // at the touch has taken it away, which leaves no tap on it. Begun well left of the tab, the touch slides
    // it on shut from where it is, wherever that is.
    if (!m_body->containsWorldPoint(m_touchStart)) {
        if (m_touchStart.x < winSize().width - kShutFromLeftOf && x > winSize().width - kSlidesShutRightOf)
            return glideTo(m_hiddenX, {this, &CSpinathonLayout::EnableSlotBaseTouch});
        if (x == m_xAtTouch) return;
    }
    if (x != m_xAtTouch) {
        // Let go, it goes to the nearer side, wherever the drag began: left in between, it would stand over
        // the reels with the machine told nothing. Then a drag begun well left of the tab slides it shut once
        // more, and one begun at the right edge slides it open and shows the close mark.
        if (x > m_shownX + kOpenWidth / 2) {
            EnableSlotBaseTouch();
            if (m_touchStart.x < winSize().width - kShutFromLeftOf)
                glideTo(m_hiddenX, {this, &CSpinathonLayout::EnableSlotBaseTouch});
        } else {
            // Let go at the very middle, it is on neither side: one from the right edge slides on open from
            // there.
            const bool fromEdge = m_touchStart.x >= winSize().width - kOpenFromEdge;
            place(x < m_shownX + kOpenWidth / 2 || !fromEdge ? m_shownX : x, kOpaque);
            if (fromEdge) glideTo(m_shownX, {this, &CSpinathonLayout::onMovingRelease});
        }
    } else if (isOpen()) {
        slideTo(m_hiddenX, {this, &CSpinathonLayout::EnableSlotBaseTouch});
    } else {
        slideTo(m_shownX, {this, &CSpinathonLayout::onMovingRelease});
    }
}
