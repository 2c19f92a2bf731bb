#include "popups/win/custom_jackpot.h"

#include "core/notification_center.h"
#include "core/resource_manager.h"
#include "popups/counter.h"
#include "ui/ui.h"

using namespace engine;
using namespace popups;

namespace {

constexpr float kAmountsAfter = 1;
// The end check looks every 0.2 s from 0.5 s on, and lets the buttons in at its second look.
constexpr float kStepEvery = 0.2f;
constexpr float kFirstStepAfter = 0.5f;
constexpr int kButtonsStep = 2;
constexpr float kAutoCloseSeconds = 6;
constexpr float kLoopAfterEnd = 0.9f;
// On the content layer: the title's animation, then the my pot's background, the amounts and the buttons.
constexpr int kAnimationZ = 0;
constexpr int kMyPotBackgroundZ = 4;
constexpr int kAmountZ = 6;
constexpr int kButtonZ = 7;
constexpr float kButtonSpacing = 240;

JackpotLook bareLook() {
    return {.digits = "",
            .myPotDigits = "",
            .share = {"common/popup/jackpot/btn_share.png"},
            .ok = {ui::kOkButton}};
}

}  // namespace

Ref<CCustomJackPotPopup> CCustomJackPotPopup::create(Money jackpot, Money myPot, int gameType, int tier,
                                                     int extra, JackpotStyle style) {
    auto popup = make<CCustomJackPotPopup>(style);
    return popup->init(jackpot, myPot, gameType, tier, extra) ? popup : nullptr;
}

bool CCustomJackPotPopup::init(Money jackpot, Money myPot, int gameType, int tier, int extra) {
    if (tier > 0) scheduleOnce(&CCustomJackPotPopup::OnCloseBtnClick, kAutoCloseSeconds);
    m_jackpot = jackpot;
    m_myPot = myPot;
    m_gameType = gameType;
    m_tier = tier;
    m_look = m_style ? m_style(tier, extra) : bareLook();
    OnJackPotPopup();
    addShareFlow({.busyIndicator = false,
                  .asksEachTime = true,
                  .sharedMessage = "Successfully shared your Jackpot.\nCheck your timeline on Facebook.",
                  .failedMessage = "Failed to share your Jackpot.",
                  .onShared = {this, &CCustomJackPotPopup::OnCloseBtnClick}});
    return true;
}

void CCustomJackPotPopup::OnJackPotPopup() {
    if (m_look.darkens) addChild(make<ColorLayer>(Color4{0, 0, 0, 180}));
    m_content = addAt(Node::create(), winSize().center());
    if (!m_look.animation.empty()) {
        Animation* intro = addAnimation(m_look.animation, m_look.places.animation);
        if (!m_look.loop.empty()) {
            // The intro's end comes as an animation player's end notice does: 0.9 s after the end, through
            // the notification centre, which hands it over in a later frame.
            intro->play([this, intro] {
                after(kLoopAfterEnd, [this, intro] {
                    CommonNotificationCenter::sharedNotificationCenter()->addCallbackO(
                        this, &CCustomJackPotPopup::onEndMoveIcon, intro);
                });
            });
        }
    }
    if (!m_look.overlay.empty()) addAnimation(m_look.overlay, m_look.places.animation);
    // As the popup is built, even if it has to wait for another to close.
    if (!m_look.voice.empty()) core::sound().PlayInstanceSound(pathOf(m_look.voice));
    // The titles whose my pot has a background of its own show it.
    m_look.myPotBackground.empty()
        ? scheduleOnce(&CCustomJackPotPopup::initSprite, kAmountsAfter)
        : scheduleOnce(&CCustomJackPotPopup::initSpriteWithMypotBackground, kAmountsAfter);
}

Animation* CCustomJackPotPopup::addAnimation(const std::string& file, Vec2 at) {
    const std::string folder = ResourceManager::applyResourcePath(m_look.package + '/' + m_look.folder);
    Animation* animation = m_content->addAt(Animation::create(folder + file, {folder}), at, kAnimationZ);
    animation->play();
    return animation;
}

void CCustomJackPotPopup::onEndMoveIcon(Animation* ended) {
    if (!isRunning()) return;  // closed meanwhile
    ended->removeFromParent();
    addAnimation(m_look.loop, m_look.places.loop)->loop();
}

void CCustomJackPotPopup::initSprite() {
    const JackpotLook::Places& places = m_look.places;
    addAmount(m_look.digits, m_jackpot, m_tier == 0 ? places.topAmountY : places.amountY);
    if (m_tier == 0) addAmount(m_look.myPotDigits, m_myPot, places.myPotY);
    schedule(&CCustomJackPotPopup::updateStep, kStepEvery, kForever, kFirstStepAfter);
}

void CCustomJackPotPopup::initSpriteWithMypotBackground() {
    if (m_tier == 0)
        ui::addImage(m_content, pathOf(m_look.myPotBackground), {0, m_look.places.myPotY}, kMyPotBackgroundZ);
    initSprite();  // the my pot over its background
}

// The amounts stand at once, so each look finds them still.
void CCustomJackPotPopup::updateStep() {
    if (++m_step < kButtonsStep) return;
    unschedule(&CCustomJackPotPopup::updateStep);
    Screenshot();
}

void CCustomJackPotPopup::addAmount(const std::string& digits, Money amount, float y) {
    if (digits.empty()) return;
    CVMMoneyObject* counter = addCounter(m_content, pathOf(digits), {0, y}, CVMMoneyObject::kPlain);
    counter->setZOrder(kAmountZ);
    counter->MakeMoneySprite(amount);
}

void CCustomJackPotPopup::Screenshot() {
    const auto addButton = [this](const JackpotLook::Button& pictures, float x, TapHandler onTap) {
        ui::addButton(m_content, pathOf(pictures.normal), {x, m_look.places.buttonsY}, std::move(onTap),
                      {.pressed = pathOf(pictures.pressed), .z = kButtonZ});
    };
    const bool canShare = !CUserInfo::sharedInstance()->m_IsSingleLogin;
    if (canShare) addButton(m_look.share, kButtonSpacing / 2, {this, &CCustomJackPotPopup::OnShareBtnClick});
    addButton(m_look.ok, canShare ? -kButtonSpacing / 2 : 0, {this, &CCustomJackPotPopup::OnCloseBtnClick});
    publishStory();
}

void CCustomJackPotPopup::OnShareBtnClick() {
    unschedule(&CCustomJackPotPopup::OnCloseBtnClick);
    m_share->start();
}

void CCustomJackPotPopup::OnCloseBtnClick() {
    core::sound().PlayInstanceSound(ui::kClickSound);
    ClosePopup();
}

std::string CCustomJackPotPopup::pathOf(const std::string& file) const {
    if (file.empty() || m_look.package.empty()) return file;
    return ResourceManager::applyResourcePath(m_look.package + '/' + file);
}
