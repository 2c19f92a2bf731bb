/*
 * Runs short sheets through readSheet and makeFiles and checks the bytes that come out: pictures
 * are decoded to pixels, plists are searched with patterns, and animation and layout files are
 * parsed as JSON. Faulty sheets are judged by the message of the Error they throw. Most tests go
 * through make() with a sheet written in place, while the last one takes an entry from the
 * project's own shop sheet. The tests share no state, so each can be changed by itself.
 */
#include <gmock/gmock.h>

#include <regex>
#include <set>

#include "artgen/draw/image.h"
#include "artgen/files/makers.h"
#include "artgen/files/project.h"
#include "artgen/sheet/json.h"

namespace artgen {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;

// The sheet is called shop.json whatever the test, and the fault test counts on that name at the
// start of each message. A package is needed only where the result depends on one.
Files make(const std::string& text, const std::string& package = "") {
    return makeFiles(readSheet("shop.json", text, package));
}

// Alpha, red, green, blue; y up, as in sheets.
std::uint32_t pixel(const Image& image, int x, int y) {
    // Rows are stored from the top, so y is turned round: in a picture 60 high, y = 57 reads row
    // 2. An x past the width isn't caught by at() but reads from a neighbouring row.
    return image.pixels.at((image.h - 1 - y) * image.w + x);
}

TEST(Sheet, PatternsGiveExactNamesAndTheirOwnValues) {
    // Two words by two numbers give four names, of which the null takes one away. $1 and $2 stand
    // for what the first and second braces gave; a list after $2 picks by the place of its value,
    // so 09 takes the first item and 10 the second. The bar parts the items here, which leaves the
    // comma in 1,000 alone, and $$ gives a plain dollar sign.
    const Sheet sheet = readSheet("shop.json", R"json({
        "Pop (s)/": {"*": "80x20", "{on,off}_{09..10}.png": "text '$1 $2{1,000|Don't} $$1'"},  // comment
        "Pop (s)/off_09.png": null,
    })json");
    std::vector<std::string> seen;
    for (const Entry& entry : sheet.entries) {
        seen.push_back(entry.path + '=' + entry.recipe[0].text());
        // The size comes from the "*" entry, which goes before each recipe of its folder.
        EXPECT_EQ(entry.recipe[0].size->x.value, 80);
    }
    // The first braces change slowest, and 09 keeps its leading zero.
    EXPECT_THAT(seen, ElementsAre("Pop (s)/on_09.png=on 1,000 $1", "Pop (s)/on_10.png=on Don't $1",
                                  "Pop (s)/off_10.png=off Don't $1"));
}

TEST(Sheet, LayersAndStylesLandWhereTheGameMeasures) {
    // A line that starts with a style's name fills in its $ words, and "+" adds to the entry of
    // the same name above where a plain repeat would take its place. Positions are middles: the
    // flag at 10,10 covers 0 to 20 each way, and its white square, at 25% of 20, covers 0 to 10.
    const Files files = make(R"({
        "=flag": ["fill 20x20 #000000 $color", "fill 10x10 #ffffff @25%,25%", "text $text"],
        "a.png": ["fill 100x60 #0000ff", "flag #ff0000 @10,10"],
        "a.png": ["+", "flag @90,50"],
    })");
    const Image image = decodePng(files.at("a.png"));
    EXPECT_EQ(image.w, 100);
    // At 2,2 lies the flag's white square and at 15,15 its red, outside that square.
    EXPECT_EQ(pixel(image, 2, 2), 0xffffffff);
    EXPECT_EQ(pixel(image, 15, 15), 0xffff0000);
    EXPECT_EQ(pixel(image, 2, 57), 0xff0000ff);
    // The second flag covers 80 to 100 by 40 to 60. It is given no colour, so the style's own
    // black stays.
    EXPECT_EQ(pixel(image, 95, 55), 0xff000000);
}

