// A row of tabs over the layer of the chosen one, made for the three tabs of the friends popup.
#pragma once

#include <string>
#include <vector>

#include "engine/layer.h"

class CVMTabButton;

class TabView : public engine::Layer {
public:
    // Read when the view enters the scene.
    struct Style {
        float midPad = 2;
        float tabYOffset = -1;
        float leftMargin = -1;
        engine::Size tabSize{114, 114};
        float leftInset = 14;
        float topInset = 11;
        float titleFontSize = 16;
        std::string titleFontName = "Thonburi";
        engine::Color titleFontColor{251, 207, 75};
    };

    static engine::Ref<TabView> create(const engine::Rect& rect) { return engine::make<TabView>(rect); }

    explicit TabView(const engine::Rect& rect);

    // A tab without pictures shows its name on the app's icon.
    void addTab(std::string name, engine::Ref<engine::Node> layer) { addTab(name, {}, {}, layer); }
    void addTab(std::string name, std::string normalImage, std::string selectedImage,
                engine::Ref<engine::Node> layer);
    int getSelectedTab() const { return m_selectedTab; }
    void setSelectedTab(int index) { m_selectedTab = index; }
    // The third tab starts hidden.
    void showFriendMeTab() { setFriendMeVisible(true); }
    void hideFriendMeTab() { setFriendMeVisible(false); }

    void onEnter() override;

    Style style;

private:
    struct Tab {
        std::string name;
        std::string normalImage;
        std::string selectedImage;
        engine::Ref<engine::Node> layer;
        CVMTabButton* button = nullptr;
        bool seen = false;
    };

    void initTabData();
    void tabClicked(engine::Node* sender);
    void showSelectedTab();
    void setFriendMeVisible(bool visible);

    std::vector<Tab> m_tabs;
    int m_selectedTab = 0;
    engine::Node* m_content;
};
