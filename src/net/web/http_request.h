// Form posts to the web service, and the upload of a profile photo. Main thread.
#pragma once

#include <string>
#include <string_view>

#include "engine/http.h"
#include "net/text_map.h"

class CVMHttpRequest {
public:
    enum Kind { kGet = 0, kPost = 1 };
    using Handler = engine::Callback<const engine::HttpResponse&>;

    static CVMHttpRequest* sharedInstance();

    // The outcome of these three is only logged. A GET sends its values as they are.
    void Request(const std::string& url, int kind, const net::TextMap& fields = {});
    void GetRequest(const std::string& url, const net::TextMap& fields = {});
    void PostRequest(const std::string& url, const net::TextMap& fields = {});

    // Uploads a photo under the one-time key that the game server issued for it.
    void PostRequest(const std::string& url, const std::string& key, std::string_view image, Handler handler);

    static void OnResponse(const std::string& tag, const engine::HttpResponse& response);
    static std::string qURLencode(std::string_view text);
};
