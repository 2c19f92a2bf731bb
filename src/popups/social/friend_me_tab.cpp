#include "popups/social/friend_me_tab.h"

#include <algorithm>
#include <array>

#include "ui/text.h"
#include "ui/ui.h"

using namespace engine;

namespace {

constexpr Size kBoardSize{854, popups::FriendTab::kHeight};
constexpr Size kListSize{kBoardSize.width, 410};
constexpr float kGap = 5;
constexpr float kColumnWidth = 151;
constexpr float kPullReach = 80;
constexpr float kSpinnerMargin = 15;
constexpr float kSpinnerDrop = 45;
constexpr int kPageSize = 12;
constexpr const char* kNoTime = "--:--:--";
constexpr float kCountdownSeconds = 0.2f;
enum Tag { kBoardTag = 1, kInnerAreaTag, kPostTag, kCountdownTag, kModeTag, kListTag, kCardsTag };

std::string picture(const char* name) { return format("common/popup/Friend/friendme/%s.png", name); }

}  // namespace

Vec2 CFriendMeTabLayer::calcCellPosition(const Node* container, const Node* cell, int index) {
    const Size card = cell->contentSize();
    const float middle = container->contentSize().height / 2;
    return {card.width + static_cast<float>(index / 2) * (card.width + kGap),
            index % 2 == 0 ? middle + kGap / 2 + card.height : middle - kGap / 2};
}

bool CFriendMeTabLayer::init(CFriendMeTabLayerDelegate* delegate) {
    m_tabDelegate = delegate;
    setContentSize(kBoardSize);
    setAnchorPoint(kAnchorCenter);
    // A bare board of the layer's size carries the pieces.
    Node* board =
        addAt(NineSlice::create("common/common/empty.png", kBoardSize), ui::centerOf(this), 0, kBoardTag);
    m_list = board->addChild(
        make<popups::PullList>(kListSize, CScrollViewDirection::Horizontal, kPullReach, [this] {
            // One page at a time: a second pull with the same cursor would bring the same posts twice.
            if (!m_loading) requestFriendMeList(m_nextCursor);
        }));
    m_list->setTag(kInnerAreaTag);
    m_list->view().setTag(kListTag);
    m_list->container()->setTag(kCardsTag);
    m_list->view().setDelegate(this);
    // At the board's right end, a little below its middle.
    Sprite& spinner = m_list->spinner();
    spinner.setPosition(kBoardSize.width - spinner.contentSize().width / 2 - kSpinnerMargin,
                        kBoardSize.height / 2 - kSpinnerDrop);

    m_countdown =
        ui::addImage(board, picture("img_freindme_cooltime"), ui::topOf(board, 45), 0, kCountdownTag);
    m_coolTimeText = m_countdown->addAt(
        CVMTextNew::createWithFont(ui::kBoldFont, 22, {}, HAlign::Center, VAlign::Bottom, {0, 204, 255}),
        ui::centerOf(m_countdown, {0, -15}));
    m_coolTimeText->SetText(kNoTime);
    m_postButton =
        ui::addButton(board, picture("btn_freindme_postmyprofile"), ui::topOf(board, 45),
                      ui::clicking({this, &CFriendMeTabLayer::onClickPostMyProfileBtn}), {.tag = kPostTag});
    m_modeButton =
        ui::addButton(board, picture("btn_friendme_delete"), {},
                      ui::clicking({this, &CFriendMeTabLayer::onClickDeleteBackBtn}), {.tag = kModeTag});
    m_modeButton->setPosition(ui::topRightOf(board, {m_modeButton->contentSize().width / 2 + 10, 45}));
    m_countdown->setVisible(false);
    m_postButton->setVisible(false);
    requestFriendMeList(0);
    return true;
}

void CFriendMeTabLayer::requestFriendMeList(std::int64_t cursor) {
    m_loading = true;
    m_tabDelegate.call(&CFriendMeTabLayerDelegate::OnFriendMeTabLoading);
    startRefreshCheck({this, &CFriendMeTabLayer::onDataRefreshCheckScheduler});
    const auto onList = [this, cursor](CPacketData& reply) {
        endLoading(onReceiveFriendMeList(reply, cursor <= 0));
    };
    ui::network().GetFriendMeList(cursor, kPageSize,
                                  {this, onList, &CFriendMeTabLayer::onReceiveFailFriendMeList});
}

