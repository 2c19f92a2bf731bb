// The prize board over the reels: the three jackpots on the left, the three lesser prizes on the right, and
// between them the machine's name or the free spins' counters.
#pragma once

#include "slot/slot_base.h"

namespace rivazaduzuda {

class Board : public engine::Node {
public:
    explicit Board(const CSlotBase& machine);

    const std::vector<CVMMoneyObject*>& tierCounters() const { return m_TierCounters; }
    CObjectSlot* partyBanner() const { return m_PartyBanner; }

    // The frame around the row of so many firecrackers, with a winner's banner if it is a jackpot's, to
    // blink.
    engine::Node& showJackpotHitFrame(int level);
    void removeJackpotHitFrame() { m_HitFrame->removeAllChildren(); }

    void showBonus(bool show) { m_BonusPanel->setVisible(show); }
    void displaySpinNum(int spins);
    void displayBonusPot(Money amount) { m_BonusPotCounter->MakeMoneySprite(amount); }

    CVMMoneyObject* m_SpinCounter = nullptr;
    CVMMoneyObject* m_BonusPotCounter = nullptr;

private:
    engine::Sprite* Place(Node& parent, const std::string& file, engine::Rect box) const;
    engine::Rect Box(const char* name, int level) const;

    const CSlotBase& m_Machine;
    std::vector<CVMMoneyObject*> m_TierCounters;
    CObjectSlot* m_PartyBanner = nullptr;
    Node* m_HitFrame = nullptr;
    Node* m_BonusPanel = nullptr;
    engine::Sprite* m_FreeSpinText = nullptr;
    engine::Sprite* m_FreeSpinsText = nullptr;
};

}  // namespace rivazaduzuda
