/*
 * Pins down the text, random and timer helpers of CMiscFunc, together with the element search of
 * CXmlParser. Most cases are tables of an input and its expected text, with values picked at the
 * points where a format changes, is capped or has to be cut. The random draws are compared with
 * the C library's generator started from the same seed. The last two tests need a stage, since
 * they depend on a clock they can move and on a button they can tap.
 */
#include "core/misc_func.h"

#include <cstdlib>

#include "core/xml_parser.h"
#include "tests/support/stage.h"

namespace {

TEST(Formatting, AmountsInEachForm) {
    const struct {
        // The columns follow the order of the five calls in the loop. For 1,234,567 the unit form
        // cuts down to 1M, its long variant stays at 1234K, and the point form rounds to 1.23M.
        // The point form picks the unit before it rounds, so 999,999 becomes 1000.00K and not 1M.
        Money amount;
        const char *price, *unit, *longUnit, *point, *bet;
    } cases[] = {
        {-5, "0", "0", "0", "-5", "0"},
        {999, "999", "999", "999", "999", "999"},
        {1'500, "1,500", "1K", "1,500", "1.5K", "1,500"},
        {9'999, "9,999", "9K", "9,999", "10.00K", "9,999"},
        {10'000, "10,000", "10K", "10K", "10K", "10K"},
        {12'345, "12,345", "12K", "12K", "12.35K", "12,345"},
        {999'999, "999,999", "999K", "999K", "1000.00K", "999,999"},
        {1'000'000, "1,000,000", "1M", "1000K", "1M", "1,000K"},
        {1'234'567, "1,234,567", "1M", "1234K", "1.23M", "1,234,567"},
        {10'000'000, "10,000,000", "10M", "10M", "10M", "10M"},
        {12'345'678, "12,345,678", "12M", "12M", "12.35M", "12,345K"},
        {999'999'999, "999,999,999", "999M", "999M", "1000M", "1,000M"},
        {1'500'000'000, "1,500,000,000", "1B", "1B", "1.5B", "1,500M"},
        {12'345'678'901, "12,345,678,901", "12B", "12B", "12.35B", "12,345M"},
    };
    for (const auto& row : cases) {
        // Adds the amount to a failure message, as the rows share the same five checks.
        SCOPED_TRACE(row.amount);
        EXPECT_EQ(CMiscFunc::MakePriceString(row.amount), row.price);
        EXPECT_EQ(CMiscFunc::MakeUnitString(row.amount, false), row.unit);
        EXPECT_EQ(CMiscFunc::MakeUnitString(row.amount, true), row.longUnit);
        EXPECT_EQ(CMiscFunc::MakeUnitStringPoint(row.amount), row.point);
        EXPECT_EQ(CMiscFunc::MakeShortPriceString(row.amount), row.bet);
    }
    // The largest 64-bit amount must still be grouped without overflowing.
    EXPECT_EQ(CMiscFunc::MakePriceString(INT64_MAX), "9,223,372,036,854,775,807");
}

TEST(Formatting, Ordinals) {
    // Each text is both input and expectation: std::stoi stops at the first letter, so "21st" is
    // read as 21. Numbers ending in 11 or 13 take "th" in spite of their last digit.
    for (const std::string text :
         {"1st", "2nd", "3rd", "4th", "11th", "13th", "21st", "101st", "111th", "-1th"}) {
        EXPECT_EQ(CMiscFunc::MakeOrdinalNumber(std::stoi(text)), text);
    }
    // The last two digits, 12, decide the ending, and true adds the thousands separator.
    EXPECT_EQ(CMiscFunc::MakeOrdinalNumber(1212, true), "1,212th");
}

TEST(Formatting, TimesAndOtherTexts) {
    std::string repeated = "a-a";
    // The new text contains the old one, so a search that went over its own insertions would not
    // end.
    CMiscFunc::Replace(repeated, "a", "aa");
    // 400,000 seconds are 111:06:40; the short form caps this at 99:59:59 and the long form shows
    // it in full. The login form counts days and hours, so 90,000 seconds give 1:1. A display name
    // limit counts bytes: "Zoë" takes four, and a limit of 3 drops the whole last letter instead
    // of splitting it.
    const std::pair<std::string, const char*> cases[] = {
        {CMiscFunc::GetRemainTimeFormat(3'661), "01:01:01"},
        {CMiscFunc::GetRemainTimeFormat(400'000), "99:59:59"},
        {CMiscFunc::GetRemainTimeFormat(-5), "00:00:00"},
        {CMiscFunc::GetRemainLongTimeFormat(400'000), "111:06:40"},
        {CMiscFunc::GetLastLoginFormat(90'000), "1:1"},
        {CMiscFunc::GetLastLoginFormat(100'000'000), "999:0"},
        {CMiscFunc::ConvertDateFormat("2014-07-15", "%4u-%2u-%2u", "%b. %d. %Y"), "Jul. 15. 2014"},
        {CMiscFunc::ConvertDateFormat("soon", "%4u-%2u-%2u", "%b"), ""},
        {CMiscFunc::ConvertStorageUnit(1 << 19), "0.50 MB"},
        {CMiscFunc::ConvertStorageUnit(1 << 30), "1.00 GB"},
        {CMiscFunc::GetProperDisplayName("Anna", "Smith", "Anna Maria Smith", 16), "Anna Maria Smith"},
        {CMiscFunc::GetProperDisplayName("Anna", "Smith", "Anna Maria Smith", 10), "Anna.Smith"},
        {CMiscFunc::GetProperDisplayName("Anna", "Smith", "Anna Maria Smith", 3), "Ann"},
        {CMiscFunc::GetProperDisplayName("Zoë", "", "", 3), "Zo"},
        {CMiscFunc::CheckNameString("Jo'hn;\tDoé ~!"), "JohnDo ~!"},
        {CMiscFunc::CheckNameString("ABCDEFGHIJKL"), "ABCDEFGHIJKL "},
        {CMiscFunc::CheckNumberString("a1-2 3"), "123"},
        {CMiscFunc::ToUpper("az{é") + CMiscFunc::ToLower("AZ["), "AZ{éaz["},
        {CMiscFunc::Trim("  a b ") + CMiscFunc::Trim("  "), "a b"},
        {repeated, "aa-aa"},
        {CXmlParser::FindElementValue("</m><a><m>1</m></a>", "m"), "1"},
        {CXmlParser::FindElementValue("<a><m>1</a>", "m"), "1</a>"},
        {CXmlParser::FindElementValue("<a/>", "m"), ""},
    };
    for (const auto& [actual, expected] : cases) EXPECT_EQ(actual, expected);
}

TEST(Formatting, EdgesOfTheShortFormsTimesAndNames) {
    // The limits themselves: 359,999 seconds is the last time below the cap, and 86,313,600
    // seconds are exactly 999 days. A limit of 8 has no room for "Anna.Smith" with its 10
    // characters, so the first name stands alone. A name of 11 or 13 characters passes unchanged,
    // while the 12 characters in the test above gain a trailing space.
    const std::pair<std::string, const char*> cases[] = {
        {CMiscFunc::MakeUnitStringPoint(2'000), "2K"},
        {CMiscFunc::MakeUnitStringPoint(2'500), "2.5K"},
        {CMiscFunc::MakeUnitStringPoint(2'550), "2.55K"},
        {CMiscFunc::MakeUnitStringPoint(-1'500), "-1500"},
        {CMiscFunc::MakeUnitString(-1'500, true), "0"},
        {CMiscFunc::MakeShortPriceString(25'500), "25,500"},
        {CMiscFunc::MakeShortPriceString(12'000'000'000), "12B"},
        {CMiscFunc::MakeOrdinalNumber(12), "12th"},
        {CMiscFunc::MakeOrdinalNumber(22), "22nd"},
        {CMiscFunc::MakeOrdinalNumber(1'234, true), "1,234th"},
        {CMiscFunc::MakeOrdinalNumber(-5, true), "0th"},
        {CMiscFunc::GetRemainTimeFormat(359'999), "99:59:59"},
        {CMiscFunc::GetRemainTimeFormat(0), "00:00:00"},
        {CMiscFunc::GetRemainTimeFormat(59), "00:00:59"},
        {CMiscFunc::GetRemainLongTimeFormat(-1), "00:00:00"},
        {CMiscFunc::GetLastLoginFormat(0), "0:0"},
        {CMiscFunc::GetLastLoginFormat(-90'000), "0:0"},
        {CMiscFunc::GetLastLoginFormat(86'313'600), "999:0"},
        {CMiscFunc::ConvertStorageUnit(3 << 29), "1.50 GB"},
        {CMiscFunc::ConvertStorageUnit(0), "0.00 MB"},
        {CMiscFunc::GetProperDisplayName("Anna", "Smith", "Anna Maria Smith", 12), "Anna.Smith"},
        {CMiscFunc::GetProperDisplayName("Anna", "Smith", "Anna Maria Smith", 8), "Anna"},
        {CMiscFunc::GetProperDisplayName("Anna", "", "", 4), "Anna"},
        {CMiscFunc::GetProperDisplayName("Annabel", "", "", 4), "Anna"},
        {CMiscFunc::CheckNameString("ABCDEFGHIJK"), "ABCDEFGHIJK"},
        {CMiscFunc::CheckNameString("ABCDEFGHIJKLM"), "ABCDEFGHIJKLM"},
        {CMiscFunc::TrimLeft("  a ") + "|" + CMiscFunc::TrimRight("  a ") + "|" + CMiscFunc::Trim(""),
         "a |  a|"},
    };
    for (const auto& [actual, expected] : cases) EXPECT_EQ(actual, expected);

    // Shifted by one place, so the first entry belongs to index -1. That index and 5 lie outside
    // the levels and fall back to "Beginner".
    const char* const levels[] = {"Beginner", "Beginner",     "Novice",  "Intermediate",
                                  "Expert",   "Professional", "Beginner"};
    for (int index = -1; index <= 5; ++index) EXPECT_EQ(CMiscFunc::GetLevelName(index), levels[index + 1]);

    // Times are in milliseconds and the last argument is in days. Exactly 86,400,000 counts as a
    // full day, ten seconds less does not, and half a day is 43,200,000.
    EXPECT_TRUE(CMiscFunc::calculateDay(1'000, 1'000 + 86'400'000, 1));
    EXPECT_FALSE(CMiscFunc::calculateDay(0, 86'390'000, 1));
    EXPECT_TRUE(CMiscFunc::calculateDay(0, 43'200'000, 0.5f));
}

TEST(Formatting, TheNameFilterKeepsExactlyItsCharacters) {
    // The ASCII punctuation missing here, and thus filtered out, is both quotes, the slash, the
    // backslash, the semicolon and the backtick.
    constexpr std::string_view kPunctuation = "!#$%&()*+,-.:<=>?@[]^_{|}~";
    std::string everyByte;
    std::string expected;
    // Bytes from 128 up fall outside the ranges below whether char is signed or not, so letters
    // beyond ASCII are expected to vanish.
    for (int byte = 1; byte < 256; ++byte) {
        const char c = static_cast<char>(byte);
        everyByte += c;
        const bool kept = (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
                          c == ' ' || kPunctuation.find(c) != kPunctuation.npos;
        if (kept) expected += c;
    }
    EXPECT_EQ(CMiscFunc::CheckNameString(everyByte), expected);
    EXPECT_EQ(CMiscFunc::CheckNumberString(everyByte), "0123456789");
}

TEST(Draws, FollowTheCLibrarysGenerator) {
    core::random().seed(1'700'000'123);
    srand48(1'700'000'123);
    for (int i = 0; i < 1000; ++i) {
        // One call uses up four draws: two are thrown away, the third is divided by 1,000,000 and
        // the fourth is taken modulo 1,000,000. Using any other number would put the two
        // generators out of step in the next round.
        lrand48();
        lrand48();
        // Drawn in a statement of its own, because C++ does not fix the order of two calls within
        // one sum.
        const long third = lrand48();
        ASSERT_EQ(CMiscFunc::GetRandomIntUnder(977), (third / 1'000'000 + lrand48() % 1'000'000) % 977);
    }
}

TEST(Draws, StayWithinTheirRanges) {
    core::random().seed(7);
    for (int i = 0; i < 2'000; ++i) {
        ASSERT_EQ(CMiscFunc::GetRandomIntUnder(1), 0);
        const int draw = CMiscFunc::SafeRandom();
        ASSERT_GE(draw, 0);
        // The largest draw of 2,147,483,647 gives 2,147 after the division, and the remainder adds
        // at most 999,999.
        ASSERT_LE(draw, 1'002'146);
        const double fraction = CMiscFunc::SafeRandomDouble();
        ASSERT_GE(fraction, 0);
        ASSERT_LE(fraction, 1);
    }
}

using Misc = test::Stage;

TEST_F(Misc, TimerCountsFromTheSecondOfItsFirstCall) {
    // Brings the clock to a whole second. The first reading, taken 700 ms later, is already 700,
    // so counting starts with that second and not with the call.
    engine::Clock::advance(std::chrono::seconds(kStartTime + 5) - engine::Clock::now());
    engine::Clock::advance(std::chrono::milliseconds(700));
    EXPECT_EQ(CMiscFunc::GetTimer(false), 700);
    engine::Clock::advance(std::chrono::milliseconds(2'250));
    EXPECT_EQ(CMiscFunc::GetTimer(false), 2'950);
    // With true the result is in whole seconds, cut down from 2.95.
    EXPECT_EQ(CMiscFunc::GetTimer(true), 2);
    // The middle number goes up with each code, which keeps two codes made in the same second
    // apart.
    EXPECT_THAT(CMiscFunc::GenerateUniqueCode(42), testing::StartsWith("42_0_2_"));
    EXPECT_THAT(CMiscFunc::GenerateUniqueCode(42), testing::StartsWith("42_1_2_"));
}

TEST_F(Misc, TransparentButtonTakesTapsOverItsWholeSize) {
    auto* button = show(CMiscFunc::MakeTransparentButton({200.9f, 100}));
    button->setPosition({300, 300});
    int taps = 0;
    button->setHandler([&] { ++taps; });
    // The button is centred on 300, 300 and reaches about 100 to each side and 50 up and down.
    // This tap lands just inside a corner, the next one just past the right edge.
    tap(engine::Vec2{395, 345});
    tap(engine::Vec2{405, 300});
    EXPECT_EQ(taps, 1);
    takeMissingAssets();
}

}  // namespace
