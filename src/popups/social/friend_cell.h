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
        return engine::make<CFriendCell>(info);
    }

    explicit CFriendCell(const struct_friend_info& info);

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
    engine::Label* m_name;
    engine::Label* m_chips;
    CVMUrlImage* m_photo;
};
