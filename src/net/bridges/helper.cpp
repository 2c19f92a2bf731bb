#include "net/bridges/helper.h"

#include "core/notification_center.h"
#include "core/user_info.h"
#include "engine/worker.h"

std::string& net::pickedPhoto() {
    static std::string bytes;
    return bytes;
}

void net::SetPhotoData(std::string bytes) {
    pickedPhoto() = std::move(bytes);
    core::post("receive_user_photo_image");
}

namespace hostplugin {

Money DefaultHelperDelegate::GetUserCoin() { return CUserInfo::sharedInstance()->m_Coin; }

Money DefaultHelperDelegate::GetUserNetworkCoin() { return CUserInfo::sharedInstance()->m_ServerCoin; }

void DefaultHelperDelegate::OnReceivedImage(std::string_view bytes) {
    engine::postToMain([photo = std::string(bytes)] { net::SetPhotoData(photo); });
}

}  // namespace hostplugin
