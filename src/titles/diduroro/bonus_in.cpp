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

void CDiduRoroBonusIn::onEndBonusInPlay() { scheduleOnce(&CDiduRoroBonusIn::playLever, 0.2f); }

void CDiduRoroBonusIn::playFile(const char* name, Callback<> then) {
    removeAllChildren();
    addChild(slot::loadAnimation(name, m_Folder))->play(std::move(then));
}

void CDiduRoroBonusIn::playLever() {
    playFile("bonus_in_lever.ccbi", [this] { onEndLeverPlay(); });
    scheduleOnce(&CDiduRoroBonusIn::showSpinCount, 0.35f);
}

void CDiduRoroBonusIn::showSpinCount() {
    constexpr Vec2 kRise{0, 80};
    auto* panel = addChild(Sprite::create(m_Folder + "bonus_in_freespins.png"));
    m_CountPanel = panel;
    const Size size = panel->contentSize();
    panel->addAt(Sprite::create(format("%sbonus_in_freespins_%02d.png", m_Folder.c_str(), m_SpinCount)),
                 {size.width / 2, size.height * 0.64f});
    panel->setScale(0.2f);
    panel->runAction(sequence(spawn(scaleTo(0.1f, 1), moveBy(0.1f, kRise)), delay(1),
                              call([this](Node*) { hideSpinCount(); })));
}

void CDiduRoroBonusIn::hideSpinCount() {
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
    core::post(kDoneNotice);
}

}  // namespace diduroro
