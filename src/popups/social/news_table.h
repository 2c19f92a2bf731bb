// The rows of the news popup.
#pragma once

#include <map>

#include "engine/engine.h"
#include "popups/social/news_list.h"
#include "ui/button.h"
#include "ui/table_view.h"

class CNewsTableView;

class CNewsTableViewDelegate {
public:
    virtual void closeNewsPopup() = 0;

protected:
    ~CNewsTableViewDelegate() = default;
};

class CNewsCell : public engine::TableViewCell {
public:
    static engine::Ref<CNewsCell> create() { return engine::make<CNewsCell>(); }

    // Builds the row's parts once, for rows of that list; a row read before shows no badge.
    void initResource(CNewsTableView* list, bool read);

    // The banner may be null.
    void show(const s_message& news, const engine::Ref<engine::Texture>& banner);
    void showAsRead() { m_badge->setVisible(false); }
    void dropBanner() { m_bannerFrame->setVisible(false); }
    // Of the message shown, -1 before the first.
    int idx() const { return m_idx; }

private:
    void OnPlayBtnTouched();
    // Opens the game's page in the store.
    void OnUpdateBtnTouched();

    CNewsTableView* m_list = nullptr;
    int m_idx = -1;
    engine::Node* m_plate;
    engine::Label* m_title;
    engine::Label* m_text;
    engine::Node* m_bannerFrame;
    engine::Sprite* m_banner;
    engine::Node* m_badge;
    ui::Button* m_playButton;
    ui::Button* m_updateButton;
};

class CNewsTableView : public engine::Layer, private CTableViewDataSource, private CTableViewDelegate {
public:
    // The list must outlive the view.
    static engine::Ref<CNewsTableView> createWithData(popups::NewsList& news,
                                                      CNewsTableViewDelegate* delegate) {
        return engine::make<CNewsTableView>(news, delegate);
    }

    CNewsTableView(popups::NewsList& news, CNewsTableViewDelegate* delegate);

    void JoinGame(CNewsCell* cell);
    void cleanup() override;

private:
    int numberOfCellsInTableView(engine::TableView*) override {
        return static_cast<int>(m_news.messages().size());
    }
    engine::Size cellSizeForTable(engine::TableView*) override { return {850, 113}; }
    engine::Ref<engine::TableViewCell> tableCellAtIndex(engine::TableView* table, int index) override;
    void tableCellTouched(engine::TableView*, engine::TableViewCell* cell) override;
    void tableCellWillRecycle(engine::TableView*, engine::TableViewCell* cell) override;
    bool markRead(CNewsCell* cell);
    // Null until it has been fetched.
    engine::Ref<engine::Texture> bannerOf(int row);
    // Starts taking the banners in as they arrive.
    void CreateBannerImgs();
    void getNotification();

    popups::NewsList& m_news;
    engine::Delegate<CNewsTableViewDelegate> m_tableDelegate;
    std::map<std::string, engine::Ref<engine::Texture>> m_banners;  // by local path
    CVMTableView* m_table;
};
