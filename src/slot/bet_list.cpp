/*
 * Builds a row of bet entries and keeps their labels and highlight in step with the unit bet. The
 * bets aren't stored: BetAt derives each from the unit bet and the level, so a change of these
 * goes through Relabel, which rewrites the labels and highlights m_SelectedBet again. A touch
 * stores the chosen bet, moves the highlight and posts kSelected. UseDigits swaps the texts for
 * digit sprites.
 */
#include "slot/bet_list.h"

#include "core/misc_func.h"
#include "core/notification_center.h"
#include "core/sound.h"
#include "popups/counter.h"
#include "slot/detail.h"
#include "ui/text.h"

using namespace engine;

namespace {

enum Depth { kHighlight = 1, kLabel };

}  // namespace

Ref<CSlotBetList> CSlotBetList::create(Money unitBet, std::string folder, slot::BetListStyle style) {
    return make<CSlotBetList>(unitBet, std::move(folder), std::move(style));
}

Ref<CSlotBetListExt> CSlotBetListExt::create(Money unitBet, std::string folder, slot::BetListStyle style) {
    auto list = make<CSlotBetListExt>(unitBet, std::move(folder), std::move(style));
    list->UseDigits("bet_num", "selected_num", CVMMoneyObject::kSheetWithoutSign);
    return list;
}

CSlotBetList::CSlotBetList(Money unitBet, std::string folder, slot::BetListStyle style)
    : m_SelectedBet(unitBet), m_Folder(std::move(folder)), m_Style(std::move(style)), m_UnitBet(unitBet) {
    // Entries are spaced centre to centre: at a width of 100 and a spacing of 2 they stand at 0,
    // 102, 204 and so on.
    for (float x = 0; Entry & entry : m_Entries) {
        entry.item = addAt(Sprite::create(m_Folder + "/" + m_Style.itemImage), {x, 0});
        const Size size = entry.item->contentSize();
        entry.highlight =
            entry.item->addAt(Sprite::create(m_Folder + "/bet_selected.png"), size.center(), kHighlight);
        entry.text = entry.item->addAt(CVMText::create(slot::detail::kTextFont, m_Style.fontSize, {150, 60},
                                                       HAlign::Center, VAlign::Center, m_Style.normalColor),
                                       size.center() + Vec2{0, m_Style.textOffset.y}, kLabel);
        x += size.width + m_Style.spacing;
    }
    setMultiTouch(true);
    setTouchEnabled(true);
    Relabel();
}

void CSlotBetList::ShowBetList(bool show) { setVisible(show); }

void CSlotBetList::SetUnitBet(Money unitBet, int level) {
    m_SelectedBet = m_UnitBet = unitBet;
    // The level has to be set before Relabel, since BetAt takes its multiple from it.
    m_BetStepMode = level;
    Relabel();
}

void CSlotBetList::Relabel() {
    for (int i = 0; const Entry& entry : m_Entries) {
        const Money bet = BetAt(i++);
        entry.text->SetText(CMiscFunc::MakeUnitString(bet, true));
        // Both counters are null until UseDigits has run; the texts are kept up to date even when
        // hidden.
        if (!entry.selectedNumber) continue;
        entry.selectedNumber->MakeMoneySprite(bet);
        entry.normalNumber->MakeMoneySprite(bet);
    }
    ShowBet(m_SelectedBet);
}

void CSlotBetList::SetSelectedBet(int index) {
    for (int i = 0; const Entry& entry : m_Entries) {
        // An index outside the list matches no entry and so clears the highlight.
        const bool selected = i++ == index;
        entry.highlight->setVisible(selected);
        entry.text->SetColor(selected ? m_Style.selectedColor : m_Style.normalColor);
        if (!entry.selectedNumber) continue;
        entry.selectedNumber->setVisible(selected);
        entry.normalNumber->setVisible(!selected);
    }
}

void CSlotBetList::ShowBet(Money lineBet) {
    for (int i = 0; i < slot::kBetChoices; ++i) {
        // Without a match the old highlight stays. m_SelectedBet isn't written, so the next
        // Relabel looks for its entry again.
        if (BetAt(i) == lineBet) SetSelectedBet(i);
    }
}

void CSlotBetList::SetBetFontSize(int size) {
    for (const Entry& entry : m_Entries) entry.text->SetFontSize(static_cast<float>(size));
}

void CSlotBetList::SetBetTextPosition(Vec2 offset) {
    // Offsets add up: two calls with {0, 5} move the text by 10.
    for (const Entry& entry : m_Entries) entry.text->setPosition(entry.text->position() + offset);
}

void CSlotBetList::SetSelectedItemPosition() {
    for (const Entry& entry : m_Entries) entry.highlight->setPosition(m_Style.selectedItemPosition);
}

void CSlotBetList::SetImageNumberPath(const std::string& selectedImage, const std::string& normalImage) {
    UseDigits(selectedImage, normalImage, CVMMoneyObject::kPlain);
}

void CSlotBetList::UseDigits(const std::string& selectedImage, const std::string& normalImage,
                             int digitMode) {
    for (Entry& entry : m_Entries) {
        const auto number = [&](const std::string& sheet) {
            const Vec2 centre = entry.item->contentSize().center() + m_Style.textOffset;
            auto* digits = popups::addCounter(entry.item, m_Folder + "/" + sheet, centre);
            digits->setZOrder(kLabel);
            digits->SetFrameWithFile(m_Folder, sheet, sheet, digitMode, true);
            return digits;
        };
        entry.text->setVisible(false);
        // The new counter is already a child of the item when the old one is removed; on the first
        // call the old pointer is null.
        entry.item->removeChild(std::exchange(entry.selectedNumber, number(selectedImage)));
        entry.item->removeChild(std::exchange(entry.normalNumber, number(normalImage)));
    }
    // Gives the new counters their amounts and lets ShowBet choose which of each pair is visible.
    Relabel();
}

void CSlotBetList::onTouchEnded(const Touch& touch) {
    if (!isVisible()) return;
    for (int i = 0; i < slot::kBetChoices; ++i) {
        if (!Item(i)->containsWorldPoint(touch.location)) continue;
        core::sound().StopAllEffect();
        core::sound().PlayInstanceSound(slot::detail::kClickSound);
        // Stored before the post, so that a listener can read the new bet.
        m_SelectedBet = BetAt(i);
        SetSelectedBet(i);
        core::post(kSelected);
        return;
    }
}
