// The machine packages published on the content host.
#pragma once

#include <cstdint>

namespace core {

struct PackageRow {
    int gameType;  // 0 is the package that the video-poker games share
    const char* name;
    int version;
    // Used for a package that the asset "packages.json" does not list.
    std::int64_t zipSize;
    std::int64_t unzipSize;
    std::int64_t olderUnzipSize = 0;  // an earlier edition that still counts as installed
};

inline constexpr PackageRow kPackageTable[] = {
    {0, "videopoker", 1, 2926065, 3000595},
    {1, "classic", 2, 1885893, 2014931},
    {11, "duvivozavud", 2, 1966631, 2100041},
    {14, "daruvurudivud", 2, 2271995, 2435966},
    {15, "wild", 3, 2187395, 2309627},
    {20, "farm", 2, 3106804, 3224741},
    {21, "dadorur", 2, 3560788, 3703869},
    {22, "zorudezudadi", 2, 2351041, 2546450},
    {27, "oz", 2, 5611970, 5806656, 8642016},
    {28, "vuzuzur", 3, 5524650, 5729283},
    {30, "vodav", 2, 4980780, 5110064},
    {31, "vozize", 2, 5532138, 5786316},
    {32, "halloween", 4, 3717064, 3895373, 8097771},
    {34, "pirate", 1, 5578157, 5777827},
    {35, "pinocchio", 1, 4609001, 4662400},
    {37, "zarizidiziro", 1, 4073625, 4243833},
    {38, "rirazevaduzed", 1, 4150536, 4303580},
    {39, "zorudezudadi2", 2, 4036241, 4199577},
    {41, "daziv", 2, 5116027, 5293564},
    {42, "duderaza", 1, 6236893, 6499537},
    {43, "cocktail", 1, 6449669, 6996471},
    {44, "psyche", 1, 4578683, 4743771},
    {46, "chess", 1, 4714590, 4958117},
    {49, "diduroro", 1, 4631189, 4831734},
    {50, "carnival", 1, 4070940, 4211112},
    {51, "takers", 1, 5004802, 5196873},
    {53, "zararurader", 2, 5021369, 5181036},
    {55, "zedodedirozaro", 1, 9646640, 9987319},
    {56, "zazedudu", 1, 4886282, 5072353},
    {57, "zozizoduduzuzuz", 2, 4470287, 4676583},
    {58, "davuvoridor", 1, 9723743, 10002292},
    {60, "duzudove", 1, 6141573, 6413972},
    {61, "dezidezidori7", 2, 6399959, 6599931},
    {62, "vuvizovoruraz", 1, 7215684, 7504062},
    {63, "zadavazozavi", 1, 5514246, 5760654},
    {64, "zudovizodar", 2, 13242557, 13605007},
    {65, "divavuza", 1, 5743074, 5998362},
    {66, "zidirivuver", 2, 8195410, 8441024},
    {67, "vezizedud", 1, 9924489, 10314741},
    {68, "dedididari", 2, 6332744, 6491456},
    {69, "rizuvivudere", 2, 6514200, 6765062},
    {70, "dezoredur", 1, 9252589, 9644312},
    {71, "riruzavavu", 1, 7444835, 7645431},
    {72, "dodezorivare", 1, 8354084, 8619356},
    {73, "virerozedeviviz", 2, 12327145, 12574733},
    {74, "zedidare", 4, 3601246, 3835247},
    {75, "wildbells", 1, 2471206, 2566131},
    {76, "ridazavor", 2, 6640156, 6911261},
    {77, "ravudovudidiv", 1, 5710825, 5932597},
    {78, "davududuvaz", 1, 6554267, 6833883},
    {79, "wildswing", 1, 3678374, 3832208},
    {80, "duvoruvuzorez", 2, 9188574, 9529404},
    {81, "zozirodiveve", 2, 7677834, 7968555},
    {82, "zodedozavovavad", 1, 5805595, 6023126},
    {83, "rivazaduzuda", 1, 5490366, 5623929},
    {84, "blackhole", 1, 7114556, 7396938},
    {85, "dudovuzirarur", 1, 8542699, 8983251},
    {86, "zuveroruridido", 2, 7311257, 7618746},
    {87, "rezidadezar2", 1, 6551609, 6850910},
    {88, "zerorodev", 1, 3430151, 3549864},
};

}  // namespace core
