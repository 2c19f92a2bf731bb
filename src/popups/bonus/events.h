// The answers to the codes that links and notifications bring, and the invitation to the fan page.
#pragma once

#include <string>

#include "popups/reward.h"
#include "ui/popup_base.h"

namespace popups {

// An event's chips, which the server pays on request. The record forgets the event when its popup is made,
// so the request goes out exactly once: from the popup's button or closing, or else when the popup goes
// without ever having been shown.
class EventClaim {
public:
    explicit EventClaim(std::int64_t event) : m_event(event) {}
    EventClaim(const EventClaim&) = delete;
    ~EventClaim() { send(); }

    void send();

private:
    std::int64_t m_event;
    bool m_sent = false;
};

}  // namespace popups

// Takes the event out of the player record.
class CEventCollectPopup : public CPopupBase {
public:
    // Null for a variant below 1.
    static engine::Ref<CEventCollectPopup> create(int variant);

    CEventCollectPopup();

    void OnClose() override;

private:
    void OnCollectBtnClick();
    void OnShareBtnClick();
    void OnForeground() { OnCollectBtnClick(); }

    popups::EventClaim m_claim;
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
    void OnPushGiftCollectPopup(int variant);
    void addGift();
    void addRefusal(const char* reason);
    void OnCollectBtnClick();
    // Once, by the button or else on closing: the confirmed balance holds the gift already.
    void takeGift();

    popups::Reward m_gift;
    bool m_taken = false;
};
