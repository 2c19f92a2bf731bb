// The badge that shows the tournament stars which a big win has earned, and any rise in rank. When it has
// finished it asks for the panel with "USER_SPINATHON_LAYOUT".
#pragma once

#include "engine/animation.h"
#include "engine/engine.h"

class CSpinathonSmallLayout : public engine::Sprite {
public:
    // Hidden.
    static engine::Ref<CSpinathonSmallLayout> create() { return engine::make<CSpinathonSmallLayout>(); }

    CSpinathonSmallLayout();

    void Show();
    void Hide();

    void cleanup() override;

private:
    // In place of whatever is playing.
    void play(const std::string& animation, int figure);
    void ShowStarText();
    void showRankUp();
    void ShowRankText();
    void delayedShowSpinathonLayout();

    engine::Sprite* m_body;
    engine::Node* m_stage;
    engine::Label* m_figure;  // the stars, then the rank
};
