/*
 * Exercises the loading of pictures, sheets, fonts and sounds, and the letting go of cached ones.
 * Small files are made on the spot and then asked for by name, through nodes, Audio or the two
 * shared caches. A sprite frame refers to its texture, so the frame cache and the texture cache
 * have to be emptied with that link in mind. Results are read back from the objects, from the
 * pixels that look() captures, and from takeMissingAssets, which lists the names that could not be
 * loaded.
 */
#include <SDL_image.h>

#include "engine/audio.h"
#include "engine/bitmap_label.h"
#include "engine/particles.h"
#include "engine/progress.h"
#include "tests/engine/canvas.h"

namespace {

using namespace engine;
using namespace std::string_literals;
using testing::ElementsAre;
using testing::UnorderedElementsAreArray;

class Assets : public test::Canvas {
protected:
    std::string redJpeg() {
        SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 2, 1, 32, SDL_PIXELFORMAT_RGBA32);
        SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 255, 0, 0));
        IMG_SaveJPG(surface, (folder.path() + "red.jpg").c_str(), 100);
        SDL_FreeSurface(surface);
        return readFile(folder.path() + "red.jpg").value();
    }

    static std::string redTiff() {
        const std::pair<int, char> tags[] = {{256, 2}, {257, 1}, {258, 8}, {262, 2},
                                             {273, 8}, {277, 3}, {279, 6}};
        // The s suffix matters: it keeps the zero bytes inside the literal, where a plain C string
        // would end at the first one.
        std::string file = "II*\0\x0E\0\0\0\xFF\0\0\xFF\0\0\x07\0"s;
        for (const auto& [tag, value] : tags) {
            // The tag number is split with its low byte first: 258 is 0x102 and becomes the bytes
            // 2, 1.
            file += {static_cast<char>(tag), static_cast<char>(tag >> 8), 3, 0, 1, 0, 0, 0, value, 0, 0, 0};
        }
        return file + "\0\0\0\0"s;
    }

    TextureCache& textures = TextureCache::instance();
    SpriteFrameCache& frames = SpriteFrameCache::instance();
};

TEST_F(Assets, PicturesAreToldByContentAndSurviveBeingCutShort) {
    const std::string gif = "GIF89a\2\0\1\0\x80\0\0\xFF\0\0\0\0\0,\0\0\0\0\2\0\1\0\0\2\2\x04\x0A\0;"s;
    for (const std::string& bytes : {Image(2, 1, kRed).encodePng(), redJpeg(), redTiff(), gif}) {
        SCOPED_TRACE(bytes.substr(0, 4));
        EXPECT_EQ(Image::measure(bytes), Size(2, 1));
        const Image image = Image::decode(bytes).value();
        EXPECT_EQ(image.size(), Size(2, 1));
        // The bounds leave some room because JPEG is lossy, even at quality 100; the other formats
        // would give exactly 255 and 0.
        EXPECT_GT(image.at(1, 0).r, 250);
        EXPECT_LT(image.at(1, 0).g, 5);
        // A cut file may be refused or decoded in part, but a picture that does come back must
        // have the full size, so that a layout never depends on how much of the file arrived.
        for (std::size_t length = 0; length < bytes.size(); length += 3) {
            const auto part = Image::decode(bytes.substr(0, length));
            EXPECT_TRUE(!part || part->size() == image.size());
        }
    }
    EXPECT_FALSE(Image::decode("GIF89a\xFF\xFF\xFF\xFF"));
}