TEST(Sheet, AFaultNamesItsFileEntryAndReason) {
    const std::pair<const char*, const char*> cases[] = {
        {R"("a.png": "buton")", R"("a.png": unknown kind "buton")"},
        {R"("a.png": "button gren")", R"("a.png": button does not know the word "gren")"},
        {R"("a.png": "text 'open")", R"("a.png": a quote is never closed)"},
        {R"("a.png": "fill 10xten")", R"("a.png": "ten" is not a number)"},
        {R"("a.png": "fill 0x10")", R"("a.png": a picture's sides)"},
        {R"("a.png": "icon 漢")", R"("a.png": the fonts lack a character)"},
        {R"("a.png": "use 'a'")", R"("a.png": a picture uses itself)"},
        {R"("a.png": "front")", R"("a.png": front needs a sheet with "reels")"},
        {R"("a.png": [])", R"("a.png": there is nothing to make it from)"},
        {R"("a{1..3}.png": "fill {red,blue}")", R"("a{1..3}.png": a list of 2 items)"},
        {R"("=s": "s", "a.png": "s")", R"("a.png": a style uses itself)"},
        {R"("x/": {"../a.png": "fill"})", R"("x/": "../a.png": a name must stay inside)"},
        {R"("a.gif": "fill")", R"("a.gif": a name must end with)"},
        {R"("a.mp3": "kazoo")", R"("a.mp3": unknown sound "kazoo")"},
        {R"("a.plist": {"b.png": "fill fx=wobble"})", R"("a.plist": "b.png": unknown fx "wobble")"},
        {R"("a.ccbi": ["blank", "fill on=idle"])", R"("a.ccbi": the first layer lists no timeline "idle")"},
        {"\n\n\"a.png\" \"fill\"", "line 3"},
    };
    for (const auto& [entry, reason] : cases) {
        // Only a part is compared, so a message may go on after the words listed, as it does where
        // a case stops in the middle of a sentence.
        EXPECT_THAT([&] { make(std::string("{") + entry + "}"); },
                    testing::ThrowsMessage<Error>(HasSubstr(std::string("shop.json: ") + reason)));
    }
}

TEST(Sheet, AnimationsEndUnlessTheyLoopAndKeepTaggedLayersAtTheRoot) {
    const Files files = make(R"({"a.ccbi": ["blank 200x100 corner timelines=in,idle loop=idle",
                                            "icon star fx=pop", "button live tag=7 @50,20"]})");
    const auto file = parseJson(files.at("a.ccbi"));
    std::vector<std::string> timelines;
    for (const Json& timeline : itemsOf(file["timelines"]))
        timelines.push_back(textOf(timeline["name"]) + (timeline["loop"].GetBool() ? " loops" : ""));
    // The default timeline is added after the listed ones, and only the one named by loop=
    // repeats.
    EXPECT_THAT(timelines, ElementsAre("in", "idle loops", "Default Timeline"));
    // Child 0 holds the untagged layers, here the icon, so the tagged button is child 1.
    const Json& button = file["root"]["children"][1];
    EXPECT_EQ(button["tag"].GetInt(), 7);
    // The position is written as the sheet has it, counted from the corner of the 200x100 root.
    EXPECT_EQ(toJson(button["position"]), "[50,20]");
    EXPECT_TRUE(files.contains(textOf(button["image"])));
}

// So that an animation costs one draw call: its sprites share a sheet, whose padding repeats each frame's
// edge as a picture of its own would show it.
TEST(Sheet, AnAnimationsSpritesShareOneSheetWhoseFramesKeepTheirEdges) {
    // The first animation has two untagged pictures and gets a sheet for them; the second has only
    // one, which would gain nothing from a sheet and stays a file of its own. The live tagged
    // button has its own file in both.
    const Files files =
        make(R"({"a.ccbi": ["fill 40x30 #ff0000", "fill 10x10 #0000ff @10,10", "button live tag=7"],
                                 "b.ccbi": ["fill 40x30 #ff0000", "button live tag=7"]})");
    const auto a = parseJson(files.at("a.ccbi"));
    const Json& sprites = a["root"]["children"][0]["children"];
    ASSERT_EQ(sprites.Size(), 2u);
    const std::string& plist = files.at("a.layers.plist");
    const Image atlas = decodePng(files.at("a.layers.png"));
    for (const Json& sprite : itemsOf(sprites)) {
        EXPECT_EQ(textOf(sprite["sheet"]), "a.layers.plist");
        const std::string frame = textOf(sprite["frame"]);
        std::smatch place;
        // The groups are left, top, width and height. The dot in the frame's name is not escaped,
        // so it matches any character, which does no harm with names this distinct.
        ASSERT_TRUE(std::regex_search(
            plist, place,
            std::regex("<key>" + frame +
                       R"(</key><dict><key>frame</key><string>\{\{(\d+),(\d+)\},\{(\d+),(\d+)\})")))
            << frame;
        const int left = std::stoi(place[1]), top = std::stoi(place[2]);
        const int right = left + std::stoi(place[3]), bottom = top + std::stoi(place[4]);
        // Counts rows from the top as the plist does, unlike pixel() above.
        const auto at = [&](int x, int y) { return atlas.pixels.at(y * atlas.w + x); };
        // One point just outside each side, left, right, below and above, with the value of the
        // pixel next to it inside the frame.
        for (const auto& [x, y, inside] : {std::tuple{left - 1, top, at(left, top)},
                                           {right, bottom - 1, at(right - 1, bottom - 1)},
                                           {left, bottom, at(left, bottom - 1)},
                                           {right, top - 1, at(right - 1, top)}}) {
            // A frame at the border of the sheet has no padding on that side, and reading there
            // would give a pixel of another row or throw.
            if (x >= 0 && y >= 0 && x < atlas.w && y < atlas.h) {
                EXPECT_EQ(at(x, y), inside) << frame << " at " << x << ',' << y;
            }
        }
    }
    EXPECT_TRUE(files.contains(textOf(a["root"]["children"][1]["image"])));

    const auto b = parseJson(files.at("b.ccbi"));
    EXPECT_TRUE(files.contains(textOf(b["root"]["children"][0]["children"][0]["image"])));
    EXPECT_FALSE(files.contains("b.layers.plist"));
}

