// The objects that come with the Facebook bridge's notifications.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <variant>
#include <vector>

#include "engine/ref.h"

class CInviteFriendInfo : public engine::Object {
public:
    // With empty texts, for the friend-list callback to fill.
    static engine::Ref<CInviteFriendInfo> create() {
        auto info = engine::make<CInviteFriendInfo>();
        return info->init() ? info : nullptr;
    }

    bool init() {
        friendId.clear();
        friendName.clear();
        pictureUrl.clear();
        return true;
    }

    std::string friendId;
    std::string friendName;
    std::string pictureUrl;
};

namespace net {

// With "USER_GET_INVITABLE_FRIENDS_SUCCESS".
struct InvitableFriends : engine::Object {
    std::vector<engine::Ref<CInviteFriendInfo>> friends;
};

// With "fb_complete_event": "userid", "nickname", "firstname", "lastname" and "gender".
struct Dictionary : engine::Object {
    using Value = std::variant<bool, std::string, std::int64_t, double>;

    // Empty unless the member is there and is a text.
    std::string text(const std::string& key) const {
        const auto found = values.find(key);
        const std::string* value = found == values.end() ? nullptr : std::get_if<std::string>(&found->second);
        return value ? *value : std::string();
    }

    std::map<std::string, Value> values;
};

}  // namespace net
