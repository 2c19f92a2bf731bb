// The bonus that ends every series of free spins: a touch launches a ball around a turning board, and its
// pocket multiplies the series' win. The layer only plays; the machine pays.
#pragma once

#include "engine/layer.h"
#include "slot/object_slot.h"
#include "titles/varudoz/ball.h"

namespace varudoz {

// Its origin is the board's centre.
class CClassicBonusGame : public engine::Layer {
public:
    static constexpr const char* kFinished = "USER_CLASSIC_BONUSGAME";

    static engine::Ref<CClassicBonusGame> create(std::string packageFolder, engine::Vec2 resultOnScreen) {
        return engine::make<CClassicBonusGame>(std::move(packageFolder), resultOnScreen);
    }

    CClassicBonusGame(std::string packageFolder, engine::Vec2 resultOnScreen);
    ~CClassicBonusGame() override;

    void StartBonusGame();
    void OnBallClick();
    // The result's sign and digits all carry this tag.
    static constexpr int kResultTag = 5;

    void removeNum();
    const Ball& ball() const { return m_Ball; }

    void onTouchEnded(const engine::Touch&) override { OnBallClick(); }

private:
    engine::Ref<engine::Sprite> Picture(const std::string& name) const;
    void PlaySound(const char* name) const;
    void ShowHint(bool show);
    void OnEnterFrame();
    void ShowBall();
    void ShowResult();

    const std::string m_Folder;
    Ball m_Ball;
    std::int64_t m_LastTickTime = 0;
    engine::Node* m_Board;
    engine::Node* m_BallSprite;
    engine::Node* m_Arrow;
    CObjectSlot* m_TapHint;
    engine::Node* m_Result;
};

}  // namespace varudoz
