#include "popups/social/send_gift.h"

#include <algorithm>

#include "core/field_text.h"
#include "engine/message_box.h"
#include "engine/texture.h"
#include "engine/user_defaults.h"
#include "net/web/downloader.h"
#include "popups/shop/sure_reply.h"
#include "popups/social/pictures.h"
#include "ui/ui.h"

using namespace engine;

namespace {

std::string art(const std::string& name) { return "common/bottom/giftbox/03.send gifts(pop)/" + name; }

// The middle of the photo's frame.
constexpr Vec2 kPhotoAt{55, 48.3f};
constexpr float kPhotoSide = 60;
constexpr int kFrameZ = 10;
// A slot's check button and the close button take the touch ahead of the grid's scrolling.
constexpr int kCheckTouch = INT_MIN + 70;
constexpr int kCloseTouch = INT_MIN + 60;
// The popup's depths: the close button just over the inner box, the controls under the grid over it.
constexpr int kCloseZ = 1;
constexpr int kTableZ = 9;
constexpr int kSelectAllZ = 11;
constexpr int kAllSelectedZ = 12;
constexpr int kSendZ = 13;

// The most of a friend's name or picture key that is kept.
constexpr std::size_t kTextField = 512;

Ref<CSendGiftVO> readFriend(CPacketData& reply) {
    const std::int64_t friendIndex = reply.ReadBigInt();
    std::string name(core::fitText(reply.ReadString(), kTextField));
    std::string photo(core::fitText(reply.ReadString(), kTextField));
    // A guest is sent addresses, anybody else ids on the social network.
    if (!CUserInfo::sharedInstance()->m_IsSingleLogin)
        photo = popups::socialPicture(photo, "width=60&height=60");
    return CSendGiftVO::create(friendIndex, std::move(name), popups::playerPicture(friendIndex, photo));
}

}  // namespace

CSendGiftItem::CSendGiftItem() {
    m_listBox = addChild(Sprite::create());
    m_listBox->setAnchorPoint({});
    // The photo lies over its frame, in the frame's middle, and shows only a picture that has come.
    Sprite* frame = ui::addImage(this, "common/popup/common/profile_frame_66.png", kPhotoAt, kFrameZ);
    m_photo = frame->addAt(CVMUrlImage::create(), ui::centerOf(frame));
    m_photo->setDisplaySize({kPhotoSide, kPhotoSide});
    m_photo->setVisible(false);
    m_nameLabel = ui::addText(
        this, "UserName", {94.6f, 7.8f},
        {.size = 23, .font = ui::kRoundedFont, .box = {205, 82}, .align = HAlign::Left, .anchor = {}});
    m_checkButton =
        ui::addButton(this, art("icon_plus.png"), {325, 48}, {this, &CSendGiftItem::OnClickCheckButton},
                      {.zoom = false, .priority = kCheckTouch});
    SetCheck(false);
}

void CSendGiftItem::SetItemInfo(std::int64_t friendIndex, const std::string& name,
                                const std::string& photoUrl) {
    m_friendIndex = friendIndex;
    m_photoUrl = popups::checkedAddress(photoUrl);
    m_nameLabel->setText(name);
    // A friend without a picture leaves the frame empty, as does a picture that never comes.
    m_photo->setTexture(nullptr);
    m_photo->setVisible(false);
    // Kept with the game's files, so that the next time it is there at once.
    if (!m_photoUrl.empty())
        HTTPDownloader::sharedInstance()->addRequest({{"url", m_photoUrl}}, this,
                                                     &CSendGiftItem::OnImageDonwloadComplete);
    SetCheck(true);
}

// A picture asked for a friend who has since left the slot is not shown. A file that came but is no picture
// leaves the frame empty, as one that never came does.
void CSendGiftItem::OnImageDonwloadComplete(const net::TextMap& result) {
    if (net::textOf(result, "url") != m_photoUrl) return;
    const std::string file = net::textOf(result, "localURL");
    if (file == HTTPDownloader::kFailed || !m_photo->initWithFilePath(file)) return;
    m_photo->setVisible(true);
}

void CSendGiftItem::StopImageDownload() {
    if (HTTPDownloader* downloader = HTTPDownloader::getInstance()) downloader->stopDownload(this);
}

void CSendGiftItem::SetCheck(bool selected) {
    m_isSelected = selected;
    m_checkButton->setBackground(ControlState::Normal, art(selected ? "icon_check.png" : "icon_plus.png"));
    m_listBox->setImage(art(selected ? "list box_on.png" : "list box_off.png"));
}

