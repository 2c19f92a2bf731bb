// The base of the plain fruit machines: 20 drawn lines, a jackpot symbol, a scatter and nine paying symbols.
#pragma once

#include "slot/slot_base.h"

namespace slot {

// Three pages: the jackpot symbol beside the scatter, the other symbols, the lines. `scatterTexts` end with
// that for five scatters.
struct FruitPages {
    PayPages build() const;

    std::vector<std::string> scatterTexts;
    std::array<int, 2> fontSizes{};
    std::array<engine::Color, 2> colors{};
};

}  // namespace slot

class CSlotBaseFruit : public CSlotBase {
public:
    using CSlotBase::CSlotBase;

    void InitVal() override;

protected:
    // Once a series has been triggered three times, a further trigger is drawn again, once.
    void ThinRetrigger(Stops& targets);
    // How many there are if they trigger, which also makes them hits; otherwise 0.
    int MarkScatters();
    // Animates the hits, draws their lines and shows the amount.
    void ShowHits(Money win);
    // The jackpot's, or else the big win's if it is one.
    void OpenWinPopup(Money win);
};
