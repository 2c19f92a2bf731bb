// The Di Va Vuza machine: its reels and pays (machine.cpp), the firefighters (firefighters.cpp) and the
// free spins on a wild middle reel (bonus.cpp).
#pragma once

#include "slot/families/hero.h"
#include "titles/divavuza/rules.h"

namespace divavuza {

const slot::Title& title();

class CDiVaVuzaBonusIn : public CAniFileObserver {
public:
    // Null when init() fails.
    static engine::Ref<CDiVaVuzaBonusIn> create() {
        auto intro = engine::make<CDiVaVuzaBonusIn>();
        return intro->init() ? intro : nullptr;
    }
    CDiVaVuzaBonusIn()
        : CAniFileObserver("divavuza/bonus/", "bonus_in.ccbi", "USER_SLOT_DIVAVUZA_BONUS_IN_DONE") {}
    // Empty until it plays.
    bool init() { return true; }
};

class CDiVaVuza : public CSlotBaseHero {
public:
    using CSlotBaseHero::CSlotBaseHero;

    // A machine of this title, opened: its values set and its screen built, the firefighters on the reels.
    static engine::Ref<CDiVaVuza> create(const slot::Title& own = title()) {
        return slot::opened<CDiVaVuza>(own);
    }
    // The machine in a scene of its own, with the room's values.
    static engine::Ref<engine::Scene> scene(const slot::Title& own, const slot::LoginData& login) {
        return slot::sceneOf<CDiVaVuza>(own, login);
    }

    void InitPost() override;
    Money getPayOut(slot::Line line, int count) const override;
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
