/*
 * Admits the player to a slot machine. The constructor takes pictures, scale and story from the
 * catalogue and the preload list from the registered title. requestRoom() then logs in to a room,
 * and the parsed reply both marks the admission and feeds the scene. makeScene() therefore needs
 * isAdmitted() to be true first.
 */
#include "app/loading/entrance.h"
#include "core/resource_manager.h"
#include "core/slot_info_manager.h"
#include "titles/registry.h"
#include "ui/ui.h"

namespace app {
namespace {

class SlotEntrance : public Entrance {
public:
    explicit SlotEntrance(int gameType) : m_gameType(gameType), m_title(titles::find(gameType)) {
        const CSlotInfoManager& catalogue = *CSlotInfoManager::sharedInstance();
        grayPicture = catalogue.GetSlotLoadingGrayImgPath(gameType);
        colorPicture = catalogue.GetSlotLoadingColorImgPath(gameType);
        pictureScale = catalogue.GetSlotLoadingScale(gameType);
        storyId = gameType;
        storyName = catalogue.GetSlotNameByType(gameType, false);
        CMiscFunc::Replace(storyName, " ", "%20");
        ui::network().GetJackpotPartyInfo();

        // A type without a registered title preloads nothing, and makeScene() returns null for it.
        if (!m_title) return;
        for (const std::string& picture : m_title->preload) {
            preload.push_back(ResourceManager::applyResourcePath(m_title->folder + "/" + picture));
        }
    }

    void requestRoom() override {
        ui::network().SlotLogin(CUserInfo::sharedInstance()->m_RoomNo, m_gameType,
                                {this, &SlotEntrance::OnReceive_SlotLogin});
    }
    bool isAdmitted() const override { return m_login.has_value(); }
    engine::Ref<engine::Scene> makeScene() const override {
        if (!m_title) return nullptr;
        // The room's jackpot tiers are only for a title that has them.
        slot::LoginData login = *m_login;
        // login is a copy, so clearing its tiers leaves the stored reply as it was received.
        if (!CSlotInfoManager::sharedInstance()->IsMultiJackpotSlot(m_gameType)) login.multiJackpotTiers = {};
        return m_title->scene(login);
    }

private:
    void OnReceive_SlotLogin(CPacketData& reply) {
        m_login = slot::LoginData::read(reply);
        // A reply that cannot be read leaves m_login empty: the player's room stays unchanged and
        // isAdmitted() is false.
        if (!m_login) return;
        CUserInfo::sharedInstance()->m_RoomNo = m_login->roomIdx;
        core::sound().StopAllEffect();
        engine::logInfo("Loading Slot Login OK");
    }

    int m_gameType;
    const slot::Title* m_title;
    std::optional<slot::LoginData> m_login;
};

}  // namespace

engine::Ref<Entrance> slotEntrance(int gameType) { return engine::make<SlotEntrance>(gameType); }

}  // namespace app
