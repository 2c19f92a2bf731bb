// What pictures of a machine keep showing when something is wrong, looked for in its scene while it plays.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "slot/individual_reels.h"
#include "slot/slot_base.h"

namespace autoplay {

// Titles whose own rules show what a check looks for, or whose fault is known and still to mend: a run
// reports what it finds there, and fails for what it finds anywhere else.
inline const std::map<std::string, std::set<int>> kKnownFaults{};

// Pictures that a title's own rules keep over reels that are running, by the title and the start of the
// picture's path in its package: 1's "FREE SPINS" stands 2.9 s, and the first free spin starts 1.5 s after
// the trigger, beneath it as it folds up; 37's small wheels stand two seconds after their award, while a tap
// may spin again at once (auto-play waits for them); 51's lasers grow down two reels and along a row as each
// free spin sets off, and go out when it is scored.
inline const std::map<int, std::vector<std::string>> kStandsOverRunningReels{
    {1, {"classic/bonus/title_"}},
    {14, {"daruvurudivud/upper/x"}},
    {37, {"zarizidiziro/smallwheel/"}},
    {51, {"takers/laser.png"}},
};

// Titles whose own rules empty the whole window before a spin: 62's train crosses it before each free spin,
// and its wild cars stand there alone until the spin. With none of the machine's symbols left in it the
// window is theirs to empty; with one left it is looked at cell by cell.
inline const std::set<int> kClearsItsWindow{62};

// `covered_reels`: a popup or something of the top bar over reels that are running, but the tournament's
// badge, panel and result popup and the news of a jackpot, which stand there by design, and the popup of a
// new level, which opens as soon as it is earned; or a banner or panel of the machine's own, drawn over the
// strips across two reels or more, which was not on show when the machine was first seen (its cabinet), is
// narrower than the window (a backdrop is not), and is not a symbol, the win lines, a reel's own light or a
// picture that the title's rules keep there (`kStandsOverRunningReels`).
// `empty_cell`: a cell without its symbol (a blank stop has none), or whose symbol shows a wholly clear
// picture, at the last look before a spin starts. `empty_label`: a label or amount outside the reel window's
// rows with nothing in it, during a feature. `free_spin_counter`: a free-spin counter, the framework's or a
// text such as "3 FREE SPINS" or "SPINS LEFT 3", that doesn't show the free spins left at the last look
// before a free spin starts, nor, where it takes that spin off as it starts, the spins left after it: what is
// left once it has paid.
class SceneChecks {
public:
    // What each check finds; `covered_reels` and the others below.
    using Faults = std::map<std::string, std::set<std::string>>;

    explicit SceneChecks(CSlotBase& machine) : m_machine(machine) {}

    // At least every few frames.
    void look();
    // Each check's findings, one line for each feature and what was wrong there.
    const Faults& faults() const { return m_faults; }
    // The first time that a check sees what it looks for, at that moment.
    std::function<void(const std::string& check)> onFirstSight;

private:
    struct CellCentre {
        int reel = 0;
        int row = 0;
        engine::Vec2 at;
    };
    const std::vector<CellCentre>& cells() const;
    bool ownReelsRun();
    // With a list, the empty labels of the machine too.
    void checkCoveredReels(std::vector<std::string>* emptyLabels);
    void checkMachinesOverlays(std::vector<std::string>* emptyLabels);
    bool isPartOfTheReels(engine::Node& node) const;
    bool isCabinet(const engine::Node& node) const;
    std::size_t cabinetPlace(const engine::Node& node) const;
    bool lookForSymbol(engine::Node& node, std::vector<engine::Rect>& symbols) const;
    bool clearedOnPurpose() const;
    bool standsOverRunningReels(const engine::Node& node) const;
    // A cell as a player names it, the rows counted from the top; the same name is the same cell.
    struct EmptyCell {
        int reel = 0;
        int rowFromTop = 0;
        std::uint64_t since = 0;  // the frame from which it was seen empty
        bool operator==(const EmptyCell& other) const {
            return reel == other.reel && rowFromTop == other.rowFromTop;
        }
        std::string name() const;
    };
    void lookForEmptyCells(const std::vector<engine::Rect>& symbols);
    void findEmptyCells(const std::vector<engine::Rect>& symbols, std::vector<EmptyCell>& empty) const;
    bool showsSymbol(slot::Cell cell) const;
    bool lookForEmptyLabel(engine::Node& node, std::vector<std::string>& found) const;
    struct WrongCounter {
        int shown = 0;
        std::string what;
    };
    bool lookForCounter(engine::Node& node, std::optional<WrongCounter>& wrong) const;
    void checkCounterAtStart();
    void lookForTheSpinTakenOff();
    void fault(const std::string& check, const std::string& what);
    void seen(const std::string& check);

    CSlotBase& m_machine;
    // The middle of each cell on the screen, reel by reel and each reel from the bottom, found once a look
    // when first asked.
    mutable std::vector<CellCentre> m_cells;
    mutable bool m_cellsFound = false;
    // What the machine showed at the first look, without keeping any of it alive: a table by the node's
    // address, each part in the first free place from cabinetPlace() on, with at least half of them free.
    struct CabinetPart {
        const engine::Node* node = nullptr;
        engine::WeakRef<engine::Node> alive;
    };
    std::vector<CabinetPart> m_cabinet;
    std::size_t m_cabinetParts = 0;
    Faults m_faults;
    std::set<std::string> m_seen;
    bool m_wasSpinning = false;
    slot::Stops m_reelsBefore{};  // at the last look: reels that have moved since are running
    engine::WeakRef<CIndividualReels> m_ownReels;
    std::vector<EmptyCell> m_emptySince;  // cells without a symbol at the last look
    std::vector<EmptyCell> m_emptyNow;    // the same at this look, its room kept from one to the next
    std::optional<WrongCounter>
        m_counterBeforeSpin;                     // what a free-spin counter said at the last look at rest
    std::optional<WrongCounter> m_spinTakenOff;  // one short as a spin started, until that spin has paid
};

}  // namespace autoplay
