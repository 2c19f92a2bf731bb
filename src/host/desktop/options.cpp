/*
 * Turns the arguments into Options, or throws with a text meant for the user. CLI11 handles the
 * syntax and the rule that --server and --web come together; the helpers then check the numbers
 * and forms it is not told about. Without --server the host stays empty and parsing ends early.
 */
#include "host/desktop/options.h"

#include <CLI/CLI.hpp>
#include <charconv>
#include <cstdlib>

namespace desktop {
namespace {

constexpr int kSmallestSide = 240;
constexpr int kLargestSide = 8192;
constexpr int kLastPort = 65535;

// XDG_DATA_HOME counts only as an absolute path. Otherwise .local/share under HOME is used, or
// under the working folder when HOME is unset.
std::string standardDataFolder() {
    const char* data = std::getenv("XDG_DATA_HOME");
    const char* home = std::getenv("HOME");
    if (data && *data == '/') return std::string(data) + "/velmora";
    return std::string(home ? home : ".") + "/.local/share/velmora";
}

int numberWithin(std::string_view text, int lowest, int highest, const char* complaint) {
    int number = 0;
    const auto [end, error] = std::from_chars(text.begin(), text.end(), number);
    // The whole text must be the number: "720p" stops at the p, and empty or overflowing text sets
    // the error.
    if (error != std::errc() || end != text.end() || number < lowest || number > highest)
        throw std::runtime_error(complaint);
    return number;
}

engine::Size parseSize(std::string_view text) {
    constexpr const char* kComplaint = "--size takes WIDTHxHEIGHT in pixels, such as 1280x720";
    const std::size_t cross = text.find('x');
    if (cross == text.npos) throw std::runtime_error(kComplaint);
    // "1280x720" splits at index 4 into 1280 and 720. A second x stays in the height and fails
    // there.
    return {numberWithin(text.substr(0, cross), kSmallestSide, kLargestSide, kComplaint),
            numberWithin(text.substr(cross + 1), kSmallestSide, kLargestSide, kComplaint)};
}

}  // namespace

std::optional<Options> Options::parse(int argc, const char* const* argv) {
    Options options{.dataFolder = standardDataFolder()};
    std::string size = "960x640";
    std::string server;

    CLI::App commandLine("Velmora Casino. The mouse is your finger, and Esc the back key.", "velmora");
    commandLine
        .add_option("--data", options.dataFolder,
                    "Folder for settings, machines and the local server's books")
        ->type_name("DIR")
        ->capture_default_str();
    commandLine.add_option("--size", size, "Size of the window")->type_name("WxH")->capture_default_str();
    auto* serverOption =
        commandLine.add_option("--server", server, "Play on this game server instead of starting one")
            ->type_name("HOST[:PORT]");
    auto* webOption =
        commandLine.add_option("--web", options.webUrl, "That server's web service and content host")
            ->type_name("URL");
    serverOption->needs(webOption);
    webOption->needs(serverOption);
    try {
        commandLine.parse(argc, argv);
    } catch (const CLI::Success& request) {
        // Prints the help text. Real parse errors are not caught here and reach the caller, as
        // CLI11's errors derive from std::runtime_error.
        commandLine.exit(request);
        return std::nullopt;
    }

    options.windowSize = parseSize(size);
    // Asks whether the option was given, not whether its text is empty.
    if (!*serverOption) return options;

    // "localhost:9000" gives the host localhost and the port 9000. Without a colon, substr(0,
    // npos) is the whole text and serverPort stays empty.
    const std::size_t colon = server.rfind(':');
    options.serverHost = server.substr(0, colon);
    if (options.serverHost.empty()) throw std::runtime_error("--server needs a host");
    if (colon != server.npos)
        options.serverPort = numberWithin(server.substr(colon + 1), 1, kLastPort, "--server has a bad port");
    if (!options.webUrl.starts_with("http://") && !options.webUrl.starts_with("https://")) {
        throw std::runtime_error("--web takes an http or https address");
    }
    while (options.webUrl.ends_with('/')) options.webUrl.pop_back();
    return options;
}

}  // namespace desktop
