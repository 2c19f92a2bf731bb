/*
 * Places the lobby's big buttons around the centre of this layer and sends their taps through one
 * shared handler. The constructor sets up the fixed buttons first and ends with the party button,
 * whose look depends on the party record. setJackPotParty throws that button away and builds a new
 * one, while refreshPartyLabel only rewrites its text, so a change of state needs the former and a
 * running countdown can do with the latter.
 */
#include "app/lobby/middle_layer.h"

#include "app/lobby/common.h"
#include "ui/ani_node.h"

namespace app {

using namespace engine;
using namespace lobby;

namespace {

constexpr Size kAdvertisedSize{224, 228};
constexpr Size kAdvertisedPictureSize{228, 200};
constexpr Color kPartyYellow{255, 224, 3};
constexpr int kButtonTouch = 1;  // after the bars' menus, which may lie over them

struct PartyLook {
    MiddleLayer::Tag tag;
    const char* file;
    float fontSize;
    // From the button's centre; a negative value is below it.
    float labelY;
};

PartyLook lookOf(int state) {
    if (state == kSharedParty) return {MiddleLayer::kSharedPartyButton, "jackpot_purple.ccbi", 23, -29};
    if (state == kPersonalParty) return {MiddleLayer::kPersonalPartyButton, "jackpot_red.ccbi", 20, -54};
    // A party that is still ahead lands here too; partyText then gives it a countdown in place of
    // "Coming Soon".
    return {MiddleLayer::kIdlePartyButton, "jackpot_purple.ccbi", 17, -42};
}

// Goes down through the first child at each level until it meets a sprite or a childless node.
// Later siblings are not looked at, so the order of nodes in the animation decides how large the
// button is.
Size firstPictureSize(const Node& node) {
    if (dynamic_cast<const Sprite*>(&node) || node.childCount() == 0) return node.contentSize();
    return firstPictureSize(*node.children().front());
}

std::string partyText() {
    switch (party().getJackPotPartyState()) {
        case kPartyAhead: return CMiscFunc::GetRemainLongTimeFormat(party().GetJackPotPartyRemainTime());
        case kSharedParty: return std::to_string(party().m_JackpotLeft);
        case kPersonalParty:
            // This time comes from the player record, the one for a party ahead from the party
            // record.
            return CMiscFunc::GetRemainLongTimeFormat(player().GetPushJackpotPartyRemainTime());
        default: return "Coming Soon";
    }
}

}  // namespace

MiddleLayer::MiddleLayer(Size size, TapHandler onTap) : m_onTap(ui::clicking(std::move(onTap))) {
    // Must come before the buttons, since each is placed from the centre of this size.
    setContentSize(size);
    addAnimatedButton(kSlots, "", "btn_slot.ccbi", {0, 113});
    addAnimatedButton(kVideoPoker, "", "btn_poker.ccbi", {0, -19});
    addAnimatedButton(kVipRoom, "", "btn_vip.ccbi", {0, -146});

    Node* tournament = addAnimatedButton(kTournament, "liveSpinthny/", "spinathon.ccbi", {361, 77});
    m_tournamentTime =
        ui::addText(tournament, "", ui::centerOf(tournament, {0, 75}), {.size = 30, .font = ui::kBoldFont});

    Node* advertised = addButton(kAdvertisedMachine, kAdvertisedSize, {-360, 68});
    m_newSlotPicture =
        advertised->addAt(Sprite::create(), ui::bottomOf(advertised, kAdvertisedPictureSize.height / 2 - 4));
    m_newSlotFrame = advertised->addAt(Sprite::create(), ui::centerOf(advertised));
    // Last, because it reads the touch state of the slots button, which has to exist by then.
    setJackPotParty();
}

Node* MiddleLayer::addButton(Tag tag, Size size, Vec2 fromCenter) {
    return ui::addButton(this, "", ui::centerOf(this, fromCenter), m_onTap,
                         {.size = size, .priority = kButtonTouch, .tag = tag});
}

// As large as the animation's first picture.
Node* MiddleLayer::addAnimatedButton(Tag tag, std::string_view folder, std::string_view file,
                                     Vec2 fromCenter) {
    const auto look = CCustomAniNode::create(picture("middle_layer/").append(folder), file);
    look->runAnimationForSequenceNamed();
    Node* button = addButton(tag, firstPictureSize(*look), fromCenter);
    button->addAt(look, ui::centerOf(button));
    return button;
}

void MiddleLayer::showAdvertised(std::string_view path, bool isNew) {
    if (m_newSlotPicture->setImage(path)) {
        const Size size = m_newSlotPicture->contentSize();
        // The tighter side decides, so the whole picture fits: one of 456 by 300 gives min(0.5,
        // 0.67) = 0.5 and shows as 228 by 150.
        m_newSlotPicture->setScale(
            std::min(kAdvertisedPictureSize.width / size.width, kAdvertisedPictureSize.height / size.height));
    }
    m_newSlotFrame->setImage(picture(isNew ? "ad_newslot.png" : "ad_hotslot.png"));
}

void MiddleLayer::showTournamentTime(std::int64_t seconds) {
    m_tournamentTime->setText(CMiscFunc::GetRemainTimeFormat(seconds));
}

void MiddleLayer::setJackPotParty() {
    const int state = party().getJackPotPartyState();
    const PartyLook look = lookOf(state);
    // Still null on the first call, from the constructor. The label sits on this button, so
    // m_partyLabel has to be set again below.
    removeChild(m_partyButton);
    m_partyButton = addAnimatedButton(look.tag, "jackpotparty_button/", look.file, {361, -125});
    m_partyLabel = ui::addText(m_partyButton, partyText(), ui::centerOf(m_partyButton, {0, look.labelY}),
                               {.size = look.fontSize, .font = ui::kBoldFont, .color = kPartyYellow});
    // This state shows a bare number instead of a time, so it gets a caption, at -54 under the
    // number at -29.
    if (state == kSharedParty) {
        ui::addText(m_partyButton, "JACKPOT LEFT", ui::centerOf(m_partyButton, {0, -54}),
                    {.size = 21, .color = kPartyYellow});
    }
    // The other buttons may be switched off just now, under a popup.
    CommonUtils::setTouchControl(m_partyButton, childByTag<Layer>(kSlots)->isTouchEnabled());
}

void MiddleLayer::refreshPartyLabel() { m_partyLabel->setText(partyText()); }

}  // namespace app
