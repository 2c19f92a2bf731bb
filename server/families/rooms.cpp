// The lists that a player picks a machine from.
#include <algorithm>

#include "server/family.h"
#include "server/titles.h"

namespace server {
namespace {

constexpr int kRoomsPerPage = 3;

template <int kSeats>
void listRooms(Call& call) {
    const int kind = call.in.tinyInt();
    const int type = call.in.tinyInt();
    const Title& title = kind == kVideoPokerGame ? videoPoker() : slotTitle(type);
    call.out.shortInt(kBetLevels * kSeats);
    for (int level = 0; level < kBetLevels; ++level) {
        for (int seat = 0; seat < kSeats; ++seat) {
            const Room room = Room::atLevel(title, level, seat);
            call.out.integer(room.number()).integer(room.baseBet()).bigInt(room.jackpot(call.db));
        }
    }
}

void listVipRooms(Call& call) {
    const Title& title = slotTitle(call.in.integer());
    call.out.shortInt(Room::kVipRooms);
    for (int seat = 0; seat < Room::kVipRooms; ++seat) {
        const Room room = Room::vip(title, seat);
        call.out.integer(room.number()).shortInt(room.isTaken(call)).bigInt(room.jackpot(call.db));
    }
}

void listVipTitles(Call& call) {
    call.out.count(slotTitles());
    for (const Title& title : slotTitles()) {
        Chips largest = 0;
        for (int seat = 0; seat < Room::kVipRooms; ++seat) {
            largest = std::max(largest, Room::vip(title, seat).jackpot(call.db));
        }
        call.out.shortInt(title.type).bigInt(largest);
    }
    call.out.shortInt(1).integer(1).string(
        "   The highest bets and the biggest jackpots are waiting for you.");
}

const Enrolment kFamily({
    .tables = Room::kTables,
    .commands =
        {
            {15, listVipRooms},
            {19, listVipTitles},
            {2001, listRooms<kRoomsPerPage>},
            {2057, listRooms<Room::kPerLevel>},
        },
});

}  // namespace
}  // namespace server
