// A title's symbols as a table, and the pool that saves making their sprites anew in every frame.
#pragma once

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
        for (const Kind& kind : m_kinds) {
            for (const auto& icon : kind.icons) visit(*icon);
        }
    }

private:
    // The icons of one id, so that a take looks only at those; a machine has a few dozen ids at most.
    struct Kind {
        int id = 0;
        std::vector<engine::Ref<CSlotIcon>> icons;
    };
    Kind* find(int id);

    std::vector<Kind> m_kinds;
};

}  // namespace slot
