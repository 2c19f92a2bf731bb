/*
 * Shows the news as scrolling rows and brings in their banners while the list is already on
 * screen. The table asks for a row, a new or reused cell is filled from the message, and a banner
 * not yet held is requested from the downloader. A timer collects finished downloads, keeps their
 * textures by local path and fills the row again if it is showing. Read marks go into the popup's
 * own NewsList, which is shared by reference, so the popup saves them when it closes.
 */
#include "popups/social/news_table.h"

#include "core/resource_manager.h"
#include "engine/clipping.h"
#include "net/web/picture_downloader.h"
#include "popups/game_enter.h"
#include "ui/ui.h"

using namespace engine;

namespace {

// Requests, collection and the final clearing must all use this one name.
constexpr const char* kBannerQueue = "messageTableViewCellImage";
constexpr Vec2 kBannerBoxAt{95, 45};  // the frame, its mask and its shadow
// In the row's coordinates, like the box: 151 by 72 from here spans 20 to 171 and 9 to 81, which
// centres the picture on the box to within half a point.
constexpr Vec2 kBannerAt{20, 9};      // the picture's lower left corner
constexpr Size kBannerSize{151, 72};
constexpr std::size_t kShortestBannerUrl = 4;
// The rows scroll at the popup's own touch priority; the layer that holds them stands just ahead of it,
// and a row's buttons ahead of both.
constexpr int kListTouch = INT_MIN + 98;
constexpr int kRowButtonTouch = INT_MIN + 95;
// The banner lies over the row's texts and plate, and the "new" badge over the banner.
constexpr int kBannerZ = 8;
constexpr int kBadgeZ = 10;

std::string picture(const char* name) { return format("common/popup/news/%s.png", name); }

}  // namespace

// Leaves the texts and the banner empty for show to fill. The two buttons share one place, and
// show lets at most one of them be seen.
void CNewsCell::initResource(CNewsTableView* list, bool read) {
    m_list = list;
    Node* row = this;
    m_plate = ui::addImage(row, picture("list"), {430, 45.5f});
    m_title = ui::addText(
        row, "", {189.2f, 56},
        {.size = 20, .font = ui::kBoldFont, .box = {365, 27}, .align = HAlign::Left, .anchor = {}});
    m_text = ui::addText(row, "", {189.2f, 3},
                         {.size = 16,
                          .color = {167, 222, 255},
                          .box = {370, 46},
                          .align = HAlign::Left,
                          .valign = VAlign::Top,
                          .anchor = {}});

    // Mask, picture and shadow are all children of the frame, so hiding the frame hides the whole
    // banner.
    m_bannerFrame = ui::addImage(row, picture("imgbox"), kBannerBoxAt, kBannerZ);
    const Vec2 centre = ui::centerOf(m_bannerFrame);
    ClippingNode* mask =
        m_bannerFrame->addAt(ClippingNode::create(Sprite::create(picture("imgbox_mask"))), centre);
    mask->setAlphaThreshold(0);
    // The mask's origin is the middle of the box, so the corner is given relative to that: 20 - 95
    // and 9 - 45 make -75 and -36.
    m_banner = mask->addAt(Sprite::create(), kBannerAt - kBannerBoxAt);
    m_banner->setAnchorPoint({0, 0});
    ui::addImage(m_bannerFrame, picture("imgbox_inner_shadow"), centre);
    m_badge = ui::addImage(row, picture("new"), {39.6f, 72.8f}, kBadgeZ);
    m_badge->setVisible(!read);

    m_playButton =
        ui::addButton(row, picture("btn_playnow"), {753, 43},
                      ui::clicking({this, &CNewsCell::OnPlayBtnTouched}), {.priority = kRowButtonTouch});
    m_updateButton =
        ui::addButton(row, picture("btn_update"), {753, 43},
                      ui::clicking({this, &CNewsCell::OnUpdateBtnTouched}), {.priority = kRowButtonTouch});
}

void CNewsCell::OnPlayBtnTouched() {
    // Keeps a second tap from joining twice; the button stays off until show sets it again.
    m_playButton->setEnabled(false);
    m_list->JoinGame(this);
}

void CNewsCell::OnUpdateBtnTouched() { CIOSModule::ShowUpdate(); }

// The cell may have held another message before, so every part that depends on the message is set
// both ways, on or off.
void CNewsCell::show(const s_message& news, const Ref<Texture>& banner) {
    m_idx = news.idx;
    m_title->setText(news.title);
    m_text->setText(news.message);
    m_badge->setVisible(news.isNew);

    // A linked machine that is available gets the play button, but only while m_GameKind names no
    // game; during a game it gets neither button. A linked machine that is not available gets the
    // update button instead. News without a link shows neither.
    const bool linked = news.gameIdx > core::kNoGame;
    const bool known = ResourceManager::sharedInstance()->isAvailableMachine(news.subType);
    const bool playable = linked && known && CUserInfo::sharedInstance()->m_GameKind <= core::kNoGame;
    m_plate->setVisible(playable);
    m_playButton->setVisible(playable);
    m_playButton->setEnabled(playable);
    m_updateButton->setVisible(linked && !known);
    m_updateButton->setEnabled(linked && !known);

    m_bannerFrame->setVisible(static_cast<bool>(banner));
    if (!banner) return;
    m_banner->setTexture(banner);
    // Each side is scaled by itself to fill 151 by 72, so a picture of 302 by 72 is halved in
    // width only.
    m_banner->setScale(kBannerSize.width / m_banner->contentSize().width,
                       kBannerSize.height / m_banner->contentSize().height);
}

