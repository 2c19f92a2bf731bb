// The pig overlays of the cells, their ribbons, the symbols' brightness, and the sounds.
#include "titles/ravudovudidiv/machine.h"

#include "core/sound.h"
#include "engine/files.h"
#include "engine/sprite_frame.h"

namespace ravudovudidiv {

using namespace engine;

namespace {

constexpr int kDimmed = 50;
// A ribbon stands where the pictures of the pigs that wear it have theirs, at the pig's head and clear of the
// caption at its foot: the red one, that holds a pig for the respin, on the left, the yellow one of a ribbon
// pig on the right.
constexpr Vec2 kRedRibbonOffset{-50, 33};
constexpr Vec2 kYellowRibbonOffset{50, 33};
// A ribbon that does not play stands on the picture its animation ends in.
constexpr int kRedRibbonStill = 10;
constexpr int kYellowRibbonStill = 12;

bool drawsOverlay(int cell, int code) {
    return cell >= 0 && cell < kCells && code > 0 && code <= HeldRibbonPig;
}

// A pig as the results draw it: its win picture, whatever its state; its two sheets add _00 and _01.
std::string pigSheet(int code) {
    switch (code) {
        case Pig:
        case HeldPig: return "icon_piggy_pig_hit";
        case RedPig:
        case HeldRedPig: return "icon_piggy_pig_red_hit";
        default: return "icon_piggy_pig_yellow_hit";
    }
}

// The yellow pigs' jump, then the loop that it ends in.
constexpr int kYellowJumpFrames = 8;

// An overlay's tag names its pig's colour, whatever the pig's state: 201 plain, 202 yellow, 210 red.
int pigTag(int code) {
    switch (code) {
        case Pig:
        case HeldPig: return 200 + Pig;
        case RedPig:
        case HeldRedPig: return 200 + RedPig;
        default: return 200 + YellowPig;
    }
}

// Under the jackpot's popup the pigs stand on this picture of their win.
constexpr int kJackpotStillPicture = 17;

bool hasYellowRibbon(int code) { return code == RibbonPig || code == HeldRibbonPig; }
bool hasRedRibbon(int code) { return code >= HeldPig && code <= HeldRibbonPig; }

}  // namespace

CSlotIcon* CRavudOvudidiv::Overlay(Ref<CSlotIcon> icon, CSlotIcon*& slot, Vec2 at, int depth) {
    RemoveOverlay(slot);
    if (!icon) return nullptr;
    icon->m_IsInUse = true;
    icon->setAnchorPoint(kAnchorCenter);
    slot = m_MachineLayer->addAt(icon, at, depth);
    return slot;
}

void CRavudOvudidiv::RemoveOverlay(CSlotIcon*& slot) {
    if (slot) std::exchange(slot, nullptr)->removeFromParent();
}

void CRavudOvudidiv::DisplayPigAppearEffect(int cell, int code) {
    if (!drawsOverlay(cell, code)) return;
    const char* name = "icon_piggy_pig_showup";
    if (code == RedPig) {
        name = "icon_piggy_pig_red_showup";
        m_RedPigCell = cell;
        PlayAppearRedPigSound();
    } else if (code == YellowPig) {
        name = "icon_piggy_pig_yellow_showup";
        m_YellowPigCell = cell;
        m_YellowAppearCount < 3 ? PlayAppearYellowPigSound() : PlayAppearYellowPig3ComboSound();
    } else {
        PlayAppearPiglSound();
    }
    if (CSlotIcon* icon = Overlay(CSlotIcon::create(m_Folder, name, 200 + code), m_PigOverlays[cell],
                                  CellCentre(cell), kOverlays))
        icon->StartAnimationOnce();
}

void CRavudOvudidiv::DisplayPigEffect(int cell, int code, bool animate) {
    if (!drawsOverlay(cell, code)) return;
    if (code == YellowPig) m_YellowPigCell = cell;
    if (code == RedPig) m_RedPigCell = cell;
    CSlotIcon* icon = DrawPig(cell, code, FeaturePig(code));
    if (!icon) return;
    animate && (code == RedPig || code == YellowPig) ? icon->StartAnimationOnce() : icon->StopAnimation();
}

// The respin's and the bonus's shows: the red pig's own animation, and the yellow pigs' jump.
Ref<CSlotIcon> CRavudOvudidiv::FeaturePig(int code) const {
    switch (code) {
        case Pig:
        case HeldPig: return HitPig(code);
        case RedPig:
        case HeldRedPig: return CSlotIcon::create(m_Folder, "icon_piggy_pig_red_ribbon", pigTag(code));
        default:
            return CSlotIconTwoAni::create(m_Folder, "icon_piggy_pig_yellow_freespin_00",
                                           "icon_piggy_pig_yellow_freespin_01", kYellowJumpFrames,
                                           pigTag(code));
    }
}

Ref<CSlotIcon> CRavudOvudidiv::HitPig(int code) const {
    const std::string sheet = pigSheet(code);
    return CSlotIconTwoAni::create(m_Folder, sheet + "_00", sheet + "_01", kPigHitFirstFrames, pigTag(code));
}

// The pig in its cell's overlay, still, with the ribbons of its state.
CSlotIcon* CRavudOvudidiv::DrawPig(int cell, int code, Ref<CSlotIcon> picture) {
    CSlotIcon* icon = Overlay(std::move(picture), m_PigOverlays[cell], CellCentre(cell), kOverlays);
    if (!icon) return nullptr;
    icon->StopAnimation();
    if (hasYellowRibbon(code)) DisplayYellowRibbonEffect(cell, false, false);
    if (hasRedRibbon(code)) DisplayRedRibbonEffect(cell, false, false);
    return icon;
}

// A pig as the results show it.
CSlotIcon* CRavudOvudidiv::DrawHitPig(int cell) {
    const int code = m_PigList[cell];
    return DrawPig(cell, code, HitPig(code));
}

// Off the grid, or for no pig, nothing: the cell's overlay, if it has one, is not dimmed either.
void CRavudOvudidiv::DisplayPigEffectForScatter(int cell, int code, bool animate) {
    if (!drawsOverlay(cell, code)) return;
    DisplayPigEffect(cell, code, false);
    CSlotIcon* icon = m_PigOverlays[cell];
    if (!icon) return;
    if (animate && isScatter(code)) {
        icon->StartIncreaseAnimation();
    } else {
        ChangeColorTranform(icon, false);
    }
}

void CRavudOvudidiv::DisplayPigEffectArray(bool dim) {
    for (int cell = 0; cell < kCells; ++cell) {
        if (!drawsOverlay(cell, m_PigList[cell])) continue;
        CSlotIcon* icon = DrawHitPig(cell);
        if (dim && !m_RespinPending && icon) ChangeColorTranform(icon, false);
    }
}

void CRavudOvudidiv::SetJackpotEffect(bool animate) {
    ClearEffect();
    if (m_JackpotPigCount == kPayingPigs) ShowJackpotWinner(kPayingPigs);
    for (int cell = 0; cell < kCells; ++cell) {
        if (!drawsOverlay(cell, m_PigList[cell])) continue;
        CSlotIcon* icon = DrawHitPig(cell);
        if (!icon) continue;
        animate ? icon->StartIncreaseAnimation()
                : ShowWinPicture(*icon, m_PigList[cell], kJackpotStillPicture);
    }
}

// A pig's win counted picture by picture from 1: the first sheet's three, then its loop's, round and round.
void CRavudOvudidiv::ShowWinPicture(CSlotIcon& icon, int code, int picture) const {
    if (picture <= kPigHitFirstFrames) return icon.setStopFrameByIndex(picture);
    const auto& loop = SpriteFrameCache::instance().addSheet(Path(pigSheet(code) + "_01.plist"));
    if (!loop.empty()) icon.setFrame(loop[(picture - kPigHitFirstFrames - 1) % std::ssize(loop)]);
}

void CRavudOvudidiv::DisplayJackpotEffect() { SetJackpotEffect(true); }

void CRavudOvudidiv::DisplayJackpotEffectAllDim() {
    for (int cell = 0; cell < kCells; ++cell) {
        if (!drawsOverlay(cell, m_PigList[cell])) continue;
        DrawHitPig(cell);
        for (CSlotIcon* icon : {m_PigOverlays[cell], m_RedRibbons[cell], m_YellowRibbons[cell]}) {
            if (icon) ChangeColorTranform(icon, false);
        }
    }
}

void CRavudOvudidiv::DisplayYellowRibbonPigEffect(int cell, bool animate) {
    if (!drawsOverlay(cell, RibbonPig)) return;
    m_YellowPigCell = cell;
    CSlotIcon* icon = Overlay(CSlotIcon::create(m_Folder, "icon_piggy_pig_yellow_ribbon", 202 + cell),
                              m_PigOverlays[cell], CellCentre(cell), kOverlays);
    if (icon) animate ? icon->StartAnimationOnce() : icon->StopAnimation();
}

void CRavudOvudidiv::DisplayRedRibbonEffect(int cell, bool animate, bool dim) {
    if (cell < 0 || cell >= kCells) return;
    CSlotIcon* icon = Overlay(CSlotIcon::create(m_Folder, "icon_piggy_ribbon_red", 211), m_RedRibbons[cell],
                              CellCentre(cell) + kRedRibbonOffset, kRibbons);
    if (!icon) return;
    if (!animate) icon->setStopFrameByIndex(kRedRibbonStill);
    animate ? icon->StartAnimationOnce() : icon->StopAnimation();
    if (dim) ChangeColorTranform(icon, false);
}

void CRavudOvudidiv::DisplayYellowRibbonEffect(int cell, bool animate, bool dim) {
    if (cell < 0 || cell >= kCells) return;
    CSlotIcon* icon = Overlay(CSlotIcon::create(m_Folder, "icon_piggy_ribbon_yellow", 212),
                              m_YellowRibbons[cell], CellCentre(cell) + kYellowRibbonOffset, kRibbons);
    if (!icon) return;
    if (!animate) icon->setStopFrameByIndex(kYellowRibbonStill);
    animate ? icon->StartAnimationOnce() : icon->StopAnimation();
    if (dim) ChangeColorTranform(icon, false);
}

// Stopped on its ninth frame: a yellow pig where its jump has landed, the first of the loop after the jump's
// eight, rather than back where it stood before it.
void CRavudOvudidiv::StopAniPigEffect(int cell, int /*code*/) {
    if (cell < 0 || cell >= kCells || !m_PigOverlays[cell]) return;
    CSlotIcon* icon = m_PigOverlays[cell];
    icon->StopAnimation();
    constexpr int kStopFrame = 9;
    if (dynamic_cast<CSlotIconTwoAni*>(icon)) {
        const std::string loop = Path("icon_piggy_pig_yellow_freespin_01.plist");
        const auto& frames = SpriteFrameCache::instance().addSheet(loop);
        if (std::ssize(frames) > kStopFrame - kYellowJumpFrames - 1)
            icon->setFrame(frames[kStopFrame - kYellowJumpFrames - 1]);
    } else if (icon->FrameCount() >= kStopFrame) {
        icon->setStopFrameByIndex(kStopFrame);
    }
}

void CRavudOvudidiv::ClearEffect() {
    for (auto* slots : {&m_PigOverlays, &m_RedRibbons, &m_YellowRibbons}) {
        for (CSlotIcon*& slot : *slots) RemoveOverlay(slot);
    }
}

// Each line runs from its number through its three cells, taking next the cell nearest to where it stands.
void CRavudOvudidiv::makeWinLineDrawer() {
    std::vector<slot::LinePath> paths;
    for (int line = 0; line < std::ssize(kCellLines); ++line) {
        std::vector<Vec2> cells;
        for (const int cell : kCellLines[line]) cells.push_back(CellCentre(cell));
        std::array<Vec2, 4> stops{m_LineNumberPositions[line]};
        for (std::size_t next = 1; next < stops.size(); ++next) {
            const auto nearest = std::ranges::min_element(
                cells, {}, [from = stops[next - 1]](Vec2 cell) { return (cell - from).length(); });
            stops[next] = *nearest;
            cells.erase(nearest);
        }
        const auto middle = [](Vec2 a, Vec2 b) { return (a + b) * 0.5f; };
        paths.push_back({stops[0], middle(stops[0], stops[1]), stops[1], middle(stops[1], stops[2]), stops[2],
                         middle(stops[2], stops[3]), stops[3]});
    }
    m_WinLineDrawer = m_MachineLayer->addChild(CDrawWinLine::create(), m_WinLineDepth);
    m_WinLineDrawer->m_LineWidth = 3;
    m_WinLineDrawer->setAllLine(paths);
}

// Stops at the first number that has no picture.
void CRavudOvudidiv::makeWinLineNumber() {
    for (int line = 0; line < std::ssize(kCellLines); ++line) {
        const std::string picture = Path(format("line_num/line_hit_num_%02d.png", line + 1));
        if (!Files::instance().exists(picture)) break;
        m_LineNumbers.push_back(
            m_MachineLayer->addAt(Sprite::create(picture), m_LineNumberPositions[line], kLineNumbers));
    }
    hideAllLineNumber();
}

// The pictures of the last spin's effects are freed as the next starts: the overlays' sheets and the winner's
// marks.
void CRavudOvudidiv::ClearEffectForMemory() {
    for (const char* name :
         {"icon_piggy_ribbon_red", "icon_piggy_ribbon_yellow", "icon_piggy_pig_showup",
          "icon_piggy_pig_yellow_freespin_00", "icon_piggy_pig_yellow_freespin_01",
          "icon_piggy_pig_yellow_showup", "icon_piggy_pig_red_ribbon", "icon_piggy_pig_red_showup"})
        removeCache(m_Folder, name);
    SpriteFrameCache& frames = SpriteFrameCache::instance();
    for (int pigs = kPayingPigs; pigs <= kTiers.topCount; ++pigs) {
        frames.removeFrame(Path(format("winner_%d.png", pigs)));
        frames.removeFrame(Path(format("winner_%d_hit_frame.png", pigs)));
    }
    frames.removeFrame(Path("arrow.png"));
}

void CRavudOvudidiv::removeCache(const std::string& folder, const char* name) {
    SpriteFrameCache::instance().removeSheet(format("%s/%s.plist", folder.c_str(), name));
}

Ref<CSlotIcon> CRavudOvudidiv::GetIconObjectByIDExt(int code, bool hit) {
    return IRavudOvudidivSlot::GetIconObjectByIDExt(code, hit);
}

void CRavudOvudidiv::ChangeColorTranform(CSlotIcon* icon, bool bright) {
    if (icon) icon->setOpacity(bright ? kOpaque : kDimmed);
}

void CRavudOvudidiv::PlayNormalBGM() { PlayBackgroundMusic("BGM.mp3"); }
void CRavudOvudidiv::PlayBonusOpeningSound() { PlayBackgroundMusic("BGM_bonusgmae_intro.mp3"); }
void CRavudOvudidiv::PlayBonusBGM() { PlayBackgroundMusic("BGM_bonusgame.mp3"); }
void CRavudOvudidiv::PlayBonusEndingSound() { PlayBackgroundMusic("BGM_bonusgame_end.mp3"); }
void CRavudOvudidiv::StopBGM() { core::sound().StopAndUnloadBackGroundMusic(); }

void CRavudOvudidiv::PlayReelSpinSound(bool respin) {
    if (m_FreeSpinMode) return;
    const bool second = core::random().mixedBelow(2) == 1;
    const char* name = respin ? (second ? "snd_reel_respin_2.mp3" : "snd_reel_respin_1.mp3")
                              : (second ? "BGM_reel_spin_2.mp3" : "BGM_reel_spin_1.mp3");
    m_SpinSoundId = PlayInstanceSound(name);
}

}  // namespace ravudovudidiv
