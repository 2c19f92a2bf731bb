// What decorates a win: a light that runs along its line, and a burst on the multiplier that it got.
#pragma once

#include "engine/sprite.h"
#include "slot/line_runner.h"
#include "slot/object_slot.h"

namespace duvivozavud {

// Posts kEndNotice when it arrives.
class CDuvivoZavudLineEffect : public CSlotLineRunner {
public:
    static engine::Ref<CDuvivoZavudLineEffect> create(const std::string& folder, int lineNumber,
                                                      std::span<const engine::Vec2> points) {
        return engine::make<CDuvivoZavudLineEffect>(folder, lineNumber, points);
    }

    CDuvivoZavudLineEffect(const std::string& folder, int lineNumber, std::span<const engine::Vec2> points);
    ~CDuvivoZavudLineEffect() override;

private:
    void OnStart() override;
    void OnSymbol(int symbol) override;
    void OnEnd() override { m_Light->StopAnimation(); }

    CObjectSlot* const m_Light;
    int m_SymbolsPassed = 0;
};

// A sprite with no picture of its own, centred on its position.
class CDuvivoZavudEffect : public engine::Sprite {
public:
    static engine::Ref<CDuvivoZavudEffect> create(std::string folder, int multiplier) {
        return engine::make<CDuvivoZavudEffect>(std::move(folder), multiplier);
    }

    CDuvivoZavudEffect(std::string folder, int multiplier);
    ~CDuvivoZavudEffect() override;

private:
    CObjectSlot* AddLoop(const std::string& sheet, float y);
    void Tick();
    void Build();
    void ThrowParticles();
    void Jump();

    const std::string m_Folder;
    const int m_Value;
    bool m_IsBuilt = false;
    int m_Ticks = 0;
    bool m_HasLanded = false;
    engine::Node* m_Multiplier = nullptr;
    std::vector<engine::Node*> m_Particles;
    float m_HeightLeft = 50;
    float m_Speed = 0;
    bool m_IsFalling = false;
};

}  // namespace duvivozavud
