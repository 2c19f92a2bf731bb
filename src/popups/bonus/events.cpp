/*
 * Builds four popups: an event's chips, the refusal of an event, the fan page invitation and a
 * notification's gift. The two that pay copy what they need out of the player record and clear it
 * there at once, so from then on the popup alone is answerable for the claim. The event's chips
 * are requested from the server through EventClaim, whereas the gift is a Reward credited on the
 * spot. In both, the button and OnClose() lead to the same step, and a flag lets it happen once.
 */
#include "popups/bonus/events.h"

#include "popups/bonus/parts.h"

using namespace engine;
using namespace popups::bonus;
using enum PopupKind;

namespace {

const ui::PopupFactory kCollect{{EventCollect}, &CEventCollectPopup::create};
const ui::PopupFactory kFail{{EventClosed, EventAlreadyTaken}, &CEventCollectFailPopup::create};
const ui::PopupFactory kFanPage{{FanPageLike1, FanPageLike2}, &CFanPageLikePopup::create};
const ui::PopupFactory kPushGift{{PushGiftExpired, PushGiftCollected, PushGift}, &CPushGiftPopup::create};

constexpr const char* kEventPanel = "common/popup/common/cm_pop_579.png";

std::string eventPicture(const char* name) { return std::string("common/popup/event/") + name; }
std::string giftPicture(const char* name) { return std::string("common/popup/pushGift/") + name; }

// Lines of text on the right of a panel, from the top down.
class Lines {
public:
    // The start lies 70 left of the panel's centre and `top` above it; each line then moves down
    // by the size plus 4. With top 88 and size 24, three lines stand at 88, 60 and 32, and a plea
    // after them at 4.
    Lines(Node* panel, float top, float size)
        : m_panel(panel), m_at(ui::centerOf(panel, {-70, top})), m_size(size) {}

    void add(std::initializer_list<const char*> lines) {
        for (const char* line : lines) {
            write(line, 0, kWhite);
            m_at.y -= m_size + 4;
        }
    }

    void addPlea(std::initializer_list<const char*> rest) {
        const Label* plea = write("LIKE & SHARE", 0, {253, 193, 10});
        write("our fan page", plea->contentSize().width + 8, kWhite);
        m_at.y -= m_size + 4;
        add(rest);
    }

private:
    Label* write(const char* text, float indent, Color color) {
        return ui::addText(m_panel, text, m_at + Vec2{indent, 0},
                           {.size = m_size, .color = color, .anchor = {0, 0.5f}});
    }

    Node* m_panel;
    Vec2 m_at;
    float m_size;
};

}  // namespace

// An event's chips

Ref<CEventCollectPopup> CEventCollectPopup::create(int variant) {
    return variant >= 1 ? make<CEventCollectPopup>() : nullptr;
}

// The event's number and link are copied before the body runs, and the title and flag are read in
// it. InitEventInfo() must therefore stay the last step, or these would be read from a cleared
// record.
CEventCollectPopup::CEventCollectPopup()
    : m_claim(player().m_EventIdx), m_shareLink(player().m_EventMessage) {
    const Vec2 middle = ui::centerOf(addPanel(kEventPanel));
    ui::addImage(m_panel, eventPicture("event_collect/title_welcome.png"), ui::topOf(m_panel, 53));
    ui::addImage(m_panel, eventPicture("event_collect/img_nilo(s).png"), middle + Vec2{-170, 0});
    ui::addText(m_panel, player().m_EventTitle, middle + Vec2{100, 62}, {.size = 25, .box = {330, 90}});
    Lines(m_panel, -14, 25).addPlea({"posts to keep Velmora in", "your News Feed!"});

    // Sharing needs the event's flag, a player who is not a guest and a device that can show the
    // share dialog. Otherwise Collect moves to the middle.
    const bool shares = player().m_EventFlag && !isGuest() && CIOSModule::canPresentFbShare();
    ui::addButton(m_panel, eventPicture("event_collect/btn_collect.png"),
                  ui::bottomOf(m_panel, 52, shares ? 150 : 0),
                  {this, &CEventCollectPopup::OnCollectBtnClick});
    if (shares) {
        ui::addButton(m_panel, eventPicture("share/btn_sharenow.png"), ui::bottomOf(m_panel, 52, -130),
                      {this, &CEventCollectPopup::OnShareBtnClick});
    }
    player().InitEventInfo();
}

void popups::EventClaim::send() {
    // The flag is set by the same step that tests it. The button calls this and then closes the
    // popup, which calls it again, as does the destructor; those later calls send nothing.
    if (!std::exchange(m_sent, true)) ui::network().GetEventCoin(m_event);
}

void CEventCollectPopup::OnCollectBtnClick() {
    m_claim.send();
    ClosePopup();
}

void CEventCollectPopup::OnClose() {
    m_claim.send();
    CPopupBase::OnClose();
}

// The observer is set before the app is left, so the return is not missed. Coming back collects
// the chips and closes the popup, whether or not anything was posted. Further taps are ignored, so
// there is one observer and one share.
void CEventCollectPopup::OnShareBtnClick() {
    if (std::exchange(m_sharing, true)) return;
    ui::observe(this, "USER_ENTERFOREGROUND", &CEventCollectPopup::OnForeground);
    CIOSModule::ShareToTimeline(m_shareLink);
}

// An event that has nothing to give

Ref<CEventCollectFailPopup> CEventCollectFailPopup::create(int variant) {
    return variant >= 1 ? make<CEventCollectFailPopup>(variant) : nullptr;
}

