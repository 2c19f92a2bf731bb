/*
 * Shows one post of the board as a framed picture with a button that either adds the player or
 * deletes the post. The cell keeps a copy of the post and compares its user id with the current
 * player's to choose the frame and to limit the button's mode. A press does nothing by itself but
 * goes to the delegate with the cell. The post must be in place before the mode is set, because
 * the mode depends on whose post it is.
 */
#include "popups/social/friend_me_cell.h"

#include "popups/social/pictures.h"
#include "ui/ui.h"

using namespace engine;

namespace {

constexpr const char* kBox = "common/popup/Friend/friendme/friendme_picbox.png";
constexpr const char* kOwnBox = "common/popup/Friend/friendme/friendme_picbox_my.png";
constexpr const char* kAddButton = "common/popup/Friend/friendme/btn_friendme_pic_addme.png";
constexpr const char* kDeleteButton = "common/popup/Friend/friendme/btn_friendme_pic_delete.png";
constexpr float kButtonY = 8;
enum Tag { kBoxTag = 1, kPhotoTag, kButtonTag };

}  // namespace

// The reads follow the order of the fields in the reply. The extra fields have to be read too, as
// the user's name comes after them.
CFriendMeCell::s_friendMe CFriendMeCell::s_friendMe::read(CPacketData& reply) {
    constexpr int kTextSize = 1024;
    s_friendMe post;
    post.userIdx = reply.ReadBigInt();
    reply.ReadString(post.photoUrl, kTextSize);
    post.extraInt = reply.ReadInt();
    post.extraBigInt = reply.ReadBigInt();
    reply.ReadString(post.extraText, kTextSize);
    reply.ReadString(post.userName, kTextSize);
    logInfo("useridx: %lld, photo url: %s", static_cast<long long>(post.userIdx), post.photoUrl.c_str());
    return post;
}

bool CFriendMeCell::init(const s_friendMe& post) {
    m_box = ui::addImage(this, kBox, {}, 0, kBoxTag);
    m_button = ui::addButton(m_box, kAddButton, ui::bottomOf(m_box, kButtonY),
                             ui::clicking({this, &CFriendMeCell::onClickAddDeleteBtn}), {.tag = kButtonTag});
    const Size box = m_box->contentSize();
    // The button's centre lies 8 above the box's lower edge, so the rest of its lower half hangs
    // out below. A button 50 high adds 25 - 8 = 17 to the height of the cell.
    setContentSize({box.width, box.height + m_button->contentSize().height / 2 - kButtonY});
    m_photo = popups::addPhoto(m_box, {}, ui::centerOf(m_box, {0, 15}), 120, 0, kPhotoTag);
    ui::addImage(m_box, "common/popup/Friend/friendme/friendme_picbox_shadow.png", ui::centerOf(m_box));
    refreshData(post);
    // Comes after refreshData, as isOwn needs the post's user id. A player's own post ends up in
    // delete mode here although add is asked for.
    SetBtnMode(BtnMode::Add);
    return true;
}

void CFriendMeCell::onClickAddDeleteBtn() {
    m_cellDelegate.call(&FriendMeCellDelegate::OnClickFriendMeCell, this);
}

bool CFriendMeCell::isOwn() const { return m_data.userIdx == CUserInfo::sharedInstance()->m_UserIdx; }

// Changes the frame and the photo but leaves the button alone. When the new post may belong to
// someone else, SetBtnMode has to follow, as it does in init.
void CFriendMeCell::refreshData(const s_friendMe& post) {
    m_data = post;
    m_box->setImage(isOwn() ? kOwnBox : kBox);
    // A post without a picture, or with an address that may not be fetched, looks like one whose picture
    // failed to come.
    if (const std::string url = popups::checkedAddress(post.photoUrl); url.empty()) {
        m_photo->showDefaultPortrait();
    } else {
        m_photo->initWithURL(url);
    }
}

void CFriendMeCell::SetBtnMode(BtnMode mode) {
    // What is kept is the mode in force, not the one asked for, so the picture on the button and
    // GetBtnMode agree.
    m_btnMode = isOwn() ? BtnMode::Delete : mode;
    m_button->setBackground(ControlState::Normal, m_btnMode == BtnMode::Delete ? kDeleteButton : kAddButton);
}
