// A totem on the reels: its pole, drawn by its animation file, and over it the carved face that the file
// leaves out. The face steps aside while the totem plays, and nearly vanishes when a win leaves it faded.
#pragma once

#include "slot/icons.h"

namespace zazedudu {

class CZazeDuduTotem : public CSlotIconCcbi2 {
public:
    // `id` is one of kTotems.
    static engine::Ref<CZazeDuduTotem> create(const std::string& folder, int id, engine::Size cell);

    CZazeDuduTotem(std::string folder, std::string name, int id, engine::Size cell);

    void setOpacity(int opacity) override;
    const engine::Sprite& Face() const { return *m_Face; }

private:
    engine::Sprite* m_Face = nullptr;
};

}  // namespace zazedudu