// So that reels of such symbols draw in few calls: the symbols of one picture in a folder share one sheet.
TEST(Sheet, SymbolsOfOnePictureInAFolderShareOneSheet) {
    // a and c show the same symbol, d has a second layer over its symbol, and e lies in another
    // folder: one case each for sharing a frame, for staying out of the shared sheet and for
    // having a sheet by folder.
    const Files files = make(R"({"icons/{a,b,c}.ccbi": "symbol {🍒,🍋,🍒} loop",
                                 "icons/d.ccbi": ["symbol 🔔", "title 'x2' 40x20"],
                                 "other/e.ccbi": "symbol 🍒"})");
    std::map<std::string, rapidjson::Document> read;
    // Returns a reference into the parsed document, so the document is kept in the map above,
    // whose entries stay in place as others are added.
    const auto spriteOf = [&](const std::string& path) -> const Json& {
        return (read[path] = parseJson(files.at(path)))["root"]["children"][0]["children"][0];
    };
    std::set<std::string> frames;
    for (const char* path : {"icons/a.ccbi", "icons/b.ccbi", "icons/c.ccbi"}) {
        const Json& sprite = spriteOf(path);
        EXPECT_EQ(textOf(sprite["sheet"]), "symbols.layers.plist") << path;
        EXPECT_FALSE(sprite.HasMember("image")) << path;
        frames.insert(textOf(sprite["frame"]));
    }
    // Three files but two frames, since the cherry is stored once.
    EXPECT_EQ(frames.size(), 2u);
    const std::string& plist = files.at("icons/symbols.layers.plist");
    for (const std::string& frame : frames) EXPECT_THAT(plist, HasSubstr("<key>" + frame + "</key>"));
    EXPECT_EQ(textOf(spriteOf("icons/d.ccbi")["sheet"]), "d.layers.plist");
    EXPECT_EQ(textOf(spriteOf("other/e.ccbi")["sheet"]), "symbols.layers.plist");
    EXPECT_TRUE(files.contains("other/symbols.layers.png"));
    // No single layer's picture may be left over beside the sheets that hold it.
    for (const auto& [path, bytes] : files) EXPECT_THAT(path, testing::Not(HasSubstr("layer_"))) << path;

    // The shared sheet's name is taken as soon as a symbol needs it, so an entry that would write
    // the same file is a fault and neither silently replaces the other.
    EXPECT_THROW(make(R"({"a.ccbi": "symbol 🍒", "symbols.layers.png": "icon 🍒"})"), Error);
}

