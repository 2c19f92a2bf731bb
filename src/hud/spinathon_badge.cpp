#include "hud/spinathon_badge.h"

#include <algorithm>
#include <array>
#include <cinttypes>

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

}  // namespace

CSpinathonSmallLayout::CSpinathonSmallLayout() {
    m_body = ui::addImage(this, picture("Layout/spinathon_rankup_bg.png"), {515, -276});
    m_body->setAnchorPoint({});
    m_placeholder = addAnimation(format("CGamestar%d.ccbi", kFewestStars));
    m_rankUp = addAnimation("RankUp_ani.ccbi");
    m_rankUp->setVisible(false);
    ui::addButton(m_body, picture("Layout/btn_close.png"), {10, m_body->contentSize().height - 10},
                  {this, &CSpinathonSmallLayout::OnHideClick},
                  {.zoom = false, .priority = Menu::kTouchPriority});
    for (Label** label : {&m_starLabel, &m_rankLabel})
        *label = ui::addText(m_body, "", ui::bottomOf(m_body, 32, 50),
                             {.font = ui::kBoldFont, .box = {90, 32}, .z = 1});
    Hide();
}

// So that the next machine's panel takes the star count afresh.
void CSpinathonSmallLayout::cleanup() {
    player().SetSpinathonStar(false);
    Sprite::cleanup();
}

Animation* CSpinathonSmallLayout::addAnimation(const std::string& file) {
    Animation* animation = m_body->addAt(Animation::create(file, {picture("Layout/")}), ui::centerOf(m_body));
    animation->setScale(kAnimationScale);
    return animation;
}

void CSpinathonSmallLayout::removeStars() { m_body->removeChild(std::exchange(m_stars, nullptr)); }

// With the hide option on, the steps still run, unseen and silent.
void CSpinathonSmallLayout::Show() {
    stopAllActions();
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
        m_stars = addAnimation(format("CGamestar%d.ccbi", stars));
        m_stars->play();
        runAction(sequence(delay(kNewFigureSeconds), call([this] { ShowStarText(); })));
    }
    runAction(sequence(delay(kActSeconds), call([this] {
                           if (player().GetSpinathonCurrentRank() < player().GetSpinathonLastRank())
                               return showRankUp();
                           Hide();
                           delayedShowSpinathonLayout();
                       })));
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
