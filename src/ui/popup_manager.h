// Shows, queues and closes every popup, and switches off the touches of whatever lies under the top one.
#pragma once

#include <functional>
#include <vector>

#include "ui/popup_base.h"

namespace ui {

// The top bar, whose drop-down menu folds before a popup opens.
class TopBar {
public:
    virtual void callBackRemoveLayer() = 0;
    virtual ~TopBar() = default;
};

// Lets code below a popup's layer open it by its kind alone. Define one in the popup's own file:
//
//     const ui::PopupFactory kFactory{{PopupKind::EventCollect}, &CEventCollectPopup::create};
//
// `create` takes an int variant, or nothing. Programs that rely on this link `all_popups`.
class PopupFactory {
public:
    template <class Create>
    PopupFactory(std::initializer_list<PopupKind> kinds, Create create) {
        add(kinds, [create](int variant) -> engine::Ref<CPopupBase> {
            if constexpr (std::is_invocable_v<Create, int>) {
                return create(variant);
            } else {
                return create();
            }
        });
    }

    // Null, and logged, for a kind that has no factory.
    static engine::Ref<CPopupBase> create(PopupKind kind, int variant = 0);

private:
    static void add(std::initializer_list<PopupKind> kinds,
                    const std::function<engine::Ref<CPopupBase>(int)>& create);
};

}  // namespace ui

class PopupManager final : public PopupManagerDelegate {
public:
    using Popup = engine::Ref<CPopupBase>;

    static PopupManager* sharedInstance();

    // Opens it, or queues it behind the open ones. Refuses null, a kind that is open or waiting, and during
    // the tutorial the kinds that are no part of it.
    void ShowPopup(Popup popup, PopupKind kind, PopupPriority priority = PopupPriority::Normal);
    // The same, but over the last open popup and as its child, unless that is a system notice.
    void ShowPopupTop(Popup popup, PopupKind kind, PopupPriority priority = PopupPriority::Normal) override;
    // Through the kind's ui::PopupFactory.
    void showByKind(PopupKind kind, int variant = 0, PopupPriority priority = PopupPriority::Normal);

    // Open or waiting.
    bool IsExistPopup() const { return !m_open.empty() || !m_waiting.empty(); }
    bool IsExistPopup(PopupKind kind) const { return find(kind) != nullptr; }
    CPopupBase* find(PopupKind kind) const;
    // The last one opened, or null.
    CPopupBase* top() const { return m_open.empty() ? nullptr : m_open.back().get(); }

    // Closing a popup closes those on top of it, and lets the next in the queue open.
    void ClosePopup(CPopupBase* popup) override { RemovePopup(popup, true); }
    void RemovePopup(PopupKind kind) { RemovePopup(find(kind), true); }
    void RemovePopup(CPopupBase* popup, bool openNext);
    void RemovePopupTop() { RemovePopup(top(), true); }
    // The waiting ones stay waiting.
    void RemoveOpenPopup();
    // The waiting ones too. System notices are only forgotten: they close themselves, or go with their scene.
    void RemoveAllPopup();

    // Before every scene change: removes all popups, and opens later ones in this scene.
    void SetLatestScene(engine::Scene* scene);
    engine::Scene* GetLatestScene() const;
    // That, and the change itself.
    void changeScene(engine::Ref<engine::Scene> scene, float fadeSeconds = 0);

    void setTopInstace(ui::TopBar* bar) { m_topBar = bar; }
    static bool checkTutorialPopup(PopupKind kind);

private:
    void showPopupProcess(const Popup& popup, PopupKind kind, PopupPriority priority, bool onTop);
    void addPopup(const Popup& popup, engine::Node* parent);
    void addQueue(const Popup& popup);
    void showNextPopup();
    void closePopupsOn(const CPopupBase& popup);
    void restoreTouches(engine::Node* parent);

    engine::WeakRef<engine::Scene> m_latestScene;
    engine::Delegate<ui::TopBar> m_topBar;
    std::vector<Popup> m_open;     // oldest first
    std::vector<Popup> m_waiting;  // next first
};

namespace ui {

inline PopupManager& popupManager() { return *PopupManager::sharedInstance(); }

}  // namespace ui
