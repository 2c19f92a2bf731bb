/*
 * Tests the VIP entry popup, called the door here, with the pages it leads to: membership details,
 * questions with their answers, and the refusal for players who are not members. Each test opens
 * the door on a popup stage, presses buttons by their pictures and then checks which popup is on
 * top, the door's current tag, or where the pieces stand. Membership is read from user(), so a
 * test sets it before the step that depends on it.
 */
#include "popups/machine/vip_entry.h"

#include "tests/support/popups/popup_stage.h"
#include "ui/scroll_view.h"

namespace {

using VipEntry = test::PopupStage;

// First a player without the pass: the refusal opens over the door and its OK leads back there.
// Removing the popups leaves the tag at VIPENTRYTAG_CLOSE, read through the handle after the door
// has gone from the manager.
TEST_F(VipEntry, OnlyTheEnterButtonOfAMemberEndsOnTheEntryPage) {
    auto door = open(CVipEnteryPopup::create(), PopupKind::VipEntry);
    screenshot("vip_entry");
    press("btn_entertheviproom.png");
    screenshot("vip_denied");
    press("btn_pop_ok.png");
    EXPECT_EQ(manager().top(), door.get());
    manager().RemoveAllPopup();
    EXPECT_EQ(door->getCurrentTag(), VIPENTRYTAG_CLOSE);

    // With the pass the same button closes the door by itself. The tag alone would not prove an
    // entry, because an open door on its first page has VIPENTRYTAG_ENTER as well, so the test
    // also checks that no popup is left.
    user().m_VipLobbyPass = 1;
    door = open(CVipEnteryPopup::create(), PopupKind::VipEntry);
    press("btn_entertheviproom.png");
    EXPECT_FALSE(manager().IsExistPopup());
    EXPECT_EQ(door->getCurrentTag(), VIPENTRYTAG_ENTER);
}

TEST_F(VipEntry, AQuestionOpensItsAnswerAndEveryPageLeadsBack) {
    const auto door = open(CVipEnteryPopup::create(), PopupKind::VipEntry);
    press("btn_vipclubfaqs.png");
    screenshot("vip_faq");
    // The first six are the questions in order, so buttons[5] opens faq06.png. The rows outlive
    // their answers: the same pointers are used again after an answer has closed.
    const std::vector<engine::Node*> buttons = tappableButtons(door);
    ASSERT_EQ(buttons.size(), 7u);
    const auto* row = dynamic_cast<const engine::Layer*>(buttons[5]);
    ASSERT_TRUE(row);
    tap(buttons[5]);
    wait(0.4f);
    EXPECT_TRUE(findNode("faq06.png"));
    EXPECT_FALSE(row->isTouchEnabled()) << "the door takes no touches under its answer";
    screenshot("vip_answer");
    press("btn_back.png");
    EXPECT_TRUE(row->isTouchEnabled());
    tap(buttons[0]);
    wait(0.4f);
    press("v_top_close.png");
    EXPECT_TRUE(row->isTouchEnabled()) << "the answer's close button gives them back as well";
    EXPECT_EQ(manager().top(), door.get());
    // The close button has two meanings: on an inner page it leads back to the entry page, where
    // the tag is VIPENTRYTAG_ENTER, and on the entry page it closes the door.
    press("v_top_close.png");
    press("btn_viewdetails.png");
    press("v_top_close.png");
    EXPECT_EQ(door->getCurrentTag(), VIPENTRYTAG_ENTER);
    press("v_top_close.png");
    EXPECT_EQ(door->getCurrentTag(), VIPENTRYTAG_CLOSE);
}

// The slider's view stands 450 high over cards 417 high, and nothing beside it steps through the grades.
TEST_F(VipEntry, TheDetailsAloneStartAtThePlayersGrade) {
    struct Case {
        int grade;
        float offset;
        const char* points;
    };
    // Grade 8 starts at -1880, which is 235 for each grade. Grade 9 would need -2115 but stops at
    // -1967, and grade 10 stops there too. At grade 10 "MAX" takes the place of the points.
    for (const auto& [grade, offset, points] :
         {Case{0, 0, "30/99"}, {8, -1880, "30/99"}, {9, -1967, "30/99"}, {10, -1967, "MAX"}}) {
        // The grade has to be set before the popup opens, and each pass closes its popup so that
        // the next one starts afresh.
        user().SetMembershipInfo(grade, 30, 99);
        manager().showByKind(PopupKind::MembershipDetail);
        wait(0.4f);
        screenshot("vip_details_" + std::to_string(grade));
        const auto* slider = find<CScrollView>();
        EXPECT_EQ(slider->contentOffset().x, offset);
        EXPECT_EQ(slider->viewSize(), (engine::Size{607, 450}));
        const auto* label = dynamic_cast<const engine::Label*>(findNode(points));
        ASSERT_TRUE(label) << grade;
        EXPECT_EQ(label->outlineWidth(), 0) << "its shadow is enough";
        EXPECT_EQ(tappableButtons(manager().top()).size(), 1u) << "only the close button";
        press("v_top_close.png");
        EXPECT_FALSE(manager().IsExistPopup());
    }
}

}  // namespace

