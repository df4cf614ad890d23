#include "engine/Particles.hpp"

#include <algorithm>

#include "engine/Node.hpp"

namespace wl {

static Vec2 vec(const nlohmann::json& j, const char* key, Vec2 fallback) {
    auto it = j.find(key);
    if (it == j.end() || !it->is_array() || it->size() != 2 || !(*it)[0].is_number() || !(*it)[1].is_number())
        return fallback;
    return {(*it)[0].get<float>(), (*it)[1].get<float>()};
}

void ParticleEmitter::configure(const nlohmann::json& j) {
    if (!j.is_object()) return;
    settings_.picture = j.value("picture", settings_.picture);
    settings_.rate = j.value("rate", settings_.rate);
    settings_.life = j.value("life", settings_.life);
    settings_.size = vec(j, "size", settings_.size);
    settings_.velocityMin = vec(j, "velocityMin", settings_.velocityMin);
    settings_.velocityMax = vec(j, "velocityMax", settings_.velocityMax);
    settings_.gravity = vec(j, "gravity", settings_.gravity);
    settings_.spinMax = j.value("spinMax", settings_.spinMax);
    settings_.fade = j.value("fade", settings_.fade);
    settings_.maxParticles = j.value("maxParticles", settings_.maxParticles);
}

static float frand(unsigned& s) {
    s = s * 1664525u + 1013904223u;
    return float((s >> 8) & 0xFFFFFF) / float(0xFFFFFF);
}

void ParticleEmitter::spawn() {
    if (int(particles_.size()) >= settings_.maxParticles) return;
    Particle p;
    Vec2 size = owner_->size();
    p.pos = {frand(seed_) * size.x, frand(seed_) * size.y * 0.1f};
    p.vel = {settings_.velocityMin.x + frand(seed_) * (settings_.velocityMax.x - settings_.velocityMin.x),
             settings_.velocityMin.y + frand(seed_) * (settings_.velocityMax.y - settings_.velocityMin.y)};
    p.rot = frand(seed_) * 360;
    p.spin = (frand(seed_) * 2 - 1) * settings_.spinMax;
    particles_.push_back(p);
}

void ParticleEmitter::burst(int count) {
    for (int i = 0; i < count; ++i) spawn();
}

void ParticleEmitter::update(float dt) {
    if (emitting_ && settings_.rate > 0) {
        carry_ += dt * settings_.rate;
        while (carry_ >= 1) {
            spawn();
            carry_ -= 1;
        }
    }
    for (auto& p : particles_) {
        p.age += dt;
        p.vel = p.vel + settings_.gravity * dt;
        p.pos = p.pos + p.vel * dt;
        p.rot += p.spin * dt;
    }
    particles_.erase(std::remove_if(particles_.begin(), particles_.end(),
                                    [&](const Particle& p) { return p.age >= settings_.life; }),
                     particles_.end());
}

void ParticleEmitter::draw(Canvas& canvas, float alpha) const {
    Affine world = owner_->worldTransform();
    for (auto& p : particles_) {
        Quad q;
        q.w = settings_.size.x;
        q.h = settings_.size.y;
        q.transform = world * Affine::translate(p.pos) * Affine::rotate(p.rot) *
                      Affine::translate({-q.w / 2, -q.h / 2});
        float a = alpha;
        if (settings_.fade) a *= std::clamp(1.0f - p.age / settings_.life, 0.0f, 1.0f);
        canvas.drawPicture(settings_.picture, q, Color{}, a);
    }
}

} // namespace wl
