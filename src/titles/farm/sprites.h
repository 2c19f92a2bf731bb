// The farm's own sprites: its symbol, which can turn into a crop under a multiplier badge; the truck that
// drives along a winning line and collects the cells' multipliers; the airplane's fly-over and the harvest
// intro.
#pragma once

#include <array>
#include <span>
#include <string>

#include "slot/line_effect.h"
#include "slot/observers.h"
#include "titles/farm/rules.h"
#include "ui/money_object.h"

namespace farm {

// The sheet of each symbol, by id.
const char* spriteName(int id);

class CFarmSlotIcon : public CSlotIcon {
public:
    // Codes above this are a crop's picture laid over another symbol.
    static constexpr int kOverlayCode = 100;

    static engine::Ref<CFarmSlotIcon> create(const std::string& folder, const char* spriteName, int id,
                                             bool isSuperSeed);

    CFarmSlotIcon(std::string folder, std::string name, int id, bool isSuperSeed);
    bool init();

    // The win animation, for ever.
    void Play() { Loop(); }
    void Play3() { Loop(); }
    // Once; a super seed then turns into `changeTo` under its multiplier badge.
    void Play2(int changeTo, int multiply);
    // The turn alone, 0.2 s later or at once: the upgrade of a box, and a box as it is made.
    void Play4(int changeTo, int multiply);
    void Play5(int changeTo, int multiply);
    void ChangeImage(int code);
    void ChangeImage2(int code);
    void addMultiply(int multiply);
    engine::Ref<engine::Sprite> GetIconMultyply(int multiply) const;
    // Back to its own picture, with nothing over it.
    void Stop();
    // The same, but the badge stays.
    void StopHitAnimation();
    // What it runs stops where it stands: a seed that has turned keeps its crop and its badge.
    void StandStill();
    void StopAnimation() override { Stop(); }

    bool m_isSuperSeed = false;
    int m_changeTo = 0;
    int m_multiply = 0;
    bool m_isPlaying = false;
    CSlotIcon* m_pOverlay = nullptr;
    engine::Sprite* m_pMultiply = nullptr;

private:
    void Loop();
    void ChangeLater(float first, int changeTo, int multiply);
    void RemoveOverlay();
    void ReleaseOverlay();
};

class CFarmLineEffect : public CSlotLineEffect {
public:
    static constexpr const char* kEndNotice = "USER_SLOT_FARM_ENDLINEEFFECT";
    static constexpr const char* kMoneyNotice = "USER_SLOT_FARM_MONEYEFFECT";
    // Between multipliers while more are to come; before the first, the framework's pace over its path.
    static constexpr double kSpeed = 10;
    static constexpr double kSlowSpeed = 3;
    static constexpr double kLastSpeed = 18;
    static constexpr double kSlowDistance = 120;
    static constexpr double kReelSpacing = 150;

    static engine::Ref<CFarmLineEffect> create(const std::string& folder,
                                               std::span<const engine::Vec2> points, int lineNo);

    CFarmLineEffect(const std::string& folder, std::span<const engine::Vec2> points, int lineNo);
    bool init();

    // The multipliers of the line's cells on reels 1 to 5 (reel 1 always 0), and the wait before it drives.
    void SetLine(const std::array<int, kReels>& multiplies, int delayMs);
    void StartEffect();
    void OnEnterFrame();

    const int m_lineNo;
    std::array<int, kReels> m_multiplies{};
    int m_step = 0;
    int m_sum = 0;
    int m_delayMs = 0;
    std::int64_t m_startTime = 0;
    double m_slowDistance = 0;
    bool m_moneyPosted = false;
    int m_multiplyCount = 0;
    int m_collected = 0;
    CVMMoneyObject* m_pSum = nullptr;
    engine::Sprite* m_pTruck = nullptr;

private:
    const std::string m_Folder;
    const double m_pathSpeed;  // the whole path in the framework's frames
};

// Plays "farm/bonus/airplane.ccbi", its smog over reels 5 to 1 told on the way, and notifies at its end.
class CFarmAirplane : public CAniFileObserver {
public:
    static constexpr const char* kDoneNotice = "USER_SLOT_FARM_AIRPLANE_DONE";
    static constexpr int kSmogs = 5;
    static std::string smogNotice(int smog);

    CFarmAirplane();
    void startMove();
};

class CFarmHarvestTime : public CAniFileObserver {
public:
    static constexpr const char* kDoneNotice = "USER_SLOT_FARM_HARVEST_TIME_DONE";

    CFarmHarvestTime();

    // Runs the harvest's file from its start; its notice comes at the end.
    void play() { CAniFileObserver::play(); }
};

}  // namespace farm
