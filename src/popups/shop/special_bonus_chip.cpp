#include "popups/shop/special_bonus_chip.h"

#include <array>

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
constexpr int kCountSteps = 60;
constexpr Money kBasicStep = kBasicAmount / kCountSteps + 1;  // rounded up, to end in sixty steps
constexpr float kCountStepSeconds = 0.01f;
constexpr float kCardPitch = 95;
constexpr float kRow = 188;
constexpr Color kGold{255, 216, 0};
const std::string kFolder = "common/popup/SpecialBonusChip/";

}  // namespace

CSpecialBonusChipPopup::CSpecialBonusChipPopup() {
    m_reward.confirm();
    addPoppingPanel(kFolder + "bg.png");
    addGreeting();
    m_basic = addAmount("$1", {115, kRow}, 170);
    m_total = addAmount("$ 1", {635, kRow}, 240);
    const int grade = CUserInfo::sharedInstance()->m_VipGrade;
    m_grade = grade >= 0 && grade < kGrades ? grade : 0;
    m_strip = addCardStrip();
    // Over the strip.
    m_collect = ui::addButton(m_panel, kFolder + "btn_collect.png", ui::bottomOf(m_panel, 52),
                              {this, &CSpecialBonusChipPopup::OnCollectClick});
    m_collect->setVisible(false);
    logInfo("TEST specialBonusChip: %lld", static_cast<long long>(m_reward.chips()));
    schedule(&CSpecialBonusChipPopup::OnStartIncreaseBasicAnimation, kCountStepSeconds);
}

// A count's last step may pass its amount; the label never shows more than the amount.
void CSpecialBonusChipPopup::OnStartIncreaseBasicAnimation() {
    if (m_basicValue < kBasicAmount) {
        m_basicValue += kBasicStep;
        m_basic->setText("$" + CMiscFunc::MakePriceString(std::min(m_basicValue, kBasicAmount)));
        return;
    }
    unschedule(&CSpecialBonusChipPopup::OnStartIncreaseBasicAnimation);
    m_basic->setText("$" + CMiscFunc::MakePriceString(kBasicAmount));
    OnStartSpinningCardsAnimation();
}

// Twice through all the cards, then on to the player's.
void CSpecialBonusChipPopup::OnStartSpinningCardsAnimation() {
    const auto round = sequence(moveBy(0.5f, {0, -kCardPitch * (kGrades - 1)}), place({}));
    m_strip->runAction(sequence(repeat(round, 2), moveBy(0.1f * m_grade, {0, -kCardPitch * m_grade}),
                                call(this, &CSpecialBonusChipPopup::triggerIncreaseTotalAnimation)));
}

// Once the player's card stands in the window.
void CSpecialBonusChipPopup::triggerIncreaseTotalAnimation() {
    schedule(&CSpecialBonusChipPopup::OnStartIncreaseTotalAnimation, kCountStepSeconds);
}

void CSpecialBonusChipPopup::OnStartIncreaseTotalAnimation() {
    const Money total = kBasicAmount * kCards[m_grade].multiplier;
    if (m_totalValue < total) {
        m_totalValue += total / kCountSteps;
        m_total->setText("$ " + CMiscFunc::MakePriceString(std::min(m_totalValue, total)));
        return;
    }
    unschedule(&CSpecialBonusChipPopup::OnStartIncreaseTotalAnimation);
    m_total->setText("$ " + CMiscFunc::MakePriceString(total));
    m_collect->setVisible(true);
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
