/*
 * Plays timed announcements as chained actions on sprites. A sign is built once, waits hidden
 * above its place and is replayed through Show, which starts separate sequences on the sign, its
 * light and its text. The banner is built afresh for a call, its sequences already attached, and
 * handed to the caller. The sequences do not signal each other; they keep step because their
 * delays count from the same start.
 */
#include "titles/zorudezudadi2/signs.h"

#include "engine/clipping.h"
#include "ui/images.h"

namespace zorudezudadi2 {

using namespace engine;

namespace {

// The 1 second before a sign's text is a separate number and must stay longer than this for the
// text to enter after the sign has landed.
constexpr float kTravelSeconds = 0.8f;
constexpr Vec2 kSignTravel{0, 253};
constexpr float kWindowWidth = 790;
// A full window's width, so a picture no wider than that waits wholly outside the clip.
constexpr Vec2 kRightOfWindow{kWindowWidth, 0};
constexpr Size kSignWindow{kWindowWidth, 93};
constexpr Size kBannerWindow{kWindowWidth, 88};
constexpr int kBannerFlashes = 7;
constexpr float kBannerStays = 2.5f;

// From the moment its sign has arrived.
void flash(Node& light, int times) {
    // A flash left from an earlier showing would otherwise fade the light along with the new one.
    light.stopAllActions();
    light.setVisible(false);
    light.runAction(sequence(delay(kTravelSeconds), show(),
                             repeat(sequence(fadeOut(0.2f), delay(0.1f), fadeIn(0.2f)), times), hide()));
}

}  // namespace

Ref<Action> takeTurns(bool first) {
    return repeatForever(
        sequence(first ? show() : hide(), delay(0.2f), first ? hide() : show(), delay(0.2f)));
}

Sign::Sign(std::string folder, const slot::Layout& layout) : m_Folder(std::move(folder)) {
    setPosition(layout.box("sign").center() + kSignTravel);
    setVisible(false);
    addChild(Sprite::create(m_Folder + "/superspin/super_led.png"));
    m_Light = addChild(Sprite::create(m_Folder + "/superspin/super_light.png"));
    m_Text = addChild(ClippingRectNode::create(kSignWindow))->addChild(Sprite::create());
}

void Sign::Show(const std::string& text, float staySeconds, int flashes) {
    // The two moves cancel out, so the sign ends where the next showing starts. A stay of 2.6
    // makes 0.8 + 2.6 + 0.8 = 4.2 seconds.
    runAction(sequence(show(), moveBy(kTravelSeconds, Vec2{} - kSignTravel), delay(staySeconds),
                       moveBy(kTravelSeconds, kSignTravel), hide()));
    flash(*m_Light, flashes);
    m_Text->stopAllActions();
    m_Text->setImage(m_Folder + "/" + text);
    m_Text->setPosition(kRightOfWindow);
    // The instant fade-in restores a text whose blink was cut short half faded.
    m_Text->runAction(sequence(fadeIn(0), delay(1), ease(Ease::BackOut, moveTo(0.5f, {})),
                               repeat(sequence(delay(0.3f), fadeOut(0.1f), fadeIn(0.1f)), 8)));
}

Ref<Node> makeFreeSpinBanner(const std::string& folder, const slot::Layout& layout) {
    const auto picture = [&](const char* name) { return Sprite::create(folder + "/bonus/" + name); };
    const Rect box = layout.box("banner");
    const Vec2 below{box.center().x, -box.height / 2};
    // Children are placed from the banner's middle, so the box's centre is taken off the layout's
    // position.
    const Vec2 spinsAt = layout.box("bannerSpins").center() - box.center();

    // It rises from behind the console and sinks back behind it, so that the bar stays whole.
    const float consoleTop = layout.box("menu").maxY();
    auto stage =
        ClipRectNode::create(Rect{0, consoleTop, slot::kScreen.width, slot::kScreen.height - consoleTop});
    Node* banner = stage->addChild(Node::create());
    banner->setPosition(below);
    const float height = banner->addChild(picture("bonus_led.png"))->contentSize().height;
    // It sinks by its own height, behind the console.
    banner->runAction(sequence(moveTo(kTravelSeconds, box.center()), delay(kBannerStays),
                               moveBy(kTravelSeconds, Vec2{0, -height})));
    // After 0.8 * 2 + 2.5 = 4.1 seconds the banner has sunk, and it leaves with the stage.
    stage->runAction(sequence(delay(kTravelSeconds * 2 + kBannerStays), removeSelf()));
    // The banner's light waits unlit, so that it first shows as it fades in.
    Node* light = banner->addChild(picture("light.png"));
    light->setOpacity(0);
    light->runAction(sequence(delay(kTravelSeconds),
                              repeat(sequence(fadeOut(0.2f), delay(0.1f), fadeIn(0.2f)), kBannerFlashes),
                              fadeOut(0.001f)));

    Node* window = banner->addAt(ClippingRectNode::create(kBannerWindow),
                                 layout.box("bannerText").center() - box.center());
    window->addAt(picture("congratulation.png"), kRightOfWindow)
        ->runAction(sequence(delay(kTravelSeconds), moveTo(0.4f, {})));

    Node* shine = banner->addAt(picture("shine_1.png"), spinsAt);
    shine->setScale(0);
    shine->runAction(sequence(delay(kTravelSeconds), scaleTo(0.3f, 1)));
    Node* spins = banner->addAt(picture("10spin_text_0.png"), spinsAt);
    spins->setOpacity(0);
    // Begins as the shine reaches full size, at 0.8 + 0.3 = 1.1 seconds.
    spins->runAction(sequence(delay(kTravelSeconds + 0.3f), fadeIn(0.5f)));
    return stage;
}

}  // namespace zorudezudadi2