namespace {

// Every page places its pieces by the numbers of its own layout, whatever the art's sizes.
TEST_F(VipEntry, EachPageStandsItsPiecesInTheirPlaces) {
    // Grade 3 is what makes membership_03.png the card to look for on the details page.
    user().SetMembershipInfo(3, 30, 99);
    const auto door = open(CVipEnteryPopup::create(), PopupKind::VipEntry);
    // A missing picture gives (-1, -1), which matches none of the expected places, so the check
    // fails with the picture's name instead of reading through a null pointer.
    const auto place = [this](const char* picture) {
        const engine::Node* node = findNode(picture);
        return node ? node->position() : engine::Vec2{-1, -1};
    };
    // For pictures that are children of a button: the layout places the button, so the parent's
    // position counts.
    const auto buttonPlace = [this](const char* picture) {
        const engine::Node* node = findNode(picture);
        return node ? node->parent()->position() : engine::Vec2{-1, -1};
    };
    struct Case {
        const char* picture;
        engine::Vec2 at;
    };
    for (const auto& [picture, at] : {Case{"btn_entertheviproom.png", {441.5f, 238}},
                                      {"btn_viewdetails.png", {219, 80.5f}},
                                      {"btn_vipclub_coupons.png", {501, 80.5f}},
                                      {"btn_vipclubfaqs.png", {783, 80.5f}}}) {
        EXPECT_EQ(buttonPlace(picture), at) << picture;
    }

    press("btn_viewdetails.png");
    for (const auto& [picture, at] : {Case{"title.png", {434.5f, 528.5f}},
                                      {"shadow_cardsliding.png", {249, 213}},
                                      {"membership_03.png", {120, 334}}}) {
        EXPECT_EQ(place(picture), at) << picture;
    }
    EXPECT_EQ(findNode("title.png")->zOrder(), 10001);
    EXPECT_EQ(find<CScrollView>()->position(), (engine::Vec2{250, 0}));
    EXPECT_EQ(findNode("30/99")->position(), (engine::Vec2{126, 250}));
    press("v_top_close.png");

    press("btn_vipclubfaqs.png");
    const engine::Node* table = findNode("img_faqs_intable.png");
    ASSERT_TRUE(table);
    const engine::Size panel = table->parent()->contentSize();
    EXPECT_EQ(table->position(), (engine::Vec2{panel.width / 2, panel.height / 2 - 60}));
    // Seven buttons can be tapped, but only the first six are question rows. They start 50 below
    // the top of the table and go down by 76, so row 5 is 50 + 380 = 430 below it.
    const std::vector<engine::Node*> rows = tappableButtons(door);
    ASSERT_EQ(rows.size(), 7u);
    const engine::Size inside = table->contentSize();
    for (int k = 0; k < 6; ++k) {
        EXPECT_EQ(rows[k]->position(), (engine::Vec2{inside.width / 2, inside.height - 50 - 76.f * k})) << k;
    }
    tap(rows[0]);
    wait(0.4f);
    const engine::Node* answer = findNode("faq01.png");
    ASSERT_TRUE(answer);
    const engine::Size box = answer->parent()->contentSize();
    EXPECT_EQ(answer->position(), (engine::Vec2{box.width / 2 + 32, box.height / 2 - 6}));
    EXPECT_EQ(place("pop_title_faqs.png"), (engine::Vec2{box.width / 2, box.height - 80}));
}

TEST_F(VipEntry, TheRefusalSaysItsThreeLinesOneUnderAnother) {
    open(CVipEnteryPopup::create(), PopupKind::VipEntry);
    press("btn_entertheviproom.png");
    const engine::Node* title = findNode("vtitle_pop_sorry.png");
    ASSERT_TRUE(title);
    const engine::Size box = title->parent()->contentSize();
    EXPECT_EQ(title->position(), (engine::Vec2{box.width / 2, box.height - 80}));
    struct Case {
        const char* text;
        float up;
    };
    // The offsets count from the middle of the box, 30 points from line to line, with the positive
    // one on top.
    for (const auto& [text, up] : {Case{"You are not allowed to enter the VIP Room.", 30},
                                   {"For more information,", 0},
                                   {"please visit \"VIP Club Details\".", -30}}) {
        const engine::Node* line = findNode(text);
        ASSERT_TRUE(line) << text;
        EXPECT_EQ(line->position(), (engine::Vec2{box.width / 2, box.height / 2 + up})) << text;
    }
}

}  // namespace

