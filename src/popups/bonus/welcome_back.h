// The reward for a player who returns after one week, or after two. It counts up beside the days away.
#pragma once

#include "popups/share/share_flow.h"
#include "ui/popup_base.h"

class CVMImageText;

namespace popups {

class WelcomeBackPopup : public CPopupBase {
protected:
    WelcomeBackPopup();

    // `share` runs from 0 to 1, where it stays.
    virtual void showCount(const std::string& chips, float share) = 0;
    virtual void onCounted() {}
    virtual void reportOutcome(bool /*collected*/) {}
    void requestReward();

    int m_days = 0;
    int m_hours = 0;
    bool m_requested = false;
    engine::Label* m_daysLabel = nullptr;
    CVMImageText* m_display = nullptr;

private:
    void OnStartCoinIncreaseAnimation();
    // The server has paid: the chips are credited, whatever has become of the popup meanwhile.
    static void OnReceiveRewardCollectSuccess(CPacketData& reply);
    void OnReceiveRewardCollectFail(CPacketData&) { finish(false); }
    void finish(bool collected);

    Money m_reward;
    Money m_step = 1;
    Money m_counted = 0;
    int m_tick = 1;
};

}  // namespace popups

class CWelcomeBack1WPopup : public popups::WelcomeBackPopup {
public:
    static engine::Ref<CWelcomeBack1WPopup> create() { return engine::make<CWelcomeBack1WPopup>(); }

    CWelcomeBack1WPopup();

private:
    void showCount(const std::string& chips, float share) override;
    void onCounted() override { schedule(&CWelcomeBack1WPopup::OnStartCoinIncreaseAnimation_Hour); }
    void OnStartCoinIncreaseAnimation_Hour();
    void OnCollectClick();

    engine::Label* m_hoursLabel;
    int m_hoursShown = 0;
};

// Reports to its owner as a CWelcomeBack2WPopupDelegate.
class CWelcomeBack2WPopup : public popups::WelcomeBackPopup {
public:
    static engine::Ref<CWelcomeBack2WPopup> create() { return engine::make<CWelcomeBack2WPopup>(); }

    CWelcomeBack2WPopup();

private:
    void addShareOption(engine::Vec2 at);
    void showCount(const std::string& chips, float share) override;
    void reportOutcome(bool collected) override;
    void OnShareClick() { m_shareCheck->setVisible(!m_shareCheck->isVisible()); }
    void OnCollectClick();

    engine::Sprite* m_gauge;
    engine::Size m_gaugeSize;
    engine::Sprite* m_shareCheck = nullptr;
    popups::ShareFlow* m_share = nullptr;
};
