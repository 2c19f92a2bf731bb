// The player's level and experience on the top bars.
#pragma once

#include <string>

#include "engine/engine.h"

class CPacketData;

// A level's badge, centred on its position.
class CLevelSprite : public engine::Sprite {
public:
    static engine::Ref<CLevelSprite> create(int level) { return engine::make<CLevelSprite>(level); }

    explicit CLevelSprite(int level) : m_level(level) {}

    // A printf pattern with one int. The badge is empty until it has one.
    void setImageName(const char* pattern);
    void SetLevel(int level);

private:
    void showLevel();

    int m_level;
    std::string m_pattern;
};

// Follows the player record within a second, and celebrates a new level.
class CLevelInterfaceNew : public engine::Sprite {
public:
    static engine::Ref<CLevelInterfaceNew> create(int level, int exp, int expNext) {
        return engine::make<CLevelInterfaceNew>(level, exp, expNext);
    }

    CLevelInterfaceNew(int level, int exp, int expNext);

    void IncreaseExp(int points);
    void setTouchable(bool touchable) { m_touchArea->setEnabled(touchable); }

private:
    static void Recevie_IncreaseExp(CPacketData& reply);
    static void OnClickLevel();

    void UpdateGauge();
    void OnUpdateChecker();

    int m_level;
    int m_exp;
    int m_expNext;
    engine::MenuItem* m_touchArea;
    engine::Sprite* m_fill;
    engine::Size m_fullSize;
    CLevelSprite* m_badge;
    engine::Label* m_text;
};
