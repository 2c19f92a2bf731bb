// The facade's web-log records.
#include "core/user_info.h"
#include "net/bridges/ios_module.h"
#include "net/bridges/plugins.h"

using hostplugin::plugins;

namespace {

// Adds the members that all records share. They are assigned last, so they replace a field of the
// same name in the caller's list. The Amazon store gives type 3 and any other store type 2;
// ipaddress holds a platform word, not an address.
net::TextMap withSender(const std::string& playerId, net::TextMap fields) {
    const bool amazon = CUserInfo::sharedInstance()->m_StoreType == core::kAmazonStore;
    fields["type"] = amazon ? "3" : "2";
    fields["ipaddress"] = amazon ? "amazon" : "android";
    fields["facebookid"] = playerId;
    return fields;
}

// Two record members travel as one: actionInfo "7" and actionDetail "900" become "7/900". An empty
// detail still leaves the slash, as in "front/".
net::TextMap fieldsOf(const core::LogRecord& record) {
    return withSender(record.playerId, {{"category", record.category},
                                        {"category_info", record.categoryInfo},
                                        {"action", record.action},
                                        {"action_info", record.actionInfo + "/" + record.actionDetail},
                                        {"staytime", record.stayTime},
                                        {"isplaynow", record.isPlayNow},
                                        {"coin", record.coin}});
}

}  // namespace

void CIOSModule::sendActionLog(const core::LogRecord& record) {
    plugins().weblog.sendActionLog(fieldsOf(record));
}

void CIOSModule::sendSoundLog(const core::LogRecord& record) {
    plugins().weblog.sendSoundLog(fieldsOf(record));
}

// The first two texts are ignored. The others fill the record by position, so their order must
// follow the members of core::LogRecord, where coin comes before actionDetail; the compiler would
// not notice two swapped texts.
void CIOSModule::sendActionLog(Text, Text, Text playerId, Text category, Text categoryInfo, Text action,
                               Text actionInfo, Text stayTime, Text isPlayNow, Text coin, Text actionDetail) {
    sendActionLog(
        {playerId, category, categoryInfo, action, actionInfo, stayTime, isPlayNow, coin, actionDetail});
}

void CIOSModule::sendSoundLog(Text, Text, Text playerId, Text category, Text categoryInfo, Text action,
                              Text actionInfo, Text stayTime, Text isPlayNow, Text coin, Text actionDetail) {
    sendSoundLog(
        {playerId, category, categoryInfo, action, actionInfo, stayTime, isPlayNow, coin, actionDetail});
}

// Bypasses fieldsOf(), so these records share just the sender's members with the other logs.
void CIOSModule::sendCommonLog(Text, Text, Text playerId, Text command, Text error, Text latency) {
    plugins().weblog.sendCommonLog(
        withSender(playerId, {{"cmd", command}, {"errcode", error}, {"latency", latency}}));
}

// Sends two balances: m_Coin as coin, and m_ServerCoin after the slash of action_info, so "spin"
// with 900 there becomes "spin/900". The members not named here keep the defaults of the record.
void CIOSModule::logPlayerAction(Text category, Text categoryInfo, Text action, Text actionInfo) {
    const CUserInfo& user = *CUserInfo::sharedInstance();
    sendActionLog({.playerId = user.m_UserId,
                   .category = category,
                   .categoryInfo = categoryInfo,
                   .action = action,
                   .actionInfo = actionInfo,
                   .coin = std::to_string(user.m_Coin.get()),
                   .actionDetail = std::to_string(user.m_ServerCoin.get())});
}

void CIOSModule::purgeSound(int inForeground) {
    const CUserInfo& user = *CUserInfo::sharedInstance();
    if (!user.m_SoundLogOn) return;
    // From 1 upwards counts as the foreground; 0 and negative values report "back".
    sendSoundLog({.playerId = user.m_UserId,
                  .action = "SOUND",
                  .actionInfo = inForeground >= 1 ? "front" : "back",
                  .coin = "",
                  .actionDetail = ""});
}
