/*
 * Checks how money and text widgets lay out digit pictures and how their counts run over time. The
 * fixture writes a small sheet with known widths, so a row can be compared as a string of picture
 * keys and x positions. Counts are driven frame by frame through step, and their end is seen
 * through callbacks or the USER_MONEY_ANIMATION_END notification. Expected positions follow from
 * the picture widths, so changing a width in the fixture changes nearly all of them.
 */
#include "tests/support/popups/popup_stage.h"
#include "ui/image_text.h"
#include "ui/money_object.h"
#include "ui/text.h"

using namespace engine;
using testing::ElementsAre;

namespace {

// A sheet "n" whose pictures are 20 by 30, but for the commas (8 wide).
struct Digits : test::Stage {
    Digits() {
        CommonNotificationCenter::sharedNotificationCenter();
        std::string frames;
        for (const std::string& key :
             CommonUtils::stringSplit("0 1 2 3 4 5 6 7 8 9 10 11 12 13 C per comma", ' ')) {
            frames +=
                format("<key>n_%s.png</key><dict><key>frame</key><string>{{0,0},{%d,30}}</string></dict>",
                       key.c_str(), key == "10" || key == "comma" ? 8 : 20);
        }
        folder.write("n.png", Image(20, 30).encodePng());
        folder.write("n.plist", "<plist><dict><key>frames</key><dict>" + frames + "</dict></dict></plist>");
    }