// Members are made in the order of their declaration, so the list and the banner map are in place
// before the table that draws on them.
CNewsTableView::CNewsTableView(popups::NewsList& news, CNewsTableViewDelegate* delegate)
    : m_news(news), m_tableDelegate(delegate), m_table(addChild(CVMTableView::create(this, {850, 490}))) {
    m_table->setDelegate(this);
    setTouchPriority(kListTouch);
    m_table->setTouchPriority(ui::kPopupTouch);
    CreateBannerImgs();
}

void CNewsTableView::CreateBannerImgs() {
    m_banners.clear();
    // Each tick takes in at most one download, so no more than about 20 banners a second appear.
    schedule(&CNewsTableView::getNotification, 0.05f);
}

void CNewsTableView::cleanup() {
    // Results carry row numbers of this view, which would mean nothing to a later view using the
    // same queue.
    PTHTTPDownloader::sharedInstance()->eraseData(kBannerQueue);
    Node::cleanup();
}

Ref<TableViewCell> CNewsTableView::tableCellAtIndex(TableView* table, int index) {
    const s_message& news = m_news.messages().at(index);
    Ref<CNewsCell> cell = table->dequeueCell<CNewsCell>();
    if (!cell) {
        logInfo("CREATE CELL %d", index);
        cell = CNewsCell::create();
        cell->initResource(this, !news.isNew);
    }
    // Runs for new and reused cells alike, since a reused one still holds its former message.
    cell->show(news, bannerOf(index));
    return cell;
}

void CNewsTableView::tableCellTouched(TableView*, TableViewCell* cell) {
    // Only news without a linked machine is read by a tap on the row; linked news is marked by its
    // play button, through JoinGame.
    if (m_news.messages().at(cell->index()).gameIdx == core::kNoGame) markRead(static_cast<CNewsCell*>(cell));
}

void CNewsTableView::tableCellWillRecycle(TableView*, TableViewCell* cell) {
    auto* row = static_cast<CNewsCell*>(cell);
    logInfo("Remove From Cell %d", row->idx());
    // The cell lets go of its old picture before it is used for another row; the texture itself
    // stays in m_banners.
    row->dropBanner();
}

bool CNewsTableView::markRead(CNewsCell* cell) {
    cell->showAsRead();
    return m_news.markRead(cell->index());
}

void CNewsTableView::JoinGame(CNewsCell* cell) {
    // A copy, because the type is still needed after closeNewsPopup, and the list belongs to the
    // popup being closed.
    const s_message news = m_news.messages().at(cell->index());
    // Posted only the first time the message is read.
    if (markRead(cell)) core::post("USER_POPUP_CREATE_INBOX_CLOSE", parent());
    if (news.gameIdx != core::kSlotGame && news.gameIdx != core::kVideoPokerGame) return;

    // The choice is stored before the machine check is called, and the popup is told to close in
    // between.
    CUserInfo::sharedInstance()->m_SelectedGameKind = news.gameIdx;
    CUserInfo::sharedInstance()->m_SelectedGameType = news.subType;
    m_tableDelegate.call(&CNewsTableViewDelegate::closeNewsPopup);
    COnGameEnterDelegate::sharedInstance()->callMachinCheck(news.subType);
}

Ref<Texture> CNewsTableView::bannerOf(int row) {
    const s_message& news = m_news.messages().at(row);
    const std::string& url = news.bannerUrl;
    // The key is the local path, the same one a finished download reports, so messages with the
    // same address share one texture.
    if (const auto cached = m_banners.find(PTHTTPDownloader::localURLFromServerURL(url));
        cached != m_banners.end())
        return cached->second;
    // The game's own server names the banner; a text this short names none.
    if (url.size() < kShortestBannerUrl) return nullptr;
    // The row number travels with the request and comes back with the result, which is how
    // getNotification finds the cell.
    PTHTTPDownloader::sharedInstance()->requestData({{"url", url},
                                                     {"idx", std::to_string(news.idx)},
                                                     {"cellIdx", std::to_string(row)},
                                                     {"notification", kBannerQueue}});
    return nullptr;
}

void CNewsTableView::getNotification() {
    const net::TextMap download = PTHTTPDownloader::sharedInstance()->getData(kBannerQueue);
    if (download.empty()) return;
    const std::string& file = download.at("localURL");
    if (!m_banners.contains(file)) {
        const Ref<Texture> texture = Texture::fromFile(file);
        // A file that gives no texture is not kept, so the row goes on without a banner.
        if (!texture) return;
        m_banners[file] = texture;
    }
    const int row = std::stoi(download.at("cellIdx"));
    // There is no cell while the row is scrolled out of sight; its banner then waits in m_banners
    // until tableCellAtIndex asks for it.
    if (auto* cell = static_cast<CNewsCell*>(m_table->cellAtIndex(row)))
        cell->show(m_news.messages().at(row), m_banners[file]);
}
