#include "titles/halloween/machine.h"

namespace halloween {

using namespace engine;

namespace {

constexpr float kClipShown = 3.25f;
constexpr float kChangeShown = 0.5f;
constexpr float kBeforeRespin = 1;
constexpr float kLanternShown = 1.2f;
constexpr float kClipScale = 2;
constexpr int kClipOpening = 21;  // frames
constexpr engine::Size kFeatureBox{154, 154};
constexpr engine::Vec2 kFixMark{8, 8};

const char* clipOf(Outcome outcome) {
    switch (outcome) {
        case Outcome::Treat: return "icon_halloween_extra_treat";
        case Outcome::Trick: return "icon_halloween_extra_trick";
        case Outcome::Wild: break;
    }
    return "icon_halloween_extra_wild";
}

}  // namespace

// Fixed trick symbols first; a jack-o'-lantern's wild over whatever they gave.
void CHalloween::FixedIconPasteToPlayLines() {
    for (int reel = 0; reel < 5; ++reel) {
        for (int row = 0; row < 3; ++row) {
            if (m_TrickGrid[reel][row].icon) m_Window[{reel, row}] = m_TrickGrid[reel][row].symbol;
            if (m_FixedWilds[reel][row].icon) m_Window[{reel, row}] = Wild;
        }
    }
}

bool CHalloween::Calculate_trickOrTreat() const {
    return !m_IsSpecialMode && m_Window.count(TrickOrTreat) > 0;
}

void CHalloween::Calculate_Finish_2() {
    if (!Calculate_trickOrTreat()) return;
    LockReel();
    trickOrTreat_Process();
}

// A changing cell's flash and a fixed happy face are animation files; a jack-o'-lantern and a fixed wild are
// the wild's frames. A fixed symbol carries the fixed mark, 8 points in from its corner. Each is made afresh
// and goes with its release: a jack-o'-lantern counts as a wild, and kept for reuse it would come back as a
// fixed wild in the lantern's picture, without the mark.
Ref<CSlotIcon> CHalloween::GetIconObjectByID_2(int id, bool hit) const {
    Ref<CSlotIcon> icon;
    if (id == kChangeSprite) {
        icon = CSlotIconCcbi2::create(m_Folder, "icon_change", kChangeSprite, kFeatureBox,
                                      CSlotIconCcbi::kTimeline, true);
    } else if (id == kLanternSprite) {
        icon = CSlotIcon::create(m_Folder, "icon_halloween_wild_fix", Wild);
    } else {
        icon = id == Wild
                   ? Ref<CSlotIcon>(CSlotIcon::create(m_Folder, "icon_halloween_wild", Wild))
                   : Ref<CSlotIcon>(CSlotIconCcbi2::create(m_Folder, "icon_halloween_happy", Happy,
                                                           kFeatureBox, CSlotIconCcbi::kTimeline, true));
        icon->addAt(
            CSlotIconCcbi2::create(m_Folder, "icon_fix", id, kFeatureBox, CSlotIconCcbi::kTimeline, true),
            kFixMark);
    }
    if (hit) {
        icon->StartIncreaseAnimation();
    } else {
        icon->StopAnimation();
    }
    return icon;
}

CSlotIcon* CHalloween::PlaceFixed(int id, Cell cell, bool hit) {
    CSlotIcon* icon =
        m_IconLayer2->addAt(GetIconObjectByID_2(id, hit), m_Layout.cellInWindow(cell), kFixedDepth);
    icon->setAnchorPoint(kAnchorCenter);
    return icon;
}

void CHalloween::Release(Fixed& fixed) {
    if (fixed.icon) fixed.icon->removeFromParent();
    fixed = {};
}

void CHalloween::trickOrTreat_Process() {
    m_IsSpecialMode = true;
    hideWinCoin();
    StopReel();
    allIconDim();
    ClearBettingLine();
    const Outcome outcome = kOutcomes[CMiscFunc::GetRandomIntUnder(std::size(kOutcomes))];
    m_Outcome = outcome;
    const Cell trickCell = m_Window.find(TrickOrTreat).front();
    CSlotIconTwoAni* clip = m_TrickClip = createTrickTreatClip(outcome);
    // Over its cell, but kept whole inside the window, so that an edge cell's caption stays off the bars.
    const Vec2 reach = Vec2{clip->contentSize().width, clip->contentSize().height} * (kClipScale / 2);
    const Vec2 at = m_Layout.cellInWindow(trickCell);
    clip->setPosition({std::clamp(at.x, reach.x, std::max(reach.x, m_Layout.window.width - reach.x)),
                       std::clamp(at.y, reach.y, std::max(reach.y, m_Layout.window.height - reach.y))});
    clip->StartAnimationOnce();
    PlayInstanceSound("trickTreat.mp3");
    // The cells it turns, with the symbol each becomes, reels from the left and rows from the bottom.
    const int target = outcome == Outcome::Wild ? Wild : Happy;
    std::vector<Cell> turned = reelIcon_Check(Happy);
    std::ranges::copy(outcome == Outcome::Treat   ? reelIcon_Check_low()
                      : outcome == Outcome::Trick ? reelIcon_Check_middle()
                                                  : reelIcon_Check(Wild),
                      std::back_inserter(turned));
    turned.push_back(trickCell);
    std::ranges::sort(turned, {}, [](Cell cell) { return std::pair(cell.reel, cell.row); });
    std::vector<std::pair<Cell, int>> cells;
    for (const Cell cell : turned) cells.push_back({cell, target});
    // The sequence keeps its own time, also under a popup.
    m_Steps.wait(kClipShown).runsOn().then([this, cells] { trickOrTreat_Process2(cells); }).runsOn();
}

// The same opening for each outcome, then its own, twice as large.
CSlotIconTwoAni* CHalloween::createTrickTreatClip(Outcome outcome) {
    auto* clip =
        m_IconLayer2->addChild(CSlotIconTwoAni::create(m_Folder, "icon_halloween_extra", clipOf(outcome),
                                                       kClipOpening, outcome == Outcome::Wild ? Wild : Happy),
                               kClipDepth);
    clip->setAnchorPoint(kAnchorCenter);
    clip->setScale(kClipScale);
    return clip;
}

std::vector<CHalloween::Cell> CHalloween::reelIcon_Check(int symbol) const { return m_Window.find({symbol}); }
std::vector<CHalloween::Cell> CHalloween::reelIcon_Check_low() const { return m_Window.find(kLow); }
std::vector<CHalloween::Cell> CHalloween::reelIcon_Check_middle() const { return m_Window.find(kMiddle); }

// Each cell that changes flashes before its symbol is fixed.
void CHalloween::trickOrTreat_Process2(const std::vector<std::pair<Cell, int>>& cells) {
    if (m_TrickClip) m_TrickClip->removeFromParent();
    m_TrickClip = nullptr;
    for (const char* sheet : {"icon_halloween_extra", "icon_halloween_extra_treat",
                              "icon_halloween_extra_trick", "icon_halloween_extra_wild"})
        SpriteFrameCache::instance().removeSheet(format("%s/%s.plist", m_Folder.c_str(), sheet));
    TextureCache::instance().purge();
    PlayInstanceSound("iconFix.mp3");
    for (const auto& [cell, symbol] : cells) {
        IconAt(cell)->setOpacity(kOpaque);
        IconAt(cell)->setColor(kWhite);
        PlaceFixed(kChangeSprite, cell, true);
    }
    m_Steps.wait(kChangeShown).runsOn().then([this, cells] { trickOrTreat_Process3(cells); }).runsOn();
}

// The flashes go, and each cell's fixed symbol stands in their place.
void CHalloween::trickOrTreat_Process3(const std::vector<std::pair<Cell, int>>& cells) {
    std::vector<Node*> flashes;
    for (const Ref<Node>& child : m_IconLayer2->children()) {
        if (const auto* icon = dynamic_cast<const CSlotIcon*>(child.get());
            icon && icon->m_Id > kFeatureSprites)
            flashes.push_back(child.get());
    }
    for (Node* flash : flashes) flash->removeFromParent();
    for (const auto& [cell, symbol] : cells) {
        Fixed& fixed = m_TrickGrid[cell.reel][cell.row];
        Release(fixed);
        fixed = {PlaceFixed(symbol, cell, false), symbol};
    }
    m_Steps.wait(kBeforeRespin).runsOn().then([this] { bonusReSpin(); }).runsOn();
}

// The trick-or-treat is through: the respin is due, and starts in this frame once the result's last steps
// have let the machine go (StartDueRespin), or, under a popup, as it closes. Its spin brightens the window.
void CHalloween::bonusReSpin() {
    oneCycle_initialization();
    m_IsSpecialMode = true;
    UnLockReel();
    m_IsRespinDue = true;
    StartDueRespin();
}

void CHalloween::StartDueRespin() {
    if (!m_IsRespinDue || IsBusy() || CheckPopupList()) return;
    RunReel();
}

void CHalloween::trickOrTreat_Clean() {
    for (auto& reel : m_TrickGrid) {
        for (Fixed& fixed : reel) Release(fixed);
    }
}

// A wild that landed in free spins, took part in no win and has no jack-o'-lantern yet.
bool CHalloween::jackOLantern_Check() const {
    if (!m_FreeSpinMode || m_FreeSpinLeft == 0) return false;
    return std::ranges::any_of(m_Window.find(Wild), [this](Cell cell) {
        return !m_FixedWilds[cell.reel][cell.row].icon && !IsHit(cell);
    });
}

// The reels darken and the lines go while the jack-o'-lanterns light up.
void CHalloween::jackOLantern_Process() {
    LockReel();
    PlayInstanceSound("wildFix.mp3");
    for (const Cell cell : m_Window.find(Wild)) {
        Fixed& fixed = m_FixedWilds[cell.reel][cell.row];
        if (fixed.icon || IsHit(cell)) continue;
        fixed = {PlaceFixed(kLanternSprite, cell, false), Wild};
        fixed.icon->StartAnimationOnce();
    }
    oneCycle_initialization();
    allIconDim();
    ClearBettingLine();
    m_Steps.wait(kLanternShown).runsOn().then([this] { endJackOLantern(); }).runsOn();
}

void CHalloween::oneCycle_initialization() {
    m_LastStopTime = slot::nowMs();
    m_AutoDelay = machine().autoDelay;
    m_IsSpecialMode = false;
}

// The trick-or-treat of the same spin, if any, starts as the jack-o'-lanterns have lit up, under a popup too;
// without one the cycle ends here, and auto-play's half second runs from the lanterns' end.
void CHalloween::endJackOLantern() {
    UnLockReel();
    if (!Calculate_trickOrTreat()) return oneCycle_initialization();
    CountFeature("trick_or_treat");
    Calculate_Finish_2();
}

void CHalloween::jackOLantern_Clean(const std::vector<Cell>& won) {
    for (const Cell cell : won) Release(m_FixedWilds[cell.reel][cell.row]);
}

void CHalloween::extra_Clean() {
    trickOrTreat_Clean();
    for (auto& reel : m_FixedWilds) {
        for (Fixed& fixed : reel) Release(fixed);
    }
}

}  // namespace halloween
