/*
 * Builds a small popup that either asks a question or states a result, as its type decides. The
 * type picks a row with the title picture, the message and the kind of buttons: yes and no for a
 * question, a single OK otherwise. A yes is passed to the delegate together with the target, while
 * the other buttons just close the popup. The target and the delegate are set after creation, and
 * a yes without them only closes it.
 */
#include "popups/social/friend_confirm.h"

#include <array>

#include "ui/text.h"
#include "ui/ui.h"

using namespace engine;

namespace {

struct Wording {
    const char* title;
    // The message of AskToRequest ends in a line break because init puts the name and a question
    // mark after it, as in "Send a friend request to", then "Ann?" on the next line.
    const char* message;
    bool isQuestion = false;
};

// In the order of CFriendConfirmPopup::Type.
constexpr std::array<Wording, 11> kWordings{{
    {"completed", "A gift was sent successfully."},
    {"completed", "Already sent the same request."},
    {"icon02", "Wrong Group."},
    {"completed", "Already your friend."},
    {"friendrequest", "Send a friend request to\n", true},
    {"icon02", "Want to ignore\nthis friend request?", true},
    {"delete", "Do you really want to delete\nthe selected friend?", true},
    {"delete", "You can post your profile only one\ntime in 6hours.\nAre you sure you want to delete?", true},
    {"delete", "Deleted successfully"},
    {"icon01", "Success!"},
    {"delete", "Are you sure you want \nto delete this friend?", true},
}};

constexpr float kButtonHeight = 50;
constexpr int kBackgroundTag = 1;

// Types count from 1 and rows from 0, so GiftSent gives 0 and AskToUnfriend 10. A value of 0 wraps
// round to a huge index, which lets init refuse it with the upper bound alone.
std::size_t indexOf(CFriendConfirmPopup::Type type) { return static_cast<std::size_t>(type) - 1; }

}  // namespace

Ref<CFriendConfirmPopup> CFriendConfirmPopup::create(Type type, const std::string& name) {
    auto popup = make<CFriendConfirmPopup>();
    return popup->init(type, name) ? popup : nullptr;
}

bool CFriendConfirmPopup::init(Type type, const std::string& name) {
    if (indexOf(type) >= kWordings.size()) return false;
    m_popupType = type;
    const Wording& wording = kWordings.at(indexOf(type));
    addPoppingPanel("common/popup/common/bg_pop_634.png", 0, kBackgroundTag);
    // The message first, then the title over it.
    m_panel
        ->addAt(CVMTextNew::createWithFont(ui::kPlainFont, 30, {593, 188}, HAlign::Center, VAlign::Center,
                                           kWhite),
                ui::centerOf(m_panel))
        ->SetText(wording.message + (type == Type::AskToRequest ? name + "?" : ""));
    ui::addImage(m_panel, format("common/popup/Friend/pop(s)_title_%s.png", wording.title),
                 ui::topOf(m_panel, 52));

    // The answers are silent: the question or the result has had its sound as the popup opened.
    const TapHandler close{this, &CFriendConfirmPopup::ClosePopup};
    if (wording.isQuestion) {
        // The two stand 20 apart about the middle.
        ui::Button* yes = ui::addButton(m_panel, ui::kYesButton, {}, {this, &CFriendConfirmPopup::onYes});
        // The button's width is known only once it is made, so it is placed afterwards. One 160
        // wide has its centre 90 right of the middle, which leaves its near edge 10 away; the
        // other button mirrors it.
        yes->setPosition(ui::bottomOf(m_panel, kButtonHeight, yes->contentSize().width / 2 + 10));
        ui::Button* no = ui::addButton(m_panel, ui::kNoButton, {}, close);
        no->setPosition(ui::bottomOf(m_panel, kButtonHeight, -no->contentSize().width / 2 - 10));
    } else {
        ui::addButton(m_panel, ui::kOkButton, ui::bottomOf(m_panel, kButtonHeight), close);
    }
    return true;
}

void CFriendConfirmPopup::onYes() {
    // The delegate is called before the popup closes, since OnClose lets go of both the target and
    // the delegate. The popup passes itself so that the receiver can tell by its type which
    // question was answered.
    if (const auto target = m_target.reach())
        m_confirmDelegate.call(&CFriendConfirmDelegate::OnConfirmPopupResult, &*target, this);
    ClosePopup();
}
