/*
 * Loads the saved messages, merges the server's reply into them and writes them back as text maps.
 * The saved list has to be read before a reply is merged, since the reply carries no read marks
 * and merge takes them from the messages already held. The unread count is kept both in the user
 * default "newMailCount" and in CUserInfo, and the two are set together.
 */
#include "popups/social/news_list.h"

#include "engine/files.h"
#include "engine/user_defaults.h"
#include "ui/ui.h"

namespace popups {
namespace {

constexpr int kLineSize = 512;
constexpr int kBodySize = 1024;

std::string savedFile() { return engine::Files::instance().writableFolder() + "message.t"; }

// Reads in the order of the packet, where the date comes after the two small numbers. The read
// mark is not sent, so isNew stays true.
s_message readMessage(CPacketData& reply) {
    s_message news;
    news.idx = reply.ReadInt();
    reply.ReadString(news.title, kLineSize);
    reply.ReadString(news.bannerUrl, kLineSize);
    reply.ReadString(news.message, kBodySize);
    news.gameIdx = reply.ReadTinyInt();
    news.subType = reply.ReadTinyInt();
    reply.ReadString(news.date, kLineSize);
    return news;
}

}  // namespace

// Taken by value because map[key] adds an empty text for a missing key. A limit of 512 keeps at
// most 511 bytes. The values returned must stand in the order of the fields of s_message.
s_message messageFromMap(net::TextMap map) {
    const auto text = [&](const char* key, int size) { return map[key].substr(0, size - 1); };
    const auto number = [&](const char* key) { return std::atoi(map[key].c_str()); };
    return {number("idx"),
            text("title", kLineSize),
            text("bannerUrl", kLineSize),
            text("message", kBodySize),
            text("date", kLineSize),
            number("gameIdx"),
            number("subType"),
            number("isNew") != 0};
}

net::TextMap mapFromMessage(const s_message& news) {
    return {{"idx", std::to_string(news.idx)},
            {"title", news.title},
            {"bannerUrl", news.bannerUrl},
            {"message", news.message},
            {"date", news.date},
            {"gameIdx", std::to_string(news.gameIdx)},
            {"subType", std::to_string(news.subType)},
            {"isNew", news.isNew ? "1" : "0"}};
}

void NewsList::readDataFromFile() {
    std::deque<net::TextMap> saved;
    CIOSModule::readFileToDequeOfMap(saved, savedFile());
    m_messages.clear();
    for (net::TextMap& map : saved) m_messages.push_back(messageFromMap(std::move(map)));
}

void NewsList::writeDataToFile() const {
    std::deque<net::TextMap> saved;
    for (const s_message& news : m_messages) saved.push_back(mapFromMessage(news));
    CIOSModule::writeDequeOfMapToFile(saved, savedFile());
}

void NewsList::merge(CPacketData& reply) {
    std::vector<s_message> received;
    for (int left = reply.ReadShortInt(); left > 0 && reply.ok(); --left)
        received.push_back(readMessage(reply));
    // Our list is still untouched here, so a reply cut short is dropped whole.
    if (!reply.complete()) received.clear();

    int& lastIdx = CUserInfo::sharedInstance()->m_LastMailIdx;
    for (s_message news : received) {
        // lastIdx is a reference, so CUserInfo and the user default rise together: from 7, a reply
        // with 5, 9 and 8 stores only 9.
        if (news.idx > lastIdx) engine::UserDefaults::instance().setInt("lastMailIdx", lastIdx = news.idx);
        if (const auto known = std::ranges::find(m_messages, news.idx, &s_message::idx);
            known != m_messages.end()) {
            news.isNew = known->isNew;
            *known = std::move(news);
        } else {
            m_messages.push_back(std::move(news));
        }
    }
    // With 3, 4 and 5 held and 4 and 6 received, 4 and 6 remain. Without the check an empty reply
    // would erase them all.
    if (!received.empty()) {
        std::erase_if(m_messages, [&](const s_message& news) {
            return std::ranges::count(received, news.idx, &s_message::idx) == 0;
        });
    }
    publishUnreadCount();
}

// One off the counts as they stand: the lobby's may have grown since with mail not listed here yet.
bool NewsList::markRead(int row) {
    // Clears the mark and tests its old value in one step, so a message lowers the counts only
    // once.
    if (!std::exchange(m_messages.at(row).isNew, false)) return false;
    engine::UserDefaults& defaults = engine::UserDefaults::instance();
    defaults.setInt("newMailCount", defaults.getInt("newMailCount") - 1);
    --CUserInfo::sharedInstance()->m_NewMailCount;
    return true;
}

void NewsList::publishUnreadCount() const {
    const auto unread = static_cast<int>(std::ranges::count(m_messages, true, &s_message::isNew));
    engine::UserDefaults::instance().setInt("newMailCount", unread);
    CUserInfo::sharedInstance()->m_NewMailCount = unread;
}

}  // namespace popups
