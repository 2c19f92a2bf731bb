// The console that each title builds: its bet list's entries, their figures, and whether the bet button's
// picture stands beside the bet area.
#include <gtest/gtest.h>

#include <optional>

#include "slot/slot_base.h"
#include "tests/support/machine/machine.h"
#include "titles/registry.h"
#include "ui/text.h"

namespace {

using engine::Color;
using engine::kBlack;
using engine::kWhite;

constexpr Color kCream{224, 225, 158};
constexpr Color kOrange{233, 82, 0};
constexpr Color kGold{253, 228, 15};
constexpr Color kGrey{208, 208, 208};

struct Console {
    int gameType;
    float gap;  // between two entries of the bet list
    // The figures of an entry, chosen or not, in their colours and size; none where the entries show digit
    // pictures.
    struct Figures {
        Color normal;
        Color selected;
        float fontSize;
    };
    std::optional<Figures> figures;
    bool betButton;
};

// clang-format off
const Console kConsoles[] = {
    {1,  2,  {{kOrange, kWhite, 38}}, true},                      // Varudoz
    {11, 10, {{kOrange, kWhite, 38}}, true},                      // Duvivo Zavud
    {14, 4,  {{kOrange, kOrange, 38}}, true},                     // Daruv ur Udivud
    {15, 13, {{{171, 128, 0}, kWhite, 38}}, true},                // Dazi Dazi
    {22, 11, {{{49, 0, 90}, kWhite, 38}}, true},                  // Zorud Ezudadi
    {37, 2,  {{kWhite, kGold, 38}}, true},                        // Zariz id Iziro
    {39, 2,  {{kWhite, kGold, 38}}, true},                        // Zorud Ezudadi 2
    {43, 12, {{kWhite, kGold, 33}}, true},                        // Vudoduda Zuved
    {50, 2,  {{kCream, kWhite, 26}}, true},                       // Zovuzore
    {51, 12, {{kWhite, kGold, 30}}, true},                        // Darizu
    {53, 2,  {{kCream, kWhite, 30}}, true},                       // Zarar ura Der
    {42, -5, {{kCream, kWhite, 29}}, false},                      // Duder Aza
    {55, 2,  {{kCream, kWhite, 23}}, false},                      // Zedodedi Rozaro
    {57, 7,  {{kCream, kWhite, 23}}, false},                      // Zozizo du duz Uzuz
    {61, 3,  {{kCream, kWhite, 23}}, false},                      // Dezide Zidori 7
    {74, 18, {{kCream, {239, 236, 0}, 23}}, false},               // Zedi Dare
    {76, -3, std::nullopt, false},                                // Ridaz Avor
    {46, 13, {{kBlack, kWhite, 29}}, false},                      // Zeved
    {49, 19, {{kCream, kWhite, 29}}, false},                      // Didu Roro
    {56, 19, {{kCream, kWhite, 29}}, false},                      // Zazedudu
    {69, 2,  std::nullopt, true},                                 // Rizuvivu Dere
    {83, 0,  std::nullopt, true},                                 // RivaZaduzuda
    {58, 13, {{kBlack, kWhite, 29}}, false},                      // Davuvor Idor
    {62, 6,  {{kBlack, kWhite, 29}}, false},                      // Vuvizo Voruraz
    {65, 24, {{kGrey, kWhite, 29}}, false},                       // Di Va Vuza
    {68, 16, {{kGrey, kWhite, 29}}, false},                       // Dedidi Dari
    {71, 2,  {{kGrey, kWhite, 29}}, false},                       // Riru Zavavu
    {78, 28, {{kGrey, kWhite, 29}}, false},                       // Davudu Duvaz
};
// clang-format on

// The figure written on a bet list entry, if it shows one.
const CVMText* figureOf(const engine::Node& entry) {
    for (const auto& child : entry.children())
        if (const auto* text = dynamic_cast<const CVMText*>(child.get()); text && text->isVisible())
            return text;
    return nullptr;
}

class Consoles : public test::MachineStage {};

TEST_F(Consoles, EachTitleBuildsItsOwnBetListAndBetButton) {
    for (const Console& console : kConsoles) {
        const slot::Title* title = titles::find(console.gameType);
        ASSERT_NE(title, nullptr) << console.gameType;
        SCOPED_TRACE(title->folder);
        enter(*title);
        const auto& slot = dynamic_cast<const CSlotBase&>(room());
        EXPECT_FLOAT_EQ(betEntryGap(title->folder + "-bet-list"), console.gap);
        const engine::Node* first = slot.m_BetList->Item(0);
        const engine::Node* second = slot.m_BetList->Item(1);
        EXPECT_EQ(slot.m_BetButton != nullptr, console.betButton) << "the bet button's picture";
        const CVMText* chosen = figureOf(*first);  // the lowest bet is taken on entering
        const CVMText* other = figureOf(*second);
        ASSERT_EQ(chosen != nullptr, console.figures.has_value());
        if (console.figures) {
            EXPECT_EQ(chosen->label()->color(), console.figures->selected);
            EXPECT_EQ(other->label()->color(), console.figures->normal);
            EXPECT_FLOAT_EQ(other->label()->fontSize(), console.figures->fontSize);
        }
        leave();
    }
}

// The hero titles write the line bet in cream; Dodez Orivare writes its bar's texts in white.
TEST_F(Consoles, TheHeroTitlesWriteTheLineBetInCream) {
    for (const auto& [gameType, colour] : {std::pair{58, kCream},
                                           {62, kCream},
                                           {65, kCream},
                                           {68, kCream},
                                           {71, kCream},
                                           {78, kCream},
                                           {72, kWhite}}) {
        const slot::Title* title = titles::find(gameType);
        ASSERT_NE(title, nullptr) << gameType;
        SCOPED_TRACE(title->folder);
        enter(*title);
        EXPECT_EQ(dynamic_cast<const CSlotBase&>(room()).m_LineBetText->label()->color(), colour);
        leave();
    }
}

}  // namespace
