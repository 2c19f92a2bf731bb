/*
 * Builds the popup for a big or mega win and runs it on timers. The win is stored first, then
 * title, counter and hidden buttons are laid out, and the share flow is added last. One timer
 * swaps the title for its pulsing version, another polls the counter and reveals the buttons once
 * the count is over, and an optional third closes the popup by itself. The skip button, a
 * completed share and that third timer all end in OnClosetBtnClick, while OnClose sends the
 * closing notice.
 */
#include "titles/dezidezidori7/big_win.h"

#include "core/notification_center.h"
#include "core/sound.h"
#include "core/user_info.h"
#include "popups/counter.h"
#include "popups/share/share_flow.h"
#include "slot/icons.h"
#include "ui/ui.h"

namespace dezidezidori7 {

using namespace engine;
using namespace popups;

namespace {

constexpr Size kTitleBox{500, 500};
constexpr int kTitleDepth = 2;
constexpr int kButtonDepth = 5;
// In front of the title and the buttons, which stand at 2 and 5 in the same container.
constexpr int kCounterDepth = 150;
constexpr float kPulseAfter = 0.5f;
constexpr float kCountTick = 0.02f;
// The buttons are first considered after 2 seconds, however short the count, and then once a
// second: a count that ends at 2.4 seconds brings them up at about 3.
constexpr float kButtonsFrom = 2;
constexpr float kButtonsEvery = 1;
// Counted from when the popup is built; it does not wait for the counter or the buttons.
constexpr float kAutoCloseAfter = 6;
// Below the counter, which stands 170 under the middle.
constexpr float kButtonsY = -215;

}  // namespace

Ref<CTripleBigWinPopup> CTripleBigWinPopup::create(std::string folder, Money win, Money lineBet, int gameType,
                                                   bool first, bool autoClose, bool mega) {
    auto popup = make<CTripleBigWinPopup>(std::move(folder));
    return popup->init(win, lineBet, gameType, first, autoClose, mega) ? popup : nullptr;
}

bool CTripleBigWinPopup::init(Money win, Money lineBet, int gameType, bool /*first*/, bool autoClose,
                              bool mega) {
    // These must be set before OnBigWinPopup, which picks the title by m_IsMega and counts up to
    // Amount(), the product of win and line bet.
    m_Win = win;
    m_LineBet = lineBet;
    m_GameType = gameType;
    m_IsMega = mega;
    OnBigWinPopup();
    const auto story = [this](const ShareInfo& info) {
        return winStory(m_IsMega ? "bigwin_3" : "bigwin_1", Amount(), m_GameType, info);
    };
    m_Share = addChild(ShareFlow::create({
        .kind = ShareKind::Win,
        .story = story,
        .busyIndicator = false,
        .asksEachTime = true,
        // A share that can't reach the server stays under way: the share button then does nothing more.
        .offlineStaysUnderWay = true,
        .refusedStaysUnderWay = true,
        .sharedMessage = m_IsMega ? "Successfully shared your Megawin.\nCheck your timeline on Facebook!"
                                  : "Successfully shared your Bigwin.\nCheck your timeline on Facebook!",
        .failedMessage = m_IsMega ? "Failed to share your Magawin." : "Failed to share your Bigwin.",
        .onShared = {this, &CTripleBigWinPopup::OnClosetBtnClick},
        .reply = {this, &CTripleBigWinPopup::OnReceive_ShareType},
    }));
    if (autoClose) scheduleOnce(&CTripleBigWinPopup::OnClosetBtnClick, kAutoCloseAfter);
    return true;
}

CTripleBigWinPopup::~CTripleBigWinPopup() { CMiscFunc::PurgeMemoryLite(); }

void CTripleBigWinPopup::OnReceive_ShareType(CPacketData& packet) {
    if (std::optional<ShareInfo> info = ShareFlow::read(packet)) m_Share->share(std::move(*info));
}

void CTripleBigWinPopup::OnBigWinPopup() {
    // Silences the effects still playing before the popup's own sound starts; the other way round,
    // that sound would be cut off too.
    core::sound().StopAllEffect();
    core::sound().PlayInstanceSound("sound/Common_LevelUp.mp3");
    m_WindowSize = winSize();
    const Vec2 centre = m_WindowSize.center();
    m_Container = addChild(Node::create());

    // Above the middle, clear of the counter and the buttons: our title picture, 460 wide in its box of 500,
    // would stand over both, and off the screen's left edge, if its centre stood further down and to the
    // left.
    m_Title = m_Container->addAt(addBigWinString(m_IsMega ? "megawin" : "bigwin"), centre + Vec2{0, 60},
                                 kTitleDepth);
    m_Title->StartIncreaseAnimation();
    scheduleOnce(&CTripleBigWinPopup::pumpingBigWinString, kPulseAfter);

    m_WinCounter = addCounter(m_Container, m_Folder + "/bigwin_num", centre + Vec2{24, -170},
                              CVMMoneyObject::kSigned, CVMMoneyObject::kCenter, "payout_num");
    m_WinCounter->setZOrder(kCounterDepth);
    // Counts from 0 to the full amount: a win of 50 at a line bet of 200 runs up to 10000.
    m_WinCounter->StartIncreaseAnimation(0, Amount(), false, kCountTick);

    // Started after the counter exists, since addPok asks it whether it is still counting.
    schedule(&CTripleBigWinPopup::addPok, kButtonsEvery, kForever, kButtonsFrom);
    Screenshot();
}

Ref<CSlotIconCcbi2> CTripleBigWinPopup::addBigWinString(const char* name) {
    auto title = CSlotIconCcbi2::create(m_Folder, name, 1, kTitleBox);
    title->setAnchorPoint(kAnchorCenter);
    return title;
}

void CTripleBigWinPopup::pumpingBigWinString() {
    // The first title is only hidden, not removed, as its position places the pulsing one.
    m_Title->setVisible(false);
    m_PulsingTitle = m_Container->addAt(addBigWinString(m_IsMega ? "megawin_01" : "bigwin_01"),
                                        m_Title->position(), kTitleDepth);
    m_PulsingTitle->StartIncreaseAnimation();
}

// The buttons, hidden until the count is over.
void CTripleBigWinPopup::Screenshot() {
    // Relies on m_WindowSize and m_Container, so OnBigWinPopup calls this after setting both.
    const Vec2 centre = m_WindowSize.center();
    const bool isGuest = CUserInfo::sharedInstance()->m_IsSingleLogin;
    const auto add = [this](const char* name, Vec2 at, TapHandler onTap) {
        const std::string normal = m_Folder + "/btn_" + name + "_01.png";
        const std::string pressed = m_Folder + "/btn_" + name + "_02.png";
        ui::Button* button =
            ui::addButton(m_Container, normal, at, std::move(onTap), {.pressed = pressed, .z = kButtonDepth});
        button->setVisible(false);
        return button;
    };
    // A guest has no share button, so skip stands in the middle; otherwise the two stand 120 to
    // either side of it, share on the left.
    m_SkipButton = add("skip", centre + Vec2{isGuest ? 0.f : 120.f, kButtonsY},
                       {this, &CTripleBigWinPopup::OnClosetBtnClick});
    if (!isGuest) {
        m_ShareButton =
            add("share", centre + Vec2{-120, kButtonsY}, {this, &CTripleBigWinPopup::OnShareBtnClick});
    }
}

void CTripleBigWinPopup::addPok() {
    // The timer keeps firing after the buttons are shown, and the flag turns those later calls
    // into no-ops.
    if (m_WinCounter->ischangevalue() || m_IsButtonsShown) return;
    m_IsButtonsShown = true;
    m_SkipButton->setVisible(true);
    if (m_ShareButton) m_ShareButton->setVisible(true);
}

// Reached from the skip button, from the auto-close timer and from the share flow after a
// successful share, so the click sounds in all three cases.
void CTripleBigWinPopup::OnClosetBtnClick() {
    // Drops a pending auto-close, so that closing by hand is not followed by a second close from
    // the timer.
    unschedule(&CTripleBigWinPopup::OnClosetBtnClick);
    ui::playClick();
    ClosePopup();
}

// The popup then stays until it is closed by a button or by the share.
void CTripleBigWinPopup::OnShareBtnClick() {
    unschedule(&CTripleBigWinPopup::OnClosetBtnClick);
    m_Share->start();
}

void CTripleBigWinPopup::OnClose() {
    // Posted before the base class closes the popup, while parent() can still be read from it; the
    // parent goes along with the notice.
    core::post("USER_CLOSE_BIGWIN", parent());
    CPopupBase::OnClose();
}

}  // namespace dezidezidori7
