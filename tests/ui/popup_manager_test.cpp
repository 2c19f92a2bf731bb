/*
 * Checks in which order popups open and close and which of them takes touches. The tests offer
 * small probe popups, which count the taps on their one button, to a manager that queues them,
 * stacks them on each other or refuses them. An owner object records the openings and closings it
 * is told about. A further probe on the bare scene tells whether the screen below gets its touches
 * back.
 */
#include "engine/audio.h"
#include "engine/message_box.h"
#include "tests/support/popups/popup_stage.h"

using namespace engine;
using enum PopupKind;
using testing::ElementsAre;

namespace {

// A popup with one button, each in a place of its own.
struct Probe : CPopupBase {
    explicit Probe(float x = 100) {
        button = ui::addButton(this, ui::kOkButton, {x, 300}, [this] { ++taps; });
    }

    Node* button;
    int taps = 0;
    int replies = 0;
};

struct Owner : Object, PopupDelegate, ui::TopBar {
    void OnOpenPopup(CPopupBase* popup) override { opened.push_back(popup->GetKind()); }
    void OnClosePopup(CPopupBase* popup) override {
        closed.push_back(popup->GetKind());
        // The callback is taken out before it runs, so it runs once even if it closes or opens a
        // popup and this method is entered again. Tests that set none call an empty Callback here.
        std::exchange(onClose, nullptr)();
    }
    void callBackRemoveLayer() override { ++folds; }

    std::vector<PopupKind> opened, closed;
    Callback<> onClose;
    int folds = 0;
};

// The variant becomes the button's x, so a popup opened with 640 can be recognised by the place of
// its button.
const ui::PopupFactory kFactory{{EventClosed, EventAlreadyTaken},
                                [](int variant) { return make<Probe>(variant); }};

struct Manager : test::PopupStage {
    Ref<Probe> offer(PopupKind kind, PopupPriority priority = PopupPriority::Normal, bool onTop = false) {
        // The step of 200 puts the first popup's button at 300, clear of the scene's own probe at
        // 100, so one tap cannot hit two buttons.
        auto popup = make<Probe>(nextX += 200);
        popup->SetPopupDelegate(&owner);
        onTop ? manager().ShowPopupTop(popup, kind, priority) : manager().ShowPopup(popup, kind, priority);
        return popup;
    }
    bool takesTaps(Probe* probe) {
        const int before = probe->taps;
        tap(probe->button);
        return probe->taps > before;
    }

