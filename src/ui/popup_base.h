// The base of every popup: a dimmed screen, usually with one panel on it. A popup builds itself in its
// constructor and is shown through the PopupManager. Once closed it is unreachable, so its replies,
// observers and guarded callbacks are dropped. See docs/popups.md.
#pragma once

#include <string_view>

#include "engine/delegate.h"
#include "engine/engine.h"
#include "ui/build.h"
#include "ui/popup_kind.h"

class CPopupBase;

// The popup's owner.
class PopupDelegate {
public:
    virtual void OnOpenPopup(CPopupBase*) {}
    // Also for a popup that was still waiting its turn.
    virtual void OnClosePopup(CPopupBase*) {}
    virtual void OnUpdateCoin(CPopupBase*) {}
    virtual ~PopupDelegate() = default;
};

class PopupManagerDelegate {
public:
    virtual void ClosePopup(CPopupBase* popup) = 0;
    virtual void ShowPopupTop(engine::Ref<CPopupBase> popup, PopupKind kind, PopupPriority priority) = 0;
    virtual ~PopupManagerDelegate() = default;
};

class PopupResultDelegate {
public:
    virtual void OnReceivePopupResult(CPopupBase* popup, int result) = 0;
    virtual ~PopupResultDelegate() = default;
};

// Only dims. It is the manager that switches off what lies below.
class TouchBlockLayer : public engine::ColorLayer {
public:
    static engine::Ref<TouchBlockLayer> create() { return engine::make<TouchBlockLayer>(); }

    TouchBlockLayer() : ColorLayer({0, 0, 0, 150}) {}
};

class CPopupBase : public engine::Sprite {
public:
    static constexpr int kZOrder = 99998;
    static constexpr int kBlockLayerTag = 99999;
    static constexpr int kWaitCoverTag = 88888;
    static constexpr int kSpinnerTag = 88889;

    // Runs init(), so that the dim layer is the first child of every popup.
    CPopupBase();
    // Adds the dim layer that lies under the popup's content.
    bool init();

    // Called by the manager; overrides call these. After OnClose() the children are gone.
    virtual void OnOpen();
    virtual void OnClose();
    // The pop-in has ended.
    virtual void OnAfterOpen() {}

    // Both do nothing for a popup that its owner added as a plain child, or that is already closed.
    void ClosePopup();
    void ShowInnerPopup(engine::Ref<CPopupBase> popup, PopupKind kind,
                        PopupPriority priority = PopupPriority::Normal);

    // Shows or lifts a cover with a spinner, under which `node` takes no touches.
    virtual void SetPopupBlock(engine::Node* node, bool on);
    // The same for the whole popup.
    void setWaiting(bool waiting) { SetPopupBlock(this, waiting); }
    bool isWaiting() const { return childByTag(kWaitCoverTag) != nullptr; }

    // The dim layer that swallows touches. init() runs from the constructor, so the first one is always
    // this class's.
    virtual engine::Ref<engine::Node> MakeBlockLayer() const;
    engine::Node* GetBlockLayer() const { return childByTag(kBlockLayerTag); }
    // Grows a node past its full size and back, then calls OnAfterOpen().
    engine::Ref<engine::Action> MakePoppingAction();
    engine::Sprite* panel() const { return m_panel; }

    void SetKind(PopupKind kind) { m_kind = kind; }
    PopupKind GetKind() const { return m_kind; }
    void SetPopupPriority(PopupPriority priority) { m_priority = priority; }
    PopupPriority GetPopupPriority() const { return m_priority; }
    void SetPopupDelegate(PopupDelegate* delegate) { m_popupDelegate = delegate; }
    // Null too once the owner has gone.
    PopupDelegate* GetPopupDelegate() const { return m_popupDelegate.get(); }
    void SetPopupManagerDelegate(PopupManagerDelegate* manager) { m_manager = manager; }
    PopupManagerDelegate* GetPopupManagerDelegate() const { return m_manager; }
    void SetTouchEnableWithClose(bool enable) { m_touchEnableWithClose = enable; }
    bool GetTouchEnableWithClose() const { return m_touchEnableWithClose; }
    void SetIsTutorialPopup(bool tutorial) { m_tutorialPopup = tutorial; }
    bool IsTutorialPopup() const { return m_tutorialPopup; }

protected:
    // A picture at the window's centre, which becomes m_panel.
    engine::Sprite* addPanel(std::string_view picture, int z = 0, int tag = kNoTag);
    // The same, popping in when the popup opens.
    engine::Sprite* addPoppingPanel(std::string_view picture, int z = 0, int tag = kNoTag);
    // Has any other node pop in when the popup opens.
    void popInOnOpen(engine::Node* node) { m_popsIn = node; }
    // The small panel with a title picture and, unless it is empty, a message in the middle.
    engine::Label* addNoticeBox(std::string_view title, std::string_view message, ui::TextStyle style = {});
    // In the panel's top right corner. Without a handler it clicks and closes.
    ui::Button* addCloseButton(engine::TapHandler onTap = {}, engine::Vec2 inset = {25, 25});
    // Calls the owner's OnUpdateCoin().
    void notifyCoinUpdate() { m_popupDelegate.call(&PopupDelegate::OnUpdateCoin, this); }

    engine::Sprite* m_panel = nullptr;

private:
    friend class PopupManager;

    void uncover();

    PopupKind m_kind = PopupKind::Coupon;
    PopupPriority m_priority = PopupPriority::Normal;
    engine::Delegate<PopupDelegate> m_popupDelegate;
    PopupManagerDelegate* m_manager = nullptr;
    engine::WeakRef<engine::Node> m_popsIn;
    engine::WeakRef<engine::Node> m_blocked;
    bool m_tutorialPopup = false;
    bool m_touchEnableWithClose = true;
    bool m_covered = false;  // by another popup
    bool m_closed = false;
};

class CPopupBaseWithResult : public CPopupBase {
public:
    static constexpr int kResultNo = 0;
    static constexpr int kResultOk = 1;

    void SetResultDelegate(PopupResultDelegate* delegate) { m_resultDelegate = delegate; }
    void OnClose() override;

protected:
    void reportResult(int result);
    void closeWithResult(int result);

private:
    engine::Delegate<PopupResultDelegate> m_resultDelegate;
};
