// Hostile clients against bin/velmora-server, each attack on a server of its own: its peak resident memory
// (target: under 512 MiB) and the share of honest requests that were answered meanwhile (target: all). The
// honest client asks from 127.0.0.1, the game's own address: a page and a login of a player that exists.
#include <benchmark/benchmark.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <thread>

#include "tests/support/peer/peer.h"

namespace {

using namespace std::chrono_literals;
using namespace std::string_literals;
using Clock = std::chrono::steady_clock;

constexpr auto kAnswerTime = 5s;
constexpr const char* kPage = "GET /facebook/xml/maintenance.xml HTTP/1.1\r\n\r\n";

// A folder of its own, gone with it.
struct Folder {
    Folder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "velmora-attacks-XXXXXX").string();
        path = mkdtemp(pattern.data()) ? pattern + "/" : throw std::runtime_error("no temporary folder");
    }
    ~Folder() { std::filesystem::remove_all(path); }
    std::string path;
};

// The program, started on free ports with books of its own.
class Program {
public:
    Program() {
        const std::string program =
            std::filesystem::read_symlink("/proc/self/exe").replace_filename("velmora-server");
        m_output = popen(("echo $$; exec '" + program + "' --data '" + m_folder.path +
                          "data' --port 0 --web-port 0 2>/dev/null")
                             .c_str(),
                         "r");
        m_process = std::stoi(readLine());
        const std::string ready = readLine();
        std::sscanf(ready.c_str(), "ready port=%d web-port=%d", &port, &webPort);
        test::Peer(port).logIn({"honest"});
    }
    ~Program() {
        kill(m_process, SIGKILL);
        pclose(m_output);
    }

    double peakMebibytes() const {
        std::ifstream status("/proc/" + std::to_string(m_process) + "/status");
        for (std::string line; std::getline(status, line);) {
            if (line.starts_with("VmHWM:")) return std::stod(line.substr(6)) / 1024;
        }
        return 0;
    }

    int port = 0;
    int webPort = 0;

private:
    std::string readLine() {
        std::array<char, 256> line{};
        return std::fgets(line.data(), line.size(), m_output) ? line.data() : "";
    }

    Folder m_folder;
    FILE* m_output = nullptr;
    pid_t m_process = 0;
};

// A socket from 127.0.0.`address` to the port, or -1.
int connectFrom(int address, int port) {
    const int socket = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    const sockaddr_in from{AF_INET, 0, {htonl(INADDR_LOOPBACK - 1 + address)}};
    const sockaddr_in to{AF_INET, htons(static_cast<std::uint16_t>(port)), {htonl(INADDR_LOOPBACK)}};
    if (bind(socket, reinterpret_cast<const sockaddr*>(&from), sizeof from) != 0 ||
        connect(socket, reinterpret_cast<const sockaddr*>(&to), sizeof to) != 0) {
        close(socket);
        return -1;
    }
    return socket;
}

bool sendAll(int socket, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t sent = send(socket, bytes.data(), bytes.size(), MSG_NOSIGNAL);
        if (sent <= 0) return false;
        bytes.remove_prefix(static_cast<std::size_t>(sent));
    }
    return true;
}

// Whether the answer comes in time, on a thread of its own, so that a server that never answers costs only
// the wait.
bool inTime(std::function<bool()> ask) {
    auto answered = std::make_shared<std::atomic<int>>(0);
    std::thread([ask = std::move(ask), answered] { *answered = ask() ? 1 : 2; }).detach();
    for (const auto givenUp = Clock::now() + kAnswerTime; Clock::now() < givenUp && *answered == 0;)
        std::this_thread::sleep_for(10ms);
    return *answered == 1;
}

// The page and the login, each counted as one honest request.
struct Honest {
    void ask(const Program& server) {
        const int web = server.webPort, game = server.port;
        answered += inTime([web] {
            const int socket = connectFrom(1, web);
            std::string heard(4096, '\0');
            const bool asked = socket >= 0 && sendAll(socket, kPage);
            const ssize_t received = asked ? recv(socket, heard.data(), heard.size(), MSG_WAITALL) : 0;
            if (socket >= 0) close(socket);
            return received > 0 && heard.starts_with("HTTP/1.1 200");
        });
        answered += inTime([game] {
            try {
                return test::Peer(game).logIn({"honest"}).error == server::Error::None;
            } catch (const std::exception&) {
                return false;
            }
        });
        asked += 2;
    }

