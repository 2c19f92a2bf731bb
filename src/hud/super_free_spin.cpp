/*
 * Shows one number over a picture, taken from one of two shared records whenever UpdateSpinLeft
 * runs. The constructor runs it once; after that the badge follows the records only when a caller
 * runs it again.
 */
#include "hud/super_free_spin.h"

#include "core/free_spins.h"
#include "ui/build.h"

namespace {

constexpr int kNumberZ = 10;  // over the background

}  // namespace

CSuperFreeSpin::CSuperFreeSpin() {
    auto* background = ui::addImage(this, "common/common/superfreespin/super_bg.png", {});
    background->setAnchorPoint({});
    m_number = background->addAt(
        CVMImageText::create("common/common/superfreespin/super_num", "super_num", CVMImageText::kPlain),
        {160, 13}, kNumberZ);
    m_number->setAnchorPoint({});
    m_number->SetDimension(135, 75);
    m_number->SetAlign(CVMImageText::kCenter);
    m_number->setScale(0.8f);
    UpdateSpinLeft();
}

void CSuperFreeSpin::UpdateSpinLeft() {
    const CCustomFreeSpinInfo& custom = *CCustomFreeSpinInfo::sharedInstance();
    // An enabled custom run takes precedence, whatever count the other record holds.
    const int left = custom.GetCustomFreeSpinRunEnabled() ? custom.m_FreeSpinLeft
                                                          : CSuperFreeSpinInfo::sharedInstance()->m_SpinLeft;
    m_number->SetInitText(std::to_string(left));
}
