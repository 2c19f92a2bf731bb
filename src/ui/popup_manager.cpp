/*
 * Decides whether a popup opens at once, opens on the top one or waits, and takes popups down in
 * an order that allows for owners calling back in the middle. Requests meet in showPopupProcess(),
 * which refuses the popup or prepares it for addPopup() or addQueue(). Closing runs through
 * RemovePopup(), which first closes what sits on the popup, then tells the owner, gives touches
 * back and may open the next in the queue.
 */
#include "ui/popup_manager.h"

#include <algorithm>
#include <map>

#include "core/singleton.h"
#include "core/user_info.h"
#include "ui/common_utils.h"

using namespace engine;

namespace {

using enum PopupKind;
using Factories = std::map<PopupKind, std::function<Ref<CPopupBase>(int)>>;

constexpr std::array kTutorialKinds{
    BigWin,          Welcome,           TutorialSpare1, JackPot,     DuplicateLogin, OtherDevice,
    Disconnect,      RestrictedCountry, TutorialSpare2, Maintenance, BetSelect,      MachineSelect,
    MachineOccupied, PushSetting,       FreeSpinResult, OtherMode,   SlotDownload};

// Reached through a function because factories register from static objects in other files, and
// the language leaves the order between those files open.
Factories& factories() { return *core::singleton<Factories>(); }

bool isSystem(const CPopupBase& popup) { return popup.GetPopupPriority() == PopupPriority::System; }

void remove(std::vector<Ref<CPopupBase>>& popups, const CPopupBase* popup) {
    std::erase_if(popups, [popup](const Ref<CPopupBase>& listed) { return listed.get() == popup; });
}

}  // namespace

void ui::PopupFactory::add(std::initializer_list<PopupKind> kinds, const Factories::mapped_type& create) {
    // A later registration of the same kind replaces the earlier one.
    for (PopupKind kind : kinds) factories()[kind] = create;
}

Ref<CPopupBase> ui::PopupFactory::create(PopupKind kind, int variant) {
    if (const auto found = factories().find(kind); found != factories().end()) return found->second(variant);
    logError("PopupManager: no popup of kind %d is linked", static_cast<int>(kind));
    return nullptr;
}

PopupManager* PopupManager::sharedInstance() { return core::singleton<PopupManager>(); }

bool PopupManager::checkTutorialPopup(PopupKind kind) { return std::ranges::count(kTutorialKinds, kind) > 0; }

CPopupBase* PopupManager::find(PopupKind kind) const {
    for (const auto* popups : {&m_open, &m_waiting}) {
        const auto found = std::ranges::find(*popups, kind, &CPopupBase::GetKind);
        if (found != popups->end()) return *found;
    }
    return nullptr;
}

// Opening

void PopupManager::ShowPopup(Popup popup, PopupKind kind, PopupPriority priority) {
    showPopupProcess(popup, kind, priority, false);
}

void PopupManager::ShowPopupTop(Popup popup, PopupKind kind, PopupPriority priority) {
    showPopupProcess(popup, kind, priority, true);
}

void PopupManager::showByKind(PopupKind kind, int variant, PopupPriority priority) {
    ShowPopup(ui::PopupFactory::create(kind, variant), kind, priority);
}

void PopupManager::showPopupProcess(const Popup& popup, PopupKind kind, PopupPriority priority, bool onTop) {
    const bool tutorial = CUserInfo::sharedInstance()->m_TutorialMode != 0;
    if (tutorial && !checkTutorialPopup(kind)) return logInfo("PopupManager::this isn't tutorial popup");
    if (!popup || IsExistPopup(kind)) return;

    popup->SetKind(kind);
    popup->SetPopupPriority(priority);
    popup->SetPopupManagerDelegate(this);
    // In the tutorial addPopup() leaves touches alone, so closing must not switch them on either.
    popup->SetTouchEnableWithClose(!tutorial);
    popup->SetIsTutorialPopup(tutorial);
    // Lets a popup that was closed before be shown again; otherwise RemovePopup() would ignore it.
    popup->m_closed = false;

    // With an ordinary popup open, ShowPopup() queues and ShowPopupTop() opens on it. A system
    // notice skips both and goes straight onto the scene; while it is on top, other requests
    // queue.
    if (m_open.empty() || isSystem(*popup)) return addPopup(popup, GetLatestScene());
    if (onTop && !isSystem(*top())) return addPopup(popup, top());
    addQueue(popup);
}

