/*
 * Builds the advertisement over a dimmed backdrop and types the product name into a label that
 * starts empty. A one-second wait starts a repeating timer, which shows one more letter at each
 * tick and stops itself at the full name.
 */
#include "popups/info/web_promotion.h"

#include "ui/popup_manager.h"

using namespace engine;

namespace {

constexpr std::string_view kProductName = "Velmora Casino";

const ui::PopupFactory kFactory{{PopupKind::WebPromotion}, &CWebPromotionPopup::create};

}  // namespace

CWebPromotionPopup::CWebPromotionPopup() {
    GetBlockLayer()->setColor({30, 30, 30});
    GetBlockLayer()->setOpacity(155);
    addPoppingPanel("common/popup/webpromo/bg_web_pop.png");
    m_typing = ui::addText(m_panel, "", ui::topOf(m_panel, 192, -155),
                           {.size = 20,
                            .font = ui::kBoldFont,
                            .color = {102, 102, 102},
                            .align = HAlign::Left,
                            .anchor = kAnchorBottomLeft});
    ui::addButton(m_panel, "common/popup/webpromo/btn_web_pop_topclose.png",
                  ui::topRightOf(m_panel, {55, 20}), {this, &CWebPromotionPopup::OnCloseClick});
    scheduleOnce(&CWebPromotionPopup::OnDelayTyping, 1);
}

void CWebPromotionPopup::OnDelayTyping() { schedule(&CWebPromotionPopup::OnStartTypingAnimation, 0.2f); }

void CWebPromotionPopup::OnStartTypingAnimation() {
    m_typing->setText(kProductName.substr(0, ++m_typed));
    // The name has 14 characters, so the 14th tick ends the timer; otherwise it would go on
    // setting the same text.
    if (m_typed == kProductName.size()) unschedule(&CWebPromotionPopup::OnStartTypingAnimation);
}
