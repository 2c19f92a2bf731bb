/*
 * Asks the server for the lobby's state, decodes the reply into a plain LobbyInfo and copies that
 * into the shared player records. Decoding is kept apart from storing, so the whole reply can be
 * checked before a record is touched. The delegate is called after the storing, and so finds the
 * new values in place.
 */
#include "popups/lobby_server_manager.h"

#include <algorithm>

#include "core/daily_bonus.h"
#include "core/free_spins.h"
#include "core/singleton.h"
#include "ui/ui.h"

namespace {

CUserInfo& player() { return *CUserInfo::sharedInstance(); }

constexpr int kPushedOfferAdvert = 10;

struct LobbyInfo {
    std::string dailyBonusTime;
    int dailyBonusState;
    int stampDay;
    int stampState;
    std::vector<CCustomFreeSpinInfo::StampItem> stamps;
    int stampWait;
    int mysteryBoxWait;
    int tournamentLeft;
    std::int64_t tournament;
    bool freshman;
    int offerType;
    int advertisedType;
    std::string advertisedUrl;
    int retentionOfferLeft;
    bool logsTouches;
    int spinAgain;
    int advertisedIsNew;
    std::vector<core::Advertisement> adverts;
    int pushReminderDays;
};

// The fields have no names in the reply, only an order and a width: a read that is moved, dropped
// or resized shifts every value after it.
LobbyInfo readLobbyInfo(CPacketData& in) {
    LobbyInfo info;
    info.dailyBonusTime = in.ReadString();
    info.dailyBonusState = in.ReadTinyInt();
    info.stampDay = in.ReadTinyInt();
    info.stampState = in.ReadTinyInt();
    // The count comes from the reply, so the loop also stops once the reader fails. The braces
    // evaluate their reads from left to right, which a function's arguments would not promise.
    for (int left = in.ReadShortInt(); left > 0 && in.ok(); --left)
        info.stamps.push_back({in.ReadTinyInt(), in.ReadInt(), in.ReadInt()});
    info.stampWait = in.ReadInt();
    info.mysteryBoxWait = in.ReadInt();
    in.ReadTinyInt();  // unused, as are the three below
    info.tournamentLeft = in.ReadInt();
    in.ReadInt();
    in.ReadInt();
    in.ReadBigInt();
    info.tournament = in.ReadBigInt();
    info.freshman = in.ReadTinyInt() >= 1;
    info.offerType = in.ReadTinyInt();
    info.advertisedType = in.ReadInt();
    info.advertisedUrl = in.ReadString();
    info.retentionOfferLeft = in.ReadInt();
    info.logsTouches = in.ReadTinyInt() >= 1;
    info.spinAgain = in.ReadTinyInt();
    info.advertisedIsNew = in.ReadTinyInt();
    for (int left = in.ReadShortInt(); left > 0 && in.ok(); --left) {
        info.adverts.push_back({in.ReadInt(), in.ReadTinyInt(), in.ReadTinyInt(), in.ReadString(),
                                in.ReadString(), in.ReadString()});
    }
    // storeOffers() copies these into m_Adv without growing it, so no more are kept than fit. The
    // surplus is cut only after being read, which leaves the reader at the next field.
    info.adverts.resize(std::min(info.adverts.size(), player().m_Adv.size()));
    info.pushReminderDays = in.ReadTinyInt();
    return info;
}

void storeBonuses(const LobbyInfo& info) {
    CDailyBonusInfo::sharedInstance()->SetDailyBonusInfo(info.dailyBonusState, info.dailyBonusTime);
    CCustomFreeSpinInfo& card = *CCustomFreeSpinInfo::sharedInstance();
    for (int index = 0; const auto& stamp : info.stamps)
        card.SetDailyStampItemInfo(index++, stamp.gameType, stamp.value2, stamp.value3);
    card.SetDailyStampInfo(info.stampDay, info.stampState, info.stampWait);
    player().SetMysteryBoxRemainTime(info.mysteryBoxWait);
    player().m_LuckyWheelSpinAgain = info.spinAgain;
}

void storeOffers(const LobbyInfo& info) {
    CUserInfo& user = player();
    engine::logInfo("OfferTypeInfo = %d", info.offerType);
    user.m_OfferType = info.offerType;
    if (info.retentionOfferLeft >= 1) {
        // An offer type of 2 becomes 12 here. The plain assignment above starts each refresh
        // afresh, so the 10 does not add up over several replies.
        user.m_OfferType += app::kRetentionOffer;
        user.SetRetensionOfferRemainTime(info.retentionOfferLeft);
    }

    // Entries of m_Adv past this count keep what an earlier reply left in them.
    user.m_AdvCount = static_cast<int>(info.adverts.size());
    std::ranges::copy(info.adverts, user.m_Adv.begin());
    const bool pushed =
        std::ranges::count(info.adverts, kPushedOfferAdvert, &core::Advertisement::advType) > 0;
    // Must follow the assignments above, as it overrides them: a type of 2 becomes 4, while a type
    // of 1 stays.
    if (pushed && user.m_OfferType != app::kSeasonOffer) user.m_OfferType = app::kPushedOffer;
}

}  // namespace

LobbyServerManager* LobbyServerManager::sharedInstance() { return core::singleton<LobbyServerManager>(); }

void LobbyServerManager::updateUserData() {
    ui::network().GetLobbyInfo({this, &LobbyServerManager::receiveUserData});
}

void LobbyServerManager::receiveUserData(CPacketData& reply) {
    const LobbyInfo info = readLobbyInfo(reply);
    if (!reply.complete()) return;

    CUserInfo& user = player();
    storeBonuses(info);
    storeOffers(info);
    user.SetSpinathonIdx(info.tournament);
    user.SetSpinathonRemainTime(info.tournamentLeft);
    user.SetFreshmanCheck(info.freshman);
    // Once on, the flag stays on here, whatever later replies say.
    user.m_SoundLogOn |= info.logsTouches;
    user.m_PushOnPopupInterval = info.pushReminderDays;
    user.m_NewSlotType = info.advertisedType;
    user.m_NewSlotUrl = info.advertisedUrl;
    m_currentSlotType = info.advertisedIsNew;

    if (!user.m_NewSlotUrl.empty()) m_delegate.call(&ServerManagerDelegate::onUpdateDownloadBG, this);
    // The exchange runs only when there is a level-up, so refreshes without one do not use up the
    // single showing.
    if (user.m_MembershipLevelUp >= 1 && !std::exchange(user.m_MembershipLevelUpShown, true)) {
        ui::popupManager().showByKind(PopupKind::MembershipLevelUp);
    }
    if (user.m_InLobby) m_delegate.call(&ServerManagerDelegate::onUpdateLobbyDataComplete);
}
