// The curtains of the bonus: one falls as it begins, and one rises as it ends. The screen changes behind
// them.
#pragma once

#include "engine/log.h"
#include "slot/observers.h"

namespace chess {

class CChessBonusIn : public CAniFileObserver {
public:
    CChessBonusIn() : CAniFileObserver("chess/bonus/", "bonus_in.ccbi", "USER_SLOT_CHESS_BONUS_IN_DONE") {
        setTimeline("bonus_in");
    }
    ~CChessBonusIn() override { engine::logInfo("~CChessBonusIn()"); }
};

class CChessBonusOver : public CAniFileObserver {
public:
    CChessBonusOver()
        : CAniFileObserver("chess/bonus/", "bonus_out.ccbi", "USER_SLOT_CHESS_BONUS_OVER_DONE") {
        setTimeline("bonus_over");
    }
    ~CChessBonusOver() override { engine::logInfo("~CChessBonusOver()"); }
};

}  // namespace chess
