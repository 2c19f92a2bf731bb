/*
 * Builds a panel with two input boxes and a spinner on a dimming layer. Taps on the OK and close
 * buttons go straight to the handlers the owner passes in; the form itself only holds the text,
 * filters the user id and switches the spinner.
 */
#include "app/loading/register_form.h"

#include <cstdlib>

#include "ui/ui.h"

namespace app {
namespace {

using namespace engine;

EditBox* addBox(Node* panel, Vec2 at, const char* placeholder, float fontSize) {
    EditBox* box = panel->addAt(EditBox::create({325, 54}, "common/common/edit_box.png"), at);
    box->setFont(ui::kRoundedFont, fontSize);
    box->setMaxLength(16);
    box->setPlaceholder(placeholder);
    box->setName(placeholder);
    return box;
}

}  // namespace

RegisterForm::RegisterForm(TapHandler onOk, TapHandler onClose) : ColorLayer({kBlack, 150}) {
    setVisible(false);
    Sprite* panel = ui::addImage(this, ui::kSmallPanel, winSize().center());
    ui::addImage(panel, "common/popup/switch_device/img_databox.png", ui::centerOf(panel));
    ui::addImage(panel, "common/popup/switch_device/title_switchdevice.png", ui::topOf(panel, 70));
    ui::addButton(panel, ui::kCloseButton, ui::topRightOf(panel, {10, 10}), std::move(onClose));
    ui::addButton(panel, "common/popup/switch_device/btn_ok.png", {313, 38}, std::move(onOk));

    m_userId = addBox(panel, {258, 215}, "Enter User ID!", 18);
    m_userId->onChanged = [this](const std::string& text) {
        // Each change is written back through the number filter. The key box has no such handler,
        // so a key stays as typed.
        m_userId->setText(CMiscFunc::CheckNumberString(text));
    };
    m_key = addBox(panel, {258, 153}, "Enter Register Key!", 21);
    m_spinner = ui::addImage(panel, ui::kSpinner, {313, 163});
    setWaiting(false);
}

// The box takes at most 16 characters, so the number fits in 64 bits. Text without leading digits
// gives 0.
std::int64_t RegisterForm::userIndex() const { return std::strtoll(m_userId->text().c_str(), nullptr, 10); }

void RegisterForm::setWaiting(bool waiting) { CMiscFunc::SetLoadingAction(m_spinner, waiting); }

}  // namespace app
