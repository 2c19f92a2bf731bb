// What all offers share, and those that need no server.
#include "popups/shop/offers.h"

#include "engine/director.h"
#include "popups/shop/product_key.h"
#include "ui/ui.h"

using namespace engine;

namespace {

constexpr int kButtonZ = 1;  // over the panel's pictures

const ui::PopupFactory kFirstPurchase{{PopupKind::FirstPurchaseOffer}, &CFirstPurchaseOfferPopup::create};
const ui::PopupFactory kRetention{{PopupKind::RetensionOffer}, &CRetensionOfferPopup::create};
const ui::PopupFactory kReminder{{PopupKind::FirstPurRetention}, &CFirstPurRetentionPopup::create};

}  // namespace

namespace popups {

TapHandler OfferPopup::sounding(TapHandler handler) const {
    return m_silent ? handler : ui::clicking(handler);
}

void OfferPopup::addFrame(std::string_view background, std::string_view closeButton) {
    addPoppingPanel(background);
    ui::addButton(m_panel, closeButton, ui::topRightOf(m_panel, {36, 62}),
                  sounding({this, &OfferPopup::OnClickCloseBtn}), {.easyTouch = true})
        ->setName("close");
}

// The handler keeps its own copy of the product, so a caller may pass a local, as addProducts
// does, but later changes to it do not reach the button.
ui::Button* OfferPopup::addBuyButton(std::string_view picture, Vec2 at, const Product& product) {
    return ui::addButton(m_panel, picture, at, sounding([this, product] { OnClickBuyBtn(product); }),
                         {.z = kButtonZ});
}

// Only the pointer is kept, and it is followed at the tap: the product must live as long as the
// button.
ui::Button* OfferPopup::addBuyButton(std::string_view picture, Vec2 at, const Product* product) {
    return ui::addButton(m_panel, picture, at, sounding([this, product] { OnClickBuyBtn(*product); }),
                         {.z = kButtonZ});
}

void OfferPopup::addCountdown(Vec2 at, const core::Deadline& deadline, std::string_view font) {
    Label* label = ui::addText(m_panel, "", at, {.size = 30, .font = font});
    const auto show = [label, deadline] {
        label->setText(CMiscFunc::GetRemainTimeFormat(deadline.secondsLeft()));
    };
    show();
    // Every second from the frame after this one, also where the answer that brings it is handled before the
    // frame's schedules.
    const std::uint64_t start = Director::instance().frameCount();
    // Interval 0 runs the tick on every frame, and the remainder lets one in kFramesPerSecond
    // through. It counts frames, not time; the text itself comes from the deadline, so a slow
    // frame rate delays a change but adds no error.
    label->schedule("tick", 0, [show, start](float) {
        if ((Director::instance().frameCount() - start) % kFramesPerSecond == 0) show();
    });
}

bool BuiltInOffer::addProducts(std::array<Product, 2> products,
                               const std::array<std::string_view, 2>& buttons) {
    for (std::size_t i = 0; i < products.size(); ++i) {
        // The store's full key has to be in place before addBuyButton copies the product. An empty
        // one means that the store does not sell it, and the button is turned off.
        products[i].key = productKey(products[i].key);
        ui::Button* buy =
            addBuyButton(buttons[i], ui::bottomOf(m_panel, 82, i == 0 ? -190 : 190), products[i]);
        buy->setEnabled(!products[i].key.empty());
        buy->setTag(10 * static_cast<int>(i + 1));  // 10 and 20
    }
    return !products[0].key.empty();
}

}  // namespace popups

CFirstPurchaseOfferPopup::CFirstPurchaseOfferPopup() : BuiltInOffer(OFFERTYPE_FIRST_PURCHASE, 0.1f) {
    constexpr std::string_view kBuy = "common/popup/FirstOffer/btn_buynow.png";
    // The panel that carries the buttons is made here, so this comes before addProducts.
    addFrame("common/popup/FirstOffer/bg_bestdeal.png", "common/popup/FirstOffer/btn_close_red.png");
    addProducts({{{"3002", 4'000'000, 4.99}, {"3003", 28'000'000, 19.99}}}, {kBuy, kBuy});
}

CRetensionOfferPopup::CRetensionOfferPopup() : BuiltInOffer(OFFERTYPE_RETENTION) {
    // Set before addFrame, because sounding() looks at it as each button is made; any later and
    // the close button would click.
    m_silent = true;
    addFrame("common/popup/RetensionOffer/bg_amazingdeal.png", "common/spinathon/btn_close.png");
    const bool onSale = addProducts(
        {{{"1004", 27'300'000, 19.99}, {"1005", 66'000'000, 29.99}}},
        {"common/popup/RetensionOffer/btn_buy_01.png", "common/popup/RetensionOffer/btn_buy_02.png"});
    // The time left counts down only where the offer can be bought.
    if (onSale)
        addCountdown(ui::bottomOf(m_panel, 432, 56), CUserInfo::sharedInstance()->m_RetensionOfferTime,
                     "Calibri-Bold");
}

void CRetensionOfferPopup::OnClose() {
    // The delegate is taken out of the member before the call, so it hears of the close once even
    // if OnClose is entered again. The owner is told before the base class does its own closing.
    std::exchange(m_delegate, nullptr).call(&CRetensionOfferPopupDelegate::callBackRetensionClose);
    BuiltInOffer::OnClose();
}

CFirstPurRetentionPopup::CFirstPurRetentionPopup() { initWithView(); }

void CFirstPurRetentionPopup::initWithView() {
    addPoppingPanel("common/popup/firstpurchaseretention/firstpurchaseretention.png");
    // With the anchor on its lower edge, the button stands 30 above the panel's bottom whatever
    // its height.
    ui::addButton(m_panel, "common/popup/firstpurchaseretention/firstok.png", ui::bottomOf(m_panel, 30),
                  {this, &CFirstPurRetentionPopup::btnClickOk}, {.anchor = {0.5f, 0}});
    addCloseButton({this, &CFirstPurRetentionPopup::btnClickExit}, {20, 30});
}
