/*
 * Draws the collect tab's list, where a row is either a kind's header or a single gift. The table
 * asks for a cell by index; a used cell is taken up again or a new one made, and SetLayout
 * rebuilds it from the row. A tap goes back to the popup, for a single gift with its index and the
 * pick read from its message. The rows are read in place, so a change to them shows after
 * ReloadData.
 */
#include "popups/social/gift_list.h"

#include <array>

#include "popups/social/gift_box.h"
#include "popups/social/pictures.h"
#include "ui/ui.h"

using namespace engine;

namespace {

// Indexed by giftKind, so the order follows s_collectgift_data::Kind: both VIP kinds share a
// picture, and kOther takes that of kRegular.
constexpr std::array<const char*, s_collectgift_data::kKindCount> kCategories{"gift", "news", "vipgift",
                                                                              "vipgift", "gift"};
constexpr Vec2 kPhotoAt{40, 47};
constexpr float kPhotoSide = 60;
// The photo lies under its frame; the headers' pictures stand at the frame's depth.
constexpr int kPhotoZ = 9;
constexpr int kFrameZ = 10;
constexpr int kShadowZ = 1000;
// A gift's own button takes the touch ahead of the list and of the headers' collect-all.
constexpr int kCollectTouch = INT_MIN + 98;

std::string art(const std::string& name) { return "common/bottom/giftbox/02.collect gifts(tab)/" + name; }

Sprite* addStrip(Node* cell, const std::string& name, int z = 0) {
    Sprite* strip = ui::addImage(cell, art(name), {}, z);
    strip->setAnchorPoint({});
    return strip;
}

// The place depends on the button's own width, so it is made at the origin and then moved: a strip
// 700 wide with a button 120 wide puts it at x = 637.
void addButtonAtEnd(Node* strip, const std::string& name, float drop, int priority, TapHandler onTap) {
    ui::Button* button = ui::addButton(strip, art(name), {}, std::move(onTap), {.priority = priority});
    const Size size = strip->contentSize();
    button->setPosition(size.width - button->contentSize().width + 57, size.height / 2 - drop);
}

void addLine(Node* cell, const std::string& text, float size, float height, float y) {
    ui::addText(
        cell, text, {96, y},
        {.size = size, .font = ui::kRoundedFont, .box = {425, height}, .align = HAlign::Left, .anchor = {}});
}

// Only a kVipSurprise gift opens with a pick, and its message decides which. The search minds case
// and tries "Egg" first, so a text that matches both gives GoldenEgg; one that matches neither
// gives None.
popups::PickKind pickKindOf(int kind, const std::string& message) {
    using enum popups::PickKind;
    if (kind != s_collectgift_data::kVipSurprise) return None;
    if (message.find("Egg") != std::string::npos) return GoldenEgg;
    return message.find("Lev") != std::string::npos ? VipCards : None;
}

}  // namespace

// Starts from an empty cell, since a reused one could still show its former row. A header leaves
// the stored gift fields as they were; the gift's own button alone reads them.
void CCollectGiftCell::SetLayout(CGiftBoxPopup* popup, const s_collectgift_data& row) {
    removeAllChildren();
    m_popup = popup;
    if (row.isHeader) {
        layOutHeader(row.giftKind);
    } else {
        layOutGift(row);
    }
}

void CCollectGiftCell::OnClickCollectButton() {
    if (m_popup) m_popup->OnClickCollectButton(m_giftIndex, pickKindOf(m_giftKind, m_message));
}

void CCollectGiftCell::OnClickCollectAllButton() {
    if (m_popup) m_popup->OnClickCollectAllButton();
}

void CCollectGiftCell::layOutHeader(int kind) {
    Sprite* header = addStrip(this, format("collectgift_kategorie_%s.png", kCategories.at(kind)), kFrameZ);
    if (kind != s_collectgift_data::kRegular) return;
    addButtonAtEnd(header, "btn_collect_all(kategorie).png", 7, ui::kPopupTouch,
                   {this, &CCollectGiftCell::OnClickCollectAllButton});
}

void CCollectGiftCell::layOutGift(const s_collectgift_data& gift) {
    // Copied for the tap, which comes after this call has returned.
    m_giftIndex = gift.giftIndex;
    m_giftKind = gift.giftKind;
    m_message = gift.message;
    addButtonAtEnd(addStrip(this, "collectgift_list.png"), "btn_collect.png", 5, kCollectTouch,
                   {this, &CCollectGiftCell::OnClickCollectButton});

    // senderPhoto also tells who sent the gift: "system" replaces both name and picture, "nilo"
    // the picture alone, and an empty one leaves a bare frame.
    const bool fromSystem = gift.senderPhoto == "system";
    addLine(this, fromSystem ? "Velmora Casino" : gift.senderName, 24, 30, 54);
    addLine(this, gift.message, 16, 23, 29.5f);
    addLine(this, gift.sentDate, 14, 19, 12.5f);

    if (fromSystem) {
        Sprite* icon = ui::addImage(this, "common/popup/common/icon_85.png", kPhotoAt, kPhotoZ);
        icon->setScale(kPhotoSide / icon->contentSize().width);
    } else if (gift.senderPhoto == "nilo") {
        popups::addPhoto(this, popups::playerPicture(popups::kMascotAccount), kPhotoAt, kPhotoSide, kPhotoZ);
    } else if (!gift.senderPhoto.empty()) {
        popups::addPhoto(this, gift.senderPhoto, kPhotoAt, kPhotoSide, kPhotoZ);
    }
    ui::addImage(this, "common/popup/common/profile_frame_66.png", kPhotoAt, kFrameZ);
}

CCollectGiftTableView::CCollectGiftTableView(CGiftBoxPopup* popup, const Rows& rows)
    : m_popup(popup), m_giftList(rows) {
    Sprite* background = ui::addImage(this, "common/popup/common/intab_bg_all_listpage.png", {});
    background->setAnchorPoint({});
    m_tableView = background->addChild(CVMTableView::create(this, background->contentSize()));
    m_tableView->setDelegate(this);
    m_tableView->setTouchPriority(ui::kPopupTouch);
    ui::addImage(background, art("collectgift_list_shadow.png"), ui::topOf(background), kShadowZ);
}

Ref<TableViewCell> CCollectGiftTableView::tableCellAtIndex(TableView* table, int index) {
    Ref<CCollectGiftCell> cell = table->dequeueCell<CCollectGiftCell>();
    if (!cell) cell = CCollectGiftCell::create();
    // With five rows, index 5 is past the end, and the cell goes back without a new layout.
    if (index < std::ssize(m_giftList)) cell->SetLayout(m_popup, m_giftList[index]);
    return cell;
}

void CCollectGiftTableView::tableCellWillRecycle(TableView*, TableViewCell* cell) {
    static_cast<CCollectGiftCell*>(cell)->RecyclePhoto();
}
