/*
 * Shows the shakers' pour in timed steps, then carries it into the window and the win display. The
 * rows stored in m_Shakers at the start give both the icons held over the reels and the symbols
 * written beneath them, so the two agree as long as the rows stay unchanged through the respin.
 */
#include "titles/cocktail/machine.h"

namespace cocktail {

using namespace engine;

void CCocktail::PlayShakeWildIcon(Shakers shakers) {
    m_IsSpecialMode = true;
    m_Shakers = shakers;
    ClearHitStatus(true);
    DarkenReelColor();
    logInfo("addRedWildIcon %d, %d", kRedReel, shakers.redRow);
    logInfo("addBlueWildIcon %d, %d", kBlueReel, shakers.blueRow);
    // The shakers come first; the mega wilds of the same list follow 0.96 s later, in
    // ShakeWildIcon.
    HoldWilds({RedShaking, BlueShaking});
    PlayInstanceSound("shakerShaking.mp3");
    m_ReelIconsOnly = false;
    m_Steps.timed(0.96f, [this] { ShakeWildIcon(); });
}

void CCocktail::ShakeWildIcon() {
    logInfo("shakeWildIcon diff :%d, purpleHeight : %d", m_Shakers.redRow - m_Shakers.blueRow,
            std::min(m_Shakers.redRow, m_Shakers.blueRow) + 1);
    HoldWilds({RedMega, BlueMega, PurpleMega});
    PlayInstanceSound("shakerWater.mp3");
    // Play comes back 1.5 s later, under a popup too; the respin itself waits for its close.
    m_Steps.timed(1.04f, [this] { PlayInstanceSound("showWild.mp3"); }).timed(1.5f, [] {
        logInfo("Set Scheduler");
    });
}

// They stand over the reels while those respin.
void CCocktail::HoldWilds(const slot::SymbolSet& symbols) {
    for (const auto& [cell, symbol] : m_Shakers.heldWilds()) {
        if (!symbols.contains(symbol)) continue;
        const Ref<CSlotIcon> icon = CreateNewIconById(symbol);
        reelIconSetting(*icon, *m_IconLayer2, cell);
        icon->StartAnimationOnce();
        m_HeldWilds.push_back(icon);
    }
}

void CCocktail::ClearReel() {
    CSlotBaseFeatured::ClearReel();
    if (m_ReelIconsOnly) ForgetHeldWilds();
}

void CCocktail::ForgetHeldWilds() {
    // The icon layer holds them too, so emptying the list alone would leave them on screen.
    for (const Ref<CSlotIcon>& icon : m_HeldWilds) icon->removeFromParent();
    m_HeldWilds.clear();
}

void CCocktail::FixIconCopyToPlayLines() {
    // Writes over what the respin drew in these cells, so it must come before evaluation; purple
    // goes in plain, as drawMultipliers looks for it.
    for (const auto& [cell, symbol] : m_Shakers.heldWilds()) m_Window[cell] = symbol;
}

void CCocktail::showMultiIcon() {
    CountFeature("mega_multiplier");
    ClearBettingLine();
    for (const Cell cell : m_Window.find(PurpleMega)) {
        // The cells come from m_Window, where purple is still 400, but the number from m_Valued:
        // 403 there picks the x3 picture, while 400 would give 0.
        const std::string picture = format("CIcon_Megawild_x%d.png", kLineRules.multiplier(m_Valued[cell]));
        auto* badge = m_MultiplierLayer->addAt(Sprite::create(Path(picture)), m_Layout.cellInWindow(cell));
        badge->setScale(0.5f);
        badge->runAction(
            sequence(spawn(rotateBy(0.2f, 360), scaleTo(0.2f, 1.2f)), delay(0.2f), scaleTo(0.2f, 1)));
    }
    PlayInstanceSound("shaker_multi.mp3");
    showMoneyHighlight();
    // Counts on from the win without multipliers: with a payout of 100 and a win of 300 it adds
    // 200.
    m_WinCounter->StartIncreaseAnimation(m_Payout, m_LastWin - m_Payout, false, 0.001f);
}

void CCocktail::showWinBettingLineAndplayWinSound() {
    showWinBettingLine();
    playWinSound(m_LastWin / m_LineBet);
}

}  // namespace cocktail
