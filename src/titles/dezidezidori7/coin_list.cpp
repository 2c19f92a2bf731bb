/*
 * Lays out three coins in a row and keeps track of the chosen one. A choice is held as a coin's
 * value, not its index, so labels, highlight and touches all go through ValueAt. Relabel rewrites
 * the values and then lets ShowCoin redo the highlight; a touch also goes through ShowCoin and
 * then posts the notice.
 */
#include "titles/dezidezidori7/coin_list.h"

#include "core/misc_func.h"
#include "core/notification_center.h"
#include "core/sound.h"
#include "slot/detail.h"
#include "ui/text.h"

namespace dezidezidori7 {

using namespace engine;

namespace {

enum Depth { kHighlight = 1, kLabel };
constexpr Size kLabelBox{150, 60};
constexpr bool kDeferredLabels = true;  // a new value shows at the labels' next update

}  // namespace

Ref<CSlotCoinList> CSlotCoinList::create(int unit, std::string folder, Style style) {
    Ref<CSlotCoinList> list = make<CSlotCoinList>(unit, std::move(folder), std::move(style));
    return list->init() ? list : nullptr;
}

CSlotCoinList::CSlotCoinList(int unit, std::string folder, Style style)
    : m_SelectedCoin(unit), m_Folder(std::move(folder)), m_Style(std::move(style)), m_Unit(unit) {}

bool CSlotCoinList::init() {
    m_SelectedCoin = kCoins;
    for (float x = 0; Coin & coin : m_Coins) {
        coin.sprite = addAt(Sprite::create(m_Folder + "/" + m_Style.coinPicture), {x, 0});
        const Size size = coin.sprite->contentSize();
        coin.highlight =
            coin.sprite->addAt(Sprite::create(m_Folder + "/coin_selected.png"), size.center(), kHighlight);
        coin.label = coin.sprite->addAt(
            CVMText::create(slot::detail::kTextFont, m_Style.fontSize, kLabelBox, HAlign::Center,
                            VAlign::Center, m_Style.normalColor, kDeferredLabels),
            size.center() + Vec2{0, m_Style.labelOffset.y}, kLabel);
        // Each coin starts where the last one ended plus the gap: pictures 100 wide with a gap of
        // 3 stand at 0, 103 and 206.
        x += size.width + m_Style.gap;
    }
    setMultiTouch(true);
    setTouchEnabled(true);
    // Has to follow the loop, as it writes to the label and highlight of all three coins.
    Relabel();
    return true;
}

void CSlotCoinList::SetUnitBet(int /*unit*/, int level) {
    // With the unit set to 1 below, the value 3 is that of the third coin; both must be set before
    // Relabel compares them.
    m_SelectedCoin = kCoins;
    m_Unit = 1;
    m_BetLevel = level;
    Relabel();
}

void CSlotCoinList::ShowBetList(bool show) {
    setTouchEnabled(show);
    setVisible(show);
}

void CSlotCoinList::Relabel() {
    for (int i = 0; const Coin& coin : m_Coins)
        coin.label->SetText(CMiscFunc::MakeUnitString(ValueAt(i++), true));
    ShowCoin(m_SelectedCoin);
}

// With a unit of 1, passing 2 lights the second coin. A value that no coin has is still stored,
// but leaves all three unlit.
void CSlotCoinList::ShowCoin(int coins) {
    m_SelectedCoin = coins;
    for (int i = 0; const Coin& coin : m_Coins) {
        const bool selected = ValueAt(i++) == coins;
        coin.highlight->setVisible(selected);
        coin.label->SetColor(selected ? m_Style.selectedColor : m_Style.normalColor);
    }
}

void CSlotCoinList::ccTouchesEnded(const Touch& touch) {
    // A touch that ends once the list is hidden selects nothing.
    if (!isVisible()) return;
    for (int i = 0; i < kCoins; ++i) {
        if (!CoinSprite(i)->containsWorldPoint(touch.location)) continue;
        core::sound().StopAllEffect();
        core::sound().PlayInstanceSound(slot::detail::kClickSound);
        // The choice is stored before the notice goes out, because the machine reads
        // m_SelectedCoin when it handles it.
        ShowCoin(ValueAt(i));
        core::post(kSelected);
        return;
    }
}

}  // namespace dezidezidori7
