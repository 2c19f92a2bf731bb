/*
 * Makes popups through the factory and hands them to the popup manager, either at once or from the
 * front of a queue. A popup that was offered stays at the front, so the line moves on only when
 * its owner takes the entry out.
 */
#include "app/lobby/popup_list.h"

#include <algorithm>

#include "ui/popup_manager.h"

namespace app {
namespace {

engine::Ref<CPopupBase> makePopup(PopupDelegate* owner, PopupKind kind, int variant) {
    auto popup = ui::PopupFactory::create(kind, variant);
    if (popup) popup->SetPopupDelegate(owner);
    return popup;
}

}  // namespace

void openPopup(PopupDelegate* owner, PopupKind kind, int variant, PopupPriority priority) {
    ui::popupManager().ShowPopup(makePopup(owner, kind, variant), kind, priority);
}

bool PopupList::holds(PopupKind kind) const { return std::ranges::count(m_entries, kind, &Entry::kind) > 0; }

void PopupList::remove(PopupKind kind) {
    const auto first = std::ranges::find(m_entries, kind, &Entry::kind);
    if (first != m_entries.end()) m_entries.erase(first);
}

std::optional<PopupKind> PopupList::offerHead() {
    if (m_entries.empty()) return std::nullopt;
    Entry& head = m_entries.front();
    const PopupKind kind = head.kind;
    // Made once and kept in the entry, so later calls offer the same popup. An entry that brought
    // its own popup skips m_finish.
    if (!head.popup) {
        head.popup = makePopup(m_owner, kind, head.variant);
        if (head.popup && m_finish) m_finish(*head.popup);
    }
    if (!head.popup) {
        m_entries.pop_front();
        return kind;
    }
    ui::popupManager().ShowPopup(head.popup, kind);
    return std::nullopt;
}

}  // namespace app
