/*
 * Sets up the title families: each InitVal runs its base's first and then puts its own line
 * drawing or party cut over what that left, so the most derived class decides.
 */
#include "slot/variants.h"

namespace {

void drawLines(CSlotBase& machine) {
    machine.m_IsWinLineDrawer = machine.machine().style.lineDrawer.value_or(true);
    machine.m_WinLineDepth = slot::kOverCabinetDepth;
}

int ownLamp(int line, int lamps) { return line >= 0 && line < lamps ? line : -1; }

}  // namespace

void CSlotBaseExt25r60::InitVal() {
    CSlotBase::InitVal();
    if (m_Title.quirks.partyRateDown) m_PartyCut = slot::PartyCut::TwoJackpotsInThree;
}

engine::Ref<CSlotIcon> ISlot::GetIconObjectByIDExt(int symbol, bool hit) {
    constexpr float kFrameTime = 0.1f;
    engine::Ref<CSlotIcon> icon = CreateNewIconById(symbol);
    if (!icon) return nullptr;
    hit ? icon->StartIncreaseAnimation(kFrameTime) : icon->StopAnimation();
    return icon;
}

void CSlotBaseExt30::InitVal() {
    ISlot::InitVal();
    drawLines(*this);
}

int CSlotBaseExt30::MapBetLine(int line) const { return ownLamp(line, slot::kLines30.size()); }

void CSlotBaseExt40::InitVal() {
    CSlotBase::InitVal();
    drawLines(*this);
    if (CheckJackpotPartyRateDownSlot()) m_PartyCut = slot::PartyCut::MostDraws;
}

int CSlotBaseExt40::MapBetLine(int line) const { return ownLamp(line, slot::kLines40.size()); }

void CSlotBaseExt40r80::InitVal() {
    CSlotBaseExt40::InitVal();
    // Set whatever partyRateDown says, where the base does so only under that quirk.
    m_PartyCut = slot::PartyCut::MostDraws;
}

void CSlotBaseExt50r120::InitVal() {
    CSlotBaseExt40::InitVal();
    // Has to follow the base call, which may have set MostDraws.
    m_PartyCut = slot::PartyCut::MostJackpots;
}
