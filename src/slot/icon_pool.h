// A title's symbols as a table, and the pool that saves making their sprites anew in every frame.
#pragma once

#include <map>
#include <span>
#include <vector>

#include "slot/icons.h"

namespace slot {

// The classes of slot/icons.h.
enum class IconKind { Frames, Border, TwoAni, Flip, Single, Ccbi, Ccbi2, Ccbi2Dimmed, Ccbi2Sprite };

// constexpr slot::SymbolArt kSymbols[]{{Wild, "icon_wild"}, {Gull, "gull", slot::IconKind::Ccbi2}};
struct SymbolArt {
    int id = 0;
    const char* name = "";
    IconKind kind = IconKind::Frames;
    const char* second = "";  // the border, the second sheet or the still picture, for the kinds with one
    int number = 1;           // Frames: the first frame shown. TwoAni: the frames of the first sheet
};

// Null for an id that is not in the table.
engine::Ref<CSlotIcon> makeIcon(std::span<const SymbolArt> symbols, int id, const std::string& folder,
                                engine::Size cell);

class IconPool {
public:
    // A released icon of that id, visible and in use again; null if there is none.
    CSlotIcon* take(int id);
    CSlotIcon* add(const engine::Ref<CSlotIcon>& icon);
    void releaseAll();
    // Removes the icons that are not in use from their parents, and forgets them.
    void dropReleased();

    template <class Visit>
    void forEach(Visit visit) const {
        for (const auto& icon : m_icons) visit(*icon);
    }

private:
    std::vector<engine::Ref<CSlotIcon>> m_icons;
    std::map<int, std::vector<CSlotIcon*>> m_byId;  // the same by id, in pool order
};

}  // namespace slot