// So that bars of small pictures draw in few calls: the pictures of a folder that follow "sheet": true also
// lie on one sheet, named by their paths, each with its edge repeated around it as a picture of its own is
// clamped; its animations' sprites lie there too.
TEST(Sheet, AFoldersPicturesAlsoShareASheetNamedByTheirPaths) {
    // "sheet" holds for the entries after it until it is set again, so g.png stays off the sheet,
    // and so does c.jpg although it comes before the switch. The fill in a.png covers x from 20 to
    // 30 of 30, so that picture has a clear left edge and a red right one to be repeated.
    const Files files =
        make(R"({"bar/": {"sheet": true, "a.png": ["blank 30x20", "fill 10x20 #ff0000 @25,10"],
                                          "b.png": "fill 12x8 #0000ff", "c.jpg": "fill 9x9",
                                          "e.ccbi": ["fill 9x9", "fill 4x4"], "sheet": false, "g.png": "fill 9x9"},
                                 "other/f.png": "fill 9x9"})");
    const std::string& plist = files.at("bar/pictures.plist");
    const Image atlas = decodePng(files.at("bar/pictures.png"));
    for (const char* path : {"bar/a.png", "bar/b.png"}) {
        std::smatch place;
        ASSERT_TRUE(std::regex_search(
            plist, place,
            std::regex(std::string("<key>") + path +
                       R"(</key><dict><key>frame</key><string>\{\{(\d+),(\d+)\},\{(\d+),(\d+)\})")))
            << path;
        const int left = std::stoi(place[1]), top = std::stoi(place[2]);
        const Image own = decodePng(files.at(path));
        // The whole picture is on the sheet, clear parts included: a.png takes 30x20 and not the
        // 10x20 of its fill. Trimmed, it would land elsewhere when drawn by its frame.
        ASSERT_EQ(std::pair(std::stoi(place[3]), std::stoi(place[4])), std::pair(own.w, own.h)) << path;
        const auto onSheet = [&](int x, int y) { return atlas.pixels.at((top + y) * atlas.w + left + x); };
        const auto ownAt = [&](int x, int y) {
            // Outside the picture this gives the nearest pixel of its edge: for x = -1 that of x =
            // 0, for x = 30 in a.png that of x = 29.
            return own.pixels.at(std::clamp(y, 0, own.h - 1) * own.w + std::clamp(x, 0, own.w - 1));
        };
        // Goes one pixel beyond the picture on each side, so the padding and its corners are
        // compared together with the picture.
        for (int y = -1; y <= own.h; ++y) {
            for (int x = -1; x <= own.w; ++x) {
                if (left + x >= 0 && top + y >= 0 && left + x < atlas.w && top + y < atlas.h) {
                    ASSERT_EQ(onSheet(x, y), ownAt(x, y)) << path << " at " << x << ',' << y;
                }
            }
        }
    }
    const auto e = parseJson(files.at("bar/e.ccbi"));
    const Json& sprite = e["root"]["children"][0]["children"][0];
    // The animation's sprites join the folder's sheet, and so it writes no bar/e.layers.plist.
    EXPECT_EQ(textOf(sprite["sheet"]), "pictures.plist");
    EXPECT_THAT(plist, HasSubstr("<key>" + textOf(sprite["frame"]) + "</key>"));
    for (const char* other : {"c.jpg", "g.png", "f.png"}) EXPECT_THAT(plist, Not(HasSubstr(other)));
    for (const char* path : {"bar/c.jpg", "bar/g.png", "other/f.png"}) EXPECT_TRUE(files.contains(path));
    EXPECT_FALSE(files.contains("bar/e.layers.plist"));
    EXPECT_FALSE(files.contains("other/pictures.plist"));

    // The name of the sheet itself can't be used for a picture in its folder.
    EXPECT_THROW(make(R"({"bar/": {"sheet": true, "pictures.png": "fill 9x9"}})"), Error);
    // In a package the folder must start with a slash, the form that puts a file outside the
    // package's own folder; the same sheet without it is refused.
    EXPECT_THROW(make(R"({"bar/": {"sheet": true, "a.png": "fill 9x9"}})", "varudoz"), Error);
    EXPECT_NO_THROW(make(R"({"/bar/": {"sheet": true, "a.png": "fill 9x9"}})", "varudoz"));
}

