// The questions and results that the tabs of the friends popup put over it.
#pragma once

#include <string>

#include "ui/popup_base.h"

class CFriendConfirmPopup;

class CFriendConfirmDelegate {
public:
    // Only a yes is reported.
    virtual void OnConfirmPopupResult(engine::Node* target, CFriendConfirmPopup* popup) = 0;

protected:
    ~CFriendConfirmDelegate() = default;
};

class CFriendConfirmPopup : public CPopupBase {
public:
    enum class Type {
        GiftSent = 1,
        AlreadyAsked,
        WrongGroup,
        AlreadyFriends,
        AskToRequest,
        AskToIgnore,
        AskToBlock,
        AskToUnpost,
        Deleted,
        Success,
        AskToUnfriend,
    };

    // `name` is for AskToRequest. Null for a value that is no Type.
    static engine::Ref<CFriendConfirmPopup> create(Type type, const std::string& name = {});

    // False for a kind without a wording.
    bool init(Type type, const std::string& name);

    // A yes about a target that has gone meanwhile is dropped.
    void SetTarget(engine::Node* target) { m_target = target; }
    void SetFriendConfirmDelegate(CFriendConfirmDelegate* delegate) { m_confirmDelegate = delegate; }
    Type GetPopupType() const { return m_popupType; }

    // The background pops in as the base opens the popup.
    void OnOpen() override { CPopupBase::OnOpen(); }
    // Whatever still happens to a closed confirm reaches neither its target nor its delegate.
    void OnClose() override {
        SetTarget(nullptr);
        SetFriendConfirmDelegate(nullptr);
        CPopupBase::OnClose();
    }

private:
    void onYes();

    Type m_popupType{};
    engine::WeakRef<engine::Node> m_target;
    engine::Delegate<CFriendConfirmDelegate> m_confirmDelegate;
};
