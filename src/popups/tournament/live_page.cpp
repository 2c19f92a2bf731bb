// The tournament popup's live ranking, and the table of prizes behind it.
#include "core/field_text.h"
#include "popups/social/pictures.h"
#include "popups/tournament/spinathon.h"
#include "ui/image_text.h"
#include "ui/scroll_view.h"
#include "ui/ui.h"

using namespace engine;
using namespace tournament;

namespace {

// Limits what is drawn, not what is read: a reply may list more competitors, and they are still
// read because the player's own name follows them.
constexpr std::size_t kShownRows = 30;
constexpr float kRowPitch = 55;
constexpr float kOwnRowY = 399;
constexpr float kPhotoSide = 40;
constexpr Color kPrizeColor{255, 240, 0};
constexpr Color kAlsoRanColor{129, 195, 229};

// A band begins one place after the lastPlace of the entry before it, so the table has to stay in
// ascending order.
struct PrizeBand {
    int lastPlace;
    int percent;  // of the average big win
};

// The first Result::kPodiumPlaces entries must cover one place each: the live page picks them by
// place - 1, and the prize table prints no range beside them.
constexpr PrizeBand kPrizeBands[] = {{1, 2000}, {2, 1000}, {3, 500},   {50, 300}, {100, 100},
                                     {200, 50}, {500, 30}, {1000, 10}, {5000, 5}};
// Widths in letters, the "X" included.
constexpr std::size_t kPrizeRowWidth = 12;
constexpr std::size_t kPrizeTableWidth = 11;

// The names end in "th" whatever the place, so place 1 asks for Live/icon_1th.png.
std::string medal(int place) { return picture(format("Live/icon_%dth.png", place)); }

// The figures stand right-aligned in a column of `width` letters, behind the "X".
std::string multiplierText(const PrizeBand& band, std::size_t width) {
    const std::string figure = CMiscFunc::MakePriceString(band.percent) + "%";
    // A figure of "500%" in a width of 12 gets 12 - 1 - 4 = 7 spaces. The inner min keeps the
    // unsigned subtraction from wrapping round when a figure is longer than the column; it then
    // gets no spaces and the text runs over the width.
    return "X" + std::string(width - 1 - std::min(figure.size(), width - 1), ' ') + figure;
}

// `at` is the middle of a column 130 wide, whose right edge the text keeps.
void addMultiplier(Node* page, const std::string& text, Vec2 at, float size) {
    // Half of 130 leads from the middle to the right edge, where the anchor holds the text. The
    // box is wider than the column, so a long text spreads to the left before it has to shrink.
    ui::addText(page, text, at + Vec2{65, 0},
                {.size = size,
                 .font = ui::kBoldFont,
                 .color = kPrizeColor,
                 .box = {190, 36},
                 .align = HAlign::Right,
                 .anchor = {1, 0.5f}});
}

void addRankingRow(Node* list, int place, const Competitor& competitor, float y) {
    // Places count from 1. The leading ones get their own background and a medal; the others get
    // their ordinal in the same spot.
    const bool leads = place <= Result::kPodiumPlaces;
    const Color color = leads ? kWhite : kAlsoRanColor;
    ui::addImage(list, picture(leads ? "Live/listbox_rankings_top.png" : "Live/listbox_rankings.png"),
                 {228, y});
    if (leads) {
        ui::addImage(list, medal(place), {58, y}, 1);
    } else {
        ui::addText(list, CMiscFunc::MakeOrdinalNumber(place), {58, y - 1},
                    {.size = 22, .font = ui::kBoldFont, .color = color, .box = {54, 30}, .z = 1});
    }
    popups::addPhoto(list, competitor.photoUrl, {105, y}, kPhotoSide);
    ui::addText(list, competitor.name, {208, y - 1}, {.size = 20, .color = color, .box = {150, 28}});
    ui::addText(list, std::to_string(competitor.stars), {375, y}, {.font = ui::kBoldFont, .box = {64, 32}});
}

// The last resort is the player's index in digits, so the row is never nameless.
std::string ownName() {
    const std::string name =
        player().m_IsSingleLogin ? player().GetSpinathonUserName() : player().m_NickName.str();
    return name.empty() ? std::to_string(player().m_UserIdx.get()) : name;
}

}  // namespace

