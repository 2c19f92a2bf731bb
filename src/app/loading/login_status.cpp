/*
 * Drives two waiting indicators that start hidden and run on repeating engine actions. The caption
 * loops a dot animation beside its picture. The bar counts up by itself from 0, one per cent at a
 * time, and must be told to jump to 100 or to hide, which also stops the counting.
 */
#include "app/loading/login_status.h"

#include "ui/text.h"
#include "ui/ui.h"

namespace app {

using namespace engine;

WaitCaption::WaitCaption(std::string_view picture) : m_dots(addChild(Sprite::create())) {
    setImage(picture);
    setVisible(false);
    m_dots->setAnchorPoint(kAnchorLeft);
    m_dots->setPosition(contentSize().width + 5, contentSize().height / 2);
}

void WaitCaption::show() {
    // Stops dots that may still run, so that a second show() does not stack two endless animations
    // on the sprite.
    hide();
    setVisible(true);
    m_dots->runAction(repeatForever(CMiscFunc::GetAnimationFromPlist("common/loading/login_dot", 0.3f)));
}

void WaitCaption::hide() {
    setVisible(false);
    m_dots->stopAllActions();
}

LoginProgress::LoginProgress() {
    constexpr Color kPurple{92, 22, 130};
    setImage("common/loading/loadingbar_back.png");
    setVisible(false);

    m_bar = addAt(
        ProgressTimer::create(Sprite::create("common/loading/loadingbar.png"), ProgressTimer::Type::Bar),
        ui::centerOf(this));
    m_bar->setMidpoint(kAnchorLeft);
    m_text = addAt(CVMText::create(ui::kRoundedFont, 20, {200, 26}, HAlign::Center, kWhite),
                   ui::bottomOf(this, -19));
    m_text->SetFontStroke(2, kPurple);
}

void LoginProgress::start() {
    hide();
    setVisible(true);
    showPercentage(0);
    // The 100 steps are 0.1 s apart: 95 is reached after about 9.5 s, and the last five change
    // nothing.
    m_bar->runAction(repeat(sequence(call([this] { increaseLoading(); }), delay(0.1f)), 100));
}

void LoginProgress::finish() {
    m_bar->stopAllActions();
    showPercentage(100);
}

void LoginProgress::hide() {
    setVisible(false);
    m_bar->stopAllActions();
}

void LoginProgress::increaseLoading() {
    constexpr float kFurthestGuess = 95;
    logInfo("LoadingScene::increaseLoading() / %f", percentage());
    if (percentage() < kFurthestGuess) showPercentage(percentage() + 1);
}

void LoginProgress::showPercentage(float percentage) {
    m_bar->setPercentage(percentage);
    m_text->SetText(format("%.0f %%", percentage));
}

}  // namespace app
