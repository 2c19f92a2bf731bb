// The stacked dragons: where they win they break into 2x and 3x wilds, and each reel of them then counts
// its share of the extra in, pumping the win counter; all nine winning instead make every win ten times
// over, with the dragons shattering and a picture of their own.
#include "titles/zudovizodar/machine.h"

namespace zudovizodar {

using namespace engine;

namespace {

// Breaks winning stacked dragons into multiplier wilds and stages the win in which everything
// counts ten times. CalculateHitWildSymbol puts the broken wilds into m_Window, which
// reelIconSetting reads to show each run as one picture on its lowest cell, and which the later
// steps read again to tell dragons from multipliers. OnScored sets the depths and times the break.
// CalculateTotalPayout settles at once or, for the ten-times win, shatters the dragons and counts
// the win up before settleSpin. Overlays are kept and hidden between uses, while pictures on the
// effect layer are added when needed and removed through stored pointers.
constexpr float kBeforeDragonBreak = 0.5f;
constexpr float kBeforeLineCredit = 0.7f;
constexpr float kBrokenWildSeconds = 1;
constexpr float kBeforeAllWinsCount = 0.5f;
constexpr double kAllWinsPumpPeak = 1.35;
constexpr Vec2 kAllWinsPicture{389, 231};  // over the reels
constexpr float kAllWinsFadeDelay = 0.8f;
constexpr float kAllWinsFade = 0.3f;
constexpr float kAllWinsSwell = 0.2f;
constexpr float kAllWinsSwellScale = 1.02f;
constexpr int kFirstDragonReel = 1;
constexpr int kLastDragonReel = 3;
constexpr int kWinningDepth = 10;
constexpr int kWinningDragonDepth = 20;

}  // namespace

// The window is replaced only if a reel broke; the ten-times flag is set either way, so a spin
// without it clears the last one's.
void CZudoviZodar::CalculateHitWildSymbol() {
    const DragonBreak broken = CalculateStackedWildHit(m_Window, ActiveLines(), kPays);
    m_IsAllWinsX10 = broken.allWins;
    if (broken.brokenReels > 0) m_Window = broken.window;
}

void CZudoviZodar::reelIconSetting(CSlotIcon& icon, Node& layer, Cell cell, int offset) {
    CSlotBaseBonusLayer::reelIconSetting(icon, layer, cell, offset);
    if (icon.m_Id != Dragon2x && icon.m_Id != Dragon3x) return;
    // Centred on the run's two or three cells, not on its lowest.
    const float cells = icon.m_Id == Dragon2x ? 2 : 3;
    // A 2x run is raised by half a cell and a 3x run by a whole one: (3 - 1) * height / 2.
    icon.setPositionY(icon.position().y + (cells - 1) * m_Layout.cell.height / 2);
    // Row 0 is the lowest. With 3x wilds on rows 0 to 2, the icons of rows 1 and 2 are hidden and
    // row 0 shows the whole run. Later steps lean on this when they look for visible icons.
    const bool continuesBelow = cell.row > 0 && m_Window[cell.reel][cell.row - 1] == icon.m_Id;
    icon.setVisible(!continuesBelow);
}

// A winning plain dragon lies over the other winning symbols, and they over the rest.
void CZudoviZodar::OnScored() {
    for (const Cell cell : m_HitList) {
        if (CSlotIcon* icon = IconAt(cell))
            icon->setZOrder(m_Window[cell] == Dragon ? kWinningDragonDepth : kWinningDepth);
    }
    // Without multiplier cells there is nothing to break: the winning plain dragons are counted
    // for their sound, and no timer is started.
    if (m_MultiplierCellCount == 0) {
        m_DragonHitCount = 0;
        for (const Cell cell : m_HitList) m_DragonHitCount += m_Window[cell] == Dragon;
        if (m_DragonHitCount > 0) PlayInstanceSound("wild_break.mp3");
        return;
    }
    // The multiplier wilds keep still until they break.
    for (const Cell cell : m_HitList) {
        // The comparison relies on the multiplier wilds' ids lying above Dragon, as do those in
        // changeDragonStackWild.
        if (CSlotIcon* icon = IconAt(cell); icon && m_Window[cell] >= Dragon) icon->StopAnimation();
    }
    after(kBeforeDragonBreak, [this] { changeDragonStackWild(); });
}

void CZudoviZodar::changeDragonStackWild() {
    for (int reel = 0; reel < kReels; ++reel) {
        for (int row = 0; row < kRows; ++row) {
            const int symbol = m_Window[reel][row];
            CSlotIcon* icon = IconAt({reel, row});
            if (!icon || symbol < Dragon) continue;
            if (symbol == Dragon) {
                if (IsHit({reel, row})) icon->StartAnimationOnce();
                continue;
            }
            icon->StartAnimationOnce();
            // The lowest multiplier cell carries the picture of the run, so the rest of the reel
            // is left alone. A plain dragon does not end the search, as each has an icon of its
            // own.
            break;
        }
    }
    PlayInstanceSound("wild_break.mp3");
    PlayInstanceSound("wild_incorporate.mp3");
}

void CZudoviZodar::OnMultiplierCellShown(const CMultiWildInfo& cell) { DisplayMultipleReel(cell); }

// The overlay stands over the middle of the reel's multiplier wilds.
void CZudoviZodar::DisplayMultipleReel(const CMultiWildInfo& reel) {
    CountFeature("multiplier_reel");
    const Cell lowest{reel.m_Reel, reel.m_Row};
    const bool triple = m_Window[lowest] == Dragon3x;
    CSlotIcon* overlay = (triple ? m_Overlay3x : m_Overlay2x)[reel.m_Reel];
    // The given row must be the lowest of the run. A 2x run from row 0 spans rows 0 and 1, so the
    // overlay's middle falls on their border; a 3x run's falls on row 1. The clamp keeps the top
    // cell inside the window.
    const Cell highest{reel.m_Reel, std::min(reel.m_Row + (triple ? 2 : 1), kRows - 1)};
    const Vec2 middle = (m_Layout.cellInWindow(lowest) + m_Layout.cellInWindow(highest)) * 0.5f;
    // The overlay is reused from spin to spin, so it is stopped first and plays from a fresh
    // start.
    overlay->StopAnimation();
    overlay->setPosition(middle - overlay->contentSize().center());
    overlay->setVisible(true);
    overlay->StartAnimationOnce();
}

void CZudoviZodar::clean_MultiReelLayer() {
    // Hidden, not removed: m_Overlay2x and m_Overlay3x go on pointing at these nodes.
    for (const Ref<Node>& overlay : m_OverlayLayer->children()) overlay->setVisible(false);
}

void CZudoviZodar::clean_DirectedReelLayer() {
    // Only hides. The nodes stay on the layer until the remove methods that hold their pointers
    // take them off.
    for (const Ref<Node>& effect : m_EffectLayer->children()) effect->setVisible(false);
}

// All wins ten times over, once the line pays have shown; otherwise the credit at once.
void CZudoviZodar::CalculateTotalPayout() {
    if (!m_IsAllWinsX10 || m_TotalWin <= 0) return settleSpin();
    // Cleared before the show, so that the ten-times count is staged once for the spin.
    m_IsAllWinsX10 = false;
    CountFeature("all_wins_x10");
    makeAllWinBrokenWild();
    after(kBrokenWildSeconds, [this] { removeAllWinBrokenWild(); });
    removeAllWinsPicture();
    m_AllWinsPicture =
        m_EffectLayer->addAt(Sprite::create(Path("icon_zudovizodar_allwinsx10_01.png")), kAllWinsPicture);
    m_AllWinsPicture->setOpacity(0);
    m_AllWinsPicture->runAction(sequence(delay(kAllWinsFadeDelay), fadeIn(kAllWinsFade),
                                         scaleTo(kAllWinsSwell, kAllWinsSwellScale),
                                         scaleTo(kAllWinsSwell, 1)));
    // Asked once, so that a wait or count and the step that follows it share one rule about
    // running under a popup.
    const bool waitsRunOn = WaitsRunOn(), countsRunOn = CountsRunOn();
    m_Steps.wait(kBeforeAllWinsCount)
        .runsOn(waitsRunOn)
        .then([this] { allWinCoin_Puming(); })
        .runsOn(waitsRunOn);
    // Polled until the count reports its end; the win is settled only then, after the counter has
    // stopped pumping.
    m_Steps.until([this] { return onAllWinCoinEnterFrame(); })
        .runsOn(countsRunOn)
        .then([this] {
            m_IsPumping = false;
            settleSpin();
        })
        .runsOn(countsRunOn);
}

void CZudoviZodar::settleSpin() {
    CSlotBaseBonusLayer::CalculateTotalPayout();
    // A jackpot spin's line pays reach the balance as any other win's; the jackpot comes with its popup.
    if (m_IsJackpotWin && !m_FreeSpinMode && m_TotalWin > 0)
        after(kBeforeLineCredit, [this, win = m_TotalWin] { SettlePart(win); });
    if (!m_IsBigHitMission || m_IsJackpotWin || m_FreeSpinMode) return;
    // The order matters: the stills take their place and anchor from icons that are still visible,
    // and the next call hides those icons. Swapped, no still would be made.
    createLastWildStackedIcons();
    removeWildStackedIcons();
}

// Each reel's run of multiplier wilds is one picture, on its lowest cell.
void CZudoviZodar::createLastWildStackedIcons() {
    for (int reel = kFirstDragonReel; reel <= kLastDragonReel; ++reel) {
        for (int row = 0; row < kRows; ++row) {
            const int symbol = m_Window[reel][row];
            CSlotIcon* icon = IconAt({reel, row});
            // Hidden cells are the upper part of a run, so the first visible one is its lowest,
            // already raised to the middle of the run.
            if (!icon || !icon->isVisible() || (symbol != Dragon2x && symbol != Dragon3x)) continue;
            const char* still = symbol == Dragon2x ? "icon_zudovizodar_wildstackd_hit2_30.png"
                                                   : "icon_zudovizodar_wildstackd_hit3_30.png";
            Sprite* picture = m_EffectLayer->addAt(Sprite::create(Path(still)), icon->position());
            picture->setAnchorPoint(icon->anchorPoint());
            m_StillMultipliers.push_back(picture);
            break;
        }
    }
}

void CZudoviZodar::removeWildStackedIcons() {
    for (int reel = 0; reel < kReels; ++reel) {
        for (int row = 0; row < kRows; ++row) {
            const int symbol = m_Window[reel][row];
            CSlotIcon* icon = IconAt({reel, row});
            if (!icon || !icon->isVisible() || (symbol != Dragon2x && symbol != Dragon3x)) continue;
            icon->StopAnimation();
            icon->setVisible(false);
            // The icons are stopped, hidden and forgotten before their sheets leave the cache
            // below.
            ForgetIcon({reel, row});
        }
    }
    removeCache(m_Folder, {"icon_zudovizodar_wildstackd_hit2", "icon_zudovizodar_wildstackd_hit3"});
}

void CZudoviZodar::removeLastWildStackedIcons() {
    for (Sprite* picture : m_StillMultipliers) picture->removeFromParent();
    m_StillMultipliers.clear();
}

void CZudoviZodar::makeAllWinBrokenWild() {
    for (int reel = kFirstDragonReel; reel <= kLastDragonReel; ++reel) {
        for (int row = 0; row < kRows; ++row) {
            // The reel's own icons make way on every row of the three dragon reels, and a broken
            // one stands on each cell, kept in m_BrokenWilds for removal a second later.
            if (CSlotIcon* icon = IconAt({reel, row})) {
                icon->StopAnimation();
                icon->setVisible(false);
            }
            CSlotIcon* broken =
                m_EffectLayer->addChild(CSlotIcon::create(m_Folder, "icon_zudovizodar_wildbroken", 44));
            setPositionIconReel(broken, reel, row);
            broken->StartAnimationOnce();
            m_BrokenWilds.push_back(broken);
        }
    }
}

void CZudoviZodar::removeAllWinBrokenWild() {
    // The pictures leave the layer before their sheet is dropped from the cache.
    for (Sprite* broken : m_BrokenWilds) broken->removeFromParent();
    m_BrokenWilds.clear();
    removeCache(m_Folder, {"icon_zudovizodar_wildbroken"});
}

void CZudoviZodar::allWinCoin_Puming() {
    // Counts on from what the counter already shows: with 100 shown of a win of 1000, 900 are
    // pending.
    m_CountUp = {.shown = m_ShownWin, .pending = m_TotalWin - m_ShownWin};
    m_Pulse.target = kAllWinsPumpPeak;
    m_IsPumping = true;
    m_CountBegunAt = Director::instance().frameCount();
}

bool CZudoviZodar::onAllWinCoinEnterFrame() { return onWinCoinEnterFrame(); }

// The counters belong to the frame's own work, which has run by the time a count begins.
bool CZudoviZodar::onWinCoinEnterFrame() {
    // In the frame in which a count begins the test fails first, so IncreaseMultiMoney is not
    // called and the sum does not move until the next frame.
    return Director::instance().frameCount() != m_CountBegunAt && IncreaseMultiMoney();
}

void CZudoviZodar::setPumpingEffect() { CoinPumpingEffect(m_CountUp.pending); }

void CZudoviZodar::CoinPumpingEffect(Money sum) {
    m_CountUp.pending = sum;
    // The base's version has to be named: a plain call would come back through setPumpingEffect
    // above and never end.
    CSlotBaseBonusLayer::setPumpingEffect();
    m_CountBegunAt = Director::instance().frameCount();
}

void CZudoviZodar::setPositionIconReel(CSlotIcon* icon, int reel, int row) const {
    SetReelPosition(*icon, {reel, row});
}

void CZudoviZodar::removeAllWinsPicture() {
    // Does nothing when no picture stands, so CalculateTotalPayout can call it before each new
    // one.
    if (m_AllWinsPicture) m_AllWinsPicture->removeFromParent();
    m_AllWinsPicture = nullptr;
}

}  // namespace zudovizodar
