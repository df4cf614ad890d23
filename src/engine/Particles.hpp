#pragma once
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "Canvas.hpp"

namespace wl {

class Node;

// Simple particle effect: pictures thrown from the node's box with a speed, spin, gravity and
// fade over their life. Drawn above the node's own elements, below its children.
class ParticleEmitter {
public:
    struct Settings {
        std::string picture = "coin";
        float rate = 20;            // particles per second while emitting
        float life = 1.5f;          // seconds
        Vec2 size{40, 40};
        Vec2 velocityMin{-60, 200}, velocityMax{60, 420};
        Vec2 gravity{0, 300};
        float spinMax = 180;        // degrees per second
        bool fade = true;
        int maxParticles = 200;
    };
    struct Particle {
        Vec2 pos, vel;
        float rot = 0, spin = 0, age = 0;
    };

    explicit ParticleEmitter(Node* owner) : owner_(owner) {}
    void configure(const nlohmann::json& j);
    Settings& settings() { return settings_; }
    void play() { emitting_ = true; }
    void stop() { emitting_ = false; }     // live particles finish their life
    void clear() { particles_.clear(); }
    bool isEmitting() const { return emitting_; }
    size_t liveCount() const { return particles_.size(); }
    void burst(int count);
    void update(float dt);
    void draw(Canvas& canvas, float alpha) const;

private:
    void spawn();
    Node* owner_;
    Settings settings_;
    std::vector<Particle> particles_;
    bool emitting_ = false;
    float carry_ = 0;
    unsigned seed_ = 12345;
};

} // namespace wl
