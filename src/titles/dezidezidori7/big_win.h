// Dezide Zidori 7's own big-win popup: a big or mega win title that turns into a pulsing one, the win
// counted up in digits, then a skip button and, for a player signed in to the social network, a share button.
// However it closes, it posts "USER_CLOSE_BIGWIN".
#pragma once

#include "core/money.h"
#include "ui/popup_base.h"

class CPacketData;
class CSlotIconCcbi2;
class CVMMoneyObject;

namespace ui {
class Button;
}

namespace popups {
class ShareFlow;
}

namespace dezidezidori7 {

class CTripleBigWinPopup : public CPopupBase {
public:
    // `folder` is the package's full path; the amount shown is win x line bet.
    static engine::Ref<CTripleBigWinPopup> create(std::string folder, Money win, Money lineBet, int gameType,
                                                  bool first, bool autoClose, bool mega);

    explicit CTripleBigWinPopup(std::string folder) : m_Folder(std::move(folder)) {}
    // Takes the win and builds the popup; `first` changes nothing.
    bool init(Money win, Money lineBet, int gameType, bool first, bool autoClose, bool mega);
    ~CTripleBigWinPopup() override;

    void OnClosetBtnClick();
    void OnShareBtnClick();
    // The server's answer to the share: the story is posted, unless the answer is cut short.
    void OnReceive_ShareType(CPacketData& packet);
    void OnClose() override;

    ui::Button* m_SkipButton = nullptr;
    ui::Button* m_ShareButton = nullptr;  // none for a guest
    CVMMoneyObject* m_WinCounter = nullptr;
    popups::ShareFlow* m_Share = nullptr;
    bool m_IsButtonsShown = false;

private:
    void OnBigWinPopup();
    engine::Ref<CSlotIconCcbi2> addBigWinString(const char* name);
    void pumpingBigWinString();
    void Screenshot();
    void addPok();
    Money Amount() const { return m_Win * m_LineBet; }

    const std::string m_Folder;
    Money m_Win = 0;
    Money m_LineBet = 0;
    int m_GameType = 0;
    bool m_IsMega = false;
    engine::Size m_WindowSize;
    engine::Node* m_Container = nullptr;
    CSlotIconCcbi2* m_Title = nullptr;
    CSlotIconCcbi2* m_PulsingTitle = nullptr;
};

}  // namespace dezidezidori7
