#include "slot/free_spin_panel.h"

#include "slot/detail.h"
#include "ui/money_object.h"

using namespace engine;

Ref<CSlotFreeSpin> CSlotFreeSpin::create(int count, const std::string& folder, Vec2 captionPosition,
                                         Vec2 numberPosition) {
    auto panel = make<CSlotFreeSpin>();
    panel->m_Background = panel->addChild(Sprite::create(folder + "/bg_freespin.png"));
    panel->m_Caption =
        panel->m_Background->addAt(Sprite::create(folder + "/text_freespin.png"), captionPosition);
    const Vec2 foot = numberPosition - Vec2{0, slot::detail::digitHeight(folder, "num_freespin") / 2};
    panel->m_Number = panel->m_Background->addAt(CVMMoneyObject::create(), foot);
    panel->m_Folder = folder;
    panel->SetLeftSpin(numberPosition);
    panel->SetFreeSpin(count);
    return panel;
}

// The number centres itself on the x that it has when it is given its sheet.
void CSlotFreeSpin::SetFreeSpin(int count) {
    m_FreeSpinCount = count;
    m_Number->setPositionX(m_NumberPosition.x);
    m_Number->SetFrameWithFile(m_Folder, "num_freespin", "num_freespin", CVMMoneyObject::kPlain, false);
    m_Number->MakeMoneySprite(count);
}

void CSlotFreeSpin::SetChangeTextImage(const std::string& folder, bool second) {
    SetChangeTextImage(folder + (second ? "/text_freespin2.png" : "/text_freespin.png"));
}
