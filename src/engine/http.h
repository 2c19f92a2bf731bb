// HTTP transfers: a blocking one for workers, and an asynchronous client. Only http and https are spoken.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ref.h"
#include "engine/worker.h"

namespace engine {

struct HttpRequest {
    enum class Method { Get, Post };

    std::string url;
    Method method = Method::Get;
    std::string body;
    std::vector<std::string> headers;  // "Name: value"
    // In real seconds, since it is the socket that waits.
    int connectTimeout = 30;
    int stallTimeout = 60;  // without a single byte
    std::int64_t resumeFrom =
        0;  // asks for the bytes from here on; only a status of 206 means that it got them

    // Takes the body of a 2xx reply piece by piece, in place of HttpResponse::body. False aborts.
    std::function<bool(int status, std::string_view bytes)> onData;
    // Bytes of this transfer so far and in all (0 if unknown), at least once a second. False aborts.
    std::function<bool(std::int64_t received, std::int64_t total)> onProgress;
};

struct HttpResponse {
    int status = 0;  // 0 if none came
    std::string body;
    std::string error;  // empty if the transfer ran to its end
    int errorCode = 0;  // libcurl's

    bool succeeded() const { return error.empty() && status / 100 == 2; }
};

HttpResponse fetch(const HttpRequest& request);
// Percent-encodes all but letters, digits and "-._~".
std::string urlEncode(std::string_view text);

class HttpClient {
public:
    static HttpClient& instance();

    // Requests run in turn. `done` is called on the main thread; pass {this, &Class::OnReply} to have it
    // dropped with its target.
    void send(HttpRequest request, Callback<const HttpResponse&> done = {});

private:
    Worker m_worker;
};

}  // namespace engine
