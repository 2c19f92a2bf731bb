// Offers five bets on entering a jackpot machine, each beside the jackpot that it plays for.
#pragma once

#include <array>

#include "core/money.h"
#include "ui/popup_base.h"

class CBetSelectPopup : public CPopupBase {
public:
    static constexpr int kRows = 5;
    // The tiers from the top one down, or the machine's one jackpot and zeros.
    using Jackpots = std::array<Money, kRows>;

    // `chosen` gets the row, 0 for the lowest bet.
    static engine::Ref<CBetSelectPopup> create(Money unitBet, int betLevel, bool multiJackpot,
                                               const Jackpots& jackpots, engine::Callback<int> chosen) {
        return engine::make<CBetSelectPopup>(unitBet, betLevel, multiJackpot, jackpots, std::move(chosen));
    }

    CBetSelectPopup(Money unitBet, int betLevel, bool multiJackpot, const Jackpots& jackpots,
                    engine::Callback<int> chosen);

private:
    void addRow(int index, Money bet, Money jackpot);
    void OnClickPlayBtn(int index);

    engine::Callback<int> m_chosen;
};
