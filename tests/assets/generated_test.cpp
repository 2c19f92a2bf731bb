// Has the engine load every file that the art generator made.
#include <SDL_mixer.h>
#include <rapidjson/document.h>

#include "core/package_table.h"
#include "core/resource_manager.h"
#include "core/slot_info.h"
#include "engine/audio.h"
#include "engine/files.h"
#include "engine/image.h"
#include "tests/support/stage.h"

namespace {

using namespace engine;
namespace fs = std::filesystem;

// A file that the engine rejects fails the test through Stage.
class GeneratedArt : public test::Stage {
protected:
    GeneratedArt() {
        // SDL reads this variable when it starts up audio, so it is set before the device opens;
        // the final 1 replaces a value already in the environment.
        SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
        EXPECT_TRUE(Audio::instance().openDevice());
    }
    ~GeneratedArt() override { Audio::instance().closeDevice(); }

    // Returns the files' total size.
    std::int64_t loadAll(const std::string& root) {
        std::int64_t bytes = 0;
        for (const auto& entry : fs::recursive_directory_iterator(root)) {
            if (!entry.is_regular_file()) continue;
            SCOPED_TRACE(entry.path().string());
            load(entry.path(), entry.path().extension());
            // Counted for every regular file, also for types that `load` passes over, because the
            // package test compares the total with the manifest's unpacked size.
            bytes += entry.file_size();
        }
        return bytes;
    }

    // Must end in a separator: the tests append file names to it directly.
    const std::string assets = Files::instance().assetFolder();

private:
    // Picks the check by extension, matched exactly and with its dot; a type without a branch gets
    // no check.
    void load(const std::string& path, const std::string& type) {
        if (type == ".png" || type == ".jpg") {
            EXPECT_TRUE(Image::decode(readFile(path).value()));
        } else if (type == ".plist") {
            EXPECT_FALSE(SpriteFrameCache::instance().addSheet(path).empty());
        } else if (type == ".ccbi" || type == ".gaf") {
            const auto animation = Animation::create(path);
            EXPECT_TRUE(animation->isLoaded());
            animation->play();
        } else if (type == ".ttf") {
            EXPECT_GT(Label::create("Spin", path, 20)->contentSize().width, 0);
        } else if (type == ".mp3") {
            expectAudible(path);
        }
    }

    // Needs the open device, since Mix_LoadWAV converts the sound to that device's format, which
    // is read here as 16-bit samples. `alen` counts bytes, so 8 bytes make 4 samples. The peak is
    // the highest positive sample, and both limits are exclusive: 3001 to 32766 passes. A failed
    // ASSERT leaves only this function, so `loadAll` goes on to the next file.
    static void expectAudible(const std::string& path) {
        const std::unique_ptr<Mix_Chunk, decltype(&Mix_FreeChunk)> sound(Mix_LoadWAV(path.c_str()),
                                                                         Mix_FreeChunk);
        ASSERT_TRUE(sound) << Mix_GetError();
        const std::span samples(reinterpret_cast<const std::int16_t*>(sound->abuf), sound->alen / 2);
        const int peak = *std::max_element(samples.begin(), samples.end());
        EXPECT_GT(peak, 3000);
        EXPECT_LT(peak, 32767) << "clipped";
    }
};

TEST_F(GeneratedArt, TheAssetsLoadAndShowEveryMachine) {
    loadAll(assets);
    for (const CSlotInfo& info : core::builtInCatalogue()) {
        for (const std::string& path :
             {info.GetSlotThumbImgPath(), info.GetSlotGrayThumbImgPath(), info.GetSlotMachineImgPath(),
              info.GetSlotLoadingColorImgPath(), info.GetSlotLoadingGrayImgPath()})
            EXPECT_TRUE(Files::instance().exists(path)) << path;
    }
}

TEST_F(GeneratedArt, EveryPackageUnpacksToItsListedSizeAndLoads) {
    rapidjson::Document manifest;
    manifest.Parse(readFile(assets + "packages.json").value().c_str());
    // Ends the test here if the entry is missing, as rapidjson's operator[] asserts on an absent
    // member.
    ASSERT_TRUE(manifest.HasMember("rizuvivudere"));
    EXPECT_EQ(fs::file_size(assets + "game/slot/rizuvivudere.zip"),
              manifest["rizuvivudere"]["zip"].GetUint64());

    for (const core::PackageRow& row : core::packageTable()) {
        if (!manifest.HasMember(row.name)) continue;
        SCOPED_TRACE(row.name);
        // Version 3 of a package "abc" is read from ../content/mobile/download/v_3/abc.zip,
        // relative to the asset folder.
        const std::string zip =
            readFile(assets + format("../content/mobile/download/v_%d/%s.zip", row.version, row.name))
                .value();
        const test::TemporaryFolder unpacked;
        unpacked.write("package.zip", zip);
        ASSERT_TRUE(ResourceManager::uncompress(unpacked.path(), "package.zip"));
        EXPECT_EQ(zip.size(), manifest[row.name]["zip"].GetUint64());
        // The archive has to unpack into a folder named after its row. Only that folder is summed,
        // so package.zip beside it adds nothing.
        EXPECT_EQ(loadAll(unpacked.path() + row.name), manifest[row.name]["unpacked"].GetInt64());
        // Both caches are shared singletons and outlive this pass of the loop, so they are emptied
        // before the next package loads.
        SpriteFrameCache::instance().removeAll();
        TextureCache::instance().purge();
    }
}

}  // namespace
