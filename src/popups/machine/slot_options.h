// The options of an installed machine: its favourite star, and the deletion of its package.
#pragma once

#include "ui/popup_base.h"

class CDeletePopup : public CPopupBase {
public:
    // Null for a machine without a thumbnail of its own.
    static engine::Ref<CDeletePopup> create(int gameType);

    explicit CDeletePopup(int gameType);

    // Saves the star, however the popup closes.
    void OnClose() override;

private:
    // Lays it out.
    void OnDeletePopup();
    void OnClickFavoriteBtn();
    void OnDeleteBtnClick();
    void OnCloseBtnClick();
    void showStar();

    int m_gameType;
    bool m_isFavorite;
    bool m_favoriteChanged = false;
    ui::Button* m_star;
};
