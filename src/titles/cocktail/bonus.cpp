/*
 * Leads the machine into its free spins and back out, as a chain in which each method queues the
 * next on m_Steps. PlayScatterIcon and PlayPartyIcon, queued by CalculateScore, are two ways in
 * that meet at showBonusIntro, which changes the mode, cabinet and strips as its pictures go up
 * and then hands on to playBigShaker. The way out runs from showBonusOutro through endBonusMode to
 * startNormalMode, which bring back the cabinet, strips and music. A method that fails to queue
 * its successor breaks the chain.
 */
#include "titles/cocktail/machine.h"

#include "hud/super_free_spin.h"

namespace cocktail {

using namespace engine;

// A bonus, and the free spins' end, are told as they fall due, the action delay before their show.
void CCocktail::OnFeatureDue() {
    // An empty name stands for the free spins' end; a feature with a name not listed here logs
    // nothing.
    if (DueFeature().empty()) {
        logInfo("End Bonus Mode");
    } else if (DueFeature() == kScatterBonus) {
        logInfo("scatter bonus mode");
    } else if (DueFeature() == kPartyBonus) {
        logInfo("party bonus mode");
    }
}

// What a respin's shakers held stands on over a bonus's entry, its intro and the fruits' turning, until the
// first free spin starts.
void CCocktail::PlayScatterIcon(const slot::Window& window) {
    m_Window = window;
    Highlight(window.find(Scatter));
    TimedPast(1.12f, [this] { showBonusIntro(); });
}

void CCocktail::PlayPartyIcon(const slot::Window& window) {
    m_Window = window;
    const std::vector<Cell> letters = findParty(window);
    for (const Cell cell : letters) {
        logInfo("Hide PARTY %d, %d", cell.reel, cell.row);
        // The symbol table gives these ids the letters' shaking pictures; the plain id is read
        // from the parameter, which stays unchanged.
        m_Window[cell] = shakingLetter(window[cell]);
    }
    Highlight(letters);
    m_Steps.timed(1.28f, [this, letters] {
        for (const Cell cell : letters) IconAt(cell)->setVisible(false);
        showSupriseCcbi();
    });
}

void CCocktail::showSupriseCcbi() {
    PlayScene("bonus_in", kSceneDepth, m_Layout.window.center(), "bonus_in", true);
    m_Steps.then([this] { showBonusIntro(); }).runsOn();
}

void CCocktail::showBonusIntro() {
    m_MultiplierLayer->removeAllChildren();
    PlayBackgroundMusic("bonus_bg.mp3");
    initBonusMode();
    const auto picture = [this](const char* file, float scale) {
        auto* sprite = m_MachineLayer->addAt(Sprite::create(Path(file)), slot::kScreen.center(), kIntroDepth);
        sprite->setScale(scale);
        return sprite;
    };
    picture("bg_bonus.png", 1.2f)->runAction(sequence(scaleTo(2, 1), delay(1), fadeOut(1), removeSelf()));
    Sprite* heading = picture("bonus/wildpartytime.png", 0.8f);
    // Hidden from the start, or the heading would show during its first second's delay.
    heading->setOpacity(0);
    heading->runAction(
        sequence(delay(1), spawn(fadeIn(1), scaleTo(1, 1)), delay(1), fadeOut(1), removeSelf()));
    // Both pictures take 4 s: 2 + 1 + 1 for the backdrop, 1 + 1 + 1 + 1 for the heading.
    m_Steps.timed(4, [this] { playBigShaker(); });
}

void CCocktail::initBonusMode() {
    EnterFreeSpins(kFreeSpins);
    DressCabinet("_bonus");
    // Only for display: UpdateReelArray picks the spin's own strips by m_FreeSpinMode.
    ShowDisplayStrips(kFreeSpinDisplayStrips);
}

// "_bonus" gives bg_menu_bonus.png, and an empty suffix the plain bg_menu.png.
void CCocktail::DressCabinet(const std::string& suffix) {
    m_BgMenu->setImage(Path("bg_menu" + suffix + ".png"));
    m_BgFront->setImage(Path("bg_front" + suffix + ".png"));
}

void CCocktail::playBigShaker() {
    PlayInstanceSound("BigShaker.mp3");
    // In the middle of the screen, as the bonus's backdrop and title are.
    PlayScene("shaker", kSceneDepth, slot::kScreen.center(), "shaker", true);
    m_Steps.then([this] { showShelter(); }).runsOn();
}

void CCocktail::showBonusOutro() {
    constexpr float kCardFadeIn = 1;
    constexpr float kCardStands = 2;
    constexpr float kCardFadeOut = 0.5f;
    constexpr float kTotalBelowCard = 30;
    ClearHitStatus(true);
    m_MultiplierLayer->removeAllChildren();
    core::sound().StopBackGroundMusic();
    PlayInstanceSound("end_freespin.mp3");
    auto* banner = m_MachineLayer->addAt(Sprite::create(Path("congratulations.png")),
                                         slot::kScreen.center() + Vec2{0, 35}, kShelfDepth);
    banner->setOpacity(0);
    // What the free spins paid stands under the banner once it is in, for as long as it stands.
    const Rect card = banner->boundingBox();
    const Vec2 totalFoot{card.center().x, card.y - kTotalBelowCard};
    // The total is read 1 s in, when the call runs, so m_FreeSpinWin must last until then.
    banner->runAction(sequence(fadeIn(kCardFadeIn), call([this, totalFoot] {
                                   ShowCardTotal(m_FreeSpinWin, totalFoot, kCardStands, kCardFadeOut,
                                                 kShelfDepth);
                               }),
                               delay(kCardStands), fadeOut(kCardFadeOut), removeSelf()));
    ShowEventBadge();
    // The banner has faded in and stood by 1 + 2 = 3 s, so the mode ends as its fade-out begins.
    m_Steps.timed(3, [this] { endBonusMode(); });
}

void CCocktail::endBonusMode() {
    DressCabinet("");
    m_ReelIconsOnly = true;
    ShowDisplayStrips(kDisplayStrips);
    LeaveFreeSpins();
    // turnFruits takes this count in free spins, so the next bonus must not inherit it.
    m_ShakerCount = 0;
    CMiscFunc::PurgeMemoryLite();
    m_Steps.timed(2, [this] { startNormalMode(); });
}

void CCocktail::startNormalMode() {
    logInfo("Set Scheduler");
    TextureCache::instance().purge();
    PlayBackgroundMusic("bg.mp3");
}

}  // namespace cocktail
