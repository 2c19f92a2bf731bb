/*
 * Builds a purchase record in two steps: create makes an empty object, and init moves the four
 * texts into it, replacing what it held.
 */
#include "core/purchase_data.h"

engine::Ref<CPurchaseData> CPurchaseData::create(std::string productKey, std::string orderId,
                                                 std::string receipt, std::string signature) {
    auto purchase = engine::make<CPurchaseData>();
    purchase->init(std::move(productKey), std::move(orderId), std::move(receipt), std::move(signature));
    return purchase;
}

// Gives true in every case, so create ignores the result.
bool CPurchaseData::init(std::string productKey, std::string orderId, std::string receipt,
                         std::string signature) {
    m_ProductKey = std::move(productKey);
    m_OrderId = std::move(orderId);
    m_Receipt = std::move(receipt);
    m_Signature = std::move(signature);
    return true;
}
