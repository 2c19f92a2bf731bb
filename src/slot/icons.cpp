/*
 * Builds the sprites that stand for reel symbols and switches them between a resting picture and
 * an animation. Sheet-based kinds turn a sheet name and a frame number into a cached frame, keep
 * it as the stop frame and run frame animations as actions on themselves; stopping clears the
 * actions and puts the stop frame back. Kinds with an animation file hold it as a child node,
 * start its timeline in runCCbi() and drop or replace the child when stopped. The create()
 * functions construct first and then call init(), which loads the pictures, and give back null if
 * that fails.
 */
#include "slot/icons.h"

#include "core/misc_func.h"
#include "core/notification_center.h"
#include "engine/color_layer.h"
#include "engine/files.h"
#include "engine/format.h"

using namespace engine;

namespace {

constexpr int kOpaque = 255;
constexpr float kFlipFrame = 0.025f;

// Over an animation file's symbol.
enum OverlayDepth { kExtraSpriteDepth = 2, kDimDepth = 100 };

// Sets both flags down the whole tree, so that an opacity or colour given to the top node is
// handed on past every level.
void cascadeTint(Node& node) {
    node.setCascadeOpacity(true);
    node.setCascadeColor(true);
    for (const auto& child : node.children()) cascadeTint(*child);
}

// A sheet names its frames after itself, without the folder it stands in.
std::string frameName(std::string_view name, int number) {
    // Without a slash rfind() gives npos, and npos + 1 wraps to 0, so a plain name is taken whole:
    // "wild" and "set/wild" with number 3 both become "wild_03.png".
    return format("%s_%02d.png", std::string(name.substr(name.rfind('/') + 1)).c_str(), number);
}

}  // namespace

Ref<Animation> slot::loadAnimation(const std::string& name, std::string folder, float resolutionScale) {
    // The name is appended directly and the folder also serves as the root folder, so the slash is
    // added where the caller left it out.
    if (!folder.ends_with('/')) folder += '/';
    return Animation::create(folder + name, {.rootFolder = folder, .resolutionScale = resolutionScale});
}

Ref<CSlotIcon> CSlotIcon::create(std::string folder, std::string name, int id, int startFrame) {
    auto icon = make<CSlotIcon>(std::move(folder), std::move(name), id);
    return icon->init(startFrame) ? icon : nullptr;
}

CSlotIcon::CSlotIcon(std::string folder, std::string name, int id)
    : m_Id(id), m_Folder(std::move(folder)), m_Name(std::move(name)) {
    setAnchorPoint(kAnchorBottomLeft);
}

bool CSlotIcon::init(int startFrame) {
    ShowFirstFrame(startFrame);
    return true;
}

void CSlotIcon::ShowFirstFrame(int number) { setStopFrameByIndex(number); }

void CSlotIcon::setStopFrameByIndex(int number) { ShowStopFrame(frameName(m_Name, number)); }

// A frame missing from the sheet leaves the picture as it was but empties m_StopFrame, after which
// StopAnimation() has nothing to put back.
void CSlotIcon::ShowStopFrame(const std::string& frame) {
    m_StopFrame = SpriteFrameCache::instance().frame(Sheet(m_Name), frame);
    if (m_StopFrame) setFrame(m_StopFrame);
}

Ref<Action> CSlotIcon::GetAnimate(float frameTime) const { return animateSheet(Sheet(m_Name), frameTime); }

int CSlotIcon::FrameCount() const {
    return static_cast<int>(SpriteFrameCache::instance().addSheet(Sheet(m_Name)).size());
}

void CSlotIcon::Loop(float frameTime) { runAction(repeatForever(GetAnimate(frameTime))); }

void CSlotIcon::StartAnimationOnceReverse() {
    // Unlike Sheet(), this path goes without its ".plist" ending.
    runAction(CMiscFunc::GetAnimationFromPlistReverse(m_Folder + "/" + m_Name, kLoopFrame));
}

