#pragma once

#include "game/prelude.h"

namespace game {

// A parked boss stays active and flies on under the road. This keeps it from being seen or heard there.
class BossBody final : public Component {
public:
    void Describe(Fields& fields) override;

private:
    void AfterFrame() override;

    Ref<Object> body;
};

// Keeps its object flat on the road, straight below its parent.
class GroundMark final : public Component {
private:
    void AfterFrame() override;
};

// A boss's reward lies on no floor, so it is not cleared with the street. This removes it once it is behind the player,
// and when the street starts afresh.
class BossReward final : public Component {
private:
    void OnStart() override;
    void OnFrame() override;
    void Remove() { Owner().Destroy(); }
};

}  // namespace game
