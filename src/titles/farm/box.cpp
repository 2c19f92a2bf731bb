/*
 * Runs one crop box over a reel cell: a frame, a holder of crop icons and smoke, all driven by the
 * frame tick. A spinning box goes through CreateBox and StartRun, then the tick calls Display,
 * which keeps m_index at the crop on show. ShowOnly settles the box on a single icon, after which
 * CreateBox and the stepping do nothing. Upgrade only requests a change: the tick swaps the crop
 * once kUpgradeMs has passed, and hides the smoke after as long again.
 */
#include "titles/farm/box.h"

#include "core/misc_func.h"
#include "engine/engine.h"
#include "slot/room.h"

namespace farm {

using namespace engine;

namespace {

constexpr int kDraws = 100;
constexpr std::array kFallbackCrops{6, 7, 8, 9, 11, 10};
constexpr int kFirstBoxCrop = Pumpkin;
constexpr float kSmokeFrame = 0.3f;

}  // namespace

// The constructor only stores its arguments, so init must run before the first tick, which uses
// m_pFix unchecked.
Ref<CFarmBonusSpin> CFarmBonusSpin::create(const std::string& folder, int reel, int row) {
    auto box = make<CFarmBonusSpin>(folder, reel, row);
    box->init();
    return box;
}

CFarmBonusSpin::CFarmBonusSpin(std::string folder, int reel, int row)
    : m_reel(reel), m_row(row), m_Folder(std::move(folder)) {}

// The crops stand over the box's frame, and the smoke over both.
bool CFarmBonusSpin::init() {
    setAnchorPoint(kAnchorBottomLeft);
    setContentSize({kSize, kSize});
    // The box hides what the reel shows under it.
    m_pFrameNode = addChild(Sprite::create(m_Folder + "/eff/fix_back.png"));
    m_pFrameNode->setAnchorPoint(kAnchorBottomLeft);
    m_pFix = m_pFrameNode->addChild(Sprite::create(m_Folder + "/eff/fix.png"));
    m_pFix->setAnchorPoint(kAnchorBottomLeft);
    m_pFix->setVisible(false);
    m_pFix->setOpacity(0);
    m_pFix->runAction(fadeIn(0.5f));
    m_pSmoke = addChild(CFarmSlotIcon::create(m_Folder + "/eff", "smoke", 0, false));
    m_pSmoke->setVisible(false);
    m_pSmoke->StopAnimation();
    m_pIconHolder = m_pFrameNode->addChild(Sprite::create());
    m_pIconHolder->setAnchorPoint(kAnchorBottomLeft);
    schedule(&CFarmBonusSpin::OnEnterFrame);
    return true;
}

// Reuses an idle icon of this crop or makes one; either way the icon comes back marked as in use.
CFarmSlotIcon* CFarmBonusSpin::GetIconSwc(int crop) {
    for (auto& [icon, inUse] : m_iconPool) {
        if (inUse || icon->m_Id != crop) continue;
        icon->setVisible(true);
        inUse = true;
        return icon;
    }
    CFarmSlotIcon* icon =
        m_pIconHolder->addChild(CFarmSlotIcon::create(m_Folder, spriteName(crop), crop, crop == SuperSeed));
    m_iconPool[icon] = true;
    return icon;
}

// Six different crops of pumpkin to green bean, in a random order.
void CFarmBonusSpin::SetReelArray() {
    m_crops.clear();
    for (int draw = 0; draw < kDraws && std::ssize(m_crops) < kCropsOnStrip; ++draw) {
        const int crop = CMiscFunc::SafeRandom() % kCropsOnStrip + kFirstBoxCrop;
        if (std::ranges::find(m_crops, crop) == m_crops.end()) m_crops.push_back(crop);
    }
    // Repeated crops are thrown away, so the draws can run out early; the fixed list then replaces
    // the partial one.
    if (std::ssize(m_crops) < kCropsOnStrip) m_crops.assign(kFallbackCrops.begin(), kFallbackCrops.end());
}

void CFarmBonusSpin::CreateBox() {
    if (m_isSettled) return;
    SetReelArray();
    m_strip.clear();
    // The strip is rotated to begin with the crop on show: crops 8, 6, 11, 7, 10, 9 with m_index
    // 11 give 11, 7, 10, 9, 8, 6.
    const auto first = std::ranges::find(m_crops, m_index);
    const int start = first == m_crops.end() ? 0 : static_cast<int>(first - m_crops.begin());
    for (int i = 0; i < kCropsOnStrip; ++i) {
        CFarmSlotIcon* icon = GetIconSwc(m_crops[(start + i) % kCropsOnStrip]);
        icon->StopAnimation();
        // Idle again until Display shows it; as the six crops differ, no later pass of this loop
        // picks it again.
        m_iconPool[icon] = false;
        icon->setVisible(false);
        icon->setPosition({0, static_cast<float>(-kSize * i)});
        m_strip.push_back(icon);
    }
}

void CFarmBonusSpin::StartRun(int steps) {
    m_stepsToRun = steps;
    m_isRunning = true;
}

void CFarmBonusSpin::Display() {
    if (m_strip.empty()) {
        m_isRunning = false;
        return;
    }
    CFarmSlotIcon* shown = m_strip[m_stripPos];
    // Adding the size before the modulo wraps backwards: from position 0 of six, (0 + 5) % 6 is 5.
    CFarmSlotIcon* before = m_strip[(m_stripPos + std::ssize(m_strip) - 1) % std::ssize(m_strip)];
    if (before != shown) {
        before->setPosition({0, -kSize});
        before->setVisible(false);
        before->setZOrder(0);
        m_iconPool[before] = false;
    }
    shown->setVisible(true);
    shown->setZOrder(1);
    shown->setPosition({});
    m_iconPool[shown] = true;
    m_index = shown->m_Id;
    m_stripPos = (m_stripPos + 1) % std::ssize(m_strip);
    // The test follows the step, so a run of 0 steps still shows one crop.
    if (++m_stepsDone >= m_stepsToRun) {
        m_isRunning = false;
        m_stepsDone = 0;
    }
}

void CFarmBonusSpin::ShowOnly(int crop) {
    // The pool and the strip point at the holder's children, so all three are emptied together.
    // The pool then holds one icon, which is why callers can take begin().
    m_pIconHolder->removeAllChildren();
    m_iconPool.clear();
    m_strip.clear();
    CFarmSlotIcon* icon = GetIconSwc(crop);
    icon->StopAnimation();
    icon->setPosition({});
    m_index = crop;
    m_isSettled = true;
}

void CFarmBonusSpin::SetFirstImage(int crop, int multiply) {
    ShowOnly(crop);
    m_multiply = multiply;
    if (multiply < 1) return;
    CFarmSlotIcon* icon = m_iconPool.begin()->first;
    icon->m_isSuperSeed = true;
    icon->Play5(crop, multiply);
}

void CFarmBonusSpin::Upgrade() {
    m_upgradePending = true;
    m_pSmoke->setVisible(true);
    m_pSmoke->StartAnimationOnce(kSmokeFrame);
    m_upgradeTime = slot::nowMs();
}

void CFarmBonusSpin::EndUpgrade() {
    // Before the swap is due, this cancels it and the box keeps its crop.
    m_upgradePending = false;
    m_pSmoke->setVisible(false);
}

void CFarmBonusSpin::playHit() {
    // A box with a multiplier doesn't play this hit.
    if (m_multiply > 0 || m_iconPool.empty()) return;
    m_iconPool.begin()->first->Play3();
}

void CFarmBonusSpin::StopHit() {
    if (m_iconPool.empty()) return;
    m_iconPool.begin()->first->StopHitAnimation();
}

void CFarmBonusSpin::OnEnterFrame() {
    if (!m_pFix->isVisible()) m_pFix->setVisible(true);
    const std::int64_t now = slot::nowMs();
    if (m_smokeShowing && now - m_smokeTime > kUpgradeMs) {
        m_smokeShowing = m_upgradePending = false;
        m_pSmoke->setVisible(false);
        m_smokeTime = 0;
    }
    if (m_upgradePending && now - m_upgradeTime > kUpgradeMs) {
        m_smokeShowing = true;
        m_upgradePending = false;
        m_smokeTime = now;
        m_upgradeTime = 0;
        // A lower number is a better crop, and kBestCrop is the limit: a box already there keeps
        // its crop but still plays the change.
        const int crop = std::max(m_index - 1, static_cast<int>(kBestCrop));
        ShowOnly(crop);
        CFarmSlotIcon* icon = m_iconPool.begin()->first;
        icon->m_isSuperSeed = m_multiply > 0;
        icon->Play4(crop, m_multiply);
    }
    // Frames are counted only while an unsettled box runs, so 12 steps take 96 counted frames.
    if (m_isRunning && !m_isSettled && ++m_frameCount % kFramesPerStep == 0) Display();
}

}  // namespace farm
