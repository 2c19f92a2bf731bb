// Inviting friends to the game: the choice of how, and the list of those who can be invited through Facebook.
#pragma once

#include <map>

#include "engine/format.h"
#include "net/bridges/social_records.h"
#include "popups/social/friend_picker.h"
#include "ui/popup_base.h"

class CPacketData;

// What the opener of the invite-method popup offers it. The popup keeps it until it closes, and has no need
// to tell it anything.
class CSelectInviteMethodPopupDelegate {
public:
    virtual void touchEnable() = 0;
    virtual void openInvitePopup(int method) = 0;

protected:
    ~CSelectInviteMethodPopupDelegate() = default;
};

class CSelectInviteMethodPopup : public CPopupBase {
public:
    enum Method { kFacebook = 100, kSms, kEmail };

    static engine::Ref<CSelectInviteMethodPopup> create() { return engine::make<CSelectInviteMethodPopup>(); }

    CSelectInviteMethodPopup();

    void SetDelegate(CSelectInviteMethodPopupDelegate* delegate) { m_methodDelegate = delegate; }
    // The panel pops in from half its size.
    void OnOpen() override { CPopupBase::OnOpen(); }
    void OnClose() override;

private:
    void addMethod(Method method, const std::string& name, float x);
    void OnClickBtn(engine::Node* sender);
    void OnClickCloseButton();

    engine::Delegate<CSelectInviteMethodPopupDelegate> m_methodDelegate;
};

// Facebook's invitable friends, or for a guest those that the server names; without the ones already invited.
class CInviteFriendTableView : public CBaseSelectFriendTableView {
public:
    static engine::Ref<CInviteFriendTableView> create(engine::Size viewSize, engine::Size cellSize,
                                                      int pageSize, int maxChecked) {
        auto table = engine::make<CInviteFriendTableView>();
        return table->init(viewSize, cellSize, pageSize, maxChecked) ? table : nullptr;
    }
    // The user default that holds the invitation id of the Facebook friend with that key.
    static std::string tokenKey(std::int64_t key) {
        return engine::format("INVITE_TOKEN_OF_USERID_%lld", static_cast<long long>(key));
    }

private:
    void LoadData(int offset, int count) override;
    void OnReceiveFriendInfoFromFb(engine::Object* result);
    void OnReceiveLoadCompleted(CPacketData& reply);
    virtual void OnReceiveLoadNone() {
        m_isNoFriends = true;
        showStatus("None");
    }

    engine::Ref<net::InvitableFriends> m_friendInfos;  // the last list that Facebook gave
    bool m_isNoFriends = false;                        // Facebook said there are none
};

class CInviteFriendPopup : public CPopupBase {
public:
    static engine::Ref<CInviteFriendPopup> create() { return engine::make<CInviteFriendPopup>(); }

    // Those invited since the last loading scene, true by friend key: a guest's friend's user index, and a
    // Facebook friend's place in Facebook's list, whose invitation ids are stored anew at every load.
    static const std::map<std::int64_t, bool>& GetAlreadyInvitedFriendList() {
        return s_AlreadyInvitedFriendList;
    }
    static void ClearInviteFriendList() { s_AlreadyInvitedFriendList.clear(); }

    CInviteFriendPopup();

    // The panel pops in from half its size.
    void OnOpen() override { CPopupBase::OnOpen(); }
    void OnClose() override;

private:
    void addFriendTable();
    void StartTimer();
    void OnTimer();
    void SetButtonEnable(bool enabled);
    void OnClickCloseBtn();
    void close() { ClosePopup(); }
    void OnClickSelectAll();
    void OnClickSendBtn();
    void OnInviteCompleted();
    void OnInviteFailed();
    void OnInviteCanceled();
    void stopWaiting();
    void giveUpWaiting();

    static inline std::map<std::int64_t, bool> s_AlreadyInvitedFriendList;

    CInviteFriendTableView* m_friendTable = nullptr;
    ui::Button* m_closeButton;
    ui::Button* m_selectAllButton;
    ui::Button* m_sendButton;
    engine::Sprite* m_selectAllMark;
    std::vector<std::int64_t> m_recipients;  // the keys of the latest invitation
};
