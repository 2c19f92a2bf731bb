/*
 * Shows level and experience from the gauge's own copies, which a check compares with the player
 * record every second. IncreaseExp only sends points to the server; the reply changes the record,
 * and the next check brings the change to the bar, the badge and the level popup. The reply
 * handler touches no gauge, so it can run without an owner.
 */
#include "hud/level_gauge.h"

#include <algorithm>

#include "hud/parts.h"
#include "net/game_network.h"
#include "ui/ui.h"

using namespace engine;
using hud::player;

namespace {

constexpr int kBadgeZ = 1;  // over the frame

}  // namespace

void CLevelSprite::setImageName(const char* pattern) {
    m_pattern = pattern;
    showLevel();
}

void CLevelSprite::SetLevel(int level) {
    if (std::exchange(m_level, level) != level) showLevel();
}

void CLevelSprite::showLevel() {
    constexpr int kPictures = 12;
    // Levels count from 0 and pictures from 1: level 0 takes picture 1, and level 11 and
    // everything above it takes picture 12.
    setImage(CommonUtils::getStringFormatInteger(m_pattern.c_str(), std::clamp(m_level + 1, 1, kPictures)));
}

CLevelInterfaceNew::CLevelInterfaceNew(int level, int exp, int expNext)
    : m_level(level), m_exp(exp), m_expNext(expNext) {
    const char* length = hud::isWideWindow() ? "big" : "small";
    auto* frame =
        ui::addImage(this, format("common/top_interface/renewal/level_bar_frame_%s.png", length), {45, 0});
    frame->setAnchorPoint({});
    m_touchArea = hud::addTouchArea(frame, {{}, frame->contentSize()}, [] { OnClickLevel(); });

    m_fill = ui::addImage(frame, format("common/top_interface/renewal/level_bar_%s.png", length), {51, 21});
    m_fill->setAnchorPoint({});
    // Taken before UpdateGauge first cuts the picture, because every later width is worked out
    // from the whole one.
    m_fullSize = m_fill->contentSize();

    m_badge = frame->addAt(CLevelSprite::create(level), {25, 30}, kBadgeZ);
    m_badge->setImageName(hud::kLevelBadges);
    m_text = hud::addProgressText(frame, {frame->contentSize().width / 2 + 16, 32}, 16, {150, 20});

    UpdateGauge();
    schedule(&CLevelInterfaceNew::OnUpdateChecker, 1);
}

void CLevelInterfaceNew::IncreaseExp(int points) {
    if (points < 1) return;
    CGameNetwork::sharedInstance()->IncreaseExp(points, net::Reply::ownerless(&Recevie_IncreaseExp));
}

void CLevelInterfaceNew::Recevie_IncreaseExp(CPacketData& reply) {
    // Braces evaluate from left to right, so the three reads follow the order of the packet. As
    // arguments of a function call they could run in any order.
    const auto [level, exp, expNext] = std::array{reply.ReadTinyInt(), reply.ReadInt(), reply.ReadInt()};
    // A reply cut short leaves the player record as it was.
    if (!reply.complete()) return;
    logInfo("Level : %d, Exp: %d, Max: %d", level, exp, expNext);
    CUserInfo& user = player();
    user.m_Level = level;
    user.m_Exp = exp;
    user.m_ExpNext = expNext;
}

void CLevelInterfaceNew::OnClickLevel() { ui::popupManager().showByKind(PopupKind::LevelGuide); }

void CLevelInterfaceNew::UpdateGauge() {
    // From the first percent on, the bar's rounded end shows whole.
    constexpr float kRoundedEnd = 17;
    const float share = hud::progressShare(m_exp, m_expNext);
    // With a picture 217 wide, half the points give 0.5 * 200 + 17 = 117, and a full share gives
    // the whole 217.
    const float width = share * (m_fullSize.width - kRoundedEnd) + (share >= 0.01f ? kRoundedEnd : 0);
    m_fill->setTextureRect({0, 0, width, m_fullSize.height});
    m_text->setText(hud::progressText(m_exp, m_expNext));
}

void CLevelInterfaceNew::OnUpdateChecker() {
    const CUserInfo& user = player();
    if (m_level < user.m_Level) {
        // A jump over several levels shows a single popup, for the last one.
        m_level = user.m_Level;
        m_expNext = user.m_ExpNext;
        m_badge->SetLevel(m_level);
        ui::popupManager().showByKind(PopupKind::LevelUp, m_level);
    } else if (m_exp == user.m_Exp) {
        return;
    }
    // Reached after a new level too, so the bar is redrawn even if the experience happens to be
    // the same number as before.
    m_exp = user.m_Exp;
    UpdateGauge();
}
