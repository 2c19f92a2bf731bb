// The panel above the reels: the multiplier wheel, the count of free spins that takes its place, and the
// lamps.
#pragma once

#include <array>
#include <vector>

#include "engine/sprite.h"
#include "slot/layout.h"
#include "titles/daruvurudivud/rules.h"

namespace daruvurudivud {

// The pictures `stem` + number + ".png" in turn.
engine::Ref<engine::Action> cycle(const std::string& stem, std::initializer_list<int> numbers,
                                  float frameSeconds);

// In screen points.
class Marquee : public engine::Node {
public:
    Marquee(std::string folder, const slot::Layout& layout);

    // The wheel's segment at that position, placed by DisplayMultiplierReel().
    void AddSegment(int position, const engine::Ref<engine::Sprite>& segment);
    void DisplayMultiplierReel(const MultiplierWheel& wheel);
    // The positions of the segments on show, from the left.
    std::vector<int> ShownSegments() const;
    // Swells over the reels and fades on `stage` at `z`, in place of the one before, though a spin has
    // started since; nothing for x1.
    void ShowMultiplier(int tenths, engine::Node& stage, int z);
    // Rolls the numbers until `left`, above 0, is in the middle.
    void CalculateFreeSpin(int left);
    // Moves the numbers out of sight above, where they are put back and the wheel returns (or back down
    // into the band).
    void AnimateFreeSpinReel(bool down);
    // Out of sight, ready to roll in from the right.
    void DisplayFreeSpinReel();
    void StartAnimation();
    void StopAnimation();

private:
    void HideMultiplier();

    const std::string m_Folder;
    std::array<engine::Sprite*, 2> m_Lamps{};
    engine::Sprite* m_Sign;
    engine::Node* m_Band;
    engine::Node* m_Strip;
    std::array<engine::Node*, MultiplierWheel::kSegments> m_Segments{};
    std::array<engine::Node*, 17> m_Numbers{};
    engine::WeakRef<engine::Node> m_Multiplier;
};

}  // namespace daruvurudivud
