/*
 * Shows the box, asks the server for its chips on a tap and plays the result. The constructor
 * first places the nodes off screen or at zero scale, then finds them by tag to animate them in,
 * so its steps cannot swap. A positive answer waits in m_reward while timed actions lead from the
 * flash through the result pictures and the count to the credit, which also closes the popup. A
 * zero answer ends in a notice, and a failed request changes nothing on screen.
 */
#include "popups/bonus/mystery_box.h"

#include "engine/message_box.h"
#include "popups/bonus/delegates.h"
#include "popups/bonus/parts.h"
#include "popups/lobby_delegates.h"

using namespace engine;
using namespace popups::bonus;

namespace {

// The prize digits from addPrize stand at 11, between the result pictures and the box.
enum Depth { kResultZ = 10, kBoxZ = 12, kArrowZ, kFlashZ = 1000 };

const ui::PopupFactory kFactory{{PopupKind::MysteryBox}, &CMysteryBoxPopup::create};

std::string picture(const char* name) { return std::string("common/lobby_new/mystery_box/") + name; }

// Squash and stretch for 0.2 seconds, ending at scale 1. The scales are absolute, so this also
// brings in a node that starts at scale 0.
Ref<Action> wobble() {
    return sequence(scaleTo(0.05f, 0.7f, 1.3f), scaleTo(0.05f, 1), scaleTo(0.05f, 1.15f, 0.85f),
                    scaleTo(0.05f, 1));
}

// The two moves cancel out, so the node does not drift however long it repeats.
Ref<Action> bob(float height, float downSeconds) {
    return repeatForever(sequence(moveBy(1, {0, height}), moveBy(downSeconds, {0, -height})));
}

}  // namespace

CMysteryBoxPopup::CMysteryBoxPopup() {
    initWithBottomLayer();
    OnPopup();
    initWithStartAnimation();
}

void CMysteryBoxPopup::initWithBottomLayer() {
    ui::addImage(this, picture("info_arrow.png"), {winSize().width / 2 - 250, winSize().height + 100},
                 kArrowZ, kArrow);
}

void CMysteryBoxPopup::OnPopup() {
    const Vec2 middle = winSize().center();
    // Starts half a window below the bottom edge, from where the start animation lifts it.
    ui::addButton(this, picture("move_box.png"), {middle.x, -middle.y},
                  ui::once({this, &CMysteryBoxPopup::OnOpenBtnClick}),
                  {.zoom = false, .z = kBoxZ, .tag = kBox});
    ui::addButton(this, picture("cm_event_close.png"), middle + Vec2{250, 165},
                  {this, &CMysteryBoxPopup::OnCloseBtnClick}, {.z = kBoxZ, .tag = kClose})
        ->setScale(0);
}

void CMysteryBoxPopup::initWithStartAnimation() {
    const Vec2 middle = winSize().center();
    const auto blush = repeatForever(sequence(tintTo(0.5f, {200, 255, 255}), tintTo(0.5f, kWhite)));
    // The box arrives at 0.3 + 0.4 = 0.7 seconds and wobbles until 0.9, when the close button pops
    // up.
    childByTag(kClose)->runAction(sequence(delay(0.9f), wobble()));
    // The endless bob has to come last, since nothing after it in a sequence would run.
    childByTag(kBox)->runAction(sequence(delay(0.3f), moveTo(0.4f, middle), wobble(), bob(15, 1)));
    childByTag(kArrow)->runAction(
        sequence(delay(0.5f), moveTo(0.2f, middle + Vec2{-250, 145}), spawn(blush, bob(5, 0.7f))));
}

// If the popup has gone by the time of the answer, nobody keeps the reward, and so it is credited at once.
void CMysteryBoxPopup::OnOpenBtnClick() {
    // The server has booked the box's chips, which a popup closed meanwhile credits at once.
    const auto take = [self = WeakRef<CMysteryBoxPopup>(this)](CPacketData& reply) {
        // The strong reference keeps the popup alive until its handler returns.
        if (const Ref<CMysteryBoxPopup> popup = self.reach()) return popup->OnNetworkReceiveSuccess(reply);
        // The returned reward is dropped here, and its going is what credits the chips.
        takeReward(reply);
    };
    const auto failed = [self = WeakRef<CMysteryBoxPopup>(this)] {
        if (const Ref<CMysteryBoxPopup> popup = self.reach()) popup->OnNetworkReceiveFail();
    };
    ui::network().GetMysteryBoxReward(player().m_StoreType, net::Reply::ownerless(take, failed));
}

