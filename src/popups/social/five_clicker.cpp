/*
 * Builds the popup that tells the player what came of clicking a shared post. The result code
 * picks a row of a fixed table, which gives the title, the message lines and whether chips were
 * won. The figures and the owner's name come from the user record, and are put into the lines
 * where a word stands in braces. The whole layout is done once, while the popup is being created.
 * Closing has InitFiveClickerInfo called on that record, so the figures must be read before then.
 */
#include "popups/social/five_clicker.h"

#include <algorithm>
#include <array>
#include <map>
#include <utility>

#include "ui/ui.h"

using namespace engine;

namespace {

const ui::PopupFactory kFactory{{PopupKind::FiveClicker}, &CFiveClickerPopup::create};

// The first two lines of a row are needed. The third may be left out, and its empty view then
// makes addMessage lay out two lines instead of three.
struct Outcome {
    bool rewarded;
    const char* title;
    std::array<std::string_view, 3> lines;  // the words in braces are filled in, and shown in gold
};

constexpr const char* kThanks = "title_thanks_gift.png";
constexpr std::string_view kTryAnother = "Please try another post for bonus chips.";
constexpr std::string_view kCollectLater = "You can collect them in your {inbox} whenever you want.";
constexpr std::string_view kOthersFirst = "{count} people already clicked on {name}'s post";

// By the server's result code.
constexpr std::array<Outcome, 7> kOutcomes{{
    {false, "title_fri_gift_02error.png", {"An unknown error has occured", kTryAnother}},
    {true,
     kThanks,
     {"You are the {place} person to click on {name}'spost",
      "{chips} bonus chips are just added to your inbox.", kCollectLater}},
    {true, kThanks, {kOthersFirst, "but we still sent {chips} bonus chips to your inbox", kCollectLater}},
    {false, "title_fri_gift_04click.png", {"You have already clicked on {name}'s post", kTryAnother}},
    {false, "title_fri_gift_04click.png", {"You can't collect bonus chips from own post", kTryAnother}},
    {false, "title_fri_gift_01sorry.png", {kOthersFirst, kTryAnother}},
    {true,
     kThanks,
     {"Sorry but you must be {name}'s post", "to collect full amount of share from this post"}},
}};

constexpr Color kHighlight{255, 211, 0};
constexpr float kLineHeight = 28;
constexpr float kMargin = 20;

using Words = std::map<std::string_view, std::string>;

std::string art(const std::string& name) { return "common/popup/FiveClicker/" + name; }

// Each word in braces in the table must have its key here, as addLine looks it up with at(), which
// throws for an unknown one. A click count below 1 gives an empty count and place, so the sentence
// shows no zero or negative number.
Words wordsOfPost() {
    const CUserInfo& user = *CUserInfo::sharedInstance();
    const int clicks = user.m_FiveClickerValue2;
    return {{"count", clicks < 1 ? "" : std::to_string(clicks)},
            {"place", clicks < 1 ? "" : CMiscFunc::MakeOrdinalNumber(clicks)},
            {"name", user.m_FiveClickerOwnerName},
            {"chips", "$" + CMiscFunc::MakePriceString(user.m_FiveClickerValue1)},
            {"inbox", "inbox"}};
}

// Centred, and set smaller if a long name makes it too wide for the box.
void addLine(Node* box, std::string_view text, const Words& words, Vec2 at) {
    // The runs are laid from left to right in a node of their own, which is then centred and
    // scaled as one piece.
    Node* line = box->addAt(Node::create(), at);
    float width = 0;
    // Each brace ends a run and flips the colour, so "the {place} person" gives "the ", then the
    // value of place in gold, then " person". A text that begins with a brace gives an empty plain
    // run first, which keeps the flipping in step. Braces must therefore come in pairs and not be
    // nested.
    for (bool inBraces = false; !text.empty(); inBraces = !inBraces) {
        const std::string_view run = text.substr(0, text.find_first_of("{}"));
        // Drops the run and the brace after it. The last run may have no brace, and min keeps the
        // cut within the text.
        text.remove_prefix(std::min(run.size() + 1, text.size()));
        const ui::TextStyle style{
            .size = 21.3f, .color = inBraces ? kHighlight : kWhite, .anchor = {0, 0.5f}};
        // The width so far is where the next run starts, so it grows by the measured width of each
        // run.
        width += ui::addText(line, inBraces ? words.at(run) : run, {width, 0}, style)->contentSize().width;
    }
    line->setContentSize({width, 0});
    line->setAnchorPoint(kAnchorCenter);
    // Lines are never enlarged. In a box 500 wide, 460 remain between the margins: a line of 575
    // is scaled to 0.8, one of 400 stays as it is.
    line->setScale(std::min(1.0f, (box->contentSize().width - 2 * kMargin) / width));
}

// The lines are spread evenly about a point 30 below the box's centre. Three stand at -2, -30 and
// -58, two at -16 and -44.
void addMessage(Node* box, const Outcome& outcome, const Words& words) {
    const int count = outcome.lines.back().empty() ? 2 : 3;
    for (int i = 0; i < count; ++i)
        addLine(box, outcome.lines[i], words,
                ui::centerOf(box, {0, -30 + ((count - 1) / 2.0f - i) * kLineHeight}));
}

}  // namespace

