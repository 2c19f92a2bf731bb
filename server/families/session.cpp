// Logging in and out, one device at a time, and keeping the balance in step with the device's.
#include <algorithm>
#include <deque>
#include <limits>

#include "server/events.h"
#include "server/families/levels.h"
#include "server/families/party.h"
#include "server/family.h"
#include "server/secrets.h"
#include "server/titles.h"

namespace server {
namespace {

constexpr int kTutorialTitle = 69;
constexpr int kFirstVipGrade = 3;
constexpr int kLowerPotCap = 1;  // tells the game that My Pot stops at MyPot::kCap
constexpr std::size_t kMaxAccountName = 255;
constexpr std::size_t kMaxNickname = 48;
constexpr std::size_t kMaxSignInToken = 255;

struct LoginRequest {
    explicit LoginRequest(Reader& in) {
        account.name = in.string();
        in.string();  // first name
        in.string();  // last name
        nickname = in.string().substr(0, kMaxNickname);
        sex = in.tinyInt();
        in.string();  // push token
        lastMailId = in.integer();
        appVersion = in.string();
        in.shortInt();  // notifications allowed, store
        in.string();    // device model
        in.string();    // system version
        sessionKey = in.bigInt();
        in.integer();  // a random number
        account.guest = in.tinyInt() != 0;
        in.tinyInt();  // platform version
        deviceId = in.string();
        in.tinyInt();  // always 0
        in.string();   // country
        in.string();   // language
        in.string();   // deep link
        in.integer();  // mobile country code
        takeOver = in.tinyInt() != 0;
        if (!in.atEnd()) signInToken = in.string();
    }

