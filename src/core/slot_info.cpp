/*
 * Turns the rows of catalogue::kMachines into two tables: slot descriptors, and the package rows
 * that ResourceManager builds its entries from. builtInCatalogue makes a new list at each call,
 * while packageTable builds its rows once and hands out a view of them. Both keep the catalogue's
 * order.
 */
#include "core/slot_info.h"

#include <algorithm>
#include <cstdint>

#include "catalogue/machines.h"
#include "core/package_table.h"

namespace core {
namespace {

constexpr const char* kThumbs = "common/lobby_new/slot_thumb_img/thumb_";
constexpr const char* kCabinets = "common/lobby_new/m_";
constexpr const char* kLoading = "common/loading/gameloading/loading_";

constexpr PackageRow kVideoPokerPackage{0, "videopoker", 1, 2926065, 3000595};

// "x" with the thumbs' prefix becomes common/lobby_new/slot_thumb_img/thumb_x.png.
std::string picture(std::string prefix, const char* name) { return prefix + name + ".png"; }

// The types below 49 came before the raised bets.
constexpr int kFirstRaisedType = 49;

}  // namespace

// Type 48 gets the standard steps and 49 the raised ones.
const CSlotInfo::BetSteps& unlistedBetSteps(int gameType) {
    return gameType < kFirstRaisedType ? catalogue::kStandardBets : catalogue::kRaisedBets;
}

// Takes the last row without comparing, so the catalogue must end with its highest type.
int newestSlotType() { return std::rbegin(catalogue::kMachines)->type; }

// A title's descriptor reads its name, folder, lines and reel sets from here (slot::catalogued).
std::vector<CSlotInfo> builtInCatalogue() {
    std::vector<CSlotInfo> list;
    for (const catalogue::Machine& row : catalogue::kMachines) {
        // The setters chain on the element just added. A first jackpot value above 0 makes a
        // jackpot available, and a second makes it a multi-jackpot.
        list.emplace_back()
            .SetSlotType(row.type)
            .SetSlotName(row.name)
            .SetSlotSystemName(row.systemName)
            .SetSlotBetLineCount(row.lines)
            .SetSlotReelSets(row.extras.reelSets)
            .SetSlotBetSteps(row.bets)
            .SetSlotJackpotAvailable(row.jackpot[0] > 0)
            .SetMultiJackpotSlot(row.jackpot[1] > 0)
            .SetSlotCreateEvent(std::string("USER_CREATE_SLOT_") + row.event)
            .SetSlotThumbImgPath(picture(kThumbs, row.thumb))
            .SetSlotGrayThumbImgPath(picture(kThumbs, row.grayThumb))
            .SetSlotMachineImgPath(picture(kCabinets, row.machine))
            .SetSlotLoadingColorImgPath(picture(kLoading, row.loading))
            .SetSlotLoadingGrayImgPath(picture(kLoading, row.grayLoading))
            .SetSlotDownloadImgPath(row.extras.downloadPicture)
            .SetSlotLoadingScale(row.extras.loadingScale);
    }
    return list;
}

std::span<const PackageRow> packageTable() {
    // Static, so the returned view stays valid after the call.
    static const std::vector<PackageRow> table = [] {
        // Type 0 goes first, ahead of the machines, which leaves the catalogue's last row at the
        // end for getMachineName's range check.
        std::vector<PackageRow> rows{kVideoPokerPackage};
        for (const catalogue::Machine& row : catalogue::kMachines) {
            const catalogue::Published& published = row.package;
            rows.push_back({row.type, row.systemName, published.version, published.zipSize,
                            published.unzipSize, published.olderUnzipSize});
        }
        return rows;
    }();
    return table;
}

}  // namespace core
