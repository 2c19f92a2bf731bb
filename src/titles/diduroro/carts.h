// The cart that wears its multiplier as a badge, and the rail on which carts roll over a reel.
#pragma once

#include "engine/log.h"
#include "slot/icons.h"
#include "titles/diduroro/rules.h"

namespace diduroro {

class CDiduRoroMultiIcon : public CSlotIcon {
public:
    // The badge swells on `effectLayer`, where nothing clips or covers it; a cart `inRail` rides on a rail,
    // whose layer shares the effect layer's origin. Null when init() fails.
    static engine::Ref<CDiduRoroMultiIcon> create(const std::string& folder, std::string name, int id,
                                                  bool inRail, engine::Node& effectLayer);

    CDiduRoroMultiIcon(const std::string& folder, std::string name, int id, bool inRail,
                       engine::Node& effectLayer);
    // Its first frame, under the badge of its multiplier.
    bool init();

    using CSlotIcon::StartIncreaseAnimation;
    void StartIncreaseAnimation() override;
    void StopAnimation() override;
    void setOpacity(int opacity) override;

private:
    engine::Ref<engine::Sprite> MakeBadge() const;
    void ShowMultiEffect();
    void HideMultiEffect();

    const bool m_InRail;
    engine::Node& m_EffectLayer;
    engine::Sprite* m_Badge = nullptr;
    engine::Ref<engine::Sprite> m_FlyingBadge;
};

// Its origin is the lower left corner of its reel.
class CDiduRoroRail : public engine::Sprite {
public:
    ~CDiduRoroRail() override { engine::logInfo("~CDiduRoroRail()"); }
    static constexpr const char* kShownNotice = "USER_SLOT_DIDURORO_START_RAIL";
    static constexpr const char* kStoppedNotice = "USER_SLOT_DIDURORO_START_RUN";

    using CartIds = std::array<int, kRows>;

    // Null when init() fails.
    static engine::Ref<CDiduRoroRail> create(std::string folder, float rowPitch);

    CDiduRoroRail(std::string folder, float rowPitch);
    // The rail's picture, hidden until it is played.
    bool init();

    // Where the badges of its multiplier carts fly; set before the rail is first played.
    void SetIconSprite(engine::Node& layer) { m_EffectLayer = &layer; }

    // Lays the rail, then rolls a train that stops with these carts, from the bottom row up.
    void PlayRail(const CartIds& ids);
    void PlayHit(int row, bool on);
    void RunStop();
    bool isLaid() const { return isVisible(); }

    CartIds m_CartIds{};

private:
    void StartCarts();
    void OnEnterFrame();
    engine::Ref<CSlotIcon> GetIconObjectByID(int id);
    void AddCart(int id);

    const std::string m_Folder;
    const float m_RowPitch;
    engine::Node* m_EffectLayer = nullptr;
    engine::Sprite* m_RailHolder = nullptr;  // an empty sprite that holds the rail's picture
    CSlotIcon* m_RailPicture = nullptr;      // the carts ride on it, stretched with it
    std::vector<CSlotIcon*> m_Carts;         // none until the rail has been laid
    std::int64_t m_LaidAt = 0;
    CartRun m_Run;
};

}  // namespace diduroro
