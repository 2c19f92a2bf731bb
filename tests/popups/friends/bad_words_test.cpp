#include "popups/social/bad_words.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <set>
#include <string>
#include <string_view>

#include "core/misc_func.h"
#include "popups/social/profile_edit.h"

namespace {

bool refused(const std::string& text) { return CProfileEditLayout::checkBadLang(text); }

// Each entry is a word or phrase of 3 to 17 lower-case letters, with single spaces inside a phrase, and zero
// bytes after it to the end of its 20.
TEST(BadWords, EachEntryIsOneZeroPaddedLowerCaseWordOrPhrase) {
    EXPECT_EQ(std::size(popups::kBadWords), 458u);
    std::set<std::string_view> seen;
    for (const auto& entry : popups::kBadWords) {
        const std::string_view word{&entry[0]};
        SCOPED_TRACE(word);
        EXPECT_GE(word.size(), 3u);
        EXPECT_LE(word.size(), 17u);
        EXPECT_TRUE(std::ranges::all_of(word, [](char c) { return (c >= 'a' && c <= 'z') || c == ' '; }));
        EXPECT_TRUE(word.front() != ' ' && word.back() != ' ' && word.find("  ") == word.npos);
        EXPECT_TRUE(
            std::all_of(std::begin(entry) + word.size(), std::end(entry), [](char c) { return c == 0; }));
        EXPECT_TRUE(seen.insert(word).second) << "listed twice";
    }
}

// Every entry is found in capitals and inside a longer word.
TEST(BadWords, EveryEntryIsFoundInAnyCaseAndInsideOtherWords) {
    for (const auto& entry : popups::kBadWords) {
        EXPECT_TRUE(refused(entry)) << entry;
        EXPECT_TRUE(refused("Xx" + CMiscFunc::ToUpper(entry) + "xX")) << entry;
    }
    for (const char* text : {"SHIT happens", "what a Cunt", "MotherFuckers", "go kill yourself",
                             "Sell my account", "FreeChips4U", "I am an ADMIN", "hope u die"}) {
        EXPECT_TRUE(refused(text)) << text;
    }
}

// Entries are found inside words, so none may stand in an ordinary word, a name or a place, nor across the
// words of a harmless phrase.
TEST(BadWords, HarmlessWordsNamesAndPhrasesPass) {
    for (const char* text :
         {"Scunthorpe", "assistant", "Class",      "cocktail",      "therapist",   "analysis",
          "grape",      "shiitake",  "pussycat",   "Peacock",       "cockpit",     "Hancock",
          "title",      "document",  "cucumber",   "basement",      "Dickens",     "Dickinson",
          "Essex",      "Middlesex", "Arsenal",    "circumference", "saltwater",   "boastful",
          "Milford",    "badminton", "Montenegro", "raccoon",       "cocoon",      "spice",
          "Nazir",      "heroine",   "torpedo",    "method",        "homogeneous", "unmolested"}) {
        EXPECT_FALSE(refused(text)) << text;
    }
    for (const char* text :
         {"push it", "screw up", "still stable", "spend your life", "smart assistant", "click my profile",
          "you will find your luck", "collect the free chips", "buy chips in the shop", "only fans of slots",
          "a great mystery", "take out your trash", "this will kill your boredom"}) {
        EXPECT_FALSE(refused(text)) << text;
    }
}

}  // namespace
