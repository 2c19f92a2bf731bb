// The first tab of the profile popup.
#include "popups/machine/vip_entry.h"
#include "popups/social/pictures.h"
#include "popups/social/profile_popup.h"
#include "ui/ui.h"

using namespace engine;

namespace {

// Levels and grades above their top values are drawn like the top ones, so a record with larger
// numbers still finds a card picture and keeps the level bar at a fixed length.
constexpr int kTopGrade = 10;
constexpr int kTopLevel = 11;
constexpr int kFriendLimit = 5000;
constexpr float kLevelStep = 35;
constexpr float kShortestBar = 19;  // its two caps
constexpr float kGradeRow = 40;
constexpr float kGradeArrowLength = 139;  // the whole arrow, at the next grade
enum Tag { kPhotoBoxTag = 2005, kPhotoTag };
constexpr const char* kMessageHint = "To leave a message, tap 'EDIT' button.";

std::string picture(const char* name) { return format("common/popup/profile/profile/profile_%s.png", name); }

// The position is set while the image is added and the anchor only afterwards, so `at` ends up
// naming the place of the anchor, not of the middle. With {1, 0}, for instance, it is where the
// bottom right corner goes.
Sprite* addAnchored(Node* parent, const char* name, Vec2 at, Vec2 anchor) {
    Sprite* sprite = ui::addImage(parent, picture(name), at);
    sprite->setAnchorPoint(anchor);
    return sprite;
}

// The clamp keeps the file name within membership_00.png to membership_10.png, so callers may pass
// a grade that is out of range.
void addGradeCard(Node* table, int grade, float x) {
    const std::string name = format("membership_%02d.png", std::clamp(grade, 0, kTopGrade));
    table
        ->addAt(Sprite::createWithFrame("common/popup/membership_guide/membershipcard.plist", name),
                ui::centerOf(table, {x, kGradeRow}))
        ->setScale(0.5f);
}

// Each level adds 35 to the shortest bar: level 0 or less gives 19, level 3 gives 124 and level 10
// gives 369. From level 11 on the length stays at 423, which has the 19 added twice.
float levelBarLength(int level) {
    if (level >= kTopLevel) return kTopLevel * kLevelStep + 2 * kShortestBar;
    return static_cast<float>(std::max(level, 0)) * kLevelStep + kShortestBar;
}

// Full when nothing more is needed.
float gradeProgress(const CProfileInfo& record) {
    // This test also keeps the division below from a zero or negative divisor. Otherwise 30 of 120
    // gives 0.25, and experience beyond the need still gives 1.
    if (record.experienceNeeded <= 0) return 1;
    return std::clamp(static_cast<float>(record.experience) / static_cast<float>(record.experienceNeeded),
                      0.f, 1.f);
}

}  // namespace

// m_record must hold a value by now, because the helpers read it without a check. The table is
// made first, since the name and gender boxes are placed from its bounding box and the standing
// and gauges are its children.
void CProfilePopup::SetProfileTab(Node* content) {
    Sprite* table = addAnchored(content, "table_bk", {content->contentSize().width - 25, 23}, {1, 0});
    addIdentity(content, table->boundingBox());
    addPhotoBox(content);
    addStanding(table);
    StartAnimation(table, addGauges(table));
}

void CProfilePopup::addIdentity(Node* content, const Rect& table) {
    // Both boxes stand 10 above the table's top edge, the name near its left side and the gender
    // flush with its right.
    const float y = table.maxY() + 10;
    Sprite* name = addAnchored(content, "namebox", {table.origin().x + 5, y}, {0, 0});
    ui::addText(name, m_record->nickName, ui::centerOf(name, {38, 0}), {.size = 25, .box = {243, 48}});
    Sprite* sex = addAnchored(content, "genderbox", {table.maxX(), y}, {1, 0});
    ui::addText(sex, m_record->gender == core::kFemale ? "Female" : "Male", ui::centerOf(sex, {45, 0}),
                {.size = 25, .box = {136, 48}});

    Sprite* message = ui::addImage(content, picture("message_txtbox"), ui::centerOf(content, {95, 185}));
    ui::addText(message, m_record->message.empty() ? kMessageHint : m_record->message,
                ui::centerOf(message, {20, 0}),
                {.size = 22,
                 .font = ui::kBoldFont,
                 .color = {168, 168, 255},
                 .box = {576, 57},
                 .align = HAlign::Left});
}

void CProfilePopup::addPhotoBox(Node* content) {
    Sprite* box = addAnchored(content, "pic_box", {50, content->contentSize().height - 120}, {0, 0.5f});
    box->setTag(kPhotoBoxTag);
    const Vec2 centre = ui::centerOf(box, {0, 16});
    // Only a fetched photo is drawn 100 x 100; without one the default photo keeps its own size.
    if (m_record->photoUrl.empty()) {
        ui::addImage(box, popups::kDefaultPhoto, centre, 0, kPhotoTag);
    } else {
        ui::addSpinner(box, centre);
        popups::addPhoto(box, m_record->photoUrl, centre, 100, 0, kPhotoTag);
    }
    ui::addText(box, std::to_string(m_record->userIndex), ui::bottomOf(box, 18),
                {.size = 22, .color = {167, 222, 255}, .box = {145, 30}});

    // Somebody else's profile ends here, without the edit button.
    if (!isOwn()) return;
    ui::addButton(content, picture("btn_edit"),
                  {box->boundingBox().center().x, box->boundingBox().origin().y - 10},
                  {this, &CProfilePopup::OnClickEditBtn}, {.anchor = {0.5f, 1}});
}

