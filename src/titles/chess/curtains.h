// The curtains of the bonus: one falls as it begins, and one rises as it ends. The screen changes behind
// them.
#pragma once

#include "engine/log.h"
#include "slot/observers.h"

namespace chess {

// A curtain hides as its notice goes out.
class CChessCurtain : public CAniFileObserver {
public:
    using CAniFileObserver::CAniFileObserver;

    void play() {
        CAniFileObserver::play([this] { onDelayExit(); });
    }
    void onDelayExit() { stop(); }
    // Nothing can fail: the file is read when the curtain plays.
    bool init() { return true; }

protected:
    // Null when init() fails.
    template <class Kind>
    static engine::Ref<Kind> made() {
        auto curtain = engine::make<Kind>();
        return curtain->init() ? curtain : nullptr;
    }
};

class CChessBonusIn : public CChessCurtain {
public:
    CChessBonusIn() : CChessCurtain("chess/bonus/", "bonus_in.ccbi", "USER_SLOT_CHESS_BONUS_IN_DONE") {
        setTimeline("bonus_in");
    }
    ~CChessBonusIn() override { engine::logInfo("~CChessBonusIn()"); }
    static engine::Ref<CChessBonusIn> create() { return made<CChessBonusIn>(); }
};

class CChessBonusOver : public CChessCurtain {
public:
    CChessBonusOver() : CChessCurtain("chess/bonus/", "bonus_out.ccbi", "USER_SLOT_CHESS_BONUS_OVER_DONE") {
        setTimeline("bonus_over");
    }
    ~CChessBonusOver() override { engine::logInfo("~CChessBonusOver()"); }
    static engine::Ref<CChessBonusOver> create() { return made<CChessBonusOver>(); }
};

}  // namespace chess
