// One line for each of the things that screens are made of. Every add function returns what it added, which
// lives as long as it stays in the tree.
//
//     addImage(m_panel, "title.png", topOf(m_panel, 50));
//     addText(m_panel, "Well done!", centerOf(m_panel), {.size = 30, .font = kBoldFont});
//     addButton(m_panel, "btn_ok.png", bottomOf(m_panel, 60), once(clicking({this, &CThanks::OnOk})));
#pragma once

#include <optional>
#include <string_view>

#include "engine/engine.h"
#include "ui/button.h"

namespace ui {

inline constexpr const char* kPlainFont = "font/DroidSans.ttf";
inline constexpr const char* kBoldFont = "font/DroidSans-Bold.ttf";
inline constexpr const char* kRoundedFont = "font/Arial Rounded MT Bold.ttf";

inline constexpr const char* kSmallPanel = "common/popup/common/bg_pop(s)_634.png";
inline constexpr const char* kLargePanel = "common/popup/common/bg_pop_904.png";
inline constexpr const char* kOopsTitle = "common/popup/common/title_oops.png";
inline constexpr const char* kCloseButton = "common/popup/common/btn_close.png";
inline constexpr const char* kOkButton = "common/popup/common/btn_ok.png";
inline constexpr const char* kYesButton = "common/popup/common/btn_yes.png";
inline constexpr const char* kNoButton = "common/popup/common/btn_no.png";
inline constexpr const char* kSpinner = "common/loading/loading_ing.png";
inline constexpr const char* kClickSound = "sound/Common_Click.mp3";

// Points in a node's own coordinates.
engine::Vec2 centerOf(const engine::Node* node, engine::Vec2 offset = {});
engine::Vec2 topOf(const engine::Node* node, float down = 0, float right = 0);
engine::Vec2 bottomOf(const engine::Node* node, float up = 0, float right = 0);
engine::Vec2 topRightOf(const engine::Node* node, engine::Vec2 inset = {});

struct TextStyle {
    float size = 24;
    std::string_view font = kPlainFont;
    engine::Color color = engine::kWhite;
    engine::Size box;  // wraps at its width, and shrinks the text to fit its height
    engine::HAlign align = engine::HAlign::Center;
    engine::VAlign valign = engine::VAlign::Center;
    engine::Vec2 anchor = engine::kAnchorCenter;
    float outline = 0;
    engine::Color4 outlineColor{0, 0, 0};
    int z = 0;
    int tag = engine::Node::kNoTag;
};

struct ButtonStyle {
    std::string_view pressed;
    std::string_view disabled;
    engine::Size size;  // the picture's, unless given
    engine::Vec2 anchor = engine::kAnchorCenter;
    bool zoom = true;
    bool easyTouch = false;
    bool neverPressed = false;  // a CPopupButton, which keeps its normal look while pressed
    int priority = kPopupTouch;
    int z = 0;
    int tag = engine::Node::kNoTag;
};

engine::Sprite* addImage(engine::Node* parent, std::string_view path, engine::Vec2 at, int z = 0,
                         int tag = engine::Node::kNoTag);
engine::Label* addText(engine::Node* parent, std::string_view text, engine::Vec2 at,
                       const TextStyle& style = {});
// An empty picture with a size makes an unseen button.
Button* addButton(engine::Node* parent, std::string_view picture, engine::Vec2 at, engine::TapHandler onTap,
                  const ButtonStyle& style = {});
// Already turning.
engine::Sprite* addSpinner(engine::Node* parent, engine::Vec2 at, int z = 0, int tag = engine::Node::kNoTag);

// Stops all effects and plays the click.
void playClick();
// A handler that does so first.
engine::TapHandler clicking(engine::TapHandler handler);
// A handler for the first tap only. Buttons that are given the same one share that tap.
engine::TapHandler once(engine::TapHandler handler);

// Until the target is gone; see NotificationCenter.
template <class Target, class Handler>
void observe(Target* target, std::string_view name, Handler handler) {
    engine::NotificationCenter::instance().addObserver(target, name, std::move(handler));
}

}  // namespace ui