// Has to run before anything that calls livePage(), the history page's building included, since
// that looks up the picture added here by its tag.
void CSpinathonPopup::buildLivePage() {
    Node* page = m_pages[kLive];
    ui::addImage(page, picture("Live/live_page.png"), ui::bottomOf(page, 26), 0, kLivePageTag)
        ->setAnchorPoint({0.5f, 0});
    popups::addPhoto(page, player().m_PhotoUrl, {130, kOwnRowY}, kPhotoSide);
    m_name = ui::addText(page, ownName(), {235, kOwnRowY}, {.size = 20, .box = {180, 28}});
    // The player's figures get a node of their own, so that each answer can clear and redraw them
    // without touching the photo and the name.
    m_ownStanding = page->addChild(Node::create());
    const Rect art = livePage();
    m_timeLeft = page->addAt(CVMImageText::create(tournament::picture("Live/time_num"), "time_num", 0),
                             {art.width / 2 + 26, art.height - 71});
    m_timeLeft->SetAlign(CVMImageText::kCenter);

    // Each prize row's pictures stand by their lower left corners, from the row's own.
    constexpr std::pair<const char*, Vec2> kPrizeRowPictures[] = {{"Live/icon_star.png", {15, 11}},
                                                                  {"", {62, 8}},
                                                                  {"Live/arrow.png", {121, 12}},
                                                                  {"Live/icon_abw.png", {193, 14}}};
    for (int place = 1; place <= Result::kPodiumPlaces; ++place) {
        // Each row stands 68 below the one before: 17 above the art's half height for place 1, 51
        // below it for place 2.
        Node* row = ui::addImage(page, tournament::picture("Live/listbox_prize.png"),
                                 {art.width / 2 + 41, art.height / 2 + 17 - 68.f * (place - 1)});
        row->setAnchorPoint({});
        // The empty name marks the medal, the one picture that differs from row to row.
        for (const auto& [name, at] : kPrizeRowPictures)
            ui::addImage(row, *name ? tournament::picture(name) : medal(place), at)->setAnchorPoint({});
        addMultiplier(row, multiplierText(kPrizeBands[place - 1], kPrizeRowWidth), {310, 30}, 25);
    }
    m_liveList = addList(page, {0, 39}, {450, 273});
    m_more = addItem("Live/btn_more.png", {art.width / 2 + 128, art.y + 13}, kPrizeTable);
    m_refreshLive = addItem("Live/btn_refresh.png", {art.maxX() - 148, art.height - 23}, kRefreshLive);
}

Rect CSpinathonPopup::livePage() const {
    const Node* picture = m_pages[kLive]->childByTag(kLivePageTag);
    const Size size = picture->contentSize();
    // The picture is anchored at the middle of its bottom edge, so half its width is taken off to
    // get the lower left corner.
    return {picture->position() - Vec2{size.width / 2, 0}, size};
}

void CSpinathonPopup::buildPrizeTable() {
    // Hides the ranking's constant of the same name: a change to either leaves the other list as
    // it is.
    constexpr float kRowPitch = 55;
    constexpr float kTextDrop = 21;        // the ranges stand that far below their row's line
    constexpr float kMultiplierDrop = 20;  // and the multipliers a point higher
    Node* page = m_pages[kPrizeTable];
    const float top = page->contentSize().height / 2 + 149;
    const float middle = page->contentSize().width / 2;
    ui::addImage(page, picture("Live/PrizeTable/table_page.png"), {25, 27})->setAnchorPoint({});
    for (int band = 0; band < Result::kPodiumPlaces; ++band)
        addMultiplier(page, multiplierText(kPrizeBands[band], kPrizeTableWidth),
                      {middle + 135, top - kRowPitch * band - kMultiplierDrop}, 26);
    // Below the podium two bands share a line: cells 0 and 1 stand on the first, cells 2 and 3 on
    // the next, 55 lower. An odd number of bands would leave the last right half empty.
    for (int cell = 0, band = Result::kPodiumPlaces; band < std::ssize(kPrizeBands); ++cell, ++band) {
        const bool left = cell % 2 == 0;
        const float y = top - kRowPitch * (Result::kPodiumPlaces + cell / 2);
        // The entry ending at 200 follows the one ending at 100, so its range runs from 101 to
        // 200.
        const std::string places = CMiscFunc::MakeOrdinalNumber(kPrizeBands[band - 1].lastPlace + 1, true) +
                                   "-" + CMiscFunc::MakeOrdinalNumber(kPrizeBands[band].lastPlace, true);
        ui::addText(page, places, {middle + (left ? -315 : 95), y - kTextDrop},
                    {.size = 20, .font = ui::kBoldFont});
        addMultiplier(page, multiplierText(kPrizeBands[band], kPrizeTableWidth),
                      {middle + (left ? -75 : 340), y - kMultiplierDrop}, 26);
    }
    m_back = addItem("Live/PrizeTable/btn_back.png", {middle * 2 - 230, 37}, kBackToLive);
}

