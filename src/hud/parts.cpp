/*
 * Small helpers that the bars share: the current offer, the window's width class, touch areas,
 * progress texts and the cutting of names. Those that depend on the player read the record at each
 * call, so callers have to ask again after a change.
 */
#include "hud/parts.h"

#include <algorithm>
#include <map>

#include "core/membership.h"
#include "ui/ui.h"

namespace hud {

using namespace engine;

namespace {

constexpr int kTouchAreaZ = 1;  // over the picture that it lies on

}  // namespace

const Offer* currentOffer() {
    static constexpr Offer kRetention{TOPTAG_RETENTION_OFFER, "amazing", "amazing"};
    // The table is static and constant, so the returned pointer stays valid. A type that is not in
    // it, such as 0, gives null, and callers must check for that.
    static const std::map<int, Offer> kOffers{
        {1, {TOPTAG_SEASON_OFFER, "season", "season"}},
        {2, {TOPTAG_SPECIAL_OFFER, "special", "special"}},
        {3, {TOPTAG_BEST_DEAL, "Best", "bestdeal"}},
        {4, {TOPTAG_PUSH_OFFER, "special", "special"}},
        {10, kRetention},
        {11, kRetention},
        {12, kRetention},
        {13, kRetention},
    };
    const auto found = kOffers.find(player().m_OfferType);
    return found == kOffers.end() ? nullptr : &found->second;
}

// A window exactly as wide as the design counts as wide.
bool isWideWindow() { return winSize().width >= CommonUtils::kDesignSize.width; }

std::string gradePicture() {
    // A negative grade becomes 0 here, unlike in CMembershipSprite, where it shows as the highest.
    const int grade = std::clamp(player().m_VipGrade, 0, CMembershipInfo::GetMembershipGradeMax());
    return format("common/top_interface/renewal/vip_%d.png", grade);
}

MenuItem* addTouchArea(Node* parent, const Rect& area, TapHandler onTap) {
    auto* menu = parent->addChild(Menu::create(), kTouchAreaZ);
    auto* item = menu->addAt(MenuItem::create(area.size(), std::move(onTap)), area.origin());
    // With the empty anchor, the area's origin is its lower left corner.
    item->setAnchorPoint({});
    return item;
}

Label* addProgressText(Node* parent, Vec2 at, float fontSize, Size box) {
    Label* text =
        ui::addText(parent, "0", at, {.size = fontSize, .font = ui::kRoundedFont, .box = box, .outline = 1});
    text->setShadow({1, -1}, kBlack);
    return text;
}

std::string progressText(int have, int need) {
    return CMiscFunc::MakePriceString(have) + "/" + CMiscFunc::MakePriceString(need);
}

float progressShare(int have, int need) {
    // A need of 0 counts as full and is never divided by. 50 of 200 gives 0.25, and 300 of 200 is
    // held at 1.
    return need > 0 ? std::clamp(static_cast<float>(have) / static_cast<float>(need), 0.0f, 1.0f) : 1;
}

// Counts UTF-8 characters, not bytes, so a letter of several bytes is never split. For "aéb" and
// 2, the search passes a and both bytes of é and stops at b, which leaves "aé" in three bytes. A
// shorter text comes back whole.
std::string firstCharacters(std::string_view text, int count) {
    const auto end = std::ranges::find_if(text, [&count](char byte) {
        const bool startsCharacter = (byte & 0xC0) != 0x80;
        return startsCharacter && count-- <= 0;
    });
    return {text.begin(), end};
}

void showMembershipPage() {
    constexpr int kMembershipPage = 28;
    ui::popupManager().showByKind(PopupKind::MembershipDetail, kMembershipPage);
}

}  // namespace hud
