/*
 * Carries a popup from opening to closing and supplies the parts its subclasses build themselves
 * from. The constructor puts in the dim layer; OnOpen() later plays the sound, starts the pop-in
 * and tells the owner. ClosePopup() only asks the manager, and the teardown itself happens in
 * OnClose().
 */
#include "ui/popup_base.h"

#include "core/sound.h"
#include "ui/common_utils.h"

using namespace engine;

CPopupBase::CPopupBase() { init(); }

bool CPopupBase::init() {
    addChild(MakeBlockLayer());
    return true;
}

Ref<Node> CPopupBase::MakeBlockLayer() const {
    const Ref<TouchBlockLayer> layer = TouchBlockLayer::create();
    layer->setTag(kBlockLayerTag);
    return layer;
}

void CPopupBase::OnOpen() {
    // The two win popups bring their own fanfare.
    if (m_kind != PopupKind::BigWin && m_kind != PopupKind::JackPot) {
        core::sound().StopAllEffect();
        core::sound().PlayInstanceSound("sound/Common_Popup.mp3");
    }
    // Without a node to pop in, no action runs, so OnAfterOpen() is not called either.
    if (m_popsIn) {
        m_popsIn->setScale(0.5f);
        m_popsIn->runAction(MakePoppingAction());
    }
    m_popupDelegate.call(&PopupDelegate::OnOpenPopup, this);
}

void CPopupBase::OnClose() {
    // The owner is told first, while the popup still has its children and its manager.
    m_popupDelegate.call(&PopupDelegate::OnClosePopup, this);
    m_popupDelegate = nullptr;
    m_manager = nullptr;
    CommonUtils::removeAllchildren(this);
}

Ref<Action> CPopupBase::MakePoppingAction() {
    return sequence(scaleTo(0.15f, 1.1f), scaleTo(0.1f, 1), call(this, &CPopupBase::OnAfterOpen));
}

void CPopupBase::ClosePopup() {
    if (m_manager) m_manager->ClosePopup(this);
}

void CPopupBase::ShowInnerPopup(Ref<CPopupBase> popup, PopupKind kind, PopupPriority priority) {
    if (m_manager) m_manager->ShowPopupTop(std::move(popup), kind, priority);
}

void CPopupBase::SetPopupBlock(Node* node, bool on) {
    // The cover itself is the waiting state, so repeating a call with the same value changes
    // nothing and never stacks two covers.
    if (!node || on == isWaiting()) return;
    if (on) {
        // One below kZOrder, so an inner popup, which is added at kZOrder, lies above the cover.
        Node* cover = addChild(MakeBlockLayer(), kZOrder - 1, kWaitCoverTag);
        ui::addSpinner(cover, ui::centerOf(cover), 0, kSpinnerTag);
        m_blocked = node;
        CommonUtils::setTouchControl(node, false);
    } else {
        removeChildByTag(kWaitCoverTag);
        m_blocked.reset();
        // Under another popup the touches stay off; uncover() switches them on once that one goes.
        if (!m_covered) CommonUtils::setTouchControl(node, true);
    }
}

void CPopupBase::uncover() {
    if (!std::exchange(m_covered, false)) return;
    CommonUtils::setTouchControl(this, true);
    // The line above switches on the whole popup, so a node still waiting under its cover has to
    // be switched off again.
    CommonUtils::setTouchControl(m_blocked.get(), false);
}

Sprite* CPopupBase::addPanel(std::string_view picture, int z, int tag) {
    return m_panel = ui::addImage(this, picture, winSize().center(), z, tag);
}

Sprite* CPopupBase::addPoppingPanel(std::string_view picture, int z, int tag) {
    popInOnOpen(addPanel(picture, z, tag));
    return m_panel;
}

Label* CPopupBase::addNoticeBox(std::string_view title, std::string_view message, ui::TextStyle style) {
    addPanel(ui::kSmallPanel);
    ui::addImage(m_panel, title, ui::topOf(m_panel, 51), 1);
    if (message.empty()) return nullptr;
    if (style.box.isEmpty()) style.box = {593, 188};
    style.z = 1;
    return ui::addText(m_panel, message, ui::centerOf(m_panel), style);
}

ui::Button* CPopupBase::addCloseButton(TapHandler onTap, Vec2 inset) {
    if (!onTap) onTap = ui::clicking([this] { ClosePopup(); });
    return ui::addButton(m_panel, ui::kCloseButton, ui::topRightOf(m_panel, inset), std::move(onTap),
                         {.easyTouch = true, .z = 10});
}

void CPopupBaseWithResult::OnClose() {
    m_resultDelegate = nullptr;
    CPopupBase::OnClose();
}

void CPopupBaseWithResult::reportResult(int result) {
    m_resultDelegate.call(&PopupResultDelegate::OnReceivePopupResult, this, result);
}

void CPopupBaseWithResult::closeWithResult(int result) {
    // The result must go out first: closing leads to OnClose(), which drops the result delegate.
    reportResult(result);
    ClosePopup();
}
