// The game's clock, random draws, the formatting of chips and times, and a few engine conveniences. Only the
// clock and the pure text functions may be used off the main thread.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/money.h"
#include "core/random.h"
#include "engine/geometry.h"
#include "engine/ref.h"

namespace engine {
class Action;
class ControlButton;
class Sprite;
class SpriteFrame;
}  // namespace engine

class CMiscFunc {
public:
    CMiscFunc() = delete;

    // Clock

    // Whole seconds, or milliseconds, since the second of the first call.
    static double GetTimer(bool inSeconds);
    // Since 1970.
    static int GetLocalTime();
    static std::int64_t GetCurretMiliTime();
    // Whether at least `days` lie between the two.
    static bool calculateDay(std::int64_t fromMs, std::int64_t toMs, float days);
    static std::int64_t InitRunTime();
    static std::int64_t GetRunTime();
    // Milliseconds that grow with every call.
    static int SafeGetTimerNetwork();

    // Draws, all from core::random()

    static int SafeRandom();
    // 0 when the limit is not positive.
    static int GetRandomIntUnder(int limit) { return core::Random::reduce(SafeRandom(), limit); }
    static double SafeRandomDouble();
    static std::string GenerateUniqueCode(std::int64_t userIndex);
    static std::string GenerateShareUniqueCode(std::int64_t userIndex);

    // Numbers

    // "1,234,567"; a negative amount is "0".
    static std::string MakePriceString(Money amount);
    // "1M", or "1234K" in the long form.
    static std::string MakeUnitString(Money amount, bool longForm = false);
    // "1.23M"
    static std::string MakeUnitStringPoint(Money amount);
    // For bets: "25K" but "12,345".
    static std::string MakeShortPriceString(Money amount);
    static std::string MakeOrdinalNumber(int number, bool withCommas = false);
    static std::string ConvertStorageUnit(std::int64_t bytes);
    static double FixDouble(double value, int decimals);

    // Times

    // "hh:mm:ss", at most "99:59:59".
    static std::string GetRemainTimeFormat(std::int64_t seconds);
    static std::string GetRemainLongTimeFormat(std::int64_t seconds);
    // "days:hours"
    static std::string GetLastLoginFormat(int seconds);
    // `scanFormat` reads year, month and day as unsigned numbers; `outFormat` is strftime's. Empty for no
    // date.
    static std::string ConvertDateFormat(const std::string& date, const char* scanFormat,
                                         const char* outFormat);

    // Texts

    static std::string GetProperDisplayName(std::string_view first, std::string_view last,
                                            std::string_view full, int maxLength);
    static std::string GetLevelName(int index);
    // Keep only what a name, or a number, may hold.
    static std::string CheckNameString(std::string text);
    static std::string CheckNumberString(std::string text);
    static std::string ToUpper(std::string text);
    static std::string ToLower(std::string text);
    static std::string Trim(std::string text) { return TrimLeft(TrimRight(std::move(text))); }
    static std::string TrimLeft(std::string text);
    static std::string TrimRight(std::string text);
    static void Replace(std::string& text, std::string_view from, std::string_view to);

    // Engine conveniences. `sheetBase` is a sprite sheet's path without ".plist".

    static engine::Ref<engine::Action> GetAnimationFromPlist(const std::string& sheetBase,
                                                             float delayPerFrame);
    static engine::Ref<engine::Action> GetAnimationFromPlistReverse(const std::string& sheetBase,
                                                                    float delayPerFrame);
    // Null past the last frame.
    static engine::SpriteFrame* GetSpriteAtFromPlist(const std::string& sheetBase, int index);
    // Shows and turns a spinner, once in `turnSeconds`, or hides and stops it.
    static constexpr float kSpinnerTurnSeconds = 0.8f;
    static void SetLoadingAction(engine::Sprite* sprite, bool on, float turnSeconds = kSpinnerTurnSeconds);
    static engine::Ref<engine::ControlButton> MakeTransparentButton(int width, int height,
                                                                    bool testImage = false);
    static engine::Ref<engine::ControlButton> MakeTransparentButton(engine::Size size,
                                                                    bool testImage = false);
    static engine::Size GetCurrentResolution() { return {960, 640}; }
    static engine::Size GetResolution() { return GetCurrentResolution(); }
    static void PurgeMemoryLite();
    static void PurgeMemoryHeavy();
};
