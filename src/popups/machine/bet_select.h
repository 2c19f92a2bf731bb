// Offers five bets on entering a jackpot machine, each beside the jackpot that it plays for.
#pragma once

#include <array>

#include "core/money.h"
#include "ui/popup_base.h"

class CBetSelectPopupDelegate {
public:
    // The row, 0 for the lowest bet.
    virtual void CallBackSetSelectedBet(int index) = 0;

protected:
    ~CBetSelectPopupDelegate() = default;
};

class CBetSelectPopup : public CPopupBase {
public:
    static constexpr int kRows = 5;
    // The tiers from the top one down, or the machine's one jackpot and zeros.
    using Jackpots = std::array<Money, kRows>;

    static engine::Ref<CBetSelectPopup> create(Money unitBet, int betLevel, bool multiJackpot,
                                               const Jackpots& jackpots) {
        return engine::make<CBetSelectPopup>(unitBet, betLevel, multiJackpot, jackpots);
    }

    CBetSelectPopup(Money unitBet, int betLevel, bool multiJackpot, const Jackpots& jackpots);

    void SetDelegate(CBetSelectPopupDelegate* delegate) { m_delegate = delegate; }

private:
    void addRow(int index, Money bet, Money jackpot);
    void OnClickPlayBtn(int index);

    engine::Delegate<CBetSelectPopupDelegate> m_delegate;
};
