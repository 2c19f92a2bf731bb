/*
 * Reads one product from the server's reply and shows it as a row that can be chosen. The
 * constructor builds the parts that stay the same, then calls setChosen and showChips, which
 * redraw the rest and can be called again later. showChips starts from the stored base amount each
 * time, so one coupon's rate replaces the last one's instead of adding to it.
 */
#include "popups/shop/product_card.h"

#include "ui/ui.h"

using namespace engine;

// Each read takes the next field, so these lines must keep the server's order, the unused number
// included.
PurchaseInfor PurchaseInfor::read(CPacketData& reply) {
    PurchaseInfor info;
    reply.ReadInt();  // the server's own number
    info.product.key = reply.ReadString();
    info.baseAmount = reply.ReadBigInt();
    info.product.price = reply.ReadDouble();
    info.moreRate = std::max(reply.ReadTinyInt(), 0);
    info.product.chips = info.baseAmount + reply.ReadInt();
    info.membershipPoints = reply.ReadInt();
    return info;
}

namespace popups {
namespace {

constexpr float kMiddle = ProductCard::kSize.height / 2;
constexpr int kOverCardZ = 1;  // over the card's picture
// The figures' outlines are 2 points wide: as wide as the figures are high, they would spread into blots
// that bury the card's captions and run into the neighbouring columns.
constexpr float kOutline = 2;
// Names without a number count on from 14, up to kBonusTag at 17, so a new one in between shifts
// those after it.
enum Tag { kAmountTag = 14, kPriceTag, kCheckTag, kBonusTag, kRateTag = 26 };

}  // namespace

ProductCard::ProductCard(PurchaseInfor info) : m_info(std::move(info)) {
    setContentSize(kSize);
    setTouchPriority(ui::kPopupTouch);

    Sprite* bonus =
        ui::addImage(this, "common/buychips/label_bonus.png", {362, kSize.height - 3}, kOverCardZ, kBonusTag);
    bonus->setAnchorPoint({0.5f, 1});
    bonus->setScale(0);
    bonus->runAction(sequence(delay(0.2f), easeElasticOut(scaleTo(1, 1), 0.2f)));
    m_rate = ui::addText(
        bonus, "", ui::topOf(bonus, 20),
        {.size = 23, .font = ui::kBoldFont, .color = {255, 228, 0}, .outline = 1.5f, .tag = kRateTag});

    m_amount = addColumn("0", 26, 308, kAmountTag);
    m_price = addColumn(m_info.priceText(), 30, 622, kPriceTag);
    ui::addText(this, CMiscFunc::MakePriceString(m_info.membershipPoints), {452, kMiddle + 8},
                {.size = 26, .outline = kOutline, .outlineColor = {70, 74, 207}, .z = kOverCardZ});
    m_check = ui::addImage(this, "common/buychips/dot_select.png", {32, kMiddle}, kOverCardZ, kCheckTag);
    if (m_info.isBestValue() || m_info.isMostPopular()) {
        ui::addImage(this,
                     m_info.isBestValue() ? "common/buychips/label_bestvalue.png"
                                          : "common/buychips/label_mostpopular.png",
                     {98, kMiddle}, kOverCardZ);
    }
    // Comes after the labels and the check mark exist, since setChosen changes all three.
    setChosen(false);
    showChips(0);
}

Label* ProductCard::addColumn(const std::string& text, float size, float right, int tag) {
    // Anchored on the right edge, so figures of any length line up and grow to the left while
    // counting.
    return ui::addText(
        this, text, {right, kMiddle},
        {.size = size, .font = ui::kBoldFont, .anchor = {1, 0.5f}, .z = kOverCardZ, .tag = tag});
}

void ProductCard::setChosen(bool chosen) {
    setBackground(ControlState::Normal,
                  chosen ? "common/buychips/list_select.png" : "common/buychips/list_default.png");
    m_check->setVisible(chosen);
    for (Label* label : {m_amount, m_price}) {
        label->setColor(chosen ? Color{75, 32, 0} : kWhite);
        label->setOutline(kOutline, chosen ? Color4{255, 227, 114} : Color4{0, 1, 105});
    }
}

void ProductCard::showChips(int couponRate) {
    // The rates are added, not compounded: 1,000,000 with a rate of 20 and a coupon of 10 gives
    // 30%, so 1,300,000.
    const int rate = m_info.moreRate + couponRate;
    // Counted in fractions of a chip, each step cut down to whole ones.
    const double base = static_cast<double>(m_info.baseAmount);
    const double chips = base + base * rate / 100;
    m_rate->setText(format("%d%%", rate));
    // Ends a count still running, which would go on writing its own figures into the same label.
    m_amount->stopAllActions();
    m_amount->runAction(tween(1, 0, chips, [this](double shown) {
        m_amount->setText(CMiscFunc::MakePriceString(static_cast<Money>(shown)));
    }));
}

}  // namespace popups
