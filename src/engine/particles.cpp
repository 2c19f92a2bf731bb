#include "engine/particles.h"

#include <cmath>

namespace engine {

namespace {

Color4 colorAt(const ParticleConfig& config, float t) {
    const Color4 from = config.startColor, to = config.endColor;
    return {mix(from.rgb(), to.rgb(), t), static_cast<int>(mix(from.a, to.a, t))};
}

// Differs from one emitter to the next, so that two alike don't move in step.
std::uint32_t nextSeed() {
    static std::uint32_t emitters = 0;
    return ++emitters * 0x9E3779B9u;
}

}  // namespace

ParticleConfig ParticleConfig::explosion() {
    return {.count = 200,
            .rate = 2000,
            .duration = 0.1f,
            .life = {1.2f, 0.5f},
            .speed = {140, 90},
            .angle = {90, 180},
            .startSize = {20, 10},
            .startColor = {255, 215, 90, 255},
            .endColor = {255, 140, 20, 0},
            .blend = BlendMode::Add,
            .removeWhenDone = true};
}

ParticleConfig ParticleConfig::flower() {
    return {.count = 200,
            .rate = 60,
            .life = {3, 0.5f},
            .speed = {75, 15},
            .angle = {90, 180},
            .radialAccel = {-55},
            .tangentialAccel = {20},
            .startSize = {28, 10},
            .startColor = {255, 225, 130, 255},
            .endColor = {255, 120, 40, 0},
            .blend = BlendMode::Add};
}

ParticleConfig ParticleConfig::spiral() {
    return {.count = 400,
            .rate = 40,
            .life = {10},
            .speed = {140},
            .radialAccel = {-350},
            .tangentialAccel = {50},
            .startSize = {22}};
}

Ref<ParticleSystem> ParticleSystem::create(std::string_view image, const ParticleConfig& config) {
    return make<ParticleSystem>(TextureCache::instance().load(image), config);
}

ParticleSystem::ParticleSystem(Ref<Texture> texture, const ParticleConfig& config)
    : m_texture(std::move(texture)), m_config(config), m_random(nextSeed()) {}

void ParticleSystem::restart() {
    m_particles.clear();
    m_elapsed = m_owed = 0;
    m_emitting = true;
}

void ParticleSystem::onEnter() {
    Node::onEnter();
    scheduleUpdate();
}

float ParticleSystem::pick(Varying value) {
    m_random = m_random * 1664525u + 1013904223u;
    const float unit = static_cast<float>(m_random >> 8) / (1 << 23) - 1;
    return value.mean + value.variance * unit;
}

void ParticleSystem::emit(float dt) {
    const ParticleConfig& c = m_config;
    for (m_owed += c.rate * dt; m_owed >= 1 && particleCount() < c.count; --m_owed) {
        const float angle = toRadians(pick(c.angle));
        const float size = std::max(0.0f, pick(c.startSize));
        const bool keepsSize = c.endSize.mean == ParticleConfig::kSameSize;
        m_particles.push_back({.age = 0,
                               .life = pick(c.life),
                               .origin = toParent().apply(Vec2{}),
                               .offset = {pick({0, c.spread.x}), pick({0, c.spread.y})},
                               .velocity = Vec2{std::cos(angle), std::sin(angle)} * pick(c.speed),
                               .radialAccel = pick(c.radialAccel),
                               .tangentialAccel = pick(c.tangentialAccel),
                               .startSize = size,
                               .endSize = keepsSize ? size : std::max(0.0f, pick(c.endSize)),
                               .startSpin = pick(c.startSpin),
                               .endSpin = pick(c.endSpin)});
    }
    m_owed = std::min(m_owed, 1.0f);
    m_elapsed += dt;
    if (c.duration != ParticleConfig::kEndless && m_elapsed >= c.duration) stop();
}

void ParticleSystem::move(Particle& particle, float dt) const {
    Vec2 acceleration = m_config.gravity;
    if (particle.radialAccel != 0 || particle.tangentialAccel != 0) {
        const Vec2 out = particle.offset.normalized();
        acceleration += out * particle.radialAccel + Vec2{-out.y, out.x} * particle.tangentialAccel;
    }
    particle.velocity += acceleration * dt;
    particle.offset += particle.velocity * dt;
    particle.age += dt;
}

void ParticleSystem::update(float dt) {
    if (m_emitting) emit(dt);
    for (Particle& particle : m_particles) move(particle, dt);
    std::erase_if(m_particles, [](const Particle& particle) { return particle.age >= particle.life; });
    if (m_config.removeWhenDone && !m_emitting && m_particles.empty()) removeFromParent();
}

void ParticleSystem::draw(Renderer& renderer) {
    if (!m_texture) return;
    const Affine emitter = renderer.transform();
    const Affine fromParent = toParent().inverted();
    const Color4 tint = displayedColor();
    for (const Particle& particle : m_particles) {
        const float t = particle.age / particle.life;
        const float size = std::lerp(particle.startSize, particle.endSize, t);
        const float spin = toRadians(std::lerp(particle.startSpin, particle.endSpin, t));
        const Vec2 at = fromParent.apply(particle.origin) + particle.offset;
        const float cos = std::cos(spin) * size, sin = std::sin(spin) * size;
        renderer.setTransform(emitter * Affine{cos, -sin, sin, cos, at.x, at.y});
        renderer.drawQuad(*m_texture, m_texture->bounds(), {-0.5f, -0.5f, 1, 1}, colorAt(m_config, t) * tint,
                          m_config.blend);
    }
    renderer.setTransform(emitter);
}

}  // namespace engine
