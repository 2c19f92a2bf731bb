// A title's symbols as a table, and the pool that saves making their sprites anew in every frame.
#pragma once

#include <span>
#include <vector>

#include "slot/icons.h"

namespace slot {

// The classes of slot/icons.h; Own: a title's own class, which its CreateNewIconById() makes from the
// animation file NAME.ccbi of its package and the still frame `second`.
enum class IconKind { Frames, Border, TwoAni, Flip, Single, Ccbi, Ccbi2, Ccbi2Dimmed, Ccbi2Sprite, Own };

// constexpr slot::SymbolArt kSymbols[]{{Wild, "icon_wild"}, {Gull, "gull", slot::IconKind::Ccbi2}};
struct SymbolArt {
    int id = 0;
    const char* name = "";
    IconKind kind = IconKind::Frames;
    const char* second = "";  // the border, the second sheet or the still picture, for the kinds with one
    int number = 1;           // Frames: the first frame shown. TwoAni: the frames of the first sheet
    float resolution = kAnimationResolution;  // Ccbi and Ccbi2: at which the animation file is read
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
    // Removes this one from its parent, in use or not, and forgets it.
    void drop(const CSlotIcon& icon);
    // What releaseAll() and then take() for each of `ids` in turn would do, without searching and without
    // hiding the icons that stay on show: the n-th of an id gets the n-th icon of that id, and the others are
    // released. Fills `icons` in the order of `ids`. False, with nothing changed, if one would have to be
    // made.
    bool takeAllAnew(std::span<const int> ids, std::span<CSlotIcon*> icons);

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
        // The first `taken` icons are those that takeAllAnew() handed out in its turn `turn`; in any later
        // turn none are, until it counts them again.
        std::size_t taken = 0;
        unsigned turn = 0;
    };
    std::size_t takenNow(const Kind& kind) const { return kind.turn == m_turn ? kind.taken : 0; }
    Kind* find(int id) {
        if (id < 0 || id >= std::ssize(m_kindOfId)) return findElsewhere(id);
        return m_kindOfId[id] < 0 ? nullptr : &m_kinds[m_kindOfId[id]];
    }
    Kind* findElsewhere(int id);

    std::vector<Kind> m_kinds;
    std::vector<int> m_kindOfId;  // for the usual small ids: where in m_kinds, or -1
    unsigned m_revision = 0;      // moves on whenever icons are added, taken or released here
    // The icons that the last takeAllAnew() handed out, in the order of its ids, and where they stand, while
    // m_revision is m_handedRevision: then no others can be in use, and the same ids get the same icons.
    struct Handed {
        CSlotIcon* icon;
        std::size_t kind;
        std::size_t index;
    };
    std::vector<Handed> m_handed;
    std::vector<Handed> m_handing;  // the next m_handed, while it is made
    std::vector<int> m_handedIds;
    unsigned m_handedRevision = 0;
    unsigned m_turn = 0;  // moves on with every takeAllAnew()
};

}  // namespace slot
