// The one package that a machine recommends to a player whose chips do not cover the bet.
#pragma once

#include "popups/shop/purchase_popup.h"

class CVMImageText;
class CVMText;

class CRecommandPopup : public popups::PurchasePopup {
public:
    static engine::Ref<CRecommandPopup> create() { return engine::make<CRecommandPopup>(); }

    CRecommandPopup();

    void OnClose() override;

private:
    void OnCloseBtnClick();  // and by OnClose, USER_CLOSE_RECOMMEND
    void OnReceive_RecommandProduct(CPacketData& reply);
    void OnRecommandRequestFail() { showProduct(); }  // the default one
    void showProduct();
    void OnBuyBtnClick() {
        m_buy->setEnabled(false);
        buy(m_product);
    }
    void onPurchased() override;

    // On offer unless the server names another.
    popups::Product m_product{"com.tallpinelabs.VelmoraCasino.0007", 9'500'000, 18.99};
    std::string m_chipsPerDollar = "500K";
    ui::Button* m_buy;
    CVMText* m_amount;
    CVMText* m_chipsPerDollarText;
    CVMImageText* m_price;
};
