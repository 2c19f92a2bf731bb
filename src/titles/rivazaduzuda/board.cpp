/*
 * Lays out a machine's prize board and changes what it shows. The constructor builds the fixed
 * parts once, taking pictures and places from the machine: a counter for each jackpot tier, a
 * banner that starts hidden, and the free spins panel. After that, showJackpotHitFrame adds a
 * frame for a level that was hit, and displaySpinNum sets the spins left with the caption to
 * match.
 */
#include "titles/rivazaduzuda/board.h"

#include "popups/counter.h"
#include "titles/rivazaduzuda/rules.h"

namespace rivazaduzuda {

using namespace engine;

namespace {

constexpr int kTierDigitGap = -2;  // the tiers' digits stand a little closer than their pictures

}  // namespace

Board::Board(const CSlotBase& machine) : m_Machine(machine) {
    const slot::Layout& layout = machine.m_Layout;
    Place(*this, "jackpot_bg.png", layout.box("board"));
    // Levels run downwards and stop at the first that is no jackpot, so entry i of m_TierCounters
    // belongs to level kTopLevel - i.
    for (int level = slot::kTopLevel; kPrizes.isJackpot(level); --level) {
        const Rect amount = Box("amount", level);
        auto* counter =
            popups::addCounter(this, machine.Path("jackpot_num"), {amount.maxX(), amount.center().y},
                               CVMMoneyObject::kPlain, CVMMoneyObject::kRight);
        counter->setNormalGap(kTierDigitGap);
        m_TierCounters.push_back(counter);
    }
    m_PartyBanner = addAt(CObjectSlot::create(machine.Path("winner"), "jackpotparty"),
                          Box("amount", slot::kTopLevel - 1).center());
    m_PartyBanner->setVisible(false);
    m_HitFrame = addChild(Node::create());

    m_BonusPanel = addChild(Node::create());
    Place(*m_BonusPanel, "bg_freespin.png", layout.box("bonusPanel"));
    m_FreeSpinText = Place(*m_BonusPanel, "text_freespin.png", layout.box("spinsCaption"));
    m_FreeSpinsText = Place(*m_BonusPanel, "text_freespin2.png", layout.box("spinsCaption"));
    m_SpinCounter = popups::addCounter(m_BonusPanel, machine.Path("num_freespin"),
                                       layout.box("spinsLeft").center(), CVMMoneyObject::kPlain);
    m_BonusPotCounter =
        popups::addCounter(m_BonusPanel, machine.Path("Num_bonuspot"), layout.box("bonusPot").center());
    showBonus(false);
}

// Only the box's centre is used: the picture keeps its own size.
Sprite* Board::Place(Node& parent, const std::string& file, Rect box) const {
    return parent.addAt(Sprite::create(m_Machine.Path(file)), box.center());
}

// The level is part of the box's name: "amount" with level 3 reads "amount3".
Rect Board::Box(const char* name, int level) const {
    return m_Machine.m_Layout.box(name + std::to_string(level));
}

// Each call adds a new frame under m_HitFrame and leaves earlier ones there.
Node& Board::showJackpotHitFrame(int level) {
    auto* frame = m_HitFrame->addChild(Node::create());
    // It blinks by its opacity, the banner with the frame.
    frame->setCascadeOpacity(true);
    const bool isJackpot = kPrizes.isJackpot(level);
    // Centred on its row, unless it has a place of its own.
    const std::string own = "hitFrame" + std::to_string(level);
    const slot::Layout& layout = m_Machine.m_Layout;
    Place(*frame, format("winner/%s_%d_hit_frame.png", isJackpot ? "winner" : "jackpot", level),
          layout.has(own) ? layout.box(own) : Box("row", level));
    if (isJackpot) Place(*frame, "winner/jackpot_winner.png", Box("amount", level));
    return *frame;
}

// A count below zero shows as 0. Both captions share one place, so exactly one is visible: the
// first for 1, the second for 0 or 2.
void Board::displaySpinNum(int spins) {
    m_SpinCounter->MakeMoneySprite(std::max(spins, 0));
    m_FreeSpinText->setVisible(spins == 1);
    m_FreeSpinsText->setVisible(spins != 1);
}

}  // namespace rivazaduzuda
