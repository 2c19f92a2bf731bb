// The gift box's picks: a golden egg broken open tap by tap, and two of four VIP cards.
#include <array>

#include "popups/social/gift_box.h"
#include "ui/text.h"
#include "ui/ui.h"

using namespace engine;

namespace {

// Over the pick's background: its pieces, the captions, covers and amounts over them, the button.
enum Depth { kPiecesZ = 1, kOverZ, kCollectZ };
// A card's cover and its amount are found by the card's tag.
enum CardTag { kCardTag = 400, kCoverTag = 500, kAmountTag = 600 };
// The caption or the box, then the egg or the title and the words; the halves' tags step by two as they open.
enum PieceTag { kCaptionTag = 300, kEggTag, kHalvesTag, kTitleTag = kEggTag, kWordsTag = kHalvesTag };
constexpr int kPickZ = 2;  // on the popup, over its panel

struct Opening {
    float spread;
    float height;
    float tilt;
};
// One entry for each tap that opens the egg, so its size also sets the count: taps one to three
// move the halves, and the fourth shows the prize.
constexpr std::array<Opening, 3> kOpenings{{{70, 208, 0}, {90, 205, 10}, {110, 200, 20}}};

// A card's index here is also its offset from each tag base: card 2 is 402, its cover 502 and its
// amount 602.
constexpr std::array<Vec2, 4> kCards{{{233.5f, 249}, {486.5f, 249}, {233.5f, 99}, {486.5f, 99}}};
// OnClickPickCardButton splits the chips into a drawn share and the rest, so a third pick would
// show the second share again.
constexpr int kPicks = 2;
constexpr float kBeatSeconds = 1.2f;

std::string art(const std::string& name) { return "common/popup/invite&gift/" + name; }

void addAmount(Node* parent, Money chips, Vec2 at, int tag = Node::kNoTag) {
    ui::addText(parent, "$ " + CMiscFunc::MakePriceString(chips), at,
                {.size = 36, .font = "Calibri-Bold", .color = {255, 240, 0}, .z = kOverZ, .tag = tag});
}

}  // namespace

// m_pickKind must be set before this; whatever is not GoldenEgg gets the cards. The layer and
// m_pickAmount stay until OnClickCloseVIPGiftsButton clears them.
void CGiftBoxPopup::startPick(Money chips) {
    setPicking(true);
    m_pickAmount = chips;
    const bool egg = m_pickKind == popups::PickKind::GoldenEgg;
    m_pickLayer =
        addAt(Sprite::create(egg ? art("goldenegg/bg.png") : "common/popup/common/cm_bg_pop_720.png"),
              winSize().center(), kPickZ);
    if (egg) {
        // Assigning the whole struct also clears the halves and sets opened back to 0 for this
        // egg.
        m_egg = {.caption = ui::addImage(m_pickLayer, art("goldenegg/breakit.png"),
                                         ui::bottomOf(m_pickLayer, 350), kPiecesZ, kCaptionTag)};
        m_egg.whole = addEggPiece("egg_1.png", kEggTag);
        m_egg.whole->setPosition(ui::bottomOf(m_pickLayer, 210));
        return;
    }
    ui::addImage(m_pickLayer, art("vipcards/box.png"), ui::centerOf(m_pickLayer, {0, -35}), kPiecesZ,
                 kCaptionTag);
    ui::addImage(m_pickLayer, art("vipcards/vip_title.png"), ui::bottomOf(m_pickLayer, 436.5f), kOverZ,
                 kTitleTag);
    ui::addImage(m_pickLayer, art("vipcards/vip_txt.png"), ui::bottomOf(m_pickLayer, 357.5f), kOverZ,
                 kWordsTag);
    for (int card = 0; card < std::ssize(kCards); ++card) {
        ui::addButton(m_pickLayer, art("vipcards/vip_card.png"), kCards[card],
                      {this, &CGiftBoxPopup::OnClickPickCardButton},
                      {.zoom = false, .z = kPiecesZ, .tag = kCardTag + card});
        ui::addImage(m_pickLayer, art("vipcards/card_block.png"), kCards[card], kOverZ, kCoverTag + card)
            ->setVisible(false);
    }
}

void CGiftBoxPopup::addPickCollectButton(float height) {
    ui::addButton(m_pickLayer, "common/bottom/giftbox/02.collect gifts(tab)/btn_collect.png",
                  ui::bottomOf(m_pickLayer, height),
                  ui::clicking({this, &CGiftBoxPopup::OnClickCloseVIPGiftsButton}), {.z = kCollectZ});
}

// The piece is made at the origin, and the caller places it.
Node* CGiftBoxPopup::addEggPiece(const std::string& name, int tag) {
    return ui::addButton(m_pickLayer, art("goldenegg/" + name), {},
                         ui::clicking({this, &CGiftBoxPopup::OnClickBreakEggButton}),
                         {.zoom = false, .z = kPiecesZ, .tag = tag});
}

