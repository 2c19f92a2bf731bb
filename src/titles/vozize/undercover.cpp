// Four agents turn every agent and character on the reels undercover; those cells are held and the reels
// respin once around them on the respin strips. When the respin stops, all of them reveal one identity,
// drawn as the respin is scored.
#include "core/misc_func.h"
#include "titles/vozize/machine.h"

namespace vozize {

using namespace engine;

namespace {

constexpr float kFrame = 0.1f;
constexpr float kAnimateAfter = 0.4f;
constexpr float kHoldAfter = 1.0f;
constexpr float kHoldLands = 0.3f;
constexpr float kRespinAfter = 2.0f;
constexpr float kLoopAfter = 1.0f;
constexpr float kHoldScale = 2.0f;
constexpr float kHoldLandedScale = 1.06f;
constexpr int kUndercoverDepth = 4;
constexpr int kIdentityDepth = 5;
// The characters' own sheets, by identity.
constexpr const char* kIdentityLoops[]{"icon_agent_doctor", "icon_agent_secretary", "icon_agent_police",
                                       "icon_agent_housekeeper"};

}  // namespace

// Each cell's loop of every identity, from the characters' own sheets, kept for the life of the machine.
void CVozizE::setUndercoverIconPool() {
    for (std::size_t identity = 0; identity < m_UndercoverIconPool.size(); ++identity) {
        const std::string sheet = m_Folder + "/" + kIdentityLoops[identity];
        for (auto& reel : m_UndercoverIconPool[identity]) {
            for (Ref<Action>& loop : reel) loop = CMiscFunc::GetAnimationFromPlist(sheet, kFrame);
        }
    }
}

// The hold frames of the fifteen cells, made once; each grows and shrinks about its cell's centre.
void CVozizE::MakeHoldFrames() {
    for (int reel = 0; reel < kReels; ++reel) {
        for (int row = 0; row < kRows; ++row) {
            const Ref<CSlotIcon> hold = MakeOverlay(HoldFrame);
            hold->setAnchorPoint(kAnchorCenter);
            hold->setPosition(m_Layout.cellInWindow({reel, row}));
            m_HoldIcon[reel][row] = m_UndercoverLayer->addChild(hold, kUndercoverDepth);
            initHoldSprite(reel, row);
        }
    }
}

void CVozizE::initHoldSprite(int reel, int row) {
    CSlotIcon* hold = m_HoldIcon[reel][row];
    hold->stopAllActions();
    hold->setScale(kHoldScale);
    hold->setOpacity(0);
    hold->setVisible(false);
}

void CVozizE::undercoverBonusMode() {
    CountFeature("undercover");
    m_AllWinMultiPop->setOpacity(0);
    hideAllLinesAndNumber();
    hideWinCoin();
    showUndercoverBgHolder();
    for (int reel = 0; reel < kReels; ++reel) {
        for (int row = 0; row < kRows; ++row) {
            const int symbol = m_Window[reel][row];
            if (turnsUndercover(symbol)) changeToUndercover(undercoverIconOf(symbol), reel, row);
        }
    }
    // Held as they stand until the respin, so the reels draw nothing beneath the undercover agents.
    for (const Cell cell : m_UndercoverCells) m_Held.holdOverlaid(cell, m_Window[cell]);
    m_IsUndercoverShown = true;
    m_HitList.clear();
    RedisplayReel();
    // On its time under a popup too.
    m_Steps.timed(kRespinAfter, [this] { setRespinMode(); });
}

void CVozizE::showUndercoverBgHolder() {
    if (m_UndercoverHolder) m_UndercoverHolder->removeFromParent();
    // Centred on the back, which stands on its corner; over the frame and beneath the console.
    m_UndercoverHolder = m_MachineLayer->addAt(createCCbi("agent_fix.ccbi"), m_BgBack->boundingBox().center(),
                                               m_BgFront->zOrder());
    m_UndercoverHolder->play("agent_fix");
}

void CVozizE::changeToUndercover(int id, int reel, int row) {
    m_UndercoverCells.push_back({reel, row});
    if (CSlotIcon* old = m_UndercoverIcon[reel][row]) old->removeFromParent();
    const Ref<CSlotIcon> icon = getUndercoverIcon(id, reel, row);
    CSlotIcon* shown = m_UndercoverLayer->addChild(icon, kUndercoverDepth);
    m_UndercoverIcon[reel][row] = shown;
    PlayInstanceSound("gun.mp3");
    shown->runAction(sequence(delay(kAnimateAfter), call([this, shown] { runAnimation(*shown); })));
    CSlotIcon* hold = m_HoldIcon[reel][row];
    hold->setVisible(true);
    hold->runAction(sequence(delay(kHoldAfter),
                             spawn(fadeIn(kHoldLands), scaleTo(kHoldLands, kHoldLandedScale)),
                             call([this] { playUndercoverSound(); })));
}

Ref<CSlotIcon> CVozizE::getUndercoverIcon(int id, int reel, int row) const {
    if (id < UndercoverAgent || id > RevealedHousekeeper) return nullptr;
    Ref<CSlotIcon> icon = MakeOverlay(id);
    icon->setPosition(CellCorner({reel, row}));
    icon->setVisible(true);
    return icon;
}

void CVozizE::runAnimation(CSlotIcon& icon) { icon.StartAnimationOnce(kFrame); }

void CVozizE::playUndercoverSound() { PlayInstanceSound("fixUndercover.mp3"); }

// The respin's reels run beneath the undercover agents, every cell drawn, and its outcome is steered on the
// windows as the strips give them; the agents count as the identity that they reveal only once the respin
// is scored. The respin starts at once, under a popup too: its sounds play on their time, and its reels stand
// until the popup closes, as the frame loop rests beneath it.
void CVozizE::setRespinMode() {
    m_Held.clear();
    m_IsSpecialMode = true;
    UpdateReelArray();
    RunReel();
    m_IsUndercoverShown = false;
}

// Every score draws an identity; a respin's undercover agents all reveal it, and the lines read them as the
// character it is.
void CVozizE::ChangeValue() {
    const float draw = static_cast<float>(core::random().next()) * 0x1p-31f;
    m_RevealKind = revealKind(draw);
    if (!m_IsSpecialMode) return;
    const int identity = identityOf(m_RevealKind);
    for (const Cell cell : m_UndercoverCells) {
        CSlotIcon*& icon = m_UndercoverIcon[cell.reel][cell.row];
        if (!icon || !icon->isVisible()) continue;
        m_Held.holdOverlaid(cell, symbolOfIdentity(identity));
        icon->removeFromParent();
        const Ref<CSlotIcon> revealed = getUndercoverIcon(identity, cell.reel, cell.row);
        icon = m_UndercoverLayer->addChild(revealed, kIdentityDepth);
        icon->StartAnimationOnce(kFrame);
    }
    m_Window = m_Held.over(m_Window);
}

// A moment after the reveal, a winning identity loops the win animation of the character it counts as.
void CVozizE::setOrignalIcon(int cell) {
    const int reel = cell / 10, row = cell % 10;
    CSlotIcon* icon = m_UndercoverIcon[reel][row];
    if (!icon) return;
    const Ref<Action> loop = m_UndercoverIconPool[icon->m_Id - RevealedDoctor][reel][row];
    icon->runAction(
        sequence(delay(kLoopAfter), call([icon, loop] { icon->runAction(repeatForever(loop)); })));
}

void CVozizE::ClearUndercoverIcon() {
    if (m_UndercoverHolder) std::exchange(m_UndercoverHolder, nullptr)->removeFromParent();
    for (const Cell cell : m_UndercoverCells) {
        if (CSlotIcon*& icon = m_UndercoverIcon[cell.reel][cell.row]) {
            icon->removeFromParent();
            icon = nullptr;
        }
        initHoldSprite(cell.reel, cell.row);
    }
    m_UndercoverCells.clear();
    m_IsUndercoverShown = false;
    m_Held.clear();
}

}  // namespace vozize
