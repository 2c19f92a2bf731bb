/*
 * Books a level's reward, then celebrates it with a medal, a counting figure and confetti.
 * Building the popup is what books the reward, through GetLevelUpReward; build then lays out the
 * nodes under tags by which the later steps find them. OnOpen starts the animations, and the end
 * of the two-second count reveals the buttons. Closing, either by button or after a successful
 * share, credits the reward to the balance shown.
 */
#include "popups/bonus/level_up.h"

#include <algorithm>
#include <cmath>

#include "popups/bonus/parts.h"
#include "ui/ani_node.h"

using namespace engine;
using namespace popups::bonus;

namespace {

const ui::PopupFactory kFactory{{PopupKind::LevelUp}, &CLevelUpPopup::create};

// The defaults stand for a level outside the table: no reward and no medal name.
struct Level {
    Money reward = 0;
    const char* medal = "";
};

constexpr Level kLevels[] = {
    {200'000, "Silver Medal"},    {400'000, "Gold Medal"},    {800'000, "Bronze Star"},
    {1'200'000, "Silver Star"},   {1'600'000, "Gold Star"},   {2'000'000, "Bronze Trophy"},
    {3'000'000, "Silver Trophy"}, {5'000'000, "Gold Trophy"}, {10'000'000, "Bronze Crown"},
    {20'000'000, "Silver Crown"}, {50'000'000, "Gold Crown"},
};
constexpr Size kPanelSize{575, 600};
constexpr float kButtonHeight = 50;

bool isLevel(int level) { return level >= 1 && level <= std::ssize(kLevels); }
// Levels count from 1 and rows from 0: level 3 gives 800,000 and Bronze Star, while 0 and 12 give
// the empty row.
Level rowOf(int level) { return isLevel(level) ? kLevels[level - 1] : Level{}; }
std::string picture(const std::string& name) { return "common/popup/levelup/" + name; }

// The highest point that anything in the tree draws, on the screen: an animation file's root has no size
// of its own, so its drawing is what it is anchored by.
float drawingTop(const Node& node, float top = -INFINITY) {
    // A node without a size is skipped, as its position would count as a height although it draws
    // nothing. If the whole tree is like that, the result stays at minus infinity, which the
    // caller has to test for.
    if (!node.contentSize().isEmpty()) top = std::max(top, node.worldBoundingBox().maxY());
    for (const Node* child : node.children()) top = drawingTop(*child, top);
    return top;
}

}  // namespace

// Safe before it is known whether the popup will be shown: the reward follows even if it is refused.
Money CLevelUpPopup::GetLevelUpReward(int level) {
    constexpr int kLevelRewardTaken = 15;
    const Money reward = rowOf(level).reward;
    // Adds the reward again at every call, so it must run once per level gained; the constructor
    // already does so.
    CUserInfo::sharedInstance()->m_ServerCoin += reward;
    ui::network().UpdateUserInfo(kLevelRewardTaken, 0);
    if (!isGuest()) CIOSModule::OnFBOpenGraphLevelUp(level);
    return reward;
}

CLevelUpPopup::CLevelUpPopup(int level)
    : m_level(level), m_reward(GetLevelUpReward(level), popups::Reward::kConfirmed) {
    build();
    m_share = addChild(popups::ShareFlow::create(
        {.kind = popups::ShareKind::LevelUp,
         .story = [this](const popups::ShareInfo& info) { return ShareToTimeline(info); },
         .repostsAtOnce = true,
         .checksNetwork = false,
         .sharedMessage = "Successfully shared your Levelup.\nCheck your timeline on Facebook.",
         .failedMessage = "Failed to share your Levelup.",
         .nativeAlerts = true,
         .onShared = {this, &CLevelUpPopup::OnClickCloseBtn},
         .reply = {this, &CLevelUpPopup::OnReceiveShareInfo}}));
}

// A cut-short answer leaves the flow to give up and hide its busy indicator.
void CLevelUpPopup::OnReceiveShareInfo(CPacketData& packet) {
    if (std::optional<popups::ShareInfo> info = popups::ShareFlow::read(packet))
        m_share->share(std::move(*info));
}

// The story that the share flow posts with the server's share code.
popups::Story CLevelUpPopup::ShareToTimeline(const popups::ShareInfo& info) const {
    // For level 3 and a bonus of 50,000 this gives "levelup", "50,000", "Bronze Star" and
    // "level_03.png". The bonus is the one in the server's answer, not the level's reward.
    return {"levelup", withCommas(info.bonus), rowOf(m_level).medal, format("level_%02d.png", m_level)};
}

void CLevelUpPopup::build() {
    addChild(MakeBlockLayer());
    ui::addImage(this, picture("img_top_twinkle.png"), {winSize().width / 2, winSize().height - 3})
        ->setAnchorPoint(kAnchorTop);
    // Added before the panel at the same depth, so the confetti falls behind it.
    addChild(Node::create(), 0, kConfetti)->setContentSize(winSize());

    m_panel = addAt(Sprite::create(), winSize().center(), 0, kPanel);
    // The sprite has no picture to take a size from, and the placing helpers below measure the
    // panel.
    m_panel->setContentSize(kPanelSize);
    const Vec2 middle = ui::centerOf(m_panel, {0, 80});
    turnForever(ui::addImage(m_panel, picture("levelup_shiny.png"), middle), 6);
    if (isLevel(m_level))
        ui::addImage(m_panel, picture(format("level/%02d.png", m_level)), middle, 0, kMedal);
    // Hung by its top centre from the panel's, so that it grows downwards from there.
    CCustomAniNode* title = m_panel->addAt(CCustomAniNode::create(picture("title/"), "levelupTitle.ccbi"),
                                           ui::topOf(m_panel), 0, kTitle);
    // Lowers the drawing by as much as it rises above the title's own position: with the title at
    // 700 and the drawing's top at 760, the graph moves to -60. It is measured here at full scale,
    // before OnOpen shrinks the title.
    if (const float top = drawingTop(*title); std::isfinite(top))
        title->graph()->setPositionY(title->worldBoundingBox().y - top);
    title->runAnimationForSequenceNamed();

    Sprite* plate = ui::addImage(m_panel, picture("levelup_txt.png"), ui::centerOf(m_panel, {0, -110}), 0,
                                 kRewardPicture);
    m_rewardText = plate->addAt(
        CVMText::create(ui::kBoldFont, 53, {288, 60}, HAlign::Right, VAlign::Center, {255, 211, 0}),
        ui::bottomOf(plate, 30), 0, kRewardText);
    // Anchored at its right end, so the number grows to the left as it counts up.
    m_rewardText->SetLabelAnchorPoint({1, 0.5f});
    m_rewardText->SetText("0");

    const float quarter = kPanelSize.width / 4;
    ui::addButton(m_panel, picture("btn_close.png"), {quarter, kButtonHeight},
                  {this, &CLevelUpPopup::OnClickCloseBtn}, {.tag = kClose})
        ->setVisible(false);
    ui::addButton(m_panel, picture("btn_share.png"), {3 * quarter, kButtonHeight},
                  {this, &CLevelUpPopup::OnClickShareBtn}, {.tag = kShare})
        ->setVisible(false);
}

void CLevelUpPopup::OnOpen() {
    CPopupBase::OnOpen();
    // Stopped first, or the level-up sound would be silenced too.
    core::sound().StopAllEffect();
    core::sound().PlayInstanceSound("sound/Common_LevelUp.mp3");

    Node* title = m_panel->childByTag(kTitle);
    title->setScale(0.8f);
    title->runAction(scaleTo(0.2f, 1));
    // A level outside the table has no medal.
    if (Node* medal = m_panel->childByTag(kMedal)) {
        medal->setScale(0.2f);
        medal->runAction(
            spawn(ease(Ease::ElasticOut, scaleTo(1.5f, 1)), ease(Ease::ElasticOut, rotateBy(1, 360))));
    }
    const auto count = [this](double value) { updateTweenAction(static_cast<float>(value), "bonus_action"); };
    runAction(sequence(tween(2, 0, 100, count), call([this] { OnShowButtons(); })));
    // The schedule's first burst comes after half a second, so this one covers the opening.
    StartPaperEffect();
    schedule(&CLevelUpPopup::StartPaperEffect, 0.5f);
}

void CLevelUpPopup::updateTweenAction(float value, const char* /*key*/) {
    // At 50 a reward of 800,000 shows as 400,000. Fractions are cut off on the way, but at 100 the
    // table's rewards come out exact even in float. This changes the text alone, not the amount
    // credited.
    m_rewardText->SetText(withCommas(static_cast<Money>(static_cast<float>(m_reward.chips()) * value / 100)));
}

void CLevelUpPopup::OnShowButtons() {
    Node* close = m_panel->childByTag(kClose);
    // A guest cannot share, so the close button moves from the left quarter to the middle.
    if (isGuest()) close->setPosition(ui::bottomOf(m_panel, kButtonHeight));
    close->setVisible(true);
    m_panel->childByTag(kShare)->setVisible(!isGuest());
}

void CLevelUpPopup::StartPaperEffect() { throwConfetti(childByTag(kConfetti)); }

void CLevelUpPopup::OnClose() {
    // Credited before the notice goes out, so that its listeners find the reward already paid. The
    // base class closes last, while parent() is still needed above it.
    m_reward.credit();
    NotificationCenter::instance().post("USER_CLOSE_LEVELUP", parent());
    CPopupBase::OnClose();
}
