// Offers to download a machine's package, or those of all machines at once.
#pragma once

#include "ui/popup_base.h"

class CSlotDownloadPopupDelegate {
public:
    // `gameType` is the package whose download has started, or CSlotDownloadPopup::kDeclined. The second
    // value is always 0.
    virtual void callbackSlotDownloadPopupClose(int gameType, int) = 0;

protected:
    ~CSlotDownloadPopupDelegate() = default;
};

class CSlotDownloadPopup : public CPopupBase, public PopupResultDelegate {
public:
    static constexpr int kVideoPoker = 0;
    static constexpr int kDeclined = -1;

    // Null for a machine that this client does not know.
    static engine::Ref<CSlotDownloadPopup> create(int gameType);
    // Creates and shows it, unless there is none.
    static void show(int gameType, CSlotDownloadPopupDelegate* delegate, PopupDelegate* owner = nullptr,
                     PopupPriority priority = PopupPriority::Normal);
    // In the popular order, until one does not fit.
    static void downloadAllSlots();

    explicit CSlotDownloadPopup(int gameType);

    void setSlotDownDelegate(CSlotDownloadPopupDelegate* delegate) { m_delegate = delegate; }
    bool isAllSlotDownload() const { return m_tick && m_tick->isVisible(); }

    // The answer to the Wi-Fi warning.
    void OnReceivePopupResult(CPopupBase* warning, int result) override;

private:
    void addAllSlotsOption();
    void OnClickCloseBtn();
    void OnClickCheckBox() { m_tick->setVisible(!m_tick->isVisible()); }
    void OnClickDownload();
    void downloadEverything();
    void report(int gameType);

    engine::Delegate<CSlotDownloadPopupDelegate> m_delegate;
    int m_gameType;
    engine::Node* m_tick = nullptr;
    ui::Button* m_close = nullptr;
};

class CWifiWarningPopup : public CPopupBaseWithResult {
public:
    static engine::Ref<CWifiWarningPopup> create() { return engine::make<CWifiWarningPopup>(); }

    CWifiWarningPopup();

private:
    void OnClickNoBtn() { closeWithResult(kResultNo); }
    void OnClickYesBtn() { closeWithResult(kResultOk); }
};
