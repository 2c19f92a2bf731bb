// The picker of how many coins to play: three coins in a row, the chosen one highlighted. A touch on one
// selects it and posts kSelected, even when it was already the chosen one.
#pragma once

#include <array>
#include <string>

#include "engine/layer.h"
#include "engine/sprite.h"

class CVMText;

namespace dezidezidori7 {

class CSlotCoinList : public engine::Layer {
public:
    static constexpr const char* kSelected = "USER_SLOT_SELECTCOIN";
    static constexpr int kCoins = 3;

    struct Style {
        std::string coinPicture = "coin_list.png";
        engine::Vec2 labelOffset;  // only its y counts
        float gap = 3;
        engine::Color normalColor{224, 225, 158};
        engine::Color selectedColor{255, 255, 255};
        int fontSize = 38;
    };

    // `folder` is the package's full path.
    static engine::Ref<CSlotCoinList> create(int unit, std::string folder, Style style);

    CSlotCoinList(int unit, std::string folder, Style style);
    // Builds the three coins, the third chosen, and takes touches.
    bool init();

    // Coins of 1, 2 and 3 whatever `unit` is, with the third chosen.
    void SetUnitBet(int unit, int level);
    void ShowBetList(bool show);
    // Highlights the coin of that value, without a notice.
    void ShowCoin(int coins);
    engine::Node* CoinSprite(int index) const { return m_Coins.at(index).sprite; }
    const CVMText& CoinLabel(int index) const { return *m_Coins.at(index).label; }

    void onTouchEnded(const engine::Touch& touch) override { ccTouchesEnded(touch); }
    // A touch on a coin selects it.
    void ccTouchesEnded(const engine::Touch& touch);

    int m_SelectedCoin = kCoins;

private:
    struct Coin {
        engine::Sprite* sprite = nullptr;
        engine::Sprite* highlight = nullptr;
        CVMText* label = nullptr;
    };

    int ValueAt(int index) const { return (index + 1) * m_Unit; }
    void Relabel();

    const std::string m_Folder;
    const Style m_Style;
    std::array<Coin, kCoins> m_Coins;
    int m_Unit;
    int m_BetLevel = 0;
};

}  // namespace dezidezidori7