std::shared_ptr<popups::Reward> CMysteryBoxPopup::takeReward(CPacketData& reply) {
    const Money chips = reply.ReadBigInt();
    const int pause = reply.ReadInt();
    // Asked after both reads, so it covers the chips and the pause together.
    const bool answered = reply.complete();
    if (answered) player().SetMysteryBoxRemainTime(pause);
    // An answer without its fields has nothing to give either.
    const auto reward = std::make_shared<popups::Reward>(answered ? std::max<Money>(chips, 0) : 0);
    reward->confirm();
    return reward;
}

void CMysteryBoxPopup::OnNetworkReceiveSuccess(CPacketData& reply) {
    std::shared_ptr<popups::Reward> reward = takeReward(reply);
    // Also covers a cut-short answer and a negative amount, which takeReward turns into zero.
    if (reward->chips() == 0) {
        MessageBox::show("You've already collected.", "Notice");
        return ClosePopup();
    }
    m_reward = std::move(reward);
    // The answer comes before the frame's actions. Started among its schedules, the flash, the count and the
    // credit count their times from the frame after it, as they do after a touch.
    scheduleOnce("answer", 0, [this](float) { startResultAnimation(); });
}

void CMysteryBoxPopup::startResultAnimation() {
    childByTag(kClose)->setVisible(false);
    childByTag(kArrow)->runAction(moveBy(0.5f, {0, 500}));

    Node* box = childByTag(kBox);
    // Ends the endless bob, which would otherwise go on moving the box while it shakes.
    box->stopAllActions();
    // The box is gone after 0.5 + 5 × 0.05 = 0.75 seconds, just as the flash reaches full white at
    // 0.65 + 0.1.
    box->runAction(sequence(delay(0.5f), scaleTo(0.05f, 0.9f), rotateBy(0.05f, -5), rotateBy(0.05f, 5),
                            scaleTo(0.05f, 0.8f), fadeOut(0.05f), hide()));
    addChild(ColorLayer::create({255, 255, 255, 0}), kFlashZ)
        ->runAction(sequence(delay(0.65f), fadeIn(0.1f), fadeOut(0.1f), call([this] { setResultAction(); })));
}

void CMysteryBoxPopup::setResultAction() {
    const auto add = [this](const char* name) {
        return ui::addImage(this, picture(name), winSize().center(), kResultZ);
    };
    add("backlight.png");
    turnForever(add("backeffect.png"), 10);
    add("result.png");
    StartCoinAnimation();
}

void CMysteryBoxPopup::StartCoinAnimation() {
    // The counter must exist before the action starts, because each step of the count writes to
    // it.
    m_counter = addPrize(this, 0);
    m_counter->setTag(kCounter);
    const auto count = [this](double percent) { updateTweenAction(static_cast<float>(percent)); };
    runAction(sequence(ease(Ease::ElasticOut, tween(2, 0, 100, count)), delay(1.5f),
                       call([this] { OnCoinAnimationEnd(); })));
}

// The elastic count runs past the reward and swings back; the counter only ever climbs to it.
void CMysteryBoxPopup::updateTweenAction(float percent) {
    const Money chips = static_cast<Money>(static_cast<double>(m_reward->chips()) * percent / 100);
    // With 10,000 chips, 110 percent gives 11,000 and is held to 10,000; a swing back to 95
    // percent gives 9,500 and stays at 10,000. m_counted starts at 0 and never passes the reward,
    // so the bounds stay in order.
    m_counted = std::clamp(chips, m_counted, m_reward->chips());
    m_counter->MakeMoneySprite(withCommas(m_counted));
}

void CMysteryBoxPopup::OnApplyReward() {
    m_reward->credit();
    popups::ownerAs<CMysteryBoxPopupDelegate>(*this).call(&CMysteryBoxPopupDelegate::closeMysteryBoxPopup,
                                                          this);
    ClosePopup();
}

void CMysteryBoxPopup::OnClose() {
    // If the popup closes before the count has ended, letting go of the reward here still pays the
    // chips.
    m_reward.reset();
    CPopupBase::OnClose();
}
