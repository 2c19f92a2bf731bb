// The Di Va Vuza machine: its reels and pays (machine.cpp), the firefighters (firefighters.cpp) and the
// free spins on a wild middle reel (bonus.cpp).
#pragma once

#include "slot/families/hero.h"
#include "titles/divavuza/rules.h"

namespace divavuza {

const slot::Title& title();

class CDiVaVuzaBonusIn : public CAniFileObserver {
public:
    static engine::Ref<CDiVaVuzaBonusIn> create() { return engine::make<CDiVaVuzaBonusIn>(); }
    CDiVaVuzaBonusIn()
        : CAniFileObserver("divavuza/bonus/", "bonus_in.ccbi", "USER_SLOT_DIVAVUZA_BONUS_IN_DONE") {}
};

class CDiVaVuza : public CSlotBaseHero {
public:
    using CSlotBaseHero::CSlotBaseHero;

    void InitPost() override;
    CSlotIcon* GetIconObjectByID(int id, bool animate, bool alwaysNew = false) override;

    FirePass m_Fire;  // of the last spin
    std::vector<CSlotIcon*> m_ShotIcons;
    CSlotIcon* m_BonusWild = nullptr;

private:
    slot::StripSet SpinStrips() override { return m_FreeSpinMode ? kFreeSpinStrips : kBaseStrips; }
    engine::Ref<CAniFileObserver> MakeBonusIntro() const override { return CDiVaVuzaBonusIn::create(); }
    void ChangeWindow() override;
    void RunFeature() override;
    void ShowPumping(const Handover& share) override;
    void DisplayReel(const Stops& stops, const Offsets& offsets) override;
    void LastDisplayReel() override;
    void ShowBonusEntry() override;
    void HideBonusEntry() override;

    void HideBonusReel();
    void RunFireOffAction();
    void showWater();
    void ClearReel_FireMan();

    engine::Node* m_BonusLayer = nullptr;  // under the effects, over the reels
};

}  // namespace divavuza