    // Each picture as "key@x".
    static std::string rowOf(const Node* row) {
        std::string text;
        // The name loses its leading n_ and trailing .png, six characters in all: n_10.png gives
        // 10. The cast requires every child of the row to be a Sprite.
        for (const Node* child : row->children()) {
            const std::string& name = static_cast<const Sprite*>(child)->frame()->name();
            text += format("%s@%g ", name.substr(2, name.size() - 6).c_str(), child->position().x);
        }
        return CMiscFunc::Trim(text);
    }
    CVMMoneyObject* counter(int mode = CVMMoneyObject::kPlain, bool shortNumbers = false) {
        CVMMoneyObject* money = scene().addAt(CVMMoneyObject::create(), {300, 100});
        money->SetFrameWithFile("", "n", "n", mode, shortNumbers);
        return money;
    }
    std::vector<Money> valuesUntilIdle(const CVMMoneyObject* money) {
        std::vector<Money> values{money->value()};
        while (money->ischangevalue()) {
            step();
            // Frames that leave the value alone add nothing, so the size of the result counts
            // changes, not frames. The starting value is dropped on return.
            if (money->value() != values.back()) values.push_back(money->value());
        }
        return {values.begin() + 1, values.end()};
    }
};

TEST_F(Digits, MoneyRowsAndTheirAlignment) {
    CVMMoneyObject* money = counter();
    // Emptying the cache after the counter is set up shows that its rows can still be built then.
    SpriteFrameCache::instance().removeAll();
    money->MakeMoneySprite(1234);
    EXPECT_EQ(rowOf(money), "1@0 10@20 2@28 3@48 4@68");
    EXPECT_EQ(money->position().x, 246);
    money->SetAlign(CVMMoneyObject::kRight);
    money->setScaleWithAlign(0.5f);
    // The same 246 comes out twice: 54 is half of 108, and also the whole of 108 at scale 0.5.
    EXPECT_EQ(money->position().x, 246);

    money->setScale(1);
    money->SetAlign(CVMMoneyObject::kLeft);
    money->MakeSpecialMoneySprite(12);
    EXPECT_EQ(rowOf(money), "1@-2 2@16");
    EXPECT_EQ(money->position().x, 272);
    money->MakeAcquireChipSprite(12);
    EXPECT_EQ(money->position().x, 300);

    money = counter(CVMMoneyObject::kSigned, true);
    money->setNormalGap(1);
    money->setPrefixGap(2);
    money->MakeMoneySprite(25'000);
    // Digits sit 21 apart, 20 wide plus the normal gap of 1. Shortening turns 25'000 into 25 and
    // the picture 12.
    EXPECT_EQ(rowOf(money), "11@0 2@30 5@51 12@72");
    money = counter(CVMMoneyObject::kSheetWithoutSign, true);
    money->MakeMoneySprite(25'000);
    // Without a sign in the sheet, the thousands letter is picture 11 instead of 12.
    EXPECT_EQ(rowOf(money), "2@0 5@20 11@40");
}

TEST_F(Digits, SteppingCountsFollowTheLeadingDigit) {
    test::Heard ended("USER_MONEY_ANIMATION_END");
    CVMMoneyObject* money = counter();
    // Each step is the highest power of ten in what is left, or a tenth of that when the leading
    // digit is 1. For 1000 that is 9 steps of 100, 9 of 10 and 10 of 1, which makes 28.
    for (const auto& [amount, ticks] : {std::pair<Money, int>{1000, 28}, {12'345, 51}, {1'234'567, 82}}) {
        money->StartIncreaseAnimation(7, amount, false, 0.1f);
        const std::vector<Money> values = valuesUntilIdle(money);
        EXPECT_EQ(values.size(), ticks);
        // The second argument is the amount added to the start, not the final value.
        EXPECT_EQ(values.back(), 7 + amount);
    }
    EXPECT_TRUE(money->isVisible());

    int callbacks = 0;
    money->SetAnimationEndCallback([&] { ++callbacks; });
    money->StartDecreaseAnimation(30, 0);
    EXPECT_THAT(valuesUntilIdle(money), ElementsAre(20, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0));
    step(3);
    EXPECT_FALSE(money->isVisible());
    // The listener has been there for all four counts, yet a single notification is expected.
    EXPECT_EQ(ended.count, 1);
    EXPECT_EQ(callbacks, 1);
}

TEST_F(Digits, TheEasedCountEndsExactlyAndAtFullSize) {
    constexpr Money kWin = 9'000'000'000'123;
    int callbacks = 0;
    CVMMoneyObject* money = counter();
    money->SetAnimationEndCallback([&] { ++callbacks; });
    money->StartIncreaseAnimationWithEase(0, kWin, 2, true);
    step(60);
    // Halfway through the 2 seconds a fifth power ease-out has covered 1 - (1/2)^5 = 31/32 of the
    // way.
    EXPECT_NEAR(money->value(), kWin * 31.0 / 32, 1e6);
    EXPECT_GT(money->scale(), 1.05f);
    step(61);
    EXPECT_EQ(money->value(), kWin);
    EXPECT_EQ(money->scale(), 1);
    money->StartIncreaseAnimationWithEase(0, 5, 0, true);
    // A duration of 0 sets the value and calls back at once, without a frame in between.
    EXPECT_EQ(money->value(), 5);
    EXPECT_EQ(callbacks, 2);
}

TEST_F(Digits, EachKindOfImageTextHasItsOwnSpacing) {
    using Text = CVMImageText;
    const std::tuple<void (Text::*)(std::string_view), const char*, const char*> cases[] = {
        {&Text::MakeMoneySprite, "1,2K", "11@0 1@29 10@51 2@59 12@89"},
        {&Text::MakeMoneySpriteRecommand, "1,2.5", "11@0 1@29 10@51 2@65 C@85 5@105"},
        {&Text::MakeTimeSprite, "2:05", "2@0 10@20 0@28 5@48"},
        {&Text::MakeRetensionTimeSprite, "2:0", "2@0 10@29 0@58"},
        {&Text::MakeSpinsSprite, "1?0", "1@0 0@20"},
        {&Text::MakeABWSprite, "1,0X", "1@0 10@15 0@18 12@33"},
        {&Text::MakeSeasonOfferPercentSprite, "35%", "3@0 5@15 per@37"},
        {&Text::MakeWelcomeBackMoneySprite, "1,00", "1@0 0@20 0@40"},
        {&Text::MakeHotSlotBigwinSprite, "1,0", "1@0 10@22 0@30"}};
    const auto text = Text::create("n", "n", Text::kSigned);
    // One object serves all cases, so each call must replace the previous row instead of adding to
    // it.
    for (const auto& [make, input, row] : cases) {
        std::invoke(make, text, input);
        EXPECT_EQ(rowOf(text->batch()), row) << input;
    }
    text->MakeBetSprite("25K", kRed);
    EXPECT_EQ(rowOf(text->batch()), "2@0 5@14 12@30");
    text->MakeBetSprite("250", kRed);
    EXPECT_EQ(rowOf(text->batch()), "2@0 5@14 0@28");
}

TEST_F(Digits, AnImageTextCentresInItsBoxFollowsItsTargetAndCounts) {
    test::Heard ended("USER_MONEY_ANIMATION_END");
    CVMImageText* text = show(CVMImageText::create("n", "n", CVMImageText::kPlain, true));
    text->SetDimension(200, 50);
    text->SetAlign(CVMImageText::kCenter);
    text->SetText("1,234");
    EXPECT_EQ(text->text(), "");
    wait(0.5f);
    // The row is 90 wide, with 2 extra before the comma, and 30 high: (200 - 90) / 2 = 55 and (50
    // - 30) / 2 = 10.
    EXPECT_EQ(text->batch()->position(), Vec2(55, 10));

    text->OnIncreaseAnimation(0, 12'345, 0);
    step(2);
    EXPECT_EQ(text->text(), "268");
    wait(3);
    EXPECT_EQ(text->text(), "12,345");
    EXPECT_EQ(ended.count, 1);
}

TEST_F(Digits, APictureTextKeepsItsAlignmentPoint) {
    CVMTextNew* text = scene().addAt(CVMTextNew::createWithImage("n", "n", {}, HAlign::Right), {300, 100});
    text->SetText("9");
    text->SetText("1,5 0");
    EXPECT_EQ(rowOf(text->children()[0]), "1@0 comma@20 5@28 0@68");
    // The space takes 20, so the row is 88 wide and starts at 300 - 88 = 212. Working from the
    // place the 9 had moved to would drift further left.
    EXPECT_EQ(text->position(), Vec2(212, 85));
    text->SetHorizontalAlignment(HAlign::Left);
    EXPECT_EQ(text->position(), Vec2(300, 85));
}

TEST_F(Digits, FontTextsCountAndDefer) {
    CVMTextNew* count =
        show(CVMTextNew::createWithFont(ui::kBoldFont, 20, {}, HAlign::Left, VAlign::Top, kWhite));
    count->StartTweenAnimation(0, 1000, 2, 0.5f, true, "!", "$ ");
    CVMText* lazy = show(CVMText::create(ui::kBoldFont, 20, true));
    lazy->SetText("first");
    lazy->SetText("last");
    step(29);
    EXPECT_EQ(count->GetText() + lazy->text(), "$ 0!");
    step(61);
    // After 90 frames, 0.5 seconds of delay and half of the 2 second count have passed. The
    // deferred text shows its latest value.
    EXPECT_EQ(count->GetText() + lazy->text(), "$ 500!last");
    step(61);
    EXPECT_EQ(count->label()->text(), "$ 1,000!");
}

}  // namespace
