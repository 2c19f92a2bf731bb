/*
 * Picks the picture of a grade and fills the balloon with the player's points. The balloon's parts
 * are made once in init, and Show reads the player record again each time, so nothing has to be
 * kept up to date while it is hidden. It goes away by itself or when the info button is tapped.
 */
#include "hud/membership.h"

#include "core/membership.h"
#include "hud/parts.h"
#include "ui/ui.h"

using namespace engine;

namespace {

constexpr int kTopGrade = CMembershipInfo::GetMembershipGradeMax();
constexpr float kShowSeconds = 3.5f;

}  // namespace

// A negative grade also takes the highest picture. Grade 3 gives mem_03.png.
void CMembershipSprite::SetGrade(int grade) {
    setImage(format("common/common/membership/mem_%02d.png",
                    grade >= 0 && grade <= kTopGrade ? grade : kTopGrade));
}

bool CMembershipDetailLayout::init() {
    auto* balloon = ui::addImage(this, "common/top_interface/subpopup/balloon_bg.png", {});
    auto* track = ui::addImage(balloon, "common/top_interface/subpopup/bar_mpoint_bg.png", {156.5f, 40.8f});
    m_current = balloon->addAt(CMembershipSprite::create(0), {48, 40});
    m_next = balloon->addAt(CMembershipSprite::create(1), {265, 40});
    ui::addButton(balloon, "common/top_interface/subpopup/btn_info.png", {322.6f, 39.5f},
                  ui::clicking({this, &CMembershipDetailLayout::OnClickInfoButton}));

    m_fill = ui::addImage(track, "common/top_interface/subpopup/bar_mpoint.png", {});
    m_fill->setAnchorPoint({});
    // The whole size, kept before UpdateLayout cuts the bar for the first time.
    m_fullSize = m_fill->contentSize();
    m_text = hud::addProgressText(track, {82, 20.5f}, 18, {160, 25});
    return true;
}

void CMembershipDetailLayout::Show() {
    setVisible(true);
    UpdateLayout();
    // Shown by a tap, which comes before the frame's schedules: the time counts from the next frame on.
    runAction(call([this] { scheduleOnce(&CMembershipDetailLayout::Hide, kShowSeconds); }));
}

void CMembershipDetailLayout::UpdateLayout() {
    const CUserInfo& user = hud::player();
    m_current->SetGrade(user.m_VipGrade);
    // At the top grade this asks for one beyond the last and relies on SetGrade to show the
    // highest again.
    m_next->SetGrade(user.m_VipGrade + 1);

    // At the top the points are not looked at: the bar is full whatever the record holds for the
    // next grade.
    const bool atTop = user.m_VipGrade >= kTopGrade;
    const float share = atTop ? 1 : hud::progressShare(user.m_VipPoint, user.m_VipPointNext);
    m_text->setText(atTop ? "MAX" : hud::progressText(user.m_VipPoint, user.m_VipPointNext));
    m_fill->setTextureRect({0, 0, share * m_fullSize.width, m_fullSize.height});
}

void CMembershipDetailLayout::OnClickInfoButton() {
    // Hidden first, so that the balloon does not stay up along with the page.
    Hide();
    hud::showMembershipPage();
}
