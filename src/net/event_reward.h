// What event codes and promotion codes both promise.
#pragma once

class CPacketData;

namespace net {

// Reads the fields that follow a code's result into the player's event information.
void readEventReward(CPacketData& packet);

}  // namespace net
