// The jackpot popup of a title with several jackpots, in the title's own art. The top tier, 0, also shows the
// my pot and waits for the player; the others close by themselves.
#pragma once

#include "engine/animation.h"
#include "popups/win/jackpot.h"
#include "popups/win/jackpot_look.h"

class CCustomJackPotPopup : public CJackPotPopup {
public:
    // `style` is the title's `jackpotStyle`. Without one there are only the buttons.
    static engine::Ref<CCustomJackPotPopup> create(Money jackpot, Money myPot, int gameType, int tier,
                                                   int extra, popups::JackpotStyle style = nullptr);

    explicit CCustomJackPotPopup(popups::JackpotStyle style) : m_style(style) {}

    virtual bool init(Money jackpot, Money myPot, int gameType, int tier, int extra);

private:
    using CJackPotPopup::init;  // the common popup's; this one is built with its tier
    void OnJackPotPopup() override;
    engine::Animation* addAnimation(const std::string& file, engine::Vec2 at);
    void onEndMoveIcon(engine::Animation* ended);
    void initSprite() override;
    void initSpriteWithMypotBackground();
    void updateStep() override;
    void addAmount(const std::string& digits, Money amount, float y);
    void Screenshot() override;
    void OnShareBtnClick() override;
    void OnCloseBtnClick() override;
    // Empty for an empty one.
    std::string pathOf(const std::string& file) const;

    const popups::JackpotStyle m_style;
    int m_tier = 0;
    int m_step = 0;  // of the end check
    popups::JackpotLook m_look;
    engine::Node* m_content = nullptr;
};
