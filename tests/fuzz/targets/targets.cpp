/*
 * Gathers the fuzz targets defined in several sources into one constant table and hands it out as
 * a span over static storage.
 */
#include "tests/fuzz/targets/targets.h"

namespace fuzz {

std::span<const Target> targets() {
    static const Target kAll[]{kReplyFrame,  kReplyHandlers,   kServerRequests, kPackage,
                               kFavorites,   kMaintenancePage, kPicture,        kGameFrames,
                               kWebRequests, kWebHeads,        kPhoto,          kDeviceFiles};
    return kAll;
}

}  // namespace fuzz
