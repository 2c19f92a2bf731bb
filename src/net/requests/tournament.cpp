/*
 * Queues the requests for the spinathon and the retention reward, with the answers going to the
 * caller's Reply. Nothing is kept here, so indices, stars and amounts must be passed in on each
 * call.
 */
#include "net/requests/common.h"

using namespace net;

bool CGameNetwork::GetSpinathonLive(Reply reply) {
    return replaceQueued(request(Command::SpinathonLive, reply));
}

bool CGameNetwork::GetSpinathonHistory(Reply reply) {
    return replaceQueued(request(Command::SpinathonHistory, reply));
}

bool CGameNetwork::SetSpinathonReward(int64_t tournamentIdx, Money reward, bool inMachine, Reply reply) {
    // The flag travels as 1 or 0 behind the two BigInts.
    return enqueue(
        request(Command::SpinathonReward, reply, BigInt{tournamentIdx}, BigInt{reward}, TinyInt{inMachine}));
}

bool CGameNetwork::GetSpinathonResult(int64_t tournamentIdx, Reply reply) {
    return enqueue(request(Command::SpinathonResult, reply, BigInt{tournamentIdx}));
}

bool CGameNetwork::SetSpinathonUpdate(int stars, Money win, Reply reply) {
    // Carries no tournament index, unlike the reward and result requests.
    return enqueue(request(Command::SpinathonUpdate, reply, TinyInt{stars}, BigInt{win}));
}

bool CGameNetwork::GetSpinathonUserInfo(Reply reply) {
    return enqueue(request(Command::SpinathonUserInfo, reply));
}

bool CGameNetwork::OnRetensionRewardData(Reply reply) {
    return replaceQueued(request(Command::RetentionReward, reply, storeType()));
}
