/*
 * Builds the lobby's bar from the window's size, answers its buttons by their tags and passes the
 * back tap and the state of the drop-down to m_owner. A check every half second runs beside this:
 * it hands purchases that are still to be reported to processRemainderProductOrder, asks once for
 * the store's purchases and puts up the update popup. The player record is the state that these
 * parts share.
 */
#include "hud/lobby_top.h"

#include "hud/balance_label.h"
#include "hud/parts.h"
#include "net/stored_purchase.h"
#include "ui/ani_node.h"
#include "ui/system_popups.h"
#include "ui/text.h"
#include "ui/ui.h"

using namespace engine;
using hud::player;

namespace {

constexpr float kHeight = 65;
constexpr int kGainTextTag = 32;
constexpr int kCentreTag = 100;
constexpr int kUpdatePopupTag = 37;
constexpr int kMenuZ = 10;
constexpr int kUpdatePopupZ = 20;
// Orders the children of m_bar, whereas kUpdatePopupZ orders those of the whole top.
constexpr int kShopButtonZ = 10'000;
constexpr Size kWholeButton{260, 56};
constexpr Size kHalfButton{138, 56};

constexpr float kCheckSeconds = 0.5f;
// Storage is read on every 21st check, that is every 21 * 0.5 = 10.5 seconds.
constexpr int kChecksPerKeystoreReport = 21;
constexpr int kUpdateRequired = 2;

}  // namespace

Ref<CTopInterface> CTopInterface::create() {
    // The constructor lays everything out from winSize(), so the resolution has to be set before
    // it runs.
    CommonUtils::setDesignResolution();
    return make<CTopInterface>();
}

CTopInterface::CTopInterface() : CTopBaseinterface(Sprite::create(), Ease::BounceOut) {
    const Size window = winSize();
    setContentSize({window.width, kHeight});
    // The bar needs its size before the parts are added, since the chip frame and the shop buttons
    // are placed from its centre.
    m_bar->setContentSize(contentSize());
    m_bar->setPosition(window.width / 2, window.height - 32);

    addBackground();
    addChipFrame();
    addMenu({0, window.height - kHeight}, kMenuZ);
    addMenuItem(TOPTAG_BACK, hud::kBackButton, 4, CommonUtils::convertCenter({8, 7}))->setEnabled(false);
    addOptionItem(14, 11);
    addLevelGauge({window.width / 2 + 122, 4});
    refreshShopButtons();
    schedule(&CTopInterface::checkUpdateData, kCheckSeconds);
}

void CTopInterface::addBackground() {
    const float width = contentSize().width;
    auto* centre =
        ui::addImage(m_bar, "common/top_interface/renewal/top_center.png", {width / 2, 0}, 0, kCentreTag);
    centre->setAnchorPoint({0.5f, 0});
    // In a narrower window the centre picture is the whole background.
    if (!hud::isWideWindow()) return;

    // Stretched by their top rows to the bar's ends.
    constexpr Size kSide{88, 69};
    // Both pieces are placed by their left edge, so the right one starts 88 points before the end:
    // at 1048 on a bar 1136 wide.
    for (const float x : {0.0f, width - kSide.width}) {
        auto* side = m_bar->addAt(NineSlice::create("common/top_interface/renewal/size.png", kSide),
                                  CommonUtils::convertForCenter({x, 0}));
        side->setCapInsets({0, 0, 1, 69});
        side->setAnchorPoint({});
    }
}

void CTopInterface::addChipFrame() {
    const bool wide = hud::isWideWindow();
    auto* frame =
        ui::addImage(m_bar, format("common/top_interface/renewal/mychip_bg_%d.png", wide ? 1136 : 960),
                     ui::centerOf(m_bar, {wide ? -314 : -280, 4}), 0, kBalanceHolderTag);
    const Size size = frame->contentSize();
    // This sprite is made just to measure the picture and is never added to the bar.
    const float badgeWidth = Sprite::create(hud::gradePicture())->contentSize().width;
    addMembershipButton(frame, {badgeWidth / 2, frame->position().y - 5});
    // Anchored at its right end, so a longer amount grows to the left and keeps 10 points from the
    // frame's edge.
    addBalance(frame, {size.width - 10, size.height / 2 - 3}, 27, size, {1, 0.5f});
}

void CTopInterface::addShopButtons() {
    // Without an offer, one button takes the whole width. Any other type gives the left half to
    // the chips, and the right half stays empty if currentOffer() does not know the type.
    if (player().m_OfferType == 0) {
        addAnimatedButton("Buychips_basic.ccbi", Animation::kDefaultTimeline, TOPTAG_BUYCHIP, 0);
        return;
    }
    addAnimatedButton("Buychips_small.ccbi", Animation::kDefaultTimeline, TOPTAG_BUYCHIP, -1);
    const hud::Offer* offer = hud::currentOffer();
    if (!offer) return;
    // The pushed offer borrows the special offer's animation, and its tag.
    const TOPTAG node = offer->button == TOPTAG_PUSH_OFFER ? TOPTAG_SPECIAL_OFFER : offer->button;
    addAnimatedButton("Buy_special.ccbi", offer->timeline, node, 1, offer->button);
}