TEST(Kit, TheFrontShowsTheWindowThatTheLayoutStatesAndMasksTheRest) {
    const Files files = make(R"({
        "reels": {"count": 3, "rows": 2, "origin": [300, 200], "cell": [100, 90], "gap": [10, 4]},
        "s_{a,b}.plist": "symbol 🍒",
        "paytable": ["paylines", "pays of=a,b"],
    })",
                             "classic");
    const auto layout = parseJson(files.at("layout.json"));
    // Three cells of 100 with two gaps of 10 make 320, and two of 90 with one gap of 4 make 184,
    // from the origin 300,200.
    EXPECT_EQ(toJson(layout["boxes"]["window"]), "[300,200,320,184]");
    // The columns follow the pages of the paytable: the page of pay lines has none, and the page
    // of pays has one for each of its two symbols.
    EXPECT_EQ(layout["payColumns"][0].Size(), 0u);
    EXPECT_EQ(layout["payColumns"][1].Size(), 2u);
    EXPECT_TRUE(files.contains("line_num/line_hit_num_20.png"));
    EXPECT_FALSE(files.contains("line_num/line_hit_num_21.png"));

    const Image front = decodePng(files.at("bg_front.png"));
    // The front's lowest row stands at y = 90 of the layout, so 90 is taken off before its pixel
    // is read. The top eight bits are the opacity.
    const auto opacity = [&](int x, int y) { return pixel(front, x, y - 90) >> 24; };
    // The window runs from 300 to 620 and from 200 to 384. The outer two x lie just inside its
    // sides, and 194 and 390 just outside its lower and upper edges, so a shift of a few pixels
    // shows. The clear point at y = 290 is in the gap between the two rows, which must be open
    // too.
    for (const int x : {302, 460, 617}) {
        EXPECT_EQ(opacity(x, 290), 0u);
        for (const int y : {120, 194, 390, 470}) EXPECT_EQ(opacity(x, y), 255u) << x << ',' << y;
    }
}

// At high bets the jackpot's amount fills its plate from end to end; its caption can stand over the plate or
// left of it, leaving the plate bare.
TEST(Kit, TheJackpotsCaptionCanStandClearOfItsPlate) {
    // The line is put between the quotes of a JSON string, so it can't hold a double quote itself.
    const auto console = [](const std::string& line) {
        const Files files = make(R"({
            "reels": {"count": 3, "rows": 2, "origin": [300, 200], "cell": [100, 90], "gap": [10, 4]},
            "layout": {"jackpot": "200x30 @600,45"},
            "s_a.plist": "symbol 🍒",
            "bg_menu.png": ")" + line +
                                     R"(",
        })",
                                 "classic");
        return decodePng(files.at("bg_menu.png"));
    };
    // The plate spans 500 to 700 and 30 to 60; where the amount runs, it shows only its own fill.
    const auto bare = [](const Image& image) {
        for (const int y : {40, 45, 50})
            for (int x = 522; x <= 678; ++x)
                if (pixel(image, x, y) != pixel(image, 600, y)) return false;
        return true;
    };
    // One pixel that differs from the console without a jackpot is enough, so this tells that
    // something is drawn in the area, not what it is.
    const auto painted = [](const Image& image, const Image& without, Rect area) {
        for (int y = static_cast<int>(area.y); y < area.bottom(); ++y)
            for (int x = static_cast<int>(area.x); x < area.right(); ++x)
                if (pixel(image, x, y) != pixel(without, x, y)) return true;
        return false;
    };
    // Drawn without the jackpot, this is what the two areas are compared with, so the console's
    // own pattern there doesn't count as a caption.
    const Image plain = console("console nojackpot");
    // By default the caption stands on the plate. This also shows that bare() can fail, without
    // which the checks below would mean little.
    EXPECT_FALSE(bare(console("console")));
    const Image left = console("console jackpot=left");
    EXPECT_TRUE(bare(left));
    // The area ends at x = 494, just left of the plate's start at 500.
    EXPECT_TRUE(painted(left, plain, {428, 38, 66, 14}));
    const Image above = console("console jackpot=above");
    EXPECT_TRUE(bare(above));
    // The area is 66 wide around the plate's middle at 600 and starts 2 above its top at 60.
    EXPECT_TRUE(painted(above, plain, {567, 62, 66, 10}));
    EXPECT_THAT([&] { console("console jackpot=below"); },
                testing::ThrowsMessage<Error>(HasSubstr("inside, above or left")));
}

