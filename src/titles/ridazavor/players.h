// The players that lead into and out of the bonus games: the roulette that shows which game was drawn, the
// two intros and the outro. Each posts its notice once, when it is over.
#pragma once

#include <array>

#include "engine/animation.h"
#include "slot/icons.h"

namespace ridazavor {

// Ten lamps in a ring, lit one after the other ever more slowly, until the ring stops on a lamp of the kind
// drawn when it was made.
class CRidazAvorBonusIntro : public engine::Sprite {
public:
    static constexpr const char* kNotice = "USER_SLOT_RIDAZAVOR_BONUS_IN_DONE";
    static constexpr int kLamps = 10;

    static engine::Ref<CRidazAvorBonusIntro> create();
    ~CRidazAvorBonusIntro() override;

    bool init();
    // The opening, then the roulette by itself.
    void play();
    // 1 moon bonus, 0 unicorn bonus; fixed from creation on.
    int getResult() const { return m_Result; }
    void startBonusReel();
    void onEndPlay();
    void onDelayExit();
    void playRouletteSelectSound();
    void playRouletteResultSound();
    void removeCache(const char* name);

    int m_StepIndex = 0;  // the lamp that is lit
    int m_LapCount = 0;
    float m_SlowDown = 0;
    bool m_IsStopped = false;
    std::array<engine::Sprite*, kLamps> m_Lamps{};
    CSlotIcon* m_UnicornIcon = nullptr;
    CSlotIcon* m_MoonIcon = nullptr;
    engine::Sprite* m_MoonBanner = nullptr;
    engine::Sprite* m_UnicornBanner = nullptr;

private:
    void Stop();

    engine::Animation* m_Root = nullptr;
    int m_Result = 0;
    // The figures and banners that init makes, until play puts them on show over the ring.
    engine::Ref<CSlotIcon> m_MadeUnicornIcon;
    engine::Ref<CSlotIcon> m_MadeMoonIcon;
    engine::Ref<engine::Sprite> m_MadeMoonBanner;
    engine::Ref<engine::Sprite> m_MadeUnicornBanner;
};

// Plays one animation file of the bonus folder, waits its delay, empties itself and posts its notice.
class CRidazAvorPlayer : public engine::Sprite {
public:
    CRidazAvorPlayer(const char* file, float delay, const char* notice)
        : m_File(file), m_Delay(delay), m_Notice(notice) {}
    ~CRidazAvorPlayer() override;

    bool init() { return true; }
    void play();
    void onEndPlay();
    void onDelayExit();

private:
    engine::Animation* m_Root = nullptr;
    const char* m_File;
    float m_Delay;
    const char* m_Notice;
};

class CRidazAvorMoonBonusIntro : public CRidazAvorPlayer {
public:
    static engine::Ref<CRidazAvorMoonBonusIntro> create() { return engine::make<CRidazAvorMoonBonusIntro>(); }
    CRidazAvorMoonBonusIntro()
        : CRidazAvorPlayer("moonbonus.ccbi", 0.3f, "USER_SLOT_RIDAZAVOR_BONUS_MOON_IN_DONE") {}
};

class CRidazAvorUnicornBonusIntro : public CRidazAvorPlayer {
public:
    static engine::Ref<CRidazAvorUnicornBonusIntro> create() {
        return engine::make<CRidazAvorUnicornBonusIntro>();
    }
    CRidazAvorUnicornBonusIntro()
        : CRidazAvorPlayer("unicornbonus.ccbi", 0.3f, "USER_SLOT_RIDAZAVOR_BONUS_UNICORN_IN_DONE") {}
};

class CRidazAvorBonusOutro : public CRidazAvorPlayer {
public:
    static engine::Ref<CRidazAvorBonusOutro> create() { return engine::make<CRidazAvorBonusOutro>(); }
    CRidazAvorBonusOutro()
        : CRidazAvorPlayer("bonus_closing.ccbi", 6.0f, "USER_SLOT_RIDAZAVOR_BONUS_OUT_DONE") {}
};

}  // namespace ridazavor
