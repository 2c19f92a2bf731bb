// A toucan wild: it wears its multiplier as a badge, which gives way to an animation when it wins.
#pragma once

#include "slot/icons.h"

namespace carnival {

class CCarnivalMultiIcon : public CSlotIcon {
public:
    static engine::Ref<CCarnivalMultiIcon> create(
        std::string folder, std::string name, int id, engine::Size cell,
        std::string_view timeline = engine::Animation::kDefaultTimeline) {
        auto icon = engine::make<CCarnivalMultiIcon>(std::move(folder), std::move(name), id, timeline);
        return icon->init(cell) ? icon : nullptr;
    }

    CCarnivalMultiIcon(std::string folder, std::string name, int id, std::string_view timeline);
    // The toucan's first frame, its animation file, badge and shade, for a cell of that size.
    bool init(engine::Size cell);

    void StartIncreaseAnimation() override;
    void StartIncreaseAnimation(float frameTime) override;
    void StartAnimationOnce(float frameTime = kOnceFrame) override;
    void StopAnimation() override;
    void setOpacity(int opacity) override;

private:
    std::string PartsFolder() const;
    std::string Kind() const;  // "wild", or the multiplier as "x2" to "x4"
    void addCcbi(engine::Size cell);
    void AnnounceMultiplier(float seconds);
    void runCCbi();

    const std::string m_Timeline;
    engine::Node* m_Badge = nullptr;
    engine::Animation* m_Animation = nullptr;
    engine::Node* m_DarkOverlay = nullptr;
};

}  // namespace carnival
