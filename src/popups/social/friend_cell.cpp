/*
 * Shows one player as a row with name, chips and photo, and opens that player's profile from the
 * info button. The data is read from a server reply into a plain struct, which the cell copies and
 * draws from. The same cell can be given another player later, as its nodes are built once and
 * only their contents are refreshed. The profile is asked for at each press and shown when its
 * reply arrives.
 */
#include "popups/social/friend_cell.h"

#include "popups/social/pictures.h"
#include "popups/social/profile_popup.h"
#include "ui/ui.h"

using namespace engine;

namespace {

enum Tag { kNameTag = 2, kChipsTag, kMaskTag, kPhotoTag };

}  // namespace

// The reads follow the order of the fields in the reply, so none can be moved or left out without
// shifting those after it. canSendGift is not sent, and stays false until it is set on the cell.
struct_friend_info struct_friend_info::read(CPacketData& reply) {
    constexpr int kTextSize = 256;
    struct_friend_info info;
    info.userIdx = reply.ReadBigInt();
    reply.ReadString(info.name, kTextSize);
    reply.ReadString(info.photoUrl, kTextSize);
    info.photoUrl = popups::playerPicture(info.userIdx, info.photoUrl);
    info.chips = reply.ReadBigInt();
    info.extraByte = reply.ReadTinyInt();
    return info;
}

// The labels and the photo start empty. SetFriendInfo fills them, so it must come after all three
// have been made.
bool CFriendCell::init(const struct_friend_info& info) {
    setImage("common/popup/Friend/friend_list.png");
    const float middle = contentSize().height / 2;
    m_name = ui::addText(this, "", ui::centerOf(this, {-230, 25}),
                         {.size = 22,
                          .font = ui::kBoldFont,
                          .box = {240, 50},
                          .align = HAlign::Left,
                          .anchor = {0, 0.5f},
                          .tag = kNameTag});
    m_chips = ui::addText(this, "", ui::centerOf(this, {-90, -17}),
                          {.size = 27, .font = ui::kBoldFont, .tag = kChipsTag});
    ui::addButton(this, "common/popup/common/btn_info.png", {50, middle},
                  {this, &CFriendCell::onClickInfoBtn});

    Sprite* mask = ui::addImage(this, "common/popup/common/cm_box_pic_mask.png", {130, middle}, 0, kMaskTag);
    m_photo = popups::addPhoto(mask, {}, ui::centerOf(mask), mask->contentSize().width - 2, 0, kPhotoTag);
    // Added after the photo, so that the frame lies over its edges.
    ui::addImage(mask, "common/popup/common/cm_box_pic.png", ui::centerOf(mask));
    SetFriendInfo(info);
    return true;
}

// Replaces the whole record, canSendGift included, so SetSendGiftAvailable has to be called again
// after it if the new record doesn't carry the right value.
void CFriendCell::SetFriendInfo(const struct_friend_info& info) {
    m_info = info;
    refreshCellInfo();
}

void CFriendCell::refreshCellInfo() {
    m_name->setText(m_info.name);
    m_chips->setText("$ " + CMiscFunc::MakeUnitString(m_info.chips));
    // A friend without a photo, or with an address that may not be fetched, looks like one whose photo failed
    // to download.
    if (const std::string url = popups::checkedAddress(m_info.photoUrl); url.empty()) {
        m_photo->showDefaultPortrait();
    } else {
        m_photo->initWithURL(url);
    }
}

void CFriendCell::onClickInfoBtn() {
    ui::playClick();
    // An id of zero, as in a record that was never filled, or below gets the click sound but sends
    // no request.
    if (m_info.userIdx <= 0) return;
    ui::network().GetUserProfile(m_info.userIdx, ui::busy(this, &CFriendCell::OnReceiveProfileInfo,
                                                          &CFriendCell::OnReceiveFailProfileInfo));
}

// A reply cut short opens no profile: its missing fields would show as a player of no name and no chips.
void CFriendCell::OnReceiveProfileInfo(CPacketData& reply) {
    // The constructor reads the reply, so complete() can only be asked after it.
    const CProfileInfo profile(reply);
    if (reply.complete())
        ui::popupManager().ShowPopupTop(CProfilePopup::create(&profile), PopupKind::Profile);
}
