// The Varudoz machine: the framework's classic flow, whose free spins end in the ball bonus.
#pragma once

#include "engine/log.h"
#include "slot/families/fruit.h"
#include "titles/varudoz/bonus.h"
#include "titles/varudoz/rules.h"

namespace varudoz {

const slot::Title& title();

class CSlotClassic : public CSlotBaseFruit {
public:
    ~CSlotClassic() override { engine::logInfo("~CSlotClassic()"); }
    using CSlotBaseFruit::CSlotBaseFruit;
    // A machine of this title, opened: its values set, its screen and its ball board built.
    static engine::Ref<CSlotClassic> create(const slot::Title& own = title()) {
        return slot::opened<CSlotClassic>(own);
    }

    void InitPost() override;
    void UpdateReelArray() override;
    void OnEnterFrame() override;
    void ControlWinningRate(Stops& targets) override;
    Money CalculatePayout(bool checkOnly) override;
    void CalculateScore() override;
    void prepareExit() override;
    std::string CurrentFeature() const override;
    std::optional<engine::Vec2> FeatureTap() const override;

    CClassicBonusGame* m_BonusGame = nullptr;
    // The last part of a series of free spins, which ends with it.
    bool m_IsBallBonus = false;

private:
    void ShowTotal(Money total, const char* box);
    void EnterBonusGame();
    void ExitBonusGame();
    // A series that won nothing still has the bet multiplied.
    Money BonusBasis() const { return BankedWin() > 0 ? BankedWin() : TotalBet(); }
    Money CaptureBonusWin();

    engine::Node* m_TotalPlate = nullptr;
    CVMText* m_BonusTotal = nullptr;
};

}  // namespace varudoz
