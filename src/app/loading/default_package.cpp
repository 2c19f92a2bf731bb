/*
 * Makes sure the built-in machine is unpacked in the packages folder. The folder's size is
 * compared with the expected one; on a mismatch the folder is removed and the archive is copied
 * out of the app's assets, unpacked and deleted. A failure is only logged, and the start goes on.
 */
#include "app/loading/default_package.h"

#include <cstdio>

#include "core/folders.h"
#include "core/resource_manager.h"
#include "core/slot_info.h"
#include "engine/files.h"
#include "engine/log.h"

namespace app {
namespace {

void InstallDefaultSlot(const std::string& packages, const std::string& name) {
    const std::string zip = name + ".zip";
    const std::optional<std::string> archive = engine::Files::instance().readAsset("game/slot/" + zip);
    // The order matters: uncompress works on a file in the packages folder, so the asset has to be
    // written there first. A failed step skips the rest.
    if (archive && engine::writeFileAtomically(packages + zip, *archive) &&
        ResourceManager::uncompress(packages, zip)) {
        engine::logInfo("LoadingScene::InstallDefaultSlot() / uncompress success.");
    } else {
        engine::logError("LoadingScene::InstallDefaultSlot() / uncompress fail.");
    }
    // Done after success and failure alike, so no archive stays behind.
    std::remove((packages + zip).c_str());
}

}  // namespace

void CheckInstallDefaultSlot() {
    const std::string packages = ResourceManager::getResourcePath();
    if (do_mkdir(packages) != 0) {
        return engine::logError("LoadingScene::CheckInstallDefaultSlot() / %s directory make fail.",
                                packages.c_str());
    }

    ResourceManager& resources = *ResourceManager::sharedInstance();
    const std::string name = ResourceManager::getMachineName(core::kBuiltInSlotType);
    // A missing folder and a half-unpacked one both fail this test. The old folder goes first, or
    // its leftover files would count towards the new size.
    if (ResourceManager::getSizeOfDirectory(packages + name) !=
        resources.getResourceUnZipSize(core::kBuiltInSlotType)) {
        RemoveDirectory(packages + name);
        InstallDefaultSlot(packages, name);
    }
    resources.checkResource();
}

}  // namespace app
