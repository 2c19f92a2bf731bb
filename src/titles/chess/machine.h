// The Zeved machine: a big chess piece on the fourth reel captures small ones and makes them wild, and in the
// free spins a king sets wild knights beside him.
#pragma once

#include "engine/log.h"
#include "slot/variants.h"
#include "titles/chess/curtains.h"
#include "titles/chess/rules.h"

namespace chess {

const slot::Title& title();

// What stands on a cell in place of its reel symbol until the next spin.
struct CChessFixedIcon {
    Piece piece;
    CSlotIcon* icon = nullptr;  // its entrance; null for a capture
    CSlotIcon* wild = nullptr;  // its picture in the result; null for a knight that was captured
};

class CChess : public CSlotBaseExt40 {
public:
    ~CChess() override { engine::logInfo("~CChess()"); }
    static constexpr int kDimmed = 50;

    using CSlotBaseExt40::CSlotBaseExt40;
    // The machine, made and set up: what the machine table's scene opens.
    static engine::Ref<CChess> create(const slot::Title& own = title()) { return slot::opened<CChess>(own); }

    void InitPost() override;
    void makeWinLineDrawer() override;
    void UpdateReelArray() override;
    bool RunReel() override;
    void DisplayReel(const Stops& stops, const Offsets& offsets) override;
    // Puts an icon on its cell; on the reels, what is drawn while the king places his knights stays dim.
    void reelIconSetting(CSlotIcon& icon, engine::Node& layer, Cell cell, int offset = 0) override;
    // Each reel's stop is greeted by StoppedSpin(), in the same frame.
    void OnReelLanded(int /*reel*/) override {}
    // The reels that stopped in this frame are greeted, left to right; the spin is scored once all have.
    void StoppedSpin() override;
    // A pooled symbol of that id, or a new one; a winning symbol swells.
    CSlotIcon* GetIconObjectByID(int id, bool animate, bool alwaysNew = false) override;
    // What moves is started by GetIconObjectByID().
    void AnimateIcon(CSlotIcon& /*icon*/) override {}
    bool CheckIfHitReel(const Stops& targets) override;
    Money getPayOut(slot::Line line, int count) const override;
    // Without the multipliers, whose part it leaves in m_MultiplierBonus.
    Money CalculatePayout(bool checkOnly) override;
    void CalculateScore() override;
    // The multipliers' part counts on in every frame, beneath a popup too.
    void OnEnterFrame() override {
        CSlotBaseExt40::OnEnterFrame();
        IncreaseMultiMoney();
    }
    // A free spin's reels turn on without counting down until m_ReelHoldUntil has passed.
    void DecreaseReelSpinCount() override;
    // Whether a capture stands on the cell.
    bool IsExistArrayChanged(int reel, int row) const;

    int m_StripValueA = BigBlackQueen;
    int m_StripValueB = BigBlackQueen;
    int m_KingRow = 0;
    std::int64_t m_ReelHoldUntil = 0;  // ms of the game clock
    Money m_MultiplierBonus = 0;
    std::vector<CChessFixedIcon> m_FixedPieces;
    engine::Node* m_ScatterLayer = nullptr;
    engine::Node* m_SquareLayer = nullptr;
    engine::Node* m_PieceLayer = nullptr;
    // A landed scatter's highlight, which moves with its reel while the reel bounces.
    struct ScatterHighlight {
        CSlotIcon* icon;
        Cell cell;
    };
    std::vector<ScatterHighlight> m_ScatterHighlights;
    Offsets m_ShownOffsets{};  // where the reels were last drawn

private:
    static int Draw(int limit) { return CMiscFunc::GetRandomIntUnder(limit); }

    // machine.cpp
    void EnableScatterEffect(int reel, int count) override;
    void ClearScatterEffect() {
        m_ScatterLayer->removeAllChildren();
        m_ScatterHighlights.clear();
    }
    void ClearReelDisplaySprite();
    // The reels' symbols other than `a`, `b` and `c` drawn whole, or dimmed.
    void ClearColorTranform(bool bright, int a, int b, int c);
    void stopScatter();
    void PlaySoundAfter(float seconds, const char* name);
    CSlotIcon* PlaceIcon(const engine::Ref<CSlotIcon>& icon, engine::Node& layer, Cell cell);
    // A new icon of the symbol's own picture, and one of its picture as a wild.
    engine::Ref<CSlotIcon> GetIconObjectByID_Change(int id) { return CreateNewIconById(id); }
    engine::Ref<CSlotIcon> GetIconObjectByID_Change_Wild(int id) const;
    friend class CChessChangeIcon;

    // pieces.cpp
    void ChangeValue();
    std::vector<Piece> SetIcon(Piece taker);
    void ShowBigPiece(Piece piece, std::vector<Piece> taken);
    void CheckWildChange(Piece taker, const std::vector<Piece>& taken);
    void AddChangeIconAt(Piece taken, int takerId);
    void ChangeShakeSound();
    void ChangeSuperSound();
    void fixIconAt(Piece piece);
    void CleanSquare() { m_SquareLayer->removeAllChildren(); }
    void CleanFixedIcon();

    // result.cpp
    void CalculateScore_Last(bool piecesCaptured);
    void ShowPayoutResult();
    void LastDisplayReel();
    void CheckMultiAdjust();
    void MultiAnySound();
    void CheckMultiAdjust_2();
    void MakeMultiSound();
    void runMultiAni(Cell cell, int multiplier);
    void IncreaseMultiMoney();
    void topPanel_MoneyProcess(float finishAfter);
    void popup_ShareBigHit();
    // A big win's or the jackpot's popup is still to come or to close.
    bool popup_ShareBigHit_Check() const { return m_IsBigHitMission || m_IsJackpotWin; }
    void ProcessBigWinBalance();
    void Calculate_Finish();
    void Resume();

    // bonus.cpp
    void GoToBonusGame();
    void GoToBonusGameEnd();
    void ProcessStartBonusGame();
    // The bonus's screen, behind the falling curtain.
    void ProcessStartBonusGame_2();
    void OnBonusInDone();
    void ProcessStartBonusGame_3();
    void ProcessEndBonusGame();
    // The base game's screen, behind the rising curtain.
    void ProcessEndBonusGame_2();
    void OnBonusOverDone();
    void ProcessEndBonusGame_3();
    // The background and the buttons of the bonus, or of the base game.
    void modeChange_Setting(bool bonus);
    // The reels show the opening table again, from its start.
    void ShowOpeningPicture();
    void playSpecificIcon(int id);
    void displaySpinNum(int spins);
    void StartFreeSpin();
    void kingProcess1_Bonus();
    void kingProcess2_Bonus();
    void kingProcess3_Bonus();
    void CleanKingIcon();
    void AppearKnightSound();

    int m_StoppedReels = 0;  // greeted in this spin
    bool m_DimReels = false;
    // The curtains' notices have come.
    bool m_IsIntroOver = false;
    bool m_IsOutroOver = false;
    std::vector<Piece> m_Multipliers;   // the multiplying wilds of the winning lines
    engine::Ref<CSlotIcon> m_KingIcon;  // while he stands beside his knights
    CChessBonusIn* m_BonusIntro = nullptr;
    CChessBonusOver* m_BonusOutro = nullptr;
};

}  // namespace chess
