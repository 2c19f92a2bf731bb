#include "ui/common_popup.h"

#include "net/web/downloader.h"
#include "ui/images.h"

using namespace engine;

namespace {

constexpr float kMargin = 28;
constexpr float kButtonY = 50;
constexpr float kButtonRowHeight = 100;
constexpr float kButtonSpread = 130;
constexpr float kMinWidth = 560;

}  // namespace

CommonPopup::Popup CommonPopup::create(int priority, int buttonCount, Handler callback) {
    return make<CommonPopup>(priority, buttonCount, std::move(callback));
}

CommonPopup::Popup CommonPopup::create(const TextMap& content, int priority, Handler callback) {
    Popup popup = create(priority, content.contains("no") ? 2 : 1, std::move(callback));
    if (content.contains("text")) popup->setText(content.at("text"));
    if (content.contains("image")) popup->setImage(content.at("image"));
    if (content.contains("yes")) popup->setButtonYesText(content.at("yes"));
    if (content.contains("no")) popup->setButtonNoText(content.at("no"));
    return popup;
}

CommonPopup::Popup CommonPopup::createWithLabel(const Ref<Label>& label, int priority, Handler callback) {
    Popup popup = create(priority, 1, std::move(callback));
    popup->replace(popup->m_text, label);
    return popup;
}

CommonPopup::Popup CommonPopup::createWithOneButton(Text text, int priority, Handler callback,
                                                    Text buttonText) {
    const std::string button(buttonText.empty() ? "Download" : buttonText);
    return create({{"text", std::string(text)}, {"yes", button}}, priority, std::move(callback));
}

CommonPopup::Popup CommonPopup::createWithTwoButton(Text text, int priority, Handler callback) {
    Popup popup = create(priority, 2, std::move(callback));
    popup->setText(text);
    return popup;
}

CommonPopup::Popup CommonPopup::createWithImageURL(Text text, const std::string& url, int priority,
                                                   Handler callback, Text buttonText) {
    Popup popup = createWithOneButton(text, priority, std::move(callback), buttonText);
    popup->setImageURL(url, {200, 200});
    return popup;
}

CommonPopup::CommonPopup(int priority, int buttonCount, Handler callback) : m_callback(std::move(callback)) {
    m_shield = addChild(TouchShield::create(priority));
    m_box = addAt(NineSlice::create("common/popup/popup_mini.png"), winSize().center());
    if (buttonCount >= 1) m_yes = addLabelledButton("YES", {this, &CommonPopup::confirm});
    if (buttonCount >= 2) m_no = addLabelledButton("NO", {this, &CommonPopup::close});
    setTouchPriority(priority);
    layOut();
}

ui::Button* CommonPopup::addLabelledButton(Text text, TapHandler onTap) {
    const Ref<Label> label = Label::create(text, ui::kRoundedFont, 30);
    label->setColor({77, 56, 9});
    label->setOutline(1, {255, 219, 49});
    ui::Button* button = m_box->addChild(CPopupButton::create(label, "common/popup/btn_download.png"));
    button->setHandler(std::move(onTap));
    return button;
}

void CommonPopup::setText(Text text, Size size) {
    const Ref<NineSlice> frame = NineSlice::create("common/popup/common/mp_outline.png", size);
    ui::addText(frame, text, ui::centerOf(frame),
                {.size = 28, .font = ui::kRoundedFont, .box = {size.width - kMargin, size.height}});
    replace(m_text, frame);
}

void CommonPopup::setImage(Text path) { replace(m_picture, CVMUrlImage::createWithFilePath(path)); }

void CommonPopup::setImageURL(const std::string& url, Size size) {
    const Ref<Node> space = Node::create();
    space->setContentSize(size);
    ui::addSpinner(space, size.center());
    replace(m_picture, space);
    HTTPDownloader::sharedInstance()->addRequest({{"url", url}}, this, &CommonPopup::imageDownloadCompleted);
}

void CommonPopup::imageDownloadCompleted(const TextMap& info) { setImage(info.at("localURL")); }

void CommonPopup::setButtonYesText(Text text) {
    if (m_yes) m_yes->title()->setText(text);
}

void CommonPopup::setButtonNoText(Text text) {
    if (m_no) m_no->title()->setText(text);
}

void CommonPopup::replace(Node*& part, const Ref<Node>& content) {
    m_box->removeChild(part);
    part = m_box->addChild(content);
    layOut();
}

// From the bottom up: the buttons, the text, the picture.
void CommonPopup::layOut() {
    float width = kMinWidth;
    for (const Node* part : {m_text, m_picture}) {
        if (part) width = std::max(width, part->contentSize().width + 2 * kMargin);
    }
    float y = m_yes ? kButtonRowHeight : kMargin;
    for (Node* part : {m_text, m_picture}) {
        if (!part) continue;
        part->setAnchorPoint(kAnchorBottom);
        part->setPosition(width / 2, y);
        y += part->contentSize().height + kMargin;
    }
    m_box->setContentSize({width, y});
    if (m_yes) m_yes->setPosition(width / 2 - (m_no ? kButtonSpread : 0), kButtonY);
    if (m_no) m_no->setPosition(width / 2 + kButtonSpread, kButtonY);
}

void CommonPopup::finish(int button) {
    m_selectedButton = button;
    m_callback(this);
    removeFromParent();
}

void CommonPopup::setTouchPriority(int priority) {
    setChildPriority(this, priority - 1);
    m_shield->setTouchPriority(priority);
}

void CommonPopup::setChildPriority(Node* node, int priority) {
    if (dynamic_cast<BasePopup*>(node)) return;
    if (auto* layer = dynamic_cast<Layer*>(node)) layer->setTouchPriority(priority);
    for (Node* child : node->children()) setChildPriority(child, priority);
}