    int asked = 0;
    int answered = 0;
};

// Runs the attack on a server of its own, asks honestly once more at its end, and reports.
void attack(benchmark::State& state, const std::function<void(Program&, Honest&)>& run) {
    for (auto _ : state) {
        Program server;
        Honest honest;
        run(server, honest);
        honest.ask(server);
        state.counters["peak_mib"] = server.peakMebibytes();
        state.counters["honest_answered"] = honest.asked ? double(honest.answered) / honest.asked : 0;
    }
}

// Of this process, which holds the attack's sockets.
void raiseDescriptorLimit() {
    rlimit limit{};
    getrlimit(RLIMIT_NOFILE, &limit);
    limit.rlim_cur = limit.rlim_max;
    setrlimit(RLIMIT_NOFILE, &limit);
}

// Eight heads of endless short lines, as fast as the server takes them, for the head's ten seconds.
void HeadsOfManyLines(benchmark::State& state) {
    attack(state, [&](Program& server, Honest& honest) {
        std::vector<std::thread> attackers;
        for (int attacker = 0; attacker < 8; ++attacker) {
            attackers.emplace_back([&server] {
                const int socket = connectFrom(1, server.webPort);
                std::string lines;
                while (lines.size() < (64 << 10)) lines += "X: y\r\n";
                bool open = sendAll(socket, "GET / HTTP/1.1\r\n");
                for (const auto end = Clock::now() + 10s; open && Clock::now() < end;)
                    open = sendAll(socket, lines);
                close(socket);
            });
        }
        std::this_thread::sleep_for(2s);
        honest.ask(server);
        for (auto& attacker : attackers) attacker.join();
    });
}

// Upload bodies at a byte a second: eight from the game's own address, eight from each of three others.
void SlowBodies(benchmark::State& state) {
    attack(state, [&](Program& server, Honest& honest) {
        std::vector<int> sockets;
        for (int address = 1; address <= 4; ++address) {
            for (int client = 0; client < 8; ++client) {
                const int socket = connectFrom(address, server.webPort);
                sendAll(socket,
                        "POST /upload_photo_guest.php HTTP/1.1\r\nContent-Type: multipart/form-data; "
                        "boundary=B\r\nContent-Length: 4000000\r\n\r\n");
                sockets.push_back(socket);
            }
        }
        for (int second = 0; second < 40; ++second) {
            for (const int socket : sockets) send(socket, "x", 1, MSG_NOSIGNAL | MSG_DONTWAIT);
            if (second % 8 == 2) honest.ask(server);
            std::this_thread::sleep_for(1s);
        }
        for (const int socket : sockets) close(socket);
    });
}

