// The popups on the way into a machine, the VIP club's, and the lobby's adverts and information.
#include "app/lobby/lobby_scene.h"
#include "app/lobby/middle_layer.h"
#include "app/lobby/vip_lobby_layer.h"
#include "core/resource_manager.h"
#include "hud/adverts.h"
#include "popups/machine/slot_options.h"
#include "tools/autoplay/tour.h"

namespace autoplay {
namespace {

constexpr int kMachine = 1;

void look(Session& game, PopupKind kind, const std::string& name) {
    game.awaitPopup(kind);
    game.shot(name);
}

const Stop kMachinePopups("machine_popups", [](Session& game) {
    game.startInLobby();
    // Set before the machine check, since the Wi-Fi warning awaited below is for a download over
    // the mobile network.
    game.phone().device.setNetwork(desktop::Device::Network::Mobile);
    COnGameEnterDelegate::sharedInstance()->callMachinCheck(kMachine);
    look(game, PopupKind::SlotDownload, "machine_download");
    game.tapOn("checkbox_off.png");
    game.tapOn("btn_download.png");
    look(game, PopupKind::WifiWarning, "machine_wifi_warning");
    // Refusing leaves the download undone, so the box and the button are tapped again; this time
    // the download itself is awaited and no second warning.
    game.tapOn("btn_no.png");
    game.tapOn("checkbox_off.png");
    game.tapOn("btn_download.png");
    game.await("the download", [] { return ResourceManager::sharedInstance()->canPlayGame(kMachine); });

    // The same call as before, but with the machine now playable it is expected to lead to the
    // machine's selection popup and not to the download.
    COnGameEnterDelegate::sharedInstance()->callMachinCheck(kMachine);
    look(game, PopupKind::MachineSelect, "machine_select");
    game.closePopups();
    // Created and shown directly, as no tap in this stop leads to it.
    ui::popupManager().ShowPopup(CDeletePopup::create(kMachine), PopupKind::Delete);
    look(game, PopupKind::Delete, "machine_options");
    game.closePopups();

    // A member goes through the VIP door, and picks a machine in the VIP room.
    CUserInfo::sharedInstance()->m_VipLobbyPass = 1;
    game.tapOn("reback_01.png");
    // The next line takes a child of this layer, so the layer must exist first.
    game.await("the lobby's front", [&] { return game.find<app::MiddleLayer>() != nullptr; });
    game.tap(game.find<app::MiddleLayer>()->childByTag(app::MiddleLayer::kVipRoom));
    game.awaitPopup(PopupKind::VipEntry);
    game.tapOn("btn_entertheviproom.png");
    game.await("the VIP room", [&] { return game.find<VipLobbyLayer>() != nullptr; });
    game.wait(3);
    game.tap(game.find<VipLobbyLayer>()->itemOf(kMachine));
    look(game, PopupKind::VipMachineSelect, "vip_machine_select");
});

// The same door as in the stop above, but with no VIP pass set: trying to enter ends at the
// refusal, which is closed before the details and the questions are opened.
const Stop kVipClub("vip_club", [](Session& game) {
    game.startInLobby();
    game.tap(game.find<app::MiddleLayer>()->childByTag(app::MiddleLayer::kVipRoom));
    look(game, PopupKind::VipEntry, "vip_entry");
    game.tapOn("btn_entertheviproom.png");
    look(game, PopupKind::VipEntryDenied, "vip_denied");
    game.tapOn("btn_pop_ok.png");
    game.tapOn("btn_viewdetails.png");
    game.shot("vip_details");
    game.tapOn("v_top_close.png");
    game.tapOn("btn_vipclubfaqs.png");
    game.shot("vip_questions");
    game.tapOn("img_faqs_arrow.png");
    look(game, PopupKind::VipEntryFaqDetail, "vip_answer");
});

const Stop kInformation("information", [](Session& game) {
    game.startInLobby();
    // At offset 0 the first banner stands in place, so the tap lands on that one and not on
    // whichever is scrolling past.
    game.await("the first banner",
               [&] { return game.find<CScrollView>(game.find<AdvertageManager>())->contentOffset().x == 0; });
    game.tap(game.find<AdvertageManager>());
    look(game, PopupKind::Advertisement, "advert");
    game.closePopups();

    for (const auto& [kind, name] : {std::pair{PopupKind::Welcome, "welcome"},
                                     {PopupKind::WebPromotion, "web_promotion"},
                                     {PopupKind::LevelGuide, "level_guide"},
                                     {PopupKind::SlotUpdate, "machine_update"}}) {
        ui::popupManager().showByKind(kind);
        game.wait(3);
        look(game, kind, name);
        // Takes this popup away before the next turn of the loop, so that the next kind is not
        // shown over it.
        ui::popupManager().RemovePopup(kind);
    }
});

}  // namespace
}  // namespace autoplay
