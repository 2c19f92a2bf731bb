#include "server/web_port.h"

#include <httplib.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <fstream>
#include <memory>
#include <set>
#include <utility>

#include "server/family.h"
#include "server/form.h"
#include "server/web_door.h"

namespace server {
namespace {

namespace fs = std::filesystem;
using httplib::Request;
using httplib::Response;

constexpr const char* kLoopback = "127.0.0.1";
constexpr const char* kBoundaryHeader = "Upload-Boundary";
constexpr std::size_t kMaxUpload = 4 << 20;
constexpr std::size_t kPiece = 64 << 10;  // of a file as it is sent

enum Status { BadRequest = 400, NotFound = 404, BadRange = 416, Failed = 500 };

void servePage(Books& books, const Page& page, const Request& request, Response& response) {
    WebCall call{books, books.db};
    if (request.has_header(kBoundaryHeader)) {
        call.fields = formParts(request.body, request.get_header_value(kBoundaryHeader));
    }
    call.fields.insert(request.params.begin(), request.params.end());
    try {
        if (page.ownTransactions) {
            page.handle(call);
        } else {
            books.transact([&] { page.handle(call); });
        }
        response.status = call.status;
        response.set_content(call.body, call.type);
    } catch (const Refusal&) {
        response.status = BadRequest;
    } catch (const std::exception& failure) {
        std::fprintf(stderr, "velmora-server: %s: %s\n", page.path, failure.what());
        response.status = Failed;
    }
}

// The file that `path` names, unless dots or links lead it out of `root`.
std::optional<fs::path> fileUnder(const fs::path& root, const std::string& path) {
    std::error_code failed;
    const fs::path realRoot = fs::canonical(root, failed);
    if (failed || path.find('\0') != path.npos) return std::nullopt;
    const fs::path file = fs::canonical(realRoot / fs::path(path).relative_path(), failed);
    const bool inside = std::ranges::mismatch(realRoot, file).in1 == realRoot.end();
    return inside && fs::is_regular_file(file, failed) ? std::optional(file) : std::nullopt;
}

// Stands in for the social network's "/ID/picture": each id always gets the same one of our portraits. The
// network's ids are numbers given out in turn, so a number picks the portrait by its place: friends made one
// after another never share a face while there are portraits enough.
std::optional<fs::path> portraitFor(const fs::path& content, const std::string& path) {
    constexpr std::string_view kPicture = "/picture";
    std::vector<fs::path> portraits;
    std::error_code missing;
    for (const auto& entry : fs::directory_iterator(content / "portraits", missing))
        portraits.push_back(entry);
    if (!path.ends_with(kPicture) || portraits.empty()) return std::nullopt;
    std::ranges::sort(portraits);
    const std::string_view rest = std::string_view(path).substr(0, path.size() - kPicture.size());
    const std::string_view id = rest.substr(rest.rfind('/') + 1);
    std::uint64_t number = 0;
    const auto [end, error] = std::from_chars(id.data(), id.data() + id.size(), number);
    const bool numbered = !id.empty() && error == std::errc{} && end == id.data() + id.size();
    return portraits[(numbered ? number : std::hash<std::string>{}(path)) % portraits.size()];
}

const char* mediaType(const fs::path& file) {
    static constexpr std::pair<const char*, const char*> kTypes[] = {
        {".png", "image/png"}, {".jpg", "image/jpeg"}, {".gif", "image/gif"}, {".zip", "application/zip"}};
    for (const auto& [extension, type] : kTypes) {
        if (file.extension() == extension) return type;
    }
    return "application/octet-stream";
}

// The library cuts a range out of the answer and labels it, but trusts it to lie inside.
bool fitRange(httplib::Ranges& ranges, ssize_t size) {
    if (ranges.empty()) return true;
    auto [first, last] = ranges.front();
    if (first < 0) first = std::max<ssize_t>(size - std::exchange(last, -1), 0);
    if (last < 0 || last >= size) last = size - 1;
    ranges.clear();
    if (first <= last) ranges.emplace_back(first, last);
    return first <= last;
}

void serveFile(const fs::path& content, Request& request, httplib::Ranges ranges, Response& response) {
    auto file = fileUnder(content, request.path);
    if (!file) file = portraitFor(content, request.path);
    if (!file) {
        response.status = NotFound;
        return;
    }
    std::error_code failed;
    const std::uintmax_t size = fs::file_size(*file, failed);
    if (failed) {
        response.status = NotFound;
        return;
    }
    if (!fitRange(ranges, static_cast<ssize_t>(size))) {
        response.status = BadRange;
        return;
    }
    request.ranges = ranges;
    if (size == 0) return response.set_content("", mediaType(*file));
    // Read as it is sent, a piece at a time: a package is large, and each connection has a thread.
    auto in = std::make_shared<std::ifstream>(*file, std::ios::binary);
    response.set_content_provider(
        size, mediaType(*file), [in](std::size_t offset, std::size_t length, httplib::DataSink& sink) {
            std::array<char, kPiece> piece;
            in->seekg(static_cast<std::streamoff>(offset));
            in->read(piece.data(), static_cast<std::streamsize>(std::min(length, piece.size())));
            return in->gcount() > 0 && sink.write(piece.data(), static_cast<std::size_t>(in->gcount()));
        });
}

// Keeps the library's own multipart parser off the body; formParts reads it instead.
void disguiseUpload(Request& request) {
    const std::string type = request.get_header_value("Content-Type");
    request.headers.erase("Content-Type");
    const std::size_t equals = type.find('=');
    request.set_header(kBoundaryHeader, equals == type.npos ? "" : type.substr(equals + 1));
}

}  // namespace

WebPort::WebPort(Books& books, const Options& options)
    : m_http(std::make_unique<WebDoor>(options)), m_port(options.webPort) {
    const int port = options.webPort;
    std::set<std::string> paths;
    for (const Family& family : families()) {
        for (const Page& page : family.pages) {
            if (!paths.insert(page.path).second)
                throw std::logic_error(std::string("two pages at ") + page.path);
            const auto serve = [&](const Request& in, Response& out) { servePage(books, page, in, out); };
            m_http->Get(page.path, serve).Post(page.path, serve);
        }
    }
    m_http->set_pre_routing_handler([&books, paths](const Request& received, Response& response) {
        // The library owns a changeable request, and offers no other way to steer what it does with it.
        auto& request = const_cast<Request&>(received);
        httplib::Ranges ranges = std::exchange(request.ranges, {});
        if (request.is_multipart_form_data()) disguiseUpload(request);
        if (request.method == "POST" || paths.contains(request.path)) {
            return httplib::Server::HandlerResponse::Unhandled;
        }
        serveFile(books.content, request, std::move(ranges), response);
        return httplib::Server::HandlerResponse::Handled;
    });

    // The default would share a busy port instead of failing.
    m_http->set_socket_options([](socket_t socket) {
        const int on = 1;
        setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    });
    // An idle connection that is kept alive would hold up the stop.
    m_http->set_keep_alive_max_count(1).set_payload_max_length(kMaxUpload).set_tcp_nodelay(true);

    if (port == 0) m_port = m_http->bind_to_any_port(kLoopback);
    if (port == 0 ? m_port < 0 : !m_http->bind_to_port(kLoopback, port)) {
        throw std::runtime_error("web port " + std::to_string(port) + ": cannot listen");
    }
    m_http->queueMore();
    m_thread = std::thread([this] { m_http->listen_after_bind(); });
    // A stop that comes before the loop runs is lost.
    while (!m_http->is_running()) std::this_thread::yield();
}

WebPort::~WebPort() {
    m_http->stop();
    m_thread.join();
}

std::string WebPort::url() const { return std::string("http://") + kLoopback + ":" + std::to_string(m_port); }

}  // namespace server
