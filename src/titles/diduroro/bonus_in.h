// The bonus intro: a title, then a plunger whose blast throws up the number of free spins.
#pragma once

#include "engine/log.h"
#include "slot/observers.h"

namespace diduroro {

class CDiduRoroBonusIn : public engine::Sprite {
public:
    ~CDiduRoroBonusIn() override { engine::logInfo("~CDiduRoroBonusIn()"); }
    static constexpr const char* kDoneNotice = "USER_SLOT_DIDURORO_BONUS_IN_DONE";

    // Null when init() fails.
    static engine::Ref<CDiduRoroBonusIn> create(std::string folder);

    explicit CDiduRoroBonusIn(std::string folder) : m_Folder(std::move(folder)) {}
    // Empty until it plays.
    bool init() { return true; }

    void play(int spins);
    bool isPlaying() const { return childCount() > 0; }

private:
    // In place of whatever is showing; `then` follows its end.
    void playFile(const char* name, engine::Callback<> then);
    void onEndBonusInPlay();
    void playLever();
    void showSpinCount();
    void hideSpinCount();
    void onEndLeverPlay();
    void onDelayExit();

    const std::string m_Folder;
    int m_SpinCount = 0;
    engine::Node* m_CountPanel = nullptr;
};

}  // namespace diduroro
