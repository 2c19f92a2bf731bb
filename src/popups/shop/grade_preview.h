// The shop's membership bar, between the player's card and the next one. It plays out what a purchase would
// add, filling once for each grade that it passes.
#pragma once

#include "engine/label.h"
#include "engine/sprite.h"
#include "ui/scroll_view.h"

namespace popups {

// Centred on its position.
class GradePreview : public engine::Node {
public:
    GradePreview();

    void changeLevelAction(int addedPoints);

private:
    void initWithCardScrollView(int grade);
    void showStanding();
    void OnLevelChangeAction();
    void onBarFilled();
    void show(int points);
    void showCard(int grade, bool animated);

    engine::Sprite* m_fill;
    engine::Size m_fullSize;
    engine::Label* m_points;
    engine::Label* m_maximum;
    CScrollView* m_strip = nullptr;
    int m_barMaximum = 0;
    int m_targetPoints = 0;
};

}  // namespace popups
