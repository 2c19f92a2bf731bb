/*
 * Draws the panel above the reels from what CWheel passes in: the wheel's state and the number of
 * free spins left. One clipped window holds both the band of segments and the strip of numbers;
 * CalculateFreeSpin() hides the band and lowers the strip, and AnimateFreeSpinReel(false) brings
 * the band back. AddSegment() must have filled all twelve positions before DisplayMultiplierReel()
 * or ShownSegments() runs, as both dereference every one.
 */
#include "titles/daruvurudivud/marquee.h"

#include "engine/clipping.h"
#include "engine/format.h"
#include "titles/daruvurudivud/machine.h"

namespace daruvurudivud {

using namespace engine;

namespace {

constexpr float kSegmentPitch = 124;
// The outermost segment on show is at most 2 2/3 pitches from the pointer, so its scale stays
// above 0.54. Those further round can come out negative, but they are hidden.
constexpr float kShrinkPerSegment = 0.17f;
constexpr float kLampSeconds = 0.1f;

// Where the numbers stand, from the middle: the lowest is on the right.
struct Place {
    float x;
    float scale;
};
constexpr std::array<Place, 7> kPlaces{
    {{246, 0.5f}, {186, 0.5f}, {108, 0.8f}, {0, 1}, {-106, 0.8f}, {-183, 0.5f}, {-243, 0.5f}}};
constexpr int kMiddlePlace = 3;
constexpr int kLastPlace = kPlaces.size() - 1;
constexpr float kRollSeconds = 1;
constexpr float kStripLift = 50;

// Sprite `left` stands in the middle, with the three before it on the right and the three after it on the
// left: on the last spins the places beyond sprite 0 stay empty. The numbers run so that the middle one reads
// the spins left (never one fewer, nor a 10 for the last spin).
constexpr int placeOf(int sprite, int left) { return sprite - left + kMiddlePlace; }
// Sprite 0 reads 10, sprites 1 to 10 read 1 to 10, and 11 starts again at 1. With 10 left, sprites
// 7 to 13 show 7, 8, 9, 10, 1, 2, 3 from right to left.
constexpr int numberOf(int sprite) { return slot::wrap(sprite - 1, kFreeSpins) + 1; }

}  // namespace

// Numbers are not padded, so the stem carries the zero: "reel_side_0" and 1 give
// "reel_side_01.png". The action plays once through; callers wrap it to repeat.
Ref<Action> cycle(const std::string& stem, std::initializer_list<int> numbers, float frameSeconds) {
    SpriteFrames frames;
    for (const int number : numbers)
        frames.push_back(SpriteFrame::create(format("%s%d.png", stem.c_str(), number)));
    return animate(std::move(frames), frameSeconds);
}

Marquee::Marquee(std::string folder, const slot::Layout& layout) : m_Folder(std::move(folder)) {
    m_Lamps = {addAt(Sprite::create(m_Folder + "/reel_side_01.png"), layout.box("leftLamp").center()),
               addAt(Sprite::create(m_Folder + "/reel_side_01.png"), layout.box("rightLamp").center())};
    const Rect box = layout.box("band");
    addAt(Sprite::create(m_Folder + "/upper/upper_back.png"), box.center());
    // The clip rectangle is centred on the window's own origin, so x = 0 is the middle for both
    // segments and numbers.
    Node* window =
        addAt(ClipRectNode::create({-box.width / 2, -box.height / 2, box.width, box.height}), box.center());
    m_Sign = addAt(Sprite::create(m_Folder + "/upper/upper_neon_01.png"), box.center());
    m_Band = window->addChild(Node::create());
    m_Strip = window->addAt(Node::create(), {0, kStripLift});
    for (int sprite = 0; sprite < std::ssize(m_Numbers); ++sprite) {
        m_Numbers[sprite] = m_Strip->addChild(
            Sprite::create(format("%s/freespin/wheel_bonus_%d.png", m_Folder.c_str(), numberOf(sprite))));
    }
}

void Marquee::AddSegment(int position, const Ref<Sprite>& segment) {
    m_Segments.at(position) = m_Band->addChild(segment);
}

void Marquee::DisplayMultiplierReel(const MultiplierWheel& wheel) {
    // Frames 0, 1 and 2 shift the band by 0, 1/3 and 2/3 of a pitch. On the next tick the position
    // goes up by one and the frame returns to 0, which carries the movement on without a jump.
    const float shift = static_cast<float>(wheel.frame) / MultiplierWheel::kFramesPerStep;
    for (int position = 0; position < MultiplierWheel::kSegments; ++position) {
        const int place = slot::wrap(position - wheel.position, MultiplierWheel::kSegments);
        const float fromPointer = static_cast<float>(place - MultiplierWheel::kPointer) - shift;
        Node& segment = *m_Segments[position];
        // The five from the position on, the one under the pointer in the middle, all moving left together.
        segment.setVisible(std::abs(place - MultiplierWheel::kPointer) < MultiplierWheel::kPointer);
        segment.setPositionX(fromPointer * kSegmentPitch);
        segment.setScale(1 - kShrinkPerSegment * std::abs(fromPointer));
    }
}

std::vector<int> Marquee::ShownSegments() const {
    std::vector<int> shown;
    for (int position = 0; position < MultiplierWheel::kSegments; ++position) {
        if (m_Segments[position]->isVisible()) shown.push_back(position);
    }
    // The ring wraps, so index order is not screen order: at wheel position 10 the loop finds 0,
    // 1, 2, 3, 11, and sorting by x gives 11, 0, 1, 2, 3.
    std::ranges::sort(shown, {}, [this](int position) { return m_Segments[position]->position().x; });
    return shown;
}

void Marquee::ShowMultiplier(int tenths, Node& stage, int z) {
    HideMultiplier();
    if (tenths == 10) return;
    // 15 gives "x1_5" and 80 gives "x8".
    const std::string name =
        tenths % 10 ? format("x%d_%d", tenths / 10, tenths % 10) : format("x%d", tenths / 10);
    Node* picture = stage.addAt(Sprite::create(m_Folder + "/upper/" + name + ".png"),
                                Vec2{slot::kScreen.width / 2, slot::kScreen.height - 160}, z);
    picture->setScale(0.3f);
    picture->runAction(sequence(scaleTo(0.5f, 2), delay(1), fadeOut(0.5f), removeSelf()));
    // The picture removes itself after two seconds, so it is held by a weak reference and
    // HideMultiplier() checks that it is still there.
    m_Multiplier = picture;
}

void Marquee::HideMultiplier() {
    if (Node* picture = m_Multiplier.get(); picture && picture->parent()) picture->removeFromParent();
    m_Multiplier = {};
}

void Marquee::DisplayFreeSpinReel() {
    for (Node* number : m_Numbers) {
        number->setVisible(false);
        number->setPositionX(kPlaces.front().x);
        number->setScale(kPlaces.front().scale);
    }
}

void Marquee::CalculateFreeSpin(int left) {
    m_Band->setVisible(false);
    m_Strip->setPositionY(0);
    for (int sprite = 0; sprite < std::ssize(m_Numbers); ++sprite) {
        const int place = placeOf(sprite, left);
        Node& number = *m_Numbers[sprite];
        // Going from 10 left to 9, sprite 13 falls off the left end and is hidden at once, while
        // sprite 6 appears at the right end, where DisplayFreeSpinReel() put it.
        number.setVisible(place >= 0 && place <= kLastPlace);
        if (!number.isVisible()) continue;
        number.runAction(
            spawn(moveTo(kRollSeconds, {kPlaces[place].x, 0}), scaleTo(kRollSeconds, kPlaces[place].scale)));
    }
}

void Marquee::AnimateFreeSpinReel(bool down) {
    const auto move = moveTo(kRollSeconds, {0, down ? 0 : kStripLift});
    if (down) return m_Strip->runAction(move);
    // The numbers are reset only after the strip has risen; done sooner, they would vanish in full
    // view.
    m_Strip->runAction(sequence(move, call([this] {
                                    DisplayFreeSpinReel();
                                    m_Band->setVisible(true);
                                })));
}

void Marquee::StartAnimation() {
    for (Sprite* lamp : m_Lamps)
        lamp->runAction(repeatForever(cycle(m_Folder + "/reel_side_0", {1, 2, 3}, kLampSeconds)));
    m_Sign->runAction(repeatForever(cycle(m_Folder + "/upper/upper_neon_0", {1, 2, 3, 4}, kLampSeconds)));
}

void Marquee::StopAnimation() {
    for (Sprite* light : {m_Lamps[0], m_Lamps[1], m_Sign}) light->stopAllActions();
}

Ref<Sprite> CWheel::GetMultiplierIconByID(int position, bool /*animate*/) const {
    // A position off the wheel gets the plain last segment.
    if (position < 0 || position >= MultiplierWheel::kSegments)
        return Sprite::create(m_Folder + "/upper/wheel_num_12.png");
    // Both ends of the band take their picture from the bonus folder: position 0 is
    // "wheel_num_01_2.png" there, while position 5 is "wheel_num_06.png" in the upper folder.
    const bool isEnd = position == 0 || position == MultiplierWheel::kSegments - 1;
    return Sprite::create(
        m_Folder + format(isEnd ? "/bonus/wheel_num_%02d_2.png" : "/upper/wheel_num_%02d.png", position + 1));
}

void CWheel::DisplayMultiplierReel() { m_Marquee->DisplayMultiplierReel(m_Multiplier); }

void CWheel::DisplayFreeSpinReel() { m_Marquee->DisplayFreeSpinReel(); }

void CWheel::CalculateFreeSpin(int left) {
    // With 0 left, sprite 0 would roll to the middle and read 10.
    if (left > 0) m_Marquee->CalculateFreeSpin(left);
}

void CWheel::AnimateFreeSpinReel(bool down) { m_Marquee->AnimateFreeSpinReel(down); }

void CWheel::StartAnimation() { m_Marquee->StartAnimation(); }

void CWheel::StopAnimation() { m_Marquee->StopAnimation(); }

}  // namespace daruvurudivud
