#include "titles/zazedudu/totem_icon.h"

#include "slot/families/multiplied.h"
#include "titles/zazedudu/rules.h"

using namespace engine;

namespace zazedudu {

namespace {

// A point near the face's upper left corner is pinned up and to the left of the cell's middle; the pictures
// are drawn to that, so that the face comes to rest on the pole's head.
constexpr Vec2 kFaceHook{-42, 47};
constexpr Vec2 kFaceAnchor{0.216f, 0.814f};

}  // namespace

Ref<CZazeDuduTotem> CZazeDuduTotem::create(const std::string& folder, int id, Size cell) {
    const int number = id - Totem1 + 1;
    auto totem = make<CZazeDuduTotem>(folder, format("CIcon_totem_%02d", number), id, cell);
    if (!totem->init()) return nullptr;
    auto face = Sprite::create(format("%s/icon_ccbi/CIcon_totem_%d.png", folder.c_str(), number));
    face->setAnchorPoint(kFaceAnchor);
    face->setPosition(cell.center() + kFaceHook);
    totem->m_Face = face.get();
    totem->setExtraSprite(face);
    return totem;
}

CZazeDuduTotem::CZazeDuduTotem(std::string folder, std::string name, int id, Size cell)
    : CSlotIconCcbi2(std::move(folder), std::move(name), id, cell, kTimeline, false) {}

// Faded beside a win, a totem keeps only a trace of its face, so that the lit symbols stand out.
void CZazeDuduTotem::setOpacity(int opacity) {
    CSlotIconCcbi2::setOpacity(opacity);
    if (opacity == CSlotBaseMultiplied::kFaded) setOpacity2();
}

}  // namespace zazedudu