// Connections to the web port that send nothing, as many as the descriptors allow, up to 24,000.
void IdleWebConnections(benchmark::State& state) {
    raiseDescriptorLimit();
    attack(state, [&](Program& server, Honest& honest) {
        std::vector<int> sockets;
        rlimit limit{};
        getrlimit(RLIMIT_NOFILE, &limit);
        // Some left for the honest client.
        const std::size_t most = std::min<std::size_t>(24'000, limit.rlim_cur - 64);
        for (int address = 2; sockets.size() < most; ++address) {
            for (int client = 0; client < 4'000 && sockets.size() < most; ++client) {
                const int socket = connectFrom(address, server.webPort);
                if (socket < 0) break;
                sockets.push_back(socket);
            }
            if (address > 8) break;
        }
        state.counters["idle"] = static_cast<double>(sockets.size());
        honest.ask(server);
        std::this_thread::sleep_for(3s);
        honest.ask(server);
        for (const int socket : sockets) close(socket);
    });
}

// Upload bodies as large as the web port takes, sent at once on every connection that it serves and sent
// again as soon as each is answered, for ten seconds, from sixteen addresses: all that its serving threads
// may hold at once.
void LargeBodies(benchmark::State& state) {
    attack(state, [&](Program& server, Honest& honest) {
        const std::string part =
            "--B\r\nContent-Disposition: form-data; name=\"userfile\"; filename=\"1##2\"\r\n\r\n";
        const std::string form = part + std::string((4 << 20) - part.size() - 200, 'x') + "\r\n--B--\r\n";
        const std::string request =
            "POST /upload_photo_guest.php HTTP/1.1\r\nContent-Type: multipart/form-data; "
            "boundary=B\r\nContent-Length: " +
            std::to_string(form.size()) + "\r\n\r\n" + form;
        std::atomic<int> sent = 0;
        std::vector<std::thread> senders;
        const auto end = Clock::now() + 10s;
        for (int address = 2; address < 18; ++address) {
            for (int client = 0; client < 8; ++client) {
                senders.emplace_back([&, address] {
                    while (Clock::now() < end) {
                        const int socket = connectFrom(address, server.webPort);
                        if (socket < 0) continue;
                        if (sendAll(socket, request)) ++sent;
                        char answer[256];
                        while (recv(socket, answer, sizeof answer, 0) > 0) {
                        }
                        close(socket);
                    }
                });
            }
        }
        std::this_thread::sleep_for(5s);
        honest.ask(server);
        for (auto& sender : senders) sender.join();
        state.counters["bodies"] = sent.load();
    });
}

// Nothing when the server or this process is out of descriptors.
std::unique_ptr<test::Peer> connectPeer(int port) {
    try {
        auto peer = std::make_unique<test::Peer>(port);
        peer->resetOnClose();
        return peer;
    } catch (const std::exception&) {
        return nullptr;
    }
}

// False also when the server hangs up.
bool loggedIn(test::Peer& peer, const std::string& guest) {
    try {
        return peer.logIn({guest, true}).error == server::Error::None;
    } catch (const std::exception&) {
        return false;
    }
}

// Guests made as fast as the server lets them, each with four connections that only send heartbeats.
void GuestFlood(benchmark::State& state) {
    raiseDescriptorLimit();
    attack(state, [&](Program& server, Honest& honest) {
        std::vector<std::unique_ptr<test::Peer>> guests;
        int made = 0;
        for (int guest = 0; guest < 2'500; ++guest) {
            for (int connection = 0; connection < 4; ++connection) {
                guests.push_back(connectPeer(server.port));
                if (!guests.back() || !loggedIn(*guests.back(), "guest" + std::to_string(guest))) {
                    guests.pop_back();
                    break;
                }
                made += connection == 0;
            }
            if (guest % 500 == 0) honest.ask(server);
        }
        state.counters["guests_made"] = made;
    });
}

// How much longer an honest player's spin reports take while thirty guests, each on one connection, send
// cheap writes as fast as they are answered.
void CheapWrites(benchmark::State& state) {
    attack(state, [&](Program& server, Honest&) {
        test::Peer player(server.port);
        player.logIn({"player"});
        const auto spins = [&] {
            const auto start = Clock::now();
            for (int spin = 0; spin < 200; ++spin) {
                server::Writer body = player.body().shortInt(3).tinyInt(2);
                test::writeReport(body, 69, 1, 100, 0);
                player.ask(337, body);
            }
            return std::chrono::duration<double>(Clock::now() - start).count();
        };
        const double alone = spins();
        std::atomic<bool> done = false;
        std::atomic<long> writes = 0;
        std::vector<std::thread> guests;
        for (int guest = 0; guest < 30; ++guest) {
            guests.emplace_back([&, guest] {
                const auto peer = connectPeer(server.port);
                if (!peer || !loggedIn(*peer, "writer" + std::to_string(guest))) return;
                while (!done) {
                    if (peer->ask(18, peer->body().bigInt(7)).error != server::Error::None) return;
                    ++writes;
                }
            });
        }
        std::this_thread::sleep_for(3s);
        const long before = writes;
        const auto start = Clock::now();
        const double crowded = spins();
        state.counters["writes_per_second"] =
            (writes - before) / std::chrono::duration<double>(Clock::now() - start).count();
        done = true;
        for (auto& guest : guests) guest.join();
        state.counters["slower"] = crowded / alone;
    });
}

BENCHMARK(HeadsOfManyLines)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();
BENCHMARK(SlowBodies)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();
BENCHMARK(LargeBodies)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();
BENCHMARK(IdleWebConnections)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();
BENCHMARK(GuestFlood)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();
BENCHMARK(CheapWrites)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

}  // namespace
