// The machine's animations that play once over the screen: the intros of both bonuses, and the flash with
// which one wheel hands over to the next.
#pragma once

#include "engine/log.h"
#include "slot/observers.h"

namespace rivazaduzuda {

class CRivaZaduzudaBonusIn : public CAniFileObserver {
public:
    static engine::Ref<CRivaZaduzudaBonusIn> create() { return engine::make<CRivaZaduzudaBonusIn>(); }

    ~CRivaZaduzudaBonusIn() override { engine::logInfo("~~CRivaZaduzudaBonusIn"); }
    // Read at the file's own points, as is the wheel's intro; the next-effect is read at twice them.
    CRivaZaduzudaBonusIn() : CAniFileObserver("rivazaduzuda/bonus_in/", "rivazaduzuda_bonus_in.ccbi") {
        setResolutionScale(1);
    }
};

class CRivaZaduzudaWheelIn : public CAniFileObserver {
public:
    static engine::Ref<CRivaZaduzudaWheelIn> create() { return engine::make<CRivaZaduzudaWheelIn>(); }

    CRivaZaduzudaWheelIn() : CAniFileObserver("rivazaduzuda/wheel_in/", "rivazaduzuda_wheel_in.ccbi") {
        setResolutionScale(1);
    }

    // Once; `ended` comes at its end.
    void play(engine::Callback<> ended);
    // It goes.
    void stop();
};

class CRivaZaduzudaEffect : public CAniFileObserver {
public:
    static engine::Ref<CRivaZaduzudaEffect> create() { return engine::make<CRivaZaduzudaEffect>(); }

    CRivaZaduzudaEffect() : CAniFileObserver("rivazaduzuda/wheel/", "rivazaduzuda_next.ccbi") {}

    // Once; a moment after its end its pictures are let go, and `ended` comes.
    void playNext(engine::Callback<> ended);
};

// Adds it, plays it without a notice, and removes it soon after its end, then calls `ended`.
void playAnimationOnce(engine::Node& parent, const engine::Ref<CAniFileObserver>& player, engine::Vec2 at,
                       int z, engine::Callback<> ended = {});

}  // namespace rivazaduzuda
