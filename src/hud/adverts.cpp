/*
 * Shows the lobby's adverts from the player record. A rebuild sorts the record into banners and
 * automatic popups, lays out a fresh carousel and requests the pictures, which arrive later.
 * showAutoAdv only marks popups as queued; a timer opens them once their picture is there and they
 * are due, and closing one stores the time that a later check reads. A rebuild empties the lists
 * and the queue marks with them, so showAutoAdv has to come after it.
 */
#include "hud/adverts.h"

#include <algorithm>
#include <filesystem>

#include "core/misc_func.h"
#include "engine/user_defaults.h"
#include "net/web/downloader.h"

using namespace engine;

namespace {

enum DisplayKind { kBanner, kEarlyPopup, kLatePopup };

constexpr std::array kAutoKinds{PopupKind::AutoAdvertisement1, PopupKind::AutoAdvertisement2,
                                PopupKind::AutoAdvertisement3};
constexpr Size kPage{210, 136};
constexpr int kFirstDotTag = 14;
constexpr int kFrontZ = 10;  // the frame, over the pages
constexpr float kDaysBetweenPopups = 0.5f;

std::string picture(const std::string& name) { return "common/lobby_new/Advertage/" + name; }

// Advert 7 is kept under ADVAUTO7. The key is stored in the user defaults, so changing the prefix
// would forget earlier closing times.
std::string closedAtKey(const stutAdvInfor& advert) { return "ADVAUTO" + std::to_string(advert.id); }

bool isDue(const stutAdvInfor& advert) {
    return CMiscFunc::calculateDay(UserDefaults::instance().getInt64(closedAtKey(advert)),
                                   CMiscFunc::GetCurretMiliTime(), kDaysBetweenPopups);
}

// Hands over the file, unless it is too small to be a picture or the target has gone.
void fetchPicture(const std::string& url, Node* target, const std::function<void(const std::string&)>& use) {
    constexpr std::uintmax_t kErrorPageBytes = 1000;
    if (url.empty()) return;
    HTTPDownloader::sharedInstance()->addRequest({{"url", url}}, target, [use](const net::TextMap& info) {
        const std::string& file = info.at("localURL");
        std::error_code missing;
        // For a missing file this overload returns the largest uintmax_t, which passes the size
        // test, so the error code must be checked too.
        if (std::filesystem::file_size(file, missing) > kErrorPageBytes && !missing) use(file);
    });
}

}  // namespace

AdvertageManager::AdvertageManager() {
    const Ref<Sprite> back = Sprite::create(picture("advertage_back.png"));
    setContentSize(back->contentSize());
    m_back = addAt(back, ui::centerOf(this));
    m_front = ui::addImage(this, picture("advertage_front.png"), ui::centerOf(this), kFrontZ);
}

void AdvertageManager::initScrollView() {
    if (!m_carousel) rebuild(true);
}

void AdvertageManager::resetScrollView() { rebuild(true); }

void AdvertageManager::setUpdateAdVData() {
    if (CUserInfo::sharedInstance()->m_OfferType == 0) rebuild(false);
}

void AdvertageManager::initSetAvdData(bool withOffers) {
    m_banners.clear();
    m_autoPopups.clear();
    const CUserInfo& user = *CUserInfo::sharedInstance();
    // A count beyond the array leaves both lists empty, so nothing is read past its end.
    if (user.m_AdvCount > std::ssize(user.m_Adv)) return;
    for (int i = 0; i < user.m_AdvCount; ++i) {
        const core::Advertisement& sent = user.m_Adv[i];
        const stutAdvInfor advert{.id = sent.advIdx,
                                  .clickType = sent.advType,
                                  .autoPopup = sent.advMode == kEarlyPopup,
                                  .bannerImage = sent.advText1,
                                  .popupImage = sent.advText2,
                                  .link = sent.advText3};
        const bool isOffer =
            advert.clickType == stutAdvInfor::kSeasonOffer || advert.clickType == stutAdvInfor::kSpecialOffer;
        if ((isOffer && !withOffers) || hud::leadsToClosedMachine(advert)) continue;
        if (sent.advMode == kEarlyPopup || sent.advMode == kLatePopup) {
            // A popup advert without a popup picture is dropped altogether, its banner included.
            if (advert.popupImage.empty()) continue;
            // A second entry with the same id adds no second popup, but its banner can still be
            // listed.
            const bool listed = std::ranges::any_of(
                m_autoPopups, [&](const AutoPopup& other) { return other.advert.id == advert.id; });
            if (!listed) m_autoPopups.push_back({advert, kAutoKinds[m_autoPopups.size()]});
        }
        if (!advert.bannerImage.empty()) m_banners.push_back(advert);
    }
}

void AdvertageManager::rebuild(bool withOffers) {
    initSetAvdData(withOffers);
    m_back->removeAllChildren();
    m_carousel = m_back->addAt(CScrollView::create(kPage), ui::centerOf(m_back) - kPage.center());
    m_carousel->setDirection(ScrollDirection::Horizontal);
    m_carousel->setContentSize({kPage.width * m_banners.size(), kPage.height});
    m_carousel->setDelegate(this);
    ScrollMenu* menu = m_carousel->addChild(ScrollMenu::create());
    for (const stutAdvInfor& banner : m_banners) {
        addBanner(banner, menu);
        fetchPopupImage(banner);
    }
    for (const AutoPopup& popup : m_autoPopups) fetchPopupImage(popup.advert);
    initMakeNavigation();

    // Stops the timers of an earlier build before new ones are set.
    unscheduleAll();
    if (m_banners.size() > 1) schedule(&AdvertageManager::scheduleNavigation, 3);
    schedule(&AdvertageManager::checkDownload, 0.5f, 10, 3);
}