void CSlotIcon::StartGetAnimationOnce(const std::string& sheet, float frameTime) {
    runAction(CMiscFunc::GetAnimationFromPlist(sheet, frameTime));
}

// The wait is an action of the icon itself, so CSlotIcon::StopAnimation() also cancels a start
// that is still pending. The call is virtual and starts the win animation of the icon's own kind.
void CSlotIcon::DelayStartAnimation(float seconds) {
    runAction(sequence(delay(seconds), call([this] { StartIncreaseAnimation(); })));
}

// Stopping comes first, as a frame animation still running would write over the restored frame.
// The comparison spares a needless change for an icon already at rest, which a reel stops again
// whenever it fetches it.
void CSlotIcon::StopAnimation() {
    stopAllActions();
    if (m_StopFrame && frame() != m_StopFrame.get()) setFrame(m_StopFrame);
}

// m_IsAnimating is cleared as it is read, so a second Release() does not stop the icon again.
// StopAnimation() is virtual: a kind with an animation file drops or renews it here.
void CSlotIcon::Release() {
    setVisible(false);
    m_IsInUse = false;
    if (std::exchange(m_IsAnimating, false)) StopAnimation();
}

Ref<CSlotIconBorder> CSlotIconBorder::create(std::string folder, std::string name, const std::string& border,
                                             int id) {
    auto icon = make<CSlotIconBorder>(std::move(folder), std::move(name), id);
    return icon->init(border) ? icon : nullptr;
}

bool CSlotIconBorder::init(const std::string& border) {
    if (!CSlotIcon::init(1)) return false;
    // Puts the border's frames into the cache ahead of use; the symbol goes on showing its own
    // sheet.
    SpriteFrameCache::instance().addSheet(Sheet(border));
    return true;
}

Ref<CSlotIconTwoAni> CSlotIconTwoAni::create(std::string folder, std::string first, std::string second,
                                             int firstFrameCount, int id) {
    auto icon = make<CSlotIconTwoAni>(std::move(folder), std::move(first), id);
    return icon->init(second, firstFrameCount) ? icon : nullptr;
}

bool CSlotIconTwoAni::init(const std::string& second, int firstFrameCount) {
    if (!CSlotIcon::init(1)) return false;
    m_SecondSheet = Sheet(second);
    m_FirstFrameCount = firstFrameCount;
    SpriteFrameCache::instance().addSheet(m_SecondSheet);
    return true;
}

void CSlotIconTwoAni::StartIncreaseAnimation(float frameTime) {
    PlayBoth(frameTime, repeatForever(animateSheet(m_SecondSheet, frameTime)));
}

void CSlotIconTwoAni::StartAnimationOnce(float frameTime) {
    PlayBoth(frameTime, animateSheet(m_SecondSheet, frameTime));
}

// Both actions start together on the same sprite, and the delay alone holds the second sheet back.
// With 10 first frames at 0.08 seconds it begins after 0.8 seconds.
void CSlotIconTwoAni::PlayBoth(float frameTime, Ref<Action> second) {
    runAction(GetAnimate(kOnceFrame));
    runAction(sequence(delay(static_cast<float>(m_FirstFrameCount) * frameTime), std::move(second)));
}

Ref<CSlotIconFlip> CSlotIconFlip::create(std::string folder, std::string name, int id) {
    auto icon = make<CSlotIconFlip>(std::move(folder), std::move(name), id);
    return icon->init() ? icon : nullptr;
}

bool CSlotIconFlip::init() { return CSlotIcon::init(1); }

// The intro ends just before the loop and the outro begins just after it: 1, 5, 12 and 16 give an
// intro of 1 to 4, a loop of 5 to 12 and an outro of 13 to 16.
void CSlotIconFlip::setAnimationFrames(int introFirst, int loopFirst, int loopLast, int outroLast) {
    m_IntroFirst = introFirst;
    m_LoopFirst = loopFirst;
    m_LoopLast = loopLast;
    m_OutroLast = outroLast;
}

