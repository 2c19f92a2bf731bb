/*
 * Answers the bridge's questions about the player's two coin balances and carries a picked photo
 * to the main thread, where it goes to a receiver or into pickedPhoto().
 */
#include "net/bridges/helper.h"

#include "core/notification_center.h"
#include "core/user_info.h"
#include "engine/worker.h"

std::string& net::pickedPhoto() {
    static std::string bytes;
    return bytes;
}

namespace {

constinit net::PhotoReceiver g_photoReceiver = nullptr;

}  // namespace

void net::setPhotoReceiver(PhotoReceiver receiver) { g_photoReceiver = receiver; }

void net::ReceivePhoto(std::string_view bytes) {
    if (g_photoReceiver) {
        g_photoReceiver(reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<int>(bytes.size()));
    } else {
        pickedPhoto() = bytes;
    }
    // Posted after the bytes are handed over, so that an observer finds them in place.
    core::post("receive_user_photo_image");
}

namespace hostplugin {

Money DefaultHelperDelegate::GetUserCoin() { return CUserInfo::sharedInstance()->m_Coin; }

Money DefaultHelperDelegate::GetUserNetworkCoin() { return CUserInfo::sharedInstance()->m_ServerCoin; }

void DefaultHelperDelegate::OnReceivedImage(std::string_view bytes) {
    // The view is copied because its bytes may be gone when the task runs.
    engine::postToMain([photo = std::string(bytes)] { net::ReceivePhoto(photo); });
}

}  // namespace hostplugin
