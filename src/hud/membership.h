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
    static engine::Ref<CMembershipDetailLayout> create() { return engine::make<CMembershipDetailLayout>(); }

    CMembershipDetailLayout();

    // For a few seconds.
    void Show();
    void Hide() { setVisible(false); }
    void UpdateLayout();

private:
    void OnClickInfoButton();

    CMembershipSprite* m_current;
    CMembershipSprite* m_next;
    engine::Sprite* m_fill;
    engine::Size m_fullSize;
    engine::Label* m_text;
};
