// The door, the revolver and the cowboy of wild mode. Each posts a notification when its part is played.
#pragma once

#include <array>

#include "engine/log.h"
#include "slot/object_slot.h"

namespace wild {

// The steel door over the middle reel. It stands by its lower left corner, at y 0 when it is down.
class CWildSteel : public engine::Sprite {
public:
    static constexpr const char* kClosed = "USER_SLOT_WILDMODE_BEGIN";
    static constexpr const char* kOpened = "USER_SLOT_WILDMODE_END";
    static constexpr int kWilds = 3;

    static engine::Ref<CWildSteel> create(std::string folder) {
        return engine::make<CWildSteel>(std::move(folder));
    }

    explicit CWildSteel(std::string folder);
    ~CWildSteel() override { engine::logInfo("~CWildSteel()"); }

    // From the bottom row up.
    void StartWildMode(const std::array<int, kWilds>& multipliers);
    void StopWildMode();
    void ShotWildIcon(int index);
    void ClearWildIcon();

private:
    void Fall();
    void Rise();
    void Shrink();

    const std::string m_Folder;
    std::array<CObjectSlot*, kWilds> m_Wilds{};
    CObjectSlot* m_Dust;
    float m_FallTicks = 0;
    int m_ShotIndex = 0;
    int m_ShrinkTicks = 0;
};

// The revolver's cylinder, with a bullet for each free spin.
class CWildFreeSpin : public engine::Sprite {
public:
    static constexpr const char* kLoaded = "USER_WILDSLOT_SETFREESPIN";
    static constexpr const char* kFired = "USER_WILDSLOT_RUNFREESPIN";
    static constexpr int kChambers = 6;

    static engine::Ref<CWildFreeSpin> create(const std::string& folder) {
        return engine::make<CWildFreeSpin>(folder);
    }

    explicit CWildFreeSpin(const std::string& folder);
    ~CWildFreeSpin() override { engine::logInfo("~CWildFreeSpin()"); }

    void SetFreeSpin(int count);
    void RunFreeSpin();
    void ResetFreeSpin();

    int m_BulletCount = 0;

private:
    void ShowBullets(int count);
    // A click of the cylinder, one way or the other, until a chamber is at the top.
    void Load();
    void Fire();
    bool Turn(int degrees);

    std::array<engine::Node*, kChambers> m_Bullets{};
    int m_Degrees = 0;
    int m_BulletsToLoad = 0;
};

class CWildCowboy : public engine::Sprite {
public:
    static constexpr const char* kShot = "USER_WILDSLOT_COWBOYSHOT";

    static engine::Ref<CWildCowboy> create(std::string folder) {
        return engine::make<CWildCowboy>(std::move(folder));
    }

    explicit CWildCowboy(std::string folder);
    ~CWildCowboy() override { engine::logInfo("~CWildCowboy()"); }

    void ShowCowboy(int freeSpins);
    // The caption, then the shots.
    void StartAnimation();

    CObjectSlot* const m_Figure;

private:
    void Aim();

    const std::string m_Folder;
    engine::Node* m_Caption;
    CObjectSlot* m_CaptionText;
    int m_Frame = 0;
    int m_ShotCount = 0;
};

}  // namespace wild
