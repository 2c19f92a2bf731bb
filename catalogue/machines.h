// The slot machines on offer, a row each: the one place that states a machine's facts. The game's catalogue
// and the local server are both built from these rows, so the header holds plain values and includes only the
// standard library.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <numeric>

namespace catalogue {

// The base bets of a machine's five levels of rooms, lowest first.
using Bets = std::array<int, 5>;
// Below kStandardBets in the first four levels and equal to it in the last.
inline constexpr Bets kClassicBets{50, 100, 500, 4'000, 20'000};
// Shared by rows of 20 to 50 lines, so the same level costs more on a machine with more lines: 200
// × 20 is 4,000, 200 × 50 is 10,000.
inline constexpr Bets kStandardBets{200, 500, 1'500, 5'000, 20'000};
// Each level is 1.2 times that of kStandardBets. 240 × 25 is 6,000, the same as 200 × 30, which
// puts 25 lines on a par with 30 lines at the standard bets.
inline constexpr Bets kRaisedBets{240, 600, 1'800, 6'000, 24'000};
// Few lines need large bets for a comparable stake: 3 × 300,000 is 900,000, the same as 9 ×
// 100,000 at the top of kNineLineBets.
inline constexpr Bets kThreeLineBets{3'000, 8'000, 20'000, 80'000, 300'000};
// Five times kStandardBets, so that 8 lines come to what 40 lines do there: 1,000 × 8 and 200 × 40
// are both 8,000.
inline constexpr Bets kEightLineBets{1'000, 2'500, 7'500, 25'000, 100'000};
// Differs from kEightLineBets only in the second level, 3,000 for 2,500, and the third, 6,000 for
// 7,500.
inline constexpr Bets kNineLineBets{1'000, 3'000, 6'000, 25'000, 100'000};

// The percentage of a room's jackpot growth that each tier takes, top tier first. A machine without a jackpot
// has no share, one with a single jackpot one share; more than one are tiered jackpots.
using TierShares = std::array<int, 5>;
// All five shares are 0, which checks::whole accepts as the one sum other than 100.
inline constexpr TierShares kNoJackpot{};
// Shares left out of the braces are 0, so this is {100, 0, 0, 0, 0}.
inline constexpr TierShares kOneTier{100};
// 60 + 27 + 9 + 3 + 1 is 100, with no 0 to end the list. Of a growth of 1,000 the tiers take 600,
// 270, 90, 30 and 10.
inline constexpr TierShares kFiveTiers{60, 27, 9, 3, 1};

// What is published of a machine's package: its version on the content host and its sizes, used where the
// asset "packages.json" does not list it.
struct Published {
    int version;
    // The rows fill these fields by position, so swapped sizes would compile. As a check by eye,
    // the unzipped size is the larger one in every row.
    std::int64_t zipSize;
    std::int64_t unzipSize;
    // Rows that leave it out have 0. Type 27 unzips to 5,806,656 now and to 8,642,016 in the
    // earlier edition, so a comparison with unzipSize alone would not recognise the older one.
    std::int64_t olderUnzipSize = 0;  // an earlier edition that still counts as installed
};

// What only a few machines have.
struct Extras {
    // Unlike the picture names in Machine, this is a path with folder and extension. Only type 83
    // gives one.
    const char* downloadPicture = "";
    float loadingScale = 1;      // of the loading pictures, for those drawn small
    // Multiplies the stake along with the lines: type 71 has 2 sets of 25 lines, so a line bet of
    // 200 costs 200 × 25 × 2 = 10,000 a spin, not 5,000.
    int reelSets = 1;            // that each play the lines, a spin paying for each
    // Only type 27 sets it. A row that names several extras must name them in the order declared
    // here, as C++20 requires of designated initialisers.
    bool fourWildRooms = false;  // every second room pays its jackpot for four wilds from the left
};

// An aggregate that the rows fill by position. Neighbouring strings share a type, so a picture in
// the wrong place still compiles. A field that few rows need belongs in Extras, which the others
// can leave out; one put in the middle here would shift the values of every row.
struct Machine {
    // Not the row's place in the table: numbers are skipped, so type 11 stands at index 1. Look a
    // machine up by this value, never by using it as an index.
    int type;
    const char* name;
    // Stated rather than derived from the name, since the two can be unrelated: type 43 is
    // "Vudoduda Zuved" but its folder is "cocktail".
    const char* systemName;  // the folder of its package, and the package's name
    int lines;               // that the line bet is multiplied by
    Bets bets;
    // One of the named sets or shares of the row's own, such as {70, 25, 5} for type 80, which
    // leaves the last two tiers at 0.
    TierShares jackpot;
    // Not always systemName in capitals: type 21 is "dadorur" but has "PHAROH", and type 42 has an
    // underscore that its folder lacks. It can't be computed from the other fields.
    const char* event;
    Published package;
    // Picture names, without the folder, prefix and extension that each kind shares.
    const char* thumb;
    // The ending is written out because it varies, "_gray" in some rows and "_grey" in others,
    // such as types 74 and 78.
    const char* grayThumb;
    // May contain a space, as "wild bells" does for type 75, or differ from the row's other
    // pictures: type 14 has "wealth" here and "wheel" for loading.
    const char* machine;
    const char* loading;
    // Ends in "_bw", "_gray" or "_grey" depending on the row; for type 60 it is the same name as
    // grayThumb, "jelly_gray".
    const char* grayLoading;
    // The default lets a row stop after grayLoading and still get a scale of 1 and a single reel
    // set.
    Extras extras = {};
};

// In ascending order of type.
// clang-format off
inline constexpr Machine kMachines[] = {
    {1, "Varudoz", "classic", 20, kClassicBets, kOneTier, "CLASSIC", {2, 1885893, 2014931},
     "classic_color", "classic_gray", "classic", "classic", "classic_bw"},
    {11, "Duvivo Zavud", "duvivozavud", 20, kStandardBets, kOneTier, "DUVIVOZAVUD", {2, 1966631, 2100041},
     "double_color", "double_gray", "duvivozavud", "duvivozavud", "duvivozavud_bw"},
    {14, "Daruv ur Udivud", "daruvurudivud", 20, kStandardBets, kOneTier, "WHEEL", {2, 2271995, 2435966},
     "wheel_color", "wheel_gray", "wealth", "wheel", "wheel_bw"},
    {15, "Dazi Dazi", "wild", 20, kStandardBets, kOneTier, "WILD", {3, 2187395, 2309627},
     "wildwild_color", "wildwild_gray", "wild", "wild", "wild_bw"},
    {20, "Farm", "farm", 25, kStandardBets, kOneTier, "FARM", {2, 3106804, 3224741},
     "farm_color", "farm_gray", "farm", "farm", "farm_bw"},
    {21, "Dadorur", "dadorur", 25, kStandardBets, kOneTier, "PHAROH", {2, 3560788, 3703869},
     "dadorur_color", "dadorur_gray", "dadorur", "dadorur", "dadorur_bw"},
    {22, "Zorud Ezudadi", "zorudezudadi", 25, kStandardBets, kOneTier, "ZORUDEZUDADI", {2, 2351041, 2546450},
     "zorudezudadi_color", "zorudezudadi_gray", "zorudezudadi", "zorudezudadi", "zorudezudadi_bw"},
    {27, "Oz", "oz", 25, kStandardBets, kOneTier, "OZ", {2, 5611970, 5806656, 8642016},
     "oz_color", "oz_gray", "oz", "oz", "oz_bw", {.fourWildRooms = true}},
    {28, "Vuzuzur", "vuzuzur", 25, kStandardBets, kOneTier, "VUZUZUR", {3, 5524650, 5729283},
     "vuzuzur_color", "vuzuzur_gray", "vuzuzur", "vuzuzur", "vuzuzur_bw"},
    {30, "Vodav", "vodav", 25, kStandardBets, kOneTier, "VODAV", {2, 4980780, 5110064},
     "vodav_color", "vodav_gray", "vodav", "vodav", "vodav_bw"},
    {31, "Voziz E", "vozize", 25, kStandardBets, kOneTier, "VOZIZE", {2, 5532138, 5786316},
     "vozize_color", "vozize_gray", "vozize", "vozize", "vozize_bw", {.loadingScale = 1.2f}},
    {32, "Halloween", "halloween", 25, kStandardBets, kOneTier, "HALLOWEEN", {4, 3717064, 3895373, 8097771},
     "halloween_color", "halloween_gray", "halloween", "halloween", "halloween_bw"},
    {34, "Pirate", "pirate", 25, kStandardBets, kOneTier, "PIRATE", {1, 5578157, 5777827},
     "pirate_color", "pirate_gray", "pirate", "pirate", "pirate_bw"},
    {35, "Pinocchio", "pinocchio", 25, kStandardBets, kOneTier, "PINOCCHIO", {1, 4609001, 4662400},
     "pinocchio_color", "pinocchio_gray", "pinocchio", "pinocchio", "pinocchio_bw"},
    {37, "Zariz id Iziro", "zarizidiziro", 25, kStandardBets, kOneTier, "ZARIZIDIZIRO", {1, 4073625, 4243833},
     "zarizidiziro_color", "zarizidiziro_gray", "zarizidiziro", "zarizidiziro", "zarizidiziro_bw"},
    {38, "Riraze Vaduzed", "rirazevaduzed", 25, kStandardBets, kOneTier, "RIRAZEVADUZED", {1, 4150536, 4303580},
     "golden_color", "golden_gray", "golden", "golden", "golden_bw"},
    {39, "Zorud Ezudadi 2", "zorudezudadi2", 25, kStandardBets, kOneTier, "ZORUDEZUDADI2", {2, 4036241, 4199577},
     "zorudezudadi2_color", "zorudezudadi2_gray", "zorudezudadi2", "zorudezudadi2", "zorudezudadi2_bw"},
    {41, "Daziv Dazi", "daziv", 40, kStandardBets, kOneTier, "DAZIV", {2, 5116027, 5293564},
     "daziv_color", "daziv_gray", "daziv", "daziv", "daziv_bw"},
    {42, "Duder Aza", "duderaza", 25, kStandardBets, kOneTier, "DUDER_AZA", {1, 6236893, 6499537},
     "duderaza_color", "duderaza_gray", "duderaza", "duderaza", "duderaza_bw"},
    {43, "Vudoduda Zuved", "cocktail", 25, kStandardBets, kOneTier, "COCKTAIL", {1, 6449669, 6996471},
     "cocktail_color", "cocktail_gray", "cocktail", "cocktail", "cocktail_bw"},
    {44, "Psyche", "psyche", 40, kStandardBets, kOneTier, "PSYCHE", {1, 4578683, 4743771},
     "psyche_color", "psyche_gray", "psyche", "psyche", "psyche_bw"},
    {46, "Zeved", "chess", 40, kStandardBets, kOneTier, "CHESS", {1, 4714590, 4958117},
     "chess_color", "chess_gray", "chess", "chess", "chess_bw"},
    {49, "Didu Roro", "diduroro", 25, kRaisedBets, kOneTier, "DIDURORO", {1, 4631189, 4831734},
     "diduroro_color", "diduroro_gray", "diduroro", "diduroro", "diduroro_bw"},
    {50, "Zovuzore", "carnival", 40, kStandardBets, kOneTier, "CARNIVAL", {1, 4070940, 4211112},
     "carnival_color", "carnival_gray", "carnival", "carnival", "carnival_bw"},
    {51, "Darizu", "takers", 25, kRaisedBets, kOneTier, "TAKERS", {1, 5004802, 5196873},
     "takers_color", "takers_gray", "takers", "takers", "takers_bw"},
    {53, "Zarar ura Der", "zararurader", 40, kStandardBets, kOneTier, "ZARARURADER", {2, 5021369, 5181036},
     "zararurader_color", "zararurader_gray", "zararurader", "zararurader", "zararurader_bw"},
    {55, "Zedodedi Rozaro", "zedodedirozaro", 25, kRaisedBets, kOneTier, "ZEDODEDI_ROZARO", {1, 9646640, 9987319},
     "zedodedi_rozaro_color", "zedodedi_rozaro_gray", "zedodedi_rozaro", "zedodedi_rozaro", "zedodedi_rozaro_bw"},
    {56, "Zazedudu", "zazedudu", 25, kRaisedBets, kOneTier, "ZAZEDUDU", {1, 4886282, 5072353},
     "zazedudu_color", "zazedudu_gray", "zazedudu", "zazedudu", "zazedudu_bw"},
    {57, "Zozizo du duz Uzuz", "zozizoduduzuzuz", 40, kStandardBets, kOneTier, "CHEESE", {2, 4470287, 4676583},
     "cheese_color", "cheese_gray", "cheese", "cheese", "cheese_bw"},
    {58, "Davuvor Idor", "davuvoridor", 40, kStandardBets, kOneTier, "DAVUVORIDOR", {1, 9723743, 10002292},
     "vampire_color", "vampire_gray", "davuvoridor", "davuvoridor", "davuvoridor_gray"},
    {60, "Duzud Ove", "duzudove", 40, kStandardBets, kOneTier, "DUZUDOVE", {1, 6141573, 6413972},
     "jelly_color", "jelly_gray", "jelly", "jelly", "jelly_gray"},
    {61, "Dezide Zidori 7", "dezidezidori7", 3, kThreeLineBets, kNoJackpot, "DEZIDEZIDORI7", {2, 6399959, 6599931},
     "dezidezidori7_color", "dezidezidori7_gray", "dezidezidori7", "dezidezidori7", "dezidezidori7_gray"},
    {62, "Vuvizo Voruraz", "vuvizovoruraz", 40, kStandardBets, kOneTier, "VUVIZOVORURAZ", {1, 7215684, 7504062},
     "Vuvizovoruraz_color", "Vuvizovoruraz_gray", "Vuvizovoruraz", "Vuvizovoruraz", "Vuvizovoruraz_gray"},
    {63, "Zadav Azozavi", "zadavazozavi", 40, kStandardBets, kOneTier, "ZADAVAZOZAVI", {1, 5514246, 5760654},
     "snowman_color", "snowman_gray", "snowman", "snowman", "snowman_gray"},
    {64, "Zudovi Zodar", "zudovizodar", 25, kRaisedBets, kOneTier, "ZUDOVIZODAR", {2, 13242557, 13605007},
     "zudovizodar_color", "zudovizodar_gray", "zudovizodar", "zudovizodar", "zudovizodar_gray"},
    {65, "Di Va Vuza", "divavuza", 40, kStandardBets, kOneTier, "DIVAVUZA", {1, 5743074, 5998362},
     "Divavuza_color", "Divavuza_gray", "Divavuza", "Divavuza", "Divavuza_gray"},
    {66, "The Zidir Ivuver", "zidirivuver", 50, kStandardBets, kOneTier, "ZIDIRIVUVER", {2, 8195410, 8441024},
     "wizard_color", "wizard_gray", "wizard", "wizard", "wizard_gray"},
    {67, "Veziz Edud", "vezizedud", 40, kStandardBets, kOneTier, "VEZIZ_EDUD", {1, 9924489, 10314741},
     "vezizedud_color", "vezizedud_gray", "vezizedud", "vezizedud", "vezizedud_bw"},
    {68, "Dedidi Dari", "dedididari", 40, kStandardBets, kOneTier, "DEDIDIDARI", {2, 6332744, 6491456},
     "Dedididari_color", "Dedididari_gray", "Dedididari", "Dedididari", "Dedididari_gray"},
    {69, "Rizuvivu Dere", "rizuvivudere", 25, kRaisedBets, kFiveTiers, "RIZUVIVUDERE", {2, 6514200, 6765062},
     "rizuvivudere_color", "rizuvivudere_gray", "star", "rizuvivudere", "rizuvivudere_bw"},
    {70, "Dezoredur", "dezoredur", 40, kStandardBets, kOneTier, "DEZOREDUR", {1, 9252589, 9644312},
     "dezoredur_color", "dezoredur_gray", "dezoredur", "dezoredur", "dezoredur_bw"},
    {71, "Riru Zavavu", "riruzavavu", 25, kStandardBets, kOneTier, "RIRUZAVAVU", {1, 7444835, 7645431},
     "Riruzavavu_color", "Riruzavavu_gray", "Riruzavavu", "Riruzavavu", "Riruzavavu_bw", {.reelSets = 2}},
    {72, "Dodez Orivare", "dodezorivare", 40, kStandardBets, kOneTier, "DODEZORIVARE", {1, 8354084, 8619356},
     "bison_color", "bison_gray", "bison", "bison", "bison_bw"},
    {73, "Vireroz'e Deviviz", "virerozedeviviz", 50, kStandardBets, kOneTier, "VIREROZEDEVIVIZ", {2, 12327145, 12574733},
     "mermaid_color", "mermaid_gray", "mermaid", "mermaid", "mermaid_bw"},
    {74, "Zedi Dare", "zedidare", 30, kRaisedBets, kOneTier, "ZEDIDARE", {4, 3601246, 3835247},
     "Zedidare_color", "Zedidare_grey", "zedidare", "Zedidare", "Zedidare_grey"},
    {75, "Dazi Bells", "wildbells", 9, kNineLineBets, kNoJackpot, "WILDBELLS", {1, 2471206, 2566131},
     "wildbells_color", "wildbells_gray", "wild bells", "wildbells", "wildbells_bw"},
    {76, "Ridaz Avor", "ridazavor", 25, kRaisedBets, kOneTier, "RIDAZAVOR", {2, 6640156, 6911261},
     "fairy_color", "fairy_gray", "fairy", "fairy", "fairy_gray"},
    {77, "Ravud Ovudidiv", "ravudovudidiv", 40, kStandardBets, kFiveTiers, "RAVUDOVUDIDIV", {1, 5710825, 5932597},
     "ravudovudidiv", "ravudovudidiv_gray", "ravudovudidiv", "ravudovudidiv", "ravudovudidiv_bw"},
    {78, "Davudu Duvaz", "davududuvaz", 40, kStandardBets, kOneTier, "DAVUDUDUVAZ", {1, 6554267, 6833883},
     "davududuvaz_color", "davududuvaz_grey", "davududuvaz", "davududuvaz", "davududuvaz_grey"},
    {79, "Dazi Swing", "wildswing", 27, kRaisedBets, kNoJackpot, "WILDSWING", {1, 3678374, 3832208},
     "wildswing_color", "wildswing_gray", "wild swing", "wildswing", "wildswing_bw"},
    {80, "Duvoruvuz Orez", "duvoruvuzorez", 25, kRaisedBets, {70, 25, 5}, "DUVORUVUZOREZ", {2, 9188574, 9529404},
     "duvoruvuzorez", "duvoruvuzorez_gray", "duvoruvuzorez", "duvoruvuzorez", "duvoruvuzorez_bw"},
    {81, "Zoziro Diveve", "zozirodiveve", 40, kStandardBets, kOneTier, "ZOZIRODIVEVE", {2, 7677834, 7968555},
     "zozirodiveves_color", "zozirodiveves_grey", "zozirodiveves", "zozirodiveves", "zozirodiveves_grey"},
    {82, "Zoded Ozavovavad", "zodedozavovavad", 40, kStandardBets, kOneTier, "ZODEDOZAVOVAVAD", {1, 5805595, 6023126},
     "polar_color", "polar_gray", "polar", "polar", "polar_gray"},
    {83, "RivaZaduzuda", "rivazaduzuda", 25, kRaisedBets, kFiveTiers, "RIVAZADUZUDA", {1, 5490366, 5623929},
     "rivazaduzuda", "rivazaduzuda_gray", "rivazaduzuda", "rivazaduzuda", "rivazaduzuda_bw",
     {.downloadPicture = "game/downloadImage/download_rivazaduzuda.png"}},
    {84, "Riradidaz", "blackhole", 25, kRaisedBets, kOneTier, "BLACKHOLE", {1, 7114556, 7396938},
     "blackhole", "blackhole_grey", "blackhole", "blackhole", "blackhole_grey"},
    {85, "DudovuziRarur", "dudovuzirarur", 30, kRaisedBets, {50, 20, 15, 10, 5}, "DUDOVUZIRARUR", {1, 8542699, 8983251},
     "Dudovuzi Rarur_color", "Dudovuzi Rarur_gray", "Dudovuzi Rarur", "Dudovuzi Rarur", "Dudovuzi Rarur_bw"},
    {86, "Zuvero Ruridido", "zuveroruridido", 25, kRaisedBets, {50, 30, 20}, "ZUVERORURIDIDO", {2, 7311257, 7618746},
     "diamond", "diamond_gray", "diamond", "diamond", "diamond_bw"},
    {87, "RezidaDezar2", "rezidadezar2", 40, kStandardBets, kOneTier, "REZIDADEZAR2", {1, 6551609, 6850910},
     "rezidadezar2", "rezidadezar2_grey", "rezidadezar2", "rezidadezar2", "rezidadezar2_grey"},
    {88, "ZerorOdev", "zerorodev", 8, kEightLineBets, kFiveTiers, "ZERORODEV", {1, 3430151, 3549864},
     "zerorodev", "zerorodev_grey", "zerorodev", "zerorodev", "zerorodev_grey"},
};
// clang-format on

namespace checks {

// Equal neighbours fail as well, so no type can appear twice: 37 before 38 passes, a second 38
// does not. Comparing neighbours is enough, because the order carries over from pair to pair.
constexpr bool ascending() {
    for (std::size_t i = 1; i < std::size(kMachines); ++i)
        if (kMachines[i - 1].type >= kMachines[i].type) return false;
    return true;
}

// A room's jackpot grows by the shares in front of the first empty one, which make it whole.
constexpr bool whole(const TierShares& shares) {
    // Where the tiers in use end: index 3 for {70, 25, 5, 0, 0}, index 0 for kNoJackpot, and the
    // array's end for kFiveTiers, which has no 0.
    const auto* empty = std::find(shares.begin(), shares.end(), 0);
    const int sum = std::accumulate(shares.begin(), empty, 0);
    // A share behind the first 0 would never be counted, so {60, 0, 40} is refused although its
    // numbers make 100. {60, 30} is refused because 10 percent of the growth would go to no tier.
    // With all five tiers in use, the range given to all_of is empty and the result is true.
    return std::all_of(empty, shares.end(), [](int share) { return share == 0; }) &&
           (sum == 100 || empty == shares.begin());
}

}  // namespace checks

// Evaluated by the compiler wherever the header is included, so a row out of order stops the build
// instead of misleading a search at run time.
static_assert(checks::ascending());
// Goes through the rows rather than the named sets, so that shares written directly into a row,
// such as {50, 30, 20}, are checked too.
static_assert(std::all_of(std::begin(kMachines), std::end(kMachines),
                          [](const Machine& machine) { return checks::whole(machine.jackpot); }));

}  // namespace catalogue
