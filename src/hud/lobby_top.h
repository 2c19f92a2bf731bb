// The lobby's top bar, which places itself at the top of the window. It also keeps watch for a purchase that
// was paid for but never reported.
#pragma once

#include <optional>

#include "hud/top_base.h"

class CTopInterface : public CTopBaseinterface {
public:
    static engine::Ref<CTopInterface> create();

    CTopInterface();

private:
    void addBackground();
    void addChipFrame();
    // The button takes the node's tag unless it has its own.
    void addAnimatedButton(const char* file, std::string_view timeline, TOPTAG tag, float side,
                           std::optional<TOPTAG> buttonTag = std::nullopt);

    void addShopButtons() override;
    void callMemberShipDetail() override;
    void btnClickRequestEvent(engine::Node* sender) override;
    void showBalanceEffect(Money gain) override;
    float dropDownY(const CSettingLayer& panel) const override;
    float dropDownAwayY(const CSettingLayer& panel) const override;
    void onDropDown(bool open) override;

    void checkUpdateData();

    int m_checkCount = 0;
};