// The posts shown so far stay until the first page of a fresh board is in: a fresh board that fails to come
// leaves them standing, and a page pulled after it then adds to them rather than replacing them.
bool CFriendMeTabLayer::onReceiveFriendMeList(CPacketData& reply, bool afresh) {
    std::vector<Post> posts;
    for (int left = reply.ReadShortInt(); left > 0 && reply.ok(); --left)
        posts.push_back(
            std::make_shared<const CFriendMeCell::s_friendMe>(CFriendMeCell::s_friendMe::read(reply)));
    const std::int64_t cursor = reply.ReadBigInt();
    const int coolSeconds = reply.ReadInt();
    if (!reply.complete()) return false;

    m_nextCursor = cursor;
    if (afresh) m_postList.clear();
    m_postList.insert(m_postList.end(), posts.begin(), posts.end());
    // Kept from every page: one without a cool time ends a countdown still running at its next reading.
    m_coolTime = core::Deadline::in(coolSeconds);
    if (coolSeconds > 0) {
        // Started afresh with each page, its first reading a beat after it. A reply is handled before the
        // frame's schedules, so the beat is counted from the frame after the reply's.
        after(0, [this](float) {
            unschedule(&CFriendMeTabLayer::onPostTimer);
            schedule(&CFriendMeTabLayer::onPostTimer, kCountdownSeconds);
        });
        setFriendMeStatus(Status::CoolingDown);
    } else {
        setFriendMeStatus(Status::MayPost);
    }
    m_dataTime = static_cast<std::int64_t>(CMiscFunc::GetTimer(false));
    return true;
}

void CFriendMeTabLayer::onReceiveFailFriendMeList() {
    stopRefreshCheck();
    endLoading(false);
}

// A page that came in leaves the board where the pull held it, past the old end, where its cards will come;
// without one the board springs back, rather than staying held past its end under a spinner that would turn
// as if a page were still on its way. The spinner stops either way.
void CFriendMeTabLayer::endLoading(bool pageIn) {
    m_loading = false;
    if (pageIn) {
        m_list->hideSpinner();
    } else {
        m_list->springBack();
    }
    m_tabDelegate.call(&CFriendMeTabLayerDelegate::OnFriendMeTabLoadComplete);
}

void CFriendMeTabLayer::onDataRefreshCheckScheduler() {
    if (m_shownDataTime >= m_dataTime) return;
    logInfo("CFriendMeTabLayer::onDataRefreshCheckScheduler");
    m_shownDataTime = m_dataTime;
    stopRefreshCheck();
    refreshFriendMeList();
}

// Every card starts again in the add mode, whichever mode the board is in.
void CFriendMeTabLayer::refreshFriendMeList() {
    m_cards.clear();
    m_list->container()->removeAllChildren();
    m_cardPosts = m_postList;
    for (const Post& post : m_cardPosts) {
        m_cards.push_back(m_list->container()->addChild(CFriendMeCell::create(*post)));
        m_cards.back()->SetDelegate(this);
    }
    layOutCards();
    if (std::ssize(m_cards) <= kPageSize) m_list->view().setContentOffset({});
}

void CFriendMeTabLayer::layOutCards() {
    m_list->setLength(static_cast<float>((m_cards.size() + 1) / 2) * kColumnWidth);
    for (int index = 0; CFriendMeCell * card : m_cards) {
        card->setTag(index);
        card->setPosition(calcCellPosition(m_list->container(), card, index++));
    }
}

void CFriendMeTabLayer::removeCell(CFriendMeCell* cell) {
    const auto card = std::ranges::find(m_cards, cell);
    if (card == m_cards.end()) return;
    const auto shown = m_cardPosts.begin() + (card - m_cards.begin());
    std::erase(m_postList, *shown);
    m_cardPosts.erase(shown);
    m_cards.erase(card);
    cell->removeFromParent();
    // The board stays where it is, even past the end of one that grew shorter, until it is touched again.
    layOutCards();
}

void CFriendMeTabLayer::setFriendMeStatus(Status status) {
    m_postButton->setVisible(status == Status::MayPost);
    m_countdown->setVisible(status == Status::CoolingDown);
    if (status == Status::CoolingDown) setDeleteBackBtnStatus(Mode::Add);
}