// On the darkest page the cells off a pay line still stand out of the black panel behind it.
TEST(Kit, APayLinesCellsOffTheLineStandOutOfADarkPage) {
    // The line "111" stays on the middle row of all three reels, so there is one row of cells off
    // the line above it and one below.
    const Files files = make(R"({
        "theme": "seven bar black gold gold",
        "reels": {"count": 3, "rows": 3, "origin": [300, 200], "cell": [100, 90], "gap": [10, 4]},
        "paylines": "111",
        "s_{a,b}.plist": "symbol 🍒",
        "paytable": ["paylines"],
    })",
                             "classic");
    std::smatch place;
    const std::string& plist = files.at("paytablepage.plist");
    ASSERT_TRUE(std::regex_search(
        plist, place,
        std::regex(
            R"(<key>paytablepage_01.png</key><dict><key>frame</key><string>\{\{(\d+),(\d+)\},\{(\d+),(\d+)\})")));
    const Image atlas = decodePng(files.at("paytablepage.png"));
    const int left = std::stoi(place[1]), top = std::stoi(place[2]);
    const int width = std::stoi(place[3]), height = std::stoi(place[4]);
    const auto at = [&](int x, int y) { return atlas.pixels.at((top + y) * atlas.w + left + x); };
    // The line's gold cells, below the heading: the middle row of the one grid.
    int x0 = width, x1 = 0, y0 = height, y1 = 0;
    // Starts a quarter of the way down to pass over the heading, whose lettering could be gold as
    // well.
    for (int y = height / 4; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const std::uint32_t p = at(x, y);
            // Gold is taken as much red, a fair amount of green and little blue.
            if ((p >> 16 & 255) > 200 && (p >> 8 & 255) > 140 && (p & 255) < 120) {
                x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = std::max(y1, y);
            }
        }
    }
    ASSERT_LT(y0, y1);
    // The gold lies in one row, so its height is the side of a cell. One side below its middle is
    // the next row's cell, and three sides below is past the grid, which ends one and a half sides
    // down.
    const int side = y1 - y0 + 1, x = (x0 + x1) / 2, y = (y0 + y1) / 2;
    // The page lets the panel through around the grid; a cell's colour, premultiplied, is the cell over
    // black.
    EXPECT_EQ(at(x, std::min(height - 1, y + 3 * side)) >> 24, 0u);
    const std::uint32_t below = at(x, y + side);
    // The weights give the brightness as the eye sees it, out of 255; a cell as dark as the panel
    // would be close to 0.
    EXPECT_GT(0.3 * (below >> 16 & 255) + 0.59 * (below >> 8 & 255) + 0.11 * (below & 255), 40);
}

// The voucher's count stands 45 right of the middle of its page's caption row, in a box 200 wide: the caption
// of the page's own picture leaves that box alone.
TEST(Sheet, TheVouchersCaptionLeavesRoomForItsCount) {
    std::string line;
    const Source* shop = nullptr;
    const std::vector<Source> sources = findSources(PROJECT_FOLDER);
    for (const Source& source : sources) {
        if (source.origin != "art/popups/shop.json") continue;
        std::smatch found;
        // The match can't cross a line break, so the entry has to stay on one line in the shop's
        // sheet.
        ASSERT_TRUE(std::regex_search(source.text, found, std::regex(R"("bg_2\.png": \[[^\n]*\])")));
        line = found.str();
        // Points into sources, which is const and lives to the end of the test, so the pointer
        // stays good after the loop.
        shop = &source;
    }
    ASSERT_TRUE(shop);
    // Draws the entry alone in a new sheet, with the package and theme of the shop, since these
    // can change how it looks.
    const auto draw = [&](const std::string& entry) {
        return decodePng(
            makeFiles(readSheet(shop->origin, "{" + entry + "}", shop->package, shop->theme)).at("bg_2.png"));
    };
    const Image page = draw(line);
    const Image bare = draw(std::regex_replace(line, std::regex(R"(, "caption [^"]*")"), ""));
    // If the pattern took nothing out, both pictures would be the same and the count below would
    // be 0 whatever the caption covers.
    ASSERT_NE(line, std::regex_replace(line, std::regex(R"(, "caption [^"]*")"), "")) << "a caption";
    int covered = 0;
    // For a page 800 wide the box runs from x = 345 to 544. Twenty rows on either side of y = 360
    // take in the caption's row.
    for (int x = page.w / 2 + 45 - 100; x < page.w / 2 + 45 + 100; ++x)
        for (int y = 360 - 20; y < 360 + 20; ++y) covered += pixel(page, x, y) != pixel(bare, x, y);
    EXPECT_EQ(covered, 0);
}

}  // namespace
}  // namespace artgen
