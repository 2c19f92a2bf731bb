// The replies to rewards, kept until it is certain that they have arrived.
#pragma once

#include "server/family.h"

namespace server {

void keepUntilReceipt(Call& call, int command, std::string_view request);
// The game has one request in flight at a time, so the next on the same connection is the receipt.
void noteReceipt(Call& call);
// Writes the kept reply, if this is its request again.
bool repeatLostReward(Call& call, int command, std::string_view request);

}  // namespace server
