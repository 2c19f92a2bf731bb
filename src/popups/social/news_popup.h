// The game's news, some of which lead to a machine.
#pragma once

#include <utility>

#include "popups/social/news_table.h"
#include "ui/popup_base.h"

class CNewsPopupDelegate {
public:
    // The close button was tapped.
    virtual void touchEnable() = 0;

protected:
    ~CNewsPopupDelegate() = default;
};

class CNewsPopup : public CPopupBase, public CNewsTableViewDelegate {
public:
    static engine::Ref<CNewsPopup> create() { return engine::make<CNewsPopup>(); }

    CNewsPopup();

    void SetDelegate(CNewsPopupDelegate* delegate) { m_newsDelegate = delegate; }
    const std::vector<s_message>& messages() const { return m_news.messages(); }
    void closeNewsPopup() override { ClosePopup(); }
    // The panel pops in.
    void OnOpen() override { CPopupBase::OnOpen(); }
    void OnClose() override;

    static s_message messageFromMap(net::TextMap map) { return popups::messageFromMap(std::move(map)); }
    static net::TextMap mapFromMessage(const s_message* news) { return popups::mapFromMessage(*news); }

private:
    // The list kept on the device, in "message.t".
    void readDataFromFile() { m_news.readDataFromFile(); }
    void writeDataToFile() const { m_news.writeDataToFile(); }
    void OnGetMessageInfo(CPacketData& reply);
    void OnWaitForInfo();
    void InitData();
    void OnClickCloseBtn();

    popups::NewsList m_news;
    engine::Delegate<CNewsPopupDelegate> m_newsDelegate;
    bool m_merged = false;
};
