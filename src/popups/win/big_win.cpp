#include "popups/win/big_win.h"

#include "popups/counter.h"
#include "popups/share/share_box.h"
#include "popups/share/share_flow.h"
#include "popups/win/coin_fountain.h"
#include "ui/ui.h"

using namespace engine;
using namespace popups;

namespace {

struct Show {
    const char* folder;
    const char* sound;
    Vec2 offset;
    float countAfter;
    float quietMusicFor;
    bool throwsCoins;
};

constexpr std::array kShows{
    Show{"common/popup/bigWin/bigwin/", "sound/bigwin/Bigwin_popup.mp3", {-20, 0}, 0.9f, 4, false},
    Show{"common/popup/bigWin/superwin/", "sound/bigwin/Superwin_popup.mp3", {0, 20}, 1, 4, true},
    Show{"common/popup/bigWin/megawin/", "sound/bigwin/Megawin_popup.mp3", {0, 20}, 0.85f, 5, true},
};

constexpr int kCountSeconds = 3;
constexpr float kAutoCloseSeconds = 3;
constexpr float kAnimationResolution = 2;
constexpr int kAmountZ = 150;
constexpr int kCaptionZ = 152;  // the line bets, or the poker game's name, under the amount

const Show& showOf(int grade) { return kShows.at(grade - CBigWinPopup::kBig); }

// Music that the player has switched off stays silent.
void setMusicVolume(float volume) {
    if (core::sound().IsSoundOn()) core::sound().SetBackGroundVolume(volume);
}

}  // namespace

Ref<CBigWinPopup> CBigWinPopup::create(Money winInLineBets, Money lineBet, int gameType, bool autoClose,
                                       int grade) {
    auto popup = make<CBigWinPopup>();
    return popup->init(winInLineBets, lineBet, gameType, autoClose, grade) ? popup : nullptr;
}

// The game type is not needed: the story of a poker win names no machine.
Ref<CBigWinPopup> CBigWinPopup::createForVideoPoker(Money win, Money unit, int /*gameType*/,
                                                    std::string gameName, bool autoClose, int grade) {
    auto popup = make<CBigWinPopup>();
    return popup->initWithVideoPokerName(win, unit, std::move(gameName), autoClose, grade) ? popup : nullptr;
}

bool CBigWinPopup::init(Money winInLineBets, Money lineBet, int gameType, bool autoClose, int grade) {
    return setUp({winInLineBets, lineBet, gameType, grade}, autoClose);
}

bool CBigWinPopup::initWithVideoPokerName(Money win, Money unit, std::string gameName, bool autoClose,
                                          int grade) {
    if (!setUp({win, unit, 0, grade, std::move(gameName)}, autoClose)) return false;
    removeChild(GetBlockLayer());
    return true;
}

bool CBigWinPopup::setUp(Win win, bool autoClose) {
    if (win.grade < kBig || win.grade > kMega) return false;
    m_win = std::move(win);
    m_autoClose = autoClose;
    OnBigWinPopup(m_win.grade);
    m_share =
        addChild(ShareFlow::create({.kind = ShareKind::Win,
                                    .story = [this](const ShareInfo& info) { return ShareToTimeline(info); },
                                    .reportsOffline = true,
                                    .onShared = {this, &CBigWinPopup::OnShareSuccess},
                                    .onFailed = {this, &CBigWinPopup::OnReceiveFail_ShareType},
                                    .reply = {this, &CBigWinPopup::OnReceive_ShareType}}));
    return true;
}

// A cut-short answer leaves the flow to give up and hide its busy indicator.
void CBigWinPopup::OnReceive_ShareType(CPacketData& packet) {
    if (std::optional<ShareInfo> info = ShareFlow::read(packet)) m_share->share(std::move(*info));
}

// The flow has hidden its busy indicator and is no longer under way, so OK works again.
void CBigWinPopup::OnReceiveFail_ShareType() {}

Story CBigWinPopup::ShareToTimeline(const ShareInfo& info) const {
    return winStory("bigwin_" + std::to_string(m_win.grade), m_win.amount(), m_win.gameType, info);
}

CBigWinPopup::~CBigWinPopup() { CMiscFunc::PurgeMemoryLite(); }

