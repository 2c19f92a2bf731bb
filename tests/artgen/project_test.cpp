/*
 * Builds a small project in a temporary folder and judges generate() from outside, by the number
 * it returns and the files it leaves. The fixture writes one sheet under art/ and one under
 * src/titles/farm/; the tests then edit or delete sources, outputs and cache files between builds.
 * Builds within a test share that folder, so their order matters: a count is right only after what
 * the build before it left behind.
 */
#include "artgen/files/project.h"

#include "tests/support/stage.h"

namespace artgen {
namespace {

namespace fs = std::filesystem;

struct Project : testing::Test {
    Project() {
        root.write("art/shop.json", R"({"shop/ok.png": "button 'OK'", "shop/num.plist": "digits"})");
        root.write("src/titles/farm/art.json", R"({"cow.plist": "symbol 🐮", "bonus/in.ccbi": "burst 'GO'",
                                                   "moo.mp3": "music 1", "page.jpg": "scene 64x64", "/game/a.png": "fill"})");
    }

    int build(const std::string& out, const std::string& target = "", const std::string& cache = "") {
        return generate(root.path(), at(out), target, Cache(cache.empty() ? fs::path() : at(cache)));
    }
    fs::path at(const std::string& path) const { return root.path() + path; }

    // Digests, by path.
    Files contentOf(const std::string& out) const {
        Files files;
        for (const auto& entry : fs::recursive_directory_iterator(at(out)))
            if (entry.is_regular_file())
                files[entry.path().lexically_relative(at(out))] = digest(readFile(entry));
        return files;
    }

    test::TemporaryFolder root;
};

TEST_F(Project, GivesTheSameBytesAfreshFromTheCacheAndPastADamagedCache) {
    build("fresh");
    const Files expected = contentOf("fresh");
    EXPECT_TRUE(expected.contains("content/mobile/download/v_2/farm.zip"));
    EXPECT_TRUE(expected.contains("assets/game/a.png"));

    build("filling", "", "cache");
    build("cached", "", "cache");
    ASSERT_FALSE(fs::is_empty(at("cache")));
    // Cutting five bytes off leaves every cache file in place but incomplete, so the build has to
    // notice the damage instead of copying what it finds.
    for (const auto& entry : fs::directory_iterator(at("cache")))
        fs::resize_file(entry, entry.file_size() - 5);
    build("damaged", "", "cache");
    for (const char* out : {"filling", "cached", "damaged"}) EXPECT_EQ(contentOf(out), expected) << out;
}

TEST_F(Project, RedoesOnlyWhatChangedAndRemovesWhatIsGone) {
    EXPECT_EQ(build("out", "farm"), 1);
    EXPECT_FALSE(fs::exists(at("out/assets/shop")));
    build("out");
    // The full build just before left everything up to date, so nothing is counted.
    EXPECT_EQ(build("out"), 0);

    root.write("art/shop.json", R"({"shop/yes.png": "button 'YES'"})");
    EXPECT_EQ(build("out"), 1);
    EXPECT_FALSE(fs::exists(at("out/assets/shop/ok.png")));

    fs::remove(at("out/assets/shop/yes.png"));
    // No source changed here. A missing output alone must bring its sheet back.
    EXPECT_EQ(build("out"), 1);

    root.write("art/machines.json", R"({"farm": "🐷 red"})");
    EXPECT_EQ(build("out"), 2) << "the package and its lobby pictures";

    fs::remove_all(at("src"));
    build("out");
    EXPECT_FALSE(fs::exists(at("out/content/mobile/download/v_2/farm.zip")));
    EXPECT_EQ(readFile(at("out/assets/packages.json")), "{}\n");
}

TEST_F(Project, ABadSheetFailsEveryBuildUntilMendedAndSparesTheOthers) {
    root.write("art/bad.json", R"({"a.png": "nonsense"})");
    EXPECT_THROW(build("out"), Error);
    EXPECT_TRUE(fs::exists(at("out/assets/shop/ok.png")));
    EXPECT_THROW(build("out"), Error);
    root.write("art/bad.json", R"({"a.png": "fill"})");
    // Only the mended sheet counts, which shows that the failed builds had finished the other ones
    // and kept their results.
    EXPECT_EQ(build("out"), 1);
}

}  // namespace
}  // namespace artgen
