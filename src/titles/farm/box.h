// The crop box of the harvest free spins: one cell that keeps a crop in place. The centre box first spins
// through six crops and settles on the harvest crop; the others are made settled. The airplane's smog
// upgrades a box to the next better crop.
#pragma once

#include <map>
#include <vector>

#include "titles/farm/sprites.h"

namespace farm {

class CFarmBonusSpin : public engine::Sprite {
public:
    static constexpr int kCropsOnStrip = 6;
    static constexpr int kFramesPerStep = 8;
    static constexpr int kUpgradeMs = 500;
    static constexpr int kSize = 140;

    static engine::Ref<CFarmBonusSpin> create(const std::string& folder, int reel, int row);

    CFarmBonusSpin(std::string folder, int reel, int row);
    // The frame, the crops' holder and the smoke; the frame tick.
    bool init();

    void CreateBox();
    void StartRun(int steps);
    void SetFirstImage(int crop, int multiply);
    void Upgrade();
    void EndUpgrade();
    void playHit();
    void StopHit();
    void Display();
    void SetReelArray();
    CFarmSlotIcon* GetIconSwc(int crop);
    void OnEnterFrame();

    const int m_reel;
    const int m_row;
    bool m_isRunning = false;
    bool m_isSettled = false;
    int m_index = 0;
    int m_multiply = 0;
    std::vector<int> m_crops;

private:
    void ShowOnly(int crop);

    const std::string m_Folder;
    engine::Sprite* m_pFrameNode = nullptr;
    engine::Sprite* m_pIconHolder = nullptr;
    engine::Sprite* m_pFix = nullptr;
    CFarmSlotIcon* m_pSmoke = nullptr;
    int m_frameCount = 0;
    std::vector<CFarmSlotIcon*> m_strip;
    std::map<CFarmSlotIcon*, bool> m_iconPool;  // in use
    int m_stepsToRun = 0;
    int m_stepsDone = 0;
    int m_stripPos = 0;
    bool m_upgradePending = false;
    bool m_smokeShowing = false;
    std::int64_t m_upgradeTime = 0;
    std::int64_t m_smokeTime = 0;
};

}  // namespace farm
