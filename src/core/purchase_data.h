// One completed store purchase, on its way from the billing plugin to the shop.
#pragma once

#include <string>

#include "engine/ref.h"

class CPurchaseData : public engine::Object {
public:
    static engine::Ref<CPurchaseData> create(std::string productKey, std::string orderId, std::string receipt,
                                             std::string signature = {});
    bool init(std::string productKey, std::string orderId, std::string receipt, std::string signature = {});

    std::string m_ProductKey;
    std::string m_OrderId;
    std::string m_Receipt;
    std::string m_Signature;
};
