// Zozizo du duz Uzuz: mice that come stacked and doubled on 40 lines, and free spins in which trap wilds
// stick to their cells and split in two when they win.
#pragma once

#include "slot/families/bonus_layer.h"
#include "titles/zozizoduduzuzuz/rules.h"

namespace zozizoduduzuzuz {

const slot::Title& title();

// The bonus intro, which the machine ends itself once the bonus layout shows.
class CZozizoDuDuzUzuzBonusIn : public engine::Node {
public:
    static constexpr const char* kDoneNotice = "USER_SLOT_ZOZIZO_DU_DUZ_UZUZ_BONUS_IN_DONE";

    static engine::Ref<CZozizoDuDuzUzuzBonusIn> create(std::string folder);
    explicit CZozizoDuDuzUzuzBonusIn(std::string folder) : m_Folder(std::move(folder)) {}
    ~CZozizoDuDuzUzuzBonusIn() override;

    void init() { setVisible(false); }
    void play();
    void onEndPlay();
    void onDelayExit();

private:
    const std::string m_Folder;
};

class CZozizoDuDuzUzuz : public CSlotBaseBonusLayer {
public:
    // Cells chosen in one trap chain, read back in the order in which they were chosen.
    struct CellList {
        void add(Cell cell) { cells.push_back(cell); }
        Cell next() { return cells.at(cursor++); }
        void clear() { *this = {}; }

        std::vector<Cell> cells;
        std::size_t cursor = 0;
    };

    static engine::Ref<CZozizoDuDuzUzuz> create(const slot::Title& own) {
        return slot::opened<CZozizoDuDuzUzuz>(own);
    }

    using CSlotBaseBonusLayer::CSlotBaseBonusLayer;
    ~CZozizoDuDuzUzuz() override;

    void InitPost() override;
    void UpdateReelArray() override;
    bool RunReel() override;
    void makeWinLineDrawer() override;
    void makeWinLineNumber() override {}
    Money getPayOut(slot::Line line, int count) const override {
        return slot::priceRun({familyOf(line[0]), count}, line, kLineRules, kPays) * m_LineBet;
    }

    // The trap wilds (traps.cpp)

    void checkHitTrapSymbols();
    void playTrapCloseSound();
    void CalculateHitTrapSymbolFix();
    void CalculateReFixTrapSymbol();
    void bonusFirstFixedTrap();
    // The cells of m_Window that show `id`, reel by reel from the bottom up.
    void reelIcon_Check(int id, std::vector<Cell>& cells) const;

    int m_StackedSymbol = 0;  // of this spin; none before the first
    DoubleMarks m_DoubleMarks{};
    int m_TrapHitCount = 0;
    std::array<std::array<bool, kRows>, kReels> m_TrapMarks{};  // a trap, or a chain's target
    bool m_IsRestrictedPick = false;  // the next split lands once on reels 1 or 2 and once on reels 4 or 5
    CellList m_HitThrow;
    CellList m_Reproduce;
    CellList m_ThrowTargets;
    CellList m_FixTargets;

protected:
    slot::LineWins EvaluateLines(bool checkOnly) override { return PayLines(kLineRules, kPays, checkOnly); }
    void LoadSampleStrips(bool bonus) override { CopyReelArray(bonus ? kBonusSample : kNormalSample); }
    std::string MultiplierPicture(int symbol) const override;
    void OnScored() override {
        if (m_FreeSpinMode) m_FreeSpinWin += m_TotalWin;
        checkHitTrapSymbols();
    }
    void hideBonusUI() override {
        CSlotBaseBonusLayer::hideBonusUI();
        ShowCongratulationsTotal(m_FreeSpinWin);
    }
    void showBonusIntro() override;
    void hideBonusIntro() override;
    void bonusStart() override;
    void BonusSpinStep() override;

private:
    void DrawDoubledMice();
    void OnBonusInDone() {}

    void trapWildFix_Process();
    void trapWildFix_Process0();
    void trapWildFix_Process1();
    void RunFromThisFrame(engine::Actions steps);
    void trapWildFix_hitThrow();
    void trapWildFix_reproduce();
    void trapWildFix_one(Cell source);
    std::optional<Cell> PickTarget(int pick);
    void trapWildFix_throw();
    void trapWildFix_endThrow();
    void trapWildFix_end();

    std::vector<engine::Ref<CSlotIcon>> m_ThrownIcons;  // in the order of m_HitThrow
    CZozizoDuDuzUzuzBonusIn* m_BonusIn = nullptr;
};

}  // namespace zozizoduduzuzuz
