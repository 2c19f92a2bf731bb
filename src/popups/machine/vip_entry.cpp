/*
 * Runs the entrance to the VIP room: an entry page, a details page and a page of questions within
 * one popup, with small inner popups for a refusal and for an answer. Most taps arrive in
 * btnClickEvent, which chooses by the sender's tag, and turnTo swaps the pages while m_page
 * records the current one. On closing, m_page remains VIPENTRYTAG_ENTER only if the player was
 * admitted. An answer popup must get its question's tag and its delegate before it is shown,
 * because it picks its picture on opening.
 */
#include "popups/machine/vip_entry.h"

#include <algorithm>

#include "core/membership.h"
#include "core/user_info.h"
#include "popups/machine/vip_frame.h"
#include "ui/scroll_view.h"
#include "ui/ui.h"

using namespace engine;

namespace {

// Each popup is built by its init, which its create runs.
template <class Popup>
Ref<Popup> created() {
    auto popup = make<Popup>();
    // The init runs on the fully constructed object, and a false result makes the create function
    // return null.
    return popup->init() ? popup : nullptr;
}

constexpr int kQuestionCount = 6;
// The six rows take the tags 21 to 26. The last digit of a tag is the number of the answer's
// picture, so a new first tag must also end in 1.
constexpr int kFirstQuestionTag = 21;
// This tag shares a switch with the VIPENTRYTAG values in btnClickEvent, so it must differ from
// each one handled there.
constexpr int kCouponsTag = 29;
constexpr int kClubCoupons = 1;  // the variant of the coupon popup
constexpr float kGradeWidth = 235;
constexpr int kCardZ = 1000;
constexpr int kBoxTag = 10;  // the entry page's, the refusal's and the answer's
constexpr int kSmallBoxButtonTag = 11;
constexpr int kDetailsTableTag = 17;
constexpr int kQuestionsTableTag = 20;
constexpr int kPagePanelTag = 30;
constexpr const char* kSmallBox = "common/vip/04.v_main_faqs/cm_vip_pop_s.png";

std::string entryPicture(const std::string& name) { return "common/vip/02.v_main_entry/" + name; }
std::string detailPicture(const std::string& name) { return "common/vip/03.v_view details(card)/" + name; }
std::string faqPicture(const std::string& name) { return "common/vip/04.v_main_faqs/" + name; }

// The box of an opening popup grows from half its size.
void popIn(CPopupBase* popup) {
    popup->panel()->setScale(0.5f);
    popup->panel()->runAction(popup->MakePoppingAction());
}

// The title and the two buttons of a small box, which both close its popup.
void dressSmallBox(CPopupBase* popup, const std::string& title, const std::string& button, TapHandler close) {
    Node* box = popup->panel();
    ui::addImage(box, title, ui::topOf(box, 80));
    ui::addButton(box, popups::kVipCloseButton, ui::topRightOf(box, {24, 14}), close,
                  {.tag = kSmallBoxButtonTag});
    ui::addButton(box, button, ui::bottomOf(box, 55), close, {.tag = kSmallBoxButtonTag});
}

Ref<CVipEnteryPopup> createDetailsOnly() {
    const Ref<CVipEnteryPopup> popup = CVipEnteryPopup::create();
    // The entry page has been built by create and is only hidden here. Under this page value the
    // close button closes the popup instead of going back to the entry page.
    popup->setMakeDetailView(VIPENTRYTAG_DETAILS_ONLY);
    return popup;
}

const ui::PopupFactory kEntryFactory{{PopupKind::VipEntry}, &CVipEnteryPopup::create};
const ui::PopupFactory kDetailsFactory{{PopupKind::MembershipDetail}, &createDetailsOnly};

}  // namespace

Ref<CVipEnteryPopup> CVipEnteryPopup::create() { return created<CVipEnteryPopup>(); }

bool CVipEnteryPopup::init() {
    m_page = VIPENTRYTAG_ENTER;
    initWithLayer();
    return true;
}

void CVipEnteryPopup::initWithLayer() {
    addPanel(entryPicture("img_entry_inbox.png"), 0, kBoxTag);
    const auto add = [this](const std::string& picture, Vec2 at, int tag) {
        ui::addButton(m_panel, picture, at, ui::clicking({this, &CVipEnteryPopup::btnClickEvent}),
                      {.tag = tag});
    };
    add(entryPicture("btn_entertheviproom.png"), {441.5f, 238}, VIPENTRYTAG_ENTER);
    add(entryPicture("btn_viewdetails.png"), {219, 80.5f}, VIPENTRYTAG_DETAILS);
    add(entryPicture("btn_vipclub_coupons.png"), {501, 80.5f}, kCouponsTag);
    add(entryPicture("btn_vipclubfaqs.png"), {783, 80.5f}, VIPENTRYTAG_FAQ);
    add(popups::kVipCloseButton, ui::topRightOf(m_panel, {25, 25}), VIPENTRYTAG_CLOSE);
}

