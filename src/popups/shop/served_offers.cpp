// The offers whose products come from the server.
#include "net/web/downloader.h"
#include "popups/backdrop.h"
#include "popups/lobby_delegates.h"
#include "popups/shop/offers.h"
#include "popups/shop/sure_reply.h"
#include "ui/image_text.h"
#include "ui/text.h"
#include "ui/ui.h"

using namespace engine;

namespace {

const ui::PopupFactory kSpecial{{PopupKind::SpecialOffer}, &CSpecialOfferPopup::create};
const ui::PopupFactory kSeason{{PopupKind::SeasonOffer}, &CSeasonOfferPopup::create};
const ui::PopupFactory kPush{{PopupKind::PushOffer}, &CPushOfferPopup::create};

enum RequestError { kNoPushOffer = 1, kPushOfferOver = 2, kDuplicateLogin = 44 };

constexpr int kRetryLimit = 3;
constexpr int kPushOfferAdvert = 10;
constexpr float kColumnPitch = 268;
constexpr float kDealsAfterPanel = 0.2f;  // seconds, the season offer's
constexpr float kProductLook = 0.3f;

// The pieces' tags, column k adding k where there are three: the panel, the special offer's, the season
// offer's and the pushed offer's.
constexpr int kPanelTag = 1;
enum SpecialTag {
    kSpecialPlainTag = 2,
    kSpecialPriceTag = 5,
    kSpecialChipsTag = 8,
    kSpecialBonusTag = 11,
    kSpecialBuyTag = 12
};
enum SeasonTag {
    kSeasonSpinnerTag = 2,
    kSeasonPriceTag = 3,
    kSeasonPercentTag = 6,
    kSeasonPlainTag = 9,
    kSeasonChipsTag = 12,
    kSeasonBuyTag = 15
};
enum PushTag { kPushOldPriceTag = 2, kPushPriceTag = 3, kPushChipsTag = 4, kPushBuyTag = 6 };

const std::string kSpecialFolder = "common/popup/SpecialOffer/";
const std::string kSeasonFolder = "common/popup/SeasonOffer/";
const std::string kPushFolder = "common/popup/pushOffer/";

CUserInfo& player() { return *CUserInfo::sharedInstance(); }

std::string stemOf(const std::string& sheet) { return sheet.substr(sheet.rfind('/') + 1); }

// Centred on `at`.
CVMTextNew* addDigits(Node* parent, const std::string& sheet, Vec2 at, float scale = 1) {
    auto* digits = parent->addAt(CVMTextNew::createWithImage(sheet, stemOf(sheet)), at);
    digits->setScale(scale);
    return digits;
}

CVMImageText* addImageText(Node* parent, const std::string& sheet, Vec2 at) {
    auto* text = parent->addAt(CVMImageText::create(sheet, stemOf(sheet), CVMImageText::kPlain), at);
    text->SetAlign(CVMImageText::kCenter);
    return text;
}

void countUp(CVMTextNew* digits, Money from, Money to, std::string_view suffix = {}) {
    digits->StartTweenAnimation(from, to, 2, 0.5f, suffix.empty(), suffix);
}

}  // namespace