void CProfilePopup::addStanding(Node* table) {
    const CUserInfo& player = *CUserInfo::sharedInstance();
    const float width = table->contentSize().width;
    // The player's own balance is read from the shared user record, so it can differ from the one
    // in the profile record; for others the profile record is the only source.
    ui::addText(table, CMiscFunc::MakePriceString(isOwn() ? Money{player.m_Coin} : m_record->balance),
                ui::centerOf(table, {143, 112}),
                {.size = 30, .font = ui::kBoldFont, .box = {283, 70}, .align = HAlign::Left});

    addGradeCard(table, m_record->membershipGrade, -84);
    // At the top grade this passes 11, which addGradeCard brings back to 10, so both cards then
    // show the same grade. Limiting the grade before adding 1 also keeps a huge value from
    // overflowing.
    addGradeCard(table, std::min(m_record->membershipGrade, kTopGrade) + 1, 171);
    ui::addButton(table, picture("vip_btn_info"), {width - 45, 190}, {this, &CProfilePopup::OnClickInfoBtn});

    // The number set against the limit comes from membershipPoints. It turns red on reaching 5000;
    // 4999 is still white.
    const int friends = m_record->membershipPoints;
    ui::addText(table, std::to_string(friends), ui::bottomOf(table, 37, -80),
                {.size = 25,
                 .font = ui::kBoldFont,
                 .color = friends >= kFriendLimit ? Color{255, 0, 0} : kWhite,
                 .box = {114, 48},
                 .align = HAlign::Right});
    ui::addText(table, format("/ %d", kFriendLimit), ui::bottomOf(table, 37, 20),
                {.size = 25, .font = ui::kBoldFont, .box = {114, 48}});
    if (!isOwn() || player.m_IsSingleLogin) return;
    ui::addButton(table, picture("btn_invite"), {width - 140, 40}, {this, &CProfilePopup::OnClickInviteBtn});
}

void CProfilePopup::OnClickInviteBtn() {
    ShowInnerPopup(ui::PopupFactory::create(PopupKind::InviteFriend), PopupKind::InviteFriend);
}

void CProfilePopup::OnClickInfoBtn() {
    const auto details = CVipEnteryPopup::create();
    details->setMakeDetailView(VIPENTRYTAG_DETAILS_ONLY);
    ShowInnerPopup(details, PopupKind::MembershipDetail, PopupPriority::High);
}

// Builds the level bar with its pointer and the grade arrow, then returns a closure that sets all
// three for a share from 0 to 1 or slightly more. The closure copies the lengths worked out from
// the record, so a later change to m_record does not reach it. It holds plain pointers to sprites
// under the table and must not run once they are gone.
std::function<void(double)> CProfilePopup::addGauges(Node* table) {
    Sprite* gauge = ui::addImage(table, picture("level_bk"), ui::centerOf(table, {74, -40}));
    const float top = gauge->contentSize().height;
    NineSlice* bar = gauge->addAt(NineSlice::create(picture("level_bar")), {2, top - 11});
    const float barHeight = bar->contentSize().height;
    // Anchored at its left end, the bar grows to the right only.
    bar->setAnchorPoint({0, 0.5f});
    bar->setCapInsets({{7, 0}, {bar->contentSize().width - 14, barHeight}});
    Sprite* pointer = addAnchored(gauge, "level_pointer", {0, top - 5}, {0.5f, 0});

    Sprite* track = ui::addImage(table, picture("vip_arrow_bk"), ui::centerOf(table, {43.5f, kGradeRow}));
    Sprite* arrow = ui::addImage(track, picture("vip_arrow_bar"), ui::centerOf(track));
    // The full size is kept before the first fill crops the arrow. Moving the anchor to the left
    // edge and the position back by half the width leaves the picture where it was, but lets it be
    // uncovered from the left.
    const Size fullArrow = arrow->contentSize();
    arrow->setAnchorPoint({0, 0.5f});
    arrow->setPositionX(arrow->position().x - fullArrow.width / 2);

    const auto fill = [=, fullBar = levelBarLength(m_record->level),
                       progress = gradeProgress(*m_record)](double value) {
        const auto share = static_cast<float>(value);
        const float length = fullBar * share;
        // Below 19 the bar keeps its width and is squeezed by scale instead, so that its caps are
        // not laid out in too little room. At level 3 a share of 0.1 gives length 12.4: width 19,
        // scale about 0.65. At a share of 0.5 the width is 62 and the scale 1.
        bar->setContentSize({std::max(length, kShortestBar), barHeight});
        bar->setScaleX(std::min(length / kShortestBar, 1.f));
        pointer->setPositionX(length);
        // The arrow is cropped, not stretched, so its shape holds. The cap at 1 matters when the
        // animation overshoots with progress near full, as the crop would otherwise pass 139; the
        // level bar has no such cap and does swing past its length.
        arrow->setTextureRect({{}, {kGradeArrowLength * std::min(progress * share, 1.f), fullArrow.height}});
    };
    // Empties the gauges at once, so they are not seen full before the animation's first step.
    fill(0);
    return fill;
}

// Fills the gauges in 2 s, overshooting and settling.
void CProfilePopup::StartAnimation(Node* table, std::function<void(double)> step) {
    // The action runs on the table, the ancestor of every sprite the step moves, which ties the
    // step to their lifetime.
    table->runAction(easeElasticOut(tween(2, 0, 1, std::move(step)), 2));
}
