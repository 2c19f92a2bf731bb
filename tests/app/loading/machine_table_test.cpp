// The machine loader's table: which game types have a title, and what each preloads behind its picture.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "core/slot_info_manager.h"
#include "titles/registry.h"

namespace {

// What the table expects of one title. A preload list is held to its length and its two ends; the
// entries between them are not compared, so a change there passes as long as the count stays the
// same.
struct Row {
    int gameType;
    bool tiers;  // receives the room's five jackpot tiers
    // Counts both ends. With 1, as for type 32, first and last name the same picture.
    int preloadCount;
    // Written with the title's folder in front, as the test joins the folder, a slash and the
    // entry. Only the joined path is compared: for "oz/icon/icon_oz_a.png" it makes no difference
    // whether "icon" belongs to the folder or to the entry.
    const char* first;  // of the list, in the title's package
    const char* last;
};

// In ascending order of type. Together with kRetired it covers 1 to 88 with each number in exactly
// one of the two, so a title that is retired moves from here to there, and a new type needs a row
// here. From type 56 on, each title preloads a single picture.
constexpr Row kTitles[] = {
    {1, false, 30, "classic/bet_list.png", "classic/text_freespin.png"},
    {11, false, 15, "duvivozavud/bg_front.png", "duvivozavud/line_light.png"},
    {14, false, 36, "daruvurudivud/icon_wheel_lemon.png", "daruvurudivud/upper/x4.png"},
    {15, false, 28, "wild/bg_back.png", "wild/wild_time.png"},
    {20, false, 12, "farm/icon_farm_airplane.png", "farm/icon_farm_turnip.png"},
    {21, false, 12, "dadorur/icon_dadorur_777.png", "dadorur/icon_dadorur_wild_multi_fix.png"},
    {22, false, 14, "zorudezudadi/icon_super_7.png", "zorudezudadi/icon_super_watermelon.png"},
    {27, false, 16, "oz/icon/icon_oz_a.png", "oz/icon/icon_oz_toto.png"},
    {28, false, 16, "vuzuzur/icon_andromeda_wild.png", "vuzuzur/icon_vuzuzur_normal.png"},
    {30, false, 15, "vodav/bg_back.png", "vodav/icon_vodav_superwild.png"},
    {31, false, 12, "vozize/icon_agent_a.png", "vozize/icon_agent_undercover.png"},
    {32, false, 1, "halloween/bg_paytable.png", "halloween/bg_paytable.png"},
    {34, false, 14, "pirate/icon_pirate_gun.png", "pirate/icon_pirate_Wild.png"},
    {35, false, 4, "pinocchio/bg_back.png", "pinocchio/paytablepage.png"},
    {37, false, 12, "zarizidiziro/icon_zarizidiziro_a.png", "zarizidiziro/icon_zarizidiziro_chips.png"},
    {38, false, 14, "rirazevaduzed/icon_golden_a.png", "rirazevaduzed/icon_golden_yellow.png"},
    {39, false, 15, "zorudezudadi2/bg_back.png", "zorudezudadi2/text_freespin2.png"},
    {41, false, 11, "daziv/icon_daziv_a.png", "daziv/icon_daziv_sword.png"},
    {42, false, 10, "duderaza/icon_duderaza_ax.png", "duderaza/icon_duderaza_vase.png"},
    {43, false, 12, "cocktail/icon_cocktail_a.png", "cocktail/icon_cocktail_wild.png"},
    {44, false, 12, "psyche/icon_psyche_a.png", "psyche/icon_psyche_harp.png"},
    {46, false, 28, "chess/icon_chess_wild.png", "chess/icon_chess_s.png"},
    {49, false, 5, "diduroro/x4.png", "diduroro/icon_diduroro_jackpot.png"},
    {50, false, 3, "carnival/icon_carnival_wild.png", "carnival/icon_carnival_scatter.png"},
    {51, false, 11, "takers/icon_takers_blue.png", "takers/icon_takers_jackpot.png"},
    {53, false, 6, "zararurader/icon_zararurader_wild.png", "zararurader/icon_zararurader_jackpot.png"},
    {55, false, 12, "zedodedirozaro/icon_zedodedirozaro_wild.png", "zedodedirozaro/x2.png"},
    {56, false, 1, "zazedudu/bg_front.png", "zazedudu/bg_front.png"},
    {57, false, 1, "zozizoduduzuzuz/paytablepage.png", "zozizoduduzuzuz/paytablepage.png"},
    {58, false, 1, "davuvoridor/paytablepage.png", "davuvoridor/paytablepage.png"},
    {60, false, 1, "duzudove/paytablepage.png", "duzudove/paytablepage.png"},
    {61, false, 1, "dezidezidori7/bg_paytable.png", "dezidezidori7/bg_paytable.png"},
    {62, false, 1, "vuvizovoruraz/paytablepage.png", "vuvizovoruraz/paytablepage.png"},
    {63, false, 1, "zadavazozavi/paytablepage.png", "zadavazozavi/paytablepage.png"},
    {64, false, 1, "zudovizodar/bg_paytable.png", "zudovizodar/bg_paytable.png"},
    {65, false, 1, "divavuza/paytablepage.png", "divavuza/paytablepage.png"},
    {66, false, 1, "zidirivuver/paytablepage.png", "zidirivuver/paytablepage.png"},
    {67, false, 1, "vezizedud/bg_paytable.png", "vezizedud/bg_paytable.png"},
    {68, false, 1, "dedididari/bg_paytable.png", "dedididari/bg_paytable.png"},
    {69, true, 1, "rizuvivudere/bg_paytable.png", "rizuvivudere/bg_paytable.png"},
    {70, false, 1, "dezoredur/bg_paytable.png", "dezoredur/bg_paytable.png"},
    {71, false, 1, "riruzavavu/bg_paytable.png", "riruzavavu/bg_paytable.png"},
    {72, false, 1, "dodezorivare/paytablepage.png", "dodezorivare/paytablepage.png"},
    {73, false, 1, "virerozedeviviz/paytablepage.png", "virerozedeviviz/paytablepage.png"},
    {74, false, 1, "zedidare/bg_paytable.png", "zedidare/bg_paytable.png"},
    {75, false, 1, "wildbells/bg_front.png", "wildbells/bg_front.png"},
    {76, false, 1, "ridazavor/bg_front.png", "ridazavor/bg_front.png"},
    {77, true, 1, "ravudovudidiv/bg_front.png", "ravudovudidiv/bg_front.png"},
    {78, false, 1, "davududuvaz/bg_front.png", "davududuvaz/bg_front.png"},
    {79, false, 1, "wildswing/bg_front.png", "wildswing/bg_front.png"},
    {80, true, 1, "duvoruvuzorez/bg_front.png", "duvoruvuzorez/bg_front.png"},
    {81, false, 1, "zozirodiveve/bg_front.png", "zozirodiveve/bg_front.png"},
    {82, false, 1, "zodedozavovavad/bg_paytable.png", "zodedozavovavad/bg_paytable.png"},
    {83, true, 1, "rivazaduzuda/bg_front.png", "rivazaduzuda/bg_front.png"},
    {84, false, 1, "blackhole/bg_front.png", "blackhole/bg_front.png"},
    {85, true, 1, "dudovuzirarur/bg_front.png", "dudovuzirarur/bg_front.png"},
    {86, true, 1, "zuveroruridido/bg_paytable.png", "zuveroruridido/bg_paytable.png"},
    {87, false, 1, "rezidadezar2/bg_front.png", "rezidadezar2/bg_front.png"},
    {88, true, 1, "zerorodev/bg_front.png", "zerorodev/bg_front.png"},
};

// Numbers that must find no title at all. The loading tests take 2 and 59 from this range to see
// how the loader gets back to the lobby without one.
constexpr int kRetired[] = {2,  3,  4,  5,  6,  7,  8,  9,  10, 12, 13, 16, 17, 18, 19,
                            23, 24, 25, 26, 29, 33, 36, 40, 45, 47, 48, 52, 54, 59};

// Checks the registry in both directions: a listed title has to be found with its own data, and a
// retired number has to find nothing. Types in neither table are not looked at.
TEST(MachineTable, EveryTitlePreloadsItsOwnListAndRetiredTypesHaveNone) {
    for (const Row& row : kTitles) {
        const slot::Title* title = titles::find(row.gameType);
        // An assertion and not an expectation, because the pointer is dereferenced from the next
        // line on. A failure ends the whole test, so later rows and the retired types are then not
        // checked.
        ASSERT_NE(title, nullptr) << row.gameType;
        // Also guards the calls of front() and back(), which are undefined on an empty list: each
        // row expects at least one entry, so a list that passes here has one. std::ssize gives a
        // signed length to compare with the int.
        ASSERT_EQ(std::ssize(title->preload), row.preloadCount) << row.gameType;
        EXPECT_EQ(title->folder + "/" + title->preload.front(), row.first) << row.gameType;
        EXPECT_EQ(title->folder + "/" + title->preload.back(), row.last) << row.gameType;
        // A title has tiers if it has a jackpot style. For 69 the pointer must be set, for 68 it
        // must be null.
        EXPECT_EQ(title->jackpotStyle != nullptr, row.tiers) << row.gameType;
        // The slot manager answers the same question by game type and has to agree with the title;
        // a title given a style in one place only fails one of the two checks.
        EXPECT_EQ(CSlotInfoManager::sharedInstance()->IsMultiJackpotSlot(row.gameType), row.tiers)
            << row.gameType;
    }
    // Nothing is dereferenced here, so an expectation is enough, and each retired number that
    // still finds a title is reported by its type in a single run.
    for (int type : kRetired) EXPECT_EQ(titles::find(type), nullptr) << type;
}

}  // namespace