// The carousel

void AdvertageManager::addBanner(const stutAdvInfor& advert, ScrollMenu* menu) {
    // The child count before adding equals the banner's place in m_banners, which
    // setTouchMenuEvent relies on.
    const int index = menu->childCount();
    MenuItemSprite* item =
        menu->addAt(MenuItemSprite::create(picture(format("advertage%d.png", index + 1)), {},
                                           [this, index] { setTouchMenuEvent(index); }),
                    kPage.center() + Vec2{kPage.width * index, 0});
    item->setEnabled(false);
    fetchPicture(advert.bannerImage, item, [this, menu, item](const std::string& file) {
        const Ref<Sprite> banner = Sprite::create(file);
        const Size size = banner->contentSize();
        // Crops to the page without scaling: a picture of 256 by 128 shows 210 by 128.
        banner->setTextureRect(
            {0, 0, std::min(size.width, kPage.width), std::min(size.height, kPage.height)});
        item->setNormalImage(banner);
        item->setEnabled(true);
        // By now the lobby has put the carousel in its place.
        menu->setViewFrame(m_carousel->viewRect());
    });
}

void AdvertageManager::initMakeNavigation() {
    m_front->removeAllChildren();
    const int count = static_cast<int>(m_banners.size());
    // The dots are centred: two lie at -20 and 20, three at -30, 0 and 30. Dividing by 2.0f keeps
    // the half step that an even count needs.
    const float pitch = count == 2 ? 40 : 30;
    for (int page = 0; page < count; ++page) {
        m_front->addAt(Sprite::create(), ui::bottomOf(m_front, 18, pitch * (page - (count - 1) / 2.0f)), 0,
                       kFirstDotTag + page);
    }
    scrollViewDidScroll(m_carousel);
}

void AdvertageManager::scrollViewDidScroll(ScrollView*) {
    for (int page = 0; page < m_front->childCount(); ++page) {
        // Offset -210 lights the second dot. Between pages no offset matches, so all dots are off.
        const bool shown = m_carousel->contentOffset().x == -kPage.width * page;
        m_front->childByTag<Sprite>(kFirstDotTag + page)
            ->setImage(picture(shown ? "advernavi_on.png" : "advernavi_off.png"));
    }
}

void AdvertageManager::scheduleNavigation() {
    // With three banners, offset -210 gives next as 2 and so -420; from there next is 3, past the
    // last page, and the carousel returns to 0.
    const int next = static_cast<int>(m_carousel->contentOffset().x / -kPage.width) + 1;
    m_carousel->setContentOffset({next < std::ssize(m_banners) ? -kPage.width * next : 0, 0}, true);
}

void AdvertageManager::setTouchMenuEvent(int index) {
    // A copy stays valid even if m_banners is rebuilt while the advert is followed.
    const stutAdvInfor advert = m_banners[index];
    if (advert.clickType == stutAdvInfor::kNothing) return;
    if (advert.popupFile.empty()) return m_targets.follow(advert, true);
    ui::popupManager().ShowPopup(AdvertagePopup::create(advert, m_targets), PopupKind::Advertisement);
}

// The popups

// The lists may have been rebuilt by the time the picture comes, so it finds its adverts by its address.
void AdvertageManager::fetchPopupImage(const stutAdvInfor& advert) {
    // Captures the address by value, because the advert reference may not outlive a rebuild. Both
    // lists hold their own copies of an advert, so the file is entered in each.
    fetchPicture(advert.popupImage, this, [this, url = advert.popupImage](const std::string& file) {
        const auto offer = [&](stutAdvInfor& listed) {
            if (listed.popupImage == url) listed.popupFile = file;
        };
        for (stutAdvInfor& banner : m_banners) offer(banner);
        for (AutoPopup& popup : m_autoPopups) offer(popup.advert);
    });
}

void AdvertageManager::showAutoAdv(bool autoPopup) {
    // The or keeps marks that an earlier call set for the other kind.
    for (AutoPopup& popup : m_autoPopups) popup.queued |= popup.advert.autoPopup == autoPopup;
}

void AdvertageManager::checkDownload() {
    for (AutoPopup& entry : m_autoPopups) {
        // The order matters. Without a picture the mark stays for a later check; once there is
        // one, the mark is cleared before the due test, so a popup closed too recently is dropped
        // instead of tried at each check.
        if (entry.advert.popupFile.empty() || !std::exchange(entry.queued, false) || !isDue(entry.advert))
            continue;
        const Ref<AdvertagePopup> popup = AdvertagePopup::create(entry.advert, m_targets);
        popup->SetPopupDelegate(this);
        ui::popupManager().ShowPopup(popup, entry.kind);
    }
}

// The cast holds because checkDownload makes this object the delegate of AdvertagePopup objects
// alone. Popups opened from a banner are given no delegate here, so closing them stores no time.
void AdvertageManager::OnClosePopup(CPopupBase* popup) {
    const stutAdvInfor& advert = static_cast<AdvertagePopup*>(popup)->getPopupData();
    UserDefaults::instance().setInt(closedAtKey(advert), CMiscFunc::GetCurretMiliTime());
}
