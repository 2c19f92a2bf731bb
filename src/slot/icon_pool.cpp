#include "slot/icon_pool.h"

#include <algorithm>

namespace slot {

engine::Ref<CSlotIcon> makeIcon(std::span<const SymbolArt> symbols, int id, const std::string& folder,
                                engine::Size cell) {
    const auto art = std::ranges::find(symbols, id, &SymbolArt::id);
    if (art == symbols.end()) return nullptr;
    switch (art->kind) {
        case IconKind::Frames: return CSlotIcon::create(folder, art->name, id, art->number);
        case IconKind::Border: return CSlotIconBorder::create(folder, art->name, art->second, id);
        case IconKind::TwoAni:
            return CSlotIconTwoAni::create(folder, art->name, art->second, art->number, id);
        case IconKind::Flip: return CSlotIconFlip::create(folder, art->name, id);
        case IconKind::Single: return CSlotIconSingleSprite::create(folder, art->name, id);
        case IconKind::Ccbi: return CSlotIconCcbi::create(folder, art->name, id, cell);
        case IconKind::Ccbi2: return CSlotIconCcbi2::create(folder, art->name, id, cell);
        case IconKind::Ccbi2Dimmed:
            return CSlotIconCcbi2::create(folder, art->name, id, cell, CSlotIconCcbi::kTimeline, true);
        case IconKind::Ccbi2Sprite:
            return CSlotIconCcbi2Sprite::create(folder, art->second, art->name, id, cell);
    }
    return nullptr;
}

IconPool::Kind* IconPool::find(int id) {
    const auto kind = std::ranges::find(m_kinds, id, &Kind::id);
    return kind == m_kinds.end() ? nullptr : &*kind;
}

CSlotIcon* IconPool::take(int id) {
    Kind* kind = find(id);
    if (!kind) return nullptr;
    for (const auto& icon : kind->icons) {
        if (icon->m_IsInUse) continue;
        icon->m_IsInUse = true;
        icon->setVisible(true);
        return icon;
    }
    return nullptr;
}

CSlotIcon* IconPool::add(const engine::Ref<CSlotIcon>& icon) {
    if (!icon) return icon;
    Kind* kind = find(icon->m_Id);
    if (!kind) kind = &m_kinds.emplace_back(Kind{icon->m_Id, {}});
    kind->icons.push_back(icon);
    return icon;
}

void IconPool::releaseAll() {
    forEach([](CSlotIcon& icon) {
        if (icon.m_IsInUse) icon.Release();
    });
}

void IconPool::dropReleased() {
    for (Kind& kind : m_kinds) {
        std::erase_if(kind.icons, [](const auto& icon) {
            if (!icon->m_IsInUse) icon->removeFromParent();
            return !icon->m_IsInUse;
        });
    }
}

}  // namespace slot
