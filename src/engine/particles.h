// An emitter of particles that fly under gravity. It has a random generator of its own, so decoration
// never changes a game's draws.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/node.h"
#include "engine/renderer.h"
#include "engine/texture.h"

namespace engine {

// Each particle draws its own value from mean - variance to mean + variance.
struct Varying {
    float mean = 0;
    float variance = 0;
};

struct ParticleConfig {
    static constexpr float kEndless = -1;
    static constexpr float kSameSize = -1;

    int count = 100;            // alive at once, at most
    float rate = 50;            // per second
    float duration = kEndless;  // of the emission, in seconds
    Varying life{1};
    Vec2 spread{};  // variance of the place of birth
    Vec2 gravity{};
    Varying speed{};
    Varying angle{90};          // degrees, anticlockwise from the right
    Varying radialAccel{};      // away from the emitter
    Varying tangentialAccel{};  // around it
    Varying startSize{32};
    Varying endSize{kSameSize};
    Varying startSpin{};  // degrees, clockwise
    Varying endSpin{};
    Color4 startColor{255, 255, 255, 255};
    Color4 endColor{255, 255, 255, 255};
    BlendMode blend = BlendMode::Normal;
    bool removeWhenDone = false;

    static ParticleConfig explosion();  // one golden burst
    static ParticleConfig flower();     // endless, glowing, curling back to the emitter
    static ParticleConfig spiral();     // endless, swirling
};

class ParticleSystem : public Node {
public:
    // Emits from its origin once it is in a running scene. Particles stay behind when it moves.
    static Ref<ParticleSystem> create(std::string_view image, const ParticleConfig& config);

    ParticleSystem(Ref<Texture> texture, const ParticleConfig& config);

    // Changes reach the particles born after them.
    ParticleConfig& config() { return m_config; }
    void stop() { m_emitting = false; }
    void restart();
    bool isEmitting() const { return m_emitting; }
    int particleCount() const { return static_cast<int>(m_particles.size()); }

    void onEnter() override;
    void update(float dt) override;
    void draw(Renderer& renderer) override;

private:
    struct Particle {
        float age, life;
        Vec2 origin;  // where the emitter was at its birth
        Vec2 offset, velocity;
        float radialAccel, tangentialAccel;
        float startSize, endSize, startSpin, endSpin;
    };

    float pick(Varying value);
    void emit(float dt);
    void move(Particle& particle, float dt) const;

    Ref<Texture> m_texture;
    ParticleConfig m_config;
    std::vector<Particle> m_particles;
    std::uint32_t m_random;
    float m_elapsed = 0;
    float m_owed = 0;  // particles due but not yet born
    bool m_emitting = true;
};

}  // namespace engine
