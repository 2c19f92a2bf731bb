// The strip of figures along the table's foot, which slides up to offer the bet, the hands and the speed.
#pragma once

#include <vector>

#include "engine/engine.h"
#include "videopoker/rules/ranking.h"

class CVMButton;
class CVMText;

namespace poker {

enum class Speed { Normal = 1, Fast, Super };

// It only shows what it is told; the choices are the table's to accept.
class SettingsBar : public engine::Sprite {
public:
    // Each button of a row has the coins, the hand count or the speed as its tag.
    struct Handlers {
        engine::TapHandler toggle;
        engine::TapHandler coins;
        engine::TapHandler hands;
        engine::TapHandler speed;
    };

    explicit SettingsBar(const Handlers& handlers);

    // Where a slide is asked for. A press, a reply or a notice comes before the frame's actions, which would
    // count that frame as the slide's first; the table's own timed steps come after them.
    enum class Asked { BeforeTheFrame, WithinTheFrame };

    // Opens all rows, or the speed row alone, or closes them again, as a press asks. A slide under way is
    // not disturbed.
    void toggle(bool allRows);
    void moveUpSetting();
    void moveUpSettingSpeed();
    void moveDownSetting(Asked asked = Asked::BeforeTheFrame) { slideTo(kClosed, asked); }
    void moveDownSettingSpeed() { slideTo(kClosed, Asked::BeforeTheFrame); }

    void showBet(const Bet& bet);
    void SetBetBtnEnabled(bool enabled);
    void showSpeed(Speed speed);
    // "3/10" shows over the hand count's place, which hand 0 gives back to it.
    void showHandNumber(int hand);
    void showWin(Money win);
    void showJackpot(Money share, int ratio);

private:
    static constexpr float kClosed = -209;
    static constexpr float kSpeedRowOpen = -139;
    static constexpr float kOpen = 0;

    void addBetRow(const engine::TapHandler& onTap);
    void addHandRow(const engine::TapHandler& onTap);
    void addSpeedRow(const engine::TapHandler& onTap);
    void slideTo(float y, Asked asked);

    Bet m_bet;
    bool m_betsEnabled = true;

    engine::Menu* m_betRow;
    engine::Node* m_speedRow;
    std::vector<CVMButton*> m_betButtons;
    std::vector<CVMText*> m_betAmounts;
    std::vector<engine::ControlButton*> m_handButtons;
    std::vector<engine::ControlButton*> m_speedButtons;
    CVMText* m_handsText;
    engine::Label* m_handLabel;
    CVMText* m_handBetText;
    CVMText* m_totalBetText;
    engine::Label* m_winText;
    CVMText* m_jackpotText;
    CVMText* m_ratioText;
};

}  // namespace poker
