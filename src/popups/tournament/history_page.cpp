// The tournament popup's list of past tournaments, where prizes are collected and shared.
#include <climits>

#include "popups/tournament/spinathon.h"
#include "ui/scroll_view.h"
#include "ui/ui.h"

using namespace engine;
using namespace tournament;

namespace {

constexpr float kRowPitch = 53;
constexpr int kListTouch = 2;  // after the buttons in it
constexpr int kRowButtonTouch = INT_MIN + 1;
// A row's collect button is known by its tag in the log.
constexpr int kFirstRowTag = 113;
constexpr int kRowTagStep = 14;

// Each of a row's pieces is known by its column's tag, counted back from the row's `tag`, which its action
// button or picture carries.
enum RowPieceTag {
    kLineTag = -12,
    kDateTag = -7,
    kStarIconTag,
    kStarsTag,
    kRankTag,
    kBigWinIconTag,
    kAverageTag,
    kPrizeTag
};

void addHistoryRow(Node* list, const Outcome& outcome, Vec2 middle, int tag) {
    // Each text is boxed to its column: a long figure shrinks there rather than run into the star or the
    // text beside it.
    const auto text = [&](const std::string& value, float x, float width, int piece) {
        ui::addText(list, value, middle + Vec2{x, 1},
                    {.size = 20, .font = ui::kBoldFont, .box = {width, 28}, .tag = tag + piece});
    };
    const int date = outcome.endDate;
    ui::addImage(list, picture("History/history_page_line02.png"), middle, 0, tag + kLineTag);
    text(format("%02d/%02d/%04d", date / 100 % 100, date % 100, date / 10000), -326, 140, kDateTag);
    ui::addImage(list, picture("Live/icon_star.png"), middle - Vec2{195, 0}, 0, tag + kStarIconTag)
        ->setScale(0.8f);
    text(CMiscFunc::MakePriceString(outcome.standing.stars), -155, 56, kStarsTag);
    text(CMiscFunc::MakePriceString(outcome.standing.rank), -48, 70, kRankTag);
    ui::addImage(list, picture("Live/icon_abw.png"), middle + Vec2{40, 0}, 0, tag + kBigWinIconTag);
    text("$ " + CMiscFunc::MakeUnitString(outcome.standing.average), 95, 84, kAverageTag);
    text("$ " + CMiscFunc::MakeUnitString(outcome.prize), 200, 100, kPrizeTag);
}

}  // namespace

void CSpinathonPopup::buildHistoryPage() {
    Node* page = m_pages[kHistory];
    const Size frame = page->contentSize();
    ui::addImage(page, picture("History/history_page_bg.png"), {frame.width / 2 - 1, frame.height / 2 - 31});
    ui::addImage(page, picture("History/history_page_line01.png"), {frame.width / 2, frame.height - 110});
    m_historyList = addList(page, {0, 37}, {880, 400});
    m_historyList->setTouchPriority(kListTouch);
    const Rect live = livePage();
    m_refreshHistory =
        addItem("Live/btn_refresh.png", {live.maxX() - 151, live.height - 18}, kRefreshHistory);
    m_share = addChild(makeShareFlow(m_shared, {this, &CSpinathonPopup::OnShareSuccess}));
}

void CSpinathonPopup::requestHistory() {
    if (m_pages[kHistory]->isVisible()) ShowAddLoadingLabel(true);
    ui::network().GetSpinathonHistory({this, &CSpinathonPopup::OnReceiveSpinathonHistorySuccess,
                                       [this] { OnReceiveSpinathonDataFail(kHistory); }});
}

