/*
 * Throws forty coins up, lets them fall and throws them again once they have left the screen.
 * MakeCoinEffect builds them all hidden and staggers their starts, and keeps the spawn function
 * for every later restart. Nothing here schedules OnEnterFrame, so the owner has to call it each
 * frame.
 */
#include "popups/win/coin_fountain.h"

#include "core/misc_func.h"
#include "engine/director.h"

using namespace engine;

namespace {

constexpr int kCoinCount = 40;
constexpr float kSecondsBetweenCoins = 0.1f;
constexpr int kSpread = 30;
constexpr float kGravity = 2;
constexpr double kFriction = 0.1;

float drawUnder(int limit) { return static_cast<float>(CMiscFunc::GetRandomIntUnder(limit)); }
float drawSideways() { return drawUnder(kSpread) - kSpread / 2; }

}  // namespace

CCoinParticle::CCoinParticle(std::string_view folder, std::string_view file)
    : m_animation(addChild(CCustomAniNode::create(folder, file))) {
    setVisible(false);
    resetVelocity();
}

void CCoinParticle::OnPlay() {
    m_animation->runAnimationForSequenceNamed();
    setVisible(true);
    m_flying = true;
}

void CCoinParticle::resetVelocity() { m_velocity = {drawSideways(), -drawUnder(kSpread)}; }

void CCoinParticle::fly() {
    if (!m_flying) return;
    // Speed counts downwards but position upwards, hence the minus below. A coin thrown at -20
    // slows to -18 and rises 18 in its first frame, then 16.
    m_velocity.y += kGravity;
    m_velocity.x = static_cast<float>(m_velocity.x + (m_velocity.x > 0 ? -kFriction : kFriction));
    setPosition(position() + Vec2{m_velocity.x, -m_velocity.y});
}

bool CCoinParticle::hasLeft(Size screen) const {
    const Size coin = m_animation->graph()->contentSize();
    // The top edge is not tested, as gravity brings such a coin back.
    return position().x <= -coin.width / 2 || position().x >= screen.width ||
           position().y <= -coin.height / 2;
}

namespace popups {

bool CoinFountain::MakeCoinEffect(SpawnPoint spawn) {
    if (!m_coins.empty()) return false;
    m_spawn = std::move(spawn);
    for (int i = 0; i < kCoinCount; ++i) {
        const auto coin = CCoinParticle::create("common/common/effect/coin/", "coin.ccbi");
        m_coins.push_back(addAt(coin, m_spawn()));
        // The last coin sets off after 3.9 s; until its turn, fly() leaves a coin where it is.
        coin->play(i * kSecondsBetweenCoins);
    }
    return true;
}

Vec2 CoinFountain::spawnPoint() { return winSize().center() + Vec2{drawSideways(), 100 + drawUnder(10)}; }

void CoinFountain::OnEnterFrame() {
    for (CCoinParticle* coin : m_coins) {
        if (coin->hasLeft(winSize())) {
            coin->setPosition(m_spawn());
            coin->resetVelocity();
        }
        coin->fly();
    }
}

}  // namespace popups
