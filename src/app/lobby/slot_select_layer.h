// The lobby's list of slot machines: two rows under three tabs. A tap chooses a room or offers the download;
// a long press opens the machine's options.
#pragma once

#include "app/lobby/machine_strip.h"
#include "popups/bonus/delegates.h"
#include "popups/lobby_delegates.h"
#include "ui/gestures.h"

class CVMTabButton;

enum CSLOTTAG { CSLOTTAG_POPULAR = 13, CSLOTTAG_FAVORITE, CSLOTTAG_NEWEST };

class CSlotSelectLayer : public app::MachineStrip,
                         public COnGameEnterDelegate,
                         public CDailyStampPopupDelegate,
                         public PopupDelegate {
public:
    static engine::Ref<CSlotSelectLayer> create() { return engine::make<CSlotSelectLayer>(); }
    static std::vector<int> GetDataSource(CSLOTTAG tab);

    CSlotSelectLayer();

    void controlCurrentLayer(CSLOTTAG tab, int scrollType);
    void setLongTouchenable(bool enable) { m_longPress->setTouchEnabled(enable); }

    void callBackEnterGame(int type) override {
        m_enterDelegate.call(&COnGameEnterDelegate::callBackEnterGame, type);
    }
    void onCloseDailyStamp(CDailyStampPopup*, const std::string&, int type, bool) override {
        callBackEnterGame(type);
    }
    // Whichever button it was, the lobby hears the lobby data again.
    void onCloseDailyStamp(CDailyStampPopup*) override;
    void onCoinUpdate(CDailyStampPopup*) override {}
    void OnClosePopup(CPopupBase* popup) override;

    engine::Delegate<COnGameEnterDelegate> m_enterDelegate;

private:
    void addTabs();
    void btnClickLeftMenu(engine::Node* tab);
    void OnClickSlotMenu(int type) override;
    void callLongPressEvent(const LongPressEvent& press);
    void OnDownloadSlotComplete(engine::Object* typeText);

    std::vector<CVMTabButton*> m_tabs;
    LongPressGestureRecognizer* m_longPress;
    CSLOTTAG m_currentTab = CSLOTTAG_POPULAR;
};
