#pragma once

#include "game/prelude.h"

namespace engine {
class Animator;
}

namespace game {

// A parked boss stays active and flies on under the road. This keeps it from being seen or heard there, and tells
// its animator how fast it flies.
class BossBody final : public Component {
public:
    void Describe(Fields& fields) override;

private:
    void OnFrame() override;

    Ref<Object> body;
    Ref<Animator> animator;
};

// Keeps its object flat on the road, straight below its parent.
class GroundMark final : public Component {
private:
    void AfterFrame() override;
};

// A boss's reward lies on no floor, so the street neither enables nor clears it. This makes the item beside it live,
// and removes it once it is behind the player, or when the street starts afresh.
class BossReward final : public Component {
private:
    void OnStart() override;
    void OnFrame() override;
    void Remove() { Owner().Destroy(); }
};

}  // namespace game
