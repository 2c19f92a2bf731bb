/*
 * Installs the stage as the shell of the popup framework and answers its requests for scenes with
 * empty ones, which a test can tell apart by name.
 */
#include "tests/support/popups/popup_stage.h"

using namespace engine;

namespace test {

// Climbs from the node itself to the nearest button. The scale is read without stepping a frame,
// and the highlight is then taken off again.
float heldScale(Node* node) {
    while (node && !dynamic_cast<ControlButton*>(node)) node = node->parent();
    auto* button = dynamic_cast<ControlButton*>(node);
    if (!button) return 0;
    button->setHighlighted(true);
    const float scale = button->scale();
    button->setHighlighted(false);
    return scale;
}

namespace {

Ref<Scene> namedScene(std::string_view name) {
    Ref<Scene> scene = Scene::create();
    scene->setName(name);
    return scene;
}

}  // namespace

PopupStage::PopupStage(Start start, const std::string& content) : Online(start, content) {
    ui::install(*this);
    user().m_LoginDone = start == Start::LoggedIn;
    // Order -1 keeps the backdrop behind nodes added at order 0.
    scene().addChild(ColorLayer::create({40, 70, 110}), -1);
}

void PopupStage::press(std::string_view what) {
    EXPECT_TRUE(tap(findNode(what))) << what << " is not on screen";
}

Ref<Scene> PopupStage::makeLoadingScene() { return namedScene("loading"); }

Ref<Scene> PopupStage::makeLobbyScene(bool vip) { return namedScene(vip ? "vip lobby" : "lobby"); }

}  // namespace test
