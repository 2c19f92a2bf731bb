// The wheels and the mini slot that appear over the reels. Each is centred on its position.
#pragma once

#include "core/money.h"
#include "slot/room.h"
#include "slot/wheel_turn.h"
#include "titles/zarizidiziro/rules.h"
#include "ui/text.h"

namespace zarizidiziro {

// A face that turns under an arrow, and is shaded but for its prize once it has stopped.
class ShadedWheel : public engine::Node {
public:
    // The files are PREFIX + `face`, PREFIXblack.png and PREFIXarrow.png.
    ShadedWheel(const std::string& prefix, const std::string& face);

    void Rewind();
    void Turn(const slot::WheelTurn& turn, int segment, int flashes);

    engine::Sprite* m_Face;

private:
    engine::Sprite* m_Shade;
    engine::Sprite* m_Arrow;
};

class CzarizidiziroBigWheel : public engine::Node {
public:
    static constexpr slot::WheelTurn kTurn{{kBigWheelPrizes.size()}, -6, 8, engine::Ease::ExponentialOut};

    static engine::Ref<CzarizidiziroBigWheel> create(const slot::Room& room);

    explicit CzarizidiziroBigWheel(const slot::Room& room);

    void reset(Money lineBet);
    // Returns the award, which the wheel will show when its turn is over.
    Money setResultAndRunWheel(Money lineBet);

    ShadedWheel* m_Board = nullptr;

private:
    void runWheel(int segment);
    void playStopSound(int value) const;

    const slot::Room& m_Room;
    CVMText* m_LineBetText = nullptr;
};

class CzarizidiziroMiniWheel : public engine::Node {
public:
    static constexpr float kScrollTime = 0.2f;
    static constexpr int kScrolls = 7;
    static constexpr float kRunTime = kScrolls * kScrollTime;

    static engine::Ref<CzarizidiziroMiniWheel> create(const slot::Room& room);

    explicit CzarizidiziroMiniWheel(const slot::Room& room);

    // Decides the coming run, and returns the spin's new win.
    Money setResult(bool freeSpins, Money lineWin, Money lineBet);
    void beforeRun(bool won);
    void runSlot();

    int m_Value = 0;

private:
    void ShowValue(int value);
    void showResult();

    const slot::Room& m_Room;
    engine::Sprite* m_Strip = nullptr;
    engine::Sprite* m_Result = nullptr;
};

}  // namespace zarizidiziro