namespace popups {

void ServedOffer::requestProducts() {
    if (m_coveredWhileAsking) setWaiting(true);
    sendRequest(
        sureReply({this, &ServedOffer::OnReceivedProductInfo, &ServedOffer::OnReceivedProductInfoFail}));
}

void ServedOffer::requestAndAwaitProducts() {
    requestProducts();
    schedule(&ServedOffer::UpdateProductInfo, kProductLook);
}

void ServedOffer::UpdateProductInfo() {
    if (!m_received) return;
    unschedule(&ServedOffer::UpdateProductInfo);
    showProducts();
}

// A login elsewhere closes the offer: the connection leaves that error to the request's own handler, and the
// popup would otherwise stand under its cover for good.
void ServedOffer::OnReceivedProductInfoFail(CPacketData& reply) {
    if (reply.errorCode() == kDuplicateLogin) return ClosePopup();
    askAgain();
}

void ServedOffer::askAgain() {
    if (m_retries++ >= kRetryLimit) return ClosePopup();
    requestProducts();
}

std::vector<ServedOffer::Deal> ServedOffer::readDeals(CPacketData& reply) {
    std::vector<Deal> deals(std::clamp(reply.ReadShortInt(), 0, kColumns));
    for (Deal& deal : deals) {
        deal.id = reply.ReadInt();
        deal.product.key = reply.ReadString();
        deal.plainChips = reply.ReadBigInt();
        deal.bonusRate = reply.ReadInt();
        deal.product.price = reply.ReadDouble();
        deal.product.chips = deal.plainChips + deal.plainChips * deal.bonusRate / 100;
    }
    return deals;
}

ServedOffer::Column ServedOffer::addColumn(int column, const std::string& folder,
                                           const ui::TextStyle& plainStyle) {
    const Vec2 foot = ui::bottomOf(m_panel, 0, (column - 1) * kColumnPitch);
    Column parts{};
    parts.backdrop =
        ui::addImage(m_panel, format("%scolumn_%d.png", folder.c_str(), column + 1), foot + Vec2{0, 214});
    parts.card = m_panel->addAt(Node::create(), foot);
    parts.plainChips = ui::addText(parts.card, "", {0, 236}, plainStyle);
    ui::addImage(parts.card, folder + "img_redline.png", {0, 236});
    parts.buy = addBuyButton(folder + "btn_buynow.png", foot + Vec2{0, 78}, &m_deals[column].product);
    return parts;
}

void ServedOffer::takeDeals(const std::vector<Deal>& deals) {
    m_deals = {};
    std::ranges::copy(deals, m_deals.begin());
}

}  // namespace popups

// The special offer

// The columns wait under the cover, their buttons off, until the products come.
CSpecialOfferPopup::CSpecialOfferPopup() : ServedOffer(OFFERTYPE_SPECIAL) {
    addFrame(kSpecialFolder + "bg_special_offer.png", kSpecialFolder + "btn_top_close_violet.png");
    m_panel->setTag(kPanelTag);
    for (int column = 0; Card & card : m_cards) {
        card.column =
            addColumn(column, kSpecialFolder, {.size = 18, .font = ui::kBoldFont, .color = {62, 62, 62}});
        card.column.buy->setEnabled(false);
        card.column.buy->setTag(kSpecialBuyTag + column);
        card.column.plainChips->setTag(kSpecialPlainTag + column);
        card.chips = addDigits(card.column.card, kSpecialFolder + "chip_amount/chip_amount", {0, 194}, 0.8f);
        card.chips->setTag(kSpecialChipsTag + column);
        card.price = card.column.card->addAt(
            CVMTextNew::createWithFont(ui::kBoldFont, 40, {}, HAlign::Center, VAlign::Center, {255, 240, 0}),
            {0, 142});
        card.price->setTag(kSpecialPriceTag + column++);
    }
    m_bonusPercent =
        addDigits(m_panel, kSpecialFolder + "more_chip/more_chip_num", ui::bottomOf(m_panel, 432, -140));
    m_bonusPercent->setTag(kSpecialBonusTag);
    m_bonusPercent->SetText("0%");
    setWaiting(true);
}

void CSpecialOfferPopup::OnClose() {
    m_delegate = nullptr;
    ServedOffer::OnClose();
}

void CSpecialOfferPopup::sendRequest(net::Reply reply) {
    ui::network().GetSpecialOfferInfo(net::Command::SpecialOffer, player().m_StoreType, std::move(reply));
}

// An answer without products leaves every column out, and the popup to its close button. One cut short
// closes the offer rather than leave it waiting under its cover for products that will not come.
void CSpecialOfferPopup::OnReceivedProductInfo(CPacketData& reply) {
    const std::vector<Deal> deals = readDeals(reply);
    if (!reply.complete()) return ClosePopup();
    takeDeals(deals);
    m_received = true;
}

