// The double wheel: its outer ring gives free spins, its inner ring the multiplier of their wilds.
#pragma once

#include "engine/sprite.h"

namespace zararurader {

class CZararUraDerBonusWheel : public engine::Sprite {
public:
    // In the wheel's animation file.
    enum Part { kOuter = 2, kInner, kOuterLight = 5, kInnerLight, kRimLight, kHolder = 10 };

    // Seconds from spin().
    static constexpr float kStartDelay = 1;
    static constexpr float kOuterStops = kStartDelay + 3;
    static constexpr float kInnerStops = kStartDelay + 4;

    struct Prize {
        int freeSpins = 0;
        int multiplier = 0;
    };

    static engine::Ref<CZararUraDerBonusWheel> create(const std::string& folder) {
        return engine::make<CZararUraDerBonusWheel>(folder);
    }

    explicit CZararUraDerBonusWheel(const std::string& folder);

    // Starts the turn, and tells where it will end.
    Prize spin();
    engine::Node* part(Part tag) const { return m_Holder->childByTag(tag); }

private:
    // Reads the wheel's animation file, and finds the holder of its parts in it.
    void addCcbi(const std::string& folder);
    void Run(Part tag, float after, engine::Ref<engine::Action> action);

    engine::Node* m_Holder = nullptr;
};

}  // namespace zararurader
