// The pay-table screen: a title's pages, with the amounts of the present bet written over them.
#pragma once

#include <string>

#include "slot/layout.h"
#include "slot/pay_pages.h"
#include "ui/popup_base.h"

class CSlotBase;

namespace slot {
struct Title;
}

class CPayTableBase : public CPopupBase {
public:
    // Both are null for a title without pages.
    static engine::Ref<CPayTableBase> create(const slot::Title& title, CSlotBase& machine);
    // Undimmed, and with nothing priced. `page` counts only for a title that shows a single one.
    static engine::Ref<CPayTableBase> create(const slot::Title& title, int page);

    // `folder` is the package's full path.
    CPayTableBase(const slot::PayPages& pages, std::string folder, slot::Price price, int page);
    // Builds the pages.
    bool init();

    // From 1; anything else is the first picture without amounts.
    int currentPage() const { return m_CurrentPage; }
    std::string setBet(int symbol, int count) const { return m_Pages.text(symbol, count, m_Price); }

private:
    void OnPayTable();
    void addButtons();
    void OnLeftClick() { turnTo(m_CurrentPage > 1 ? m_CurrentPage - 1 : m_Pages.count); }
    void OnRightClick() { turnTo(m_CurrentPage < m_Pages.count ? m_CurrentPage + 1 : 1); }
    void OnPayTableClose() { ClosePopup(); }
    void turnTo(int page);
    void showPage();
    void setPayTableCalculate(int page);
    void addColumn(const slot::PayColumns& look, int symbol, engine::Rect room);

    const slot::PayPages& m_Pages;
    const std::string m_Folder;
    const slot::Layout m_Layout;
    const slot::Price m_Price;
    int m_CurrentPage;
    engine::Node* m_Container = nullptr;
    engine::Node* m_PagePicture = nullptr;
    engine::Node* m_ValueLayer = nullptr;
};
