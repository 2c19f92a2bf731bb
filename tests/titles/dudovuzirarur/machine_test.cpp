#include "titles/dudovuzirarur/machine.h"

#include <gmock/gmock.h>

#include <map>
#include <sstream>
#include <string>

#include "core/free_spins.h"
#include "core/jackpot_party.h"
#include "core/misc_func.h"
#include "core/notification_center.h"
#include "core/user_info.h"
#include "engine/audio.h"
#include "engine/files.h"
#include "engine/sprite_frame.h"
#include "engine/texture.h"
#include "hud/game_top.h"
#include "hud/spinathon_layout.h"
#include "popups/win/custom_jackpot.h"
#include "tests/support/console_places.h"
#include "tests/support/draw_order.h"
#include "tests/support/machine/machine.h"
#include "tests/support/party.h"
#include "ui/popup_manager.h"

namespace dudovuzirarur {
namespace {

// The stored tables as listed ("." a blank, "W" the doubling wild): columns 0 and 4, 1 and 3, then 2.
// clang-format off
const std::pair<const StripTable*, std::array<const char*, 3>> kListed[]{
    {&kStoredNormal1, {
        "1 . 9 . W . 1 . 8 . 9 . 4 . 9 . 3 . 8 . W W W . 5 . 8 . 5 . 4 . 3 . 8 . 2 . 8 . 5 . 6 . 2 . 6 . 8 . 3 . 2 . 5 . 9 . 6 . 4 . 9 . 5 . 3 . 6 . 4 . 9 . 6 . 9 . 8 .",
        "1 1 . W W . 1 . 5 . 1 . 4 . 8 . 3 . 9 . W W W . 4 . 8 . 1 . 6 . 3 . 9 . 2 . 9 . 9 . 5 . 2 . 3 . 9 . 4 . 6 . 2 . 4 . 9 . 4 . 8 . 5 . 3 . 2 . 6 . 8 . 6 . 5 . 6 .",
        "1 1 1 . W . 1 . 8 . 1 . 4 . 8 . 3 . 8 . W W W . 6 . 8 . 5 . 4 . 5 . 9 . W . 8 . 9 . 6 . 2 . 3 . 9 . 4 . 2 . 5 . 6 . 9 . 6 . 9 . 5 . 3 . 2 . 6 . 4 . 5 . 3 . 8 .",
    }},
    {&kStoredNormal2, {
        "1 . 9 . W . 1 . 8 . 1 . 9 . 4 . 5 . 8 . W W W . 5 . 8 . 5 . 4 . 3 . 8 . 2 . 8 . 1 . 6 . 2 . 6 . 8 . 3 . 2 . 5 . 9 . 6 . 1 . 9 . 1 . 3 . 6 . 4 . 9 . 6 . 9 . 8 .",
        "1 1 . W W . 1 . 5 . 1 1 . 4 . 3 . 1 1 . W . 5 . 4 . 8 . 1 . 8 . 3 . 9 . 2 . 9 . 1 . 5 . 2 . 3 . 9 . 4 . 6 . 2 . 4 . 9 . 1 1 . W W . 3 . 2 . 6 . 8 . 6 . W . 6 .",
        "1 . 9 . W . 1 . 8 . 1 . 9 . 4 . 5 . 8 . W W W . 6 . 8 . 5 . 4 . 5 . 9 . W . 8 . 1 . 6 . 2 . 3 . 9 . 4 . 2 . 5 . 6 . 9 . 6 . 9 . 1 . 3 . 2 . 6 . 2 . 5 . 3 . 8 .",
    }},
    {&kStoredFree1, {
        "1 . 9 . W . 1 . 8 . 1 . 9 . W . 3 . 8 . W W W . 5 . 8 . 9 . 4 . 3 . W . 9 . 8 . 5 . 6 . W . 3 . 8 . 4 . W . 6 . 2 . 9 . 1 . 9 . 5 . 3 . 6 . 4 . 5 . 6 . W . 4 .",
        "1 1 . W W . 1 . 8 . 1 1 . W W . 3 . 9 . W W W . 4 . 8 . 1 . 6 . 4 . 9 . 8 . 9 . 9 . 5 . 4 . 3 . 8 . 4 . 5 . 6 . 2 . 9 . 1 1 . W W . 3 . 8 . 6 . 5 . 6 . 8 . 5 .",
        "1 1 1 . W . 1 . 9 . 1 1 1 . W . 5 . 8 . W W W . 4 . 3 . 1 . 6 . 4 . W . 8 . 8 . 9 . 6 . W . 3 . 9 . 4 . W . 9 . 2 . 9 . 9 . 8 . 5 . 3 . 6 . 6 . 5 . 6 . W . 8 .",
    }},
    {&kStoredFree2, {
        "1 . 9 . W . 1 . 8 . 1 . 9 . W . 3 . 8 . W W W . 5 . 8 . 1 . 4 . 3 . W . 9 . 8 . 5 . 6 . W . 3 . 8 . 4 . W . 6 . 1 . 9 . 1 . 9 . 5 . 3 . 6 . 4 . 5 . 6 . W . 4 .",
        "1 1 . W W . 1 . 8 . 1 1 . W W . 3 . 9 . W W W . 4 . 8 . 1 . 6 . 4 . 9 . 8 . 9 . 9 . 5 . 4 . 3 . 8 . 4 . 5 . 6 . 1 . 9 . 1 1 . W W . 3 . 8 . 6 . 5 . 6 . 8 . 5 .",
        "1 . 9 . W . 1 . 9 . 1 1 1 . W . 5 . 8 . W W W . 4 . 3 . 1 . 6 . 4 . W . 8 . 8 . 9 . 6 . W . 3 . 9 . 4 . 5 . 9 . 1 . 9 . 9 . 8 . 5 . 3 . 6 . 6 . 5 . 6 . W . 8 .",
    }},
};
// clang-format on

std::vector<int> listed(const char* text) {
    std::vector<int> symbols;
    std::istringstream in(text);
    for (std::string word; in >> word;)
        symbols.push_back(word == "." ? Blank : word == "W" ? Wild2x : std::stoi(word));
    return symbols;
}

// Position k of a strip is stored entry (83 - k) mod 80.
TEST(DudovuziRarurRules, StripsAreTheListedTablesReadFromEntryEightyThreeDown) {
    for (const auto& [stored, columns] : kListed) {
        for (int column = 0; column < kReels; ++column) {
            const int listedRow = column == 2 ? 2 : column % 4 == 0 ? 0 : 1;
            EXPECT_EQ(std::vector<int>((*stored)[column].begin(), (*stored)[column].end()),
                      listed(columns[listedRow]))
                << column;
        }
    }
    EXPECT_EQ(kNormalStrips1[0][0], Blank);
    EXPECT_EQ(kNormalStrips1[0][3], Jackpot);
    EXPECT_EQ(kNormalStrips1[0][4], kStoredNormal1[0][79]);
    for (int column = 0; column < kReels; ++column)
        EXPECT_EQ(std::ranges::count(kFreeStrips2[column], Scatter), 0) << column;
}

TEST(DudovuziRarurRules, LinesAreTheListedOnesOnThePayRows) {
    const char* listed[] = {"MMMMM", "TTTTT", "BBBBB", "TMBMT", "BMTMB", "TTMTT", "BBMBB", "MBBBM",
                            "MTTTM", "TMMMT", "BMMMB", "TMTMT", "BMBMB", "MTMTM", "MBMBM", "MMTMM",
                            "MMBMM", "TBTBT", "BTBTB", "MTBTM", "MBTBM", "TTBTT", "BBTBB", "TBBBT",
                            "BTTTB", "TBMBT", "BTMTB", "TTTMT", "BBBMB", "MMMBM"};
    ASSERT_EQ(kLines.size(), std::size(listed));
    for (std::size_t line = 0; line < kLines.size(); ++line) {
        slot::PayLine rows{};
        for (int column = 0; column < kReels; ++column)
            rows[column] = kFirstPayRow + std::string_view("BMT").find(listed[line][column]);
        EXPECT_EQ(kLines[line], rows) << "line " << line;
    }
}

TEST(DudovuziRarurRules, LinesPayTheBestReadingTimesTheirWilds) {
    const std::pair<slot::PayLine, LinePay> cases[]{
        // The blank stops the count: three sevens doubled.
        {{Seven, Wild2x, Seven, Blank, Seven}, {Seven, 3, 9, 2}},
        // The own reading stops at the cherry; any fruit counts all five.
        {{Wild2x, Wild2x, Lemon, Cherry, Lemon}, {AnyFruit, 5, 10, 4}},
        {{Wild2x, Wild2x, Wild2x, Wild2x, Wild2x}, {Wild2x, 5, 110, 10}},
        {{TripleBar, DoubleBar, SingleBar, Cherry, Cherry}, {AnyBar, 3, 1, 0}},
        {{TripleBar, TripleBar, TripleBar, DoubleBar, Blank}, {TripleBar, 3, 7, 0}},
        {{Seven, Seven, Lemon, Lemon, Lemon}, {Seven, 2, 1, 0}},
        {{Lemon, Lemon, Cherry, Blank, Blank}, {AnyFruit, 3, 1, 0}},
        {{Lemon, Lemon, Seven, Seven, Seven}, {Lemon, 2, 0, 0}},
        // Leading wilds pay as wilds when that pays more than the symbol after them.
        {{Wild2x, Wild2x, Wild2x, Cherry, Blank}, {Wild2x, 3, 11, 6}},
        // Every code from 100 on is a wild, worth its last digit, in the classes too.
        {{Wild, TripleBar, DoubleBar, SingleBar, Blank}, {AnyBar, 4, 3, 0}},
        {{103, Lemon, Cherry, Blank, Blank}, {AnyFruit, 3, 1, 3}},
    };
    for (const auto& [line, pay] : cases) EXPECT_EQ(evaluateLine(line), pay) << testing::PrintToString(line);
    for (const int first : {Jackpot, Scatter, Blank})
        EXPECT_EQ(evaluateLine(slot::PayLine{first, Wild2x, Wild2x, Wild2x, Wild2x}).total(), 0) << first;
    EXPECT_EQ(testPay(slot::PayLine{TripleBar, DoubleBar, SingleBar, Blank, Blank}), 0)
        << "steering's test skips the classes";
}

TEST(DudovuziRarurRules, SymbolsAndScattersPayByTheirCountAndTheCountUpStepsDown) {
    EXPECT_EQ(jackpotSymbolPay(2), 0);
    EXPECT_EQ(jackpotSymbolPay(3), 30);
    EXPECT_EQ(jackpotSymbolPay(9), 30000);
    EXPECT_EQ(freeSpinsFor(2), 0);
    EXPECT_EQ(freeSpinsFor(3), 5);
    EXPECT_EQ(freeSpinsFor(5), 15);
    EXPECT_EQ(kTiers.tier(8, true), 0);
    // 1234 counts in eleven steps of 100, twelve of 10 and fourteen of 1; 25 in one of 10 and fifteen of 1.
    for (const auto& [amount, frames] : {std::pair<Money, int>{1234, 37}, {25, 16}}) {
        int count = 0;
        for (Money left = amount; left > 0; ++count) left -= countUpStep(left);
        EXPECT_EQ(count, frames) << amount;
    }
}

// Stored tables are read from entry 83 down: position k holds entry (83 - k) mod 80.
TEST(DudovuziRarurRules, StripsArePlayedFromTheirStoredOrder) {
    EXPECT_EQ(kNormalStrips1[0][0], kStoredNormal1[0][3]);
    EXPECT_EQ(kNormalStrips1[0][3], kStoredNormal1[0][0]);
    EXPECT_EQ(kNormalStrips1[0][4], kStoredNormal1[0][79]);
    for (const StripTable* strips : {&kNormalStrips1, &kNormalStrips2, &kFreeStrips1, &kFreeStrips2}) {
        EXPECT_EQ((*strips)[4], (*strips)[0]);
        EXPECT_EQ((*strips)[3], (*strips)[1]);
    }
    // The chances' rests: three wilds on columns 1 and 3, three jackpot symbols in the centre.
    for (int row = kFirstPayRow; row <= kLastPayRow; ++row) {
        EXPECT_EQ(kNormalStrips1[1][60 + row], Wild2x);
        EXPECT_EQ(kNormalStrips1[3][60 + row], Wild2x);
        EXPECT_EQ(kNormalStrips1[2][0 + row], Jackpot);
    }
    EXPECT_EQ(std::ranges::count(kFreeStrips2[0], Scatter) + std::ranges::count(kFreeStrips2[1], Scatter) +
                  std::ranges::count(kFreeStrips2[2], Scatter),
              0);
}

// A column resting at p shows strip positions p to p + 4 from the bottom; the pay rows are p + 1 to p + 3.
constexpr slot::Stops kLoss{5, 5, 12, 5, 5};

class DudovuziRarur : public test::Machine<CDudovuziRarur, title> {
protected:
    Money bets(Money count) const { return count * machine().m_LineBet; }
    slot::Window shown() const { return machine().m_IndividualReelWindow; }
    slot::Window windowAt(const slot::Stops& rests) const {
        return machine().m_ReelArray.window(rests, kRows);
    }
    // The next spin rests where the strips then in play show a window that `wanted` takes.
    // Unless `required`, a spin on strips without such a window rests as drawn last.
    void forceWhere(std::function<bool(const slot::Window&)> wanted, bool required = true) {
        MachineStage::forceWhere(std::move(wanted), kRows, required);
    }
    static bool pays(const slot::Window& window) {
        return std::ranges::any_of(kLines, [&](const slot::PayLine& line) {
            return evaluateLine(slot::LineSymbols(window, line)).pay > 0;
        });
    }
    static int count(const slot::Window& window, int symbol) { return payRowCount(window, symbol); }
    void forceLoss() {
        forceWhere(
            [](const slot::Window& w) { return !pays(w) && count(w, Jackpot) < 3 && count(w, Scatter) < 3; });
    }
    void lose(int spins) {
        for (int i = 0; i < spins; ++i) forceLoss();
    }
    // Three scatters start free spins, of which only the first pays, and that without wilds.
    void startSeriesWonByItsFirstSpin() {
        forceWhere([](const slot::Window& w) { return count(w, Scatter) == 3 && count(w, Jackpot) < 3; });
        forceWhere([](const slot::Window& w) {
            return pays(w) && count(w, Wild) + count(w, Wild2x) == 0 && count(w, Scatter) < 3 &&
                   count(w, Jackpot) < 3;
        });
        lose(freeSpinsFor(3) - 1);
        startSpin();
    }
    // Three scatters win free spins, which lose; played up to the frame that starts the first of them.
    void playUntilTheFirstFreeSpin() {
        forceWhere([](const slot::Window& w) { return count(w, Scatter) == 3 && count(w, Jackpot) < 3; });
        lose(5);
        startSpin();
        playUntil([&] {
            return machine().m_FreeSpinMode && machine().m_AllWinsMultiplier >= 2 &&
                   machine().m_SpinState == slot::SpinState::Spinning;
        });
    }
    // Once a series has ended nothing of its intros and fires is left on the cabinet, and the base game's
    // controls and labels are back.
    void expectNoIntroLeft() const {
        const CDudovuziRarur& m = machine();
        for (const CSlotIcon* effect : {m.m_StartText, m.m_ResultText, m.m_LedEffect, m.m_SideFireLeft,
                                        m.m_SideFireRight, m.m_OffFireLeft, m.m_OffFireRight})
            EXPECT_EQ(effect, nullptr);
        for (const engine::Node* shown : std::initializer_list<const engine::Node*>{
                 m.m_Congratulations, m.m_BonusInLabel, m.m_BonusInLabel2, m.m_IntroScatters, m.m_IntroSpins,
                 m.m_ResultTotal, m.m_VideoBonus, m.m_BonusPotLabel})
            EXPECT_FALSE(shown->isVisible());
        for (const engine::Node* shown : std::initializer_list<const engine::Node*>{
                 m.m_SpinButton, m.m_AutoButton, m.m_MaxBetButton, m.m_WinLabel, m.m_VideoNormal})
            EXPECT_TRUE(shown->isVisible());
        EXPECT_FALSE(m.m_FreeSpinPanel->isVisible());
        EXPECT_FALSE(m.m_IconObserverLeft->isLoopingAniNow());
        EXPECT_FALSE(m.m_IconObserverRight->isLoopingAniNow());
        EXPECT_EQ(m.m_FreeSpinMode, 0);
    }
    // How often the event log has had `text`.
    int logged(const std::string& text) const {
        const std::string log = engine::readFile(phone.webLogPath()).value_or("");
        int times = 0;
        for (std::size_t at = log.find(text); at != std::string::npos; at = log.find(text, at + 1)) ++times;
        return times;
    }
};

// A symbol made for a hit plays at the columns' 0.4 s a picture; one made plainly stands still.
TEST_F(DudovuziRarur, ANewHitSymbolPlaysAtTheColumnsPace) {
    const engine::Ref<CSlotIcon> hit = machine().GetIconObjectByIDExt(Seven, true);
    const engine::Ref<CSlotIcon> plain = machine().GetIconObjectByIDExt(Seven, false);
    ASSERT_TRUE(hit && plain);
    EXPECT_EQ(machine().GetIconObjectByIDExt(AnyBar, true), nullptr);
    machine().m_MachineLayer->addChild(hit);
    machine().m_MachineLayer->addChild(plain);
    const std::vector<int> changes = pictureChanges(*hit, 120);
    ASSERT_GE(changes.size(), 3u);
    for (std::size_t i = 1; i < changes.size(); ++i) EXPECT_EQ(changes[i] - changes[i - 1], 24) << i;
    EXPECT_TRUE(pictureChanges(*plain, 60).empty());
}

// Each symbol is drawn from its own sheet in the icon folder; the pay table's classes and unknown codes have
// none.
TEST_F(DudovuziRarur, TheSymbolsPicturesComeFromTheIconFolderByTheirNames) {
    const std::pair<int, const char*> named[]{
        {Jackpot, "jackpot"}, {Scatter, "scatter"}, {Seven, "7"},
        {TripleBar, "3bar"},  {DoubleBar, "2bar"},  {SingleBar, "1bar"},
        {Lemon, "lemon"},     {Cherry, "cherry"},   {Wild2x, "2xwild"},
    };
    for (const auto& [symbol, name] : named) {
        const engine::Ref<CSlotIcon> icon = machine().GetIconObjectByIDExt(symbol, false);
        ASSERT_TRUE(icon && icon->texture()) << symbol;
        EXPECT_THAT(icon->texture()->path(),
                    testing::HasSubstr(std::string("dudovuzirarur/icon/") + name + "."))
            << symbol;
    }
    for (const int none : {int{AnyBar}, int{AnyFruit}, 11, 101})
        EXPECT_EQ(machine().GetIconObjectByIDExt(none, false), nullptr);
}

// Each column stands 139 points right of the one before, from 145, with cells of 110 x 96 whose rows overlap
// to stand 46 apart, row 0 from 154; the window shows the three pay rows, from 200 to 388, so that a symbol
// between blank stops fills it and its neighbours beyond the blanks peep in at its edges.
TEST_F(DudovuziRarur, TheColumnsShowTheirPayRowsFortySixPointsApart) {
    const CDudovuziRarur& m = machine();
    int placed = 0;
    for (int column = 0; column < kReels; ++column) {
        for (int row = 0; row < kRows; ++row) {
            const CSlotIcon* icon = m.m_IndividualReelIcon[column][row];
            if (!icon || m.m_IndividualReelWindow[column][row] == Blank) continue;
            const engine::Vec2 centre = icon->worldBoundingBox().center();
            EXPECT_NEAR(centre.x, 200 + 139 * column, 0.5f) << column << "," << row;
            EXPECT_NEAR(centre.y, 202 + 46 * row, 0.5f) << column << "," << row;
            ++placed;
        }
    }
    EXPECT_GT(placed, 5);
    const engine::Rect clip = m.m_ReelClip->clipRect();
    const engine::Vec2 bottom = m.m_ReelClip->convertToWorldSpace({clip.x, clip.y});
    EXPECT_NEAR(bottom.y, 200, 0.5f);
    EXPECT_NEAR(clip.height, 188, 0.5f);
    EXPECT_LE(bottom.x, 145);
    EXPECT_GE(bottom.x + clip.width, 145 + 4 * 139 + 110);
    screenshot("dudovuzirarur-columns");
}

// Its start lets go of the last spin's effect sheets.
TEST_F(DudovuziRarur, ALossRunsTheShortQueueAndShowsTheWindowAsPlayed) {
    screenshot("dudovuzirarur-rest");
    engine::SpriteFrameCache& frames = engine::SpriteFrameCache::instance();
    const std::vector<std::string> sheets{"payout_mobile.plist", "bonus/3x_fire_loop.plist",
                                          "bonus/4X_in_all_wins_Render.plist",
                                          "bonus/Jackpot_R_Render.plist"};
    for (const std::string& sheet : sheets) ASSERT_FALSE(frames.addSheet(machine().Path(sheet)).empty());
    forceLoss();
    startSpin();
    for (const std::string& sheet : sheets) EXPECT_FALSE(frames.hasSheet(machine().Path(sheet))) << sheet;
    playOut();
    expectBooksAgree();
    ASSERT_EQ(traces.size(), 1u);
    EXPECT_EQ(traces[0].window, shown());
    EXPECT_EQ(traces[0].window, windowAt(machine().m_Targets));
    EXPECT_FALSE(machine().m_LogicController.isRunLock());
}

// The steps count from the frame in which the last column stops, each from the frame in which the one before
// it ended where it follows that one in the frame's order: the win shows a frame after the stop, the balance
// ten after it, and after two pauses of thirty, a short one of fifteen and the last step's thirty the machine
// is free. The queue ticks on beneath a popup, which only the next spin waits for.
TEST_F(DudovuziRarur, APlainWinsStepsCountFromTheFrameOfTheStop) {
    const auto plainWin = [this] {
        forceWhere([](const slot::Window& w) {
            return pays(w) && count(w, Wild) + count(w, Wild2x) == 0 && count(w, Jackpot) < 3 &&
                   count(w, Scatter) < 3;
        });
    };
    plainWin();
    startSpin();
    playOut();
    ASSERT_EQ(finished.size(), 1u);
    const slot::SpinTimeline& at = finished[0].at;
    ASSERT_TRUE(at.reels.back() && at.shown && at.credited && at.free);
    EXPECT_EQ(*at.shown - *at.reels.back(), 1);
    EXPECT_EQ(*at.credited - *at.shown, 10);
    EXPECT_EQ(*at.free - *at.credited, 30 + 31 + 15 + 31);

    plainWin();
    startSpin();
    playUnderAPopup([&] {
        const int stop = framesUntil([&] { return machine().m_Directions.isOn(CDudovuziRarur::kWinproc); });
        const int shown =
            framesUntil([&] { return machine().m_Directions.isOn(CDudovuziRarur::kRunMoneyShow); });
        const int credited =
            framesUntil([&] { return !machine().m_Directions.isOn(CDudovuziRarur::kRunMoneyShow); });
        const int free = framesUntil([&] { return !machine().m_LogicController.isRunLock(); });
        EXPECT_GT(stop, 0);
        EXPECT_EQ(shown, 1);
        EXPECT_EQ(credited, 10);
        EXPECT_EQ(free, 30 + 31 + 15 + 31);
    });
    playOut();
}

// The last step of every spin, a plain win's too, lets go of the pictures that nothing shows any more.
TEST_F(DudovuziRarur, TheLastStepLetsGoOfUnusedPictures) {
    forceWhere(
        [](const slot::Window& w) { return pays(w) && count(w, Jackpot) < 3 && count(w, Scatter) < 3; });
    startSpin();
    playUntil([&] { return machine().m_LogicController.isRunLock(); });
    const std::string unused = "common/loading/gameloading/loading_pirate.png";
    ASSERT_TRUE(engine::TextureCache::instance().load(unused));
    playUntil([&] { return !machine().m_LogicController.isRunLock(); });
    EXPECT_FALSE(engine::TextureCache::instance().find(unused));
    playOut();
}

// The first spin after the machine opens plays the first normal strips; after it either set comes about as
// often, and only the first brings chances, a synchronised stop's to its slow spin sound. Every fourth spin
// here is played as if the machine had just opened.
TEST_F(DudovuziRarur, TheFirstSpinPlaysTheFirstStripsAndOnlyTheyBringChances) {
    const auto plays = [this](const StripTable& strips) {
        for (int reel = 0; reel < kReels; ++reel) {
            for (int at = 0; at < kStripLength; ++at) {
                if (machine().m_ReelArray.at(reel, at) != strips[reel][at]) return false;
            }
        }
        return true;
    };
    std::array<int, 3> spins{};
    int chances = 0;
    for (int spin = 0; spin < 200; ++spin) {
        const bool first = spin % 4 == 0;
        machine().m_FirstSpin = first;
        forceLoss();
        startSpin();
        const int set = machine().m_NormalStripSet;
        const int kind = machine().m_LogicController.getRandChance();
        if (first) {
            EXPECT_EQ(set, 1) << spin;
        }
        EXPECT_TRUE(plays(set == 2 ? kNormalStrips2 : kNormalStrips1)) << spin;
        if (kind != CDudovuziRarur::kNoChance) {
            EXPECT_EQ(set, 1) << spin;
            ++chances;
        }
        ++spins[set];
        playOut();
        ASSERT_FALSE(finished.empty());
        const bool slow = !test::soundFrames(finished.back().at, "snd_spin_reel_slow.mp3").empty();
        EXPECT_EQ(slow, kind == CDudovuziRarur::kSyncChance) << spin;
    }
    EXPECT_GT(spins[1], 100);
    EXPECT_GT(spins[2], 50);
    EXPECT_GT(chances, 0);
}

// A chance forces its columns 0.05 s, three frames, after they hand over where they would rest.
TEST_F(DudovuziRarur, AChanceIsForcedThreeFramesAfterTheColumnsHandOver) {
    std::optional<int> frames;
    for (int spin = 0; spin < 400 && !frames; ++spin) {
        startSpin();
        const int handOver =
            framesUntil([&] { return machine().m_ChanceDelayFrames > 0 || !machine().IsBusy(); });
        if (machine().m_ChanceDelayFrames > 0)
            frames = framesUntil([&] { return machine().m_ChanceDelayFrames == 0; });
        ASSERT_LT(handOver, 1000);
        playOut();
    }
    ASSERT_TRUE(frames) << "no chance in 400 spins";
    EXPECT_EQ(*frames, 3);
}

// A chance starts every column's count over: the forced ones land first, at three frames a step and the
// usual seven steps apart; the others first turn a whole strip, 80 steps, then count down at two frames a
// step, each landing 10 bounce frames after it reaches its stop. From the first step after the chance:
// forced column c at 3 x (11 + 7c) + 12 frames, held column c at 2 x (91 + 7c) + 10.
TEST_F(DudovuziRarur, AChanceStartsEveryColumnsCountOverAndTheHeldOnesTurnAWholeStripFirst) {
    const auto expected = [](std::initializer_list<int> forced) {
        std::array<int, kReels> at{};
        for (int c = 0; c < kReels; ++c)
            at[c] =
                std::ranges::find(forced, c) != forced.end() ? 3 * (11 + 7 * c) + 12 : 2 * (91 + 7 * c) + 10;
        return at;
    };
    const struct {
        int kind;
        std::array<int, kReels> at;
    } kCases[]{{CDudovuziRarur::kWildChance, expected({1, 3})},
               {CDudovuziRarur::kJackpotChance, expected({2})}};
    for (const auto& [kind, at] : kCases) {
        startSpin();
        machine().m_NormalStripSet = 1;
        machine().m_LogicController.setRandChance(kind);
        // The frames played after the spin's first; the columns step in every third frame of its timeline.
        int forcedAt = 1 + framesUntil([&] { return machine().m_ChanceDelayFrames > 0; });
        forcedAt += framesUntil([&] { return machine().m_ChanceDelayFrames == 0; });
        const int firstStep = forcedAt - forcedAt % 3 + 3;
        playOut();
        const slot::SpinTimeline& timeline = finished.back().at;
        for (int c = 0; c < kReels; ++c) {
            ASSERT_TRUE(timeline.reels[c]) << kind << " column " << c;
            EXPECT_EQ(*timeline.reels[c] - firstStep, at[c]) << kind << " column " << c;
        }
    }
}

// A chance forces some columns to its rest; the others, though it holds them a whole turn, rest where they
// would have rested: handed over at count 994, column c had 6 + 7c steps still to move.
TEST_F(DudovuziRarur, AChanceLeavesTheColumnsItDoesNotForceWhereTheyWouldHaveRested) {
    const struct {
        int kind;
        std::initializer_list<int> forced;
        int rest;
    } kCases[]{{CDudovuziRarur::kWildChance, {1, 3}, 60}, {CDudovuziRarur::kJackpotChance, {2}, 0}};
    for (const auto& [kind, forced, rest] : kCases) {
        startSpin();
        machine().m_NormalStripSet = 1;
        machine().m_LogicController.setRandChance(kind);
        framesUntil([&] { return machine().m_ChanceDelayFrames > 0; });
        slot::Stops natural{};
        for (int c = 0; c < kReels; ++c)
            natural[c] =
                std::ranges::find(forced, c) != forced.end()
                    ? rest
                    : slot::wrap(machine().m_Reels->column(c).startIndex() + 6 + 7 * c, kStripLength);
        EXPECT_EQ(machine().m_Targets, natural) << kind;
        playOut();
        for (int c = 0; c < kReels; ++c)
            EXPECT_EQ(machine().m_Reels->column(c).startIndex(), natural[c]) << kind << " column " << c;
    }
}

// The columns that a drawn chance is for land with the bonus stop sound, each as its bounce is readied, 21
// frames before it rests; the others with the usual one. A synchronised stop has none.
TEST_F(DudovuziRarur, AChancesOwnColumnsLandWithTheBonusStopSound) {
    const std::map<int, std::vector<int>> kBonusColumns{{CDudovuziRarur::kWildChance, {1, 3}},
                                                        {CDudovuziRarur::kJackpotChance, {2}},
                                                        {CDudovuziRarur::kSyncChance, {}}};
    std::map<int, bool> seen;
    for (int spin = 0; spin < 1000 && seen.size() < kBonusColumns.size(); ++spin) {
        startSpin();
        const int kind = machine().m_LogicController.getRandChance();
        playOut();
        if (!kBonusColumns.contains(kind) || seen[kind]) continue;
        seen[kind] = true;
        const slot::SpinTimeline& timeline = finished.back().at;
        std::vector<int> expected;
        for (const int c : kBonusColumns.at(kind)) {
            ASSERT_TRUE(timeline.reels[c]) << kind << " column " << c;
            expected.push_back(*timeline.reels[c] - 21);
        }
        EXPECT_EQ(test::soundFrames(timeline, "snd_stop_reel_bonus.mp3"), expected) << kind;
        EXPECT_EQ(test::soundFrames(timeline, "snd_stop_reel.mp3").size(), kReels - expected.size()) << kind;
    }
    EXPECT_EQ(seen.size(), kBonusColumns.size()) << "not every chance came";
}

// A chance's re-draw moves only the columns that it does not force, each by one fine draw from its last
// target, in column order; a synchronised stop's moves every column by one draw alike.
TEST_F(DudovuziRarur, AChancesRedrawMovesTheFreeColumnsByADrawEach) {
    CDudovuziRarur& m = machine();
    const struct {
        void (CDudovuziRarur::*redraw)(slot::Stops&);
        slot::Stops before;
    } kCases[]{{&CDudovuziRarur::controlNextRetryWildChance, {7, 60, 30, 60, 79}},
               {&CDudovuziRarur::controlNextRetryCenterChance, {7, 41, 0, 50, 79}}};
    for (const auto& [redraw, before] : kCases) {
        m.m_ChanceStops = before;
        slot::Stops tops = before;
        core::Random copy = core::random();
        slot::Stops expected = before;
        for (int c = 0; c < kReels; ++c) {
            if (before[c] != 60 && before[c] != 0)
                expected[c] = (before[c] + slot::fineDraw(copy)) % kStripLength;
        }
        (m.*redraw)(tops);
        EXPECT_EQ(tops, expected);
        EXPECT_EQ(m.m_ChanceStops, expected);
        EXPECT_EQ(core::random().next(), copy.next()) << "one draw per free column";
    }
    slot::Stops tops{};
    m.m_Reels->BonusEnterChance3Reserve(tops);
    const slot::Stops before = tops;
    core::Random copy = core::random();
    const int moved = slot::fineDraw(copy) % kStripLength;
    m.controlNextRetryChance(tops);
    for (int c = 0; c < kReels; ++c) EXPECT_EQ(tops[c], slot::wrap(before[c] + moved, kStripLength)) << c;
    EXPECT_EQ(core::random().next(), copy.next());
}

// A hit ratio that cuts every hit re-draws a wild chance's free columns until no line pays, its wilds held;
// a jackpot chance is never steered for hits, and keeps its three jackpot symbols as drawn.
TEST_F(DudovuziRarur, AChanceIsSteeredForHitsOnlyWhereItsKindAllows) {
    CDudovuziRarur& m = machine();
    m.m_NormalStripSet = 1;
    m.UpdateReelArray();
    m.m_SlotProfitRatio1 = 0;
    m.m_SlotProfitRatio2 = slot::kNeutralRatio;
    const struct {
        int kind;
        slot::Stops tops;
        bool steered;
    } kCases[]{{CDudovuziRarur::kWildChance, {0, 60, 0, 60, 0}, true},
               {CDudovuziRarur::kJackpotChance, {5, 5, 0, 5, 5}, false}};
    for (auto [kind, before, steered] : kCases) {
        // A first column on which the window pays.
        for (int shift = 0; shift < kStripLength && !m.CheckIfHitReel(before); ++shift)
            before[0] = (before[0] + 1) % kStripLength;
        ASSERT_TRUE(m.CheckIfHitReel(before)) << kind;
        m.m_LogicController.setRandChance(kind);
        m.m_ChanceStops = before;
        slot::Stops tops = before;
        m.ControlWinningRateIndividual(tops);
        EXPECT_EQ(m.CheckIfHitReel(tops), !steered) << kind;
        if (steered) {
            EXPECT_EQ(tops[1], 60);
            EXPECT_EQ(tops[3], 60);
        } else {
            EXPECT_EQ(tops, before) << kind;
        }
    }
    m.m_LogicController.setRandChance(CDudovuziRarur::kNoChance);
}

// A negative count drops so many jackpots in a hundred: a plain spin reads one fine draw for it, a chance a
// mixed one. Three columns showing three jackpot symbols each make the top jackpot at rest 0.
TEST_F(DudovuziRarur, ANegativeCountDropsAPlainSpinsJackpotOnAFineDraw) {
    CDudovuziRarur& m = machine();
    m.m_ServerRates.jackpotRetryCount = -50;
    for (int c = 0; c < kReels; ++c) {
        for (int row = 1; row <= 3; ++row) m.m_ReelArray.at(c, row) = c < 3 ? Jackpot : Blank;
    }
    const slot::Stops jackpot{};
    ASSERT_TRUE(m.CheckIfJackPot(jackpot));
    // A seed on which the fine draw drops the jackpot and a mixed one would keep it.
    int seed = 0;
    for (;; ++seed) {
        core::Random fine(seed);
        core::Random mixed(seed);
        if (slot::fineDraw(fine) % 100 < 50 && mixed.mixedBelow(100) >= 50) break;
    }
    core::random().seed(seed);
    slot::Stops tops = jackpot;
    EXPECT_FALSE(m.ControlJackpotRetry(tops));
    EXPECT_NE(tops, jackpot);
}

// A free spin after two retriggers draws afresh until it shows no trigger, through the jackpot's control and
// the rate's alike, though the rate's is off in free spins; one retrigger earlier the trigger stands.
TEST_F(DudovuziRarur, AfterTwoRetriggersAFreeSpinLandsNoTrigger) {
    CDudovuziRarur& m = machine();
    m.m_ServerRates.jackpotRetryCount = 0;
    m.BeginFreeSpins(5, CDudovuziRarur::AutoPlay::Kept);
    m.CopyReelArray(kFreeStrips1);
    slot::Stops trigger{};
    for (int draw = 0; !m.CheckIfFreeSpin(trigger); ++draw) {
        ASSERT_LT(draw, 100'000);
        for (int& top : trigger) top = core::random().below(kStripLength);
    }
    for (const int retriggers : {1, 2}) {
        m.m_RetriggerCount = retriggers;
        slot::Stops byJackpot = trigger;
        m.ControlJackpotRetry(byJackpot);
        slot::Stops byRate = trigger;
        m.ControlWinningRate(byRate);
        for (const slot::Stops& tops : {byJackpot, byRate})
            EXPECT_EQ(m.CheckIfFreeSpin(tops), retriggers < kMaxRetriggers) << retriggers;
    }
}

// A column given a target once the columns have handed over rests twelve positions after it, also when it
// first turns the whole strip.
TEST_F(DudovuziRarur, AColumnGivenATargetRestsTwelvePositionsOn) {
    const struct {
        int column;
        int target;
        bool turnsFirst;
        int rest;
    } kCases[]{{1, 48, false, 60}, {2, 68, false, 0}, {0, 20, true, 32}};
    startSpin();
    machine().m_LogicController.setRandChance(CDudovuziRarur::kNoChance);
    // The columns hand over at their thirteenth step.
    int frames = 0;
    framesUntil([&] { return ++frames == 3 * 14; });
    for (const auto& [column, target, turnsFirst, rest] : kCases) {
        BurstSingleReel& reel = machine().m_Reels->column(column);
        reel.controlStartIndex(target);
        if (turnsFirst) reel.setReelWait();
    }
    playOut();
    for (const auto& [column, target, turnsFirst, rest] : kCases)
        EXPECT_EQ(machine().m_Reels->column(column).startIndex(), rest) << column;
}

// Until shortly after their jump the columns show the strips they rested on, the five rows they showed
// carried along by the jump, so that it does not show. Moved on at the hand-over to where they are sent,
// they carry those rows along again: in the frame after it, no step, each column shows in rows 0 to 3 what it
// showed there in the hand-over's frame (row 4 is the strip beyond, one step on from the jump), whether it
// had taken its step in that frame before the move, as columns 0 to 3 have, or after it.
TEST_F(DudovuziRarur, AMoveAtTheHandOverScrollsOnUnseen) {
    CDudovuziRarur& m = machine();
    forceLoss();
    startSpin();
    playOut();
    for (int spin = 0; spin < 20; ++spin) {
        forceLoss();
        startSpin();
        if (!m.m_IsChanceSpin) break;
        playOut();
    }
    ASSERT_FALSE(m.m_IsChanceSpin);
    m.m_Targets.fill(-1);
    ASSERT_LT(framesUntil([&] { return m.m_Targets[0] >= 0; }), 100);
    const slot::Window handedOver = shown();
    step();
    for (int column = 0; column < kReels; ++column) {
        for (int row = 0; row < kRows - 1; ++row)
            EXPECT_EQ(shown()[column][row], handedOver[column][row]) << column << "/" << row;
    }
}

// A jackpot symbol or a doubling wild that a column has placed is never placed again: drawn again, a new icon
// takes its cell and the old one leaves the column. Other symbols reuse their icons.
TEST_F(DudovuziRarur, AColumnDrawsItsJackpotSymbolsAndDoublingWildsAnewEachTime) {
    const auto& strips = machine().m_ReelArray;
    const auto plain = [](int symbol) { return symbol != 0 && symbol != Jackpot && symbol < Wild; };
    for (const int renewed : {Jackpot, Wild2x}) {
        // A column's position with the symbol in the pay row 1 and a plain one two rows above it.
        std::optional<std::pair<int, int>> found;
        for (int column = 0; column < kReels && !found; ++column) {
            for (int at = 0; at < kStripLength && !found; ++at) {
                if (strips.at(column, at + 1) == renewed && plain(strips.at(column, at + 3)))
                    found = {column, at};
            }
        }
        ASSERT_TRUE(found) << renewed;
        const auto [column, at] = *found;
        BurstSingleReel& reel = machine().m_Reels->column(column);
        const auto drawn = [&](int row) {
            return engine::Ref<CSlotIcon>(machine().m_IndividualReelIcon[column][row]);
        };
        reel.DisplayReel(at, 0);
        const engine::Ref<CSlotIcon> first = drawn(1);
        const engine::Ref<CSlotIcon> other = drawn(3);
        ASSERT_TRUE(first && other);
        reel.DisplayReel(at, 0);
        ASSERT_TRUE(drawn(1));
        EXPECT_NE(drawn(1).get(), first.get()) << renewed;
        EXPECT_EQ(drawn(1)->m_Id, renewed);
        EXPECT_TRUE(drawn(1)->isVisible());
        EXPECT_EQ(first->parent(), nullptr) << renewed;
        EXPECT_EQ(drawn(3).get(), other.get()) << renewed;
    }
}

// A landed scatter shows its last frame where it stands in the window, also when the second strips' centre
// column draws another one four positions on, above the window.
TEST_F(DudovuziRarur, ALandedScatterLightsTheOneInTheWindowNotOneDrawnAboveIt) {
    machine().CopyReelArray(kNormalStrips2);
    const auto& strips = machine().m_ReelArray;
    constexpr int kColumn = 2;
    std::optional<int> at;
    for (int p = 0; p < kStripLength && !at; ++p) {
        if (strips.at(kColumn, p + 1) == Scatter && strips.at(kColumn, p + 5) == Scatter) at = p;
    }
    ASSERT_TRUE(at);
    BurstSingleReel& reel = machine().m_Reels->column(kColumn);
    reel.DisplayReel(*at, 0);
    reel.stopInSprite();
    reel.stopOnScatterSymbol();
    const CSlotIcon* landed = machine().m_IndividualReelIcon[kColumn][1];
    ASSERT_TRUE(landed);
    int drawn = 0;
    const engine::Ref<engine::Node> layer = reel.children().front();
    for (const auto& child : layer->children()) {
        const auto* icon = dynamic_cast<const CSlotIcon*>(child.get());
        if (!icon || !icon->isVisible() || icon->m_Id != Scatter) continue;
        ++drawn;
        EXPECT_EQ(icon->frame()->name(), icon == landed ? "scatter_02.png" : "scatter_01.png");
    }
    EXPECT_EQ(drawn, 2);
}

// A synchronised stop that would rest around the strips' start, where the centre's jackpot symbols stand, is
// nearly always drawn again: of 4000 draws, only a few hundredths rest there, rather than about one in
// twenty.
TEST_F(DudovuziRarur, ASynchronisedStopIsDrawnAgainNearTheStripsStart) {
    EXPECT_TRUE(syncRestsNearStart(78) && syncRestsNearStart(79) && syncRestsNearStart(0));
    EXPECT_FALSE(syncRestsNearStart(77) || syncRestsNearStart(1));
    machine().m_LogicController.setRandChance(CDudovuziRarur::kSyncChance);
    int nearStart = 0;
    for (int draw = 0; draw < 4000; ++draw) {
        slot::Stops tops{};
        machine().GeneratePredictionReel(tops);
        nearStart += std::ranges::all_of(tops, [](int top) { return top >= kStripLength - 2 || top <= 2; });
    }
    machine().m_ChanceDelayFrames = 0;
    machine().m_LogicController.setRandChance(CDudovuziRarur::kNoChance);
    EXPECT_LT(nearStart, 60);
}

// A popup that opens while the columns run leaves them running; they stop and the spin is scored under it.
TEST_F(DudovuziRarur, TheColumnsRunOnUnderAPopup) {
    forceLoss();
    startSpin();
    step(10);
    ui::popupManager().ShowPopup(engine::make<CPopupBase>(), PopupKind::News);
    ASSERT_TRUE(machine().CheckPopupList());
    framesUntil([&] { return machine().m_ColumnStopped == std::array<int, kReels>{1, 1, 1, 1, 1}; });
    EXPECT_EQ(machine().m_ColumnStopped, (std::array<int, kReels>{1, 1, 1, 1, 1}));
    EXPECT_TRUE(machine().CheckPopupList());
    ui::popupManager().RemoveAllPopup();
    playOut();
    expectBooksAgree();
}

// A tap on a running plain spin hurries every column, to a click of its own.
TEST_F(DudovuziRarur, ATapOnARunningSpinHurriesItWithAClick) {
    forceLoss();
    startSpin();
    ASSERT_EQ(machine().m_LogicController.getRandChance(), CDudovuziRarur::kNoChance);
    wait(0.3f);
    tap(machine().m_SpinButton);
    EXPECT_TRUE(machine().m_IsFastSpin);
    playOut();
    ASSERT_FALSE(finished.empty());
    const std::vector<int> clicks = test::soundFrames(finished.back().at, "Common_Click.mp3");
    ASSERT_EQ(clicks.size(), 1u);
    EXPECT_GT(clicks[0], 0);
}

// Within a second of the last stop a tap is ignored, also when max bet has already started the next spin;
// after it the tap hurries that spin.
TEST_F(DudovuziRarur, ATapWithinASecondOfTheStopDoesNotHurryTheNextSpin) {
    lose(2);
    startSpin();
    playUntil([&] { return machine().IsUpdateBet(); });
    ASSERT_LT(slot::nowMs() - machine().m_LastStopTime, 1000);
    machine().OnMaxBetClick();
    ASSERT_EQ(machine().m_SpinState, slot::SpinState::Spinning);
    ASSERT_EQ(machine().m_LogicController.getRandChance(), CDudovuziRarur::kNoChance);
    step();
    tap(machine().m_SpinButton);
    EXPECT_FALSE(machine().m_IsFastSpin);
    framesUntil([&] { return slot::nowMs() - machine().m_LastStopTime > 1000; });
    ASSERT_TRUE(machine().m_Reels->isSpinning());
    tap(machine().m_SpinButton);
    EXPECT_TRUE(machine().m_IsFastSpin);
    playOut();
}

// While a free-spin event runs a tap never hurries the columns.
TEST_F(DudovuziRarur, ATapDoesNotHurryTheColumnsDuringAFreeSpinEvent) {
    forceLoss();
    startSpin();
    ASSERT_EQ(machine().m_LogicController.getRandChance(), CDudovuziRarur::kNoChance);
    auto& event = *CSuperFreeSpinInfo::sharedInstance();
    event.SetSuperFreeSpinInfo(7, title().gameType, static_cast<int>(machine().m_LineBet), 2, 0, 0, "");
    event.SetSuperFreeSpinPlay(true);
    ASSERT_TRUE(machine().IsSuperFreeSpin());
    wait(0.3f);
    machine().OnSpinClick();
    EXPECT_FALSE(machine().m_IsFastSpin);
    event.InitSuperFreeSpinInfo();
    playOut();
}

// A tap hurries neither a chance, whose columns it forces, nor a free spin: its columns wait out the
// multiplier's display, and run at their pace once started.
TEST_F(DudovuziRarur, ATapHurriesNeitherAChanceNorAFreeSpin) {
    startSpin();
    machine().m_NormalStripSet = 1;
    machine().m_LogicController.setRandChance(CDudovuziRarur::kWildChance);
    wait(0.3f);
    ASSERT_TRUE(machine().m_Reels->isSpinning());
    machine().OnSpinClick();
    EXPECT_FALSE(machine().m_IsFastSpin) << "a chance";
    playOut();

    playUntilTheFirstFreeSpin();
    framesUntil([&] { return slot::nowMs() - machine().m_LastStopTime > 1000; });
    ASSERT_FALSE(machine().m_Reels->isSpinning());
    machine().OnSpinClick();
    EXPECT_FALSE(machine().m_Reels->isSpinning()) << "the multiplier's display";
    framesUntil([&] { return machine().m_Reels->isSpinning(); });
    step(10);
    machine().OnSpinClick();
    EXPECT_FALSE(machine().m_IsFastSpin) << "a free spin";
    playOut();
}

// Between automatic spins the auto button switches auto-play off, and no spin follows; each press is logged
// once and makes no click of its own.
TEST_F(DudovuziRarur, TheAutoButtonSwitchesAutoPlayOffBetweenItsSpins) {
    user().m_SoundLogOn = true;
    forceLoss();
    tap(machine().m_AutoButton);
    ASSERT_TRUE(machine().m_IsAuto);
    ASSERT_GT(framesUntil([&] { return machine().IsBusy(); }), 0);
    ASSERT_GT(framesUntil([&] { return !machine().IsBusy() && !machine().m_LogicController.isRunLock(); }),
              0);
    ASSERT_TRUE(machine().m_IsAuto);
    std::vector<std::string> sounds;
    core::sound().ListenToEffects(this, [&](std::string_view path) { sounds.emplace_back(path); });
    tap(machine().m_AutoButton);
    EXPECT_FALSE(machine().m_IsAuto);
    wait(3);
    EXPECT_FALSE(machine().IsBusy());
    EXPECT_THAT(sounds, testing::Not(testing::Contains(testing::HasSubstr("Common_Click"))));
    core::sound().ListenToEffects(this, nullptr);
    EXPECT_EQ(logged("OnAutoPlayClick"), 2);
}

// Auto-play switched on at rest leaves the pay table, the bet and the top bar as they were until its first
// spin takes them; the pay table still opens nothing while auto-play is on.
TEST_F(DudovuziRarur, AutoPlaySwitchedOnAtRestLeavesTheControlsUntilItsSpin) {
    forceLoss();
    startSpin();
    ASSERT_GT(framesUntil([&] { return !machine().IsBusy() && !machine().m_LogicController.isRunLock(); }),
              0);
    ASSERT_LT(slot::nowMs() - machine().m_LastStopTime, machine().m_AutoDelay);
    ASSERT_TRUE(machine().m_PayTableButton->isEnabled());
    tap(machine().m_AutoButton);
    ASSERT_TRUE(machine().m_IsAuto);
    EXPECT_TRUE(machine().m_PayTableButton->isEnabled());
    EXPECT_TRUE(machine().m_BetTouchArea->isEnabled());
    machine().OnPayTablePopup();
    EXPECT_FALSE(ui::popupManager().IsExistPopup());
    ASSERT_GT(framesUntil([&] { return machine().IsBusy(); }), 0);
    EXPECT_FALSE(machine().m_PayTableButton->isEnabled());
    EXPECT_FALSE(machine().m_BetTouchArea->isEnabled());
    machine().m_IsAuto = false;
    playOut();
}

// Under auto-play a tap on the spin button starts the next spin once a second has passed since the stop,
// before auto-play's 1.3 s would.
TEST_F(DudovuziRarur, ATapBetweenAutomaticSpinsStartsTheNext) {
    lose(2);
    tap(machine().m_AutoButton);
    ASSERT_GT(framesUntil([&] { return machine().IsBusy(); }), 0);
    ASSERT_GT(framesUntil([&] { return !machine().IsBusy() && !machine().m_LogicController.isRunLock(); }),
              0);
    framesUntil([&] { return slot::nowMs() - machine().m_LastStopTime > 1000; });
    ASSERT_LT(slot::nowMs() - machine().m_LastStopTime, machine().m_AutoDelay);
    const int paid = machine().m_SpinsPaidFor;
    tap(machine().m_SpinButton);
    EXPECT_EQ(machine().m_SpinsPaidFor, paid + 1);
    machine().m_IsAuto = false;
    playOut();
}

// A press on the spin button is logged once, whether it starts a spin or hurries one.
TEST_F(DudovuziRarur, ASpinPressIsLoggedOnce) {
    user().m_SoundLogOn = true;
    forceLoss();
    startSpin();
    EXPECT_EQ(logged("OnSpinClick"), 1);
    wait(0.3f);
    tap(machine().m_SpinButton);
    ASSERT_TRUE(machine().m_IsFastSpin);
    EXPECT_EQ(logged("OnSpinClick"), 2);
    playOut();
}

TEST_F(DudovuziRarur, WildsCountTheirExtraUpAndTheWholeWinIsPaidOnce) {
    forceWhere([](const slot::Window& w) {
        return count(w, Wild2x) >= 2 && pays(w) && count(w, Jackpot) < 3 && count(w, Scatter) < 3;
    });
    startSpin();
    playUntil([&] { return machine().m_MultiMoneyCounting || !machine().IsBusy(); });
    screenshot("dudovuzirarur-wild-count-up");
    // The coins behind the counter, a picture of half their size drawn twice as large, play their frames
    // once, at a symbol's usual pace.
    const CSlotIcon* coins = machine().m_MoneyBg;
    ASSERT_NE(coins, nullptr);
    EXPECT_FLOAT_EQ(coins->scaleX(), 2);
    EXPECT_FLOAT_EQ(coins->scaleY(), 2);
    const engine::Rect drawn = coins->worldBoundingBox();
    EXPECT_NEAR(drawn.width, machine().m_Layout.box("moneyBg").width, 1);
    EXPECT_NEAR(drawn.height, machine().m_Layout.box("moneyBg").height, 1);
    EXPECT_LE(framesUntil([&] { return machine().m_MoneyBg != coins || coins->runningActionCount() == 0; }),
              coins->FrameCount() * CSlotIcon::kOnceFrame * engine::kFramesPerSecond + 1);
    playOut();
    expectBooksAgree();
    ASSERT_EQ(traces.size(), 1u);
    EXPECT_GT(traces[0].lineWin, 0);
    EXPECT_EQ(account().won, traces[0].lineWin);
    EXPECT_EQ(machine().m_MultiRemaining, 0);
}

// A big win is in the balance 1.5 s after its popup opens, with the popup still up.
TEST_F(DudovuziRarur, ABigWinIsCreditedUnderItsPopup) {
    forceWhere([](const slot::Window& w) {
        Money pay = 0;
        for (const slot::PayLine& line : kLines) pay += evaluateLine(slot::LineSymbols(w, line)).total();
        return pay >= 12 * std::ssize(kLines) && count(w, Jackpot) < 3 && count(w, Scatter) < 3;
    });
    const auto isBigWinOpen = [] { return ui::popupManager().IsExistPopup(PopupKind::BigWin); };
    startSpin();
    playUntil([&] { return machine().m_Directions.isOn(CDudovuziRarur::kWinproc); });
    framesUntil(isBigWinOpen);
    EXPECT_FALSE(isCredited());
    EXPECT_EQ(framesUntil([this] { return isCredited(); }), 90);
    EXPECT_TRUE(isBigWinOpen());
    playOut();
    expectBooksAgree();
}

// A new bet's share of the jackpot shows near the top: its plate 155 below the top of the screen and the
// share beside it.
TEST_F(DudovuziRarur, ANewBetsJackpotShareShowsNearTheTop) {
    const auto [plate, share] = jackpotHintAfterChoosing(3);
    EXPECT_EQ(plate, (engine::Vec2{slot::kScreen.width / 2, slot::kScreen.height - 155}));
    EXPECT_EQ(share, (engine::Vec2{slot::kScreen.width / 2 - 30, slot::kScreen.height - 150}));
    screenshot("dudovuzirarur-bet-share");
    playOut();
}

TEST_F(DudovuziRarur, ThreeJackpotSymbolsPayThirtyLineBetsAndFiveWinTheLowestTier) {
    forceWhere(
        [](const slot::Window& w) { return count(w, Jackpot) == 3 && !pays(w) && count(w, Scatter) < 3; });
    EXPECT_EQ(spin(), bets(30));
    EXPECT_EQ(featureCount("jackpot"), 0);

    // Shown a frame after the stop, then a short pause, the pay's step and its pulse: six frames to grow past
    // 1.25, held for seventeen from the sixth; the balance ten frames on.
    ASSERT_EQ(finished.size(), 1u);
    const slot::SpinTimeline& at = finished[0].at;
    ASSERT_TRUE(at.reels.back() && at.shown && at.credited);
    EXPECT_EQ(*at.shown - *at.reels.back(), 1);
    EXPECT_EQ(*at.credited - *at.shown, 15 + 50 + 5 + 16 + 11);

    const Money tier = machine().m_TierValues[4];
    ASSERT_GT(tier, 0);
    const Money before = account().won;
    forceWhere(
        [](const slot::Window& w) { return count(w, Jackpot) == 5 && !pays(w) && count(w, Scatter) < 3; });
    startSpin();
    // The won tier's value stands 0.7 s after it is marked, then its winner label takes its place, and so on.
    framesUntil([&] { return machine().m_WinnerBlinking; });
    const CVMText* value = machine().m_TierTexts[4];
    const engine::Node* winner = machine().m_WinnerTexts[4];
    EXPECT_TRUE(value->isVisible());
    EXPECT_FALSE(winner->isVisible());
    EXPECT_EQ(framesUntil([&] { return winner->isVisible(); }), 42);
    EXPECT_FALSE(value->isVisible());
    EXPECT_EQ(framesUntil([&] { return value->isVisible(); }), 42);
    playUntil([&] { return find<CCustomJackPotPopup>() != nullptr; });
    // The jackpot's sides stand larger than the fires', the right one with a picture of its own; their loop
    // a shade wider still, the right one turned about.
    const auto expectSides = [&](float x, float y, float rightX) {
        ASSERT_NE(machine().m_SideFireRight, nullptr);
        EXPECT_FLOAT_EQ(machine().m_SideFireLeft->scaleX(), x);
        EXPECT_FLOAT_EQ(machine().m_SideFireLeft->scaleY(), y);
        EXPECT_FLOAT_EQ(machine().m_SideFireRight->scaleX(), rightX);
        EXPECT_FLOAT_EQ(machine().m_SideFireRight->scaleY(), y);
    };
    expectSides(1.18f, 1.18f, 1.18f);
    const CSlotIcon* start = machine().m_SideFireLeft;
    playUntil([&] { return machine().m_SideFireLeft != start; });
    expectSides(1.19f, 1.18f, -1.19f);
    // They take turns on their beat beneath the jackpot's popup too.
    const bool wasWinner = winner->isVisible();
    framesUntil([&] { return winner->isVisible() != wasWinner; });
    EXPECT_EQ(framesUntil([&] { return winner->isVisible() == wasWinner; }), 42);
    EXPECT_EQ(value->isVisible(), !winner->isVisible());
    ASSERT_NE(find<CCustomJackPotPopup>(), nullptr);
    wait(1);
    screenshot("dudovuzirarur-jackpot");
    playOut();
    expectBooksAgree();
    EXPECT_EQ(featureCount("jackpot"), 1);
    // The tier and the symbols' six total bets, each once.
    EXPECT_EQ(account().won - before, tier + bets(180));
    EXPECT_EQ(machine().m_LogicController.getJackpotAward(), tier + bets(180));
}

// A spin that wins a tier and free spins: the free spins' intro stops the won tier's entry in the list.
TEST_F(DudovuziRarur, TheFreeSpinsIntroStopsTheWonTiersEntry) {
    forceWhere([](const slot::Window& w) { return count(w, Jackpot) == 5 && count(w, Scatter) == 3; });
    lose(5);
    startSpin();
    playUntil([&] { return machine().m_WonTier != net::kNoJackpotTier && machine().m_WinnerBlinking; });
    CSlotIcon* entry = machine().m_JackpotListIcons[machine().m_WonTier];
    ASSERT_NE(entry, nullptr);
    EXPECT_FALSE(pictureChanges(*entry, 30).empty()) << "marked";
    playUntil([&] { return machine().m_BonusInLabel->isVisible(); });
    ASSERT_EQ(machine().m_JackpotListIcons[machine().m_WonTier], entry);
    EXPECT_TRUE(pictureChanges(*entry, 30).empty());
    playOut();
    expectBooksAgree();
}

TEST_F(DudovuziRarur, InAPartyEightJackpotSymbolsWinTheTopTier) {
    CJackpotPartyInfo::sharedInstance()->m_PartyActive = machine().m_IsPartyMachine = true;
    forceWhere([](const slot::Window& w) { return count(w, Jackpot) == 8 && count(w, Scatter) < 3; });
    spin();
    EXPECT_EQ(featureCount("jackpot"), 1);
    EXPECT_TRUE(machine().m_PartyEightAsNine);
    EXPECT_EQ(machine().m_WonTier, 0);
    expectBooksAgree();
}

// In a party eight jackpot symbols win the top tier with My Pot, which starts again from its floor, and stop
// auto-play. They end a personal party, and a shared one with fewer than two jackpots left; a shared one with
// more goes on.
TEST_F(DudovuziRarur, TheTopTierWinsMyPotAndEndsAPartyWithItsLastJackpot) {
    const struct {
        bool personal;
        int left;
        bool ends;
    } cases[] = {{true, 5, true}, {false, 2, false}, {false, 1, true}};
    test::PartyOnMachine party;
    for (const auto& [personal, left, ends] : cases) {
        SCOPED_TRACE(testing::Message() << personal << " " << left);
        party.start(machine().m_IsPartyMachine, personal, left);
        user().m_SlotMyPot = bets(800);
        const Money wonBefore = account().won;
        forceWhere([](const slot::Window& w) {
            return count(w, Jackpot) == 8 && !pays(w) && count(w, Scatter) < 3;
        });
        machine().m_IsAuto = true;
        startSpin();
        // What the tier and My Pot hold as the columns stop is won.
        Money tier = 0;
        Money myPot = 0;
        playUntil([&] {
            if (machine().m_IsJackpotWin) return true;
            tier = machine().m_TierValues[0];
            myPot = machine().m_TopBar->getMyPotMoney();
            return false;
        });
        EXPECT_EQ(machine().m_WonTier, 0);
        playUntil([&] { return find<CCustomJackPotPopup>() != nullptr; });
        EXPECT_EQ(machine().m_TopBar->getMyPotMoney(), CGameTopInterface::kMyPotAfterJackpot);
        EXPECT_FALSE(machine().m_IsAuto);
        playOut();
        expectBooksAgree();
        ASSERT_GE(myPot, bets(800));
        EXPECT_EQ(account().won - wonBefore, bets(30000) + tier + myPot);
        EXPECT_EQ(machine().m_IsPartyMachine, !ends);
        EXPECT_EQ(party.personalEnds(), personal && ends ? 1 : 0);
        EXPECT_EQ(party.sharedEnd(), !personal && ends ? "USER_JACKPOTPARTY_END" : "");
    }
}

// A tier so large that the spin's win is a big one still makes no big win of it, from the score on.
TEST_F(DudovuziRarur, AJackpotSpinSetsNoBigWinFlag) {
    machine().m_MultiJackpot[4] = 1'000'000'000;
    machine().SetJackpotValue();
    ASSERT_TRUE(machine().CheckBigHitMission(machine().m_TierValues[4]));
    forceWhere(
        [](const slot::Window& w) { return count(w, Jackpot) == 5 && !pays(w) && count(w, Scatter) < 3; });
    startSpin();
    playUntil([&] { return machine().m_IsJackpotWin; });
    EXPECT_FALSE(machine().m_IsBigHitMission);
    playOut();
    expectBooksAgree();
}

// The party's label stands in the eight symbols' tier; when the party ends with the top tier, the tier's
// value comes back only once that jackpot has been shown.
TEST_F(DudovuziRarur, ThePartyLabelGivesBackTheEightTierOnceTheJackpotIsShown) {
    constexpr int kEightTier = 1;
    const auto& tierText = *machine().m_TierTexts[kEightTier];
    machine().m_IsPartyMachine = true;
    step();
    EXPECT_FALSE(tierText.isVisible());
    EXPECT_TRUE(machine().m_PartyLabel->isVisible());
    machine().m_IsPartyMachine = false;
    machine().m_IsJackpotWin = true;
    machine().m_WonTier = 0;
    step();
    EXPECT_FALSE(machine().m_PartyLabel->isVisible());
    EXPECT_FALSE(tierText.isVisible());
    machine().m_IsJackpotWin = false;
    step();
    EXPECT_TRUE(tierText.isVisible());
}

// A free spin's symbols stand still under its multiplier's display, the last spin's win no longer playing.
TEST_F(DudovuziRarur, AFreeSpinsSymbolsStandStillUnderItsMultiplier) {
    const std::function<int(const engine::Node&)> playing = [&](const engine::Node& node) {
        int count = 0;
        for (const auto& child : node.children()) {
            if (dynamic_cast<const CSlotIcon*>(child.get()) && child->isVisible() &&
                child->runningActionCount() > 0) {
                ++count;
            }
            count += playing(*child);
        }
        return count;
    };
    forceWhere([](const slot::Window& w) { return count(w, Scatter) == 3 && count(w, Jackpot) < 3; });
    forceWhere(
        [](const slot::Window& w) { return pays(w) && count(w, Scatter) < 3 && count(w, Jackpot) < 3; });
    startSpin();
    // The next free spin has started, its columns still waiting for the multiplier's display.
    playUntil([&] {
        return traces.size() == 2 && machine().m_SpinState == slot::SpinState::Spinning &&
               machine().m_ColumnStopped == std::array<int, kReels>{} && !machine().m_Reels->isSpinning();
    });
    EXPECT_GE(machine().m_AllWinsMultiplier, 2);
    EXPECT_EQ(playing(*machine().m_Reels), 0);
    // Its fires flare up at the sides larger than the pairs that follow, the right one wider and turned.
    ASSERT_NE(machine().m_SideFireRight, nullptr);
    EXPECT_EQ(std::tuple(machine().m_SideFireLeft->scaleX(), machine().m_SideFireLeft->scaleY()),
              std::tuple(1.18f, 1.18f));
    EXPECT_EQ(std::tuple(machine().m_SideFireRight->scaleX(), machine().m_SideFireRight->scaleY()),
              std::tuple(-1.19f, 1.18f));
    wait(1);
    screenshot("dudovuzirarur-free-spin-multiplier");
    EXPECT_EQ(playing(*machine().m_Reels), 0);
    playOut();
}

// A free spin's multiplier fires, as they flare up and as they loop, stand over the video frame and beneath
// the multiplier's texts and the jackpot list.
TEST_F(DudovuziRarur, AFreeSpinsMultiplierFiresStandBeneathItsTextsAndTheJackpotList) {
    forceWhere([](const slot::Window& w) { return count(w, Scatter) == 3 && count(w, Jackpot) < 3; });
    lose(5);
    startSpin();
    const auto expectBeneath = [&](const char* when) {
        SCOPED_TRACE(when);
        std::vector<const engine::Node*> over{machine().m_AllwinTextLeft, machine().m_AllwinTextRight};
        if (machine().m_AllwinInText) over.push_back(machine().m_AllwinInText);
        over.insert(over.end(), machine().m_JackpotListIcons.begin(), machine().m_JackpotListIcons.end());
        over.insert(over.end(), machine().m_TierTexts.begin(), machine().m_TierTexts.end());
        for (const CSlotIcon* fire : {machine().m_SideFireLeft, machine().m_SideFireRight}) {
            ASSERT_NE(fire, nullptr);
            EXPECT_TRUE(test::drawnOver(*fire, *machine().m_VideoBonus));
            for (const engine::Node* node : over) {
                ASSERT_NE(node, nullptr);
                EXPECT_TRUE(test::drawnOver(*node, *fire));
            }
        }
    };
    playUntil([&] { return machine().m_AllwinTextLeft != nullptr; });
    expectBeneath("flaring up");
    const CSlotIcon* flare = machine().m_SideFireLeft;
    playUntil([&] { return machine().m_SideFireLeft != flare; });
    expectBeneath("looping");
    // The multiplier pumps over the jackpot list, beneath the congratulation frame; a spin's closing fires
    // stand over an intro's that follows them.
    machine().showAllwinPumping();
    ASSERT_NE(machine().m_PumpingIcon, nullptr);
    EXPECT_TRUE(test::drawnOver(*machine().m_PumpingIcon, *machine().m_TierTexts[0]));
    EXPECT_TRUE(test::drawnOver(*machine().m_Congratulations, *machine().m_PumpingIcon));
    machine().showOffFire();
    machine().showBonusIntroFireStart();
    ASSERT_NE(machine().m_OffFireLeft, nullptr);
    EXPECT_TRUE(test::drawnOver(*machine().m_OffFireLeft, *machine().m_SideFireLeft));
    playOut();
}

// While the multiplier pumps, the fires at the sides and the multiplier's texts stand hidden; its end brings
// them back and lets go of it, and an end that comes again changes nothing.
TEST_F(DudovuziRarur, TheMultipliersPumpingHidesTheSideEffectsUntilItsEnd) {
    playUntilTheFirstFreeSpin();
    playUntil([&] { return machine().m_AllwinTextLeft != nullptr; });
    const CSlotIcon* flare = machine().m_SideFireLeft;
    playUntil([&] { return machine().m_SideFireLeft != flare; });
    const CDudovuziRarur& m = machine();
    const auto shown = [&] {
        std::vector<bool> visible;
        for (const CSlotIcon* icon :
             {m.m_SideFireLeft, m.m_SideFireRight, m.m_AllwinTextLeft, m.m_AllwinTextRight, m.m_AllwinInText})
            visible.push_back(icon && icon->isVisible());
        return visible;
    };
    const std::vector<bool> all(5, true);
    ASSERT_EQ(shown(), all);
    machine().showAllwinPumping();
    ASSERT_NE(m.m_PumpingIcon, nullptr);
    EXPECT_TRUE(m.m_PumpingIcon->isVisible());
    EXPECT_EQ(shown(), std::vector<bool>(5, false));
    playUntil([&] { return m.m_PumpingIcon == nullptr; });
    EXPECT_EQ(shown(), all);
    machine().m_AllwinTextLeft->setVisible(false);
    machine().callbackBasic(1011);
    EXPECT_FALSE(m.m_AllwinTextLeft->isVisible());
    playOut();
}

// The multiplier's voice names a double, a triple or a quadruple; any other multiplier has none.
TEST_F(DudovuziRarur, TheMultipliersVoiceNamesItsOwn) {
    std::vector<std::string> heard;
    engine::Audio::instance().setListener(
        [&](std::string_view path) { heard.emplace_back(path.substr(path.rfind('/') + 1)); });
    const std::pair<int, const char*> kVoices[]{{1, nullptr},
                                                {2, "voc_bonus_double.mp3"},
                                                {3, "voc_bonus_triple.mp3"},
                                                {4, "voc_bonus_quadruple.mp3"},
                                                {5, nullptr}};
    for (const auto& [multiplier, voice] : kVoices) {
        heard.clear();
        machine().m_AllWinsMultiplier = multiplier;
        machine().playSoundAllwinMultiAppear();
        EXPECT_EQ(heard, voice ? std::vector<std::string>{voice} : std::vector<std::string>{}) << multiplier;
    }
    engine::Audio::instance().setListener({});
}

// A free spin's multiplier voice 1.4 s in and its columns 2 s in are timed: a popup opened as the spin starts
// holds neither. The columns start on a step after their own frame, and still show the window they stopped
// on, not the free strips just loaded.
TEST_F(DudovuziRarur, AFreeSpinsMultiplierVoiceAndColumnsKeepTheirTimesUnderAPopup) {
    forceWhere([](const slot::Window& w) { return count(w, Scatter) == 3 && count(w, Jackpot) < 3; });
    lose(5);
    startSpin();
    playUntil([&] {
        return traces.size() == 1 && machine().m_FreeSpinMode && machine().m_AllWinsMultiplier >= 2 &&
               machine().m_SpinState == slot::SpinState::Spinning;
    });
    const slot::Window stoppedOn = machine().m_IndividualReelWindow;
    int columns = -1;
    ui::popupManager().ShowPopup(engine::make<CPopupBase>(), PopupKind::News);
    for (int frame = 1; frame <= 3 * engine::kFramesPerSecond && columns < 0; ++frame) {
        step();
        if (machine().m_Reels->isSpinning()) columns = frame;
    }
    ui::popupManager().RemoveAllPopup();
    EXPECT_EQ(columns, 2 * engine::kFramesPerSecond);
    EXPECT_EQ(machine().m_IndividualReelWindow, stoppedOn);
    playUntil([&] { return finished.size() == 2; });
    const slot::SpinTrace& freeSpin = finished[1];
    ASSERT_EQ(freeSpin.mode, "free_spins");
    const char* voices[]{"voc_bonus_double.mp3", "voc_bonus_triple.mp3", "voc_bonus_quadruple.mp3"};
    std::vector<int> voiced;
    for (const char* voice : voices)
        std::ranges::copy(soundFrames(freeSpin, voice), std::back_inserter(voiced));
    EXPECT_EQ(voiced, std::vector<int>{84}) << "1.4 s into the spin";
    playOut();
}

// From the spin that wins them until they are over, free spins hold the spin and auto buttons.
// From the spin that wins them until they are over, free spins hold the spin and auto buttons.
TEST_F(DudovuziRarur, WonFreeSpinsHoldTheSpinAndAutoButtons) {
    forceWhere([](const slot::Window& w) { return count(w, Scatter) == 3 && count(w, Jackpot) < 3; });
    lose(5);
    startSpin();
    playUntil([&] { return machine().m_Busy; });
    std::vector<std::string> free;
    int frames = 0;
    for (; machine().m_Busy && frames < 3000; ++frames) {
        wait(1.0f / engine::kFramesPerSecond);
        if (machine().m_SpinButton->isEnabled() || machine().m_AutoButton->isEnabled())
            free.push_back(std::to_string(frames) + (machine().m_SpinButton->isEnabled() ? " spin" : "") +
                           (machine().m_AutoButton->isEnabled() ? " auto" : "") +
                           (machine().m_FreeSpinMode ? " free" : ""));
    }
    ASSERT_FALSE(machine().m_Busy);
    EXPECT_THAT(free, testing::IsEmpty());
    playOut();
    EXPECT_TRUE(machine().m_SpinButton->isEnabled());
    EXPECT_TRUE(machine().m_AutoButton->isEnabled());
}

TEST_F(DudovuziRarur, ThreeScattersWinFreeSpinsWhoseWinsAreMultiplied) {
    forceWhere([](const slot::Window& w) { return count(w, Scatter) == 3 && count(w, Jackpot) < 3; });
    lose(5);
    startSpin();
    playUntil([&] { return machine().m_IntroSpins->isVisible(); });
    // The fires at the sides stand a little larger than drawn, the right one turned about.
    ASSERT_NE(machine().m_SideFireRight, nullptr);
    EXPECT_FLOAT_EQ(machine().m_SideFireLeft->scaleX(), 1.06f);
    EXPECT_FLOAT_EQ(machine().m_SideFireLeft->scaleY(), 1.06f);
    EXPECT_FLOAT_EQ(machine().m_SideFireRight->scaleX(), -1.06f);
    EXPECT_FLOAT_EQ(machine().m_SideFireRight->scaleY(), 1.06f);
    // The frame's lights play over the congratulation and over the title and counters inside it.
    const CSlotIcon* lights = machine().m_LedEffect;
    ASSERT_NE(lights, nullptr);
    const auto& layer = lights->parent()->children();
    const auto drawnAt = [&](const engine::Node* node) {
        EXPECT_EQ(node->parent(), lights->parent());
        return std::pair(node->zOrder(), std::ranges::find(layer, node, [](const auto& child) {
                                             return child.get();
                                         }) - layer.begin());
    };
    for (const engine::Node* beneath : std::initializer_list<const engine::Node*>{
             machine().m_Congratulations, machine().m_StartText, machine().m_IntroSpins})
        EXPECT_GT(drawnAt(lights), drawnAt(beneath));
    // The fires stand beneath the jackpot list and the congratulation frame.
    for (const CSlotIcon* fire : {machine().m_SideFireLeft, machine().m_SideFireRight})
        for (const engine::Node* over : std::initializer_list<const engine::Node*>{
                 machine().m_TierTexts[0], machine().m_WinnerTexts[4], machine().m_JackpotListIcons[2],
                 machine().m_Congratulations})
            EXPECT_TRUE(test::drawnOver(*over, *fire));
    wait(1);
    screenshot("dudovuzirarur-free-spin-intro");
    playUntil([&] { return machine().m_AllwinInText != nullptr; });
    wait(0.6f);
    screenshot("dudovuzirarur-all-wins");
    EXPECT_FALSE(machine().m_Congratulations->isVisible()) << "the intro is over";
    // The intro's titles leave the frame cache with the series.
    const std::string titles[]{machine().m_Folder + "/text_start.plist",
                               machine().m_Folder + "/text_congratulations.plist"};
    ASSERT_TRUE(engine::SpriteFrameCache::instance().hasSheet(titles[0]));
    playOut();
    expectBooksAgree();
    expectNoIntroLeft();
    EXPECT_EQ(traces.size(), 6u);
    EXPECT_EQ(featureCount("free_spins"), 1);
    for (const std::string& sheet : titles)
        EXPECT_FALSE(engine::SpriteFrameCache::instance().hasSheet(sheet));
}

// Auto-play's delay runs from a free spin's stop, so the next free spin starts as soon as the last step of
// its show has freed the machine.
TEST_F(DudovuziRarur, AFreeSpinFollowsAsSoonAsTheOneBeforeIsShown) {
    forceWhere([](const slot::Window& w) { return count(w, Scatter) == 3 && count(w, Jackpot) < 3; });
    lose(5);
    startSpin();
    playUntil([&] { return machine().m_FreeSpinMode && traces.size() == 2; });
    const int left = machine().m_FreeSpinLeft;
    playUntil([&] { return !machine().m_LogicController.isRunLock(); });
    EXPECT_LE(framesUntil([&] { return machine().m_FreeSpinLeft < left; }), 1);
    playOut();
    EXPECT_EQ(traces.size(), 6u);
}

// Free spins that end on a big win show it first, and then their total on its own.
TEST_F(DudovuziRarur, TheFreeSpinsTotalWaitsForTheLastSpinsBigWin) {
    forceWhere([](const slot::Window& w) { return count(w, Scatter) == 3 && count(w, Jackpot) < 3; });
    for (int spin = 0; spin < 5; ++spin)
        forceWhere(
            [](const slot::Window& w) { return pays(w) && count(w, Scatter) < 3 && count(w, Jackpot) < 3; });
    startSpin();
    playUntil([&] { return machine().m_FreeSpinMode; });
    bool bigWinSeen = false;
    playUntil([&] {
        bigWinSeen = bigWinSeen || (machine().m_FreeSpinMode && ui::popupManager().top() != nullptr);
        return machine().m_ResultText != nullptr || !machine().m_FreeSpinMode;
    });
    ASSERT_TRUE(bigWinSeen);
    ASSERT_NE(machine().m_ResultText, nullptr);
    EXPECT_EQ(ui::popupManager().top(), nullptr);
    wait(1);
    screenshot("dudovuzirarur-free-spins-total");
    EXPECT_TRUE(machine().m_ResultTotal->isVisible());
    EXPECT_EQ(machine().m_ResultTotal->value(), machine().m_FreeSpinWin);
    EXPECT_FALSE(machine().m_WinCounter->isVisible()) << "the last spin's win is left under the total";
    playOut();
    expectBooksAgree();
}

// Only a big win holds the free spins' total: beneath another popup it comes on its frame, thirty-one after
// its step is switched on.
TEST_F(DudovuziRarur, TheFreeSpinsTotalComesOnItsFrameBeneathAnotherPopup) {
    using D = CDudovuziRarur;
    std::vector<int> frames;
    for (const bool beneath : {false, true}) {
        SCOPED_TRACE(beneath ? "under a popup" : "alone");
        startSeriesWonByItsFirstSpin();
        for (int frame = 0; frame < 20000 && !machine().m_Directions.isOn(D::kScatterCongratulation); ++frame)
            step();
        ASSERT_TRUE(machine().m_Directions.isOn(D::kScatterCongratulation));
        ASSERT_GT(machine().m_FreeSpinWin, 0);
        ASSERT_FALSE(machine().CheckPopupList());
        frames.push_back(framesUntil([&] { return machine().m_IsCongratulation; }, beneath));
        playOut();
    }
    EXPECT_EQ(frames[0], 31);
    EXPECT_EQ(frames[1], frames[0]);
}

// A series that ends with a win ends half a second after the fires that close its total have burnt out.
TEST_F(DudovuziRarur, AWonSeriesEndsHalfASecondAfterItsClosingFires) {
    for (const bool beneath : {false, true}) {
        SCOPED_TRACE(beneath ? "under a popup" : "alone");
        startSeriesWonByItsFirstSpin();
        playUntil([&] { return machine().m_ResultText != nullptr; });
        framesUntil([&] { return machine().m_ResultText == nullptr; });
        ASSERT_TRUE(machine().m_IsCongratulation);
        const int burning = machine().m_OffFireLeft->FrameCount() * 6;
        EXPECT_EQ(framesUntil([&] { return !machine().m_FreeSpinMode; }, beneath), burning + 30);
        expectNoIntroLeft();
        playOut();
    }
}

// Each free spin's queue: a win is lit, what the all-wins multiplier adds is counted up, paid and put in the
// pot; then every free spin, a loss too, pauses, fires its end and pauses again, and the last one closes
// the series with its total. Pauses that follow one another show as one.
TEST_F(DudovuziRarur, AFreeSpinsQueueShowsItsWinAndEndsEverySpinAlike) {
    using D = CDudovuziRarur;
    startSeriesWonByItsFirstSpin();
    playUntil([&] { return machine().m_FreeSpinMode && machine().m_Directions.current() == -1; });
    std::vector<std::vector<int>> queues;
    std::vector<int> queue;
    for (int frame = 0, before = -1; frame < 20000 && machine().m_FreeSpinMode; ++frame) {
        step();
        const int current = std::exchange(before, machine().m_Directions.current());
        if (before < 0 || before == current) continue;
        queue.push_back(before);
        if (before == D::kShowPayoutResult) queues.push_back(std::exchange(queue, {}));
    }
    const std::vector<int> won{D::kWinproc,     D::kProcAllwinMultiMoney, D::kRunMoneyShow,
                               D::kAddBonusPot, D::kHalfDelayBuffer,      D::kBonusEndSpin,
                               D::kDelayBuffer, D::kShowPayoutResult};
    const std::vector<int> lost{D::kHalfDelayBuffer, D::kBonusEndSpin, D::kDelayBuffer, D::kShowPayoutResult};
    const std::vector<int> last{D::kHalfDelayBuffer, D::kBonusEndSpin, D::kDelayBuffer,
                                D::kScatterCongratulation, D::kShowPayoutResult};
    ASSERT_EQ(std::ssize(queues), freeSpinsFor(3));
    EXPECT_EQ(queues.front(), won);
    for (std::size_t spin = 1; spin + 1 < queues.size(); ++spin) EXPECT_EQ(queues[spin], lost) << spin;
    EXPECT_EQ(queues.back(), last);
    playOut();
    expectBooksAgree();
}

// The popup shows what is paid: the tier and the symbols' pay, each multiplied once.
TEST_F(DudovuziRarur, AJackpotInAFreeSpinShowsWhatItPays) {
    forceWhere([](const slot::Window& w) { return count(w, Scatter) == 3 && count(w, Jackpot) < 3; });
    forceWhere(
        [](const slot::Window& w) { return count(w, Jackpot) == 5 && !pays(w) && count(w, Scatter) < 3; });
    lose(4);
    startSpin();
    playUntil([&] { return machine().m_FreeSpinMode && traces.size() == 1; });
    const Money tier = machine().m_TierValues[4];
    const Money before = account().won;
    playUntil([&] { return traces.size() == 2; });
    const int multiplier = machine().m_AllWinsMultiplier;
    ASSERT_GE(multiplier, 2);
    playUntil([&] { return find<CCustomJackPotPopup>() != nullptr; });
    // The jackpot's sides draw over the multiplier's texts beside them.
    ASSERT_NE(machine().m_AllwinTextLeft, nullptr);
    for (const CSlotIcon* side : {machine().m_SideFireLeft, machine().m_SideFireRight})
        EXPECT_GT(side->zOrder(), machine().m_AllwinTextLeft->zOrder());
    // Bottom first on the cabinet.
    const auto drawnInOrder = [&](std::initializer_list<const engine::Node*> nodes) {
        const auto children = machine().m_MachineLayer->children();
        std::vector<std::ptrdiff_t> order;
        for (const engine::Node* node : nodes)
            order.push_back(std::ranges::find(children, node, &engine::Ref<engine::Node>::get) -
                            children.begin());
        return std::ranges::is_sorted(order) && order.back() < std::ssize(children);
    };
    // The multiplier's texts stand over the video frame and beneath the tiers' texts beside them.
    for (const CSlotIcon* text : {machine().m_AllwinTextLeft, machine().m_AllwinTextRight}) {
        EXPECT_TRUE(drawnInOrder({machine().m_VideoBonus, text, machine().m_TierTexts[0]}));
        EXPECT_TRUE(drawnInOrder({machine().m_VideoBonus, text, machine().m_TierTexts[4]}));
    }
    wait(1);
    screenshot("dudovuzirarur-free-spin-jackpot");
    const Money shown = machine().m_LogicController.getJackpotAward();
    playUntil([&] { return traces.size() == 3; });
    settle();
    EXPECT_EQ(shown, (tier + bets(180)) * multiplier);
    EXPECT_EQ(account().won - before, shown);
    playOut();
    expectBooksAgree();
    // The tier's voice comes with the popup, the multiplier's 0.7 s after it.
    const char* multiplied = multiplier == 2   ? "snd_voc_jackpot_double.mp3"
                             : multiplier == 3 ? "snd_voc_jackpot_triple.mp3"
                                               : "snd_voc_jackpot_quadruple.mp3";
    const auto won = std::ranges::find_if(finished, [](const slot::SpinTrace& spin) {
        return !soundFrames(spin, "snd_voc_5_jackpot.mp3").empty();
    });
    ASSERT_NE(won, finished.end());
    ASSERT_EQ(soundFrames(*won, multiplied).size(), 1u);
    EXPECT_EQ(soundFrames(*won, multiplied)[0] - soundFrames(*won, "snd_voc_5_jackpot.mp3")[0],
              engine::kFramesPerSecond * 7 / 10);
}

// The counter names one spin left in the singular, none or several in the plural.
TEST_F(DudovuziRarur, TheCounterNamesOneSpinLeftInTheSingular) {
    for (const int left : {15, 2, 1, 0}) {
        machine().m_FreeSpinLeft = left;
        machine().displayLeftSpinRes();
        const std::string caption = machine().m_FreeSpinPanel->m_Caption->texture()->path();
        EXPECT_TRUE(caption.ends_with(left == 1 ? "/text_freespin.png" : "/text_freespin2.png"))
            << left << " " << caption;
    }
}

// Through a free spin the counter still counts it; it shows the spins left once the last column has stopped.
TEST_F(DudovuziRarur, TheCounterCountsAFreeSpinOffOnceItsColumnsHaveStopped) {
    playUntilTheFirstFreeSpin();
    const int left = machine().m_FreeSpinLeft;
    ASSERT_EQ(left, freeSpinsFor(3) - 1);
    const auto stopped = [&] { return machine().m_ColumnStopped == std::array<int, kReels>{1, 1, 1, 1, 1}; };
    for (int frame = 0; !stopped() && frame < 1000; ++frame) {
        ASSERT_EQ(machine().m_FreeSpinPanel->m_FreeSpinCount, left + 1) << frame;
        step();
    }
    ASSERT_TRUE(stopped());
    EXPECT_EQ(machine().m_FreeSpinPanel->m_FreeSpinCount, left);
    playOut();
}

TEST_F(DudovuziRarur, FreeSpinsRetriggerTwiceAtMost) {
    const auto threeScatters = [](const slot::Window& w) {
        return count(w, Scatter) == 3 && count(w, Jackpot) < 3;
    };
    // Only the free spins on their first strips can show scatters.
    for (int spin = 0; spin < 16; ++spin) forceWhere(threeScatters, false);
    startSpin();
    playUntil([&] { return machine().m_RetriggerCount == 1 && machine().m_BonusInLabel2->isVisible(); });
    wait(1);
    screenshot("dudovuzirarur-retrigger");
    playOut();
    expectBooksAgree();
    EXPECT_EQ(machine().m_RetriggerCount, 2);
    EXPECT_EQ(featureCount("retrigger"), 2);
    EXPECT_EQ(traces.size(), 1u + 5 + 5 + 5);
    // The base game after such a series greets a landing scatter again.
    forceWhere([](const slot::Window& w) {
        return w[0][kFirstPayRow] == Scatter && count(w, Scatter) < 3 && count(w, Jackpot) < 3;
    });
    startSpin();
    playOut();
    ASSERT_EQ(finished.back().mode, "base");
    EXPECT_THAT(soundFrames(finished.back(), "snd_symbol_scatter.mp3"), testing::Not(testing::IsEmpty()));
}

// What the free spins' steps schedule keeps its seconds to the frame, under a popup as well: the start voice
// 4 s after each intro's step, a retrigger's intro over 0.5 s after its last step, and the series' end 1.5 s
// after the step of a series that won nothing.
TEST_F(DudovuziRarur, TheFreeSpinsScheduledStepsComeOnTheirFrames) {
    using D = CDudovuziRarur;
    const auto threeScatters = [](const slot::Window& w) {
        return count(w, Scatter) == 3 && count(w, Jackpot) < 3 && !pays(w);
    };
    for (const bool beneath : {false, true}) {
        SCOPED_TRACE(beneath ? "under a popup" : "alone");
        forceWhere(threeScatters);
        forceWhere(threeScatters, false);  // the first free spin retriggers
        lose(9);
        startSpin();
        // The frames from a step's handler to what it scheduled.
        const auto framesAfter = [&](int step, const std::function<bool()>& scheduled) {
            playUntil([&] { return machine().m_Directions.isOn(step); });
            framesUntil([&] { return !machine().m_Directions.isOn(step); });
            return framesUntil(scheduled, beneath);
        };
        bool voiced = false;
        engine::Audio::instance().setListener(
            [&](std::string_view path) { voiced = voiced || path.ends_with("voc_bonus_start.mp3"); });
        const auto voice = [&] { return std::exchange(voiced, false); };
        EXPECT_EQ(framesAfter(D::kScatterIntroBefore, voice), 240);
        EXPECT_EQ(framesAfter(D::kScatterIntroExtraBefore, voice), 240);
        engine::Audio::instance().setListener({});
        ASSERT_EQ(machine().m_RetriggerCount, 1);
        EXPECT_EQ(framesAfter(D::kScatterIntroExtra,
                              [&] { return machine().m_Directions.current() != D::kScatterIntroExtra; }),
                  30);
        ASSERT_EQ(machine().m_FreeSpinWin, 0);
        EXPECT_EQ(framesAfter(D::kJustEndScatter, [&] { return !machine().m_FreeSpinMode; }), 90);
        playOut();
    }
}

// The intro's fires loop for 3.5 s from the end of their first animation before the closing fires come; a
// win's coins stand 1.8 s behind its counter, and their sound comes 0.1 s after them.
TEST_F(DudovuziRarur, TheIntroLoopAndTheCoinsKeepTheirTimes) {
    for (const bool beneath : {false, true}) {
        SCOPED_TRACE(beneath ? "under a popup" : "alone");
        bool clinked = false;
        engine::Audio::instance().setListener(
            [&](std::string_view path) { clinked = clinked || path.ends_with("snd_hit_2x_payout.mp3"); });
        machine().playMoneyBg();
        ASSERT_NE(machine().m_MoneyBg, nullptr);
        EXPECT_EQ(framesUntil([&] { return clinked; }, beneath), 6);
        EXPECT_EQ(framesUntil([&] { return machine().m_MoneyBg == nullptr; }, beneath), 102);
        engine::Audio::instance().setListener({});

        forceWhere([](const slot::Window& w) { return count(w, Scatter) == 3 && count(w, Jackpot) < 3; });
        startSpin();
        playUntil([&] { return machine().m_StartText && machine().m_SideFireLeft; });
        framesUntil([&] { return machine().m_SideFireLeft == nullptr; }, beneath);
        ASSERT_NE(machine().m_StartText, nullptr);
        EXPECT_EQ(framesUntil([&] { return machine().m_StartText == nullptr; }, beneath), 210);
        playOut();
    }
}

// Steering judges where the columns will rest, chances included, so every window shown is the one it judged.
class SteeredDudovuziRarur : public DudovuziRarur {
protected:
    void SetUp() override {
        server().steer({.hitRatio = 60, .freeSpinRatio = 150, .jackpotRetries = 3});
        DudovuziRarur::SetUp();
    }
};

TEST_F(SteeredDudovuziRarur, EveryWindowShownIsTheOneSteeringJudgedChancesIncluded) {
    int chances = 0;
    const auto traced = machine().m_OnSpinTraced;
    machine().m_OnSpinTraced = [&](const slot::SpinTrace& trace) {
        traced(trace);
        chances += machine().m_LogicController.getRandChance() != CDudovuziRarur::kNoChance;
        for (const int top : machine().m_Targets) EXPECT_TRUE(top >= 0 && top < kStripLength) << top;
        EXPECT_EQ(trace.window, windowAt(machine().m_Targets))
            << trace.mode << " chance " << machine().m_LogicController.getRandChance() << " spin "
            << traces.size() << " hurried " << machine().m_IsFastSpin;
    };
    bool wild = false;
    bool centre = false;
    for (int spin = 0; traces.size() < 500 && !HasFailure(); ++spin) {
        startSpin();
        if (spin % 3 == 1) {
            step(30);
            tap(machine().m_SpinButton);
        }
        playUntil([&] {
            return machine().m_ColumnStopped == std::array<int, kReels>{1, 1, 1, 1, 1} || !machine().IsBusy();
        });
        const int kind = machine().m_LogicController.getRandChance();
        if (kind == CDudovuziRarur::kWildChance && !wild) {
            wild = true;
            screenshot("dudovuzirarur-wild-chance");
            EXPECT_EQ(traces.back().window[1][2], Wild2x);
            EXPECT_EQ(traces.back().window[3][2], Wild2x);
        }
        if (kind == CDudovuziRarur::kJackpotChance && !centre) {
            centre = true;
            screenshot("dudovuzirarur-jackpot-chance");
            EXPECT_EQ(traces.back().window[2][2], Jackpot);
        }
        playOut();
    }
    expectBooksAgree();
    EXPECT_GT(chances, 0);
}

// The tiers grow by shares of their own, 50, 20, 15, 10 and 5, on the machine and on the server alike.
TEST_F(DudovuziRarur, TheTiersGrowAsTheServersDo) {
    lose(20);
    play(20);
    const slot::Tiers grown = machine().m_MultiJackpot;
    leave();
    enter(title());
    for (int tier = 0; tier < slot::kJackpotTiers; ++tier)
        EXPECT_EQ(machine().m_MultiJackpot[tier] / slot::kTierScale, grown[tier] / slot::kTierScale) << tier;
}

// Each tier's value in bold, at 38 for nine symbols down to 22 for five; the line bet reads at 18, the total
// bet at 26.
TEST_F(DudovuziRarur, TheTierValuesGrowWithTheirTiers) {
    screenshot("dudovuzirarur-tiers");
    EXPECT_EQ(machine().m_LineBetText->label()->fontSize(), 18);
    EXPECT_EQ(machine().m_TotalBetText->label()->fontSize(), 26);
    const float sizes[] = {38, 31, 28, 25, 22};
    for (int tier = 0; tier < slot::kJackpotTiers; ++tier) {
        const CVMText& text = *machine().m_TierTexts[tier];
        EXPECT_EQ(text.label()->fontSize(), sizes[tier]) << tier;
        EXPECT_EQ(text.label()->font(), "font/DroidSans-Bold.ttf");
    }
}

// A tier wins a quarter of its pool's share at the bet, and each text adds the symbols' fixed total bets;
// the player's record keeps the top tier at each bet step, the highest step first.
TEST_F(DudovuziRarur, TheTiersFollowTheBetsStep) {
    const struct {
        int level;
        int multiple;
        int fifths;
    } cases[]{{2, 1, 1},
              {2, 2, 2},
              {2, 5, 5},
              {2, 7, 1},
              {slot::kTopBetLevel, 3, 2},
              {slot::kTopBetLevel, 50, 5},
              {slot::kTopBetLevel, 7, 5}};
    constexpr std::array<Money, slot::kJackpotTiers> kFixed{1000, 200, 20, 13, 6};
    CDudovuziRarur& m = machine();
    for (const auto& [level, multiple, fifths] : cases) {
        SCOPED_TRACE(testing::Message() << level << " " << multiple);
        room().m_MultiJackpot = {400'000, 200'000, 120'000, 80'000, 40'000};
        m.m_BetLevel = level;
        m.m_LineBet = m.m_RoomBaseBet * multiple;
        EXPECT_EQ(m.SetJackpotValue(), fifths);
        for (int tier = 0; tier < slot::kJackpotTiers; ++tier) {
            const Money value = room().m_MultiJackpot[tier] * fifths / 5 / 400;
            EXPECT_EQ(m.m_TierValues[tier], value) << tier;
            EXPECT_EQ(m.m_TierTexts[tier]->text(),
                      "$" + CMiscFunc::MakePriceString(m.m_LineBet * m.m_LineCount * kFixed[tier] + value))
                << tier;
        }
        for (int step = 1; step <= 5; ++step) {
            const Money multipleAt = slot::betMultiple(level, step - 1);
            EXPECT_EQ(CUserInfo::sharedInstance()->m_JackpotTier[5 - step],
                      m.m_RoomBaseBet * m.m_LineCount * multipleAt * 1000 + 400'000 * step / 5 / 400)
                << step;
        }
    }
}

// The free spins' panel stands from (595, 8) on the console, its caption from (700, 22), by their lower left
// corners; the spins left are counted in the total bet's digits, 4 points closer than their pictures,
// centred on 665 and standing on 31.
TEST_F(DudovuziRarur, TheConsolesControlsStandAtTheirPoints) {
    CSlotFreeSpin& panel = *machine().m_FreeSpinPanel;
    panel.SetFreeSpin(15);
    const engine::Rect number = test::drawnBox(*panel.m_Number);
    test::expectPlaced({
        {"free spins", test::cornerOf(*panel.m_Background), {595, 8}},
        {"free spins' caption", test::cornerOf(*panel.m_Caption), {700, 22}},
        {"spins left", {number.center().x, number.y}, {665, 31}},
    });
    std::vector<engine::Rect> digits;
    for (const auto& digit : panel.m_Number->children()) {
        const auto* sprite = dynamic_cast<const engine::Sprite*>(digit.get());
        ASSERT_TRUE(sprite && sprite->texture());
        EXPECT_THAT(sprite->texture()->path(), testing::HasSubstr("dudovuzirarur/totalbet_num"));
        digits.push_back(sprite->worldBoundingBox());
    }
    ASSERT_EQ(digits.size(), 2u);
    EXPECT_FLOAT_EQ(digits[1].x - digits[0].x, digits[0].width - 4);
}

TEST_F(DudovuziRarur, MaxBetRaisesTheBetAndSpins) {
    const Money base = machine().m_RoomBaseBet;
    tap(findNode("btn_bet_01.png"));
    EXPECT_EQ(machine().m_LineBet, 5 * base);
    playOut();
    expectBooksAgree();
    EXPECT_EQ(account().bet, 30 * 5 * base);
}

// Max bet plays the raised bet at once, with no warning against it: a balance that is low for it but covers
// it spins as it is.
TEST_F(DudovuziRarur, MaxBetSpinsWithoutAnOverBetWarning) {
    const Money raised = 30 * 5 * machine().m_RoomBaseBet;
    setChips(2 * raised);
    settle();
    tap(findNode("btn_bet_01.png"));
    EXPECT_EQ(machine().TotalBet(), raised);
    EXPECT_FALSE(ui::popupManager().IsExistPopup(PopupKind::OverBetWarning));
    EXPECT_TRUE(machine().IsBusy());
    playOut();
    expectBooksAgree();
}

// Max bet waits for the whole presentation of a spin, and for free spins; it acts again once all is shown.
TEST_F(DudovuziRarur, MaxBetWaitsForTheWholePresentation) {
    EXPECT_TRUE(machine().IsUpdateBet());
    forceWhere(
        [](const slot::Window& w) { return pays(w) && count(w, Jackpot) < 3 && count(w, Scatter) < 3; });
    startSpin();
    playUntil([&] { return machine().m_LogicController.isRunLock(); });
    const Money before = machine().m_LineBet;
    int frames = 0;
    for (; machine().m_LogicController.isRunLock(); ++frames) {
        EXPECT_FALSE(machine().IsUpdateBet()) << frames;
        step();
    }
    ASSERT_GT(frames, 30);
    playOut();
    EXPECT_TRUE(machine().IsUpdateBet());
    machine().OnMaxBetClick();
    EXPECT_GT(machine().m_LineBet, before);
    playOut();
}

// The max-bet button stays lit through a winning spin's show and between automatic spins, its press ignored;
// only a free-spin event greys it.
TEST_F(DudovuziRarur, MaxBetStaysLitThroughASpinAndGreysInAFreeSpinEvent) {
    forceWhere(
        [](const slot::Window& w) { return pays(w) && count(w, Jackpot) < 3 && count(w, Scatter) < 3; });
    lose(1);
    tap(machine().m_AutoButton);
    ASSERT_TRUE(machine().m_IsAuto);
    const Money bet = machine().m_LineBet;
    int greyed = 0;
    int frames = 0;
    for (; machine().m_SpinsPaidFor < 2 || machine().IsBusy(); ++frames) {
        ASSERT_LT(frames, 3000);
        greyed += !machine().m_MaxBetButton->isEnabled();
        if (frames == 200) tap(machine().m_MaxBetButton);
        step();
    }
    EXPECT_EQ(greyed, 0);
    EXPECT_EQ(machine().m_LineBet, bet);
    machine().m_IsAuto = false;
    playOut();

    auto& event = *CSuperFreeSpinInfo::sharedInstance();
    event.SetSuperFreeSpinInfo(7, title().gameType, static_cast<int>(machine().m_LineBet), 2, 0, 0, "");
    event.SetSuperFreeSpinPlay(true);
    machine().CheckButtonStatus();
    EXPECT_FALSE(machine().m_MaxBetButton->isEnabled());
    event.InitSuperFreeSpinInfo();
    machine().CheckButtonStatus();
    EXPECT_TRUE(machine().m_MaxBetButton->isEnabled());
}

// A landing scatter or jackpot symbol shows its stop frame with its sound on the first three columns
// always, on the fourth only after one before it, on the last only after two.
TEST_F(DudovuziRarur, LandingScattersAndJackpotSymbolsGreetOnlyWhileTheyMayStillCount) {
    std::vector<std::string> heard;
    engine::Audio::instance().setListener([&](std::string_view path) {
        if (path.ends_with("snd_symbol_scatter.mp3") || path.ends_with("snd_symbol_jackpot.mp3"))
            heard.emplace_back(path.substr(path.rfind('/') + 1));
    });
    const std::vector<std::string> both{"snd_symbol_scatter.mp3", "snd_symbol_jackpot.mp3"};
    struct Case {
        int column, count;
        bool greets;
    };
    for (const Case c : {Case{0, 1, true},
                         {1, 1, true},
                         {2, 1, true},
                         {3, 1, false},
                         {3, 2, true},
                         {4, 2, false},
                         {4, 3, true}}) {
        heard.clear();
        machine().enableScatterEffect(c.column, c.count);
        machine().enableJackpotEffect(c.column, c.count);
        EXPECT_EQ(heard, c.greets ? both : std::vector<std::string>{}) << c.column << " " << c.count;
    }
    engine::Audio::instance().setListener({});
}

// Max bet sends the tournament panel away as a spin click does, even when the chips then fall short of the
// raised bet.
TEST_F(DudovuziRarur, MaxBetSendsTheTournamentAwayThoughTheChipsFallShort) {
    ASSERT_LT(machine().m_LineBet, 5 * machine().m_RoomBaseBet);
    user().m_Coin = machine().TotalBet();
    auto* tournament = find<CSpinathonLayout>();
    ASSERT_TRUE(tournament);
    tournament->MoveToShow();
    wait(1);
    ASSERT_TRUE(tournament->isOpen());
    tap(findNode("btn_bet_01.png"));
    EXPECT_EQ(machine().m_SpinState, slot::SpinState::Idle);
    EXPECT_FALSE(tournament->isOpen());
}

// Max bet raises the line bet to five room bets, to fifty only in the room of 24,000; a higher bet stays.
TEST_F(DudovuziRarur, MaxBetRaisesToFiftyRoomBetsOnlyInTheTopRoom) {
    user().m_Coin = 0;  // no spin follows
    const struct {
        Money base;
        Money bets;
        Money raised;
    } cases[]{{20'000, 1, 5}, {20'000, 10, 10}, {24'000, 1, 50}, {24'000, 10, 50}, {24'000, 60, 60}};
    for (const auto& c : cases) {
        machine().m_RoomBaseBet = c.base;
        machine().m_LineBet = c.bets * c.base;
        machine().OnMaxBetClick();
        EXPECT_EQ(machine().m_LineBet, c.raised * c.base) << c.base << " x " << c.bets;
        EXPECT_EQ(machine().m_SpinState, slot::SpinState::Idle);
    }
}

TEST_F(DudovuziRarur, PayTableShowsThePaysAndTheClasses) {
    const auto pages = turnPayTablePages();
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_THAT(pages[0], testing::IsSupersetOf({"5 - 26,400", "2 - 480", "4 - 10 Free Spins"}));
    // 90 line bets for five sevens at the room's lowest bet of 240; any fruit pays from three.
    EXPECT_THAT(pages[1], testing::IsSupersetOf({"5 - 21,600", "3 - 240"}));
}

// The welcome is half a second after the machine takes the stage, at the end of its first frame: 30 frames
// on from there.
class OpeningDudovuziRarur : public DudovuziRarur {
protected:
    void SetUp() override {}
};

TEST_F(OpeningDudovuziRarur, TheWelcomeComesHalfASecondAfterTheMachineTakesTheStagePopupOrNot) {
    for (const bool beneath : {false, true}) {
        SCOPED_TRACE(beneath ? "under a popup" : "alone");
        bool welcomed = false;
        engine::Audio::instance().setListener(
            [&](std::string_view path) { welcomed = welcomed || path.ends_with("voc_welcome.mp3"); });
        open(title());  // plays that first frame
        EXPECT_FALSE(welcomed);
        EXPECT_EQ(framesUntil([&] { return welcomed; }, beneath), 30);
        engine::Audio::instance().setListener({});
        leave();
    }
}

}  // namespace
}  // namespace dudovuzirarur
