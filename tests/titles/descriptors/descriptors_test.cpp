// Every title's descriptor against the catalogue's row for its game type and against its package, which its
// art sheet made.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

#include "core/slot_info.h"
#include "engine/files.h"
#include "engine/format.h"
#include "popups/win/jackpot_look.h"
#include "slot/layout.h"
#include "tests/titles/descriptors/packages.h"
#include "titles/registry.h"

namespace {

// Walks the registered titles and holds their data against the built-in catalogue, the files in
// their packages and tables of expected values written out here. Tests on this fixture call
// unpack() before they ask inPackage() for a file, since the answer comes from the unpacked
// folder. filesOf() turns a symbol's art into the file names to ask for. The tests under
// TitleDescriptors read the descriptors alone, so they need neither the stage nor a package. The
// tables go by game type, and a title whose type is missing from one is held to that table's
// default or left out of it, so a new title may need rows in several.
class Descriptors : public test::Packages {
protected:
    // The files that the framework makes a symbol of this kind from.
    // A symbol named in a subfolder ("SingleIcon/middle_red") is made from that folder, its animation files
    // in the folder's own "icon_ccbi/".
    static std::vector<std::string> filesOf(const slot::SymbolArt& art) {
        const std::string name = art.name;
        const std::string second = art.second;
        // For "SingleIcon/middle_red" the slash is at 10, so folder becomes "SingleIcon/" with its
        // slash kept and base "middle_red"; the Ccbi kinds then give
        // "SingleIcon/icon_ccbi/middle_red.ccbi". Without a slash folder is empty and base is the
        // whole name.
        const std::size_t slash = name.rfind('/');
        const std::string folder = slash == std::string::npos ? "" : name.substr(0, slash + 1);
        const std::string base = name.substr(folder.size());
        switch (art.kind) {
            case slot::IconKind::Frames:
            case slot::IconKind::Flip: return {name + ".plist"};
            case slot::IconKind::Border:
            // Here the second name is taken as it is written, while Ccbi2Sprite below looks for
            // its second picture in the icon_ccbi folder beside the animation.
            case slot::IconKind::TwoAni: return {name + ".plist", second + ".plist"};
            case slot::IconKind::Single: return {name + ".png"};
            case slot::IconKind::Ccbi:
            case slot::IconKind::Ccbi2:
            case slot::IconKind::Ccbi2Dimmed: return {folder + "icon_ccbi/" + base + ".ccbi"};
            case slot::IconKind::Ccbi2Sprite:
                return {folder + "icon_ccbi/" + base + ".ccbi", folder + "icon_ccbi/" + second + ".png"};
            case slot::IconKind::Own: return {name + ".ccbi"};
        }
        // Reached only by a kind that has no case above. The empty list makes the caller's loop
        // check nothing for that symbol, so a new kind needs its own case here. Leaving out a
        // default lets the compiler warn about the one that was forgotten.
        return {};
    }
};

// Its name, folder, lines bet on and reel sets a title has from its catalogue row; what it draws and plays
// must agree with them.
TEST_F(Descriptors, AgreeWithTheCatalogueAndTheArt) {
    const std::vector<CSlotInfo> catalogue = core::builtInCatalogue();
    // The coins bet on one line, and the eight lines of the base game out of more in free spins.
    const std::set<int> kBettingOtherwise{61, 88};
    // With no titles registered the loop below would pass without having checked anything.
    ASSERT_FALSE(titles::all().empty());
    for (const slot::Title* title : titles::all()) {
        SCOPED_TRACE(title->folder);
        const auto row = std::ranges::find(catalogue, title->gameType, &CSlotInfo::GetSlotType);
        // This has to be fatal, because row is dereferenced below. It ends the whole test, so the
        // titles after this one go unchecked until the row is there.
        ASSERT_NE(row, catalogue.end());
        const slot::MachineData& machine = title->machine;
        // A title describes its lines in one of two forms, and cell lines win where there are any.
        // std::ssize gives a signed count, which compares cleanly with the catalogue's number.
        const auto lines =
            machine.cellLines.empty() ? std::ssize(machine.lines) : std::ssize(machine.cellLines);
        if (!kBettingOtherwise.contains(title->gameType)) {
            EXPECT_EQ(lines, row->GetSlotBetLineCount()) << "lines drawn and bet on";
        }
        // Comparing the two truths checks both directions: a tiered title must have a
        // jackpotStyle, and a title with one must be tiered in the catalogue.
        EXPECT_EQ(title->jackpotStyle != nullptr, row->IsMultiJackpotSlot()) << "tiered jackpots";

        unpack(*title);
        const slot::Layout layout = slot::Layout::load(title->folder);
        const bool cellReels = !machine.cellLines.empty();
        // With cell lines each cell has a strip of its own: 5 reels of 3 rows need 15 strips,
        // where an ordinary machine of that size needs 5.
        EXPECT_EQ(machine.strips.reels(), cellReels ? layout.reels * layout.rows : layout.reels);
        for (const slot::CellLine& line : machine.cellLines) {
            // A cell line numbers the cells of the window from 0 in one run, so with 5 reels of 3
            // rows the highest number allowed is 14. Testing the largest entry covers the whole
            // line.
            EXPECT_LT(*std::ranges::max_element(line), layout.reels * layout.rows);
        }
        // A title with cell lines gets an empty list here, so its lines are judged once, by the
        // rule above.
        for (const slot::PayLine& line : cellReels ? slot::PayLines{} : machine.lines) {
            // Only the entries for the reels the layout has are looked at; a line may hold more
            // places than that. The iterator outlives the temporary span because it points into
            // the line itself.
            EXPECT_LT(*std::ranges::max_element(std::span(line).first(layout.reels)), layout.rows);
        }
        ASSERT_FALSE(machine.symbols.empty());
        for (const slot::SymbolArt& art : machine.symbols) {
            for (const std::string& file : filesOf(art)) EXPECT_TRUE(inPackage(*title, file)) << file;
        }
        EXPECT_FALSE(title->preload.empty());
        for (const std::string& picture : title->preload) EXPECT_TRUE(inPackage(*title, picture)) << picture;
    }
}

// The jackpot popup of each tier names only files that the package holds; some titles darken the machine
// behind it, the egg title keeps its animation looping, and Zuvero Ruridido's announcer calls the win.
TEST_F(Descriptors, EachTiersJackpotPopupFindsItsFiles) {
    constexpr int kDarkening[]{80, 83, 85, 88};
    int looks = 0;
    for (const slot::Title* title : titles::all()) {
        if (!title->jackpotStyle) continue;
        SCOPED_TRACE(title->folder);
        unpack(*title);
        ++looks;
        // Three tiers by four extras make 12 looks for each title. Tiers 3 and 4, which game types
        // 85 and 88 are asked for, come up in the table of the next test.
        for (int tier = 0; tier < 3; ++tier) {
            for (int extra = 1; extra <= 4; ++extra) {
                SCOPED_TRACE(engine::format("tier %d, extra %d", tier, extra));
                const popups::JackpotLook look = title->jackpotStyle(tier, extra);
                EXPECT_EQ(look.package, title->folder);
                // The count must be exactly 1, so a game type may stand only once in kDarkening.
                EXPECT_EQ(look.darkens, std::ranges::count(kDarkening, title->gameType) == 1);
                // Both this and the voice check below work in both directions: game type 88 must
                // name a loop and 86 a voice, and any other title must leave them empty.
                EXPECT_EQ(look.loop.empty(), title->gameType != 88);
                EXPECT_EQ(look.voice.empty(), title->gameType != 86);
                // The digits are named without an extension and the buttons with one. These paths
                // start at the package's root, whereas the animations below are relative to
                // look.folder.
                std::vector<std::string> files{look.digits + ".plist", look.myPotDigits + ".plist",
                                               look.share.normal,      look.share.pressed,
                                               look.ok.normal,         look.ok.pressed};
                for (const std::string& animation : {look.animation, look.overlay, look.loop}) {
                    // An empty name means that the look has no such part. Joined to the folder it
                    // would ask for the folder itself, so it is left out.
                    if (!animation.empty()) files.push_back(look.folder + animation);
                }
                for (const std::string& file : {look.voice, look.myPotBackground}) {
                    if (!file.empty()) files.push_back(file);
                }
                for (const std::string& file : files) EXPECT_TRUE(inPackage(*title, file)) << file;
            }
        }
    }
    // Counts the titles that have a jackpotStyle, so that one which loses it is noticed rather
    // than skipped in silence. Adding such a title means raising this number.
    EXPECT_EQ(looks, 7);

    const slot::Title* zuvero = *std::ranges::find(titles::all(), 86, &slot::Title::gameType);
    // The tier picks the letter in the file name and the extra its ending: {1, 2} gives "m" with
    // "_db", and an extra of 1 has no ending. For an extra of 6 the voice must be empty.
    const std::pair<std::pair<int, int>, std::string> voices[]{
        {{0, 1}, "sound/snd_voc_g_jackpot.mp3"},    {{0, 3}, "sound/snd_voc_g_jackpot_tp.mp3"},
        {{1, 2}, "sound/snd_voc_m_jackpot_db.mp3"}, {{2, 5}, "sound/snd_voc_s_jackpot_qt.mp3"},
        {{1, 4}, "sound/snd_voc_m_jackpot_qd.mp3"}, {{0, 6}, ""},
    };
    for (const auto& [tierAndExtra, voice] : voices) {
        EXPECT_EQ(zuvero->jackpotStyle(tierAndExtra.first, tierAndExtra.second).voice, voice)
            << tierAndExtra.first << " " << tierAndExtra.second;
    }
    // An extra of 5 lies outside the loop above, which stops at 4, so this file is looked for on
    // its own.
    EXPECT_TRUE(inPackage(*zuvero, "sound/snd_voc_s_jackpot_qt.mp3"));
}

// Each title's popup plays and shows its own files for the tier and multiple it is given.
TEST_F(Descriptors, EachTitlesJackpotPopupNamesItsOwnFiles) {
    // The animation and overlay are written with the look's folder already joined on, the other
    // names as the look gives them. An empty string means that the look must name nothing there.
    struct Case {
        int gameType, tier, extra;
        std::string animation, overlay, digits, myPotDigits, myPotBackground, share, sharePressed, ok,
            okPressed;
    };
    const Case cases[]{
        {69, 1, 1, "jackpot/jackpot_popup_8.ccbi", "", "jackpot_popup_num", "jackpot_popup_mypot", "",
         "btn_share_01.png", "btn_share_01.png", "btn_close_01.png", "btn_close_02.png"},
        {77, 0, 1, "grandjackpot/grand_jackpot_popup9.ccbi", "", "jackpot_popup_num", "jackpot_popup_mypot",
         "", "btn_share_01.png", "btn_share_01.png", "btn_ok_01.png", "btn_ok_03.png"},
        {77, 2, 1, "jackpot/pigs_jackpot_popup7.ccbi", "", "jackpot_popup_num", "jackpot_popup_mypot", "",
         "btn_share_01.png", "btn_share_01.png", "btn_ok_01.png", "btn_ok_03.png"},
        {80, 0, 1, "UI_CCBI/jackpot_popup_5.ccbi", "", "jackpot_popup_num", "jackpot_popup_mypot",
         "jackpot_popup_mypot_bg.png", "btn_share_01.png", "btn_share_02.png", "btn_ok_01.png",
         "btn_ok_02.png"},
        {80, 2, 1, "UI_CCBI/jackpot_popup_3.ccbi", "", "jackpot_popup_num", "jackpot_popup_mypot",
         "jackpot_popup_mypot_bg.png", "btn_share_01.png", "btn_share_02.png", "btn_ok_01.png",
         "btn_ok_02.png"},
        {83, 2, 1, "jackpot_popup_ccbi/rivazaduzuda_jackpot_popup7.ccbi", "", "jackpot_popup_num",
         "jackpot_popup_mypot", "jackpot_popup_mypot_bg.png", "btn_share_01.png", "btn_share_02.png",
         "btn_ok_01.png", "btn_ok_02.png"},
        {85, 0, 1, "jackpot_ccbi/max_jackpot.ccbi", "", "jackpot_popup_num", "num_mypot", "bg_mypot.png",
         "btn_share_01.png", "btn_share_02.png", "btn_ok_01.png", "btn_ok_02.png"},
        {85, 0, 3, "jackpot_ccbi/maxjackpot_multi.ccbi", "jackpot_ccbi/jackpot_x3.ccbi", "jackpot_popup_num",
         "num_mypot", "bg_mypot.png", "btn_share_01.png", "btn_share_02.png", "btn_ok_01.png",
         "btn_ok_02.png"},
        {85, 3, 2, "jackpot_ccbi/6jackpot_multi.ccbi", "jackpot_ccbi/jackpot_x2.ccbi", "jackpot_popup_num",
         "num_mypot", "bg_mypot.png", "btn_share_01.png", "btn_share_02.png", "btn_ok_01.png",
         "btn_ok_02.png"},
        {85, 4, 1, "jackpot_ccbi/5jackpot.ccbi", "", "jackpot_popup_num", "num_mypot", "bg_mypot.png",
         "btn_share_01.png", "btn_share_02.png", "btn_ok_01.png", "btn_ok_02.png"},
        {86, 0, 3, "icon_ccbi/grand-jackpot_popup_3x.ccbi", "", "payout_num", "effect/jackpot_popup_mypot",
         "effect/jackpot_popup_mypot_bg.png", "effect/btn_share_01.png", "effect/btn_share_01.png",
         "effect/btn_ok_01.png", "effect/btn_ok_01.png"},
        {86, 1, 1, "icon_ccbi/mega-jackpot_popup_1x.ccbi", "", "payout_num", "effect/jackpot_popup_mypot",
         "effect/jackpot_popup_mypot_bg.png", "effect/btn_share_01.png", "effect/btn_share_01.png",
         "effect/btn_ok_01.png", "effect/btn_ok_01.png"},
        {86, 2, 5, "icon_ccbi/super-jackpot_popup_5x.ccbi", "", "payout_num", "effect/jackpot_popup_mypot",
         "effect/jackpot_popup_mypot_bg.png", "effect/btn_share_01.png", "effect/btn_share_01.png",
         "effect/btn_ok_01.png", "effect/btn_ok_01.png"},
        {88, 0, 1, "jackpot_ccbi/jackpot_popup_10.ccbi", "", "jackpot/jackpot_popup_num",
         "jackpot/jackpot_popup_mypot", "jackpot/jackpot_popup_mypot_bg.png", "btn_share_01.png",
         "btn_share_02.png", "btn_ok_01.png", "btn_ok_02.png"},
        {88, 3, 1, "jackpot_ccbi/jackpot_popup_7.ccbi", "", "jackpot/jackpot_popup_num",
         "jackpot/jackpot_popup_mypot", "jackpot/jackpot_popup_mypot_bg.png", "btn_share_01.png",
         "btn_share_02.png", "btn_ok_01.png", "btn_ok_02.png"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(engine::format("game %d, tier %d, extra %d", c.gameType, c.tier, c.extra));
        // Each game type in the table has to be registered, since the found position is
        // dereferenced at once.
        const slot::Title* title = *std::ranges::find(titles::all(), c.gameType, &slot::Title::gameType);
        unpack(*title);
        const popups::JackpotLook look = title->jackpotStyle(c.tier, c.extra);
        EXPECT_EQ(look.folder + look.animation, c.animation);
        // The folder is joined on only when there is an overlay. Otherwise game type 85 at tier 0,
        // extra 1 would compare "jackpot_ccbi/" with the empty string and fail.
        EXPECT_EQ(look.overlay.empty() ? "" : look.folder + look.overlay, c.overlay);
        EXPECT_EQ(look.digits, c.digits);
        EXPECT_EQ(look.myPotDigits, c.myPotDigits);
        EXPECT_EQ(look.myPotBackground, c.myPotBackground);
        EXPECT_EQ(look.share.normal, c.share);
        EXPECT_EQ(look.share.pressed, c.sharePressed);
        EXPECT_EQ(look.ok.normal, c.ok);
        EXPECT_EQ(look.ok.pressed, c.okPressed);
        if (!c.myPotBackground.empty()) {
            EXPECT_TRUE(inPackage(*title, c.myPotBackground));
        }
    }
}

// The amounts of a pay-table page stand on the screen, clear of the return button, however much the page is
// scaled.
TEST_F(Descriptors, PutThePayTableAmountsOnTheScreenAndClearOfTheReturnButton) {
    const engine::Rect screen{0, 0, slot::kScreen.width, slot::kScreen.height};
    for (const slot::Title* title : titles::all()) {
        SCOPED_TRACE(title->folder);
        if (!title->payPages || title->payPages->columns.empty()) continue;
        unpack(*title);
        const slot::Layout layout = slot::Layout::load(title->folder);
        const engine::Rect back = layout.box("payReturn");
        // Counts on across the entries of a page: if two entries share page 1 and the first has 3
        // symbols, it takes columns 0 to 2 and the second starts at column 3. Restarting for each
        // entry would test the first columns twice and miss the rest.
        std::map<int, int> used;  // columns by page
        for (const slot::PayColumns& columns : title->payPages->columns) {
            const std::string own = "payPage" + std::to_string(columns.page);
            // A page may have a box of its own, such as "payPage2" for page 2; the others share
            // "payPage".
            const engine::Vec2 corner = layout.box(layout.has(own) ? own : "payPage").origin();
            // Columns marked onLayer are not scaled with the page, so their places are taken at
            // full size.
            const float scale = columns.onLayer ? 1 : title->payPages->scale;
            for (std::size_t i = 0; i < columns.symbols.size(); ++i) {
                const engine::Rect room = layout.payColumn(columns.page, used[columns.page]++);
                // The scale applies to the column's offset and size but not to the page's corner.
                // With the corner at (100, 50) and a scale of 0.8, a column at (200, 100) of 50 by
                // 20 is shown at (260, 130), 40 by 16.
                const engine::Rect shown{corner.x + room.x * scale, corner.y + room.y * scale,
                                         room.width * scale, room.height * scale};
                // Touching the screen is not enough: the four bounds require the column to lie
                // wholly inside it. The messages take 1 off because the count has already moved on
                // to the next column.
                EXPECT_TRUE(screen.intersects(shown) && shown.x >= 0 && shown.y >= 0 &&
                            shown.x + shown.width <= screen.width && shown.y + shown.height <= screen.height)
                    << "page " << columns.page << " column " << used[columns.page] - 1;
                EXPECT_FALSE(shown.intersects(back))
                    << "page " << columns.page << " column " << used[columns.page] - 1;
            }
        }
    }
}

// When a room sends no ratios, a title plays by those of its game type; the types missing here play by 0 and
// 0.
TEST(TitleDescriptors, TakeTheDefaultRatiosOfTheirGameType) {
    const std::map<int, slot::Ratios> kDefaults{
        {1, {101, 101}},  {11, {100, 94}},  {14, {98, 84}},   {15, {97, 97}},   {20, {98, 104}},
        {21, {95, 95}},   {22, {100, 103}}, {27, {100, 98}},  {28, {90, 100}},  {30, {106, 100}},
        {31, {92, 100}},  {32, {90, 86}},   {34, {100, 100}}, {35, {111, 100}}, {37, {100, 100}},
        {38, {103, 100}}, {39, {99, 100}},  {41, {100, 150}},
    };
    for (const slot::Title* title : titles::all()) {
        const auto row = kDefaults.find(title->gameType);
        // A title of an unlisted type must hold exactly the empty Ratios, so giving a title ratios
        // of its own means adding its type to the map. A listed type that no title has is never
        // looked up.
        EXPECT_EQ(title->defaultRatios, row == kDefaults.end() ? slot::Ratios{} : row->second)
            << title->folder;
    }
}

// The symbol whose line a pay-table row is priced by, where a title's pages number their rows in their own
// way.
TEST(TitleDescriptors, PricePayTableRowsByTheirOwnSymbols) {
    struct Row {
        int gameType, number, id;
    };
    // Two numbers may be priced by the same symbol: on game type 70, rows 2 and 3 both ask for
    // symbol 1 and row 4 for symbol 3.
    constexpr Row kRows[]{{34, 2, 4}, {70, 2, 1}, {70, 3, 1}, {70, 4, 3}, {72, 3, 1},
                          {72, 4, 3}, {82, 2, 1}, {82, 3, 1}, {82, 4, 3}};
    constexpr int kCount = 4;
    for (const Row& row : kRows) {
        const slot::Title* title = titles::find(row.gameType);
        ASSERT_TRUE(title && title->payPages) << row.gameType;
        std::vector<int> asked;
        // The text itself is ignored. What matters is which symbol it asks the price of, so the
        // callback notes the id and answers with a fixed amount.
        title->payPages->text(row.number, kCount, [&](int id, int) {
            asked.push_back(id);
            return Money{1};
        });
        // The braces make a list of one element, so the text must ask exactly once; a second
        // question fails even for the same id.
        EXPECT_EQ(asked, std::vector<int>{row.id}) << title->folder << " number " << row.number;
    }
}

// The room base bets of levels 1 to 4 by game type: level 4 rooms step their bets by 1, 3, 10, 25 and 50.
TEST(TitleDescriptors, KnowTheBaseBetsOfTheirRoomLevels) {
    using Bets = std::array<Money, slot::kTopBetLevel>;
    const std::map<int, std::vector<Bets>> kOwn{
        {1, {{100, 500, 4'000, 20'000}}},
        {27, {{500, 1'500, 5'000, 20'000}}},  // its own reel set knows no other
        {61, {{8'000, 20'000, 80'000, 300'000}}},
        {75, {{3'000, 6'000, 25'000, 100'000}}},
        {88, {{2'500, 7'500, 25'000, 100'000}}},
    };
    // A title without bets of its own must recognise both sets, so 500 and 600 are both level 1,
    // and 20'000 and 24'000 both level 4.
    const std::vector<Bets> kOthers{{500, 1'500, 5'000, 20'000}, {600, 1'800, 6'000, 24'000}};
    for (const slot::Title* title : titles::all()) {
        const auto own = kOwn.find(title->gameType);
        for (const Bets& bets : own == kOwn.end() ? kOthers : own->second) {
            for (int level = 1; level <= slot::kTopBetLevel; ++level) {
                // Levels count from 1 and the array from 0: level 3 of the first common set is
                // bets[2], 5'000, and betLevel() must lead from that amount back to 3.
                EXPECT_EQ(slot::betLevel(title->betLevels, bets[level - 1]), level)
                    << title->folder << " " << bets[level - 1];
            }
        }
    }
}

// An idle machine of fewer than 40 lines hides its last win, except on these game types.
TEST(TitleDescriptors, KeepTheLastWinShownOnlyWhereTheirGameTypeDoes) {
    const std::set<int> kKeeping{32, 35, 61, 64, 74, 75, 76, 80, 83, 84, 85, 86, 88};
    constexpr std::ptrdiff_t kLinesThatKeepIt = 40;
    for (const slot::Title* title : titles::all()) {
        const slot::MachineData& machine = title->machine;
        const auto lines =
            machine.cellLines.empty() ? std::ssize(machine.lines) : std::ssize(machine.cellLines);
        // Titles of 40 lines or more are passed over whatever their flag says, so listing such a
        // game type in kKeeping has no effect.
        if (lines >= kLinesThatKeepIt) continue;
        // An unlisted type must have the flag off, just as a listed one must have it on.
        EXPECT_EQ(title->quirks.keepsWinCounter, kKeeping.contains(title->gameType)) << title->folder;
    }
}

}  // namespace
