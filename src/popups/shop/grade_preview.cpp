/*
 * Draws the player's points as a share of a bar and plays a purchase as a run of fills.
 * changeLevelAction first goes back to the real standing; then OnLevelChangeAction and onBarFilled
 * take turns, each started by an action, until the target lies below the bar's maximum. They share
 * m_barMaximum, which show() divides by, so it has to be set before show() is called.
 */
#include "popups/shop/grade_preview.h"

#include <algorithm>
#include <array>

#include "ui/ui.h"

using namespace engine;

namespace popups {
namespace {

struct Grade {
    const char* name;
    int points;
};

// Must stay sorted by points, since gradeAbove does a binary search on it. A row's index is also
// the grade's number, its card's file number and its place in the strip.
constexpr std::array<Grade, 11> kGrades{{
    {"BRONZE", 0},
    {"SILVER", 39},
    {"GOLD", 99},
    {"PLATINUM", 499},
    {"SAPPHIRE", 999},
    {"EMERALD", 1999},
    {"DIAMOND", 2999},
    {"RUBY", 3999},
    {"BLACK", 5999},
    {"PREMIER", 7999},
    {"CHAIRMAN", 9999},
}};
constexpr int kTopGrade = kGrades.size() - 1;
constexpr int kTopPoints = kGrades.back().points;

constexpr float kCardScale = 0.65f;
constexpr Size kCardSize{177,
                         122 * kCardScale};  // the strip's window, one card high; cards stand this far apart
constexpr float kCardOffset = 172;
constexpr float kFillSeconds = 0.3f;
constexpr float kPauseSeconds = 0.2f;

// The grade that somebody with these points is working towards.
int gradeAbove(int points) {
    // Finds the first grade that needs more than `points`: 38 gives SILVER, 39 already GOLD. From
    // 9999 on there is none, and the top grade is returned.
    const auto above = std::ranges::upper_bound(kGrades, points, {}, &Grade::points);
    return std::min(static_cast<int>(above - kGrades.begin()), kTopGrade);
}

Ref<Sprite> makeCard(int grade) {
    const auto card = Sprite::createWithFrame("common/popup/membership_guide/membershipcard.plist",
                                              format("membership_%02d.png", grade));
    card->setScale(kCardScale);
    return card;
}

}  // namespace

GradePreview::GradePreview() {
    const int grade = std::clamp(CUserInfo::sharedInstance()->m_VipGrade, 0, kTopGrade);
    addAt(makeCard(grade), {-kCardOffset, 0});
    ui::addText(this, kGrades[grade].name, {0, 32}, {.size = 23, .font = ui::kBoldFont});

    Sprite* track = ui::addImage(this, "common/buychips/img_status_arrow_bk.png", {0, 0});
    m_fullSize = track->contentSize();
    m_fill = ui::addImage(track, "common/buychips/img_status_arrow_in.png", {});
    // Pinned at its lower left corner, so the bar grows to the right as show() widens its texture
    // rectangle.
    m_fill->setAnchorPoint(kAnchorBottomLeft);
    m_points = ui::addText(this, "", {0, -29}, {.size = 20, .color = {0, 255, 255}, .anchor = {1, 0.5f}});
    m_maximum = ui::addText(this, "", {0, -29}, {.size = 20, .anchor = {0, 0.5f}});
    for (Label* label : {m_points, m_maximum}) label->setShadow({1, -1});

    initWithCardScrollView(grade);
    showStanding();
}

void GradePreview::initWithCardScrollView(int grade) {
    m_strip = addAt(CScrollView::create(kCardSize), Vec2{kCardOffset, 0} - kCardSize.center());
    m_strip->setDirection(ScrollDirection::Vertical);
    m_strip->setContentSize({kCardSize.width, kCardSize.height * kGrades.size()});
    m_strip->setTouchEnabled(false);
    for (int card = 0; card <= kTopGrade; ++card)
        m_strip->container()->addAt(makeCard(card), kCardSize.center() + Vec2{0, kCardSize.height * card});
    showCard(std::min(grade + 1, kTopGrade), false);
}

void GradePreview::showStanding() {
    const CUserInfo& user = *CUserInfo::sharedInstance();
    m_barMaximum = std::max(user.m_VipPointNext, 1);
    // show() writes both labels, so MAX can only be put in after it.
    show(user.m_VipPoint);
    if (user.m_VipPoint < kTopPoints) return;
    m_points->setText("");
    m_maximum->setText("MAX");
}

void GradePreview::changeLevelAction(int addedPoints) {
    // Drops a preview still under way, whose pending steps would otherwise move the bar along with
    // the new one.
    stopAllActions();
    showStanding();
    const int points = CUserInfo::sharedInstance()->m_VipPoint;
    showCard(gradeAbove(points), true);
    m_targetPoints = points + addedPoints;
    // Only a target below 9999 plays. At the top gradeAbove stays on the last grade, so no maximum
    // would exceed the target and the refilling would never end.
    if (m_targetPoints < kTopPoints) OnLevelChangeAction();
}

// While the bar fills, the strip heads for the card of the grade that the purchase reaches; at each grade
// passed it shows that grade's card for a moment.
void GradePreview::OnLevelChangeAction() {
    showCard(gradeAbove(m_targetPoints), true);
    const bool passesGrade = m_targetPoints >= m_barMaximum;
    // With 30 points, a maximum of 39 and 100 added, the target is 130: the bar fills to 39, then
    // from 0 to 99, and last from 0 to 130 of 499, where it stays.
    const auto fill = tween(kFillSeconds, 0, std::min(m_targetPoints, m_barMaximum),
                            [this](double points) { show(static_cast<int>(points)); });
    runAction(sequence(fill, passesGrade ? call([this] { onBarFilled(); }) : nullptr));
}

void GradePreview::onBarFilled() {
    const int next = gradeAbove(m_barMaximum);
    m_barMaximum = kGrades[next].points;
    showCard(next, true);
    runAction(sequence(delay(kPauseSeconds), call([this] { OnLevelChangeAction(); })));
}

void GradePreview::show(int points) {
    const float share = std::clamp(static_cast<float>(points) / m_barMaximum, 0.0f, 1.0f);
    m_fill->setTextureRect({{}, Size{m_fullSize.width * share, m_fullSize.height}});
    m_points->setText(format("%d/", points));
    m_maximum->setText(std::to_string(m_barMaximum));
}

void GradePreview::showCard(int grade, bool animated) {
    m_strip->setContentOffset({0, -kCardSize.height * grade}, animated);
}

}  // namespace popups
