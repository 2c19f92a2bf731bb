/*
 * Makes icons from a title's symbol table and reuses them from a pool grouped by id. take() and
 * add() serve one icon at a time, while takeAllAnew() replaces the whole set in use and remembers
 * it in m_handed. Adding, taking, releasing or dropping here moves m_revision on, and m_handed is
 * read only while m_handedRevision equals it: otherwise it could point to dropped icons.
 */
#include "slot/icon_pool.h"

#include <algorithm>

namespace slot {

engine::Ref<CSlotIcon> makeIcon(std::span<const SymbolArt> symbols, int id, const std::string& folder,
                                engine::Size cell) {
    // If an id stands in the table twice, its first row wins. An Own row gives null just as an
    // unknown id does.
    const auto art = std::ranges::find(symbols, id, &SymbolArt::id);
    if (art == symbols.end()) return nullptr;
    switch (art->kind) {
        case IconKind::Frames: return CSlotIcon::create(folder, art->name, id, art->number);
        case IconKind::Border: return CSlotIconBorder::create(folder, art->name, art->second, id);
        case IconKind::TwoAni:
            return CSlotIconTwoAni::create(folder, art->name, art->second, art->number, id);
        case IconKind::Flip: return CSlotIconFlip::create(folder, art->name, id);
        case IconKind::Single: return CSlotIconSingleSprite::create(folder, art->name, id);
        case IconKind::Ccbi:
            return CSlotIconCcbi::create(folder, art->name, id, cell, CSlotIconCcbi::kTimeline,
                                         art->resolution);
        case IconKind::Ccbi2:
            return CSlotIconCcbi2::create(folder, art->name, id, cell, CSlotIconCcbi::kTimeline, false,
                                          art->resolution);
        case IconKind::Ccbi2Dimmed:
            return CSlotIconCcbi2::create(folder, art->name, id, cell, CSlotIconCcbi::kTimeline, true,
                                          art->resolution);
        case IconKind::Ccbi2Sprite:
            return CSlotIconCcbi2Sprite::create(folder, art->second, art->name, id, cell);
        case IconKind::Own: break;
    }
    return nullptr;
}

namespace {

constexpr int kIndexedIds = 1024;

}  // namespace

// An id beyond the index, which has none of its own.
IconPool::Kind* IconPool::findElsewhere(int id) {
    // add() indexes each id from 0 to 1023, so one of these that find() missed is not pooled and
    // needs no search.
    if (id >= 0 && id < kIndexedIds) return nullptr;
    const auto kind = std::ranges::find(m_kinds, id, &Kind::id);
    return kind == m_kinds.end() ? nullptr : &*kind;
}

CSlotIcon* IconPool::take(int id) {
    Kind* kind = find(id);
    if (!kind) return nullptr;
    for (const auto& icon : kind->icons) {
        if (icon->m_IsInUse) continue;
        ++m_revision;
        icon->m_IsInUse = true;
        icon->setVisible(true);
        return icon;
    }
    return nullptr;
}

CSlotIcon* IconPool::add(const engine::Ref<CSlotIcon>& icon) {
    if (!icon) return icon;
    ++m_revision;
    const int id = icon->m_Id;
    Kind* kind = find(id);
    if (!kind) {
        if (id >= 0 && id < kIndexedIds) {
            // Gaps get -1: if 5 is the first id added, entries 0 to 4 hold -1 and entry 5 holds 0,
            // the position that emplace_back() fills below.
            if (id >= std::ssize(m_kindOfId)) m_kindOfId.resize(id + 1, -1);
            m_kindOfId[id] = static_cast<int>(m_kinds.size());
        }
        kind = &m_kinds.emplace_back(Kind{id, {}});
    }
    kind->icons.push_back(icon);
    return icon;
}

void IconPool::releaseAll() {
    ++m_revision;
    forEach([](CSlotIcon& icon) {
        if (icon.m_IsInUse) icon.Release();
    });
}

void IconPool::dropReleased() {
    // Erasing shifts the icons behind, so the positions in m_handed no longer hold. An emptied
    // Kind stays, since m_kindOfId finds kinds by position.
    ++m_revision;
    for (Kind& kind : m_kinds) {
        std::erase_if(kind.icons, [](const auto& icon) {
            if (!icon->m_IsInUse) icon->removeFromParent();
            return !icon->m_IsInUse;
        });
    }
}

void IconPool::drop(const CSlotIcon& icon) {
    ++m_revision;
    for (Kind& kind : m_kinds) {
        std::erase_if(kind.icons, [&](const auto& pooled) {
            // Only the address is compared: the icon may be destroyed once erased, while the loop
            // goes on to the other kinds.
            if (pooled.get() != &icon) return false;
            pooled->removeFromParent();
            return true;
        });
    }
}

bool IconPool::takeAllAnew(std::span<const int> ids, std::span<CSlotIcon*> icons) {
    // Released as by releaseAll(): what is in use and not taken again. Released and taken again, an icon in
    // use has only been shown, unless it animates.
    const auto handOut = [&](auto takenAgain) {
        if (m_revision == m_handedRevision) {
            for (const Handed& handed : m_handed) {
                CSlotIcon& icon = *handed.icon;
                // Release() called on an icon directly does not move m_revision, so the icon's own
                // flag is tested too.
                if (icon.m_IsInUse && (icon.m_IsAnimating || !takenAgain(handed.kind, handed.index)))
                    icon.Release();
            }
        } else {
            for (std::size_t kind = 0; kind < m_kinds.size(); ++kind) {
                for (std::size_t index = 0; index < m_kinds[kind].icons.size(); ++index) {
                    CSlotIcon& icon = *m_kinds[kind].icons[index];
                    if (icon.m_IsInUse && (icon.m_IsAnimating || !takenAgain(kind, index))) icon.Release();
                }
            }
        }
        for (CSlotIcon* icon : icons.first(ids.size())) {
            icon->m_IsInUse = true;
            if (!icon->isVisible()) icon->setVisible(true);
        }
        m_handedRevision = ++m_revision;
        return true;
    };

    // Most often nothing has moved on the strips since the last time: the same icons again.
    if (m_revision == m_handedRevision && std::ranges::equal(ids, m_handedIds)) {
        for (std::size_t symbol = 0; symbol < ids.size(); ++symbol) icons[symbol] = m_handed[symbol].icon;
        return handOut([](std::size_t, std::size_t) { return true; });
    }

    // A kind that this turn has not met yet has none taken; one that comes up short fails the call before
    // anything that shows has changed.
    ++m_turn;
    m_handing.clear();
    // For ids 3, 3, 7 the first two get icons 0 and 1 of id 3, and the last gets icon 0 of id 7.
    // With a single icon of id 3 the second finds taken at 1, equal to the size, and the call
    // fails. By then `icons` may be partly filled, but m_handed still describes the last set
    // handed out.
    for (std::size_t symbol = 0; symbol < ids.size(); ++symbol) {
        Kind* kind = find(ids[symbol]);
        if (!kind) return false;
        if (kind->turn != m_turn) {
            kind->turn = m_turn;
            kind->taken = 0;
        }
        if (kind->taken == kind->icons.size()) return false;
        CSlotIcon* icon = kind->icons[kind->taken].get();
        m_handing.push_back({icon, static_cast<std::size_t>(kind - m_kinds.data()), kind->taken++});
        icons[symbol] = icon;
    }
    // m_handed must still be the old set here, as handOut() goes through it to release what this
    // turn did not take; swapped earlier, it would leave those icons in use.
    handOut([this](std::size_t kind, std::size_t index) { return index < takenNow(m_kinds[kind]); });
    std::swap(m_handed, m_handing);
    m_handedIds.assign(ids.begin(), ids.end());
    return true;
}

}  // namespace slot
