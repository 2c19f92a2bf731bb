// Where each hero machine's payout effect plays: about the middle of the win counter's digits.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "slot/families/hero.h"
#include "tests/support/machine/machine.h"
#include "titles/registry.h"

namespace {

using engine::Rect;

using PayoutEffect = test::MachineStage;

// What the counter's digits cover on the screen.
Rect digitsOnScreen(const CVMMoneyObject& counter) {
    float left = 1e9f, bottom = 1e9f, right = -1e9f, top = -1e9f;
    for (const auto& digit : counter.children()) {
        const Rect box = digit->worldBoundingBox();
        if (!digit->isVisible() || box.isEmpty()) continue;
        left = std::min(left, box.x);
        bottom = std::min(bottom, box.y);
        right = std::max(right, box.maxX());
        top = std::max(top, box.maxY());
    }
    return {left, bottom, right - left, top - bottom};
}

// The effect stands about the digits' middle, whatever the amount's width; the machines that have no effect
// play none.
TEST_F(PayoutEffect, StandsAboutTheMiddleOfTheWinCountersDigits) {
    const std::map<std::string, bool> hasEffect{
        {"divavuza", true},    {"vuvizovoruraz", true}, {"riruzavavu", true},   {"dedididari", true},
        {"davududuvaz", true}, {"davuvoridor", false},  {"dodezorivare", false}};
    int heroes = 0;
    for (const slot::Title* title : titles::all()) {
        if (!hasEffect.contains(title->folder)) continue;
        SCOPED_TRACE(title->folder);
        ++heroes;
        enter(*title);
        auto& hero = dynamic_cast<CSlotBaseHero&>(room());
        for (const Money win : {Money{7}, Money{123'456'789}}) {
            hero.DisplayWinMoney(win);
            hero.PlayMoneyBg();
            ASSERT_EQ(hero.m_PayoutEffect != nullptr, hasEffect.at(title->folder));
            if (!hero.m_PayoutEffect) continue;
            const engine::Vec2 effect = hero.m_PayoutEffect->worldBoundingBox().center();
            const engine::Vec2 digits = digitsOnScreen(*hero.m_WinCounter).center();
            EXPECT_NEAR(effect.x, digits.x, 1) << win;
            EXPECT_NEAR(effect.y, digits.y, 1) << win;
            hero.StopMoneyBg();
        }
        closeMachine();
    }
    EXPECT_EQ(heroes, std::ssize(hasEffect));
}

}  // namespace