// The right half answers only to the last tap.
void CGiftBoxPopup::OnClickBreakEggButton(Node* piece) {
    // Tested before the right half is turned away, so that either half can bring out the prize.
    if (m_egg.opened == kOpenings.size()) return showEggPrize();
    if (piece == m_egg.right) return;
    if (m_egg.opened == 0) {
        m_pickLayer->removeChild(std::exchange(m_egg.whole, nullptr));
        m_egg.left = addEggPiece("egg_3_1.png", kHalvesTag);
        m_egg.right = addEggPiece("egg_3_2.png", kHalvesTag + 1);
    }
    // The old count is the index: the first tap gives 0 and a spread of 70 to both sides, the
    // third gives 2, a spread of 110 and a tilt of 20.
    const int opened = m_egg.opened++;
    const Opening& opening = kOpenings[opened];
    for (const auto& [half, side] : {std::pair{m_egg.left, -1.0f}, {m_egg.right, 1.0f}}) {
        // The tags run 302 and 303, then 304 and 305, then 306 and 307.
        half->setTag(kHalvesTag + 2 * opened + (side > 0 ? 1 : 0));
        half->setPosition(ui::bottomOf(m_pickLayer, opening.height, side * opening.spread));
        half->setRotation(side * opening.tilt);
    }
}

void CGiftBoxPopup::showEggPrize() {
    m_pickLayer->removeChild(std::exchange(m_egg.left, nullptr));
    m_pickLayer->removeChild(std::exchange(m_egg.right, nullptr));
    m_egg.caption->setImage(art("goldenegg/youwon.png"));
    addAmount(m_pickLayer, m_pickAmount, ui::bottomOf(m_pickLayer, 348, 90));
    addPickCollectButton(75);
}

// Draws 3, 4 or 6 tenths for the first card: of 1000 chips it shows 300, 400 or 600. The second
// card takes what is left, so rounding here doesn't change the sum.
Money CGiftBoxPopup::drawFirstShare() const {
    static constexpr std::array kTenths{3, 4, 6};
    const int tenths = kTenths[CMiscFunc::GetRandomIntUnder(kTenths.size())];
    return static_cast<Money>(tenths * 0.1 * static_cast<float>(m_pickAmount));
}

void CGiftBoxPopup::OnClickPickCardButton(Node* card) {
    // After two picks a tap ends here, before the click sound.
    if (m_pickCount == kPicks) return;
    ui::playClick();
    // A picked card is turned off, so the second share can't land on the first card.
    static_cast<ui::Button*>(card)->setEnabled(false);
    const bool first = ++m_pickCount == 1;
    const Money share = first ? drawFirstShare() : m_secondShare;
    if (first) m_secondShare = m_pickAmount - share;
    m_pickLayer->childByTag(card->tag() + kCoverTag - kCardTag)->setVisible(true);
    addAmount(m_pickLayer, share, card->position(), card->tag() + kAmountTag - kCardTag);
    if (first) return;
    // The tap comes before the frame's schedules, so the beat counts from the next frame on.
    runAction(call([this] { scheduleOnce(&CGiftBoxPopup::delayShowCoinAnimation, kBeatSeconds); }));
}

void CGiftBoxPopup::delayShowCoinAnimation() {
    for (int card = 0; card < std::ssize(kCards); ++card) {
        for (const int tag : {kCardTag, kCoverTag, kAmountTag}) {
            // Only the two picked cards have an amount, so the lookup finds none for the others.
            if (Node* piece = m_pickLayer->childByTag(tag + card)) piece->setVisible(false);
        }
        // delayShowCollectBtn sets m_pickCount back to 0, which lifts the limit in
        // OnClickPickCardButton, so the cards have to be off by then.
        static_cast<ui::Button*>(m_pickLayer->childByTag(kCardTag + card))->setEnabled(false);
    }
    m_pickLayer
        ->addAt(CVMTextNew::createWithImage(art("vipcards/vipcards_num"), "vipcards_num", {600, 100}),
                ui::bottomOf(m_pickLayer, 180), kOverZ)
        ->StartTweenAnimation(0, m_pickAmount, kBeatSeconds, 0, true, {}, "$ ");
    // The same length as the count from 0 to the full amount, so the button comes as the count
    // ends, about 2.4 seconds after the second pick.
    scheduleOnce(&CGiftBoxPopup::delayShowCollectBtn, kBeatSeconds);
}

void CGiftBoxPopup::delayShowCollectBtn() {
    m_secondShare = 0;
    m_pickCount = 0;
    addPickCollectButton(80);
}

void CGiftBoxPopup::OnClickCloseVIPGiftsButton() {
    m_pickAmount = 0;
    removeChild(std::exchange(m_pickLayer, nullptr));
    // Its pointers led into the layer just removed.
    m_egg = {};
    setPicking(false);
}
