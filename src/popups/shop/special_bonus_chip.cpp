#include "popups/shop/special_bonus_chip.h"

#include <array>

#include "popups/shop/chip_count.h"
#include "ui/images.h"
#include "ui/ui.h"

using namespace engine;

namespace {

struct Card {
    const char* picture;
    int multiplier;
};

// By grade.
constexpr std::array<Card, 11> kCards{{
    {"3_Bronze", 1},
    {"4_Sliver", 3},
    {"5_Gold", 5},
    {"6_Platinum", 10},
    {"7_Sapphire", 15},
    {"8_Emerald", 20},
    {"9_Diamond", 25},
    {"10_Ruby", 30},
    {"11_Black", 35},
    {"12_Premier", 40},
    {"13_Chairman", 50},
}};
constexpr int kGrades = kCards.size();

constexpr Money kBasicAmount = 500'000;
constexpr float kCardPitch = 95;
constexpr float kRow = 188;
constexpr Color kGold{255, 216, 0};
const std::string kFolder = "common/popup/SpecialBonusChip/";

}  // namespace

CSpecialBonusChipPopup::CSpecialBonusChipPopup() {
    m_reward.confirm();
    addPoppingPanel(kFolder + "bg.png");
    addGreeting();
    Label* basic = addAmount("$1", {115, kRow}, 170);
    Label* total = addAmount("$ 1", {635, kRow}, 240);
    ui::Button* collect = ui::addButton(m_panel, kFolder + "btn_collect.png", ui::bottomOf(m_panel, 52),
                                        {this, &CSpecialBonusChipPopup::OnCollectClick});
    collect->setVisible(false);
    logInfo("TEST specialBonusChip: %lld", static_cast<long long>(m_reward.chips()));

    const int ownGrade = CUserInfo::sharedInstance()->m_VipGrade;
    const int grade = ownGrade >= 0 && ownGrade < kGrades ? ownGrade : 0;
    addCardStrip()->runAction(sequence(
        OnStartIncreaseBasicAnimation(basic), OnStartSpinningCardsAnimation(grade),
        triggerIncreaseTotalAnimation(total, grade), call([collect] { collect->setVisible(true); })));
}

Ref<Action> CSpecialBonusChipPopup::OnStartIncreaseBasicAnimation(Label* basic) {
    return popups::countChips(basic, "$", kBasicAmount);
}

// Twice through all the cards, then on to the player's.
Ref<Action> CSpecialBonusChipPopup::OnStartSpinningCardsAnimation(int grade) {
    const auto round = sequence(moveBy(0.5f, {0, -kCardPitch * (kGrades - 1)}), place({}));
    return sequence(repeat(round, 2), moveBy(0.1f * grade, {0, -kCardPitch * grade}));
}

// Once the player's card stands in the window.
Ref<Action> CSpecialBonusChipPopup::triggerIncreaseTotalAnimation(Label* total, int grade) {
    return OnStartIncreaseTotalAnimation(total, grade);
}

Ref<Action> CSpecialBonusChipPopup::OnStartIncreaseTotalAnimation(Label* total, int grade) {
    return popups::countChips(total, "$ ", kBasicAmount * kCards[grade].multiplier);
}

// The text that came with the chips stands beside the apology, which makes room for it.
void CSpecialBonusChipPopup::addGreeting() {
    const std::string& text = CUserInfo::sharedInstance()->m_SpecialBonusText;
    ui::addImage(m_panel, kFolder + "img_Sorry.png", ui::topOf(m_panel, 70, text.empty() ? 0 : -100));
    if (text.empty()) return;
    ui::addText(m_panel, text, ui::topOf(m_panel, 69, 40),
                {.size = 24, .font = ui::kBoldFont, .color = kGold, .box = {240, 34}});
}

Label* CSpecialBonusChipPopup::addAmount(const char* text, Vec2 at, float width) {
    return ui::addText(
        m_panel, text, at,
        {.size = 40, .font = ui::kBoldFont, .color = kGold, .box = {width, 40}, .align = HAlign::Right});
}

// One card more at either end, so that the window never shows a gap.
Node* CSpecialBonusChipPopup::addCardStrip() {
    // The window's lower left corner stands 127 points left of the panel's middle, 128 up; its first card's
    // centre 90 in and 55 up, a little below the window's middle.
    constexpr Size kWindow{180, 115};
    Node* window = m_panel->addAt(ClippingRectNode::create(kWindow),
                                  ui::bottomOf(m_panel, 128 + kWindow.height / 2, -127 + kWindow.width / 2));
    Node* strip = window->addChild(Node::create());
    const float firstCard = 55 - kWindow.height / 2;
    for (int place = -1; place <= kGrades; ++place)
        ui::addImage(strip, kFolder + "card/" + kCards[(place + kGrades) % kGrades].picture + ".png",
                     {0, firstCard + kCardPitch * place});
    return strip;
}

void CSpecialBonusChipPopup::OnCollectClick() {
    m_reward.credit();
    m_delegate.call(&CSpecialBonusDelegate::showRecommendPopup);
    ClosePopup();
}

void CSpecialBonusChipPopup::OnClose() {
    m_reward.credit();
    CPopupBase::OnClose();
}
