// Where a machine's console and its controls stand: the pieces' corners and points on the screen, the bet
// list's texts, and a table of named points to hold them against.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <map>
#include <string>
#include <string_view>
#include <utility>

#include "engine/geometry.h"
#include "engine/node.h"
#include "slot/bet_list.h"
#include "slot/slot_base.h"
#include "ui/text.h"

namespace test {

// A node's lower left corner on the screen (a button or a touch area stands by it).
inline engine::Vec2 cornerOf(const engine::Node& node) { return node.worldBoundingBox().origin(); }

// The point a node is placed on, on the screen (a text or a panel stands by it).
inline engine::Vec2 placeOf(const engine::Node& node) { return node.toWorld().apply(engine::Vec2{}); }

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

// The text that writes a bet list entry's bet, or none.
inline const CVMText* betTextOf(const CSlotBetList& list, int entry = 0) {
    for (const auto& child : list.Item(entry)->children())
        if (const auto* text = dynamic_cast<const CVMText*>(child.get())) return text;
    return nullptr;
}

// On the screen: the texts and the pay table's button by their centres, the auto and spin
// buttons and the bet's touch area by their lower left corners, the bet list by its first entry's centre and
// the free-spin panel by its centre. Within them: an entry's text from the entry's centre ("betText"), the
// gap between entries ("betSpacing", as x), and the panel's caption and number from its lower left corner.
inline std::map<std::string, engine::Vec2, std::less<>> consolePlaces(const CSlotBase& machine) {
    std::map<std::string, engine::Vec2, std::less<>> places{
        {"lineBet", machine.m_LineBetText->worldBoundingBox().center()},
        {"totalBet", machine.m_TotalBetText->worldBoundingBox().center()},
        {"jackpot", machine.m_JackpotText->worldBoundingBox().center()},
        {"payTableButton", machine.m_PayTableButton->worldBoundingBox().center()},
        {"autoButton", cornerOf(*machine.m_AutoButton)},
        {"spinButton", cornerOf(*machine.m_SpinButton)},
        {"betTouch", cornerOf(*machine.m_BetTouchArea)},
        {"betList", machine.m_BetList->position()},
    };
    // The win counter by the middle of its foot, once it shows a number (of even digits, no commas).
    const engine::Rect win = drawnBox(*machine.m_WinCounter);
    places["winCounter"] = {win.center().x, win.y};
    const engine::Node& first = *machine.m_BetList->Item(0);
    if (const CVMText* text = betTextOf(*machine.m_BetList))
        places["betText"] = text->position() - first.contentSize().center();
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

// A named point where it was found and where it should stand.
struct PlacedAt {
    const char* what;
    engine::Vec2 at;
    engine::Vec2 expected;
};

// Each point where it should stand, exactly or within `within` of it (digits drawn about a point may stand
// half a point off it, as their widths fall; counters lay their digits on whole points).
inline void expectPlaced(std::initializer_list<PlacedAt> points, float within = 0) {
    for (const PlacedAt& point : points) {
        if (within == 0) {
            EXPECT_EQ(point.at, point.expected) << point.what;
            continue;
        }
        EXPECT_NEAR(point.at.x, point.expected.x, within) << point.what;
        EXPECT_NEAR(point.at.y, point.expected.y, within) << point.what;
    }
}

// The same for the console's places by their names in `consolePlaces`.
inline void expectPlaced(const CSlotBase& machine,
                         std::initializer_list<std::pair<std::string_view, engine::Vec2>> expected,
                         float within = 0) {
    const auto places = consolePlaces(machine);
    for (const auto& [name, at] : expected) {
        const auto place = places.find(name);
        if (place == places.end()) {
            ADD_FAILURE() << "no place named " << name;
            continue;
        }
        const std::string what{name};
        expectPlaced({{what.c_str(), place->second, at}}, within);
    }
}

// The bet and jackpot texts hidden, as digits of the title's stand in for them, in that size and colour.
inline void expectBetTextsHidden(const CSlotBase& machine, int size, engine::Color color) {
    for (const CVMText* text : {machine.m_JackpotText, machine.m_LineBetText, machine.m_TotalBetText}) {
        EXPECT_FALSE(text->isVisible());
        EXPECT_EQ(text->label()->fontSize(), size);
        EXPECT_EQ(text->label()->color(), color);
    }
}

}  // namespace test
