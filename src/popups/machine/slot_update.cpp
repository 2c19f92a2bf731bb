/*
 * Lays out a notice that an update is needed, with a button that closes it and one that calls the
 * platform module to show the update. The popup is also registered with the popup factory under
 * its kind.
 */
#include "popups/machine/slot_update.h"

#include "net/bridges/ios_module.h"
#include "ui/popup_manager.h"

using namespace engine;

namespace {

constexpr float kTextSize = 25;
constexpr Color kHighlight{255, 228, 0};

const ui::PopupFactory kFactory{{PopupKind::SlotUpdate}, &CSlotUpdatePopup::create};

}  // namespace

void CSlotUpdatePopup::OnUpdatePopup() {
    addNoticeBox("common/popup/Update/title_notice.png", {});

    // The first line is in three pieces for the sake of its coloured word.
    const Label* word = ui::addText(m_panel, "update", ui::centerOf(m_panel, {-15, 50}),
                                    {.size = kTextSize, .color = kHighlight});
    // Half the word's width plus a gap of 7 gives the distance to its neighbours. For a word 80
    // wide that is 47: the left piece ends 47 before the word's centre, and the right one starts
    // 47 after it.
    const Vec2 reach{word->contentSize().width / 2 + 7, 0};
    ui::addText(m_panel, "The latest", word->position() - reach, {.size = kTextSize, .anchor = kAnchorRight});
    ui::addText(m_panel, "is required to", word->position() + reach,
                {.size = kTextSize, .anchor = kAnchorLeft});
    ui::addText(m_panel, "play this game.", ui::centerOf(m_panel, {0, 18}), {.size = kTextSize});
    ui::addText(m_panel, "Want to update to the latest version?", ui::centerOf(m_panel, {0, -45}),
                {.size = kTextSize, .color = kHighlight});

    ui::addButton(m_panel, ui::kNoButton, ui::bottomOf(m_panel, 58, -125),
                  ui::clicking({this, &CSlotUpdatePopup::OnNoClick}));
    ui::addButton(m_panel, ui::kYesButton, ui::bottomOf(m_panel, 58, 125),
                  ui::clicking({this, &CSlotUpdatePopup::OnYesClick}));
}

void CSlotUpdatePopup::OnNoClick() { ClosePopup(); }

void CSlotUpdatePopup::OnYesClick() { CIOSModule::ShowUpdate(); }
