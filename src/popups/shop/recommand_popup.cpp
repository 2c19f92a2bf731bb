/*
 * The popup offers a single package, which it asks the server for as soon as it is built. It waits
 * under a cover until the request is answered or fails, and both paths end in showProduct, which
 * lifts the cover and fills in the figures. Without a complete answer the product set in the class
 * stays on offer. Buying, the order panel and the delayed closing come from PurchasePopup.
 */
#include "popups/shop/recommand_popup.h"

#include "popups/shop/sure_reply.h"
#include "ui/image_text.h"
#include "ui/text.h"
#include "ui/ui.h"

using namespace engine;

namespace {

const ui::PopupFactory kFactory{{PopupKind::Recommand}, &CRecommandPopup::create};

constexpr int kMaxNameLength = 10;
constexpr int kOnButtonZ = 1;  // over the buy button's picture

}  // namespace

// No cancel delay is passed, so a purchase called off closes the popup without the one second wait
// that other results get.
CRecommandPopup::CRecommandPopup() : PurchasePopup(OFFERTYPE_RECOMMENDED) {
    addPoppingPanel("common/popup/recommand/bg_pop_sorry.png");
    ui::addButton(m_panel, ui::kCloseButton, ui::topRightOf(m_panel),
                  {this, &CRecommandPopup::OnCloseBtnClick},
                  {.zoom = false, .easyTouch = true, .neverPressed = true, .z = 10});
    const CUserInfo& user = *CUserInfo::sharedInstance();
    const std::string name =
        CMiscFunc::GetProperDisplayName(user.m_FirstName, user.m_LastName, user.m_NickName, kMaxNameLength);
    CVMText* shownName =
        m_panel->addAt(CVMText::create(ui::kPlainFont, 26, {}, HAlign::Left, VAlign::Center, {255, 204, 0}),
                       ui::topOf(m_panel, 54, 10));
    shownName->SetLabelAnchorPoint({0, 0.5f});
    // A guest has no first name to fall back on.
    shownName->SetText(name.empty() ? user.m_NickName.str() : name);
    m_buy = ui::addButton(m_panel, "common/popup/recommand/btn_usd.png", ui::bottomOf(m_panel, 90),
                          ui::clicking({this, &CRecommandPopup::OnBuyBtnClick}), {.zoom = false});
    // The package's figures are filled in once the server has named it, or has failed to. Each box is centred
    // on its place, and its text is right-aligned in it.
    m_amount = m_buy->addAt(
        CVMText::create(ui::kBoldFont, 30, {260, 50}, HAlign::Right, VAlign::Center, {255, 210, 0}),
        {200, 74}, kOnButtonZ);
    m_chipsPerDollarText = m_buy->addAt(
        CVMText::create(ui::kPlainFont, 23, {90, 35}, HAlign::Right, VAlign::Center, {255, 217, 73}),
        {145, 36}, kOnButtonZ);
    ui::addText(
        m_buy, "Chips per $1", {323, 36},
        {.size = 23, .color = {211, 211, 211}, .box = {250, 61}, .align = HAlign::Left, .z = kOnButtonZ});
    m_price = m_buy->addAt(CVMImageText::create("font/buychip/buy_font", "buy_font", CVMImageText::kSigned),
                           {470, 55}, kOnButtonZ);
    m_price->SetDimension(0, -2);
    m_price->SetAlign(CVMImageText::kCenter);
    // The cover goes up before the request, since either handler takes it down again.
    setWaiting(true);
    ui::network().GetRecommandPurchase(popups::sureReply(
        {this, &CRecommandPopup::OnReceive_RecommandProduct, &CRecommandPopup::OnRecommandRequestFail}));
}

void CRecommandPopup::OnReceive_RecommandProduct(CPacketData& reply) {
    reply.ReadInt();  // the server's own number
    // Braces evaluate their items from left to right, which keeps the reads in the reply's order
    // here and in the product below; as arguments of an ordinary call they could run in any order.
    // Only texts[0], the store key, and texts[2], the chips per dollar, are used, but all five
    // must be read to reach the numbers.
    const std::array texts{reply.ReadString(), reply.ReadString(), reply.ReadString(), reply.ReadString(),
                           reply.ReadString()};
    const popups::Product product{texts[0], reply.ReadBigInt(), reply.ReadDouble()};
    // The product and its chips per dollar are replaced together or not at all, so a reply cut
    // short cannot mix its values with the default ones.
    if (reply.complete()) {
        m_product = product;
        m_chipsPerDollar = texts[2];
    }
    showProduct();
}

void CRecommandPopup::showProduct() {
    setWaiting(false);
    m_amount->SetText(CMiscFunc::MakePriceString(m_product.chips));
    // Shown as given, not worked out from the product, so the two have to agree: by default
    // 9,500,000 chips for 18.99 make about 500K.
    m_chipsPerDollarText->SetText(m_chipsPerDollar);
    m_price->MakeMoneySpriteRecommand(format("%.2f", m_product.price));
}

void CRecommandPopup::OnCloseBtnClick() {
    // Drops the closing that PurchasePopup schedules after a result, as the popup is closing now.
    unscheduleAll();
    ClosePopup();
}

// Runs on a completed purchase only, in place of the base's notifyCoinUpdate.
void CRecommandPopup::onPurchased() { CUserInfo::sharedInstance()->setCoinAnimationupDate(); }

// Posted at every closing, whether or not the package was bought, and before the base resets the
// offer type.
void CRecommandPopup::OnClose() {
    core::post("USER_CLOSE_RECOMMEND", parent());
    PurchasePopup::OnClose();
}
