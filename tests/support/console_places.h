// Where a machine's console and its controls stand, by name, to hold a title's places in a table.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <map>
#include <string>
#include <string_view>
#include <utility>

#include "slot/slot_base.h"

namespace test {

// On the screen: the texts and the pay table's button by their centres, the auto and spin
// buttons and the bet's touch area by their lower left corners, the bet list by its first entry's centre and
// the free-spin panel by its centre. Within them: an entry's text from the entry's centre ("betText"), the
// gap between entries ("betSpacing", as x), and the panel's caption and number from its lower left corner.
// What a node's children draw, on the screen.
inline engine::Rect drawnBox(const engine::Node& node) {
    float left = 1e9f, bottom = 1e9f, right = -1e9f, top = -1e9f;
    for (const auto& child : node.children()) {
        const engine::Rect box = child->worldBoundingBox();
        left = std::min(left, box.x), bottom = std::min(bottom, box.y);
        right = std::max(right, box.maxX()), top = std::max(top, box.maxY());
    }
    return {left, bottom, right - left, top - bottom};
}

inline std::map<std::string, engine::Vec2, std::less<>> consolePlaces(const CSlotBase& machine) {
    std::map<std::string, engine::Vec2, std::less<>> places{
        {"lineBet", machine.m_LineBetText->worldBoundingBox().center()},
        {"totalBet", machine.m_TotalBetText->worldBoundingBox().center()},
        {"jackpot", machine.m_JackpotText->worldBoundingBox().center()},
        {"payTableButton", machine.m_PayTableButton->worldBoundingBox().center()},
        {"autoButton", machine.m_AutoButton->worldBoundingBox().origin()},
        {"spinButton", machine.m_SpinButton->worldBoundingBox().origin()},
        {"betTouch", machine.m_BetTouchArea->worldBoundingBox().origin()},
        {"betList", machine.m_BetList->position()},
    };
    // The win counter by the middle of its foot, once it shows a number (of even digits, no commas).
    const engine::Rect win = drawnBox(*machine.m_WinCounter);
    places["winCounter"] = {win.center().x, win.y};
    const engine::Node& first = *machine.m_BetList->Item(0);
    for (const auto& child : first.children())
        if (dynamic_cast<const CVMText*>(child.get()))
            places["betText"] = child->position() - first.contentSize().center();
    places["betSpacing"] = {
        machine.m_BetList->Item(1)->position().x - first.position().x - first.contentSize().width, 0};
    if (const CSlotFreeSpin* panel = machine.m_FreeSpinPanel) {
        places["freeSpinPanel"] = panel->m_Background->worldBoundingBox().center();
        places["freeSpinCaption"] = panel->m_Caption->boundingBox().center();
        places["freeSpinNumber"] =
            drawnBox(*panel->m_Number).center() - panel->m_Background->worldBoundingBox().origin();
    }
    return places;
}

// To half a point: counters lay their digits on whole points.
inline void expectConsolePlaces(const CSlotBase& machine,
                                std::initializer_list<std::pair<std::string_view, engine::Vec2>> expected) {
    const auto places = consolePlaces(machine);
    for (const auto& [name, at] : expected) {
        const auto place = places.find(name);
        ASSERT_NE(place, places.end()) << name;
        EXPECT_NEAR(place->second.x, at.x, 0.5) << name;
        EXPECT_NEAR(place->second.y, at.y, 0.5) << name;
    }
}

}  // namespace test
