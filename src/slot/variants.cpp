#include "slot/variants.h"

namespace {

constexpr int kWindUpSteps = 7;

void drawLines(CSlotBase& machine, slot::PayLines lines) {
    machine.m_PayLines = lines;
    machine.m_LineCount = static_cast<int>(lines.size());
    machine.m_IsWinLineDrawer = true;
    machine.m_WinLineDepth = slot::kOverCabinetDepth;
}

int ownLamp(int line, int lamps) { return line >= 0 && line < lamps ? line : -1; }

}  // namespace

void CSlotBaseExt25r40::InitVal() {
    CSlotBase::InitVal();
    m_StripLength = 40;
    m_Motion = kMotion;
}

void CSlotBaseExt25r60::InitVal() {
    CSlotBase::InitVal();
    m_StripLength = 60;
    m_Motion = {.speedDivisor = 3, .waitsForBounce = true, .landingLag = 2};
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
    drawLines(*this, slot::kLines30);
}

int CSlotBaseExt30::MapBetLine(int line) const { return ownLamp(line, slot::kLines30.size()); }

void CSlotBaseExt30r40::InitVal() {
    CSlotBaseExt30::InitVal();
    m_StripLength = 40;
    m_Motion = {.speedDivisor = 5, .landingLag = 5};
}

void CSlotBaseExt40::InitVal() {
    CSlotBase::InitVal();
    m_StripLength = 40;
    drawLines(*this, slot::kLines40);
    if (CheckJackpotPartyRateDownSlot()) m_PartyCut = slot::PartyCut::MostDraws;
}

int CSlotBaseExt40::MapBetLine(int line) const { return ownLamp(line, slot::kLines40.size()); }

void CSlotBaseExt40r80::InitVal() {
    CSlotBaseExt40::InitVal();
    m_StripLength = 80;
    m_Motion = {.speedDivisor = 3, .waitsForBounce = true, .landingLag = 5};
    m_PartyCut = slot::PartyCut::MostDraws;
}

void CSlotBaseExt50r120::InitVal() {
    CSlotBaseExt40::InitVal();
    m_StripLength = 120;
    drawLines(*this, slot::kLines50);
    m_Motion = {.windUpSteps = kWindUpSteps,
                .fixAtStep = -kWindUpSteps,
                .speedDivisor = 3,
                .bounce = slot::kShortBounce,
                .landingLag = 2};
    m_PartyCut = slot::PartyCut::MostJackpots;
}