Ref<CFiveClickerPopup> CFiveClickerPopup::create(int resultCode) {
    auto popup = make<CFiveClickerPopup>();
    return popup->init(resultCode) ? popup : nullptr;
}

bool CFiveClickerPopup::init(int resultCode) {
    m_resultCode = resultCode;
    OnEventCollectPopup(resultCode);
    return true;
}

void CFiveClickerPopup::OnEventCollectPopup(int resultCode) {
    // Codes 0 to 6 have a row. For another code the pointer stays null, and the popup still opens
    // with its picture, an empty text box and both ways to close it.
    const Outcome* outcome =
        resultCode >= 0 && resultCode < std::ssize(kOutcomes) ? &kOutcomes[resultCode] : nullptr;
    const bool rewarded = outcome && outcome->rewarded;

    m_background = addPanel("common/popup/common/bg_pop_785.png");
    ui::addImage(m_background, "common/popup/common/bg_pop_785_inbox.png", ui::centerOf(m_background));
    const TapHandler close = ui::once(ui::clicking({this, &CFiveClickerPopup::OnCloseBtnClick}));
    addCloseButton(close, {15, 15})->setEasyTouch(false);  // only its picture closes the popup
    m_giftImage = ui::addImage(m_background, art(rewarded ? "img_thanks_gift.png" : "img_fri_gift.png"),
                               ui::topOf(m_background, 30));
    // Hung by the middle of its top edge, so that pictures of different heights start at the same
    // level.
    m_giftImage->setAnchorPoint({0.5f, 1});
    m_okButton = ui::addButton(m_background, art("btn_close.png"), ui::bottomOf(m_background, 60), close);
    Sprite* box = ui::addImage(m_background, art("img_txtbox.png"), ui::centerOf(m_background, {0, -90}));
    if (!outcome) return;

    const Words words = wordsOfPost();
    ui::addImage(box, art(outcome->title), ui::centerOf(box, {0, 57}));
    if (rewarded)
        ui::addText(m_background, words.at("chips"), {215, 330}, {.size = 25, .font = ui::kBoldFont});
    addMessage(box, *outcome, words);
}

void CFiveClickerPopup::OnCloseBtnClick() {
    // The flag is set by the first press, so a second one neither resets the user record nor
    // closes the popup again.
    if (std::exchange(m_isClosing, true)) return;
    CUserInfo::sharedInstance()->InitFiveClickerInfo();
    ClosePopup();
}

void CFiveClickerPopup::OnClose() {
    // These point to nodes that go with the base's close, so they are cleared before it.
    m_background = m_giftImage = nullptr;
    m_okButton = nullptr;
    CPopupBase::OnClose();
}
