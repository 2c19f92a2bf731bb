// The free spins that the server has granted on the machine being played: a super free-spin event or, failing
// that, a custom one. A view of whichever record it is.
#pragma once

#include <optional>

#include "core/money.h"
#include "net/records.h"

namespace slot {

struct FreeSpinEvent {
    static std::optional<FreeSpinEvent> running();

    net::SpinMode reportMode(bool inFeature) const;
    // Tells the server, and clears the record.
    void end() const;

    bool isSuper;
    int id;
    Money bet;
    int& spinsLeft;
    Money& won;
};

}  // namespace slot