void CSendGiftItem::OnClickCheckButton() {
    SetCheck(!m_isSelected);
    core::post(kStateChanged);
}

CSendGiftScrollTable::CSendGiftScrollTable(Size tableSize, Size slotSize) {
    setContentSize(tableSize);
    const auto columns = static_cast<int>(tableSize.width / slotSize.width);
    m_scrollView = addChild(ScrollView::create(tableSize));
    m_scrollView->setDirection(ScrollDirection::Vertical);
    m_scrollView->setTouchPriority(ui::kPopupTouch);
    m_scrollView->setContentSize(
        {tableSize.width, slotSize.height * static_cast<float>(kSlotCount / columns)});
    const Size size = m_scrollView->containerSize();
    const float pitch = (size.width - slotSize.width) / static_cast<float>(columns - 1);
    for (int slot = 0; slot < kSlotCount; ++slot) {
        const auto [row, column] = std::div(slot, columns);
        const Vec2 at{static_cast<float>(column) * pitch,
                      size.height - static_cast<float>(row + 1) * slotSize.height};
        m_slots.push_back(m_scrollView->addAt(CSendGiftItem::create(), at));
        m_slots.back()->setVisible(false);
    }
    m_loadingLabel =
        ui::addText(this, "", tableSize.center() + Vec2{10, 0}, {.size = 120, .font = ui::kRoundedFont});
    m_loadingLabel->setOpacity(100);
}

CSendGiftScrollTable::~CSendGiftScrollTable() {
    CUserInfo::sharedInstance()->m_DownloadsAbandoned = true;
    for (CSendGiftItem* slot : m_slots) slot->StopImageDownload();
}

void CSendGiftScrollTable::InsertRowWithArray(const std::vector<Ref<CSendGiftVO>>& friends) {
    for (const Ref<CSendGiftVO>& person : friends)
        m_friends.push_back(
            CSendGiftVO::create(person->GetFriendId(), person->GetUserName(), person->GetPhotoUrl()));
    refresh();
}

void CSendGiftScrollTable::RemoveAllRow() {
    m_friends.clear();
    refresh();
}

void CSendGiftScrollTable::refresh() {
    for (int slot = 0; CSendGiftItem * item : m_slots) {
        const bool filled = slot < std::ssize(m_friends);
        if (filled) {
            const CSendGiftVO& person = *m_friends[slot];
            item->SetItemInfo(person.GetFriendId(), person.GetUserName(), person.GetPhotoUrl());
        } else {
            item->SetItemInfo(0, {}, {});
            item->SetCheck(false);
        }
        item->setVisible(filled);
        ++slot;
    }
}

void CSendGiftScrollTable::RemoveAllFriendList() {
    for (CSendGiftItem* item : m_slots) item->SetItemInfo(0, {}, {});
}

void CSendGiftScrollTable::ResetScroll() {
    m_scrollView->setContentOffset({0, m_scrollView->minContainerOffset().y});
}

void CSendGiftScrollTable::SetLoading(bool visible, std::string_view text) {
    m_loadingLabel->setVisible(visible);
    m_loadingLabel->setText(text);
}

void CSendGiftScrollTable::SetCheckAll(bool selected) {
    for (CSendGiftItem* slot : m_slots) slot->SetCheck(selected);
}

bool CSendGiftScrollTable::IsCheckAll() const {
    const auto filled = [](const CSendGiftItem* slot) { return slot->GetFriendId() != 0; };
    return std::ranges::any_of(m_slots, filled) &&
           std::ranges::all_of(m_slots,
                               [&](const CSendGiftItem* slot) { return !filled(slot) || slot->IsChecked(); });
}

std::vector<std::int64_t> CSendGiftScrollTable::GetCheckedFriendList() const {
    std::vector<std::int64_t> checked;
    for (const CSendGiftItem* slot : m_slots) {
        if (slot->GetFriendId() != 0 && slot->IsChecked()) checked.push_back(slot->GetFriendId());
    }
    return checked;
}

