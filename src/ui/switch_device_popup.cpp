/*
 * Shows a guest's user number, a row of guide pages turned by arrows, and a transfer code fetched
 * on request. The code button sends one request whose reply fills the label. The close button does
 * not close at once: it asks the server whether the account has moved, and the popup closes when
 * either reply handler runs. A refusal is also posted as a notification before closing.
 */
#include "ui/switch_device_popup.h"

#include "ui/scroll_view.h"
#include "ui/ui.h"

using namespace engine;

namespace {

using Self = CSwitchDeviceInfoPopup;

// Pictures img01.png to img03.png must exist to match this count, which also sets the scroll width
// and the last page.
constexpr int kPageCount = 3;
constexpr int kMaxKeySize = 128;

// Only the arrows turn them, even after a closing notice has switched all touches back on.
class Pages : public CScrollView {
public:
    using CScrollView::CScrollView;

    bool onTouchBegan(const Touch&) override { return false; }
};

std::string picture(const std::string& name) { return "common/popup/switch_device/" + name; }

}  // namespace

CSwitchDeviceInfoPopup::CSwitchDeviceInfoPopup() {
    addPoppingPanel(ui::kLargePanel);
    Node* inbox = ui::addImage(m_panel, picture("img_inbox.png"), {452, 275}, 0, kInbox);
    ui::addImage(m_panel, picture("user_data.png"), {252.5, 62.5});
    ui::addImage(m_panel, picture("title_switchdevice.png"), {455, 554});
    ui::addImage(m_panel, picture("top_txt.png"), {455, 470});
    addCloseButton(ui::clicking({this, &Self::OnClickCloseButton}));

    ui::TextStyle field{.size = 28, .font = ui::kRoundedFont, .box = {400, 31}, .anchor = kAnchorBottomLeft};
    ui::addText(m_panel, std::to_string(CUserInfo::sharedInstance()->m_UserIdx), {208, 69}, field);
    field.color = {0, 240, 255};
    // Starts empty and is filled by OnRequestDeviceMoveKeyReceive().
    m_code = ui::addText(m_panel, "", {213, 32}, field);
    ui::addButton(m_panel, picture("btn_code.png"), {742, 66.5}, {this, &Self::OnClickCodeButton});
    initSetScrollView(inbox);
}

void CSwitchDeviceInfoPopup::initSetScrollView(Node* inbox) {
    const Size page = inbox->contentSize();
    m_pageWidth = page.width;
    m_pages = inbox->addChild(make<Pages>(page), 0, kPages);
    // With pages 800 wide the content is 2400 wide, and the pages stand at 0, 800 and 1600.
    m_pages->setContentSize({kPageCount * page.width, page.height});
    for (int i = 0; i < kPageCount; ++i)
        m_pages->addAt(Sprite::create(picture(format("img%02d.png", i + 1))), {i * page.width, 0});

    const auto addArrow = [this](Vec2 at, int tag) {
        return ui::addButton(m_panel, "common/popup/common/cm_img_page_arrow.png", at,
                             {this, &Self::btnClickArrow}, {.zoom = false, .easyTouch = true, .tag = tag});
    };
    addArrow({846.5, 278}, kRightArrow);
    // The same picture serves both arrows, mirrored for the left one.
    addArrow({57.5, 278}, kLeftArrow)->setScaleX(-1);
    // Must follow both addArrow() calls, because it looks the arrows up by tag without a null
    // check. On page 0 it hides the left one.
    setScrollButton(0);
}

void CSwitchDeviceInfoPopup::btnClickArrow(Node* sender) {
    // The page is not clamped here: staying within 0 to 2 relies on setScrollButton() hiding the
    // arrow at either end. Page 2 at a width of 800 scrolls to -1600. The target is captured by
    // value, so a later tap does not alter a turn already queued.
    m_page += sender->tag() == kRightArrow ? 1 : -1;
    // The tap comes before the frame's actions: the turn starts among them, and so runs from the next frame.
    runAction(call([this, to = Vec2{-m_page * m_pageWidth, 0}] { m_pages->setContentOffset(to, true); }));
    setScrollButton(m_page);
}

void CSwitchDeviceInfoPopup::setScrollButton(int page) {
    m_panel->childByTag(kLeftArrow)->setVisible(page > 0);
    m_panel->childByTag(kRightArrow)->setVisible(page < kPageCount - 1);
}

void CSwitchDeviceInfoPopup::OnClickCodeButton() {
    ui::network().RequestDeviceMoveKey(
        ui::busy(this, &Self::OnRequestDeviceMoveKeyReceive, &Self::OnRequestDeviceMoveKeyFail));
}

void CSwitchDeviceInfoPopup::OnRequestDeviceMoveKeyReceive(CPacketData& packet) {
    std::string key;
    // An unreadable or empty key leaves the label as it was, so a code fetched earlier stays on
    // view.
    if (packet.ReadString(key, kMaxKeySize) && !key.empty()) m_code->setText(key);
}

void CSwitchDeviceInfoPopup::OnRequestDeviceMoveKeyFail() { core::post("USER_POPUP_DISCONNECTION"); }

// ClosePopup() is left to the reply handlers, so that the popup is still there to receive the
// answer.
void CSwitchDeviceInfoPopup::OnClickCloseButton() {
    ui::network().CheckSwitchDevice(
        ui::busy(this, &Self::OnCheckSwitchDeviceReceive, &Self::OnCheckSwitchDeviceFail));
}

// Only the server's refusal says that the account has moved; silence says nothing.
void CSwitchDeviceInfoPopup::OnCheckSwitchDeviceFail(CPacketData& packet) {
    // A guest's CSettingPopup observes this and starts the log-out. That merely queues its work
    // for later, so this popup still exists for the ClosePopup() below.
    if (packet.errorCode() != CPacketData::kUnanswered) core::post("USER_SWITCHED_DEVICE");
    ClosePopup();
}
