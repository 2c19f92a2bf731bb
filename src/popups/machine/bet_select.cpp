/*
 * Works out a bet and a jackpot for each row, lays the rows out, and hands the chosen row to the
 * delegate before closing. Only the row's index is passed on, not the amount.
 */
#include "popups/machine/bet_select.h"

#include "popups/counter.h"
#include "ui/text.h"
#include "ui/ui.h"

using namespace engine;

namespace {

constexpr int kTopBetLevel = 4;
constexpr int kTopRoomBet = 20'000;  // which some machines give as their level
constexpr std::array<int, CBetSelectPopup::kRows> kTopSteps{1, 3, 10, 25, 50};
constexpr int kCountSeconds = 3;

}  // namespace

CBetSelectPopup::CBetSelectPopup(Money unitBet, int betLevel, bool multiJackpot, const Jackpots& jackpots) {
    addPoppingPanel("common/popup/betSelect/bg.png");
    ui::addImage(m_panel, "common/popup/betSelect/title_select_yourbet.png", ui::topOf(m_panel, 50));
    // A unit bet of 100 gives rows of 100, 300, 1,000, 2,500 and 5,000 in the top room, and 100 to
    // 500 in steps of 100 elsewhere. With several jackpots, row 0 takes the last one, jackpots[4];
    // a single jackpot is shared out as 20% for row 0 up to 100% for row 4.
    const bool isTopRoom = betLevel == kTopBetLevel || betLevel == kTopRoomBet;
    for (int i = 0; i < kRows; ++i) {
        addRow(i, unitBet * (isTopRoom ? kTopSteps[i] : i + 1),
               multiJackpot ? jackpots[kRows - 1 - i] : static_cast<Money>(jackpots[0] * (0.2 * i + 0.2)));
    }
}

void CBetSelectPopup::addRow(int index, Money bet, Money jackpot) {
    Sprite* row = ui::addImage(m_panel, "common/popup/betSelect/list.png", {});
    const auto [width, height] = row->contentSize();
    // The row's own height sets the spacing, so it is placed only once its picture is loaded.
    row->setPosition(ui::bottomOf(m_panel, 463.5f - index * (height + 8)));

    const float y = height - 45;
    row->addAt(CVMText::create(ui::kBoldFont, 35, {153, 67}, HAlign::Center, VAlign::Center, kWhite), {90, y})
        ->SetText(CMiscFunc::MakeUnitString(bet, true));
    // The jackpot's digits stand in the row's well, a little below the bet's middle: 67 below the row's top,
    // they would run out under the well's foot.
    popups::addCounter(row, "common/popup/betSelect/bet_select_gold_num", {width - 200, y - 6},
                       CVMMoneyObject::kSigned, CVMMoneyObject::kRight)
        ->StartIncreaseAnimationWithEase(0, jackpot, kCountSeconds, false);
    // Tags run from 1 to 5, while the callback gets 0 to 4.
    ui::addButton(row, "common/popup/betSelect/btn_play.png", {width - 100, y},
                  [this, index] { OnClickPlayBtn(index); }, {.tag = index + 1});
}

void CBetSelectPopup::OnClickPlayBtn(int index) {
    m_delegate.call(&CBetSelectPopupDelegate::CallBackSetSelectedBet, index);
    ClosePopup();
}
