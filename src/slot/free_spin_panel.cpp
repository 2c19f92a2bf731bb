/*
 * Builds the panel and swaps its number counter when the place changes. SetLeftSpin() only stores
 * an x; SetFreeSpin() uses it up and then writes the count.
 */
#include "slot/free_spin_panel.h"

#include "popups/counter.h"

using namespace engine;

Ref<CSlotFreeSpin> CSlotFreeSpin::create(int count, const std::string& folder, Vec2 captionPosition,
                                         Vec2 numberPosition, const std::string& digits) {
    auto panel = make<CSlotFreeSpin>();
    panel->m_Background = panel->addChild(Sprite::create(folder + "/bg_freespin.png"));
    panel->m_Caption =
        panel->m_Background->addAt(Sprite::create(folder + "/text_freespin.png"), captionPosition);
    panel->m_Folder = folder;
    panel->m_Digits = digits;
    // Needs the background, folder and digits set above, and must come before SetFreeSpin(), which
    // writes to the counter made here.
    panel->PlaceNumber(numberPosition);
    panel->SetFreeSpin(count);
    return panel;
}

void CSlotFreeSpin::SetFreeSpin(int count) {
    m_FreeSpinCount = count;
    // The move comes before the count is written, because PlaceNumber() replaces m_Number with a
    // new counter.
    if (const auto x = std::exchange(m_NextNumberX, std::nullopt)) PlaceNumber({*x, m_NumberY});
    m_Number->MakeMoneySprite(count);
}

void CSlotFreeSpin::PlaceNumber(Vec2 centre) {
    m_NumberY = centre.y;
    m_Background->removeChild(m_Number);
    m_Number = popups::addCounter(m_Background, m_Folder + "/" + m_Digits, centre, CVMMoneyObject::kPlain);
}

void CSlotFreeSpin::SetChangeTextImage(const std::string& folder, bool second) {
    SetChangeTextImage(folder + (second ? "/text_freespin2.png" : "/text_freespin.png"));
}