CEventCollectFailPopup::CEventCollectFailPopup(int variant) {
    // At this point a child with this tag can only come from the base class's constructor; the
    // popup goes on without it.
    removeChildByTag(kBlockLayerTag);
    addPoppingPanel(kEventPanel);
    ui::addImage(m_panel, eventPicture("event_late/titlenotice.png"), ui::topOf(m_panel, 53));
    ui::addImage(m_panel, eventPicture("event_late/img_nilo(sad).png"), {127, 0})
        ->setAnchorPoint(kAnchorBottom);
    Lines lines(m_panel, 88, 24);
    // Any variant other than kAlreadyTaken gets the text for a closed event.
    if (variant == kAlreadyTaken) {
        lines.add({"Sorry,", "you've already participated", "in this event."});
    } else {
        lines.add({"Sorry,", "this event is already closed.", "Hope you get it next time!"});
    }
    lines.addPlea({"posts so they can be", "delivered to you well,", "and stay tuned!"});
    ui::addButton(m_panel, eventPicture("event_late/btn_ok.png"), ui::bottomOf(m_panel, 56),
                  [this] { ClosePopup(); });
}

void CEventCollectFailPopup::OnClose() {
    // The parent is read before the base class closes the popup, while it still has one to name.
    core::post("USER_POPUP_CREATE_INBOX_CLOSE", parent());
    CPopupBase::OnClose();
}

// The fan page

Ref<CFanPageLikePopup> CFanPageLikePopup::create(int variant) {
    // The variant goes straight into the picture's name, text_1.png or text_2.png, and on to
    // showLikeBtn().
    return variant == 1 || variant == 2 ? make<CFanPageLikePopup>(variant) : nullptr;
}

CFanPageLikePopup::CFanPageLikePopup(int variant) {
    const std::string folder = "common/popup/fanpagelike/";
    const Vec2 middle = ui::centerOf(addPanel(folder + "like_bg.png"));
    ui::addImage(m_panel, folder + format("text_%d.png", variant), middle + Vec2{0, -115});
    ui::addButton(m_panel, folder + "btn_close_none.png", ui::topRightOf(m_panel, {5, 70}),
                  [this] { ClosePopup(); },
                  {.pressed = folder + "btn_close_over.png", .anchor = kAnchorBottom, .easyTouch = true});
    const auto like = [this, variant] {
        CIOSModule::showLikeBtn(variant);
        ClosePopup();
    };
    ui::addButton(m_panel, folder + "like_btn_none.png", middle + Vec2{123, 23}, like,
                  {.pressed = folder + "like_btn_over.png"});
}

// A notification's gift

CPushGiftPopup::CPushGiftPopup(int variant)
    : m_gift(variant == kGift ? std::max(player().m_PushGiftCoin, 0) : 0) {
    // The initializer of m_gift has already copied the amount, so the record can be cleared. It
    // holds 0 for the refusals and for a negative amount: -20 becomes 0, 5000 stays 5000. The gift
    // is confirmed now and credited later, in takeGift().
    player().InitPushGiftInfo();
    m_gift.confirm();
    OnPushGiftCollectPopup(variant);
}

void CPushGiftPopup::OnPushGiftCollectPopup(int variant) {
    if (variant == kGift) return addGift();
    addRefusal(variant == kAlreadyCollected ? "This event has already been collected."
                                            : "This event has expired.");
}

void CPushGiftPopup::addGift() {
    const Vec2 middle = ui::centerOf(addPoppingPanel(giftPicture("pop_579_488.png")));
    ui::addImage(m_panel, giftPicture("title_congratulations.png"), ui::topOf(m_panel, 50));
    ui::addImage(m_panel, giftPicture("img_content.png"), middle + Vec2{0, 7});
    ui::addImage(m_panel, giftPicture("img_nilo.png"), middle + Vec2{-166, -46});
    ui::addText(m_panel, withCommas(m_gift.chips()), middle + Vec2{78, -85},
                {.size = 40, .font = ui::kBoldFont});
    ui::addButton(m_panel, giftPicture("btn_collect.png"), ui::bottomOf(m_panel, 57),
                  {this, &CPushGiftPopup::OnCollectBtnClick});
}

void CPushGiftPopup::addRefusal(const char* reason) {
    addPoppingPanel(giftPicture("bg_pop_634.png"));
    ui::addImage(m_panel, ui::kOopsTitle, ui::topOf(m_panel, 50));
    ui::addText(m_panel, reason, ui::centerOf(m_panel), {.size = 28, .font = ui::kBoldFont});
    // Shares the gift's handler: with a reward of 0 it credits nothing and sends nothing, and just
    // closes.
    ui::addButton(m_panel, giftPicture("btn_keep_play.png"), ui::bottomOf(m_panel, 48),
                  {this, &CPushGiftPopup::OnCollectBtnClick});
}

void CPushGiftPopup::OnCollectBtnClick() {
    takeGift();
    ClosePopup();
}

void CPushGiftPopup::takeGift() {
    // The button takes the gift and then closes the popup, so OnClose() arrives here a second time
    // and must find it taken. The server is told only of a gift above 0.
    if (std::exchange(m_taken, true)) return;
    m_gift.credit();
    if (m_gift.chips() > 0) ui::network().UpdateRevisionCoin();
}

void CPushGiftPopup::OnClose() {
    takeGift();
    CPopupBase::OnClose();
}
