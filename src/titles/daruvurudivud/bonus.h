// The wheel bonus: a big wheel multiplies the free spins' total, and the player then collects it or plays
// double or nothing, as often as they dare. The layer only plays; the machine pays.
#pragma once

#include "engine/engine.h"
#include "slot/layout.h"
#include "titles/daruvurudivud/rules.h"
#include "ui/menu_buttons.h"
#include "ui/money_object.h"
#include "ui/text.h"

namespace daruvurudivud {

class CWheelBonusGame : public engine::Layer {
public:
    static constexpr const char* kClosed = "USER_CLOSE_WHEEL_BONUSGAME";

    static engine::Ref<CWheelBonusGame> create(std::string packageFolder, const slot::Layout& layout,
                                               Money stake) {
        auto game = engine::make<CWheelBonusGame>(std::move(packageFolder));
        return game->init(layout, stake) ? game : nullptr;
    }

    explicit CWheelBonusGame(std::string packageFolder);
    // Builds the stage for the stake and starts its timers.
    virtual bool init(const slot::Layout& layout, Money stake);

    // Takes the amount away. A spin counts from the moment the wheel starts.
    Money PostResult() { return std::exchange(m_Amount, 0); }
    bool IsAsking() const { return m_Choice->isVisible(); }
    // The last double's verdict, which stays up under the shade when the player collects.
    bool IsMarkerShown() const { return m_Marker->isVisible(); }

    Money m_Amount = 0;
    BonusSpin m_Spin;
    bool m_IsFirstSpin = true;
    engine::Sprite* m_Wheel = nullptr;
    CVMButton* m_CollectButton = nullptr;
    CVMButton* m_DoubleButton = nullptr;

private:
    // The stage (stage.cpp)
    std::string Picture(std::string_view name) const;
    engine::Sprite* AddSliding(std::string_view name, engine::Vec2 place, engine::Vec2 from, int z);
    engine::Sprite* AddHidden(std::string_view name, engine::Vec2 place, int z);
    void BuildStage(const slot::Layout& layout);
    void BuildResults(const slot::Layout& layout);
    void BuildChoice();
    void initAnimation();

    // The game (bonus.cpp)
    void OnClick();
    void DoubleOrNothing();
    void ShowMarker(const char* name);
    void DoubleOrNothingMenu();
    void OnCount();
    void CloseMenu();
    void DoCollect();
    void DoDouble();
    void ExitBonusGame();

    const std::string m_Folder;
    int m_Countdown = 0;

    std::array<engine::Sprite*, 2> m_SideLamps{};
    engine::Sprite* m_Light = nullptr;
    engine::Sprite* m_Host = nullptr;
    engine::Sprite* m_Arrow = nullptr;
    engine::Sprite* m_Marker = nullptr;
    engine::Sprite* m_Sorry = nullptr;
    engine::Sprite* m_YouWon = nullptr;
    engine::Sprite* m_TextBox = nullptr;
    CVMText* m_StakeText = nullptr;
    CVMText* m_AmountText = nullptr;
    CVMText* m_ValueText = nullptr;
    CVMMoneyObject* m_Counter = nullptr;
    engine::Node* m_Dark = nullptr;
    engine::Node* m_Choice = nullptr;  // the question, its buttons and the countdown
    engine::Sprite* m_Digit = nullptr;
};

}  // namespace daruvurudivud