TEST_F(Assets, WhatIsMissingOrCorruptIsCountedAndHarmless) {
    installFont();
    ASSERT_TRUE(Audio::instance().openDevice());
    std::vector<std::string> expected;
    for (const std::string name : {"absent", "junk"}) {
        for (const char* type : {".png", ".plist", ".ttf", ".fnt", ".mp3", ".wav"}) {
            // Only "junk" is written to disk. Its text is no valid picture, font or sound, so both
            // passes take the failure path, one for a missing file and one for unusable content.
            if (name == "junk") folder.write(name + type, "<plist>junk");
            expected.push_back(name + type);
        }
        show(Sprite::create(name + ".png"))
            ->runAction(sequence(animateSheet(name + ".plist", 1), removeSelf()));
        show(NineSlice::create(name + ".png", {50, 50}));
        show(ProgressTimer::create(Sprite::createWithFrame(name + ".plist", "a")))->setPercentage(50);
        show(ParticleSystem::create(name + ".png", ParticleConfig::flower()));
        show(BitmapLabel::create("12", name + ".fnt"));
        // The label is only measured, never shown: a font that can't be loaded must give the same
        // size as Arial does.
        EXPECT_EQ(Label::create("Hi", name + ".ttf", 20)->contentSize(),
                  Label::create("Hi", "Arial", 20)->contentSize());
        Audio::instance().playMusic(name + ".mp3", true);
        EXPECT_FALSE(Audio::instance().isMusicPlaying());
        EXPECT_EQ(Audio::instance().playEffect(name + ".wav"), Audio::kNoEffect);
    }
    std::string garbled = quarters().encodePng();
    // Only bytes after the IDAT chunk's name are overwritten, so the PNG's header stays intact and
    // the failure comes from the pixel data.
    garbled.replace(garbled.find("IDAT") + 4, 8, "garbled!");
    folder.write("garbled.png", garbled);
    show(Sprite::create("garbled.png"));
    expected.push_back("garbled.png");
    // This name is deliberately not added to expected: a direct Texture::fromFile that fails must
    // not be counted as a missing asset.
    EXPECT_FALSE(Texture::fromFile("photo.png"));

    step(2);
    // Each of the two names leaves four nodes, the slice, the timer, the particles and the bitmap
    // label, while its sprite removes itself; with the garbled sprite that makes 2 * 4 + 1 = 9.
    EXPECT_EQ(scene().childCount(), 9) << "an animation without frames ends at once";
    look();
    EXPECT_EQ(count(kBlack), 960 * 640);
    // Each name must be listed exactly once, although a .png is asked for by three nodes and a
    // .plist by two.
    EXPECT_THAT(takeMissingAssets(), UnorderedElementsAreArray(expected));
}

TEST_F(Assets, PurgingNeverBreaksALiveSprite) {
    writeSheet("sheet");
    writeSheet("unused");
    frames.addSheet("unused.plist");
    auto* sprite = scene().addAt(Sprite::createWithFrame("sheet.plist", "b"), {50, 50});
    textures.load("quarters.png");

    // Frames go before textures, since a frame refers to its texture. Once unused.plist is gone,
    // the purge can drop unused.png along with quarters.png, and only the live sprite's sheet.png
    // is left to count.
    frames.removeUnused();
    textures.purge();
    EXPECT_FALSE(frames.hasSheet("unused.plist"));
    EXPECT_EQ(frames.find("b"), sprite->frame());
    EXPECT_EQ(textures.count(), 1u);

    // Now both caches and the disk lose the sheet, so the sprite can draw only from what it holds
    // itself. No window is open, so look() uses a new context and can't rely on an earlier upload.
    // Frame "b" is the green 10x10 quarter, hence 100 pixels.
    frames.removeAll();
    textures.remove("sheet.png");
    std::filesystem::remove(folder.path() + "sheet.png");
    look();
    EXPECT_EQ(count(kGreen), 100);
}

TEST_F(Assets, ANameLeadsToTheSheetAddedLast) {
    writeSheet("first");
    writeSheet("second");
    for (const std::string name : {"first", "second", "first"}) {
        // Both sheets have a frame "a". Asking with the sheet's name must load that sheet if
        // needed and give its own frame, whichever sheet came last.
        EXPECT_EQ(frames.frame(name + ".plist", "a")->texture()->path(), name + ".png");
    }
    frames.removeSheet("second.plist");
    // The name must fall back to the first sheet's frame, and be unknown only when that sheet is
    // gone too.
    EXPECT_TRUE(frames.find("a"));
    frames.removeSheet("first.plist");
    EXPECT_FALSE(frames.find("a"));
}

