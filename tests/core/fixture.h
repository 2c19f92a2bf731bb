// A stage with stand-ins for the layers above the records, and an ear for their notifications.
#pragma once

#include "core/ports.h"
#include "engine/files.h"
#include "engine/user_defaults.h"
#include "tests/support/stage.h"

namespace test {

// A reply given as its fields.
class Fields final : public core::Reply {
public:
    using Field = std::variant<std::int64_t, std::string>;

    Fields(std::initializer_list<Field> fields) : rest(fields) {}

    bool ReadTinyInt(int& value) override { return take<std::int64_t>(value); }
    bool ReadShortInt(int& value) override { return take<std::int64_t>(value); }
    bool ReadInt(int& value) override { return take<std::int64_t>(value); }
    bool ReadBigInt(std::int64_t& value) override { return take<std::int64_t>(value); }
    bool ReadString(std::string& value, int) override { return take<std::string>(value); }

    // Public so that a test can append fields after construction, as the VIP test does with its
    // 150 notices.
    std::deque<Field> rest;

private:
    // Stored is the kind of field expected in the row, Value the type of the caller's variable.
    template <class Stored, class Value>
    bool take(Value& value) {
        // A reply that has run out reports false and leaves the value untouched, which is how
        // tests play one that was cut short.
        if (rest.empty()) return false;
        // A read of the wrong kind throws std::bad_variant_access, so the fields must match the
        // order of the reads.
        value = static_cast<Value>(std::get<Stored>(rest.front()));
        rest.pop_front();
        return true;
    }
};

class CoreStage : public Stage, core::Server, core::Platform {
protected:
    // The ports point at this very object, so the destructor has to clear them before the stage
    // below it is torn down.
    CoreStage() { core::ports() = {this, this}; }
    ~CoreStage() override { core::ports() = {}; }

    // From now on each such notification adds its name to `heard`, and its text after a colon.
    void listenTo(const std::string& name) {
        engine::NotificationCenter::instance().addObserver(
            &scene(), name, [this, name](engine::Object* object) {
                heard.push_back(object ? name + ":" + engine::unbox<std::string>(object) : name);
            });
    }
    // Reading uses the fields up, so the reply is passed by value. The code under test must have
    // made the request first, or there is no handler to call.
    static void answer(const Handler& request, Fields reply) { request(reply); }

    std::vector<std::string> heard;
    std::vector<std::string> webLog;
    std::int64_t freeBytes = 1'000'000'000;
    Handler couponRequest;
    Handler popularRequest;
    Handler vipRequest;

private:
    // A request is just remembered; it gets its answer when the test calls answer(), as often as
    // the test likes.
    void requestCoupons(Handler onReply) override { couponRequest = onReply; }
    void requestPopularOrder(Handler onReply) override { popularRequest = onReply; }
    void requestVipLobby(Handler onReply) override { vipRequest = onReply; }

    int getIapType() override { return 3; }
    std::int64_t getInternalSpace() override { return freeBytes; }
    // Gives entries such as "DOWNLOAD_COMPLETE 1"; sound records share the list but are joined by
    // a slash.
    void sendActionLog(const core::LogRecord& record) override {
        webLog.push_back(record.category + " " + record.categoryInfo);
    }
    void sendSoundLog(const core::LogRecord& record) override {
        webLog.push_back(record.actionInfo + "/" + record.actionDetail);
    }
};

}  // namespace test
