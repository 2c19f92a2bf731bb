/*
 * Builds a drop-down panel with the player's name, grade, level and photo above a column of
 * picture entries, and opens the popup that belongs to the entry touched. The entries are plain
 * images, so onTouchBegan() does the hit testing itself, from the same table that the constructor
 * lays them out with. The photo arrives later through the downloader and is laid over the default
 * one. Closing is left to the owner, which close() calls.
 */
#include "hud/setting_layer.h"

#include <filesystem>

#include "hud/level_gauge.h"
#include "hud/parts.h"
#include "net/web/downloader.h"
#include "ui/about_popup.h"
#include "ui/ui.h"

using namespace engine;
using hud::player;

namespace {

// The name completes the picture's path, and the tag is how onTouchBegan() finds the picture
// again, so tags must differ from one another.
struct Entry {
    int tag;
    const char* name;
    float y;
    PopupKind opens;
};

constexpr std::array<Entry, 5> kEntries{{
    {105, "profile", 500, PopupKind::Profile},
    {103, "setting", 390, PopupKind::Setting},
    {102, "invite", 310, PopupKind::SelectInviteMethod},
    {104, "news", 230, PopupKind::News},
    {101, "about", 150, PopupKind::About},
}};

constexpr int kNameLength = 7;
constexpr std::uintmax_t kSmallestPhotoBytes = 1000;

// A single login goes by its nickname alone, cut to seven characters: "Alexandra" becomes
// "Alexand".
std::string displayName() {
    const CUserInfo& user = player();
    if (!user.m_IsSingleLogin)
        return CMiscFunc::GetProperDisplayName(user.m_FirstName, user.m_LastName, user.m_NickName,
                                               kNameLength);
    return user.m_NickName.empty() ? "GUEST" : hud::firstCharacters(user.m_NickName, kNameLength);
}

}  // namespace

CSettingLayer::CSettingLayer() {
    m_background = ui::addImage(this, "common/top_interface/renewal/topsetting_bg.png", {});
    setContentSize(m_background->contentSize());
    setTouchPriority(hud::kDropDownTouch);
    setTouchEnabled(true);

    addPlayer();
    for (const Entry& entry : kEntries) {
        ui::addImage(m_background, format("common/top_interface/renewal/btn_%s.png", entry.name),
                     ui::bottomOf(m_background, entry.y), 0, entry.tag);
    }
    ui::addText(m_background, "Version : " + player().m_AppVersion, {30, 70},
                {.size = 18, .box = {300, 30}, .align = HAlign::Right});
}

void CSettingLayer::addPlayer() {
    const CUserInfo& user = player();
    m_photoFrame = ui::addImage(m_background, "common/common/default_photo.png", {80, 592});
    ui::addText(m_background, displayName(), {185, 620}, {.box = {200, 30}});
    ui::addImage(m_background, hud::gradePicture(), {165, 568});
    m_background->addAt(CLevelSprite::create(user.m_Level), {215, 568})->setImageName(hud::kLevelBadges);

    if (user.m_PhotoUrl.empty()) return;
    net::TextMap request{{"url", user.m_PhotoUrl}};
    // A social network changes the picture behind one and the same address.
    if (!user.m_IsSingleLogin) request["checkFileExistence"] = "0";
    HTTPDownloader::sharedInstance()->addRequest(std::move(request), this, &CSettingLayer::pastePhoto);
}

void CSettingLayer::pastePhoto(const net::TextMap& info) {
    const std::string& path = info.at("localURL");
    std::error_code error;
    // On failure file_size() returns the largest value, which passes the size test, so the error
    // has to be checked as well.
    if (std::filesystem::file_size(path, error) < kSmallestPhotoBytes || error) return;
    player().m_PhotoPath = path;

    auto* photo = ui::addImage(m_photoFrame, path, ui::centerOf(m_photoFrame));
    const Size frame = m_photoFrame->contentSize();
    const Size size = photo->contentSize();
    // Each axis is scaled by itself, so the photo fills the frame but for a point on each side,
    // whatever its proportions: in a 102 x 102 frame, one of 200 x 50 is scaled by 0.5 and 2.
    if (size.width > 0 && size.height > 0)
        photo->setScale((frame.width - 2) / size.width, (frame.height - 2) / size.height);
}

Ref<CPopupBase> CSettingLayer::makePopup(PopupKind kind) {
    const auto withMe = [this](auto popup) {
        popup->SetDelegate(this);
        return popup;
    };
    if (kind == PopupKind::Setting) return withMe(CSettingPopup::create());
    if (kind == PopupKind::SelectInviteMethod) return withMe(CSelectInviteMethodPopup::create());
    if (kind == PopupKind::News) return withMe(CNewsPopup::create());
    if (kind == PopupKind::About) return CAboutPopup::create();
    return ui::PopupFactory::create(kind);
}

bool CSettingLayer::wouldTakeTouch(Vec2 world) const {
    return !m_closing && m_background->containsWorldPoint(world);
}

bool CSettingLayer::onTouchBegan(const Touch& touch) {
    m_inTouch = true;
    // Clears the flag on every way out, the early return included.
    const struct Done {
        bool& flag;
        ~Done() { flag = false; }
    } done{m_inTouch};
    // Also true of any touch once closing has begun, so the owner can be called again;
    // beginClosing() then returns false.
    if (!wouldTakeTouch(touch.location)) {
        close();
        return false;
    }
    for (const Entry& entry : kEntries) {
        if (!m_background->childByTag(entry.tag)->containsWorldPoint(touch.location)) continue;
        // The layer must outlive this call: makePopup() still hands it out as a delegate, and the
        // flag is cleared after that.
        close();
        ui::popupManager().ShowPopup(makePopup(entry.opens), entry.opens);
        break;
    }
    // A touch between the entries is taken too, and leaves the panel open.
    return true;
}
