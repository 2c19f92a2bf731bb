#include "hud/spinathon_badge.h"

#include <algorithm>
#include <array>
#include <cinttypes>
#include <cstdint>

#include "core/notification_center.h"
#include "hud/spinathon_layout.h"
#include "net/packet.h"
#include "popups/tournament/tournament.h"
#include "ui/ui.h"

using namespace engine;
using namespace tournament;

namespace {

constexpr float kNewFigureSeconds = 1.5f;
constexpr float kActSeconds = 4;
constexpr int kFewestStars = 3;
constexpr int kMostStars = 7;
constexpr float kAnimationScale = 0.9f;
// From the middle of the background.
constexpr Vec2 kStarsOffset{-150, -125};
constexpr Vec2 kRankUpOffset{-150, -119};
constexpr float kFiguresRight = 50;  // of the middle
constexpr float kStarLabelY = 38;
constexpr float kRankLabelY = 45;

}  // namespace

CSpinathonSmallLayout::CSpinathonSmallLayout() {
    m_body = ui::addImage(this, picture("Layout/spinathon_rankup_bg.png"), {515, -276});
    m_body->setAnchorPoint({});
    m_placeholder = addAnimation(format("CGamestar%d.ccbi", kFewestStars), kStarsOffset);
    m_rankUp = addAnimation("RankUp_ani.ccbi", kRankUpOffset);
    m_rankUp->setVisible(false);
    ui::Button* close = ui::addButton(m_body, picture("Layout/btn_close.png"), {},
                                      {this, &CSpinathonSmallLayout::OnHideClick},
                                      {.anchor = {}, .zoom = false, .priority = Menu::kTouchPriority});
    const Size closeSize = close->contentSize();
    close->setPosition({closeSize.width / 2, m_body->contentSize().height - 2 * closeSize.height});
    const auto addFigure = [this](float y) {
        return ui::addText(m_body, "", ui::bottomOf(m_body, y, kFiguresRight),
                           {.font = ui::kBoldFont, .z = 1});
    };
    m_starLabel = addFigure(kStarLabelY);
    m_rankLabel = addFigure(kRankLabelY);
    Hide();
}

// So that the next machine's panel takes the star count afresh.
void CSpinathonSmallLayout::cleanup() {
    player().SetSpinathonStar(false);
    Sprite::cleanup();
}

Animation* CSpinathonSmallLayout::addAnimation(const std::string& file, Vec2 offset) {
    Animation* animation =
        m_body->addAt(Animation::create(file, {picture("Layout/")}), ui::centerOf(m_body, offset));
    animation->setScale(kAnimationScale);
    return animation;
}

void CSpinathonSmallLayout::removeStars() { m_body->removeChild(std::exchange(m_stars, nullptr)); }

// With the hide option on, the steps still run, unseen and silent. A show during an earlier one runs its
// steps beside the earlier ones, and its stars take the place of the earlier stars.
void CSpinathonSmallLayout::Show() {
    const bool hidden = CSpinathonLayout::isHideOptionOn();
    if (!isVisible() && !hidden) {
        setVisible(true);
        m_starLabel->setVisible(false);
    }
    m_rankLabel->setVisible(false);
    m_starLabel->setText(CMiscFunc::MakePriceString(player().GetSpinathonPreviousStar()));
    if (!hidden) {
        m_placeholder->setVisible(false);
        m_rankUp->setVisible(false);
        m_starLabel->setVisible(true);
        removeStars();
        const int stars = std::clamp(player().GetSpinathonWinStar(), kFewestStars, kMostStars);
        m_stars = addAnimation(format("CGamestar%d.ccbi", stars), kStarsOffset);
        m_stars->play();
    }
    // The beats count from the frame after the show's, as the rise's do. A show from a notice comes before
    // the frame's actions, and this call runs in the same frame; a show from the bar's schedule (at a
    // feature's end) comes after them, and this call runs a frame later, which the beats then make up.
    const std::uint64_t shownAt = Director::instance().frameCount();
    runAction(call([this, hidden, shownAt] {
        const float late = static_cast<float>(Director::instance().frameCount() - shownAt) * kFrameSeconds;
        if (!hidden) runAction(sequence(delay(kNewFigureSeconds - late), call([this] { ShowStarText(); })));
        runAction(sequence(delay(kActSeconds - late), call([this] {
                               if (player().GetSpinathonCurrentRank() < player().GetSpinathonLastRank())
                                   return showRankUp();
                               Hide();
                               delayedShowSpinathonLayout();
                           })));
    }));
}

void CSpinathonSmallLayout::Hide() {
    setVisible(false);
    m_starLabel->setVisible(false);
    m_rankLabel->setVisible(false);
    removeStars();
}

void CSpinathonSmallLayout::ShowStarText() {
    player().SetSpinathonPreviousStar(player().GetSpinathonTotalStarCount());
    m_starLabel->setText(CMiscFunc::MakePriceString(player().GetSpinathonTotalStarCount()));
}

void CSpinathonSmallLayout::showRankUp() {
    m_placeholder->setVisible(false);
    m_starLabel->setVisible(false);
    removeStars();
    if (!CSpinathonLayout::isHideOptionOn()) {
        m_rankUp->setVisible(true);
        m_rankUp->play();
        m_rankLabel->setText(CMiscFunc::MakePriceString(player().GetSpinathonLastRank()));
        m_rankLabel->setVisible(true);
        runAction(sequence(delay(kNewFigureSeconds), call([this] { ShowRankText(); })));
    }
    runAction(sequence(delay(kActSeconds), call([this] {
                           Hide();
                           delayedShowSpinathonLayout();
                       })));
}

void CSpinathonSmallLayout::ShowRankText() {
    m_rankLabel->setText(CMiscFunc::MakePriceString(player().GetSpinathonCurrentRank()));
}

void CSpinathonSmallLayout::delayedShowSpinathonLayout() {
    if (!CSpinathonLayout::isHideOptionOn()) core::post("USER_SPINATHON_LAYOUT");
}

void CSpinathonSmallLayout::OnReceiveSpinathonDataSuccess(Node& target, CPacketData& reply) {
    const std::int64_t user = reply.ReadBigInt();
    const std::array standing{reply.ReadInt(), reply.ReadInt(), reply.ReadInt()};
    // A reply too short to read leaves the standing as it was, as a failed one does.
    if (!reply.ok()) return;
    std::int64_t averageWin = 0;  // logged only, and left out by older servers
    reply.ReadBigInt(averageWin);
    const auto [stars, lastRank, rank] = standing;
    logInfo("CSpinathonSmallLayout:: BigWin Tournament UPDATE  START");
    logInfo("BigWin Tournament - useridx : %" PRId64, user);
    logInfo("BigWin Tournament - totalstarcount : %d", stars);
    logInfo("BigWin Tournament - lastrank : %d", lastRank);
    logInfo("BigWin Tournament - currentrank : %d", rank);
    logInfo("BigWin Tournament - bigwinavg : %" PRId64, averageWin);
    logInfo("CSpinathonSmallLayout:: BigWin Tournament UPDATE  END");
    player().SetSpinathonData(stars, lastRank, rank);
    target.runAction(sequence(delay(0), call([] { updateSpinathonLayout(); })));
}

void CSpinathonSmallLayout::updateSpinathonLayout() { core::post("USER_SPINATHON_LAYOUT_UPDATE"); }
