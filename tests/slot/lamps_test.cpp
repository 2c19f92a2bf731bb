// Winning lines on a machine without a drawer: a lamp and a picture for each.
#include "tests/support/machine/machine.h"
#include "tests/titles/varudoz/stops.h"
#include "titles/varudoz/machine.h"

namespace {

using engine::format;

// Lets the plain framework machine run on Varudoz's title with lamps instead of a drawer, so the
// lamp sheets are made here.
class Lamps : public test::Machine<CSlotBase, varudoz::title> {
protected:
    // Every frame is a corner of one of the package's pictures.
    void writeSheet(const std::string& name, const std::vector<std::string>& frames) {
        std::string text = "<plist><dict><key>frames</key><dict>";
        for (const std::string& frame : frames) {
            text += "<key>" + frame + "</key><dict><key>frame</key><string>{{0,0},{9,9}}</string></dict>";
        }
        // The sheet goes where the machine looks for its own pictures, so it loads like any
        // packaged one.
        folder.write("Resources/classic/" + name + ".plist",
                     text +
                         "</dict><key>metadata</key><dict><key>format</key><integer>2</integer>"
                         "<key>textureFileName</key><string>btn_bet.png</string></dict></dict></plist>");
    }

    // Writes two lamp frames and one picture for each line, then has the machine build its
    // indicator. The files and the machine's fields must be ready before SetLineIndicator, or the
    // lamps would follow the title's own layout.
    void buildLamps(int lines) {
        std::vector<std::string> lamps;
        for (int line = 1; line <= lines; ++line) {
            lamps.insert(lamps.end(), {format("line%d_01.png", line), format("line%d_02.png", line)});
            const std::string picture = format("bet_line_%02d", line);
            writeSheet(picture, {picture + "_01.png"});
        }
        writeSheet("line", lamps);
        machine().m_LineCount = lines;
        machine().m_IsWinLineDrawer = false;
        machine().m_IsLineLamp = true;
        machine().m_LampStep = {800, 20};
        machine().SetLineIndicator();
    }

    // The lamp's state is read from the name of its frame: "_01" is dark, "_02" lit. An index
    // without a lamp throws.
    std::string lamp(int index) const { return machine().m_LineLamps.at(index)->frame()->name(); }
};

TEST_F(Lamps, LightForAWinningLineUntilTheNextSpin) {
    buildLamps(20);
    EXPECT_EQ(lamp(0), "line5_01.png");
    EXPECT_EQ(lamp(19), "line12_01.png");

    forceStops(varudoz::kPays45);
    spin();
    ASSERT_FALSE(machine().m_WinLines.empty());
    // Won lines count from 0, the pictures' names from 1.
    const int line = machine().m_WinLines.front();
    EXPECT_EQ(lamp(machine().MapBetLine(line)), format("line%d_02.png", line + 1));
    EXPECT_EQ(std::ranges::count_if(machine().m_BetLineImages, &engine::Node::isVisible),
              std::ssize(machine().m_WinLines));

    startSpin();
    EXPECT_EQ(lamp(machine().MapBetLine(line)), format("line%d_01.png", line + 1));
    EXPECT_FALSE(machine().m_BetLineImages[line]->isVisible());
}

TEST_F(Lamps, TwentyFiveStandInGroupsAndALineWithoutOneIsPassedOver) {
    buildLamps(25);
    // Index 3 stands 3 steps of 20 up, at 60; index 8 at 175 is 15 above its 160, since groups
    // have gaps between them.
    const std::pair<int, engine::Vec2> places[]{{3, {0, 60}},    {8, {0, 175}},    {9, {0, 211}},
                                                {16, {800, 60}}, {17, {800, 110}}, {21, {800, 220}}};
    for (const auto& [index, place] : places) EXPECT_EQ(machine().m_LineLamps[index]->position(), place);

    machine().RecordLine(25, 3);
    for (int index = 0; index < 25; ++index) EXPECT_THAT(lamp(index), testing::EndsWith("_01.png"));
}

}  // namespace
