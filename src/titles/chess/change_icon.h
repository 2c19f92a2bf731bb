// A capture on one cell: the taken piece shakes, and then its taker slides in from above and pushes it out.
#pragma once

#include "engine/sprite.h"
#include "slot/icons.h"

namespace chess {

class CChess;

class CChessChangeIcon : public engine::Sprite {
public:
    // The frame from which the taker slides in, two seconds after the capture, and its step in points.
    static constexpr int kSlideFrame = 120;
    static constexpr float kSlideStep = 10;

    // Pictures come from the machine's art. None when a piece has no picture.
    static engine::Ref<CChessChangeIcon> create(const CChess& machine, int oldId, int newId, int reel,
                                                int row);
    ~CChessChangeIcon() override;

    bool init(int oldId, int newId, int reel, int row);
    engine::Ref<CSlotIcon> GetIconObjectByID(int id) const;
    static engine::Ref<engine::Action> GetBounceAction(float x, float y);
    void OnEnterFrame();
    // Shows the pieces only within a band across the screen about the cell's row, so that the sliding one
    // appears from just above the cell.
    void visit(engine::Renderer& renderer, const engine::Affine& parent) override;
    // That band, in its own points.
    engine::Rect ClipRect() const;

    void update(float) override { OnEnterFrame(); }

    // Its origin is the lower left corner of its cell.
    explicit CChessChangeIcon(const CChess& machine) : m_Machine(machine) { setAnchorPoint({0, 0}); }

    int m_Reel = 0;
    int m_Row = 0;
    float m_Width = 0;
    float m_Height = 0;
    int m_FrameCount = 0;
    engine::Sprite* m_Holder = nullptr;
    CSlotIcon* m_OldIcon = nullptr;
    CSlotIcon* m_NewIcon = nullptr;

private:
    const CChess& m_Machine;
};

}  // namespace chess