void CFriendMeTabLayer::setDeleteBackBtnStatus(Mode mode) {
    m_deleteBackStatus = mode;
    m_modeButton->setBackground(ControlState::Normal,
                                picture(mode == Mode::Delete ? "btn_friendme_back" : "btn_friendme_delete"));
    for (CFriendMeCell* card : m_cards) card->SetBtnMode(mode);
}

void CFriendMeTabLayer::onPostTimer() {
    // The last second is shown as zero.
    if (static_cast<std::int64_t>(CMiscFunc::GetTimer(true)) <= m_coolTime.at)
        return m_coolTimeText->SetText(CMiscFunc::GetRemainTimeFormat(m_coolTime.secondsLeft()));
    m_coolTimeText->SetText(kNoTime);
    unschedule(&CFriendMeTabLayer::onPostTimer);
    setFriendMeStatus(Status::MayPost);
}

void CFriendMeTabLayer::onClickPostMyProfileBtn() {
    setFriendMeStatus(Status::CoolingDown);
    ui::network().AddFriendMe(
        {this, &CFriendMeTabLayer::OnAddFriendMe, &CFriendMeTabLayer::OnAddFriendMeFailed});
}

void CFriendMeTabLayer::OnAddFriendMe() { requestFriendMeList(0); }

void CFriendMeTabLayer::OnAddFriendMeFailed() { setFriendMeStatus(Status::MayPost); }

void CFriendMeTabLayer::onClickDeleteBackBtn() {
    setDeleteBackBtnStatus(m_deleteBackStatus == Mode::Add ? Mode::Delete : Mode::Add);
}

void CFriendMeTabLayer::OnClickFriendMeCell(CFriendMeCell* cell) {
    if (cell->GetBtnMode() == Mode::Add)
        return ask(Confirm::AskToRequest, cell, nameOrGuest(cell->GetUserName()));
    ask(cell->isOwn() ? Confirm::AskToUnpost : Confirm::AskToBlock, cell);
}

void CFriendMeTabLayer::OnConfirmPopupResult(Node* target, CFriendConfirmPopup* popup) {
    // The card goes once the server has agreed, if it is still there by then; after a failure it stays, as a
    // card gone at once would tell of a request that went through when it had not.
    const auto about = [this, card = WeakRef(static_cast<CFriendMeCell*>(target))](
                           Answer answer, void (CFriendMeTabLayer::*failed)()) {
        return acting(
            [this, card, answer](CPacketData& reply) {
                const auto shown = card.reach();
                (this->*answer)(shown ? &*shown : nullptr, reply);
            },
            {this, failed});
    };
    const std::int64_t userIdx = static_cast<CFriendMeCell*>(target)->GetUserIdx();
    if (popup->GetPopupType() == Confirm::AskToRequest) {
        ui::network().RequestFriend(userIdx, about(&CFriendMeTabLayer::OnFriendRequestSuccess,
                                                   &CFriendMeTabLayer::OnFriendRequestFail));
    } else if (popup->GetPopupType() == Confirm::AskToBlock) {
        ui::network().BanFriendMeUser(userIdx, about(&CFriendMeTabLayer::OnFriendBanRequestSuccess,
                                                     &CFriendMeTabLayer::OnFriendBanRequestFail));
    } else {
        ui::network().DeleteFriendMe(about(&CFriendMeTabLayer::OnDeleteFriendMeSelfReceived,
                                           &CFriendMeTabLayer::OnDeleteFriendMeSelfReceiveFail));
    }
}

void CFriendMeTabLayer::OnFriendRequestSuccess(CFriendMeCell* card, CPacketData& reply) {
    constexpr std::array kResults{Confirm::Success, Confirm::WrongGroup, Confirm::AlreadyFriends,
                                  Confirm::AlreadyAsked};
    removeCell(card);
    const int code = reply.ReadTinyInt();
    if (code >= 1 && code <= std::ssize(kResults)) tell(kResults[code - 1]);
}

void CFriendMeTabLayer::OnFriendBanRequestSuccess(CFriendMeCell* card, CPacketData&) { removeCell(card); }

void CFriendMeTabLayer::OnDeleteFriendMeSelfReceived(CFriendMeCell* card, CPacketData&) {
    removeCell(card);
    tell(Confirm::Deleted);
}