// The tutorial does its own blocking of touches.
void PopupManager::addPopup(const Popup& popup, Node* parent) {
    if (!parent) return;
    logInfo("PopupManager::popup added");
    m_topBar.call(&ui::TopBar::callBackRemoveLayer);
    if (!popup->IsTutorialPopup()) {
        // Comes before the popup joins the parent and m_open, so it is neither switched off nor
        // marked as covered itself.
        CommonUtils::setTouchControl(parent, false);
        for (CPopupBase* below : m_open) below->m_covered = true;
    }
    // Listed before OnOpen(), so an owner called from there already finds it as top().
    m_open.push_back(popup);
    parent->addChild(popup, CPopupBase::kZOrder);
    popup->OnOpen();
}

void PopupManager::addQueue(const Popup& popup) {
    logInfo("PopupManager::popup queueing");
    // Higher priority comes first, and equals keep their order of arrival. With 2, 1, 1 waiting, a
    // new 2 goes in after the first entry and a new 1 goes last.
    const auto place = std::ranges::upper_bound(m_waiting, popup->GetPopupPriority(), std::greater{},
                                                &CPopupBase::GetPopupPriority);
    m_waiting.insert(place, popup);
}

void PopupManager::showNextPopup() {
    if (m_waiting.empty()) return;
    const Popup next = m_waiting.front();
    m_waiting.erase(m_waiting.begin());
    addPopup(next, GetLatestScene());
}

// Closing

// OnClose() tells the owner, who may open and close other popups, or this one again.
void PopupManager::RemovePopup(CPopupBase* popup, bool openNext) {
    // The flag is set before any callback, so a second close made from inside this one returns
    // here.
    if (!popup || std::exchange(popup->m_closed, true)) return;
    // The lists drop their references below while a method of the popup, such as
    // closeWithResult(), may still be running.
    keepForFrame(popup);
    closePopupsOn(*popup);
    // Unlisted before OnClose(), so the owner may answer by showing the same kind again without
    // being refused.
    remove(m_open, popup);
    remove(m_waiting, popup);

    // Taken now because removal cuts the link. A waiting popup has no parent, so closing it leaves
    // touches as they are.
    const Ref<Node> parent = popup->parent();
    popup->OnClose();
    popup->removeFromParent();
    popup->cleanup();
    if (parent && popup->GetTouchEnableWithClose()) restoreTouches(parent);
    if (openNext && m_open.empty()) showNextPopup();
}

void PopupManager::closePopupsOn(const CPopupBase& popup) {
    // Walks a copy, since RemovePopup() changes m_open. If B sits on A and C on B, closing A takes
    // down C, then B, then A.
    for (CPopupBase* open : std::vector(m_open)) {
        if (open->parent() == &popup) RemovePopup(open, false);
    }
}

void PopupManager::restoreTouches(Node* parent) {
    if (m_open.empty()) return CommonUtils::setTouchControl(parent, true);
    // Only the top popup gets its touches back; those further down stay covered.
    top()->uncover();
    // The scene stays off, so the popup that remains on it takes over the duty of switching it on.
    if (m_open.front()->parent() == parent) m_open.front()->SetTouchEnableWithClose(true);
}

void PopupManager::RemoveOpenPopup() {
    // A popup already closed along with the one below it turns up again in this copy and is
    // skipped through m_closed.
    for (CPopupBase* popup : std::vector(m_open)) RemovePopup(popup, false);
}

void PopupManager::RemoveAllPopup() {
    // The queue is emptied first, so none of its popups can open while the others close.
    const std::vector<Popup> waiting = std::exchange(m_waiting, {});
    for (CPopupBase* popup : waiting | std::views::reverse) RemovePopup(popup, false);
    const std::vector<Popup> open = m_open;
    for (CPopupBase* popup : open | std::views::reverse) {
        if (!isSystem(*popup)) RemovePopup(popup, false);
    }
    // Forgets only what was open at the start, which here means the system notices. Popups that
    // owners opened in the meantime stay listed.
    for (CPopupBase* popup : open) remove(m_open, popup);
}

// Scenes

void PopupManager::SetLatestScene(Scene* scene) {
    RemoveAllPopup();
    // An owner may have answered a close with another popup, which would stay listed after its scene has
    // gone.
    RemoveAllPopup();
    // Set last, so that a popup opened by an owner during the removal does not land in the new
    // scene.
    m_latestScene = scene;
}

Scene* PopupManager::GetLatestScene() const {
    const Ref<Scene> latest = m_latestScene.reach();
    return latest ? latest.get() : Director::instance().runningScene();
}

void PopupManager::changeScene(Ref<Scene> scene, float fadeSeconds) {
    SetLatestScene(scene);
    Director::instance().replaceScene(std::move(scene), fadeSeconds);
}
