// The popups of a jackpot party: the shared one, the personal one, and the winners when it is over.
#pragma once

#include <span>

#include "engine/delegate.h"
#include "net/text_map.h"
#include "ui/popup_base.h"

class CPacketData;
class COnGameEnterDelegate;

namespace popups {

// A party's machines. In the lobby each is a button that leads there.
class PartyPopup : public CPopupBase {
public:
    // Kept for the opener; the popup itself leads the player on through the shared instance.
    void setDelegate(COnGameEnterDelegate* delegate) { m_delegate = delegate; }
    void OnClose() override;

protected:
    // `gameType` is the machine that it is opened from, 0 in the lobby. A machine's button may first silence
    // the effects that are playing.
    PartyPopup(int gameType, const char* background, const char* closeButton, bool silencesEffects);

    // What the close button does: each popup closes through the step of its own name.
    virtual void closeTapped() = 0;

    // One machine at each place, counted from the panel's centre. The second place is the place of honour.
    void SetJackpotPartyImage(std::span<const engine::Vec2> places, float scale);
    engine::Label* addFigure(engine::Vec2 fromCenter);
    bool isOnPartyMachine() const;

private:
    void OnClickSlotBtn(engine::Node* sender);

    int m_gameType;
    bool m_silencesEffects;
    engine::Delegate<COnGameEnterDelegate> m_delegate;
};

}  // namespace popups

class CJackpotPartyPopup : public popups::PartyPopup {
public:
    static engine::Ref<CJackpotPartyPopup> create(int gameType) {
        return engine::make<CJackpotPartyPopup>(gameType);
    }

    explicit CJackpotPartyPopup(int gameType);

    void close() { ClosePopup(); }

private:
    void closeTapped() override { close(); }
    void imgDownloadCompleted(const net::TextMap& result);
};

class CPushJackpotPartyPopup : public popups::PartyPopup {
public:
    static engine::Ref<CPushJackpotPartyPopup> create(int gameType) {
        return engine::make<CPushJackpotPartyPopup>(gameType);
    }

    explicit CPushJackpotPartyPopup(int gameType);

    void OnClickCloseBtn() { ClosePopup(); }
    void OnOpen() override;

private:
    void closeTapped() override { OnClickCloseBtn(); }
    void OnSetRemainTime();

    engine::Label* m_clock;
};

class CJackpotPartyEndPopup : public CPopupBase {
public:
    static engine::Ref<CJackpotPartyEndPopup> create() { return engine::make<CJackpotPartyEndPopup>(); }

    CJackpotPartyEndPopup();

    void close() { ClosePopup(); }

private:
    struct Winner;

    void OnReceive_GetJackpotPartyRanking(CPacketData& reply);
    void SetRankInfo(const Winner& winner, engine::Vec2 at);
};
