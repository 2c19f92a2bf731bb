// What the records need from the layers above them: the game server and the device. They are installed once
// at start-up; until then requests and logs go nowhere.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace core {

// The body of a server reply. A read that fails gives false and leaves its output alone.
class Reply {
public:
    virtual bool ReadTinyInt(int& value) = 0;
    virtual bool ReadShortInt(int& value) = 0;
    virtual bool ReadInt(int& value) = 0;
    virtual bool ReadBigInt(std::int64_t& value) = 0;
    // Refuses a text that would not fit `size` bytes.
    virtual bool ReadString(std::string& value, int size) = 0;

protected:
    ~Reply() = default;
};

class Server {
public:
    // Called on the main thread, and only for a successful reply.
    using Handler = std::function<void(Reply&)>;

    virtual void requestCoupons(Handler onReply) = 0;
    virtual void requestPopularOrder(Handler onReply) = 0;
    virtual void requestVipLobby(Handler onReply) = 0;

protected:
    ~Server() = default;
};

// The texts of an action or sound record of the web log, in the order in which the platform takes them.
struct LogRecord {
    std::string playerId;
    std::string category;
    std::string categoryInfo;
    std::string action;
    std::string actionInfo;
    std::string stayTime = "0";
    std::string isPlayNow = "0";
    std::string coin = "0";
    std::string actionDetail = "0";
};

class Platform {
public:
    virtual int getIapType() = 0;
    // Free bytes of the storage that holds the writable folder.
    virtual std::int64_t getInternalSpace() = 0;
    // Also called on the download worker's thread.
    virtual void sendActionLog(const LogRecord& record) = 0;
    virtual void sendSoundLog(const LogRecord& record) = 0;

protected:
    ~Platform() = default;
};

// Not owned: whoever installs one keeps it alive for the rest of the process.
struct Ports {
    Server* server = nullptr;
    Platform* platform = nullptr;
};

inline Ports& ports() {
    static constinit Ports installed;
    return installed;
}

}  // namespace core
