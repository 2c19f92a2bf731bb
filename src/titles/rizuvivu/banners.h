// The bonus's banners across the marquee: the intros of the first and of the extra bonus, each of which
// goes a moment after its end, and the outro, which stays until the marquee's next show.
#pragma once

#include "engine/animation.h"
#include "engine/log.h"

namespace rizuvivu {

// `folder` is the package's folder of the bonus, with its slash.
class CRizuvivuDereBonusIn : public engine::Animation {
public:
    explicit CRizuvivuDereBonusIn(const std::string& folder)
        : Animation(folder + "bonus_in.ccbi", {.rootFolder = folder}) {}
    ~CRizuvivuDereBonusIn() override { engine::logInfo("~CRizuvivuDereBonusIn"); }
};

class CRizuvivuDereBonusIn2 : public engine::Animation {
public:
    explicit CRizuvivuDereBonusIn2(const std::string& folder)
        : Animation(folder + "bonus_extra.ccbi", {.rootFolder = folder}) {}
    ~CRizuvivuDereBonusIn2() override { engine::logInfo("~CRizuvivuDereBonusIn2"); }
};

class CRizuvivuDereBonusOut : public engine::Animation {
public:
    explicit CRizuvivuDereBonusOut(const std::string& folder)
        : Animation(folder + "bonus_out.ccbi", {.rootFolder = folder}) {}
    ~CRizuvivuDereBonusOut() override { engine::logInfo("~CRizuvivuDereBonusOut"); }
};

}  // namespace rizuvivu
