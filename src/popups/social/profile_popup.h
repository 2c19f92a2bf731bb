// A player's profile and past wins. The player's own can be edited.
#pragma once

#include <array>
#include <functional>
#include <optional>

#include "popups/social/profile_edit.h"
#include "popups/social/profile_info.h"
#include "ui/popup_base.h"

class CProfilePopup : public CPopupBase, public CProfileEditDelegate {
public:
    // Without a record it fetches the player's own.
    static engine::Ref<CProfilePopup> create(const CProfileInfo* record) {
        return engine::make<CProfilePopup>(record);
    }

    explicit CProfilePopup(const CProfileInfo* record);

    void OnOpen() override;
    void OnAfterOpen() override { SelectTab(kProfileTab); }
    void OnClose() override;
    void OnEditClose() override;

private:
    enum Tab { kNoTab = -1, kProfileTab, kHistoryTab };

    struct TabPictures {
        engine::Sprite* tab;
        engine::Sprite* title;
    };

    void takeRecord(const CProfileInfo& record);
    bool readRecord(CPacketData& reply);
    bool isOwn() const;
    void OnGetUserProfileReceive(CPacketData& reply);
    void OnGetUserProfileReceiveUpdate(CPacketData& reply);
    void OnOpenAction();

    engine::Vec2 fromTop(engine::Vec2 place) const {
        return {place.x, m_panel->contentSize().height - place.y};
    }
    void lightTab(Tab tab);
    void SelectTab(Tab tab);
    void LoadingTab(Tab tab);
    void SetHistoryTab(engine::Node* content);
    void OnClickCloseBtn();
    void OnClickTab(Tab tab);
    void OnClickEditBtn();
    void OnClickInviteBtn();
    // The membership details, on their own.
    void OnClickInfoBtn();

    // profile_tab.cpp
    void SetProfileTab(engine::Node* content);
    void addIdentity(engine::Node* content, const engine::Rect& table);
    void addPhotoBox(engine::Node* content);
    void addStanding(engine::Node* table);
    // Gives the step that fills the gauges to a share of their length.
    std::function<void(double)> addGauges(engine::Node* table);
    void StartAnimation(engine::Node* table, std::function<void(double)> step);

    std::optional<CProfileInfo> m_record;
    Tab m_selectedTab = kNoTab;
    std::array<TabPictures, 2> m_tabs{};
    engine::Node* m_content;
    engine::Node* m_spinner = nullptr;
    engine::Node* m_editor = nullptr;
};
