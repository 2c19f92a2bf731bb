// The answers to the codes that links and notifications bring, and the invitation to the fan page.
#pragma once

#include <string>

#include "popups/reward.h"
#include "ui/popup_base.h"

// Takes the event out of the player record.
class CEventCollectPopup : public CPopupBase {
public:
    // Null for a variant below 1.
    static engine::Ref<CEventCollectPopup> create(int variant);

    CEventCollectPopup();

private:
    void OnCollectBtnClick();
    void OnShareBtnClick();
    void OnForeground() { OnCollectBtnClick(); }

    std::int64_t m_event;
    std::string m_shareLink;
    bool m_sharing = false;
};

class CEventCollectFailPopup : public CPopupBase {
public:
    enum Variant { kClosed = 1, kAlreadyTaken };

    // Null for a variant below 1.
    static engine::Ref<CEventCollectFailPopup> create(int variant);

    explicit CEventCollectFailPopup(int variant);

    void OnClose() override;
};

class CFanPageLikePopup : public CPopupBase {
public:
    // Null unless the variant is 1 or 2.
    static engine::Ref<CFanPageLikePopup> create(int variant);

    explicit CFanPageLikePopup(int variant);
};

// Takes the gift out of the player record.
class CPushGiftPopup : public CPopupBase {
public:
    enum Variant { kExpired, kAlreadyCollected, kGift };

    static engine::Ref<CPushGiftPopup> create(int variant) { return engine::make<CPushGiftPopup>(variant); }

    explicit CPushGiftPopup(int variant);

    void OnClose() override;

private:
    void addGift();
    void addRefusal(const char* reason);
    void OnCollectBtnClick() { ClosePopup(); }

    popups::Reward m_gift;
};