    Owner owner;
    float nextX = 100;
    Probe* screen = show(make<Probe>());
};

TEST_F(Manager, QueuesByPriorityThenOrderAndRefusesAKindTwice) {
    manager().setTopInstace(&owner);
    offer(News);
    offer(Profile);
    offer(GiftBox);
    offer(BuyChip, PopupPriority::High);
    // News is open and GiftBox is waiting, so both repeats are refused; once the queue has run
    // empty, News is accepted again. BuyChip goes ahead of Profile and GiftBox but does not push
    // the open News aside.
    offer(News);
    offer(GiftBox);
    manager().ShowPopup(nullptr, About);
    manager().RemovePopup(About);
    while (manager().IsExistPopup()) manager().RemovePopupTop();
    offer(News);
    EXPECT_THAT(owner.opened, ElementsAre(News, BuyChip, Profile, GiftBox, News));
    EXPECT_EQ(owner.folds, 5);
}

TEST_F(Manager, OnlyTheTopPopupTakesTouchesWhateverTheOrderOfClosing) {
    const auto outer = offer(GiftBox);
    const auto inner = offer(SendGift, PopupPriority::Normal, true);
    auto notice = offer(Disconnect, PopupPriority::System, true);
    EXPECT_EQ(inner->parent(), outer.get());
    EXPECT_EQ(notice->parent(), &scene());
    EXPECT_FALSE(takesTaps(inner));
    EXPECT_TRUE(takesTaps(notice));

    notice->ClosePopup();
    EXPECT_TRUE(takesTaps(inner));
    EXPECT_FALSE(takesTaps(outer));
    EXPECT_FALSE(takesTaps(screen));

    nextX = 500;
    notice = offer(Disconnect, PopupPriority::System);
    inner->ClosePopup();
    EXPECT_FALSE(takesTaps(outer));
    outer->ClosePopup();
    EXPECT_FALSE(takesTaps(screen));
    notice->ClosePopup();
    EXPECT_TRUE(takesTaps(screen));
}

TEST_F(Manager, NothingOpensOnTopOfASystemNotice) {
    const auto notice = offer(Maintenance, PopupPriority::System);
    const auto inner = offer(SendGift, PopupPriority::Normal, true);
    EXPECT_EQ(inner->parent(), nullptr);
    notice->ClosePopup();
    EXPECT_EQ(inner->parent(), &scene());
}

TEST_F(Manager, ClosingAPopupClosesThoseOnItEvenIfTheirOwnerClosesItAgain) {
    const auto outer = offer(GiftBox);
    offer(SendGift, PopupPriority::Normal, true);
    // Runs while SendGift closes, inside the closing of GiftBox. The repeated call must not report
    // GiftBox twice.
    owner.onClose = [&] { outer->ClosePopup(); };
    outer->ClosePopup();
    EXPECT_THAT(owner.closed, ElementsAre(SendGift, GiftBox));
    EXPECT_FALSE(manager().IsExistPopup());
    EXPECT_TRUE(takesTaps(screen));
}

TEST_F(Manager, APopupOpenedFromAnothersCloseKeepsTheScreenOff) {
    Ref<Probe> next;
    owner.onClose = [&] { next = offer(LevelUp); };
    offer(BigWin)->ClosePopup();
    EXPECT_TRUE(takesTaps(next));
    EXPECT_FALSE(takesTaps(screen));
}

TEST_F(Manager, ASceneChangeClosesAllButSystemNotices) {
    offer(News);
    offer(Profile);
    const auto notice = offer(Maintenance, PopupPriority::System);
    // Runs at the first close of the scene change and offers a popup in the middle of it; About
    // has to be closed too. The system notice stays open, and IsExistPopup() without a kind does
    // not count it.
    owner.onClose = [&] { offer(About); };
    const Ref<Scene> next = Scene::create();
    manager().changeScene(next, 0.5f);
    EXPECT_THAT(owner.closed, ElementsAre(Profile, News, About));
    EXPECT_FALSE(manager().IsExistPopup());

    const auto later = offer(Welcome);
    EXPECT_EQ(later->parent(), next.get());
    notice->ClosePopup();
    EXPECT_EQ(owner.closed.back(), Maintenance);
    wait(0.6f);
    EXPECT_TRUE(takesTaps(later));
}

TEST_F(Manager, TheTutorialAdmitsOnlyItsOwnKindsAndKeepsItsTouches) {
    user().m_TutorialMode = 1;
    offer(BuyChip);
    offer(PushSetting);
    EXPECT_THAT(owner.opened, ElementsAre(PushSetting));
    EXPECT_TRUE(takesTaps(screen));
}

TEST_F(Manager, WinPopupsOpenWithoutThePopupSound) {
    int sounds = 0;
    Audio::instance().setListener(
        [&](std::string_view path) { sounds += path.ends_with("Common_Popup.mp3"); });
    for (PopupKind kind : {BigWin, JackPot, News}) offer(kind)->ClosePopup();
    // The listener holds a reference to a local variable, and the Audio instance outlives the
    // test.
    Audio::instance().setListener({});
    EXPECT_EQ(sounds, 1);
}

TEST_F(Manager, OpensByKindAndSurvivesAnOwnerThatHasGone) {
    manager().showByKind(FiveClicker);
    EXPECT_FALSE(manager().IsExistPopup());
    manager().showByKind(EventAlreadyTaken, 640);
    auto* popup = dynamic_cast<Probe*>(manager().top());
    ASSERT_TRUE(popup);
    EXPECT_EQ(popup->button->position().x, 640);

    // The owner dies at the end of this statement. The popup must see its delegate turn null
    // rather than keep a dangling pointer.
    popup->SetPopupDelegate(make<Owner>().get());
    EXPECT_EQ(popup->GetPopupDelegate(), nullptr);
    popup->ClosePopup();
}

TEST_F(Manager, AWaitCoverHoldsUnderAndAfterANotice) {
    const auto popup = offer(News);
    holdReplies(net::Command::DeviceMoveKey);
    network().RequestDeviceMoveKey(ui::covered(popup.get(), [&] { ++popup->replies; }));
    // The notice opens and closes while the reply is outstanding, and its closing must not lift
    // the cover. Later the reply arrives under a second notice, which then keeps the taps from the
    // popup until it closes.
    offer(Disconnect, PopupPriority::System)->ClosePopup();
    EXPECT_FALSE(takesTaps(popup));
    screenshot("wait_cover");

    const auto notice = offer(Disconnect, PopupPriority::System);
    releaseReplies();
    EXPECT_EQ(popup->replies, 1);
    EXPECT_FALSE(takesTaps(popup));
    notice->ClosePopup();
    EXPECT_TRUE(takesTaps(popup));
}

TEST_F(Manager, AClosedPopupHearsNoReplyButItsWaitEnds) {
    const auto popup = offer(News);
    network().RequestDeviceMoveKey(ui::busy(popup.get(), [&] { ++popup->replies; }));
    EXPECT_TRUE(isBusyIndicatorShown());
    popup->ClosePopup();
    settle();
    EXPECT_EQ(popup->replies, 0);
    EXPECT_FALSE(isBusyIndicatorShown());
}

}  // namespace
