// The news list. A message keeps its number for good, since devices remember which ones were read.
#include <algorithm>
#include <array>

#include "server/events.h"
#include "server/family.h"
#include "server/titles.h"

namespace server {
namespace {

struct Message {
    int id;
    const char* banner;
    const char* title;
    const char* text;
    int gameType = 0;  // of the machine it leads to
};

// Newest first. A new message needs a number above all the others, or devices that have read the
// latest one will not count it as unseen. The array's size must grow with the list: too small does
// not compile, and too large leaves entries whose texts are null.
constexpr std::array<Message, 5> kNews{{
    {5, "jackpots", "Five jackpots, one machine",
     "Rizuvivu Dere pays five tiers of jackpots. Which one will be yours?", 69},
    {4, "friends", "Better with friends",
     "Post your picture on the Friend Me board, and send your friends a free gift every day."},
    {3, "classic", "The classic is back", "Sevens, bars and twenty lines: take a seat at Varudoz.", 1},
    {2, "wheel", "A free spin every day",
     "Turn the daily wheel in the lobby. The higher your level, the larger the bonus."},
    {1, "welcome", "Welcome to Velmora Casino",
     "Your first chips are on the house. Pick a machine, and good luck!"},
}};

void listNews(Call& call) {
    call.out.count(kNews);
    for (const Message& news : kNews) {
        call.out.integer(news.id)
            .string(news.title)
            .string(call.books.webUrl + "/news/" + news.banner + ".png");
        call.out.string(news.text)
            .tinyInt(news.gameType ? gameKindOf(news.gameType) : 0)
            .tinyInt(news.gameType);
        call.out.string("");  // the date, which the game doesn't show
    }
}

template <class Reply>
void countUnseen(Books&, Reply& reply) {
    // Numbers stand in for dates: with 3 as the last one read, messages 4 and 5 are unseen, and
    // with 0 all five are. Both replies that carry this count share the code.
    reply.newMessages = static_cast<int>(
        std::ranges::count_if(kNews, [&](const Message& news) { return news.id > reply.lastMailId; }));
}

const Enrolment kFamily({
    .commands = {{2003, listNews}},
    .listeners = {countUnseen<LoginReply>, countUnseen<MailCountsReply>},
});

}  // namespace
}  // namespace server
