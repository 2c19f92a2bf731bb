// The popups that sell chips at a special price, and the notice that follows a first purchase. Each tells
// its owner, which the opener sets, of a purchase through the interface below that bears its name.
#pragma once

#include <array>
#include <vector>

#include "core/deadline.h"
#include "net/reply.h"
#include "net/text_map.h"
#include "popups/shop/purchase_popup.h"

class CVMTextNew;

class CSpecialOfferPopupDelegate {
public:
    virtual void onCoinupdate() = 0;

protected:
    ~CSpecialOfferPopupDelegate() = default;
};

class CSeasonOfferPopupDelegate {
public:
    virtual void onCoinupdate() = 0;

protected:
    ~CSeasonOfferPopupDelegate() = default;
};

class CFirstPurchaseOfferDelegate {
public:
    virtual void onCoinupdate() = 0;

protected:
    ~CFirstPurchaseOfferDelegate() = default;
};

class CPushOfferPopupDelegate {
public:
    virtual void onCoinupdate() = 0;

protected:
    ~CPushOfferPopupDelegate() = default;
};

class CRetensionOfferPopupDelegate {
public:
    virtual void onCoinupdate() = 0;
    // The offer has closed, however it ended.
    virtual void callBackRetensionClose() = 0;

protected:
    ~CRetensionOfferPopupDelegate() = default;
};

namespace popups {

class OfferPopup : public PurchasePopup {
protected:
    using PurchasePopup::PurchasePopup;

    // Pops in, with a close button of its own look.
    void addFrame(std::string_view background, std::string_view closeButton);
    ui::Button* addBuyButton(std::string_view picture, engine::Vec2 at, const Product& product);
    // Buys what `product` holds at the tap.
    ui::Button* addBuyButton(std::string_view picture, engine::Vec2 at, const Product* product);
    void OnClickBuyBtn(const Product& product) { buy(product); }
    // Its own click comes with the button, where the offer has one.
    void OnClickCloseBtn() { ClosePopup(); }
    void addCountdown(engine::Vec2 at, const core::Deadline& deadline, std::string_view font);

    bool m_silent = false;  // buttons that are added from now on do not click

private:
    engine::TapHandler sounding(engine::TapHandler handler) const;
};

// An offer whose products the server names. The popup closes when they cannot be had.
class ServedOffer : public OfferPopup {
protected:
    static constexpr int kNoDeal = -1;  // the server's number for a column that it leaves empty
    struct Deal {
        int id = kNoDeal;  // the server's
        Product product;   // with the bonus
        Money plainChips;
        int bonusRate;  // percent
    };
    static constexpr int kColumns = 3;

    explicit ServedOffer(OFFERTYPE type) : OfferPopup(type, 0.1f) {}

    void requestProducts();
    // Asks for the products and looks for them every 0.3 s, showing them on the first look after they came.
    void requestAndAwaitProducts();
    void UpdateProductInfo();
    virtual void showProducts() {}
    virtual void sendRequest(net::Reply reply) = 0;
    virtual void OnReceivedProductInfo(CPacketData& reply) = 0;
    virtual void OnReceivedProductInfoFail(CPacketData& reply);
    // Up to three times, then the offer closes.
    void askAgain();

    static std::vector<Deal> readDeals(CPacketData& reply);
    struct Column {
        engine::Node* backdrop;
        engine::Node* card;
        engine::Label* plainChips;  // struck through
        ui::Button* buy;
    };
    // A deal's own card on the panel, with its plain amount struck through and its buy button, which buys
    // what m_deals holds for the column at the tap.
    Column addColumn(int column, const std::string& folder, const ui::TextStyle& plainStyle);
    // The columns that the server leaves out have no deal.
    void takeDeals(const std::vector<Deal>& deals);

    std::array<Deal, kColumns> m_deals;
    bool m_received = false;
    bool m_coveredWhileAsking = true;  // under the wait cover until the products come

private:
    int m_retries = 0;
};

// An offer of two products that the game knows by heart, for each of the stores it knows.
class BuiltInOffer : public OfferPopup {
protected:
    using OfferPopup::OfferPopup;

    // The products' keys lack the store's prefix. False, with the buttons off, in a store that sells none.
    bool addProducts(std::array<Product, 2> products, const std::array<std::string_view, 2>& buttons);
};

}  // namespace popups

