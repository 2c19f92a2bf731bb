/*
 * Shows one picture on a popping panel with a close button, whose tap plays the click and closes
 * the popup.
 */
#include "popups/info/level_guide.h"

#include "ui/popup_manager.h"

const ui::PopupFactory kFactory{{PopupKind::LevelGuide}, &CLevelGuidePopup::create};

CLevelGuidePopup::CLevelGuidePopup() {
    addPoppingPanel("common/popup/level_guide/pop_level_bg.png");
    addCloseButton({this, &CLevelGuidePopup::OnClickCloseButton});
}

void CLevelGuidePopup::OnClickCloseButton() {
    ui::playClick();
    ClosePopup();
}
