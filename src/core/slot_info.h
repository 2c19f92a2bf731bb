// One machine of the catalogue.
#pragma once

#include <array>
#include <string>
#include <vector>

// Holds one machine's data as plain fields behind getters and chainable setters. Each setter takes
// its value by copy and hands it to the private `set`, which moves it into the field and returns
// the same object, so a whole machine can be described in one expression. A field that is not set
// keeps the default written beside it. Nothing is checked here: paths, counts and bets are stored
// as given.
class CSlotInfo {
public:
    using BetSteps = std::array<int, 5>;

    int GetSlotType() const { return m_Type; }
    std::string GetSlotName() const { return m_Name; }
    std::string GetSlotSystemName() const { return m_SystemName; }
    int GetSlotBetLineCount() const { return m_BetLineCount; }
    // The line bets that a spin costs: the lines, on each set of reels that plays them.
    int GetSlotSpinLineBets() const { return m_BetLineCount * m_ReelSets; }
    // Gives a reference into this object, unlike the string getters, which copy. It must not be
    // kept longer than the machine itself.
    const BetSteps& GetSlotBetSteps() const { return m_BetSteps; }
    std::string GetSlotThumbImgPath() const { return m_ThumbImgPath; }
    std::string GetSlotGrayThumbImgPath() const { return m_GrayThumbImgPath; }
    std::string GetSlotCreateEvent() const { return m_CreateEvent; }
    bool IsJackpotAvailable() const { return m_JackpotAvailable; }
    std::string GetSlotLoadingColorImgPath() const { return m_LoadingColorImgPath; }
    std::string GetSlotLoadingGrayImgPath() const { return m_LoadingGrayImgPath; }
    float GetSlotLoadingScale() const { return m_LoadingScale; }
    std::string GetSlotDownloadImgPath() const { return m_DownloadImgPath; }
    std::string GetSlotMachineImgPath() const { return m_MachineImgPath; }
    bool IsMultiJackpotSlot() const { return m_MultiJackpot; }

    CSlotInfo& SetSlotType(int value) { return set(m_Type, value); }
    CSlotInfo& SetSlotName(std::string value) { return set(m_Name, value); }
    CSlotInfo& SetSlotSystemName(std::string value) { return set(m_SystemName, value); }
    CSlotInfo& SetSlotBetLineCount(int value) { return set(m_BetLineCount, value); }
    CSlotInfo& SetSlotReelSets(int value) { return set(m_ReelSets, value); }
    CSlotInfo& SetSlotBetSteps(BetSteps value) { return set(m_BetSteps, value); }
    CSlotInfo& SetSlotThumbImgPath(std::string value) { return set(m_ThumbImgPath, value); }
    CSlotInfo& SetSlotGrayThumbImgPath(std::string value) { return set(m_GrayThumbImgPath, value); }
    CSlotInfo& SetSlotCreateEvent(std::string value) { return set(m_CreateEvent, value); }
    CSlotInfo& SetSlotJackpotAvailable(bool value) { return set(m_JackpotAvailable, value); }
    CSlotInfo& SetSlotLoadingColorImgPath(std::string value) { return set(m_LoadingColorImgPath, value); }
    CSlotInfo& SetSlotLoadingGrayImgPath(std::string value) { return set(m_LoadingGrayImgPath, value); }
    CSlotInfo& SetSlotLoadingScale(float value) { return set(m_LoadingScale, value); }
    CSlotInfo& SetSlotDownloadImgPath(std::string value) { return set(m_DownloadImgPath, value); }
    CSlotInfo& SetSlotMachineImgPath(std::string value) { return set(m_MachineImgPath, value); }
    CSlotInfo& SetMultiJackpotSlot(bool value) { return set(m_MultiJackpot, value); }

private:
    // T is deduced from both arguments, so a setter's parameter must have exactly its field's
    // type. `value` refers to the setter's own copy, which is why moving out of it leaves the
    // caller's object alone.
    template <class T>
    CSlotInfo& set(T& field, T& value) {
        field = std::move(value);
        return *this;
    }

    int m_Type = 0;
    std::string m_Name;
    std::string m_SystemName;
    // Until this is set, a spin costs no line bets, whatever the number of reel sets.
    int m_BetLineCount = 0;
    // A multiplier, hence 1 and not 0 by default: 50 lines on 1 set cost 50 line bets, on 2 sets
    // 100.
    int m_ReelSets = 1;
    // The braces make all five steps 0; without them the array would hold indeterminate values.
    BetSteps m_BetSteps{};
    std::string m_ThumbImgPath;
    std::string m_GrayThumbImgPath;
    std::string m_CreateEvent;
    // On by default, so a machine without a jackpot has to switch it off explicitly.
    bool m_JackpotAvailable = true;
    std::string m_LoadingColorImgPath;
    std::string m_LoadingGrayImgPath;
    float m_LoadingScale = 1;
    std::string m_DownloadImgPath;
    std::string m_MachineImgPath;
    bool m_MultiJackpot = false;
};

namespace core {

// Every slot title, in ascending game type.
std::vector<CSlotInfo> builtInCatalogue();
// The bets of a machine that the catalogue lacks, which counts as one of 20 lines.
const CSlotInfo::BetSteps& unlistedBetSteps(int gameType);
// The catalogue's last machine.
int newestSlotType();

// The machine whose package comes inside the game, and can't be deleted.
inline constexpr int kBuiltInSlotType = 69;

}  // namespace core
