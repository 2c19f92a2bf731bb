/*
 * Checks the static helpers of CommonUtils against a live test stage. The tests share the Director
 * singleton, so those that depend on a design resolution set it themselves first. Layout helpers
 * are judged by the points they return and also by what they log, while timed helpers run on stage
 * time advanced by wait and step.
 */
#include "ui/common_utils.h"

#include "tests/support/stage.h"

using namespace engine;
using Utils = test::Stage;

TEST_F(Utils, TheDesignResolutionFollowsTheAspectRatio) {
    using enum ResolutionPolicy;
    // Order matters: 1500 by 500 is 3:1 and changes nothing, so that row expects what the 4:3 row
    // before it left behind.
    const std::tuple<Size, Size, ResolutionPolicy> cases[] = {
        {{1920, 1080}, {1136, 640}, ExactFit},
        {{2048, 1536}, {960, 720}, NoBorder},
        {{1500, 500}, {960, 720}, NoBorder},  // unchanged
        {{1136, 640}, {1136, 640}, NoBorder},
        {{480, 320}, {960, 640}, NoBorder}};
    for (const auto& [frame, design, policy] : cases) {
        Director::instance().setFrameSize(frame);
        CommonUtils::setDesignResolution();
        EXPECT_EQ(winSize(), design) << frame.width;
        EXPECT_EQ(Director::instance().resolutionPolicy(), policy) << frame.width;
    }
}

TEST_F(Utils, LayoutPointsKeepToTheirNearerEdge) {
    Director::instance().setDesignResolution({1280, 720}, ResolutionPolicy::ExactFit);
    // The design is 144 wider and 80 taller than 1136 by 640, so a point near the right and top
    // moves to 1000 + 144 and 600 + 80.
    EXPECT_EQ(CommonUtils::convertForCenter({1000, 600}), Vec2(1144, 680));
    EXPECT_EQ(CommonUtils::convertForCenter({100, 100}), Vec2(100, 100));
    EXPECT_THAT(log(), testing::AllOf(testing::HasSubstr("pos x = 1144.000000 , posy = 600.000000"),
                                      testing::HasSubstr("CurrentposY = 600.000000"),
                                      testing::HasSubstr("retPos = 1144.000000 680.000000")));
    CommonUtils::getConvertScale();
    EXPECT_THAT(log(), testing::HasSubstr("m_fscale = 1.12676"));
    const Ref<Node> node = Node::create();
    node->setContentSize({40, 20});
    // The guide point is a top left corner measured from the top: x = 100 + 40 / 2, y = 720 - 100
    // - 20 / 2.
    EXPECT_EQ(CommonUtils::convertGuidePoint(node, {100, 100}), Vec2(120, 610));
}

TEST_F(Utils, TagPathsAndHitTests) {
    Node* leaf = scene().addChild(Node::create(), 0, 10)->addAt(Node::create(), {100, 100}, 0, 18);
    EXPECT_EQ(CommonUtils::getChildByTag(&scene(), 10, 18, -1), leaf);
    EXPECT_EQ(CommonUtils::getChildByTag(&scene(), 11, 18), nullptr);
    EXPECT_EQ(CommonUtils::getChildByTag(&scene(), -1), nullptr);

    leaf->setContentSize({40, 20});
    leaf->setAnchorPoint(kAnchorCenter);
    EXPECT_FALSE(CommonUtils::containRect(leaf, {124, 100}));
    EXPECT_TRUE(CommonUtils::containRect(leaf, {124, 100}, 10));
    // With true, a hit also moves the node to the point, so this check has to follow the ones at
    // 100, 100.
    EXPECT_TRUE(CommonUtils::hitTestPoint(leaf, {115, 95}, true));
    EXPECT_EQ(leaf->position(), Vec2(115, 95));
}

TEST_F(Utils, Tokens) {
    EXPECT_EQ(CommonUtils::stringTokenizer(",a,b,,c", ",", true), "a");
    EXPECT_EQ(CommonUtils::stringTokenizer("a,b,,c", ",", false), "c");
    EXPECT_EQ(CommonUtils::stringTokenizer("a,b,", ",", false), "error");
    // Numbered tokens count from 1 and skip empty ones, so c is the third. The int 0 is an error,
    // whereas the bool false asks for the last token.
    for (const auto& [n, token] : {std::pair{0, "error"}, {3, "c"}, {4, "error"}})
        EXPECT_EQ(CommonUtils::stringTokenizer("a,b,,c", ",", n), token);
    EXPECT_THAT(CommonUtils::stringSplit("a,,b,", ','), testing::ElementsAre("a", "", "b"));
}

TEST_F(Utils, DelayedCallsAndFrameAnimationsCallBackAsOftenAsTheySay) {
    std::string calls;
    Sprite* sprite = show(Sprite::create());
    CommonUtils::performSelector(
        sprite, [&](Node*, char data) { calls += data; }, 'd', 0.05f, 1);
    CommonUtils::performSelector(
        sprite, [&] { calls += "cancelled"; }, 0.05f, 2);
    CommonUtils::performSelectorCancel(sprite, 2);
    const std::vector<std::string> files{"common/gold_chip.png", "common/common/barV.png"};
    sprite->runAction(CommonUtils::getSeqAction(2, 0.1f, files, [&] { calls += 's'; }));
    sprite->runAction(
        CommonUtils::getAnimations(2, 0.1f, {CommonUtils::getAnimation(0.1f, files)}, [&] { calls += 'a'; }));
    wait(1);
    // The sequence reports once after both rounds, the animation after each round.
    EXPECT_EQ(calls, "dasa");
}

TEST_F(Utils, ATornDownTreeGivesBackItsTextures) {
    show(Sprite::create("common/gold_chip.png"));
    CommonUtils::removeAllchildren(&scene());
    step(4);
    EXPECT_EQ(TextureCache::instance().find("common/gold_chip.png"), nullptr);
}
