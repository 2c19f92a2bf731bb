// The news messages, and which of them the player has read. They are kept on the device between visits.
#pragma once

#include <string>
#include <vector>

#include "net/text_map.h"

class CPacketData;

struct s_message {
    int idx = 0;
    std::string title;
    std::string bannerUrl;
    std::string message;
    std::string date;
    int gameIdx = 0;  // the core::GameKind of the linked machine
    int subType = 0;  // and its game type
    bool isNew = true;
};

namespace popups {

// A message as the device keeps it, every value a text; a missing key reads as empty, or 0.
s_message messageFromMap(net::TextMap map);
net::TextMap mapFromMessage(const s_message& news);

class NewsList {
public:
    void readDataFromFile();
    void writeDataToFile() const;
    // The server's list replaces ours, unless it is empty or broken. What was read stays read.
    void merge(CPacketData& reply);
    // False if it was read before.
    bool markRead(int row);

    const std::vector<s_message>& messages() const { return m_messages; }

private:
    void publishUnreadCount() const;

    std::vector<s_message> m_messages;
};

}  // namespace popups
