/*
 * Shows an installed machine's thumbnail with a star to mark it as a favourite and, unless the
 * machine is built in, a button that deletes its package. Taps on the star change only this
 * popup's own flags, and the catalogue is written when the popup closes. Deletion acts at once and
 * then closes the popup.
 */
#include "popups/machine/slot_options.h"

#include "core/resource_manager.h"
#include "core/slot_info_manager.h"

using namespace engine;

namespace {

std::string picture(const std::string& name) { return "common/popup/delete/" + name; }

CSlotInfoManager& catalogue() { return *CSlotInfoManager::sharedInstance(); }

}  // namespace

Ref<CDeletePopup> CDeletePopup::create(int gameType) {
    return catalogue().CheckClientHasSlot(gameType) ? make<CDeletePopup>(gameType) : nullptr;
}

CDeletePopup::CDeletePopup(int gameType)
    : m_gameType(gameType), m_isFavorite(catalogue().IsFavoriteSlot(gameType)) {
    // The layout reads m_gameType and m_isFavorite, so it has to follow their initialisation.
    OnDeletePopup();
}

void CDeletePopup::OnDeletePopup() {
    addPanel(picture("slotoption_bg.png"));
    addCloseButton({this, &CDeletePopup::OnCloseBtnClick}, {31, 31});

    const bool deletable = m_gameType != core::kBuiltInSlotType;
    // Without the delete row, the thumbnail and the star move down 45, from 30 above the middle to
    // 15 below it, towards the space left free.
    const float drop = deletable ? 0 : 45;
    ui::addImage(m_panel, catalogue().GetSlotThumbImgPathByType(m_gameType),
                 ui::centerOf(m_panel, {-50, 30 - drop}))
        ->setAnchorPoint(kAnchorRight);
    Sprite* caption =
        ui::addImage(m_panel, picture("slot_option_favorite.png"), ui::centerOf(m_panel, {140, 30 - drop}));
    // An item of a menu, which keeps its size under the finger.
    m_star = ui::addButton(caption, picture("star_off.png"),
                           ui::topRightOf(caption, {55, ui::centerOf(caption).y}),
                           {this, &CDeletePopup::OnClickFavoriteBtn}, {.zoom = false});
    showStar();
    if (deletable) {
        ui::addImage(m_panel, picture("slot_option_delete.png"), ui::bottomOf(m_panel, 92));
        ui::addButton(m_panel, picture("delete_btn.png"), {547, 92}, {this, &CDeletePopup::OnDeleteBtnClick});
    }
}

void CDeletePopup::showStar() {
    m_star->setBackground(ControlState::Normal, picture(m_isFavorite ? "star_on.png" : "star_off.png"));
}

void CDeletePopup::OnClickFavoriteBtn() {
    m_isFavorite = !m_isFavorite;
    // This flag tells whether the star differs from the saved state, not whether it was touched.
    // Two taps bring it back to false, and OnClose then writes nothing.
    m_favoriteChanged = !m_favoriteChanged;
    showStar();
}

void CDeletePopup::OnDeleteBtnClick() {
    ResourceManager& packages = *ResourceManager::sharedInstance();
    packages.deleteSlotResource(m_gameType);
    // The catalogue is asked rather than m_isFavorite, which may hold a tap not yet saved.
    if (catalogue().IsFavoriteSlot(m_gameType)) catalogue().RemoveFavoriteSlot(m_gameType);
    packages.checkResource();
    ClosePopup();
}

void CDeletePopup::OnCloseBtnClick() { ClosePopup(); }

void CDeletePopup::OnClose() {
    if (m_favoriteChanged)
        m_isFavorite ? catalogue().AddFavoriteSlot(m_gameType) : catalogue().RemoveFavoriteSlot(m_gameType);
    CPopupBase::OnClose();
}