void CSpinathonPopup::OnReceiveSpinathonHistorySuccess(CPacketData& reply) {
    // Shown only on its own page, as the live standing is.
    const bool shown = m_pages[kHistory]->isVisible();
    if (shown) ShowAddLoadingLabel(false);
    logInfo("CSpinathonPopup:: BigWin Tournament HISTORY  START");
    const std::int64_t playerIdx = reply.ReadBigInt();
    const int count = reply.ReadShortInt();
    logInfo("BigWin Tournament - useridx : %lld", static_cast<long long>(playerIdx));
    logInfo("BigWin Tournament - count : %d", count);
    std::vector<std::pair<Outcome, bool>> rows;
    for (int left = count; left > 0 && reply.ok(); --left)
        rows.push_back({Outcome::read(reply), reply.ReadTinyInt() != 0});
    if (!reply.ok()) return;
    // Whether any row can still be collected, not just the last: the lobby opens on the history by it, and a
    // prize further up the list would otherwise be passed over.
    player().m_CollectableSpinathonCount = std::ranges::any_of(rows, &std::pair<Outcome, bool>::second);
    if (!shown) return;

    // The first row's middle stands 21 below the top, and the list's top 372 up the view.
    const float height = kRowPitch * rows.size();
    Node* list = resetList(m_historyList, height, 372);
    Vec2 middle{list->contentSize().width / 2, height - 21};
    for (int tag = kFirstRowTag; const auto& [outcome, collectable] : rows) {
        addHistoryRow(list, outcome, middle, tag);
        addHistoryAction(outcome, collectable, middle + Vec2{340, 0}, tag);
        middle.y -= kRowPitch;
        tag += kRowTagStep;
    }
    m_refreshHistory->setVisible(true);
    logInfo("CSpinathonPopup:: BigWin Tournament HISTORY  END");
}

void CSpinathonPopup::addHistoryAction(const Outcome& outcome, bool collectable, Vec2 at, int tag) {
    Node* list = m_historyList->getContainer();
    if (collectable) {
        ui::addButton(list, picture("History/btn_collect.png"), at,
                      [this, outcome, tag] { OnCollectBtnClick(outcome, tag); },
                      {.priority = kRowButtonTouch, .tag = tag});
    } else if (player().m_IsSingleLogin) {
        ui::addImage(list, picture("History/btn_collect_disable.png"), at, 0, tag);
    } else {
        ui::addButton(
            list, picture("History/btn_share0.png"), at,
            [this, outcome, tag] { OnShareBtnClick(outcome, tag); },
            {.disabled = picture("History/btn_share1.png"), .priority = kRowButtonTouch, .tag = tag});
    }
}

void CSpinathonPopup::OnCollectBtnClick(const Outcome& outcome, int tag) {
    logInfo("{ OnCollectBtnClick  tag: %d }", tag);
    // One prize at a time: a second press while the first is on its way would ask the server twice.
    if (std::exchange(m_collecting, true)) return;
    logInfo(
        "CSpinathonPopup:: BigWin Tournament HISTORY  m_CollectHistory[0][0]:%lld,  "
        "m_CollectHistory[0][1]:%lld",
        static_cast<long long>(outcome.tournament), static_cast<long long>(outcome.prize));
    ShowAddLoadingLabel(true);
    collect(outcome, false, {this, &CSpinathonPopup::OnReceiveSpinathonCollectSuccess},
            {this, &CSpinathonPopup::OnReceiveSpinathonCollectFail});
}

// The row stays collectable. Refused once the player has gone on to another page, it leaves the spinner
// that page may still wait under, as that page's own answers do.
void CSpinathonPopup::OnReceiveSpinathonCollectFail() {
    m_collecting = false;
    if (m_pages[kHistory]->isVisible()) ShowAddLoadingLabel(false);
}

// The spinner goes on turning: for the history asked for afresh, or for whatever the page chosen meanwhile
// still waits for. The history comes again from another page too, for the lobby's flag, drawing nothing
// there.
void CSpinathonPopup::OnReceiveSpinathonCollectSuccess(const Prize& prize) {
    m_collecting = false;
    m_collected.push_back(prize);
    if (m_pages[kHistory]->isVisible()) return OnSelectTab(m_refreshHistory);
    requestHistory();
}

void CSpinathonPopup::OnShareBtnClick(const Outcome& outcome, int tag) {
    if (m_share->isUnderWay()) return;
    m_shared = outcome;
    m_shareTag = tag;
    m_share->start();
}

// The row's button goes grey, the one it has now if the history came again meanwhile.
void CSpinathonPopup::OnShareSuccess() {
    ShowAddLoadingLabel(false);
    Node* row = m_historyList->getContainer()->childByTag(m_shareTag);
    if (auto* button = dynamic_cast<ui::Button*>(row)) button->setEnabled(false);
}
