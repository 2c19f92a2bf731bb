// The strip of five bets that a machine shows over its reels. A touch on one selects it and posts kSelected.
#pragma once

#include <array>
#include <string>
#include "engine/log.h"

#include "engine/layer.h"
#include "engine/sprite.h"
#include "slot/rules/bets.h"

class CVMMoneyObject;
class CVMText;

namespace slot {

struct BetListStyle {
    const char* itemImage = "bet_list.png";
    engine::Vec2 textOffset;  // from an entry's centre; texts take only its y
    engine::Vec2 selectedItemPosition;
    float spacing = 2;
    engine::Color normalColor{224, 225, 158};
    engine::Color selectedColor;
    int fontSize = 38;
};

}  // namespace slot

// Its position is the first entry's centre.
class CSlotBetList : public engine::Layer {
public:
    ~CSlotBetList() override { engine::logInfo("~CSlotBetList()"); }
    static constexpr const char* kSelected = "USER_SLOT_SELECTBET";

    static engine::Ref<CSlotBetList> create(Money unitBet, std::string folder, slot::BetListStyle style = {});

    CSlotBetList(Money unitBet, std::string folder, slot::BetListStyle style);

    void ShowBetList(bool show);
    // Relabels the entries for a room of that bet level, and selects the first.
    void SetUnitBet(Money unitBet, int level);
    // Highlights an entry; m_SelectedBet stays as it is.
    void SetSelectedBet(int index);
    // Highlights the entry of that bet, if there is one.
    void ShowBet(Money lineBet);
    void SetBetFontSize(int size);
    void SetBetTextPosition(engine::Vec2 offset);
    void SetSelectedItemPosition();
    // Labels the entries with these two digit sheets instead of texts.
    void SetImageNumberPath(const std::string& selectedImage, const std::string& normalImage);

    Money BetAt(int index) const { return m_UnitBet * slot::betMultiple(m_BetStepMode, index); }
    engine::Node* Item(int index) const { return m_Entries.at(index).item; }

    void onTouchEnded(const engine::Touch& touch) override;

    Money m_SelectedBet;

protected:
    void UseDigits(const std::string& selectedImage, const std::string& normalImage, int digitMode);

private:
    struct Entry {
        engine::Sprite* item = nullptr;
        engine::Sprite* highlight = nullptr;
        CVMText* text = nullptr;
        CVMMoneyObject* selectedNumber = nullptr;
        CVMMoneyObject* normalNumber = nullptr;
    };

    void Relabel();

    const std::string m_Folder;
    const slot::BetListStyle m_Style;
    std::array<Entry, slot::kBetChoices> m_Entries;
    Money m_UnitBet;
    int m_BetStepMode = 0;
};

// Always labelled with the digit sheets "bet_num" (selected) and "selected_num" (the others).
class CSlotBetListExt : public CSlotBetList {
public:
    ~CSlotBetListExt() override { engine::logInfo("~CSlotBetListExt()"); }
    static engine::Ref<CSlotBetListExt> create(Money unitBet, std::string folder,
                                               slot::BetListStyle style = {});

    using CSlotBetList::CSlotBetList;
};
