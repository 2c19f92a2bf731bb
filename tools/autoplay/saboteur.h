// Makes things go wrong at seeded random moments, for as long as it lives.
#pragma once

#include <cstdint>
#include <random>

#include "tools/autoplay/session.h"

namespace autoplay {

class Saboteur {
public:
    // Adds every fault that takes effect to `count`.
    Saboteur(Session& session, std::uint64_t seed, int& count);
    ~Saboteur();
    Saboteur(const Saboteur&) = delete;
    Saboteur& operator=(const Saboteur&) = delete;

private:
    void onFrame();
    void strike();
    void mend();

    void spoilNextExchange(server::Mishap mishap);
    void sendToBackground();
    void tapAtRandom();
    int draw(int lowest, int highest);

    Session& m_session;
    std::mt19937_64 m_random;
    int& m_count;
    int m_framesToWait;
    bool m_isBroken = false;  // the last fault has yet to be mended
    bool m_isActing = false;  // its own steps don't count
};

}  // namespace autoplay
