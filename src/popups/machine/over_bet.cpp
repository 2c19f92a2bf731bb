/*
 * Builds a warning panel from pictures, three lines of text and two buttons, and hands the choice
 * to leave over to a callback that the creator supplied.
 */
#include "popups/machine/over_bet.h"

using namespace engine;
using namespace ui;

COverBetWarningPopup::COverBetWarningPopup(Callback<> quit) : m_quit(std::move(quit)) {
    addPoppingPanel("common/popup/common/bg_pop_634.png");
    addImage(m_panel, "common/popup/OverBetWarning/title_confirmation.png", topOf(m_panel, 55));
    addText(m_panel, "Not enough chips to play.", centerOf(m_panel, {0, 50}),
            {.size = 27, .font = kBoldFont, .color = {255, 204, 0}});
    addText(m_panel, "You might lose all the chips if you keep spinning.", centerOf(m_panel, {0, -10}),
            {.size = 26});
    addText(m_panel, "Would you quit?", centerOf(m_panel, {0, -45}), {.size = 26});
    addButton(m_panel, "common/popup/OverBetWarning/btn_continue.png", bottomOf(m_panel, 50, -130),
              {this, &COverBetWarningPopup::OnClickContinueBtn});
    addButton(m_panel, "common/popup/OverBetWarning/btn_quit.png", bottomOf(m_panel, 50, 130),
              {this, &COverBetWarningPopup::OnClickQuitBtn});
}

void COverBetWarningPopup::OnClickQuitBtn() {
    // The caller's callback runs first, while this popup, which holds it, is still open. The
    // continue button closes without calling it.
    m_quit();
    ClosePopup();
}