void CVipEnteryPopup::OnOpen() {
    CPopupBase::OnOpen();
    popIn(this);
}

// Whatever else closes the popup on its entry page must not pass for the enter button.
void CVipEnteryPopup::OnClose() {
    if (!m_admitted) m_page = VIPENTRYTAG_CLOSE;
    CPopupBase::OnClose();
}

void CVipEnteryPopup::btnClickEvent(Node* sender) {
    switch (sender->tag()) {
        case VIPENTRYTAG_ENTER: {
            const CUserInfo& user = *CUserInfo::sharedInstance();
            // Either value is enough to admit the player. The result is stored before ClosePopup
            // because OnClose reads it; on a refusal this popup stays open under the inner one.
            m_admitted = user.m_VipLobbyAccess != 0 || user.m_VipLobbyPass != 0;
            if (m_admitted) return ClosePopup();
            return ShowInnerPopup(CVipEntryDeniedPopup::create(), PopupKind::VipEntryDenied);
        }
        case VIPENTRYTAG_DETAILS: return setMakeDetailView(VIPENTRYTAG_DETAILS);
        case VIPENTRYTAG_FAQ: return setMakeFAQView();
        case kCouponsTag:
            return ShowInnerPopup(ui::PopupFactory::create(PopupKind::VipCoupon, kClubCoupons),
                                  PopupKind::VipCoupon);
        case VIPENTRYTAG_CLOSE:
            // From these two pages the close button leads back to the entry page. From the entry
            // page itself, or from details opened on their own, it closes the popup.
            if (m_page == VIPENTRYTAG_DETAILS || m_page == VIPENTRYTAG_FAQ) {
                turnTo(VIPENTRYTAG_ENTER);
                return;
            }
            return ClosePopup();
    }
}

// Gives the panel on which to build the page.
Node* CVipEnteryPopup::turnTo(VIPENTRYTAG page) {
    m_page = page;
    // The entry panel is hidden rather than removed, so going back only has to show it again. The
    // other pages are built anew at each turn.
    m_panel->setVisible(page == VIPENTRYTAG_ENTER);
    // The member is cleared as the old panel is taken out, so it does not go on pointing at a
    // removed page when the turn is to the entry page.
    removeChild(std::exchange(m_pagePanel, nullptr));
    if (page == VIPENTRYTAG_ENTER) return m_panel;
    m_pagePanel = popups::addVipPanel(
        this, detailPicture("title.png"), {this, &CVipEnteryPopup::btnClickEvent},
        {.titleAt = {434.5f, 528.5f}, .titleZ = 10001, .closeZ = 100000000, .closeTag = VIPENTRYTAG_CLOSE});
    m_pagePanel->setTag(kPagePanelTag);
    return m_pagePanel;
}

// Every grade's card and privileges side by side, scrolled to the player's own.
void CVipEnteryPopup::addGradeSlider(Node* table, int grade) {
    CScrollView* slider = table->addAt(CScrollView::create({607, 450}), {250, 0});
    slider->setDirection(ScrollDirection::Horizontal);
    float width = 0;
    for (int part = 1; part <= 3; ++part) {
        const Ref<Sprite> cards = Sprite::create(detailPicture(format("vdetail_cardsliding_%02d.png", part)));
        // Each picture starts where the one before it ended, and the sum becomes the width of the
        // content. Widths of 600, 600 and 500 would put them at 0, 600 and 1200, and give 1700.
        width += slider->addAt(cards, {width, 0})->contentSize().width;
    }
    slider->setContentSize({width, 417});
    ui::addImage(table, detailPicture("shadow_cardsliding.png"), {249, 213});
    slider->setDelegate(this);
    // Scrolling to the right means a negative offset: grade 2 gives -470. The lower limit keeps
    // the last grades from scrolling past the end: if it were -1093, grade 5 would stop there
    // instead of at -1175. It depends on the content size, which is therefore set first.
    slider->setContentOffset(
        {std::max(-kGradeWidth * static_cast<float>(grade), slider->minContainerOffset().x), 0});
}

void CVipEnteryPopup::setMakeDetailView(VIPENTRYTAG page) {
    Node* panel = turnTo(page);
    Node* table = ui::addImage(panel, detailPicture("img_intable.png"), ui::centerOf(panel, {0, -57}), 0,
                               kDetailsTableTag);
    const CUserInfo& user = *CUserInfo::sharedInstance();
    const int topGrade = CMembershipInfo::GetMembershipGradeMax();
    // The grade chooses the card's picture and the slider's position, so it is kept between 0 and
    // the highest grade. A value above the top is treated as the top one and shows "MAX" instead
    // of points.
    const int grade = std::clamp(user.m_VipGrade, 0, topGrade);
    addGradeSlider(table, grade);

    const Ref<Sprite> card = Sprite::createWithFrame("common/popup/membership_guide/membershipcard.plist",
                                                     format("membership_%02d.png", grade));
    table->addAt(card, {120, 334}, kCardZ)->setScale(0.82f);
    ui::addText(table, grade == topGrade ? "MAX" : format("%d/%d", user.m_VipPoint, user.m_VipPointNext),
                {126, 250}, {.size = 20, .font = ui::kBoldFont, .box = {200, 50}})
        ->setShadow({1, -1}, {0, 0, 0, 255});
}

