#include "ui/images.h"

#include "core/user_info.h"
#include "net/web/downloader.h"
#include "ui/build.h"

using namespace engine;

namespace {

constexpr int kMaxBadgeCount = 99;

const char* defaultPortrait() {
    const bool male = CUserInfo::sharedInstance()->m_Sex == core::kMale;
    return male ? "common/common/default_man.png" : "common/common/default_woman.png";
}

}  // namespace

CVMNotiImg::CVMNotiImg(int count, int extra) : m_extra(extra) {
    const bool capped = count > kMaxBadgeCount;
    ui::addImage(this, capped ? "common/lobby_new/cm_bg_dot_num01.png" : "common/lobby_new/cm_bg_dot_num.png",
                 {});
    m_label = ui::addText(this, "", capped ? Vec2{-3, -2} : Vec2{}, {.size = 20, .font = ui::kRoundedFont});
    SetCount(std::min(count, kMaxBadgeCount));
}

void CVMNotiImg::SetCount(int count) {
    m_count = count;
    m_label->setText(std::to_string(count));
}

Ref<CVMUrlImage> CVMUrlImage::createWithURL(const std::string& url, Path placeholder, bool useCachedFile,
                                            bool limitRetries) {
    Ref<CVMUrlImage> image = create();
    image->initWithURL(url, placeholder, useCachedFile, limitRetries);
    return image;
}

Ref<CVMUrlImage> CVMUrlImage::createWithFilePath(Path path, Path fallback) {
    Ref<CVMUrlImage> image = create();
    return image->initWithFilePath(path, fallback) ? image : nullptr;
}

bool CVMUrlImage::initWithURL(const std::string& url, Path placeholder, bool useCachedFile,
                              bool limitRetries) {
    if (placeholder.empty()) {
        setTexture(nullptr);
    } else {
        setImage(placeholder);
    }
    fit();

    m_url = url;
    net::TextMap request{{"url", url}, {"temporaryPath", "1"}};
    if (!useCachedFile) request["checkFileExistence"] = "0";
    if (limitRetries) request["numbersOfRetryCount"] = "0";
    // Also while it is out of the scene, as in a table's cell that waits to be shown again.
    const auto deliver = [image = WeakRef(this)](const net::TextMap& info) {
        if (image) image->imageDownloaded(info);
    };
    if (!HTTPDownloader::sharedInstance()->addRequest(request, deliver)) showDefaultPortrait();
    return true;
}

void CVMUrlImage::showDefaultPortrait() { initWithFilePath({}, defaultPortrait()); }

bool CVMUrlImage::initWithFilePath(Path path, Path fallback) {
    m_url.clear();
    Ref<Texture> texture = path.empty() ? nullptr : Texture::fromFile(path);
    if (!texture && !fallback.empty()) texture = TextureCache::instance().load(fallback);
    if (!texture) return false;
    setTexture(texture);
    fit();
    return true;
}

void CVMUrlImage::imageDownloaded(const net::TextMap& info) {
    if (info.at("url") != m_url) return;
    const std::string& file = info.at("localURL");
    initWithFilePath(file == HTTPDownloader::kFailed ? Path() : file, defaultPortrait());
    setVisible(true);
}

void CVMUrlImage::setDisplaySize(Size size) {
    m_displaySize = size;
    fit();
}

void CVMUrlImage::fit() {
    if (m_displaySize.isEmpty() || contentSize().isEmpty()) return;
    setScale(m_displaySize.width / contentSize().width, m_displaySize.height / contentSize().height);
}

Ref<ClippingRectNode> ClippingRectNode::create() {
    auto node = make<ClippingRectNode>();
    node->setClippingEnabled(false);
    return node;
}

Ref<ClippingRectNode> ClippingRectNode::create(Size size) {
    auto node = make<ClippingRectNode>();
    node->setClipRect({-size.center(), size});
    return node;
}