// Both ends are included, and a range whose first lies above its last gives no frames. Numbers the
// sheet lacks are skipped, so a gap shortens the animation.
Ref<Action> CSlotIconFlip::Frames(int first, int last) const {
    SpriteFrames frames;
    for (int number = first; number <= last; ++number) {
        const std::string name = frameName(m_Name, number);
        if (SpriteFrame* found = SpriteFrameCache::instance().frame(Sheet(m_Name), name))
            frames.emplace_back(found);
    }
    return animate(std::move(frames), kFlipFrame);
}

// The notice goes out before a round's first frame. `ended` sits at the end of the same sequence,
// so a StopAnimation() before the outro is over means that it is not called.
void CSlotIconFlip::StartAnimation(Callback<Node*> ended) {
    const auto round = sequence(call([] { core::post(kRoundNotice); }), Frames(m_LoopFirst, m_LoopLast));
    runAction(sequence(Frames(m_IntroFirst, m_LoopFirst - 1), repeat(round, m_LoopCount),
                       Frames(m_LoopLast + 1, m_OutroLast), call(std::move(ended))));
}

Ref<CSlotIconSingleSprite> CSlotIconSingleSprite::create(std::string folder, std::string name, int id) {
    auto icon = make<CSlotIconSingleSprite>(std::move(folder), std::move(name), id);
    return icon->init() ? icon : nullptr;
}

bool CSlotIconSingleSprite::init() {
    setImage(m_Folder + "/" + m_Name + ".png");
    return true;
}

Ref<CSlotIconCcbi> CSlotIconCcbi::create(std::string folder, std::string name, int id, Size box,
                                         std::string_view timeline, float resolutionScale) {
    auto icon = make<CSlotIconCcbi>(std::move(folder), std::move(name), id, box, timeline, resolutionScale);
    return icon->init() ? icon : nullptr;
}

bool CSlotIconCcbi::init() {
    // Without a sheet the icon stays an empty box of the given size until runCCbi() brings in the
    // animation.
    if (Files::instance().exists(Sheet(m_Name))) ShowFirstFrame(1);
    return true;
}

CSlotIconCcbi::CSlotIconCcbi(std::string folder, std::string name, int id, Size box,
                             std::string_view timeline, float resolutionScale)
    : CSlotIcon(std::move(folder), std::move(name), id),
      m_Timeline(timeline),
      m_ResolutionScale(resolutionScale) {
    // The animation is centred on this box and a reel centres the icon by it, so the size has to
    // stand before init() runs.
    setContentSize(box);
}

void CSlotIconCcbi::addCcbi() {
    // The old node has to go before m_Animation is overwritten, since that pointer is what finds
    // it.
    removeChild(m_Animation);
    m_Animation = addAt(slot::loadAnimation(m_Name, m_Folder + "/icon_ccbi/", m_ResolutionScale),
                        contentSize().center(), 0, kAnimationTag);
    m_Animation->stop();
    cascadeTint(*m_Animation);
}

void CSlotIconCcbi::runCCbi() {
    addCcbi();
    // Hides the still picture while the file plays; StopAnimation() recognises this 0 and brings
    // the picture back.
    setOpacity(0);
    m_Animation->play(m_Timeline);
}

void CSlotIconCcbi::StopAnimation() {
    CSlotIcon::StopAnimation();
    // The member is emptied as the node is removed, so it does not go on pointing to a dropped
    // node.
    removeChild(std::exchange(m_Animation, nullptr));
    if (opacity() == 0) setOpacity(kOpaque);
}

Ref<CSlotIconCcbi2> CSlotIconCcbi2::create(std::string folder, std::string name, int id, Size box,
                                           std::string_view timeline, bool dimMode, float resolutionScale) {
    auto icon =
        make<CSlotIconCcbi2>(std::move(folder), std::move(name), id, box, timeline, dimMode, resolutionScale);
    return icon->init() ? icon : nullptr;
}