    Account account;
    std::string nickname;
    int sex;
    int lastMailId;
    std::string appVersion;
    std::int64_t sessionKey;
    std::string deviceId;
    bool takeOver;
    std::string signInToken;  // from the social network's sign-in on the device; none for a guest
};

std::int64_t drawOtherThan(std::int64_t taken, std::int64_t highest) {
    const std::int64_t drawn = unpredictable(1, highest - 1);
    return drawn == taken ? highest : drawn;
}

// Other players see a social id, so it alone signs nobody in. An account keeps the fingerprint of the token
// that came with its first sign-in, and each later one must bring the same token.
void checkSignInToken(Books& books, const LoginRequest& request) {
    if (request.account.guest) return;
    require(!request.signInToken.empty() && request.signInToken.size() <= kMaxSignInToken);
    const std::string presented = fingerprint(request.signInToken);
    const auto kept = books.db.value<std::string>("SELECT fingerprint FROM sign_in_tokens WHERE name = ?",
                                                  request.account.name);
    if (kept) return require(*kept == presented);
    // An account from before tokens takes its first one only from the device that it last played on.
    const Player* known = books.findPlayer(request.account);
    require(known == nullptr || known->deviceId.empty() || known->deviceId == request.deviceId);
    books.db.run("INSERT INTO sign_in_tokens VALUES (?, ?)", request.account.name, presented);
}

void openSession(Visit& visit, const Player& player, std::int64_t sessionKey) {
    const auto key = static_cast<Key>(drawOtherThan(visit.initialKey, std::numeric_limits<Key>::max()));
    visit.session = {.key = key, .player = player.id, .sessionKey = sessionKey};
}

bool mustWaitForOtherDevice(const Visit& visit, const Player& player, const LoginRequest& request) {
    return std::ranges::any_of(visit.sessions, [&](const Session& other) {
        const bool playing = other.player == player.id && other.sessionKey == player.sessionKey;
        return playing && player.deviceId != request.deviceId && (other.purchasing || !request.takeOver);
    });
}

Chips payWhatIsOwed(Player& player) {
    player.grant(player.owed);
    return std::exchange(player.owed, 0);
}

void writeRevision(Visit& visit, const Player& player) {
    visit.out.bigInt(player.synchronisedAt * 1000).bigInt(visit.books.now());
}

void writeMaintenanceList(Visit& visit) {
    std::vector<int> closed;
    for (const Title& title : slotTitles()) {
        if (!isPlayable(visit.books, title)) closed.push_back(title.type);
    }
    visit.out.count(closed);
    for (const int type : closed) visit.out.integer(type);
}

std::string shareImageBase(const Books& books) { return books.webUrl + "/facebook/images/share/"; }

void writeLoginReply(Visit& visit, const LoginReply& reply, const LoginRequest& request,
                     std::int64_t previousKey) {
    Player& player = reply.player;
    Writer& out = visit.out;
    out.bigInt(player.id).tinyInt(player.newcomer).integer(visit.session.key).string(player.photoUrl);
    out.bigInt(player.balance());
    writeLevel(out, player);
    out.shortInt(reply.newMessages).shortInt(reply.gifts).tinyInt(reply.updateKind);
    out.tinyInt(reply.vipPass).tinyInt(player.grade >= kFirstVipGrade);
    out.bigInt(player.slotPot.chips)
        .bigInt(player.pokerPot.chips)
        .tinyInt(kLowerPotCap)
        .tinyInt(kLowerPotCap);
    writeRevision(visit, player);
    out.bigInt(payWhatIsOwed(player)).tinyInt(0).tinyInt(runningParty(visit.books).has_value());
    out.bigInt(player.sessionKey).bigInt(previousKey == request.sessionKey ? previousKey : 0).tinyInt(0);
    out.string(player.socialId).tinyInt(player.grade).bigInt(player.points).bigInt(reply.nextGradePoints);
    out.string(request.appVersion).integer(reply.welcomeBackBonus).integer(reply.away);
    writeMaintenanceList(visit);
    out.string(shareImageBase(visit.books));
    out.tinyInt(player.newcomer && isPlayable(visit.books, slotTitle(kTutorialTitle))).tinyInt(0);
    out.string(player.nickname).tinyInt(std::min(reply.boostedSpins, 255));
}

// When the accounts of the last minute were made, the oldest first.
struct NewAccounts {
    std::deque<Seconds> madeAt;
};

// Accounts are free, so they are made only so fast, over all clients together.
void countNewAccount(Books& books, const Account& account) {
    if (books.findPlayer(account) != nullptr) return;
    std::deque<Seconds>& madeAt = books.kept<NewAccounts>().madeAt;
    while (!madeAt.empty() && madeAt.front() <= books.now() - kMinute) madeAt.pop_front();
    require(std::ssize(madeAt) < books.newAccountsPerMinute, Error::Internal);
    madeAt.push_back(books.now());
    books.onUndo([&madeAt] { madeAt.pop_back(); });
}

void logIn(Visit& visit) {
    Books& books = visit.books;
    const LoginRequest request(visit.in);
    require(!books.maintenance, Error::Maintenance);
    require(!request.account.name.empty() && request.account.name.size() <= kMaxAccountName);
    checkSignInToken(books, request);
    countNewAccount(books, request.account);
    Player& player = books.signUp(request.account);
    require(!mustWaitForOtherDevice(visit, player, request), Error::PlayingElsewhere);

    // The game takes a session key only once per run, so one that it brings along has to stay valid.
    const std::int64_t previousKey = player.sessionKey;
    player.sessionKey = request.sessionKey != 0
                            ? request.sessionKey
                            : drawOtherThan(previousKey, std::numeric_limits<std::int64_t>::max());
    player.deviceId = request.deviceId;
    openSession(visit, player, player.sessionKey);

    const bool first = player.lastLoginAt == 0;
    if (first && !player.guest && !request.nickname.empty()) player.nickname = request.nickname;
    if (first) player.sex = request.sex;
    const Seconds away = first ? 0 : std::max<Seconds>(books.now() - player.lastLoginAt, 0);
    writeLoginReply(visit, announce(books, LoginReply{player, away, request.lastMailId}), request,
                    previousKey);
    player.lastLoginAt = books.now();
    player.newcomer = false;
}

// Continues a session on a new connection. A device that was replaced meanwhile learns so from the reply,
// and can do nothing more.
void recheck(Visit& visit) {
    const Account account{visit.in.string(), visit.in.tinyInt() != 0};
    visit.in.tinyInt();  // store
    const std::int64_t sessionKey = visit.in.bigInt();
    require(!visit.books.maintenance, Error::Maintenance);
    Player* player = visit.books.findPlayer(account);
    require(player != nullptr && sessionKey != 0, Error::DuplicateLogin);

    openSession(visit, *player, sessionKey);
    visit.out.bigInt(player->id).integer(visit.session.key);
    writeRevision(visit, *player);
    if (sessionKey == player->sessionKey) {
        visit.out.bigInt(player->balance());
        visit.out.bigInt(payWhatIsOwed(*player)).bigInt(sessionKey).bigInt(sessionKey);
    } else {
        visit.out.bigInt(0).bigInt(0).bigInt(0).bigInt(0);
    }
    writeMaintenanceList(visit);
    visit.out.string(shareImageBase(visit.books));
}

void logOut(Call& call) { call.session = {.key = call.initialKey}; }

void heartbeat(Call& call) { call.out.tinyInt(runningParty(call.books).has_value()); }

void playerInfo(Call& call) { writeLevel(call.out.bigInt(call.player.balance()).integer(0), call.player); }

void owedChips(Call& call) { call.out.bigInt(payWhatIsOwed(call.player)); }

void takeDeviceBalance(Call& call) {
    call.player.resynchronise(call.in.bigInt());
    call.player.synchronisedAt = call.books.now();
}

void resynchronise(Call& call) {
    writeRevision(call, call.player);
    takeDeviceBalance(call);
    writeRevision(call, call.player);
}

void restoreJournal(Call& call) {
    takeDeviceBalance(call);
    writeRevision(call, call.player);
    call.out.bigInt(call.player.balance());
}

void beginPurchase(Call& call) { call.session.purchasing = true; }
void endPurchase(Call& call) { call.session.purchasing = false; }

const Enrolment kFamily({
    .tables = "CREATE TABLE IF NOT EXISTS sign_in_tokens (name TEXT PRIMARY KEY, fingerprint TEXT)",
    .commands =
        {
            {2, logOut},
            {3, heartbeat},
            {4, playerInfo},
            {6, owedChips},
            {7, acknowledge},  // device facts
            {8, acknowledge},  // time zone
            {13, beginPurchase},
            {14, endPurchase},
            {18, resynchronise},
            {30, restoreJournal},
            {2021, acknowledge},  // advertising id
            {2062, acknowledge},  // end of the tutorial
        },
    .openCommands = {{1, logIn}, {10, recheck}},
});

}  // namespace
}  // namespace server