class CSpecialOfferPopup : public popups::ServedOffer {
public:
    static engine::Ref<CSpecialOfferPopup> create() { return engine::make<CSpecialOfferPopup>(); }

    CSpecialOfferPopup();

    void setDelegate(CSpecialOfferPopupDelegate* owner) { m_delegate = owner; }
    void OnAfterOpen() override { requestAndAwaitProducts(); }
    void OnClose() override;

private:
    void sendRequest(net::Reply reply) override;
    void OnReceivedProductInfo(CPacketData& reply) override;
    void showProducts() override;
    void onPurchased() override { m_delegate.call(&CSpecialOfferPopupDelegate::onCoinupdate); }

    engine::Delegate<CSpecialOfferPopupDelegate> m_delegate;

    struct Card {
        Column column;
        CVMTextNew* chips;  // with the bonus
        CVMTextNew* price;
    };
    std::array<Card, kColumns> m_cards;
    CVMTextNew* m_bonusPercent;
};

class CSeasonOfferPopup : public popups::ServedOffer {
public:
    static engine::Ref<CSeasonOfferPopup> create() { return engine::make<CSeasonOfferPopup>(); }

    CSeasonOfferPopup();

    void setDelegate(CSeasonOfferPopupDelegate* owner) { m_delegate = owner; }
    void OnOpen() override;

private:
    void sendRequest(net::Reply reply) override;
    void OnReceivedProductInfo(CPacketData& reply) override;
    void onPurchased() override { m_delegate.call(&CSeasonOfferPopupDelegate::onCoinupdate); }
    void showDeals(std::size_t count, const std::string& background);
    void showDeal(int column, const Deal& deal);
    void onBackgroundDownloaded(const net::TextMap& info);

    engine::Delegate<CSeasonOfferPopupDelegate> m_delegate;
    engine::Sprite* m_spinner = nullptr;
};

class CPushOfferPopup : public popups::ServedOffer {
public:
    static engine::Ref<CPushOfferPopup> create() { return engine::make<CPushOfferPopup>(); }

    CPushOfferPopup();

    void setDelegate(CPushOfferPopupDelegate* owner) { m_delegate = owner; }
    void OnAfterOpen() override { requestAndAwaitProducts(); }
    void OnClose() override;

private:
    void sendRequest(net::Reply reply) override;
    void OnReceivedProductInfo(CPacketData& reply) override;
    void showProducts() override;
    void OnReceivedProductInfoFail(CPacketData& reply) override;
    void onPurchased() override;
    void RemovePushOfferAdvertisement();

    engine::Delegate<CPushOfferPopupDelegate> m_delegate;
    popups::Product m_product;
    double m_oldPrice = 0;
    CVMTextNew* m_chips;
    CVMTextNew* m_oldPriceText;
    engine::Node* m_strike;
    CVMTextNew* m_priceText;
    ui::Button* m_buy;
};

class CFirstPurchaseOfferPopup : public popups::BuiltInOffer {
public:
    static engine::Ref<CFirstPurchaseOfferPopup> create() { return engine::make<CFirstPurchaseOfferPopup>(); }

    CFirstPurchaseOfferPopup();

    void setDelegate(CFirstPurchaseOfferDelegate* owner) { m_delegate = owner; }

private:
    void onPurchased() override { m_delegate.call(&CFirstPurchaseOfferDelegate::onCoinupdate); }

    engine::Delegate<CFirstPurchaseOfferDelegate> m_delegate;
};

class CRetensionOfferPopup : public popups::BuiltInOffer {
public:
    static engine::Ref<CRetensionOfferPopup> create() { return engine::make<CRetensionOfferPopup>(); }

    CRetensionOfferPopup();

    void setRetentionDelegate(CRetensionOfferPopupDelegate* owner) { m_delegate = owner; }
    void OnClose() override;

private:
    void onPurchased() override { m_delegate.call(&CRetensionOfferPopupDelegate::onCoinupdate); }

    engine::Delegate<CRetensionOfferPopupDelegate> m_delegate;
};

class CFirstPurRetentionPopup : public CPopupBase {
public:
    static engine::Ref<CFirstPurRetentionPopup> create() { return engine::make<CFirstPurRetentionPopup>(); }

    CFirstPurRetentionPopup();

private:
    void initWithView();
    void btnClickOk() { ClosePopup(); }
    void btnClickExit() { ClosePopup(); }
};