CSlotIconCcbi2::CSlotIconCcbi2(std::string folder, std::string name, int id, Size box,
                               std::string_view timeline, bool dimMode, float resolutionScale)
    : CSlotIconCcbi(std::move(folder), std::move(name), id, box, timeline, resolutionScale),
      m_DimMode(dimMode) {}

bool CSlotIconCcbi2::init() {
    // CSlotIconCcbi::init() is passed over: there is no sheet picture here, and the animation file
    // itself stands still as the resting picture.
    addCcbi();
    if (!m_DimMode) return true;
    m_DimLayer = addChild(ColorLayer::create({30, 30, 30, 100}, contentSize()), kDimDepth);
    m_DimLayer->setVisible(false);
    return true;
}

void CSlotIconCcbi2::setExtraSprite(const Ref<Sprite>& sprite) {
    m_ExtraSprite = addChild(sprite, kExtraSpriteDepth);
}

// Plays the copy already standing there instead of loading one, and notes in m_HasPlayed that it
// has left its first pose.
void CSlotIconCcbi2::runCCbi() {
    m_HasPlayed = true;
    m_Animation->play(m_Timeline);
    if (m_ExtraSprite) m_ExtraSprite->setVisible(false);
}

// A fresh copy of the file stands in its first pose.
void CSlotIconCcbi2::StopAnimation() {
    stopAllActions();
    if (m_ExtraSprite) m_ExtraSprite->setVisible(true);
    // A reel stops its icons whenever it fetches them, so a file that has not played since the
    // last stop is kept instead of being loaded anew.
    if (!std::exchange(m_HasPlayed, false)) return;
    addCcbi();
    // The new node does not yet carry the icon's opacity and colour.
    Tint();
}

void CSlotIconCcbi2::setOpacity(int value) {
    Sprite::setOpacity(value);
    if (m_DimLayer) m_DimLayer->setVisible(value != kOpaque);
    Tint();
}

void CSlotIconCcbi2::setColor(Color value) {
    Sprite::setColor(value);
    Tint();
}

void CSlotIconCcbi2::Tint() {
    // With a veil the parts stay opaque, as the veil does the darkening: at opacity 128 they are
    // drawn at 255 under it, and without dim mode at 128.
    const int shown = m_DimLayer ? kOpaque : opacity();
    for (Node* part : std::initializer_list<Node*>{m_Animation, m_ExtraSprite}) {
        if (!part) continue;
        part->setOpacity(shown);
        part->setColor(color());
    }
}

// Lasts until the next setOpacity() or setColor(), whose Tint() gives the picture its usual
// opacity again.
void CSlotIconCcbi2::setOpacity2() {
    if (m_ExtraSprite) m_ExtraSprite->setOpacity(10);
}

Ref<CSlotIconCcbi2Sprite> CSlotIconCcbi2Sprite::create(std::string folder, const std::string& picture,
                                                       std::string name, int id, Size box,
                                                       std::string_view timeline, bool dimMode) {
    auto icon = make<CSlotIconCcbi2Sprite>(std::move(folder), std::move(name), id, box, timeline, dimMode);
    return icon->init(picture) ? icon : nullptr;
}

bool CSlotIconCcbi2Sprite::init(const std::string& picture) {
    if (!CSlotIconCcbi2::init()) return false;
    const auto still = Sprite::create(m_Folder + "/icon_ccbi/" + picture + ".png");
    still->setPosition(contentSize().center());
    setExtraSprite(still);
    // Enters the resting state through this class's own StopAnimation(), which hides the
    // animation. Nothing has played yet, so no second copy is loaded.
    StopAnimation();
    return true;
}

void CSlotIconCcbi2Sprite::runCCbi() {
    m_Animation->setVisible(true);
    CSlotIconCcbi2::runCCbi();
}

void CSlotIconCcbi2Sprite::StopAnimation() {
    CSlotIconCcbi2::StopAnimation();
    // Has to follow the base call, which may have put a fresh copy in m_Animation's place.
    m_Animation->setVisible(false);
}