TEST_F(Assets, AFrameReadsAlikeHoweverItsNumbersAreSpelt) {
    folder.write("spelt.png", quarters().encodePng());
    const std::pair<const char*, Rect> cases[]{
        {"{{1,2},{3,4}}", {1, 2, 3, 4}},
        {" { {1.5 ,-2} ,{ 3.25,4 } } ", {1.5f, -2, 3.25f, 4}},
        {"{{+1,2e1},{.5,4.}}", {1, 20, 0.5f, 4}},
        {"{{0x10,2},{3,4.0e0}}", {16, 2, 3, 4}},
    };
    std::string plist = "<plist><dict><key>frames</key><dict>";
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        plist += "<key>" + std::to_string(i) + "</key><dict><key>frame</key><string>" + cases[i].first +
                 "</string><key>offset</key><string>{-1.5, 2}</string></dict>";
    }
    folder.write("spelt.plist", plist + "</dict></dict></plist>");
    frames.addSheet("spelt.plist");
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].first);
        const SpriteFrame* frame = frames.find(std::to_string(i));
        ASSERT_TRUE(frame);
        EXPECT_EQ(frame->rect(), cases[i].second);
        EXPECT_EQ(frame->offset(), Vec2(-1.5f, 2));
        // The plist gives no sourceSize, so the frame's size must be that of its rectangle.
        EXPECT_EQ(frame->size(), cases[i].second.size());
    }
}

TEST_F(Assets, ASheetPlaysInNameOrderAndCanRestoreThePicture) {
    writeSheet("sheet");
    auto* sprite = show(Sprite::create("quarters.png"));
    sprite->runAction(animateSheet("sheet.plist", 0.1f, true));
    std::string seen;
    for (int i = 0; i < 30; ++i) {
        step();
        // A dash stands for a sprite without a frame, showing its whole picture again.
        const char shown = sprite->frame() ? sprite->frame()->name()[0] : '-';
        // Only changes are recorded, so a frame that stays for several steps adds one letter. The
        // sheet lists its keys as c, a, d, b, so "abcd-" can only come from sorting by name.
        if (!seen.ends_with(shown)) seen += shown;
    }
    EXPECT_EQ(seen, "abcd-");
    EXPECT_EQ(sprite->texture()->path(), "quarters.png");
    // Frame "d" has a source size of 30x30, so the content size has to be restored together with
    // the texture.
    EXPECT_EQ(sprite->contentSize(), Size(20, 20));
}

TEST_F(Assets, AsynchronousLoadsAnswerLaterInOrderAndKeepTheirOwner) {
    for (const bool windowed : {false, true}) {
        if (windowed) openWindow();
        // Emptying the cache makes the second pass load the picture anew instead of finding the
        // texture of the first, which was made without a window.
        textures.purge();
        auto owner = Node::create();
        const WeakRef<Node> watch = owner;
        std::vector<float> widths;
        for (const char* path : {"quarters.png", "absent.png", "quarters.png"}) {
            textures.loadAsync(path, owner, [&](Texture* texture) {
                EXPECT_TRUE(watch);
                widths.push_back(texture ? texture->size().width : -1);
            });
        }
        // The test gives up its own reference while the loads are pending. The callbacks must
        // still find the node alive, and it must be freed once the last of them has run.
        owner.reset();
        EXPECT_TRUE(widths.empty());
        step();
        EXPECT_THAT(widths, ElementsAre(20, -1, 20));
        EXPECT_FALSE(watch);
        EXPECT_EQ(textures.find("quarters.png")->isOpaque(), windowed) << "decoded only for a window";
        EXPECT_THAT(takeMissingAssets(), ElementsAre("absent.png"));
    }
}

}  // namespace
