// The spiders as game logic: what is drawn as a spin starts, and how the window changes once the reels have
// stopped, before it is paid.
#include "titles/zozirodiveve/machine.h"

#include "slot/rules/steering.h"

namespace zozirodiveve {

namespace {

int drawBelow(int range) { return slot::fineDraw(core::random()) % range; }

// A held cell is drawn again while it is taken; past this many draws the first free cell is taken.
constexpr int kHoldRedraws = 100;

}  // namespace

// A wild spider on reel 2, 3 or 4 and a magic spider on reel 5, each planted by its own chance. The draw
// that plants the wild spider also picks its reel.
void CZoziroDiveve::changeSpecialSymbol() {
    m_WildSpiderPlant = m_MagicSpiderPlant = {};
    if (const int draw = slot::fineDraw(core::random());
        draw % 100 < (InFreeSpins() ? kWildSpiderChanceFree : kWildSpiderChance)) {
        m_WildSpiderPlant = {.m_IsActive = true,
                             .m_Reel = draw % 3 + 1,
                             .m_StripPos = kSpiderStripPos,
                             .m_Symbol = WildSpider};
    }
    if (drawBelow(100) < (InFreeSpins() ? kMagicSpiderChanceFree : kMagicSpiderChance)) {
        m_MagicSpiderPlant = {.m_IsActive = true,
                              .m_Reel = kMagicSpiderReel,
                              .m_StripPos = kMagicSpiderStripPos,
                              .m_Symbol = MagicSpider};
    }
}

// One draw for each reel; the planted spider's reel's picks its kind.
void CZoziroDiveve::changeMultiWild() {
    const DrawTable& kinds = InFreeSpins() ? kWildKindTableFree : kWildKindTable;
    for (int reel = 0; reel < kReels; ++reel) {
        const int index = drawBelow(20);
        if (reel == m_WildSpiderPlant.m_Reel && m_WildSpiderPlant.m_StripPos == kSpiderStripPos)
            m_WildSpiderPlant.m_Symbol = Wild + kinds[index];
    }
}

int CZoziroDiveve::calculateChangeSymbolId() {
    return (InFreeSpins() ? kChangeSymbolTableFree : kChangeSymbolTable)[drawBelow(20)];
}

// 8 to 10 distinct cells.
void CZoziroDiveve::calculateKingSpiderFix() {
    m_HoldGrid = {};
    const int count = kHoldCountTable[drawBelow(20)];
    for (int held = 0; held < count; ++held) {
        int reel = drawBelow(kReels);
        int row = drawBelow(kRows);
        for (int tries = 0; m_HoldGrid[reel][row] && tries < kHoldRedraws; ++tries) {
            reel = drawBelow(kReels);
            row = drawBelow(kRows);
        }
        for (int cell = 0; m_HoldGrid[reel][row] && cell < kReels * kRows; ++cell) {
            reel = cell / kRows;
            row = cell % kRows;
        }
        m_HoldGrid[reel][row] = true;
    }
}

// The held cells, then the magic spider, then the wild spiders: low symbols that the magic spider turned
// into the change symbol turn wild too when a spider stands below them.
void CZoziroDiveve::checkCalcPayoutBefore() {
    if (InFreeSpins()) applyFixSymbolsResult(m_ChangeSymbol);
    copyPlayLinesSymbols(true);
    if (checkMagicSpiderAppear()) {
        m_LogicController.setAppearMSpiderStatus(true);
        if (checkMagicSpiderAttack()) {
            m_SpiderChanged = true;
            m_LogicController.setAttacktedMSpiderStatus(true);
            changeLowSymbols(m_ChangeSymbol);
            CountFeature("magic_spider");
        }
    }
    if (checkWildSpiderAppear()) {
        m_LogicController.setAppearSpSpiderStatus(true);
        if (checkWildSpiderAttack()) {
            m_SpiderChanged = true;
            m_LogicController.setAttacktedSpSpiderStatus(true);
            changeWildAttackSymbols();
            CountFeature("wild_spider");
        }
    }
}

void CZoziroDiveve::applyFixSymbolsResult(int symbol) {
    for (int reel = 0; reel < kReels; ++reel) {
        for (int row = 0; row < kRows; ++row) {
            if (m_HoldGrid[reel][row]) m_Window[reel][row] = symbol;
        }
    }
}

void CZoziroDiveve::copyPlayLinesSymbols(bool save) {
    if (save) {
        m_SavedWindow = m_Window;
    } else {
        m_Window = m_SavedWindow;
    }
}

bool CZoziroDiveve::checkMagicSpiderAppear() const {
    return shows(m_Window, [](int symbol) { return symbol == MagicSpider; });
}

bool CZoziroDiveve::checkMagicSpiderAttack() {
    m_LowSymbolSeen = {};
    return checkMagicSpiderAppear() && checkLowSymbolReels();
}

bool CZoziroDiveve::checkLowSymbolReels() {
    for (int reel = 0; reel < kReels; ++reel) {
        for (int row = 0; row < kRows; ++row) {
            if (const int symbol = m_Window[reel][row]; isLow(symbol)) m_LowSymbolSeen[symbol] = true;
        }
    }
    return std::ranges::find(m_LowSymbolSeen, true) != m_LowSymbolSeen.end();
}

bool CZoziroDiveve::checkWildSpiderAppear() const { return shows(m_Window, isWildSpider); }

bool CZoziroDiveve::checkWildSpiderAttack() {
    m_WildAttackGrid = {};
    bool attacks = false;
    for (int reel = 0; reel < kReels; ++reel) {
        for (int row = 0; row < kRows; ++row) {
            if (isWildSpider(m_Window[reel][row])) attacks |= checkWildSpiderUpTarget(reel, row);
        }
    }
    return attacks;
}

bool CZoziroDiveve::checkWildSpiderUpTarget(int reel, int row) {
    return markAboveSpider(m_Window, reel, row, m_WildAttackGrid);
}

void CZoziroDiveve::changeWildAttackSymbols() {
    for (int reel = 0; reel < kReels; ++reel) {
        for (int row = 0; row < kRows; ++row) {
            if (m_WildAttackGrid[reel][row]) m_Window[reel][row] = Wild;
        }
    }
}

}  // namespace zozirodiveve
