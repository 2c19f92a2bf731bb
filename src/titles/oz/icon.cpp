/*
 * Picks a reel symbol's sheet from its numeric value, shows the sheet's first frame and switches
 * it between still, running and dimmed looks. setIconKind() works out the sheet path and frame
 * name that showStill() and effect() use later, so it has to run before them. effect() looks at
 * the state it stored last to decide what must be undone before the new look begins.
 */
#include "titles/oz/icon.h"

#include "core/misc_func.h"
#include "core/resource_manager.h"
#include "engine/actions.h"
#include "engine/sprite_frame.h"
#include "titles/oz/rules.h"

using namespace engine;

namespace oz {

namespace {

constexpr int kOpaque = 255;
constexpr float kBounceScale = 1.2f;
constexpr float kBounceSeconds = 0.1f;

// Cuts the six characters of ".plist", so "lion.plist" gives "lion". The name must end with that
// extension.
std::string withoutExtension(const std::string& sheet) { return sheet.substr(0, sheet.size() - 6); }

}  // namespace

const char* ZEzIcon::sheetOf(int kind) {
    switch (kind) {
        case Dorothy: return "dorocy_wild.plist";
        case Scatter: return "scatter.plist";
        case RedShoe:
        case 102:
        case 103:
        case 104:
        case 108: return "redshoe_wild.plist";
        case OzSymbol: return "oz_normal.plist";
        case Scarecrow: return "scarecrow.plist";
        case TinMan: return "tinman.plist";
        case Lion: return "lion.plist";
        case Toto: return "toto.plist";
        case Ace: return "a.plist";
        case King: return "k.plist";
        case Queen: return "q.plist";
        case Jack: return "j.plist";
        case FixedOz: return "fix_m.plist";
        case 202:
        case 203:
        case 204:
        case 208: return "redshoe_fix_m.plist";
        default: return "a.plist";
    }
}

Ref<ZEzIcon> ZEzIcon::create(int kind) {
    auto icon = make<ZEzIcon>();
    return icon->initWithIconKind(kind) ? icon : nullptr;
}

bool ZEzIcon::initWithIconKind(int kind) {
    // Set before the kind, because setIconKind() puts this prefix before the sheet's name.
    m_IconPath = ResourceManager::getResourcePath() + "oz/icon/icon_oz_";
    setIconKind(kind);
    m_EffectState = kNormal;
    return true;
}

void ZEzIcon::setIconKind(int kind) {
    m_IconKind = kind;
    const std::string sheet = sheetOf(kind);
    m_PlistPath = m_IconPath + sheet;
    // For Ace the sheet is "a.plist", which gives the frame "icon_oz_a_01.png".
    m_FrameName = "icon_oz_" + withoutExtension(sheet) + "_01.png";
    SpriteFrameCache& cache = SpriteFrameCache::instance();
    // A sheet is loaded once and then shared by the icons that show it.
    if (!cache.hasSheet(m_PlistPath)) cache.addSheet(m_PlistPath);
    if (SpriteFrame* frame = cache.frame(m_FrameName)) setFrame(frame);
}

void ZEzIcon::showStill() {
    stopAllActions();
    if (SpriteFrame* frame = SpriteFrameCache::instance().frame(m_FrameName)) setFrame(frame);
}

void ZEzIcon::runSheet(const std::string& sheetBase, bool forever) {
    const Ref<Action> animation = CMiscFunc::GetAnimationFromPlist(sheetBase, kFrameTime);
    runAction(forever ? repeatForever(animation) : animation);
}

void ZEzIcon::effect(int type) {
    const int last = m_EffectState;
    const bool animating = last == kAnimate;
    switch (type) {
        case kNormal:
            // These states may have left the sprite on some later frame, so the first one is put
            // back.
            if (last == kAnimate || last == kFixOz || last == kFixShoe) showStill();
            if (last == kDim) setOpacity(kOpaque);
            break;
        case kAnimate:
            if (last == kDim) setOpacity(kOpaque);
            // Asking again while it runs does not start a second animation over the first. The
            // scatter plays once, the other symbols repeat.
            if (!animating) runSheet(withoutExtension(m_PlistPath), m_IconKind != Scatter);
            break;
        case kDim:
            if (animating) showStill();
            setOpacity(kDimmed);
            break;
        case kFixOz:
        case kFixShoe:
            // Two animations at once would both set the sprite's frame.
            if (animating) stopAllActions();
            setOpacity(kOpaque);
            runSheet(m_IconPath + (type == kFixOz ? "oz_fix" : "redshoe_fix"), false);
            break;
        default: break;
    }
    m_EffectState = type;
}

void ZEzIcon::doBounce() {
    // Grows to 1.2 and returns to 1.0, a fifth of a second in all.
    runAction(sequence(scaleTo(kBounceSeconds, kBounceScale), scaleTo(kBounceSeconds, 1.0f)));
}

}  // namespace oz
