// What the files of the lobby share.
#pragma once

#include "core/jackpot_party.h"
#include "core/resource_manager.h"
#include "core/slot_info_manager.h"
#include "engine/user_defaults.h"
#include "ui/ui.h"

namespace app::lobby {

inline CUserInfo& player() { return *CUserInfo::sharedInstance(); }
inline CSlotInfoManager& catalogue() { return *CSlotInfoManager::sharedInstance(); }
inline ResourceManager& packages() { return *ResourceManager::sharedInstance(); }
inline CJackpotPartyInfo& party() { return *CJackpotPartyInfo::sharedInstance(); }

inline std::string picture(std::string_view name) { return std::string("common/lobby_new/").append(name); }

// CJackpotPartyInfo::m_PartyState
enum PartyState { kNoParty, kPartyAhead, kSharedParty, kPersonalParty };

// Set while the player is away in the device's settings, to allow notifications.
inline constexpr const char* kPushOnPending = "pushPopupGetClick";

inline void selectMachine(int type) {
    player().m_SelectedGameKind = core::kSlotGame;
    player().m_SelectedGameType = type;
}

// A popup switches off only what is under it as it opens. This is for what is built later.
inline void yieldToPopups(engine::Node* built) {
    const CPopupBase* popup = ui::popupManager().top();
    if (popup && !popup->IsTutorialPopup()) CommonUtils::setTouchControl(built, false);
}

}  // namespace app::lobby