// `side` is -1 for left of the middle, 1 for right of it, and 0 for on it.
void CTopInterface::addAnimatedButton(const char* file, std::string_view timeline, TOPTAG tag, float side,
                                      std::optional<TOPTAG> buttonTag) {
    const auto animation = CCustomAniNode::create("common/top_interface/buy_button/", file);
    const Size size = side == 0 ? kWholeButton : kHalfButton;
    // A half button is moved by 138 / 2 = 69 points, so the left one covers -138 to 0 and the
    // right one 0 to 138, and they meet in the middle.
    m_bar->addAt(animation, ui::centerOf(m_bar, {side * size.width / 2, 3}), kShopButtonZ, tag);
    animation->runAnimationForSequenceNamed(timeline);
    addShopButton(animation, buttonTag.value_or(tag), {}, size);
}

// A sender with neither of the two settings tags is taken for the back button, so a new button
// that arrives here needs a branch of its own.
void CTopInterface::btnClickRequestEvent(Node* sender) {
    if (sender->tag() == TOPTAG_OPTION) {
        // The popup's sound replaces the effects still playing, and this branch returns before the
        // ordinary click sound.
        core::sound().StopAllEffect();
        core::sound().PlayInstanceSound("sound/Common_Popup.mp3");
        toggleDropDown();
        return;
    }
    ui::playClick();
    if (sender->tag() == TOPTAG_MENU_CLOSE) {
        foldDropDown(true);
    } else {
        // Both fields are reset before the owner is called, so that it already finds the plain
        // lobby and the first tab in the player record.
        player().m_InVipLobby = false;
        player().m_LobbyTab = 0;
        m_owner.call(&CTopBaseinterfaceDelegate::backBtnClickEvent, this);
    }
}

void CTopInterface::callMemberShipDetail() { hud::showMembershipPage(); }

void CTopInterface::showBalanceEffect(Money gain) {
    CTopBaseinterface::showBalanceEffect(gain);
    Node* frame = m_balance->parent();
    // A second gain within two seconds replaces the first text; otherwise the two would be drawn
    // over each other.
    frame->removeChildByTag(kGainTextTag);
    auto* text = frame->addAt(
        CVMTextNew::createWithImage("font/topinterface/topfont", "topfont", {240, 45}, HAlign::Right),
        m_balance->label().position() - Vec2{0, 40}, 0, kGainTextTag);
    text->setScale(0.5f);
    text->setAnchorPoint({1, 0.5f});
    text->SetText("$ " + CMiscFunc::MakePriceString(gain));
    text->runAction(sequence(delay(2), removeSelf()));
}

float CTopInterface::dropDownY(const CSettingLayer& panel) const {
    // For a panel 300 high this is 65 - 150 + 5 = -80, and dropDownAwayY gives -85.
    return kHeight - panel.contentSize().height / 2 + 5;
}

// It drops the 5 points it was raised by as it goes.
float CTopInterface::dropDownAwayY(const CSettingLayer& panel) const {
    return kHeight - panel.contentSize().height / 2;
}

void CTopInterface::onDropDown(bool open) {
    CTopBaseinterface::onDropDown(open);
    // The owner's long touch is off as long as the drop-down is open, and comes back when it
    // closes.
    m_owner.call(&CTopBaseinterfaceDelegate::setSlotLongTouchEnable, !open);
}

// The sources go in a fixed order: the purchase in memory, then the stored one, then the query to
// the store. At most one of them is used in a check.
void CTopInterface::checkUpdateData() {
    // The count is raised before it is used, so the first check sees 1 and storage is first read
    // on the 21st.
    m_checkCount = (m_checkCount + 1) % kChecksPerKeystoreReport;
    CUserInfo& user = player();
    // The four texts go whole: a receipt or signature cut short could not be verified, and the chips it
    // paid for would be lost.
    if (!user.m_ProductKey.empty()) {
        logInfo("CTopInterface::OnTimer() / send IAP info to server (MEMORY)");
        processRemainderProductOrder(
            {user.m_ProductKey, user.m_ProductOrder, user.m_ProductReceipt, user.m_ProductSignature});
        // While m_ProductKey is set, each check ends here, and storage, the query and the update
        // popup wait.
        return;
    }

    // On the other checks an empty report stands in, which leads on to the branch of the query.
    const net::PurchaseReport stored = m_checkCount == 0 ? net::storedPurchase() : net::PurchaseReport{};
    if (!stored.productKey.empty()) {
        logInfo("CTopInterface::OnTimer() / send IAP info to server (STORAGE)");
        processRemainderProductOrder(stored);
    } else if (!std::exchange(user.m_PurchasesQueried, true)) {
        // The exchange has already set the flag, so the query is made once for a player record,
        // however many checks follow.
        CIOSModule::getPurchases();
    }
    // The tag keeps a second popup from being added on the next check. If the popup is removed
    // while the update is still required, it comes back within half a second.
    if (user.m_UpdateType == kUpdateRequired && !childByTag(kUpdatePopupTag))
        addChild(CUpdatePopup::create(false), kUpdatePopupZ, kUpdatePopupTag);
}
