// Menus: layers of items, of which a touch presses one at a time.
//
//     auto* menu = addChild(Menu::create());
//     menu->addAt(MenuItemSprite::create("spin.png", "spin_on.png", {this, &CHarbour::OnSpin}), {800, 60});
#pragma once

#include <initializer_list>
#include <string_view>

#include "engine/layer.h"

namespace engine {

// A handler takes the item or button that was tapped, or nothing.
using TapHandler = Callback<Node*>;

// Anchored at its centre. By itself it is an unseen area of its content size.
class MenuItem : public Node {
public:
    static Ref<MenuItem> create(Size size, TapHandler handler);

    explicit MenuItem(TapHandler handler = {});

    void setHandler(TapHandler handler) { m_handler = std::move(handler); }
    virtual void setEnabled(bool enabled) { m_enabled = enabled; }
    // Its own setting, which a disabled menu leaves as it is.
    bool isEnabled() const { return m_enabled; }
    // Enabled, and so are the menu and the items that it lies in.
    bool looksEnabled() const;
    bool isSelected() const { return m_selected; }

    // A tap is selected(), unselected(), then activate().
    virtual void selected() { m_selected = true; }
    virtual void unselected() { m_selected = false; }
    virtual void activate();

    // Brings its look up to date with looksEnabled().
    virtual void showState() {}
    void onEnter() override;

private:
    TapHandler m_handler;
    bool m_enabled = true;
    bool m_selected = false;
};

// Shows one of three nodes, and has the size of the first. Without a node for a state it shows the first,
// dimmed while pressed.
class MenuItemSprite : public MenuItem {
public:
    // From picture files; an empty path leaves that state out.
    static Ref<MenuItemSprite> create(std::string_view normal, std::string_view selected, TapHandler handler);
    static Ref<MenuItemSprite> create(std::string_view normal, std::string_view selected,
                                      std::string_view disabled, TapHandler handler);
    static Ref<MenuItemSprite> createWithNodes(Ref<Node> normal, Ref<Node> selected, Ref<Node> disabled,
                                               TapHandler handler);

    explicit MenuItemSprite(TapHandler handler = {});

    void setNormalImage(const Ref<Node>& image);
    void setSelectedImage(const Ref<Node>& image) { replace(m_selectedImage, image); }
    void setDisabledImage(const Ref<Node>& image) { replace(m_disabledImage, image); }
    Node* normalImage() const { return m_normalImage; }
    Node* selectedImage() const { return m_selectedImage; }
    Node* disabledImage() const { return m_disabledImage; }

    void setEnabled(bool enabled) override;
    void selected() override;
    void unselected() override;
    void showState() override;

private:
    void replace(Node*& slot, const Ref<Node>& image);

    Node* m_normalImage = nullptr;
    Node* m_selectedImage = nullptr;
    Node* m_disabledImage = nullptr;
    std::optional<Color> m_undimmed;
};

// Shows one of several items; a tap moves on to the next before the handler runs.
class MenuItemToggle : public MenuItem {
public:
    static Ref<MenuItemToggle> create(std::vector<Ref<MenuItem>> states, TapHandler handler);

    MenuItemToggle(std::vector<Ref<MenuItem>> states, TapHandler handler);

    void setSelectedIndex(int index);
    int selectedIndex() const { return m_index; }

    void setEnabled(bool enabled) override;
    void selected() override;
    void unselected() override;
    void activate() override;
    void showState() override;

private:
    std::vector<Ref<MenuItem>> m_states;
    int m_index = 0;
};

// Starts at its parent's origin, so items are placed in the parent's coordinates.
class Menu : public Layer {
public:
    static constexpr int kTouchPriority = -128;

    static Ref<Menu> create(std::initializer_list<Ref<MenuItem>> items = {});

    Menu();

    // Its items switch as a group: while it is disabled, each shows its disabled look and takes no taps,
    // and enabling it again gives each the look of its own setting.
    void setEnabled(bool enabled);
    bool isEnabled() const { return m_enabled; }
    // The first item with the tag, as in a file that code binds by tag; null if there is none.
    MenuItem* itemByTag(int tag) const { return childByTag<MenuItem>(tag); }
    // In a row or a column around the menu's origin.
    void alignItemsHorizontally(float padding);
    void alignItemsVertically(float padding);
    // The first visible, enabled item there.
    MenuItem* itemAt(Vec2 world) const;

    bool wouldTakeTouch(Vec2 world) const override;
    bool onTouchBegan(const Touch& touch) override;
    void onTouchMoved(const Touch& touch) override;
    void onTouchEnded(const Touch& touch) override;
    void onTouchCancelled(const Touch& touch) override;

private:
    void press(MenuItem* item);
    void alignItems(Vec2 direction, float padding);

    Ref<MenuItem> m_pressed;
    bool m_tracking = false;
    bool m_enabled = true;
};

}  // namespace engine
