/*
 * Turns requests for long effects into calls of static Java methods by name, through one helper
 * that fixes the class. Nothing is remembered here: what is playing, and how loud, is asked of
 * Java every time, with a fallback when no answer comes. The way back is a notification, posted
 * when the host reports that an effect has ended.
 */
#include "core/long_effect.h"

#include "core/notification_center.h"
#include "core/singleton.h"
#include "engine/java.h"

namespace {

// Stands in for the volume when Java gives no answer.
constexpr float kDefaultVolume = 0.5f;

template <class Result = engine::java::Void, class... Arguments>
std::optional<Result> callHelper(std::string_view method, const Arguments&... arguments) {
    return engine::java::callStatic<Result>(CLongEffectSound::kJavaClass, method, arguments...);
}

}  // namespace

CLongEffectSound* CLongEffectSound::getInstance() { return core::singleton<CLongEffectSound>(); }

void CLongEffectSound::preloadLongEffect(const std::string& name) { callHelper("preloadLongEffect", name); }
// Unlike the overload with a loop flag, this one leaves other effects playing.
void CLongEffectSound::playLongEffect(const std::string& name) { callHelper("playLongEffect", name, false); }
void CLongEffectSound::stopLongEffect(const std::string& name) { callHelper("stopLongEffect", name); }
void CLongEffectSound::pauseLongEffect(const std::string& name) { callHelper("pauseLongEffect", name); }
void CLongEffectSound::resumeLongEffect(const std::string& name) { callHelper("resumeLongEffect", name); }

void CLongEffectSound::playLongEffect(const std::string& name, bool loop) {
    // Must come before the start, or it would silence the new effect too.
    stopAllLongEffect();
    callHelper("playLongEffect", name, loop);
}

bool CLongEffectSound::isLongEffectPlaying() {
    return callHelper<bool>("isLongEffectPlaying").value_or(false);
}

void CLongEffectSound::playAllLongEffect(bool loop) { callHelper("playAllLongEffect", loop); }
void CLongEffectSound::stopAllLongEffect() { callHelper("stopAllLongEffect"); }
void CLongEffectSound::pauseAllLongEffect() { callHelper("pauseAllLongEffect"); }
void CLongEffectSound::resumeAllLongEffect() { callHelper("resumeAllLongEffect"); }
void CLongEffectSound::unloadAllLongEffect() { callHelper("end"); }

float CLongEffectSound::getLongEffectMainVolume() {
    return callHelper<float>("getLongEffectMainVolume").value_or(kDefaultVolume);
}

void CLongEffectSound::setLongEffectMainVolume(float volume) {
    callHelper("setLongEffectMainVolume", volume);
}

void CLongEffectSound::LongEffectFinished(const std::string& path) {
    // Without a slash, rfind gives npos, and adding 1 wraps to 0, so the whole name is kept;
    // "voice/win.mp3" becomes "win.mp3".
    core::postValue("CNOTIFICATION_VOICE_FINISHCALL", path.substr(path.rfind('/') + 1));
}

bool isNotificationShowJNI() { return callHelper<bool>("isNotificationEnabled").value_or(false); }
