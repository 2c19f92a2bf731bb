// The double-up: is the next card lower or higher? It ends by a loss or a collect, leaves what is left of the
// stake in the player record's m_GambleWin, and posts "USER_POPUP_GAMBLE_END". The table does the crediting.
#pragma once

#include <functional>

#include "core/money.h"
#include "ui/popup_base.h"
#include "videopoker/rules/draws.h"

class CCardSprite;
class CVMButton;
class CVMMoneyObject;
class CVMText;

class CVideoPokerGamblePopup : public CPopupBase {
public:
    static constexpr int kDoubleLimit = 5;

    static engine::Ref<CVideoPokerGamblePopup> create(Money stake) {
        auto popup = engine::make<CVideoPokerGamblePopup>();
        return popup->init(stake) ? popup : nullptr;
    }

    CVideoPokerGamblePopup();
    // Builds the screen for `stake` and deals the first game.
    bool init(Money stake);

    // For those who play it from code.
    bool isChoiceOpen() const { return m_choiceOpen; }
    bool canCollect() const;
    void setDice(poker::Dice dice) { m_deck = poker::GambleDeck(std::move(dice)); }

protected:
    // The panel pops in; the cards' turning frames go with the popup.
    void OnOpen() override;
    void OnClose() override;
    void OnAfterOpen() override { CPopupBase::OnAfterOpen(); }

private:
    // A card, and the animation that turns it over.
    struct Seat {
        CCardSprite* card;
        engine::Sprite* cover;
    };

    Seat addSeat(float x);
    void addButtons();
    void afterPress(std::function<void()> start);
    // `pressed`: asked for by a press.
    void turnOver(const Seat& seat, poker::Card card, void (CVideoPokerGamblePopup::*then)(),
                  bool pressed = false);
    void OnAnimationEnd(const Seat& seat, void (CVideoPokerGamblePopup::*then)());
    void offer(bool collect, bool again);

    void InitGamble();
    void OnInitTimer();
    void SetStandardCardIndex() { m_standardCard = m_deck.drawStandard(); }
    void openChoice() { m_choiceOpen = true; }
    void OnLowBtnClick() { guess(poker::Guess::Low); }
    void OnHighBtnClick() { guess(poker::Guess::High); }
    void guess(poker::Guess choice);
    void OnTargetCardOpen();
    void SetTargetCardIndex() { m_targetCard = m_deck.drawTarget(m_standardCard); }
    void CheckWinner();
    void OnGameEnd();
    void OnShowResoultTimer();
    void OnDoubleBtnClick();
    void OnCollectBtnClick();
    // A loss, or the count of a collect, ends the popup with the stake. The end of the count is heard as its
    // counter's notice arrives (`heard`); other counters' ends are not the popup's.
    void OnLoseTimer() { finish(false); }
    void OnMoneyAnimationEnd(engine::Object* counter);
    void finish(bool heard);
    void OnDelayEnd() { ClosePopup(); }

    Money m_stake = 0;
    poker::GambleDeck m_deck;
    int m_doubleCount = 0;
    poker::Card m_standardCard = poker::kNoCard;
    poker::Card m_targetCard = poker::kNoCard;
    bool m_choiceOpen = false;
    poker::Guess m_choice = poker::Guess::Low;
    poker::Outcome m_outcome = poker::Outcome::Tie;

    Seat m_standard;
    Seat m_target;
    CVMButton* m_low = nullptr;
    CVMButton* m_high = nullptr;
    CVMButton* m_double = nullptr;
    CVMButton* m_collect = nullptr;
    CVMText* m_chanceText = nullptr;
    engine::Sprite* m_resultTitle = nullptr;
    CVMMoneyObject* m_stakeCounter = nullptr;
};
