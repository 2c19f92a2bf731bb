#include "hud/spinathon_badge.h"

#include <algorithm>

#include "core/notification_center.h"
#include "hud/spinathon_layout.h"
#include "popups/tournament/tournament.h"
#include "ui/ui.h"

using namespace engine;
using namespace tournament;

namespace {

constexpr float kNewFigureSeconds = 1.5f;
constexpr float kActSeconds = 4;
constexpr int kFewestStars = 3;
constexpr int kMostStars = 7;

}  // namespace

CSpinathonSmallLayout::CSpinathonSmallLayout() {
    m_body = ui::addImage(this, picture("Layout/spinathon_rankup_bg.png"), {515, -276});
    m_body->setAnchorPoint({});
    m_stage = m_body->addAt(Node::create(), ui::centerOf(m_body));
    m_figure =
        ui::addText(m_body, "", ui::bottomOf(m_body, 32, 50), {.font = ui::kBoldFont, .box = {90, 32}});
    ui::addButton(m_body, picture("Layout/btn_close.png"), {10, m_body->contentSize().height - 10},
                  {this, &CSpinathonSmallLayout::OnHideClick},
                  {.zoom = false, .priority = Menu::kTouchPriority});
    Hide();
}

// So that the next machine's panel takes the star count afresh.
void CSpinathonSmallLayout::cleanup() {
    player().SetSpinathonStar(false);
    Sprite::cleanup();
}

void CSpinathonSmallLayout::Show() {
    stopAllActions();
    if (CSpinathonLayout::isHideOptionOn()) return Hide();
    setVisible(true);
    play(format("CGamestar%d.ccbi", std::clamp(player().GetSpinathonWinStar(), kFewestStars, kMostStars)),
         player().GetSpinathonPreviousStar());
    runAction(sequence(delay(kNewFigureSeconds), call([this] { ShowStarText(); }),
                       delay(kActSeconds - kNewFigureSeconds), call([this] {
                           const bool rose =
                               player().GetSpinathonCurrentRank() < player().GetSpinathonLastRank();
                           rose ? showRankUp() : delayedShowSpinathonLayout();
                       })));
}

void CSpinathonSmallLayout::Hide() {
    setVisible(false);
    m_stage->removeAllChildren();
}

void CSpinathonSmallLayout::play(const std::string& animation, int figure) {
    m_stage->removeAllChildren();
    m_stage->addChild(Animation::create(animation, {picture("Layout/")}))->play();
    m_figure->setText(CMiscFunc::MakePriceString(figure));
}

void CSpinathonSmallLayout::ShowStarText() {
    player().SetSpinathonPreviousStar(player().GetSpinathonTotalStarCount());
    m_figure->setText(CMiscFunc::MakePriceString(player().GetSpinathonTotalStarCount()));
}

void CSpinathonSmallLayout::showRankUp() {
    play("RankUp_ani.ccbi", player().GetSpinathonLastRank());
    runAction(sequence(delay(kNewFigureSeconds), call([this] { ShowRankText(); }),
                       delay(kActSeconds - kNewFigureSeconds),
                       call([this] { delayedShowSpinathonLayout(); })));
}

void CSpinathonSmallLayout::ShowRankText() {
    m_figure->setText(CMiscFunc::MakePriceString(player().GetSpinathonCurrentRank()));
}

void CSpinathonSmallLayout::delayedShowSpinathonLayout() {
    Hide();
    if (!CSpinathonLayout::isHideOptionOn()) core::post("USER_SPINATHON_LAYOUT");
}
