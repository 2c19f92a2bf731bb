// How the reels look: the scatters' greeting as they land, the window at rest, and the penguin layer over it.
#include "titles/zodedozavovavad/machine.h"

namespace zodedozavovavad {

using namespace engine;

namespace {

constexpr Color kDimmedColor{179, 179, 179};

// A line starts at the window's left edge, runs through the middle of each reel's pitch at its row and ends
// at the window's right edge; the rows stand 105 points apart from 143 up.
constexpr auto kLinePoints = slot::pointedPaths(slot::kLines40, {112, 187, 336, 485, 634, 783, 848},
                                                std::array<float, kRows>{143, 248, 353, 458});

constexpr std::array<const char*, kReels> kScatterSounds{
    "", "snd_symbol_scatter_1.mp3", "snd_symbol_scatter_2.mp3", "snd_symbol_scatter_3.mp3", ""};

}  // namespace

// As the last reel stops, the last spin's penguin multiple goes, before this one's is judged.
void CZodedOzavovavad::StoppedSpin() {
    if (m_StepsLeft == 0) m_PenguinMultiplier = 0;
    CSlotBaseExt40::StoppedSpin();
}

// Scatters stand on the second, third and fourth reel; each is greeted while three can still come.
void CZodedOzavovavad::EnableScatterEffect(int reel, int scatters) {
    if (m_FreeSpinMode || reel < 1 || reel > 3 || scatters < reel) return;
    for (int row = 0; row < kRows; ++row) {
        if (m_Window[reel][row] != Scatter) continue;
        CSlotIconCcbi2* effect = m_ScatterEffects[reel];
        effect->setPosition(m_Layout.cellInWindow({reel, row}) - m_Layout.cell.center());
        effect->setVisible(true);
        effect->StartIncreaseAnimation();
        CSlotUtils::PlayInstantSound(Path("sound/") + kScatterSounds[reel]);
    }
}

// Every symbol drawn shows bright, also one that the pool hands out again as it stood after a dimmed window.
// An expanded penguin's tall picture, drawn from its lowest cell, covers the rest of its reel: the cells
// above stand for it.
void CZodedOzavovavad::DisplayReel(const Stops& stops, const Offsets& offsets) {
    CSlotBaseExt40::DisplayReel(stops, offsets);
    for (const auto& child : m_IconLayer->children()) {
        auto* icon = dynamic_cast<CSlotIcon*>(child.get());
        if (icon && icon->isVisible() && icon->color() != kWhite) ChangeColorTranform(*icon, true);
    }
    for (int reel = 0; reel < kReels; ++reel) {
        for (int row = 1; row < kRows; ++row) {
            if (m_Window[reel][row] == ExpandedPenguin) SetIconAt({reel, row}, IconAt({reel, row - 1}));
        }
    }
}

// The window at rest: the hits lit and moving, the others dimmed and greyed when there is a win.
// On the reel layer the hits stand over the others, the lit fish wilds and jackpot symbols over them, and the
// spread penguins' tall pictures over all.
void CZodedOzavovavad::LastDisplayReel(const slot::Window& window) {
    m_Window = window;
    DisplayWindow(m_SpinWin > 0 ? kDimmed : kOpaque);
    // A spread penguin is drawn once, from its reel's bottom cell: its tall picture covers the reel, and the
    // cells above stand for it. It moves when any of its cells won.
    for (int reel = 0; reel < kReels; ++reel) {
        for (int row = 1; row < kRows; ++row) {
            if (window[reel][row] < ExpandedPenguin) continue;
            if (CSlotIcon* icon = IconAt({reel, row})) icon->setVisible(false);
            CSlotIcon* tall = IconAt({reel, 0});
            SetIconAt({reel, row}, tall);
            if (tall && IsHit({reel, row}) && !tall->m_IsAnimating) {
                tall->m_IsAnimating = true;
                AnimateIcon(*tall);
            }
        }
    }
    for (int reel = 0; reel < kReels; ++reel) {
        for (int row = 0; row < kRows; ++row) {
            CSlotIcon* icon = IconAt({reel, row});
            const int symbol = window[reel][row];
            if (!icon) continue;
            if (symbol >= ExpandedPenguin) {
                icon->setZOrder(kTallDepth);
            } else if (IsHit({reel, row})) {
                icon->setZOrder(symbol == FishWild || symbol == Jackpot ? kLitWildDepth : kLitDepth);
            }
        }
    }
    if (m_SpinWin == 0 || m_HitList.empty()) return;
    for (int reel = 0; reel < kReels; ++reel) {
        for (int row = 0; row < kRows; ++row) {
            CSlotIcon* icon = IconAt({reel, row});
            // A spread penguin's tall picture is never dimmed.
            if (icon && !IsHit({reel, row})) ChangeColorTranform(*icon, window[reel][row] >= ExpandedPenguin);
        }
    }
}

void CZodedOzavovavad::makeWinLineDrawer() {
    CSlotBaseExt40::makeWinLineDrawer();
    m_WinLineDrawer->setAllLine(kLinePoints);
}

CSlotIcon* CZodedOzavovavad::GetIconObjectByID(int id, bool animate, bool alwaysNew) {
    CSlotIcon* icon = CSlotBaseExt40::GetIconObjectByID(id, animate, alwaysNew);
    if (icon) ChangeColorTranform(*icon, true);
    return icon;
}

Ref<CSlotIcon> CZodedOzavovavad::CreateNewIconById(int id) {
    if (id < ExpandedPenguin || id > PenguinX5) return CSlotBaseExt40::CreateNewIconById(id);
    return slot::makeIcon(m_Symbols, id, m_Folder, {m_Layout.cell.width, kRows * m_Layout.pitch().y});
}

void CZodedOzavovavad::ChangeColorTranform(CSlotIcon& icon, bool bright) {
    icon.setOpacity(bright ? kOpaque : kDimmed);
    icon.setColor(bright ? kWhite : kDimmedColor);
    if (icon.m_Id >= Seal && icon.m_Id <= LowJ) setChildColor(icon.children());
}

// Depth first: every node that has children passes the colour on, so each sprite at the end shows it.
void CZodedOzavovavad::setChildColor(const std::vector<Ref<Node>>& children) {
    for (const Ref<Node>& child : children) {
        const std::vector<Ref<Node>> below = child->children();
        if (below.empty()) continue;
        child->setCascadeColor(true);
        setChildColor(below);
    }
}

void CZodedOzavovavad::ClearColorTranform(bool bright) {
    for (const auto& child : m_IconLayer->children()) {
        if (auto* icon = dynamic_cast<CSlotIcon*>(child.get())) ChangeColorTranform(*icon, bright);
    }
}

// Every symbol on the reel layer goes dim and grey, and the scatters' greetings go.
void CZodedOzavovavad::allIconDim() {
    ClearColorTranform(false);
    clean_DisplayReel2();
}

void CZodedOzavovavad::clean_DisplayReel2() {
    for (CSlotIconCcbi2* effect : m_ScatterEffects) {
        effect->StopAnimation();
        effect->setVisible(false);
    }
}

void CZodedOzavovavad::clean_DirectedReelLayer() {
    for (const auto& child : m_PenguinLayer->children()) child->setVisible(false);
}

void CZodedOzavovavad::reelIconSetting(CSlotIcon& icon, Node& layer, Cell cell, int offset) {
    CSlotBaseExt40::reelIconSetting(icon, layer, cell, offset);
    SetReelPosition(icon, cell, offset);
}

void CZodedOzavovavad::SetReelPosition(CSlotIcon& icon, Cell cell, int offset) const {
    icon.setPosition(m_Layout.cellInWindow(cell) - Vec2{0, offset});
    reviseIconPosition(icon);
}

// Every picture, the larger ones too, is centred on its cell; a spread penguin's and a multiplier's tall
// pictures a row and a half higher, on the whole reel.
void CZodedOzavovavad::reviseIconPosition(CSlotIcon& icon) {
    constexpr float kTallRise = 1.5f * 105;
    const bool tall =
        (icon.m_Id >= 101 && icon.m_Id <= 105) || (icon.m_Id >= ExpandedPenguin && icon.m_Id <= PenguinX5);
    icon.setPosition(icon.position() - icon.contentSize().center() + Vec2{0, tall ? kTallRise : 0});
}

void CZodedOzavovavad::setPositionIconReel(CSlotIcon& icon, int reel) const {
    const Rect box = m_Layout.reelBox(reel);
    icon.setAnchorPoint({0.5f, 0.5f});
    icon.setPosition(box.center() - m_Layout.window.origin());
}

}  // namespace zodedozavovavad
