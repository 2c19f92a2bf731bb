/*
 * Builds modal alerts and a busy indicator on the director's overlay, where touch shields keep
 * input from the layers below. A MessageBox lays out its card once, in the constructor, from the
 * heights of its labels. A tap on a button goes through the card's menu to choose(), which takes
 * the box off the overlay and passes the button's index to the callback. The busy indicator is
 * found again by its tag alone, so no pointer to it is kept.
 */
#include "engine/message_box.h"

#include <climits>

#include "engine/color_layer.h"
#include "engine/director.h"
#include "engine/draw_node.h"
#include "engine/label.h"
#include "engine/menu.h"

namespace engine {
namespace {

// Below anything that the game uses; among equals the latest layer is asked first.
constexpr int kSystemPriority = INT_MIN;
constexpr int kBusyTag = 1;
// Above the busy shield, which is added at 0, so an alert shows over it.
constexpr int kAlertZ = 1;

constexpr Color4 kShade{0, 0, 0, 140};
constexpr Color4 kCard{38, 30, 58};
constexpr Color4 kButton{98, 70, 170};
constexpr float kCardWidth = 560;
constexpr float kMargin = 28;
constexpr float kButtonHeight = 56;

Ref<DrawNode> roundedBox(Size size, Color4 color) {
    constexpr float kRadius = 14;
    // The core is the box less the radius on each side. Two bars through it form a cross, and a
    // disc at each of its corners rounds off the gaps: a width of 560 leaves a core from 14 to
    // 546.
    const Rect core = Rect{{}, size}.grown(-kRadius);
    Ref<DrawNode> box = DrawNode::create();
    box->setContentSize(size);
    box->drawRect({core.x, 0, core.width, size.height}, color);
    box->drawRect({0, core.y, size.width, core.height}, color);
    for (const float x : {core.x, core.maxX()}) {
        for (const float y : {core.y, core.maxY()}) box->drawDot({x, y}, kRadius, color);
    }
    return box;
}

Ref<DrawNode> spinner() {
    constexpr int kDots = 12;
    Ref<DrawNode> ring = DrawNode::create();
    for (int dot = 0; dot < kDots; ++dot) {
        const float angle = toRadians(360.0f * dot / kDots);
        // Sine for x and cosine for y start the ring at the top and run clockwise in steps of 30
        // degrees. Alpha climbs from 21 to 255, which gives the turning ring its tail.
        ring->drawDot(Vec2{std::sin(angle), std::cos(angle)} * 30, 5, {kWhite, 255 * (dot + 1) / kDots});
    }
    ring->runAction(repeatForever(rotateBy(1, 360)));
    return ring;
}

}  // namespace

MessageBox* MessageBox::show(std::string_view text, std::string_view title,
                             const std::vector<std::string>& buttons, Callback<int> chosen) {
    return Director::instance().overlay().addChild(make<MessageBox>(text, title, buttons, std::move(chosen)),
                                                   kAlertZ);
}

MessageBox* MessageBox::current() {
    const auto shown = Director::instance().overlay().children();
    // Looks at the last child only, so the result is null when something other than a message box
    // is there.
    return shown.empty() ? nullptr : dynamic_cast<MessageBox*>(shown.back().get());
}

MessageBox::MessageBox(std::string_view text, std::string_view title, const std::vector<std::string>& buttons,
                       Callback<int> chosen)
    : TouchShield(kSystemPriority), m_text(text), m_title(title), m_chosen(std::move(chosen)) {
    constexpr float kInnerWidth = kCardWidth - 2 * kMargin;
    const Ref<Label> heading = Label::create(title, "", 30, {kInnerWidth, 0});
    const Ref<Label> body = Label::create(text, "", 24, {kInnerWidth, 0});
    // Heights add up from the bottom: margin, buttons, margin, body, heading, margin. The body
    // thus starts at 112; one 58 high without a title makes a card of 112 + 58 + 28 = 198.
    const float bodyBottom = 2 * kMargin + kButtonHeight;
    const float bodyTop = bodyBottom + body->contentSize().height;
    const float headingHeight = title.empty() ? 0 : heading->contentSize().height + kMargin / 2;
    const Size size{kCardWidth, bodyTop + headingHeight + kMargin};

    addChild(ColorLayer::create(kShade));
    Node* card = addAt(roundedBox(size, kCard), winSize().center() - size.center());
    card->addAt(heading, {kCardWidth / 2, size.height - kMargin})->setAnchorPoint(kAnchorTop);
    card->addAt(body, {kCardWidth / 2, bodyBottom})->setAnchorPoint(kAnchorBottom);

    Menu* menu = card->addAt(Menu::create(), {kCardWidth / 2, kMargin + kButtonHeight / 2});
    // Equal to the shield's own priority, as nothing lower exists. The buttons get touches because
    // the menu enters after the box and so has the later serial.
    menu->setTouchPriority(kSystemPriority);
    const int count = static_cast<int>(buttons.size());
    for (int index = 0; index < count; ++index) {
        // One gap is added before dividing and taken off each share, so the buttons fill the inner
        // width: two get (504 + 14) / 2 - 14 = 245 each. Without buttons the loop, and with it the
        // division, is skipped.
        const Size face{(kInnerWidth + kMargin / 2) / count - kMargin / 2, kButtonHeight};
        Node* item = menu->addChild(MenuItemSprite::createWithNodes(
            roundedBox(face, kButton), nullptr, nullptr, [this, index] { choose(index); }));
        item->setName(buttons[index]);
        item->addAt(Label::create(buttons[index], "", 24), face.center());
    }
    menu->alignItemsHorizontally(kMargin / 2);
}

void MessageBox::choose(int button) {
    removeFromParent();
    std::exchange(m_chosen, nullptr)(button);
}

void showBusyIndicator(std::string_view text) {
    // Removes an earlier indicator, so a second call replaces the text instead of stacking another
    // shield.
    hideBusyIndicator();
    // One above the alerts' priority, so that an alert can still be answered.
    Node* shield =
        Director::instance().overlay().addChild(TouchShield::create(kSystemPriority + 1), 0, kBusyTag);
    shield->addChild(ColorLayer::create(kShade));
    shield->addAt(spinner(), winSize().center());
    shield->addAt(Label::create(text, "", 24), winSize().center() - Vec2{0, 70});
}

void hideBusyIndicator() { Director::instance().overlay().removeChildByTag(kBusyTag); }

bool isBusyIndicatorShown() { return Director::instance().overlay().childByTag(kBusyTag) != nullptr; }

}  // namespace engine
