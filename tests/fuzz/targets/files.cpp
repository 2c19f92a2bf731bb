// What comes from the content host, the web service and the device's storage.
#include <minizip/zip.h>

#include <filesystem>

#include "core/folders.h"
#include "core/slot_info_manager.h"
#include "core/unzip.h"
#include "core/user_info.h"
#include "core/xml_parser.h"
#include "engine/clock.h"
#include "engine/files.h"
#include "engine/image.h"
#include "engine/temporary_folder.h"
#include "tests/fuzz/targets/targets.h"

namespace fuzz {
namespace {

using namespace std::string_literals;
using Seeds = std::vector<std::string>;

// The folder lasts for the whole run, but the clock and the writable folder are set again at each
// call, so callers may rely on both afterwards.
const engine::TemporaryFolder& scratch() {
    static const engine::TemporaryFolder folder;
    engine::Clock::useSteppedTime(0);
    engine::Files::instance().setWritableFolder(folder.path());
    return folder;
}

// Unpacks one level below outer, so that an entry such as "../x" lands in outer, where it is found
// once packages is gone. A refused archive is a normal outcome, so the result is dropped.
void unpack(std::string_view archive) {
    const std::string outer = scratch().path() + "outer/";
    std::filesystem::create_directories(outer + "packages");
    [[maybe_unused]] const auto failure =
        core::unzip(scratch().write("package.zip", archive), outer + "packages/");
    RemoveDirectory(outer + "packages");
    if (!std::filesystem::is_empty(outer)) std::abort();  // an entry has left its folder
}

std::string archiveOf(int method) {
    const std::string path = scratch().path() + "seed.zip";
    const zipFile archive = zipOpen(path.c_str(), APPEND_STATUS_CREATE);
    for (const std::string_view name : {"a/", "a/bb/", "a/bb/c.png"}) {
        zipOpenNewFileInZip(archive, name.data(), nullptr, nullptr, 0, nullptr, 0, nullptr, method,
                            Z_DEFAULT_COMPRESSION);
        // A file's content is its own name; the two folder entries stay empty.
        if (!name.ends_with('/')) zipWriteInFileInZip(archive, name.data(), name.size());
        zipCloseFileInZip(archive);
    }
    zipClose(archive, nullptr);
    return engine::readFile(path).value();
}

std::string favoritesPath() {
    // Called for its effect: the writable folder must be set before the path is asked for.
    scratch();
    CUserInfo::sharedInstance()->m_UserIdx = 1;
    return CSlotInfoManager::GetFavoriteSlotListFilePath(1);
}

void loadFavorites(std::string_view content) {
    engine::writeFileAtomically(favoritesPath(), content);
    CSlotInfoManager& catalogue = *CSlotInfoManager::sharedInstance();
    catalogue.LoadFavoriteSlot();
    // The types come from the file, so a number that belongs to no slot is looked up here too.
    for (const int type : catalogue.GetFavoriteSlotList(true)) catalogue.GetSlotThumbImgPathByType(type);
}

// Lets the game write the seed itself, so it follows the format that loadFavorites() reads.
Seeds savedFavorites() {
    const std::string path = favoritesPath();
    CSlotInfoManager& catalogue = *CSlotInfoManager::sharedInstance();
    catalogue.AddFavoriteSlot(1);
    catalogue.AddFavoriteSlot(69);
    catalogue.SaveFavoriteSlotListToFile();
    return {engine::readFile(path).value()};
}

void decodePicture(std::string_view bytes) {
    // Larger ones only take long, which starves the search.
    const auto size = engine::Image::measure(bytes);
    // A picture whose size can't be measured is still decoded. One of 1000 by 1000 is just too
    // large, one of 1000 by 999 is not.
    if (!size || size->width * size->height < 1e6f) engine::Image::decode(bytes);
}

Seeds pictures() {
    // The s suffix keeps the NUL bytes; as plain literals these strings would end at the first.
    const std::string gif =
        "GIF89a\2\0\1\0\x80\0\0\0\0\0\xff\xff\xff!\xf9\4\1\0\0\0\0,\0\0\0\0\2\0\1\0\0\2\2\x44\x0a\0;"s;
    const std::string tiffStart =
        "II*\0\x08\0\0\0\2\0\0\1\3\0\1\0\0\0\2\0\0\0\1\1\3\0\1\0\0\0\2\0\0\0\0\0\0\0"s;
    const std::string jpegStart = "\xff\xd8\xff\xe0\0\4JF\xff\xc0\0\x0b\x08\0\2\0\2\1\1\x11\0\xff\xd9"s;
    return {engine::Image(3, 2, {1, 2, 3, 4}).encodePng(), gif, tiffStart, jpegStart};
}

}  // namespace

// One seed is stored and one deflated, so that the search starts with both ways of reading an
// entry.
const Target kPackage{"package", unpack, [] { return Seeds{archiveOf(0), archiveOf(Z_DEFLATED)}; }};
const Target kFavorites{"favorites", loadFavorites, savedFavorites};
const Target kPicture{"picture", decodePicture, pictures};
const Target kMaintenancePage{
    "maintenance_page",
    [](std::string_view page) { CXmlParser::FindElementValue(page, "mobile_maintenance"); },
    [] { return Seeds{"<status><mobile_maintenance>1</mobile_maintenance></status>"}; }};

}  // namespace fuzz
