// The badge of a membership grade, and the balloon that shows how far the next one is.
#pragma once

#include "engine/label.h"
#include "ui/touch_sprite.h"

// Centred on its position. A grade that does not exist shows as the highest.
class CMembershipSprite : public CSprite {
public:
    static engine::Ref<CMembershipSprite> create(int grade) { return engine::make<CMembershipSprite>(grade); }

    explicit CMembershipSprite(int grade) { SetGrade(grade); }

    void SetGrade(int grade);
};

class CMembershipDetailLayout : public engine::Sprite {
public:
    static engine::Ref<CMembershipDetailLayout> create() {
        auto balloon = engine::make<CMembershipDetailLayout>();
        return balloon->init() ? balloon : nullptr;
    }

    // The balloon with both badges, the points bar and the info button.
    bool init();

    // For a few seconds.
    void Show();
    void Hide() { setVisible(false); }
    void UpdateLayout();

private:
    void OnClickInfoButton();

    CMembershipSprite* m_current = nullptr;
    CMembershipSprite* m_next = nullptr;
    engine::Sprite* m_fill = nullptr;
    engine::Size m_fullSize;
    engine::Label* m_text = nullptr;
};
