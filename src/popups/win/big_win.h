// Celebrates one large win, which it only shows. However it closes, it posts "USER_CLOSE_BIGWIN".
#pragma once

#include <optional>
#include <string>

#include "core/money.h"
#include "ui/popup_base.h"

class CPacketData;
class CVMMoneyObject;

namespace popups {
class CoinFountain;
class ShareBox;
class ShareFlow;
struct ShareInfo;
struct Story;
}  // namespace popups

class CBigWinPopup : public CPopupBase {
public:
    enum Grade { kBig = 1, kSuper, kMega };
    // Of the app's assets, where every grade's pictures lie.
    static constexpr const char* kFolder = "common/popup/bigWin/";

    struct Win {
        Money amount() const { return lineBets * lineBet; }

        Money lineBets = 0;
        Money lineBet = 0;
        int gameType = 0;
        int grade = kBig;
        std::optional<std::string> pokerGame;  // shown in place of the line bets
    };

    // Both are null for any other grade.
    static engine::Ref<CBigWinPopup> create(Money winInLineBets, Money lineBet, int gameType, bool autoClose,
                                            int grade);
    static engine::Ref<CBigWinPopup> createForVideoPoker(Money win, Money unit, int gameType,
                                                         std::string gameName, bool autoClose, int grade);

    CBigWinPopup() = default;
    ~CBigWinPopup() override;

    // Each builds the whole screen; false for a grade that has none.
    bool init(Money winInLineBets, Money lineBet, int gameType, bool autoClose, int grade);
    // Without the shade behind it, so that the poker table shows round it.
    bool initWithVideoPokerName(Money win, Money unit, std::string gameName, bool autoClose, int grade);

    void OnOpen() override { CPopupBase::OnOpen(); }
    void OnAfterOpen() override { CPopupBase::OnAfterOpen(); }
    void OnClose() override;

private:
    bool setUp(Win win, bool autoClose);
    void OnBigWinPopup(int grade);
    void addCaption(engine::Node* animation, engine::Vec2 at);
    void OnStartMoneyAnimation();
    void OnMoneyAnimationEnd();
    void OnClickShareCheckBox();
    void OnPopupAnimationEnd();
    void MakeCoinEffect();
    engine::Vec2 MakeCoinRandomPoint() const;
    void OnEnterFrame();
    void OnReceive_ShareType(CPacketData& packet);
    void OnReceiveFail_ShareType();
    popups::Story ShareToTimeline(const popups::ShareInfo& info) const;
    void OnBackGroundVolumeRestore();
    void OnOkBtnClick();
    void OnShareSuccess();  // and the close without a post: the star, then the close

    Win m_win;
    bool m_autoClose = false;
    popups::CoinFountain* m_coins = nullptr;
    CVMMoneyObject* m_amount = nullptr;
    CVMMoneyObject* m_multiple = nullptr;
    engine::Node* m_caption = nullptr;
    ui::Button* m_ok = nullptr;
    popups::ShareBox* m_shareBox = nullptr;
    popups::ShareFlow* m_share = nullptr;
};
