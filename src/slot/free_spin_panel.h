// The panel that shows how many free spins are left, centred on its position.
#pragma once

#include <string>
#include "engine/log.h"

#include "engine/layer.h"
#include "engine/sprite.h"

class CVMMoneyObject;

class CSlotFreeSpin : public engine::Layer {
public:
    ~CSlotFreeSpin() override { engine::logInfo("~CSlotFreeSpin()"); }
    // The two positions are in the background picture: the centres of the caption and the number, whose
    // digits are the sheet `digits` of the folder.
    static engine::Ref<CSlotFreeSpin> create(int count, const std::string& folder,
                                             engine::Vec2 captionPosition, engine::Vec2 numberPosition,
                                             const std::string& digits = "num_freespin");

    void SetFreeSpin(int count);
    void SetChangeTextImage(const std::string& imagePath) { m_Caption->setImage(imagePath); }
    // text_freespin.png, or text_freespin2.png.
    void SetChangeTextImage(const std::string& folder, bool second);
    // Its x takes effect with the next count.
    void SetLeftSpin(engine::Vec2 position) { m_NextNumberX = position.x; }

    engine::Sprite* m_Background = nullptr;
    engine::Sprite* m_Caption = nullptr;
    CVMMoneyObject* m_Number = nullptr;
    int m_FreeSpinCount = 0;

private:
    void PlaceNumber(engine::Vec2 centre);

    std::string m_Folder;
    std::string m_Digits;
    float m_NumberY = 0;
    std::optional<float> m_NextNumberX;
};
