#include "popups/social/news_popup.h"

#include "ui/ui.h"

namespace {

const ui::PopupFactory kFactory{{PopupKind::News}, &CNewsPopup::create};
constexpr float kLookSeconds = 0.5f;
enum Tag { kLoadingTag = 100, kNoneTag };

}  // namespace

CNewsPopup::CNewsPopup() {
    readDataFromFile();
    addPoppingPanel(ui::kLargePanel);
    ui::addImage(m_panel, "common/popup/news/title_news.png", ui::topOf(m_panel, 48));
    addCloseButton(ui::clicking({this, &CNewsPopup::OnClickCloseBtn}));
    ui::addSpinner(m_panel, ui::centerOf(m_panel), 0, kLoadingTag);
    ui::network().GetMessageInfo(0, {this, &CNewsPopup::OnGetMessageInfo});
    // Made by the drop-down's tap, which comes before the frame's actions and schedules: the looks start
    // among the actions, and so count from the frame after the tap.
    runAction(engine::call([this] { schedule(&CNewsPopup::OnWaitForInfo, kLookSeconds); }));
}

void CNewsPopup::OnClose() {
    m_newsDelegate = nullptr;
    writeDataToFile();
    CPopupBase::OnClose();
}

void CNewsPopup::OnGetMessageInfo(CPacketData& reply) {
    m_news.merge(reply);
    m_merged = true;
}

// The list shows at the first look after the answer is in.
void CNewsPopup::OnWaitForInfo() {
    if (!m_merged) return;
    unschedule(&CNewsPopup::OnWaitForInfo);
    InitData();
}

void CNewsPopup::InitData() {
    m_panel->addAt(CNewsTableView::createWithData(m_news, this), {19, 22});
    ui::addImage(m_panel, "common/popup/news/bg_in_box_shadow.png", ui::bottomOf(m_panel, 30));
    if (messages().empty())
        ui::addImage(m_panel, "common/popup/common/cm_none.png", ui::centerOf(m_panel), 0, kNoneTag);
    else
        m_panel->removeChildByTag(kNoneTag);
    m_panel->removeChildByTag(kLoadingTag);
}

void CNewsPopup::OnClickCloseBtn() {
    m_newsDelegate.call(&CNewsPopupDelegate::touchEnable);
    ClosePopup();
}
