#include "slot/families/three_reels.h"

void CSlotBaseThreeReels::InitVal() {
    CSlotBase::InitVal();
    m_Window = {kReels, kRows};
}

bool CSlotBaseThreeReels::RunReel() {
    if (!CSlotBase::RunReel()) return false;
    if (!m_ScriptedBlanks.empty()) {
        m_BlankStops = m_ScriptedBlanks.front();
        m_ScriptedBlanks.pop_front();
    } else {
        for (bool& blank : m_BlankStops) blank = CMiscFunc::SafeRandom() % 100 < m_BlankChance;
    }
    return true;
}

void CSlotBaseThreeReels::reelIconSetting(CSlotIcon& icon, engine::Node& layer, Cell cell, int offset) {
    CSlotBase::reelIconSetting(icon, layer, cell, offset - (IsBlankStop(cell.reel) ? m_BlankLift : 0));
}

slot::Window CSlotBaseThreeReels::PlayedWindow() const {
    slot::Window played = m_Window;
    for (int reel = 0; reel < played.reels(); ++reel) {
        if (IsBlankStop(reel)) played[reel].fill(kBlank);
    }
    return played;
}