// Turns the spinner on whichever page is showing, so callers must make sure that it is the live
// one.
void CSpinathonPopup::requestLive() {
    ShowAddLoadingLabel(true);
    ui::network().GetSpinathonLive({this, &CSpinathonPopup::OnReceiveSpinathonLiveSuccess,
                                    [this] { OnReceiveSpinathonDataFail(kLive); }});
}

void CSpinathonPopup::OnReceiveSpinathonLiveSuccess(CPacketData& reply) {
    // One that comes after the player has gone on to another page leaves that page as it stands: under the
    // spinner while it waits for its own answer, and without this page's refresh button over it.
    const bool shown = m_pages[kLive]->isVisible();
    // Done before the reading, so that a reply cut short still frees the page, with the old
    // ranking left on it.
    if (shown) ShowAddLoadingLabel(false);
    const Standing own = Status::read(reply).standing;
    std::vector<Competitor> ranking;
    // The ok() test ends the loop when the data runs out before the announced count does; a count
    // of zero gives an empty ranking.
    for (int left = reply.ReadShortInt(); left > 0 && reply.ok(); --left) {
        const std::int64_t id = reply.ReadBigInt();
        const std::string photo(core::fitText(reply.ReadString(), kLongestPhotoUrl));
        const std::string name(core::fitText(reply.ReadString(), kLongestName));
        // The reply gives the photo before the name, while Competitor takes the name first, hence
        // the locals. A competitor without a name goes by the id.
        ranking.push_back({name.empty() ? std::to_string(id) : name, photo, reply.ReadInt()});
    }
    const std::string name(core::fitText(reply.ReadString(), kLongestName));
    if (!reply.ok()) return;
    // An empty name does not overwrite the one already kept. This happens on a hidden page too, so
    // the name is right when the player comes back.
    if (player().m_IsSingleLogin && !name.empty()) player().SetSpinathonUserName(name);
    m_name->setText(ownName());
    if (!shown) return;

    m_ownStanding->removeAllChildren();
    // Boxed to their wells, as the ranking's figures are to their columns: a long rank shrinks rather than
    // run under the photo beside it.
    const auto addOwn = [this](const std::string& text, float x, float width, float size) {
        ui::addText(m_ownStanding, text, {x, kOwnRowY},
                    {.size = size, .font = ui::kBoldFont, .box = {width, 34}});
    };
    addOwn(CMiscFunc::MakeOrdinalNumber(own.rank), 70, 70, 24);
    addOwn(CMiscFunc::MakePriceString(own.stars), 626, 110, 25);
    addOwn("$" + CMiscFunc::MakeUnitString(own.average), 782, 140, 25);

    ranking.resize(std::min(ranking.size(), kShownRows));
    // The first row's middle stands 26 below the top, and the list's top 256 up the view.
    const float rows = kRowPitch * ranking.size();
    // Thirty rows make 30 x 55 = 1650 and a height of 1656. The first middle is then at 1630, 26
    // below the top, and the last at 1630 - 29 x 55 = 35.
    Node* list = resetList(m_liveList, rows + 6, 256);
    // The reply carries no places: its order is the ranking.
    for (int place = 1; const Competitor& competitor : ranking) {
        addRankingRow(list, place, competitor, rows - 20 - kRowPitch * (place - 1));
        ++place;
    }
    m_refreshLive->setVisible(true);
    logInfo("CSpinathonPopup:: BigWin Tournament LIVE  END");
}

void CSpinathonPopup::OnSetSpinathonRemainTime() {
    const std::int64_t left = player().GetSpinathonRemainTime();
    m_timeLeft->SetTimeText(CMiscFunc::GetRemainTimeFormat(left));
    // When the time has run out the standing is asked for afresh, but only on the live tab, as the
    // request would put its spinner over another page.
    if (left == 0 && m_tab == kLive) requestLive();
}
