// The super spin: the super symbol's family is fixed in its cells, and the rest spin once more for free.
#include "titles/zorudezudadi2/machine.h"

namespace zorudezudadi2 {

using namespace engine;

namespace {

constexpr float kFixAt = 4.2f;
constexpr float kRespinAt = 6.5f;
constexpr float kOthersPlayAfter = 1.5f;
constexpr int kFixedDepth = 100;  // on the effect layer

}  // namespace

// A winning spin keeps its lines on show.
void CZorudEzudadi2::StartSuperSpin() {
    if (m_LastWin == 0) ClearHitStatus(false);
    std::ranges::copy(m_Window.find(m_SuperOffer.symbol), std::back_inserter(m_HitList));
    DisplayWindow(kDimmed);
    showSuperSpinLed();
    // Timed with the sign, under a popup too; only the respin waits for its close.
    m_Steps.timed(kFixAt, [this] { fixIcon(); }).wait(kRespinAt - kFixAt).runsOn();
}

void CZorudEzudadi2::showSuperSpinLed() {
    m_Sign->Show(
        m_SuperOffer.symbol == SuperBar ? "superspin/superbar_text.png" : "superspin/superseven_text.png",
        2.6f, 7);
    for (int reel = 0; reel < m_ReelCount; ++reel) {
        for (const int picture : {0, 1}) {
            // Unlit until their turns begin, with the sign's drop in the next frame.
            Node* light =
                m_ReelLights->addAt(Sprite::create(Path(format("superspin/freespin_reel%d.png", picture))),
                                    m_Layout.reelBox(reel).center());
            light->setVisible(false);
            light->runAction(takeTurns(reel % 2 == picture));
        }
    }
}

void CZorudEzudadi2::fixIcon() {
    PlayInstanceSound("fixReel.mp3");
    m_IsSpecialMode = true;
    for (const Cell cell : m_Window.find(m_SuperOffer.fixes())) addFixIcon(cell, m_Window[cell]);
}

// Not from the pool, which every frame of the respin takes back.
void CZorudEzudadi2::addFixIcon(Cell cell, int symbol) {
    m_Fixed.emplace_back(cell, symbol);
    const Ref<CSlotIcon> icon = CreateNewIconById(fixedPicture(symbol));
    m_IconLayer2->addChild(icon, kFixedDepth);
    reelIconSetting(*icon, *m_IconLayer2, cell);
    // The super symbol plays at once, the others a moment later; the wild stands still.
    if (symbol == m_SuperOffer.symbol) {
        startAnimationOnce(*icon);
    } else if (symbol != Wild) {
        icon->runAction(sequence(delay(kOthersPlayAfter),
                                 call([picture = icon.get()] { startAnimationOnce(*picture); })));
    }
}

void CZorudEzudadi2::FixedIconPasteToPlayLines() {
    for (const auto& [cell, symbol] : m_Fixed) m_Window[cell] = symbol;
}

// Highlighted pictures on the reels take their place until the next spin.
void CZorudEzudadi2::ReleaseFixedIcons() {
    m_IconLayer2->removeAllChildren();
    const slot::Window symbols = m_Window;
    for (const auto& [cell, symbol] : std::exchange(m_Fixed, {})) m_Window[cell] = highlightedPicture(symbol);
    DisplayWindow(kDimmed);
    m_Window = symbols;
}

}  // namespace zorudezudadi2
