/*
 * Builds a check box from two stacked pictures, whose state is simply which one shows, under a
 * slightly larger button that takes the taps.
 */
#include "popups/share/share_box.h"

#include "ui/ui.h"

using namespace engine;

namespace popups {

ShareBox::ShareBox(bool ticked, Callback<> onToggle)
    : m_ticked(ui::addImage(this, "common/popup/bigWin/common/share_01.png", {})),
      m_unticked(ui::addImage(this, "common/popup/bigWin/common/share_02.png", {})),
      m_onToggle(std::move(onToggle)) {
    constexpr float kTouchMargin = 10;
    const Size picture = m_ticked->contentSize();
    ui::addButton(this, {}, {}, {this, &ShareBox::OnClickShareCheckBox},
                  {.size = {picture.width + kTouchMargin, picture.height + kTouchMargin}})
        ->setName("share_box");
    tick(ticked);
    // isTicked() also asks for visibility, so a box that was never offered counts as unticked.
    setVisible(false);
}

void ShareBox::offer() { setVisible(!CUserInfo::sharedInstance()->m_IsSingleLogin); }

void ShareBox::OnClickShareCheckBox() {
    // Flips first, so that m_onToggle finds the new state in isTicked().
    tick(!isTicked());
    m_onToggle();
}

void ShareBox::tick(bool ticked) {
    m_ticked->setVisible(ticked);
    m_unticked->setVisible(!ticked);
}

}  // namespace popups
