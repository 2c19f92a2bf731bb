// The lobby's adverts: a carousel of up to three banners, and popups that open by themselves twice a day at
// most. It has the size of its frame and is placed by its lower left corner.
#pragma once

#include <vector>

#include "hud/advert_popup.h"
#include "ui/scroll_view.h"

class AdvertageManager : public engine::Layer, public CScrollViewDelegate, public PopupDelegate {
public:
    static engine::Ref<AdvertageManager> create() { return engine::make<AdvertageManager>(); }

    AdvertageManager();

    void setTopInstace(CTopBaseinterface* bar) { m_targets.topBar = bar; }
    void setGameEnterDelegate(COnGameEnterDelegate* lobby) { m_targets.lobby = lobby; }

    // Both build it from the player record; the first does nothing once it is built.
    void initScrollView();
    void resetScrollView();
    // Drops the adverts of offers once no offer runs.
    void setUpdateAdVData();
    // Has those popups of one display kind open that are due, each once its picture has come.
    void showAutoAdv(bool autoPopup);

    void scrollViewDidScroll(engine::ScrollView*) override;
    void OnClosePopup(CPopupBase* popup) override;

private:
    struct AutoPopup {
        stutAdvInfor advert;
        PopupKind kind;
        bool queued = false;
    };

    void initSetAvdData(bool withOffers);
    void rebuild(bool withOffers);
    void addBanner(const stutAdvInfor& advert, ScrollMenu* menu);
    void initMakeNavigation();
    void fetchPopupImage(const stutAdvInfor& advert);
    void scheduleNavigation();
    void setTouchMenuEvent(int index);
    void checkDownload();

    hud::AdvertTargets m_targets;
    std::vector<stutAdvInfor> m_banners;
    std::vector<AutoPopup> m_autoPopups;
    engine::Sprite* m_back;
    engine::Sprite* m_front;
    CScrollView* m_carousel = nullptr;
};
