#include "ui/inner_popup.h"

#include "core/notification_center.h"

using namespace engine;

namespace {

constexpr float kButtonY = 50;
constexpr Vec2 kTextOffset{0, -10};

struct ButtonPlace {
    CInnerPopup::POPUP_TYPE type;
    int tag;
    const char* picture;
    float right;  // of the box's middle
};

constexpr ButtonPlace kButtons[] = {{CInnerPopup::kOkPopup, CInnerPopup::kOk, ui::kOkButton, 0},
                                    {CInnerPopup::kYesNoPopup, CInnerPopup::kYes, ui::kYesButton, 100},
                                    {CInnerPopup::kYesNoPopup, CInnerPopup::kNo, ui::kNoButton, -100}};

}  // namespace

Ref<CInnerPopup> CInnerPopup::createOkPopup(TapHandler onOk) {
    auto popup = make<CInnerPopup>();
    if (!popup->init(kOkPopup)) return nullptr;
    popup->SetButtonSelector(kOk, std::move(onOk));
    return popup;
}

Ref<CInnerPopup> CInnerPopup::createYesNoPopup(TapHandler onYes, TapHandler onNo) {
    auto popup = make<CInnerPopup>();
    if (!popup->init(kYesNoPopup)) return nullptr;
    popup->SetButtonSelector(kYes, std::move(onYes));
    popup->SetButtonSelector(kNo, std::move(onNo));
    return popup;
}

bool CInnerPopup::init(POPUP_TYPE type, std::string_view box) {
    m_type = type;
    addPanel(box);
    m_message =
        ui::addText(m_panel, "", ui::centerOf(m_panel),
                    {.size = 28, .font = ui::kRoundedFont, .box = {480, 100}, .z = 2, .tag = kMessage});
    for (const ButtonPlace& button : kButtons) {
        if (button.type != type) continue;
        ui::addButton(m_panel, button.picture, ui::bottomOf(m_panel, kButtonY, button.right), {},
                      {.priority = ui::kInnerPopupTouch, .z = 2, .tag = button.tag});
    }
    return true;
}

void CInnerPopup::SetText(std::string_view text) {
    m_message->setText(text);
    m_message->setPosition(ui::centerOf(m_panel, kTextOffset));
}

void CInnerPopup::SetText2(std::string_view text) {
    m_message->setFontSize(24);
    SetText(text);
}

void CInnerPopup::SetText(const Ref<Node>& label) {
    m_panel->addAt(label, ui::centerOf(m_panel, kTextOffset));
}

void CInnerPopup::SetIcon(const Ref<Sprite>& icon) {
    m_panel->removeChildByTag(kIcon);
    m_panel->addAt(icon, ui::topOf(m_panel, 53), 1, kIcon);
}

void CInnerPopup::SetAlertIcon() { SetIcon(Sprite::create("common/popup/common/pop(s)_title_icon02.png")); }

void CInnerPopup::SetButtonSelector(int tag, TapHandler handler) {
    if (auto* button = m_panel->childByTag<ControlButton>(tag)) button->setHandler(std::move(handler));
}

void CInnerPopup::SetButtonEnabled(bool enabled) {
    for (Node* child : m_panel->children()) {
        if (auto* button = dynamic_cast<ControlButton*>(child)) button->setEnabled(enabled);
    }
}

void CInnerPopup::SetButtonYPosition(float y) {
    for (int tag : {kYes, kNo}) {
        if (Node* button = m_panel->childByTag(tag)) button->setPositionY(y);
    }
}

void CInnerPopup::SetBackground(SpriteFrame* frame) {
    m_panel->setFrame(frame);
    for (const ButtonPlace& place : kButtons) {
        if (Node* button = m_panel->childByTag(place.tag))
            button->setPositionX(ui::centerOf(m_panel).x + place.right);
    }
}

bool CDifferentModeInnerPopup::init() {
    if (!CInnerPopup::init(kNoButtons, "common/popup/Friend/popup_different_mode.png")) return false;
    const auto logIn = [] {
        core::post("USER_EXIT_GAME");
        core::post("USER_PURGE_LOBBY");
    };
    const auto close = [this] {
        m_closeCallback();
        removeFromParent();
    };
    ui::addButton(m_panel, "common/popup/Friend/btn_facebooklogin.png", {311, 47}, logIn,
                  {.size = {300, 65}, .priority = ui::kInnerPopupTouch});
    ui::addButton(m_panel, ui::kCloseButton, {572, 286}, close,
                  {.size = {68, 68}, .priority = ui::kInnerPopupTouch, .z = 10});
    return true;
}
