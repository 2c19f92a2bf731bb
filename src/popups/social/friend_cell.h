// One player in the list of friends or of friend requests.
#pragma once

#include <cstdint>
#include <string>

#include "core/money.h"
#include "ui/images.h"

class CPacketData;

struct struct_friend_info {
    // What both lists send of a player.
    static struct_friend_info read(CPacketData& reply);

    std::int64_t userIdx = 0;
    std::string name;
    std::string photoUrl;
    Money chips = 0;
    int extraByte = 0;
    bool canSendGift = false;
};

class CFriendCell : public engine::Sprite {
public:
    static engine::Ref<CFriendCell> create(const struct_friend_info& info) {
        auto cell = engine::make<CFriendCell>();
        return cell->init(info) ? cell : nullptr;
    }

    // The row's picture, name, chips, info button and photo, showing `info`.
    bool init(const struct_friend_info& info);

    std::int64_t GetCellUserIdx() const { return m_info.userIdx; }
    void SetSendGiftAvailable(bool available) { m_info.canSendGift = available; }
    void SetFriendInfo(const struct_friend_info& info);

private:
    void refreshCellInfo();
    void onClickInfoBtn();
    void OnReceiveProfileInfo(CPacketData& reply);
    // The busy indicator goes with the request; nothing else changes.
    void OnReceiveFailProfileInfo() {}

    struct_friend_info m_info;
    engine::Label* m_name = nullptr;
    engine::Label* m_chips = nullptr;
    CVMUrlImage* m_photo = nullptr;
};
