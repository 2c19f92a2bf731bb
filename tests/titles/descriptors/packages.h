// A stage on which each title's package, as its art sheet made it, can be unpacked and read.
#pragma once

#include <algorithm>
#include <span>

#include "core/package_table.h"
#include "core/resource_manager.h"
#include "engine/files.h"
#include "engine/format.h"
#include "slot/title.h"
#include "tests/support/stage.h"

namespace test {

class Packages : public Stage {
protected:
    // Into the engine's writable folder, where the package's files are then found as "FOLDER/...".
    void unpack(const slot::Title& title) {
        const std::span<const core::PackageRow> table = core::packageTable();
        const auto row = std::ranges::find(table, title.gameType, &core::PackageRow::gameType);
        ASSERT_NE(row, table.end());
        ASSERT_EQ(row->name, title.folder);
        const auto zip = engine::readFile(
            engine::Files::instance().assetFolder() +
            engine::format("../content/mobile/download/v_%d/%s.zip", row->version, row->name));
        ASSERT_TRUE(zip);
        folder.write("package.zip", *zip);
        ASSERT_TRUE(ResourceManager::uncompress(folder.path(), "package.zip"));
    }

    static bool inPackage(const slot::Title& title, const std::string& file) {
        return engine::Files::instance().exists(title.folder + "/" + file);
    }
};

}  // namespace test
