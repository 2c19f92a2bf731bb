/*
 * Shows one layer at a time under a row of tab buttons. addTab() collects the tabs, and onEnter()
 * builds a menu for each, tagged with its index in m_tabs. That index links a tapped button to its
 * layer, to m_selectedTab and to the notification posted. Tabs added after entering have no button
 * until the view is entered again.
 */
#include "ui/tab_view.h"

#include "core/notification_center.h"
#include "ui/build.h"
#include "ui/menu_buttons.h"

using namespace engine;

namespace {

constexpr int kRequestTab = 1;
constexpr int kFriendMeTab = 2;
constexpr const char* kAppIcon = "common/common/app_icon.png";

const char* notificationFor(int tab, bool firstTime) {
    if (firstTime && tab == kRequestTab) return "USER_SELECT_REQUEST_TAB";
    if (firstTime && tab == kFriendMeTab) return "USER_FRIENDME_REFRESH";
    return "USER_SELECT_TAB";
}

// The result may point into the argument, so the string has to outlive it; the callers pass
// strings kept in m_tabs.
std::string_view orIcon(const std::string& image) {
    return image.empty() ? kAppIcon : std::string_view(image);
}

}  // namespace

TabView::TabView(const Rect& rect) : m_content(addChild(Node::create(), 100)) {
    setContentSize(rect.size());
    setPosition(rect.origin());
}

void TabView::addTab(std::string name, std::string normalImage, std::string selectedImage, Ref<Node> layer) {
    // A tab without a layer is dropped and later tabs move down one index, which matters because
    // the request and friend tabs are known by index.
    if (layer) m_tabs.push_back({std::move(name), std::move(normalImage), std::move(selectedImage), layer});
}

void TabView::onEnter() {
    initTabData();
    Layer::onEnter();
}

void TabView::initTabData() {
    const int count = static_cast<int>(m_tabs.size());
    const Size size = style.tabSize;
    m_content->setContentSize({contentSize().width, contentSize().height - size.height});
    for (int i = 0; i < count; ++i) {
        Tab& tab = m_tabs[i];
        // Entering again makes each tab's next selection count as its first.
        tab.seen = false;
        // Removes the menu left from an earlier entry, which would otherwise stay beneath the new
        // one.
        removeChildByTag(i);
        // Earlier tabs lie above later ones: three tabs get 5, 4 and 3.
        Menu* menu = addChild(Menu::create(), count - i + 2, i);
        // The -1 makes neighbours overlap by one unit: with a width of 100, a margin of 10 and no
        // padding, the centres are at 60 and 159.
        const Vec2 centre{style.leftMargin + size.width / 2 + i * (size.width + style.midPad - 1),
                          contentSize().height - size.height / 2 + style.tabYOffset};
        tab.button = menu->addAt(CVMTabButton::create(), centre, 0, i);
        tab.button->InitWithImageFile(orIcon(tab.normalImage), orIcon(tab.selectedImage), {});
        tab.button->setAnchorPoint(kAnchorCenter);
        tab.button->setHandler({this, &TabView::tabClicked});
        // A tab with its own picture gets no title; the name is drawn just over the default icon.
        if (!tab.normalImage.empty()) continue;
        ui::addText(
            menu, tab.name, centre,
            {.size = style.titleFontSize, .font = style.titleFontName, .color = style.titleFontColor});
    }
    hideFriendMeTab();
    showSelectedTab();
}

void TabView::showSelectedTab() {
    m_content->removeAllChildren(false);
    for (const Tab& tab : m_tabs) {
        const bool selected = tab.button->tag() == m_selectedTab;
        tab.button->SetSelect(selected);
        if (selected) m_content->addAt(tab.layer, {});
    }
}

void TabView::tabClicked(Node* sender) {
    const int tab = sender->tag();
    // Stores the new tab and compares the old one, so tapping the selected tab does nothing.
    if (std::exchange(m_selectedTab, tab) == tab) return;
    showSelectedTab();
    // Posted after the layer is in place. The tab shown on entering is not marked as seen, so
    // returning to it by a tap still counts as the first time.
    core::post(notificationFor(tab, !std::exchange(m_tabs[tab].seen, true)));
}

// Does nothing when no menu has this tag, as before the first entry or with fewer than three tabs.
void TabView::setFriendMeVisible(bool visible) {
    if (Node* menu = childByTag(kFriendMeTab)) menu->setVisible(visible);
}