// The fanfare comes as the popup is built, even if it has to wait for another to close.
void CBigWinPopup::OnBigWinPopup(int grade) {
    const Show& show = showOf(grade);
    core::sound().StopAllEffect();
    setMusicVolume(0.5f);
    core::sound().PlayInstanceSound(show.sound);
    scheduleOnce(&CBigWinPopup::OnBackGroundVolumeRestore, show.quietMusicFor);
    m_coins = addChild(CoinFountain::create());
    Node* stage = addAt(Node::create(), winSize().center());

    auto* animation =
        stage->addAt(CCustomAniNode::create(show.folder, "popup.ccbi", kAnimationResolution), show.offset);
    animation->setAnimationCompletedCallback({this, &CBigWinPopup::OnPopupAnimationEnd});
    animation->runAnimationForSequenceNamed();

    // On the animation, over its pictures; placed from the middle of the stage.
    m_amount =
        addCounter(animation, "common/popup/bigWin/common/money/bigpopup_num", Vec2{0, -30} - show.offset);
    m_amount->setZOrder(kAmountZ);
    m_amount->SetAnimationEndCallback({this, &CBigWinPopup::OnMoneyAnimationEnd});
    m_amount->MakeMoneySprite(0);  // the count's start, so that its panel is never empty
    addCaption(animation, Vec2{0, -128} - show.offset);

    m_shareBox =
        stage->addAt(ShareBox::create(false, {this, &CBigWinPopup::OnClickShareCheckBox}), {230, -215});
    m_ok = ui::addButton(stage, "common/popup/bigWin/common/btn_ok.png", {0, -215},
                         {this, &CBigWinPopup::OnOkBtnClick});
    m_ok->setVisible(false);
    scheduleOnce(&CBigWinPopup::OnStartMoneyAnimation, show.countAfter);
}

void CBigWinPopup::addCaption(Node* animation, Vec2 at) {
    m_caption = animation->addAt(Node::create(), at, kCaptionZ);
    m_caption->setVisible(false);
    // The pill comes with what it holds: the hand's name in video poker, whose table shows through round it.
    ui::addImage(m_caption, "common/popup/bigWin/common/linebet_bg.png", {});
    if (m_win.pokerGame) {
        ui::addText(m_caption, *m_win.pokerGame, {}, {.size = 27, .font = "Calibri-Bold"});
        return;
    }
    ui::addImage(m_caption, "common/popup/bigWin/common/linebet.png", {30, 0})->setAnchorPoint({1, 0.5f});
    m_multiple = addCounter(m_caption, "common/popup/bigWin/common/betnum/bigwin_bet_num", {38, 0},
                            CVMMoneyObject::kPlain, CVMMoneyObject::kLeft);
}

void CBigWinPopup::OnBackGroundVolumeRestore() { setMusicVolume(1); }

// Ticking or unticking the box keeps the popup open until OK.
void CBigWinPopup::OnClickShareCheckBox() { unschedule(&CBigWinPopup::OnOkBtnClick); }

void CBigWinPopup::OnPopupAnimationEnd() {
    if (showOf(m_win.grade).throwsCoins) MakeCoinEffect();
}

void CBigWinPopup::MakeCoinEffect() {
    // Each frame on the fountain itself, whose frames go on while another popup stands over this one.
    if (m_coins->MakeCoinEffect([this] { return MakeCoinRandomPoint(); }))
        m_coins->schedule("coins", 0, [this](float) { OnEnterFrame(); });
}

Vec2 CBigWinPopup::MakeCoinRandomPoint() const { return CoinFountain::spawnPoint(); }

void CBigWinPopup::OnEnterFrame() { m_coins->OnEnterFrame(); }

void CBigWinPopup::OnStartMoneyAnimation() {
    m_amount->StartIncreaseAnimationWithEase(0, m_win.amount(), kCountSeconds, true);
    if (m_multiple) m_multiple->StartIncreaseAnimationWithEase(0, m_win.lineBets, kCountSeconds, false);
    m_caption->setVisible(true);
}

void CBigWinPopup::OnMoneyAnimationEnd() {
    if (m_autoClose) scheduleOnce(&CBigWinPopup::OnOkBtnClick, kAutoCloseSeconds);
    m_ok->setVisible(true);
    m_shareBox->offer();
}

void CBigWinPopup::OnOkBtnClick() {
    if (m_share->isUnderWay()) return;
    unschedule(&CBigWinPopup::OnOkBtnClick);
    ui::playClick();
    m_shareBox->isTicked() ? m_share->start() : OnShareSuccess();
}

void CBigWinPopup::OnShareSuccess() {
    core::post("USER_SPINATHON_GET_STAR");
    ClosePopup();
}

void CBigWinPopup::OnClose() {
    OnBackGroundVolumeRestore();
    core::post("USER_CLOSE_BIGWIN", parent());
    CPopupBase::OnClose();
}
