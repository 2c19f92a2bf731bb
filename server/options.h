// How a server is set up.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>

namespace server {

// What uploaded profile photos may take. The decoder's memory covers what a picture sent in several scans
// holds of all of itself at once; two decode at a time.
struct PhotoLimits {
    std::int64_t pixels = 50'000'000;          // width x height, as the picture's header gives them
    std::int64_t decodingBytes = 128ll << 20;  // what one decoding may allocate
    int uploadsAnHour = 60;                    // by all players together
    std::int64_t keptBytes = 256ll << 20;      // all the photos kept
};

struct Options {
    std::filesystem::path data;  // holds the books; made if missing
    // The books go with the process, as a test's or an autoplay's do, so a commit need not wait for the disk
    // to outlive a power cut; it still outlives the process.
    bool scratch = false;
    std::filesystem::path content;  // empty: ../content, seen from the running program
    int port = 0;                   // 0: any free one
    int webPort = 0;
    std::uint8_t initialKey = 0x5A;

    // What one client may hold. A game that is connected sends a request at least every 30 s, so a game
    // connection that sends no whole request for `idleSeconds` by `clock` is closed. Connections to the game
    // port are capped for one account, and in all, below what the descriptors allow. The web port gives a
    // request `webHeadSeconds` for its whole head, and takes `webConnectionsPerAddress` from one address.
    int idleSeconds = 90;
    int connectionsPerAccount = 4;
    int connections = 10'000;
    int webHeadSeconds = 10;
    int webConnectionsPerAddress = 8;
    PhotoLimits photos;
    // A head of more bytes or lines is answered 431. A body gets `webBodySeconds`, and after them must have
    // come at `webBodyBytesPerSecond` on average. Beyond `webConnections` at once the web port answers 503,
    // so that it never holds the descriptors that the game port needs.
    int webHeadBytes = 64 << 10;
    int webHeadLines = 100;
    int webBodySeconds = 30;
    int webBodyBytesPerSecond = 32 << 10;
    int webConnections = 100;
    // New accounts in any minute, over all clients. A seat in a room whose connection has entered it or
    // played in it for no `roomIdleSeconds` by `clock` is free for another player.
    int newAccountsPerMinute = 30;
    int roomIdleSeconds = 30 * 60;
    // One connection's requests are read at `requestsPerSecond` by `clock` once it has used up a burst of
    // `requestBurst`, so that one client cannot crowd out the others. 0: as fast as they come.
    int requestsPerSecond = 20;
    int requestBurst = 100;

    std::function<std::int64_t()> clock;  // seconds since 1970, read on any thread; empty: the wall clock
    std::optional<std::uint64_t> seed;

    // For a client in the same process that steps its own clock, on the serving thread, with the client's
    // port: before the server closes a connection of its own accord, and once it has handled a request that
    // it will not answer.
    std::function<void(int)> beforeCut;
    std::function<void(int)> afterSilence;
};

}  // namespace server