void CSpecialOfferPopup::showProducts() {
    setWaiting(false);
    for (std::size_t column = 0; column < m_cards.size(); ++column) {
        const Deal& deal = m_deals[column];
        const Card& card = m_cards[column];
        if (deal.id == kNoDeal) {
            for (Node* part : {card.column.backdrop, card.column.card, static_cast<Node*>(card.column.buy)})
                part->setVisible(false);
            continue;
        }
        card.column.plainChips->setText(CMiscFunc::MakePriceString(deal.plainChips));
        countUp(card.chips, deal.plainChips, deal.product.chips);
        card.price->SetText(format("$ %0.2lf", deal.product.price));
        card.column.buy->setEnabled(true);
    }
    countUp(m_bonusPercent, 0, m_deals[0].bonusRate, "%");
}

// The season offer

CSeasonOfferPopup::CSeasonOfferPopup() : ServedOffer(OFFERTYPE_SEASON) {
    m_silent = true;
    m_coveredWhileAsking = false;
    addFrame(kSeasonFolder + "bg.png", kSeasonFolder + "btn_top_close(red).png");
    m_panel->setTag(kPanelTag);
    popInOnOpen(nullptr);
    m_panel->setVisible(false);
}

// Until its deals come only a spinner turns, over the popup's own shade.
void CSeasonOfferPopup::OnOpen() {
    ServedOffer::OnOpen();
    m_spinner = ui::addSpinner(this, winSize().center(), 0, kSeasonSpinnerTag);
    requestProducts();
}

void CSeasonOfferPopup::sendRequest(net::Reply reply) {
    ui::network().GetSeasonOfferInfo(net::Command::SeasonOffer, player().m_StoreType, std::move(reply));
}

void CSeasonOfferPopup::OnReceivedProductInfo(CPacketData& reply) {
    reply.ReadInt();     // the season's number
    reply.ReadString();  // and its name
    const std::string background = reply.ReadString();
    reply.ReadInt();  // seconds left
    const std::vector<Deal> deals = readDeals(reply);
    if (!reply.complete()) return ClosePopup();
    takeDeals(deals);
    // The answer comes before the frame's actions and schedules. Set out among the schedules, the panel's pop
    // and the deals' wait count from the frame after it.
    scheduleOnce("answer", 0,
                 [this, background, count = deals.size()](float) { showDeals(count, background); });
}

void CSeasonOfferPopup::showDeals(std::size_t count, const std::string& background) {
    m_spinner->removeFromParent();
    m_panel->setVisible(true);
    m_panel->setScale(0.5f);
    m_panel->runAction(MakePoppingAction());
    // Only the columns that hold a deal are set out: a buy button over an empty one would sell nothing.
    for (std::size_t column = 0; column < count; ++column)
        showDeal(static_cast<int>(column), m_deals[column]);
    if (!background.empty())
        HTTPDownloader::sharedInstance()->addRequest({{"url", background}}, this,
                                                     &CSeasonOfferPopup::onBackgroundDownloaded);
}

// The percentage shows with the panel, the amounts and the price a moment later.
void CSeasonOfferPopup::showDeal(int column, const Deal& deal) {
    const Column parts = addColumn(column, kSeasonFolder, {.size = 20});
    parts.buy->setTag(kSeasonBuyTag + column);
    parts.plainChips->setTag(kSeasonPlainTag + column);
    parts.plainChips->setText(CMiscFunc::MakePriceString(deal.plainChips));
    Node* card = parts.card;
    CVMImageText* chips = addImageText(card, kSeasonFolder + "current_chip", {0, 194});
    chips->setTag(kSeasonChipsTag + column);
    chips->MakeMoneySprite(CMiscFunc::MakePriceString(deal.product.chips));
    CVMTextNew* price = addDigits(card, kSeasonFolder + "seasonOffer_price", {0, 142});
    price->setTag(kSeasonPriceTag + column);
    price->SetText(format("%.2lf", deal.product.price));
    card->setVisible(false);
    card->runAction(sequence(delay(kDealsAfterPanel), show()));
    if (deal.bonusRate < 1) return;
    CVMImageText* percent =
        addImageText(m_panel, kSeasonFolder + format("more%d", column + 1), card->position() + Vec2{-4, 350});
    percent->setTag(kSeasonPercentTag + column);
    percent->MakeSeasonOfferPercentSprite(format("%i%%", deal.bonusRate));
}

