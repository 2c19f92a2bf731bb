/*
 * Plays the bonus intro as a chain in which an animation's end or a timer starts the next step.
 * play() runs the title, its end leads to the lever, and the lever's end to the clean-up and
 * kDoneNotice. The machine's bonus steps wait for that notice, so a break in the chain holds up
 * the free spins.
 */
#include "titles/diduroro/bonus_in.h"

#include "core/notification_center.h"
#include "engine/engine.h"

namespace diduroro {

using namespace engine;

Ref<CDiduRoroBonusIn> CDiduRoroBonusIn::create(std::string folder) {
    auto intro = make<CDiduRoroBonusIn>(std::move(folder));
    return intro->init() ? intro : nullptr;
}

void CDiduRoroBonusIn::play(int spins) {
    m_SpinCount = spins;
    playFile("bonus_in.ccbi", [this] { onEndBonusInPlay(); });
}

// The title stays a child for these 0.2 s, until playFile() clears it for the lever.
void CDiduRoroBonusIn::onEndBonusInPlay() { scheduleOnce(&CDiduRoroBonusIn::playLever, 0.2f); }

void CDiduRoroBonusIn::playFile(const char* name, Callback<> then) {
    constexpr Vec2 kFilePlace{-2, 236.7f};
    removeAllChildren();
    auto* file = addAt(slot::loadAnimation(name, m_Folder, slot::kAnimationResolution), kFilePlace);
    file->setAnchorPoint({0.5f, 0.5f});
    file->play(std::move(then));
}

void CDiduRoroBonusIn::playLever() {
    playFile("bonus_in_lever.ccbi", [this] { onEndLeverPlay(); });
    scheduleOnce(&CDiduRoroBonusIn::showSpinCount, 0.35f);
}

// The panel grows from its lower left corner as it moves up to the left, the count on it.
void CDiduRoroBonusIn::showSpinCount() {
    constexpr Vec2 kPanelFrom{-97, 175};
    constexpr Vec2 kPanelTo{-197, 195};
    constexpr Vec2 kCountPlace{65, 77};
    auto* panel = addAt(Sprite::create(m_Folder + "bonus_in_freespins.png"), kPanelFrom);
    m_CountPanel = panel;
    panel->setAnchorPoint({0, 0});
    // Any count but 5 gets the _03 picture.
    const char* count = m_SpinCount == 5 ? "bonus_in_freespins_05.png" : "bonus_in_freespins_03.png";
    panel->addAt(Sprite::create(m_Folder + count), kCountPlace)->setAnchorPoint({0, 0});
    panel->setScale(0.2f);
    // Hidden 0.1 + 1 = 1.1 s after it appears, 1.45 s into the lever's run.
    panel->runAction(sequence(spawn(scaleTo(0.1f, 1), moveTo(0.1f, kPanelTo)), delay(1),
                              call([this](Node*) { hideSpinCount(); })));
}

void CDiduRoroBonusIn::hideSpinCount() {
    // Only hidden, since the panel's own action makes this call; onEndLeverPlay() removes it.
    if (m_CountPanel) m_CountPanel->setVisible(false);
}

// The count goes with the lever, and the intro ends half a second later.
void CDiduRoroBonusIn::onEndLeverPlay() {
    if (m_CountPanel) m_CountPanel->removeFromParent();
    m_CountPanel = nullptr;
    scheduleOnce(&CDiduRoroBonusIn::onDelayExit, 0.5f);
}

void CDiduRoroBonusIn::onDelayExit() {
    m_CountPanel = nullptr;
    removeAllChildren();
    // Posted once the children are gone, so isPlaying() is already false for observers.
    core::post(kDoneNotice);
}

}  // namespace diduroro
