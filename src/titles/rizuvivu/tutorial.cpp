// The end of the new player's tutorial: a guided look at the machine, then a bonus with a jackpot in it.
#include "core/user_info.h"
#include "engine/user_defaults.h"
#include "net/bridges/ios_module.h"
#include "net/game_network.h"
#include "slot/ports.h"
#include "titles/rizuvivu/machine.h"
#include "ui/popup_manager.h"
#include "ui/push_popups.h"

namespace rizuvivu {

namespace {

struct ScriptedSpin {
    int step = 0;
    slot::Stops stops{};
};

constexpr ScriptedSpin kTutorialStops[]{
    {0, {45, 40, 41, 42, 42}},  // three bonus symbols
    {7, {35, 35, 40, 42, 1}},   // six stars
};

}  // namespace

void CRizuvivuDere::initWithTutorial() {
    if (!CUserInfo::sharedInstance()->m_TutorialMode || !slot::ports().tutorial) return;
    OnSpinathonHide();
    ui::popupManager().RemoveAllPopup();
    m_ButtonMenu->setEnabled(false);
    slot::ports().tutorial->explainMachine(*this, {this, &CRizuvivuDere::callBackTutorialEnd});
}

void CRizuvivuDere::callBackTutorialEnd() {
    CUserInfo::sharedInstance()->m_TutorialMode = 0;
    CGameNetwork::sharedInstance()->sendTutorialFinish();
    m_IsEventSpin = true;
    if (RunReel()) return;
    // Without chips or a connection there is no show, and the player must get the controls back.
    m_IsEventSpin = false;
    m_ButtonMenu->setEnabled(true);
}

void CRizuvivuDere::NextTutorialStep() {
    const auto spin = std::ranges::find(kTutorialStops, ++m_TutorialStep, &ScriptedSpin::step);
    if (spin != std::end(kTutorialStops)) ScriptSpin([spin](const slot::Strips&) { return spin->stops; });
}

// Its bonus can be neither won again nor win the two highest jackpots.
void CRizuvivuDere::RigTutorialStrips() {
    if (m_TutorialStep < 1) return;
    m_ReelArray.replaceOnReel(2, Bonus, Watermelon);
    m_ReelArray.replaceOnReel(3, kStars, Bar);
}

void CRizuvivuDere::callBackTutorialSpinEnd(Money bonusPot) {
    m_IsEventSpin = false;
    if (!CIOSModule::GetNotificationStat()) {
        ui::popupManager().ShowPopup(CPushSettingPopup::create(), PopupKind::PushSetting);
        engine::UserDefaults::instance().setString("pushTimer",
                                                   std::to_string(CMiscFunc::GetCurretMiliTime()));
    } else if (slot::ports().events) {
        slot::ports().events->showFreeSpinResult(bonusPot, m_GameSubType);
    }
    CIOSModule::sendAppTrackingVariousEvent(": Tutorial Finish");
    CUserInfo::sharedInstance()->m_TutorialSpinCount = 1;
    m_ButtonMenu->setEnabled(true);
}

}  // namespace rizuvivu