CSendGiftPopup::CSendGiftPopup(int giftKind) : m_giftKind(giftKind) {
    addPanel("common/popup/common/bg_904x604.png");
    Sprite* box =
        ui::addImage(m_panel, "common/popup/common/cm_bg_pop_L_904_inbox.png", ui::centerOf(m_panel));
    ui::addImage(m_panel, art("title_sendgift.png"), ui::topOf(m_panel, 50));
    ui::Button* close = addCloseButton(ui::clicking({this, &CSendGiftPopup::OnClickCloseBtn}));
    close->setTouchPriority(kCloseTouch);
    close->setZOrder(kCloseZ);
    close->setEasyTouch(false);  // only its picture closes the list

    const Size size = box->contentSize();
    m_friendTable = box->addAt(CSendGiftScrollTable::create(size, {size.width / 2, 105}), {10, 0}, kTableZ);
    m_nobody = ui::addImage(m_panel, "common/popup/common/cm_none.png", ui::centerOf(m_panel));
    m_nobody->setVisible(false);
    ui::addButton(m_panel, "common/bottom/giftbox/btn_collectgift_send.png", ui::bottomOf(m_panel, 53),
                  ui::clicking({this, &CSendGiftPopup::OnClickSendBtn}), {.z = kSendZ});
    ui::addButton(m_panel, art("check_selectall_off.png"), {137, 48},
                  {this, &CSendGiftPopup::OnClickSelectAll}, {.z = kSelectAllZ});
    m_allSelectedMark = ui::addImage(m_panel, art("icon_check.png"), {67, 48}, kAllSelectedZ);

    ui::observe(this, CSendGiftItem::kStateChanged, &CSendGiftPopup::OnItemStateChanged);
    RequestData();
}

void CSendGiftPopup::RequestData() {
    m_friendTable->SetLoading(true, "Loading");
    m_allSelectedMark->setVisible(false);
    ui::network().GetSendGiftList(
        0, CSendGiftScrollTable::kSlotCount,
        {this, &CSendGiftPopup::OnReceiveLoadCompleted, &CSendGiftPopup::OnReceiveLoadFailed});
}

void CSendGiftPopup::OnReceiveLoadCompleted(CPacketData& reply) {
    std::vector<Ref<CSendGiftVO>> friends;
    for (int left = reply.ReadShortInt(); left > 0 && reply.ok(); --left)
        friends.push_back(readFriend(reply));
    // A list cut short is taken for one that did not come.
    if (!reply.complete()) return OnReceiveLoadFailed();
    m_friendTable->RemoveAllRow();
    m_friendTable->RemoveAllFriendList();
    m_friendTable->InsertRowWithArray(friends);
    m_friendTable->ResetScroll();
    m_friendTable->SetLoading(false);
    // The picture that tells of nobody goes again with a list that brings friends, or it would cover them.
    m_nobody->setVisible(friends.empty());
    OnItemStateChanged();
}

// Pictures still on their way are dropped with the popup.
void CSendGiftPopup::OnClickCloseBtn() {
    if (HTTPDownloader* downloader = HTTPDownloader::getInstance()) downloader->stopDownload();
    ClosePopup();
}

void CSendGiftPopup::OnClickSelectAll() {
    m_friendTable->SetCheckAll(!m_allSelectedMark->isVisible());
    OnItemStateChanged();
}

// The grid stays empty until the list has been loaded again, so a second press finds nobody to send to.
void CSendGiftPopup::OnClickSendBtn() {
    const std::vector<std::int64_t> friends = m_friendTable->GetCheckedFriendList();
    if (friends.empty()) return;
    m_sentCount = static_cast<int>(friends.size());
    m_friendTable->RemoveAllRow();
    net::Reply reply = popups::sureReply(
        ui::busy(this, &CSendGiftPopup::OnSendGiftCompleted, &CSendGiftPopup::OnSendGiftFailed));
    if (m_sentCount == 1) {
        ui::network().SendGift(friends.front(), m_giftKind, std::move(reply));
    } else {
        ui::network().SendGiftToAll(m_giftKind, friends, std::move(reply));
    }
    m_friendTable->RemoveAllFriendList();
}

void CSendGiftPopup::OnSendGiftCompleted() {
    logInfo("CSendGiftPopup::OnSendGiftCompleted()");
    MessageBox::show(m_sentCount == 1 ? "A gift was sent successfully."
                                      : format("%d gifts were sent successfully.", m_sentCount),
                     "Completed");
    UserDefaults::instance().setBool(kGiftSent, true);
    RequestData();
}

void CSendGiftPopup::OnSendGiftFailed() {
    logInfo("CSendGiftPopup::OnSendGiftFailed()");
    MessageBox::show("Please check your connection.", "Error");
    RequestData();
}