void CSeasonOfferPopup::onBackgroundDownloaded(const net::TextMap& info) {
    const std::string path = net::textOf(info, "localURL");
    if (!path.empty() && path != HTTPDownloader::kFailed) popups::replaceBackdrop(m_panel, path);
}

// The pushed offer

// The deal waits under the cover, its button off, until the product comes.
CPushOfferPopup::CPushOfferPopup() : ServedOffer(OFFERTYPE_PUSH) {
    addFrame(kPushFolder + "bg_push_offer.png", kPushFolder + "cm_event_close.png");
    m_panel->setTag(kPanelTag);
    const std::string gold = kPushFolder + "pushoffer_gold";
    m_chips = addDigits(m_panel, gold, ui::bottomOf(m_panel, 250), 0.9f);
    m_chips->setTag(kPushChipsTag);
    m_oldPriceText = addDigits(m_panel, kPushFolder + "pushoffer_silver", ui::bottomOf(m_panel, 164, -130));
    m_oldPriceText->setTag(kPushOldPriceTag);
    m_strike = ui::addImage(m_panel, kPushFolder + "line.png", ui::bottomOf(m_panel, 164, -130));
    m_priceText = addDigits(m_panel, gold, ui::bottomOf(m_panel, 164, 110));
    m_priceText->setTag(kPushPriceTag);
    m_buy = addBuyButton(kPushFolder + "btn_get_chip.png", ui::bottomOf(m_panel, 76), &m_product);
    m_buy->setTag(kPushBuyTag);
    m_buy->setEnabled(false);
    setWaiting(true);
}

void CPushOfferPopup::sendRequest(net::Reply reply) { ui::network().GetPushPurchaseInfo(std::move(reply)); }

// An answer cut short closes the offer, as the special offer's does.
void CPushOfferPopup::OnReceivedProductInfo(CPacketData& reply) {
    m_product = {.key = reply.ReadString()};
    m_oldPrice = reply.ReadDouble();
    m_product.price = reply.ReadDouble();
    m_product.chips = reply.ReadBigInt();
    const int secondsLeft = reply.ReadInt();
    if (!reply.complete()) return ClosePopup();

    player().SetPushOfferRemainTime(secondsLeft);
    addCountdown(ui::bottomOf(m_panel, 432, 56), player().m_PushOfferTime, ui::kBoldFont);
    m_received = true;
}

void CPushOfferPopup::showProducts() {
    setWaiting(false);
    if (m_product.key.empty()) {
        for (Node* part : {static_cast<Node*>(m_chips), static_cast<Node*>(m_oldPriceText), m_strike,
                           static_cast<Node*>(m_priceText), static_cast<Node*>(m_buy)})
            part->setVisible(false);
        return;
    }
    countUp(m_chips, 0, m_product.chips);
    m_oldPriceText->SetText(format("%.2lf", m_oldPrice));
    m_priceText->SetText(format("%.2lf", m_product.price));
    m_buy->setEnabled(true);
}

// Any other failure, a login elsewhere among them, is asked again.
void CPushOfferPopup::OnReceivedProductInfoFail(CPacketData& reply) {
    if (reply.errorCode() == kPushOfferOver) onPurchased();
    if (reply.errorCode() == kPushOfferOver || reply.errorCode() == kNoPushOffer) return ClosePopup();
    askAgain();
}

// Bought, or over: either way the offer leaves the lobby's list.
void CPushOfferPopup::onPurchased() {
    RemovePushOfferAdvertisement();
    m_delegate.call(&CPushOfferPopupDelegate::onCoinupdate);
}

void CPushOfferPopup::OnClose() {
    m_delegate = nullptr;
    ServedOffer::OnClose();
}

void CPushOfferPopup::RemovePushOfferAdvertisement() {
    CUserInfo& user = player();
    user.m_OfferType = 0;
    const std::span listed = std::span(user.m_Adv).first(user.m_AdvCount);
    if (const auto advert = std::ranges::find(listed, kPushOfferAdvert, &core::Advertisement::advType);
        advert != listed.end()) {
        *advert = listed.back();
        --user.m_AdvCount;
    }
    popups::ownerAs<CAdvertisementListDelegate>(*this).call(
        &CAdvertisementListDelegate::callBackResetAdvertisement);
}
