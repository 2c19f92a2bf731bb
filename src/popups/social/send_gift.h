// Sends one kind of gift to those friends who may get one now; up to twenty at a time, all preselected.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/layer.h"
#include "engine/ref.h"
#include "engine/scroll_view.h"
#include "engine/sprite.h"
#include "net/text_map.h"
#include "ui/popup_base.h"

class CPacketData;

// One friend who may be sent a gift.
class CSendGiftVO : public engine::Object {
public:
    static engine::Ref<CSendGiftVO> create(std::int64_t friendIndex, std::string userName,
                                           std::string photoUrl) {
        auto person = engine::make<CSendGiftVO>();
        person->initWithFriendInfo(friendIndex, std::move(userName), std::move(photoUrl));
        return person;
    }

    virtual void initWithFriendInfo(std::int64_t index, std::string name, std::string photo) {
        m_friendIndex = index;
        m_userName = std::move(name);
        m_photoUrl = std::move(photo);
    }

    std::int64_t GetFriendId() const { return m_friendIndex; }
    const std::string& GetUserName() const { return m_userName; }
    const std::string& GetPhotoUrl() const { return m_photoUrl; }

private:
    std::int64_t m_friendIndex = 0;
    std::string m_userName;
    std::string m_photoUrl;
};

class CVMUrlImage;

// One slot of the grid, empty until it is given a friend.
class CSendGiftItem : public engine::Sprite {
public:
    static constexpr const char* kStateChanged = "CSendGift_item_state_changed";

    static engine::Ref<CSendGiftItem> create() { return engine::make<CSendGiftItem>(); }

    CSendGiftItem();

    // Every friend given starts selected.
    void SetItemInfo(std::int64_t friendIndex, const std::string& name, const std::string& photoUrl);
    void SetCheck(bool selected);
    bool IsChecked() const { return m_isSelected; }
    std::int64_t GetFriendId() const { return m_friendIndex; }
    // The address the photo is fetched from, empty when there is none that may be fetched.
    const std::string& GetPhotoUrl() const { return m_photoUrl; }
    // Drops the pictures still to come and those come but not yet handed over, this slot's among them.
    void StopImageDownload();

private:
    void OnClickCheckButton();
    // The friend's picture has come: it stands in the frame, 60 x 60.
    void OnImageDonwloadComplete(const net::TextMap& result);

    std::int64_t m_friendIndex = 0;
    std::string m_photoUrl;
    bool m_isSelected = false;
    engine::Sprite* m_listBox;
    engine::Label* m_nameLabel;
    CVMUrlImage* m_photo;
    ui::Button* m_checkButton;
};

// Takes no touches itself: its scroll view does.
class CSendGiftScrollTable : public engine::Layer {
public:
    static constexpr int kSlotCount = 20;

    static engine::Ref<CSendGiftScrollTable> create(engine::Size tableSize, engine::Size slotSize) {
        return engine::make<CSendGiftScrollTable>(tableSize, slotSize);
    }

    CSendGiftScrollTable(engine::Size tableSize, engine::Size slotSize);
    // A picture that comes after the list has gone is handed to nobody.
    ~CSendGiftScrollTable() override;

    // Keeps copies of the friends; those beyond the last slot are left out.
    void InsertRowWithArray(const std::vector<engine::Ref<CSendGiftVO>>& friends);
    void RemoveAllRow();
    // Every slot empty, whatever friends are loaded.
    void RemoveAllFriendList();
    void ResetScroll();
    void SetLoading(bool visible, std::string_view text = {});
    void SetCheckAll(bool selected);
    bool IsCheckAll() const;
    bool IsSendGiftAvailable() const { return !m_friends.empty(); }
    std::vector<std::int64_t> GetCheckedFriendList() const;

private:
    void refresh();

    std::vector<engine::Ref<CSendGiftVO>> m_friends;
    std::vector<CSendGiftItem*> m_slots;
    engine::ScrollView* m_scrollView;
    engine::Label* m_loadingLabel;
};

class CSendGiftPopup : public CPopupBase {
public:
    // The user default that tells the friend picker to start afresh.
    static constexpr const char* kGiftSent = "isSendGift";

    static engine::Ref<CSendGiftPopup> create(int giftKind) { return engine::make<CSendGiftPopup>(giftKind); }

    explicit CSendGiftPopup(int giftKind);

private:
    void RequestData();
    void OnReceiveLoadCompleted(CPacketData& reply);
    void OnReceiveLoadFailed() { m_friendTable->SetLoading(true, "Failed"); }
    void OnItemStateChanged() { m_allSelectedMark->setVisible(m_friendTable->IsCheckAll()); }
    void OnClickCloseBtn();
    void OnClickSelectAll();
    void OnClickSendBtn();
    void OnSendGiftCompleted();
    void OnSendGiftFailed();

    int m_giftKind;
    int m_sentCount = 0;
    CSendGiftScrollTable* m_friendTable;
    engine::Sprite* m_allSelectedMark;
    engine::Sprite* m_nobody;
};