namespace {

// The boxes, panels and tables carry the tags by which they are looked up, and so do the buttons of the
// refusal and of the answer.
TEST_F(VipEntry, ItsBoxesTablesAndButtonsCarryTheirTags) {
    const auto door = open(CVipEnteryPopup::create(), PopupKind::VipEntry);
    // Finds the node once by its tag and once by its picture, and both must be the same node. The
    // ASSERT in here returns from the lambda only, so the test goes on after a failure.
    const auto expectTagged = [this](engine::Node* parent, int tag, const char* picture) {
        ASSERT_TRUE(parent) << picture;
        const engine::Node* node = parent->childByTag<engine::Node>(tag);
        EXPECT_TRUE(node && node == findNode(picture, parent)) << picture << " under tag " << tag;
    };
    expectTagged(door.get(), 10, "img_entry_inbox.png");
    for (const char* button : {"btn_viewdetails.png", "btn_vipclubfaqs.png"}) {
        press(button);
        // Both pages put their panel under tag 30, so it is looked up anew after each press. The
        // table inside tells them apart: tag 17 for the details, 20 for the questions.
        engine::Node* panel = door->childByTag<engine::Node>(30);
        expectTagged(door.get(), 30, "cm_vip_pop_L.png");
        expectTagged(
            panel, button == std::string("btn_viewdetails.png") ? 17 : 20,
            button == std::string("btn_viewdetails.png") ? "img_intable.png" : "img_faqs_intable.png");
        if (button == std::string("btn_vipclubfaqs.png")) {
            tap(tappableButtons(door)[0]);
            wait(0.4f);
            // Leaves the answer open for the checks below. The details page, in contrast, is
            // closed so that the entry page's buttons can be pressed again.
            break;
        }
        press("v_top_close.png");
    }
    auto* answer = dynamic_cast<CVipEntryFaqDtailPopup*>(manager().top());
    ASSERT_TRUE(answer);
    expectTagged(answer, 10, "cm_vip_pop_s.png");
    engine::Node* box = answer->childByTag<engine::Node>(10);
    // Both buttons carry the tag 11, so each is found by its picture and its parent's tag is then
    // read.
    for (const char* button : {"v_top_close.png", "btn_back.png"})
        EXPECT_EQ(findNode(button, box)->parent()->tag(), 11) << button;
    // The first press closes the answer and the second leaves the questions, which brings back the
    // entry page with its enter button.
    press("btn_back.png");
    press("v_top_close.png");

    press("btn_entertheviproom.png");
    auto* denied = dynamic_cast<CVipEntryDeniedPopup*>(manager().top());
    ASSERT_TRUE(denied);
    expectTagged(denied, 10, "cm_vip_pop_s.png");
    box = denied->childByTag<engine::Node>(10);
    for (const char* button : {"v_top_close.png", "btn_pop_ok.png"})
        EXPECT_EQ(findNode(button, box)->parent()->tag(), 11) << button;
}

}  // namespace
