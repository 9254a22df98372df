#pragma once

#include "game/track/item.h"

namespace engine {
class ClipAnimation;
class AudioSource;
}  // namespace engine

namespace game {

// Sounds a horn and flashes the lights of a track object, once each time it is laid, when a vehicle comes at it.
class BusHorn : public Component {
public:
    float distOn = 15;
    int maxFlashes = 2;

    void Init();
    void Reset();
    virtual bool IsNear() const;
    bool SameLane(Controller& vehicle) const;

    void Describe(Fields& fields) override;

protected:
    Ref<Item> item;

private:
    void OnCreate() override;
    void OnDisable() override { Reset(); }
    void OnFrame() override;

    Ref<ClipAnimation> lightsAnimation;
    Ref<AudioSource> claxon;
    int numFlashes = 0;
    bool flashing = false;
    float shaderTime = 0;
};

// The horn of a crossing car: it sounds when a vehicle passes right by. Its own object faces away from that side.
class CrossCarFlash final : public BusHorn {
public:
    bool IsNear() const override { return CharacterAtFront(); }
    bool CharacterAtFront() const;
    bool CharacterAtFrontCondition(Controller& vehicle, Vec3 myMax, Vec3 myMin) const;
};

}  // namespace game
