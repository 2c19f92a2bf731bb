/*
 * Builds a drop-down from a caption button and a list of rows, and reports the order that the
 * player picks. The constructor makes both parts, draws the texts and leaves the list closed. The
 * caption's button opens or closes the list; a tap on a row trades that row's order with the
 * caption's, redraws the texts and closes the list before the delegate hears of it.
 */
#include "app/lobby/vip_select_menu.h"

#include "ui/menu_buttons.h"
#include "ui/ui.h"

using namespace engine;
using app::vipPicture;

namespace {

constexpr int kTextZ = 1;  // over the button's picture

// The names stand in the order of the enum, which starts at 13: VIPMENU_JACKPOT is 16, so index 3,
// "jackpot". A new tag needs its name at the same place.
const char* nameOf(VIPMENUTAG tab) {
    constexpr const char* kNames[] = {"a-z", "favorite", "newest", "jackpot", "popular"};
    return kNames[tab - VIPMENU_ALPHABET];
}

}  // namespace

CVipSelectMenuLayer::CVipSelectMenuLayer(CVipSelectLayerDelegate* delegate) : m_delegate(delegate) {
    m_list = addChild(Sprite::create(vipPicture("btn_popular_list.png")));
    const Size size = m_list->contentSize();
    m_list->setAnchorPoint({0.5f, 1});
    // Hung by its upper edge, so the list unrolls downwards when its scale grows from 0.
    m_list->setPosition(0, size.height);

    Menu* menu = m_list->addChild(Menu::create());
    for (int row = 0; row < kRows; ++row) {
        const auto button = CVMButton::createWithImage(
            vipPicture("btn_popular_free.png"), vipPicture(format("btn_popular_list%02d.png", row / 2 + 1)));
        button->setAnchorPoint(kAnchorCenter);
        button->setHandler(ui::clicking({this, &CVipSelectMenuLayer::tapSelected}));
        // Spreads the rows evenly about the list's middle: the factors are 1.5, 0.5, -0.5 and
        // -1.5, with row 0 on top.
        const float rise = ((kRows - 1) / 2.0f - row) * button->contentSize().height;
        // The row number becomes the button's tag, which tapSelected uses as its index into
        // m_menuList.
        menu->addAt(button, ui::centerOf(m_list, {0, rise}), 0, row);
        m_rowTexts[row] = button->addAt(Sprite::create(), ui::centerOf(button), kTextZ);
    }

    ui::Button* button = ui::addButton(this, vipPicture("btn_bg.png"), m_list->position(),
                                       ui::clicking({this, &CVipSelectMenuLayer::btnClick}),
                                       {.anchor = kAnchorBottom, .zoom = false, .priority = 0});
    m_caption = button->addAt(Sprite::create(), ui::centerOf(button), kTextZ);
    setListUI();
    closeList();
}

void CVipSelectMenuLayer::setListUI() {
    for (int row = 0; row < kRows; ++row)
        m_rowTexts[row]->setImage(vipPicture(format("btn_listtxt_%s_off.png", nameOf(m_menuList[row]))));
    m_caption->setImage(vipPicture(format("btn_txt_%s.png", nameOf(m_currentTag))));
}

void CVipSelectMenuLayer::btnClick() {
    if (m_list->isVisible()) return closeList();
    m_list->setVisible(true);
    // The tap comes before the frame's actions, so the list opens among them, from the next frame.
    m_list->runAction(call([this] { m_list->runAction(easeElasticOut(scaleTo(0.5f, 1), 0.3f)); }));
}

void CVipSelectMenuLayer::tapSelected(Node* row) {
    // A swap keeps each of the five orders in exactly one place: picking "favorite" while
    // "popular" is shown puts "popular" into row 1.
    std::swap(m_currentTag, m_menuList[row->tag()]);
    setListUI();
    closeList();
    m_delegate.call(&CVipSelectLayerDelegate::selectMenu, this, m_currentTag);
}

void CVipSelectMenuLayer::closeList() {
    // An opening still under way would otherwise go on scaling the list up after it was closed.
    m_list->stopAllActions();
    m_list->setScale(0);
    m_list->setVisible(false);
}
