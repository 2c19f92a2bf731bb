// Deployment values. The defaults name the local server on loopback, so nothing leaves the machine. The host
// changes them before the game starts; after that they are only read, from any thread.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace core {

struct Settings {
    static constexpr const char* kLocalWeb = "http://127.0.0.1:8339";

    std::string gameHost = "127.0.0.1";
    std::vector<int> gamePorts{9339, 22001, 7338};  // tried in this order
    std::uint8_t initialPacketKey = 0x5A;           // shared with the server; each login replaces it

    // Base addresses, without a trailing slash.
    std::string webUrl = kLocalWeb;      // maintenance status, purchase verification, help page
    std::string profileUrl = kLocalWeb;  // the access record
    std::string photoUrl = kLocalWeb;    // profile photo uploads
    std::string contentUrl = kLocalWeb;  // machine packages
    std::string imageUrl = kLocalWeb;    // the game's own pictures: house accounts, share stories
    std::string pictureUrl = kLocalWeb;  // the social network's profile pictures
    std::string canvasUrl = kLocalWeb;   // the game's page on the social network
    std::string fanPageUrl = kLocalWeb;
    // The second house account's picture, beside the mascot's in the house accounts' folder on imageUrl.
    std::string hostessPicture = "vela.jpg";

    std::string billingPublicKey;
    std::string pushSenderId = "000000000000";

    // Points every base address at one server.
    void setAllUrls(const std::string& url) {
        webUrl = profileUrl = photoUrl = contentUrl = imageUrl = pictureUrl = canvasUrl = fanPageUrl = url;
    }

    std::string socialPicture(const std::string& socialId, const std::string& query = "type=square") const {
        return pictureUrl + "/" + socialId + "/picture?" + query;
    }
};

inline Settings& settings() {
    // Never destroyed: workers may still read it while the process exits.
    static Settings& values = *new Settings;
    return values;
}

}  // namespace core
