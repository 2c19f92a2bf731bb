// All the records of timed and granted features, for the code that fills or clears them together.
#pragma once

#include "core/coupons.h"
#include "core/daily_bonus.h"
#include "core/free_spins.h"
#include "core/jackpot_party.h"
#include "core/membership.h"
