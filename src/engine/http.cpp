#include "engine/http.h"

#include <curl/curl.h>

#include <cctype>
#include <memory>

#include "engine/format.h"

namespace engine {
namespace {

constexpr long kMaxRedirects = 5;
constexpr std::size_t kMaxBodyInMemory = 64 << 20;

struct Transfer {
    const HttpRequest& request;
    CURL* curl;
    HttpResponse response;

    int status() const {
        long code = 0;
        curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &code);
        return static_cast<int>(code);
    }

    static std::size_t onBytes(char* bytes, std::size_t, std::size_t count, void* self) {
        Transfer& transfer = *static_cast<Transfer*>(self);
        if (transfer.request.onData && transfer.status() / 100 == 2) {
            return transfer.request.onData(transfer.status(), {bytes, count}) ? count : 0;
        }
        transfer.response.body.append(bytes, count);
        return transfer.response.body.size() <= kMaxBodyInMemory ? count : 0;
    }

    static int onProgress(void* self, curl_off_t total, curl_off_t received, curl_off_t, curl_off_t) {
        const HttpRequest& request = static_cast<Transfer*>(self)->request;
        return request.onProgress && !request.onProgress(received, total);
    }
};

}  // namespace

HttpResponse fetch(const HttpRequest& request) {
    [[maybe_unused]] static const CURLcode initialised = curl_global_init(CURL_GLOBAL_DEFAULT);
    const std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> curl(curl_easy_init(), curl_easy_cleanup);
    if (!curl) return {.error = "can't start a transfer", .errorCode = CURLE_FAILED_INIT};

    curl_slist* lines = curl_slist_append(nullptr, "Expect:");
    for (const std::string& header : request.headers) lines = curl_slist_append(lines, header.c_str());
    const std::unique_ptr<curl_slist, decltype(&curl_slist_free_all)> headers(lines, curl_slist_free_all);

    Transfer transfer{request, curl.get(), {}};
    const auto set = [&](CURLoption option, auto value) { curl_easy_setopt(curl.get(), option, value); };
    set(CURLOPT_URL, request.url.c_str());
    set(CURLOPT_PROTOCOLS_STR, "http,https");
    set(CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    set(CURLOPT_FOLLOWLOCATION, 1L);
    set(CURLOPT_MAXREDIRS, kMaxRedirects);
    set(CURLOPT_NOSIGNAL, 1L);
    if (request.url.starts_with("http://127.") || request.url.starts_with("http://localhost"))
        set(CURLOPT_PROXY, "");
    set(CURLOPT_CONNECTTIMEOUT, long{request.connectTimeout});
    set(CURLOPT_LOW_SPEED_LIMIT, 1L);
    set(CURLOPT_LOW_SPEED_TIME, long{request.stallTimeout});
    set(CURLOPT_HTTPHEADER, headers.get());
    set(CURLOPT_WRITEFUNCTION, &Transfer::onBytes);
    set(CURLOPT_WRITEDATA, &transfer);
    set(CURLOPT_XFERINFOFUNCTION, &Transfer::onProgress);
    set(CURLOPT_XFERINFODATA, &transfer);
    set(CURLOPT_NOPROGRESS, 0L);
    if (request.resumeFrom > 0) set(CURLOPT_RANGE, (std::to_string(request.resumeFrom) + "-").c_str());
    if (request.method == HttpRequest::Method::Post) {
        set(CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body.size()));
        set(CURLOPT_POSTFIELDS, request.body.data());
    }

    const CURLcode result = curl_easy_perform(curl.get());
    transfer.response.status = transfer.status();
    transfer.response.errorCode = result;
    if (result != CURLE_OK) transfer.response.error = curl_easy_strerror(result);
    return std::move(transfer.response);
}

std::string urlEncode(std::string_view text) {
    std::string encoded;
    for (const unsigned char byte : text) {
        const bool plain =
            std::isalnum(byte) || std::string_view("-._~").find(byte) != std::string_view::npos;
        encoded += plain ? std::string(1, byte) : format("%%%02X", byte);
    }
    return encoded;
}

HttpClient& HttpClient::instance() {
    static HttpClient& client = *new HttpClient;
    return client;
}

void HttpClient::send(HttpRequest request, Callback<const HttpResponse&> done) {
    // The callback may hold counted objects, so it is moved through the worker and dies on the main thread.
    m_worker.post([request = std::move(request), done = std::move(done)]() mutable {
        postToMain([response = fetch(request), done = std::move(done)] { done(response); });
    });
}

}  // namespace engine
