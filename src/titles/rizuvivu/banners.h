// The bonus's banners across the marquee: the intros of the first and of the extra bonus, each of which
// goes a moment after its end, and the outro, which stays until the marquee's next show.
#pragma once

#include "engine/actions.h"
#include "engine/animation.h"
#include "engine/log.h"
#include "slot/icons.h"

namespace rizuvivu {

// An intro waits a moment at its end, then goes, whether the bonus has gone on by then or not.
class CRizuvivuDereIntro : public engine::Animation {
public:
    static constexpr float kLingers = 0.9f;

    using Animation::Animation;
    void play() {
        Animation::play([this] { onEndPlay(); });
    }
    void onEndPlay() {
        runAction(engine::sequence(engine::delay(kLingers), engine::call([this] { onDelayExit(); })));
    }
    void onDelayExit() {
        setVisible(false);
        removeFromParent();
    }
};

// `folder` is the package's folder of the bonus, with its slash.
class CRizuvivuDereBonusIn : public CRizuvivuDereIntro {
public:
    static engine::Ref<CRizuvivuDereBonusIn> create(const std::string& folder) {
        return engine::make<CRizuvivuDereBonusIn>(folder);
    }

    explicit CRizuvivuDereBonusIn(const std::string& folder)
        : CRizuvivuDereIntro(folder + "bonus_in.ccbi",
                             {.rootFolder = folder, .resolutionScale = slot::kAnimationResolution}) {}
    ~CRizuvivuDereBonusIn() override { engine::logInfo("~CRizuvivuDereBonusIn"); }
};

class CRizuvivuDereBonusIn2 : public CRizuvivuDereIntro {
public:
    static engine::Ref<CRizuvivuDereBonusIn2> create(const std::string& folder) {
        return engine::make<CRizuvivuDereBonusIn2>(folder);
    }

    explicit CRizuvivuDereBonusIn2(const std::string& folder)
        : CRizuvivuDereIntro(folder + "bonus_extra.ccbi",
                             {.rootFolder = folder, .resolutionScale = slot::kAnimationResolution}) {}
    ~CRizuvivuDereBonusIn2() override { engine::logInfo("~CRizuvivuDereBonusIn2"); }
};

class CRizuvivuDereBonusOut : public engine::Animation {
public:
    static engine::Ref<CRizuvivuDereBonusOut> create(const std::string& folder) {
        return engine::make<CRizuvivuDereBonusOut>(folder);
    }

    explicit CRizuvivuDereBonusOut(const std::string& folder)
        : Animation(folder + "bonus_out.ccbi",
                    {.rootFolder = folder, .resolutionScale = slot::kAnimationResolution}) {}
    ~CRizuvivuDereBonusOut() override { engine::logInfo("~CRizuvivuDereBonusOut"); }
};

}  // namespace rizuvivu