void CVipEnteryPopup::setMakeFAQView() {
    Node* panel = turnTo(VIPENTRYTAG_FAQ);
    Node* table = ui::addImage(panel, faqPicture("img_faqs_intable.png"), ui::centerOf(panel, {0, -60}), 0,
                               kQuestionsTableTag);
    for (int row = 0; row < kQuestionCount; ++row) {
        // The rows lie at 50, 126, 202 and so on to 430 from the top. Their buttons, which have no
        // picture, are 70 high, which leaves 6 between neighbours.
        const float down = 50 + 76 * row;
        ui::addImage(table, faqPicture("img_faqs_arrow.png"), ui::topRightOf(table, {50, down}));
        ui::addButton(table, {}, ui::topOf(table, down),
                      ui::clicking({this, &CVipEnteryPopup::btnClickFAQDetail}),
                      {.size = {750, 70}, .tag = kFirstQuestionTag + row});
    }
}

void CVipEnteryPopup::btnClickFAQDetail(Node* sender) {
    // Touches on this popup are turned off while the answer is up; closeVipEntryFaqPopup turns
    // them on again when the back button is tapped.
    CommonUtils::setTouchControl(this, false);
    const Ref<CVipEntryFaqDtailPopup> answer = CVipEntryFaqDtailPopup::create();
    answer->setCurrentTag(sender->tag());
    answer->setFaQPopupDelegate(this);
    ShowInnerPopup(answer, PopupKind::VipEntryFaqDetail);
}

void CVipEntryFaqDtailPopupDelegate::closeVipEntryFaqPopup(CVipEntryFaqDtailPopup* popup) {
    // The delegate is known only by its interface, so the cast finds the node behind it, here the
    // popup that opened the answer. A delegate that is null or not a node gives null, and nothing
    // is done.
    if (auto* owner = dynamic_cast<Node*>(popup->getFaQDelegate())) CommonUtils::setTouchControl(owner, true);
}

Ref<CVipEntryDeniedPopup> CVipEntryDeniedPopup::create() { return created<CVipEntryDeniedPopup>(); }

bool CVipEntryDeniedPopup::init() {
    initWithLayer();
    return true;
}

void CVipEntryDeniedPopup::initWithLayer() {
    addPanel(kSmallBox, 0, kBoxTag);
    dressSmallBox(this, entryPicture("vtitle_pop_sorry.png"), entryPicture("btn_pop_ok.png"),
                  {this, &CPopupBase::ClosePopup});
    const ui::TextStyle line{.size = 27, .font = ui::kBoldFont, .box = m_panel->contentSize()};
    ui::addText(m_panel, "You are not allowed to enter the VIP Room.", ui::centerOf(m_panel, {0, 30}), line);
    ui::addText(m_panel, "For more information,", ui::centerOf(m_panel), line);
    ui::addText(m_panel, "please visit \"VIP Club Details\".", ui::centerOf(m_panel, {0, -30}), line);
}

Ref<CVipEntryFaqDtailPopup> CVipEntryFaqDtailPopup::create() { return created<CVipEntryFaqDtailPopup>(); }

bool CVipEntryFaqDtailPopup::init() {
    initWithLayer();
    return true;
}

void CVipEntryDeniedPopup::OnClose() {
    // The children go before the base class closes the popup, so m_panel must not be used after
    // this.
    CommonUtils::removeAllchildren(this);
    CPopupBase::OnClose();
}

void CVipEntryFaqDtailPopup::initWithLayer() {
    addPanel(kSmallBox, 0, kBoxTag);
    dressSmallBox(this, faqPicture("pop_title_faqs.png"), faqPicture("btn_back.png"),
                  {this, &CVipEntryFaqDtailPopup::OnBackClick});
}

void CVipEntryFaqDtailPopup::OnOpen() {
    CPopupBase::OnOpen();
    popIn(this);
    // The picture is added here and not in init, since the tag is set only after create has
    // returned.
    setTextQA();
}

void CVipEntryFaqDtailPopup::setTextQA() {
    // Tag 21 gives 1 and so faq01.png; tag 26 gives faq06.png.
    ui::addImage(m_panel, faqPicture(format("faq%02d.png", m_currentTag % 10)),
                 ui::centerOf(m_panel, {32, -6}), 0, m_currentTag);
}

void CVipEntryFaqDtailPopup::OnBackClick() {
    // The delegate must be called before ClosePopup, as OnClose clears it.
    m_delegate.call(&CVipEntryFaqDtailPopupDelegate::closeVipEntryFaqPopup, this);
    ClosePopup();
}

void CVipEntryFaqDtailPopup::OnClose() {
    m_delegate = nullptr;
    CPopupBase::OnClose();
}
