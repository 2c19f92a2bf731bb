#include "server/titles.h"

#include <algorithm>

namespace server {
namespace {

constexpr BaseBets kUsualBets{200, 500, 1500, 5000, 20000};
constexpr BaseBets kHigherBets{240, 600, 1800, 6000, 24000};
constexpr TierShares kNoJackpot{};
constexpr TierShares kFiveTiers{60, 27, 9, 3, 1};

constexpr Title kVideoPoker{0, "videopoker", {1000, 5000, 10000, 50000, 100000}};

constexpr Title kSlots[] = {
    {1, "classic", {50, 100, 500, 4000, 20000}},
    {11, "duvivozavud", kUsualBets},
    {14, "daruvurudivud", kUsualBets},
    {15, "wild", kUsualBets},
    {20, "farm", kUsualBets},
    {21, "dadorur", kUsualBets},
    {22, "zorudezudadi", kUsualBets},
    {27, "oz", kUsualBets, {100}, true},
    {28, "vuzuzur", kUsualBets},
    {30, "vodav", kUsualBets},
    {31, "vozize", kUsualBets},
    {32, "halloween", kUsualBets},
    {34, "pirate", kUsualBets},
    {35, "pinocchio", kUsualBets},
    {37, "zarizidiziro", kUsualBets},
    {38, "rirazevaduzed", kUsualBets},
    {39, "zorudezudadi2", kUsualBets},
    {41, "daziv", kUsualBets},
    {42, "duderaza", kUsualBets},
    {43, "cocktail", kUsualBets},
    {44, "psyche", kUsualBets},
    {46, "chess", kUsualBets},
    {49, "diduroro", kHigherBets},
    {50, "carnival", kUsualBets},
    {51, "takers", kHigherBets},
    {53, "zararurader", kUsualBets},
    {55, "zedodedirozaro", kHigherBets},
    {56, "zazedudu", kHigherBets},
    {57, "zozizoduduzuzuz", kUsualBets},
    {58, "davuvoridor", kUsualBets},
    {60, "duzudove", kUsualBets},
    {61, "dezidezidori7", {3000, 8000, 20000, 80000, 300000}, kNoJackpot},
    {62, "vuvizovoruraz", kUsualBets},
    {63, "zadavazozavi", kUsualBets},
    {64, "zudovizodar", kHigherBets},
    {65, "divavuza", kUsualBets},
    {66, "zidirivuver", kUsualBets},
    {67, "vezizedud", kUsualBets},
    {68, "dedididari", kUsualBets},
    {69, "rizuvivudere", kHigherBets, kFiveTiers},
    {70, "dezoredur", kUsualBets},
    {71, "riruzavavu", kUsualBets},
    {72, "dodezorivare", kUsualBets},
    {73, "virerozedeviviz", kUsualBets},
    {74, "zedidare", kHigherBets},
    {75, "wildbells", {1000, 3000, 6000, 25000, 100000}, kNoJackpot},
    {76, "ridazavor", kHigherBets},
    {77, "ravudovudidiv", kUsualBets, kFiveTiers},
    {78, "davududuvaz", kUsualBets},
    {79, "wildswing", kHigherBets, kNoJackpot},
    {80, "duvoruvuzorez", kHigherBets, {70, 25, 5}},
    {81, "zozirodiveve", kUsualBets},
    {82, "zodedozavovavad", kUsualBets},
    {83, "rivazaduzuda", kHigherBets, kFiveTiers},
    {84, "blackhole", kHigherBets},
    {85, "dudovuzirarur", kHigherBets, {50, 20, 15, 10, 5}},
    {86, "zuveroruridido", kHigherBets, {50, 30, 20}},
    {87, "rezidadezar2", kUsualBets},
    {88, "zerorodev", {1000, 2500, 7500, 25000, 100000}, kFiveTiers},
};

constexpr int kFirstVipRoom = 101;
constexpr Chips kStartingJackpotInBets = 5000;
constexpr Chips kPercent = 100;

}  // namespace

std::span<const Title> slotTitles() { return kSlots; }

const Title& slotTitle(int type) {
    const auto found = std::ranges::find(kSlots, type, &Title::type);
    require(found != std::end(kSlots));
    return *found;
}

GameKind gameKindOf(int gameType) {
    return std::ranges::count(kSlots, gameType, &Title::type) > 0 ? kSlotGame : kVideoPokerGame;
}

const Title& videoPoker() { return kVideoPoker; }

bool isPlayable(const Books& books, const Title& title) {
    std::error_code missing;
    for (const auto& version :
         std::filesystem::directory_iterator(books.content / "mobile/download", missing)) {
        if (std::filesystem::exists(version.path() / (std::string(title.package) + ".zip"), missing))
            return true;
    }
    return false;
}

Room::Room(const Title& title, std::int64_t number) : m_title(&title), m_number(1) {
    const bool ordinary = number >= 1 && number <= kPerLevel * kBetLevels;
    const bool vip = number >= kFirstVipRoom && number < kFirstVipRoom + kVipRooms;
    if (ordinary || vip) m_number = static_cast<int>(number);
}

Room Room::atLevel(const Title& title, int level, int seat) { return {title, 1 + level * kPerLevel + seat}; }

Room Room::vip(const Title& title, int seat) { return {title, kFirstVipRoom + seat}; }

int Room::baseBet() const { return m_title->bets[std::min((m_number - 1) / kPerLevel, kBetLevels - 1)]; }

bool Room::isTaken(const Call& call) const {
    return std::ranges::any_of(call.sessions, [&](const Session& other) {
        return other.player != call.player.id && other.gameType == m_title->type && other.room == m_number;
    });
}

void Room::enter(Call& call) const {
    require(!isTaken(call), Error::RoomOccupied);
    call.session.gameType = m_title->type;
    call.session.room = m_number;
}

Chips Room::jackpot(Database& db, int tier) const {
    const Chips start = baseBet() * kStartingJackpotInBets * m_title->tiers.at(tier);
    const auto grown =
        db.value("SELECT grown_hundredths FROM jackpots WHERE game_type = ? AND room = ? AND tier = ?",
                 m_title->type, m_number, tier);
    return (start + grown.value_or(0)) / kPercent;
}

void Room::growJackpot(Database& db, Chips amount) const {
    for (int tier = 0; tier < kJackpotTiers && m_title->tiers[tier] > 0; ++tier) {
        addToTier(db, tier, amount * m_title->tiers[tier]);
    }
}

void Room::payJackpot(Database& db, int tier, Chips amount) const { addToTier(db, tier, -amount * kPercent); }

void Room::addToTier(Database& db, int tier, Chips hundredths) const {
    db.run(R"(INSERT INTO jackpots VALUES (?1, ?2, ?3, max(?4, 0))
              ON CONFLICT DO UPDATE SET grown_hundredths = min(max(grown_hundredths + ?4, 0), 1000000000000000000))",
           m_title->type, m_number, tier, hundredths);
}

}  // namespace server
