// The lobby's own line of popups, shown strictly one after another. Each is made when its turn comes.
#pragma once

#include <deque>
#include <functional>
#include <optional>

#include "ui/popup_base.h"

namespace app {

// Through the kind's factory, with `owner` as the popup's delegate.
void openPopup(PopupDelegate* owner, PopupKind kind, int variant = 0,
               PopupPriority priority = PopupPriority::Normal);

class PopupList {
public:
    struct Entry {
        PopupKind kind;
        int variant = 0;
        engine::Ref<CPopupBase> popup;
    };

    // `finish`, when given, completes each popup that the list makes.
    explicit PopupList(PopupDelegate* owner, std::function<void(CPopupBase&)> finish = {})
        : m_owner(owner), m_finish(std::move(finish)) {}

    void append(Entry entry) { m_entries.push_back(std::move(entry)); }
    void prepend(Entry entry) { m_entries.push_front(std::move(entry)); }
    bool holds(PopupKind kind) const;
    // Takes out the first of that kind.
    void remove(PopupKind kind);
    void clear() { m_entries.clear(); }

    // Offers the head to the popup manager, which ignores it once it has it. A head that cannot be made is
    // taken out, and its kind returned.
    std::optional<PopupKind> offerHead();

private:
    PopupDelegate* m_owner;
    std::function<void(CPopupBase&)> m_finish;
    std::deque<Entry> m_entries;
};

}  // namespace app
