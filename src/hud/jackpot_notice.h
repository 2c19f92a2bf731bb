// The strip that slides out under a top bar with the news of somebody's jackpot.
#pragma once

#include <string>

#include "core/money.h"
#include "engine/sprite.h"

namespace hud {

struct JackpotNews {
    std::string name;
    std::string photoUrl;
    int gameKind = 0;
    int gameType = 0;
    int level = 0;
    Money amount = 0;
};

// Add it to the bar, behind it: it plays by itself and then leaves.
class JackpotNotice : public engine::Sprite {
public:
    explicit JackpotNotice(const JackpotNews& news);

private:
    void addName(const std::string& name);
};

}  // namespace hud
