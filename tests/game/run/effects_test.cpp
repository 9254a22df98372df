/*
 * Checks the effects that accompany driving: particles, driver animation, wheels, siren and
 * billboard. Tests that need a real run build an OpenRoad and act through Player() and the shared
 * particle pool. The others load a small YAML scene into a Sandbox and step it frame by frame, so
 * that they can expect exact counts and times. At 60 frames a second, 6 frames are 0.1 s, which is
 * how frame counts here relate to the durations in the scenes.
 */
#include <functional>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "engine/animation/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/render/lens_flare.h"
#include "game/run/character_particles_controller.h"
#include "game/run/effect_switches.h"
#include "game/run/open_road.h"
#include "game/run/particles_system.h"
#include "game/run/wheel_rotation.h"

namespace test {
namespace {

using engine::Vec3;

// Dereferences the pool's single instance without a check, so it may be called only while a game
// exists.
game::CharacterParticlesPool& Pool() {
    return *game::CharacterParticlesPool::Instance();
}

TEST(VehicleEffects, ShowWhereTheyHappenAndTravelWithTheCarUntilDone) {
    OpenRoad game;
    game::CharacterParticlesController& effects = *Player().particles;
    effects.EnableBill(game.Car() + Vec3(0, 0.5f, 1));
    game.Seconds(0.5f);
    EXPECT_TRUE(Pool().Bill().IsActive());
    // The bill was asked for 0.5 up and is shown at 0.9, so the effect adds 0.4. The car has
    // driven for half a second meanwhile, and measuring from its new position proves that the
    // effect moved along.
    EXPECT_LT(glm::distance(Pool().Bill().Position(), game.Car() + Vec3(0, 0.9f, 1)), 0.01f);
    game.Seconds(0.6f);
    EXPECT_FALSE(Pool().Bill().IsActive());

    for (float side : {-1.0f, 1.0f}) {
        effects.EnableCrash(game.Car() + Vec3(side, 0, 0), false, false, false);
        // Multiplying by side lets one check serve both: on the left x must be below -0.5, on the
        // right above 0.5.
        EXPECT_GT(Pool().SidecrashObstacle().Position().x * side, 0.5f);
        game.Seconds(0.6f);
        // By now 1.2 s have passed since the first crash but only 0.6 s since the second, so the
        // first one's timer must not put out the second.
        EXPECT_TRUE(Pool().SidecrashObstacle().IsActive()) << "a second crash gets its full time";
    }
    effects.EnableCrash(game.Car(), true, false, false);
    // With the first flag set the effect sits in the middle of the car, not at a side.
    EXPECT_EQ(Pool().SidecrashObstacle().Position().x, 0);
}

TEST(VehicleEffects, ASaveMePutsEveryEffectOutAndLeavesThemOnTheCar) {
    OpenRoad game;
    game.Collect("nitro");
    game.Collect("magnet");
    Player().particles->EnableCrash(game.Car(), false, false, true);
    ASSERT_TRUE(Pool().Nitro().IsActive());
    game.CrashHeadOn();
    Race().SaveMe();

    using Effect = game::CharacterParticlesPool::Effect;
    // Relies on the order of the enum: it covers the effects declared before Magnet, which is
    // treated apart below because it stays active and merely stops emitting.
    for (int i = 0; i < static_cast<int>(Effect::Magnet); ++i) {
        const engine::Object& effect = Pool().Pooled(static_cast<Effect>(i));
        EXPECT_FALSE(effect.IsActiveSelf()) << effect.Name();
        // Effects put out by the revival must also hang below the car again, or the next one shown
        // would not travel with it.
        EXPECT_TRUE(effect.IsBelow(Player().particles->Owner())) << effect.Name();
    }
    EXPECT_TRUE(Pool().Magnet().IsActiveSelf());
    EXPECT_FALSE(game::IsEmitting(Pool().Magnet()));

    // Being put out must not spoil an effect for its next use.
    game.Collect("nitro");
    EXPECT_TRUE(Pool().Nitro().IsActive());
    EXPECT_TRUE(Player().particles->IsNitroActive());
}

// Each effect lasts 0.1 s longer than the one before, so that one put out by another's routine shows.
TEST(VehicleEffects, ACarsOwnEffectsEachGoOutAfterTheirOwnTime) {
    using game::ParticlesSystem;
    // Each name serves as the component's field, as the child object it refers to and as the key
    // for the checks, so the three cannot drift apart.
    const std::pair<const char*, std::function<void(ParticlesSystem&)>> shows[]{
        {"startNitro", [](ParticlesSystem& e) { e.EnableStartNitro(); }},
        {"coin", [](ParticlesSystem& e) { e.EnableCoin({}); }},
        {"coinBag", [](ParticlesSystem& e) { e.EnableCoinBag({}); }},
        {"coinEnemy", [](ParticlesSystem& e) { e.EnableCoinEnemy({}); }},
        {"bill", [](ParticlesSystem& e) { e.EnableBill({}); }},
        {"billFall", [](ParticlesSystem& e) { e.EnableBillFall(); }},
        {"item", [](ParticlesSystem& e) { e.EnableItem({}); }},
        {"fallRamp", [](ParticlesSystem& e) { e.EnableFallRamp(); }},
        {"derrapeInicial", [](ParticlesSystem& e) { e.EnableDerrapeInicial(); }},
        {"crashNitro", [](ParticlesSystem& e) { e.EnableCrash({}, false, false, true); }},
    };
    std::string fields;
    std::string children;
    for (std::size_t i = 0; i < std::size(shows); ++i) {
        fields += fmt::format("{}: {}, ", shows[i].first, shows[i].first);
        // Durations run 0.05, 0.15, 0.25 and so on, halfway between the checks made every 0.1 s.
        // The third effect, for example, lasts 0.25 s: still on at 0.2 s, out at 0.3 s.
        children += fmt::format("    - {{name: {}, ParticleSystem: {{material: fx_smoke, duration: {}}}}}\n",
                                shows[i].first, 0.1 * static_cast<double>(i + 1) - 0.05);
    }
    Sandbox scene;
    scene.Load(fmt::format("- name: Car\n  ParticlesSystem: {{{}}}\n  children:\n{}", fields, children));
    scene.Frames();
    auto& effects = *scene["Car"].Get<ParticlesSystem>();
    // Started without a frame in between, so that their times run from the same moment.
    for (const auto& [name, show] : shows) show(effects);

    for (std::size_t i = 0; i < std::size(shows); ++i) {
        const std::string effect = std::string("Car/") + shows[i].first;
        EXPECT_TRUE(scene[effect].IsActive()) << effect;
        scene.Frames(6);
        EXPECT_FALSE(scene[effect].IsActive()) << effect;
        // The later ones must still be on, which would fail if one routine's end also ended
        // another's effect.
        for (std::size_t later = i + 1; later < std::size(shows); ++later) {
            EXPECT_TRUE(scene[std::string("Car/") + shows[later].first].IsActive()) << shows[later].first;
        }
    }
}

TEST(VehicleEffects, AVehicleMayCarryItsOwn) {
    Sandbox scene;
    scene.Load(R"(
- name: Car
  ParticlesSystem: {nitro: Nitro, coin: Coin, crash: Crash, crashText: Text, crashSidePos: [1, 2, 3], crashPosText: [4, 0, 0]}
  children:
    - {name: Nitro, template: effects/nitro}
    - {name: Coin, ParticleSystem: {material: fx_coin, duration: 0.5}}
    - {name: Crash, ParticleSystem: {material: fx_smoke, duration: 0.5}}
    - {name: Text}
)");
    scene.Frames();
    auto& effects = *scene["Car"].Get<game::ParticlesSystem>();
    // The scene does not switch the coin off, so the component itself has to hide it on starting.
    EXPECT_FALSE(scene["Car/Coin"].IsActive());
    EXPECT_FALSE(effects.IsNitroActive());
    effects.EnableNitro();
    EXPECT_TRUE(effects.IsNitroActive());

    // The scene names neither a bill nor a nitro crash effect, so these two calls must pass with
    // nothing to show.
    effects.EnableBill({});
    effects.EnableCrash({}, false, false, true);
    effects.EnableCoin({1, 1, 1});
    effects.EnableCrash({-5, 0, 0}, false, false, false);
    scene.Frames(20);
    // Restarts the crash 20 frames in. Its 0.5 s are 30 frames, so it is still on 20 frames later,
    // when the coin started at frame 0 is out, and gone after 40.
    effects.EnableCrash({0, 0, 0}, false, false, false);
    EXPECT_EQ(scene["Car/Coin"].Position(), Vec3(1, 1.1f, 1));
    // The configured [1, 2, 3] with x mirrored for a hit on the left. Only the sign of the hit's x
    // counts, not its -5; the text's 4 turns into -4 in the same way.
    EXPECT_EQ(scene["Car/Crash"].Position(), Vec3(-1, 2, 3));
    EXPECT_EQ(scene["Car/Text"].Position().x, -4);

    scene.Frames(20);
    EXPECT_FALSE(scene["Car/Coin"].IsActive());
    EXPECT_TRUE(scene["Car/Crash"].IsActive());
    scene.Frames(20);
    EXPECT_FALSE(scene["Car/Crash"].IsActive());
}

TEST(DriverAnimation, FollowsWhatTheCarDoes) {
    OpenRoad game;
    const auto& animator = *Player().GetModel()->Get<engine::Animator>();
    game.Perform(engine::Gesture::SwipeLeft);
    EXPECT_EQ(animator.CurrentState(), "LeanLeft");
    EXPECT_FALSE(animator.GetBool("run"));
    game.Seconds(0.5f);
    EXPECT_EQ(animator.CurrentState(), "Drive");
    game.Perform(engine::Gesture::SwipeUp);
    EXPECT_TRUE(animator.CurrentState().starts_with("Jump"));
    game.CrashHeadOn();
    EXPECT_EQ(animator.CurrentState(), "Dazed");
}

TEST(DriverAnimation, ADeadClipTakesThePlaceOfTheTumble) {
    // Adds an empty one-second clip under the name Character_Dead. Its mere presence decides that
    // the crash is animated and physics stays off.
    OpenRoad game(Veteran().WithDataEdit("animations/vehicle/driver.yaml", "states:\n",
                                         "states:\n  Character_Dead: {clip: {length: 1, tracks: []}}\n"));
    game.CrashHeadOn();
    EXPECT_FALSE(Player().PhysicsEnabled());
}

TEST(Wheels, TurnEverySecondFrameEitherWay) {
    Sandbox scene;
    scene.Load("[{name: A, WheelRotation: {}}, {name: B, WheelRotation: {invert: -1}}, {name: C, WheelRotation: {}}]");
    scene["A"].Get<game::WheelRotation>()->EnableRotation(1);
    scene["B"].Get<game::WheelRotation>()->EnableRotation(1);
    scene["C"].Get<game::WheelRotation>()->EnableRotation(-2);
    scene.Frames(3);
    // A turns forward by 0.07 of a circle, 25.2 degrees. B turns as far backwards, which reads as
    // 360 - 25.2 = 334.8, and C at twice the speed backwards, which reads as 309.6.
    EXPECT_NEAR(scene["A"].EulerAngles().x, 0.07f * 360, 0.01f);
    EXPECT_NEAR(scene["B"].EulerAngles().x, 0.93f * 360, 0.01f);
    EXPECT_NEAR(scene["C"].EulerAngles().x, 0.86f * 360, 0.01f);
}

TEST(Siren, PulsesBlueThenRed) {
    Sandbox scene;
    scene.Load(R"(
- name: Siren
  AudioSource: {clip: sounds/siren.ogg}
  PlayerPoliceSiren: {blueLight: Blue, redLight: Red, deltaBrightness: 0.5}
  children: [{name: Blue, LensFlare: {}}, {name: Red, LensFlare: {}}]
)");
    std::string lit;
    for (int frame = 0; frame < 13; ++frame) {
        scene.Frames();
        // Blue is looked at first, so a frame with both lamps lit would be written as b.
        const auto shines = [&](const char* lamp) { return scene[lamp].Get<engine::LensFlare>()->brightness > 0; };
        lit += shines("Siren/Blue") ? 'b' : shines("Siren/Red") ? 'r' : '.';
    }
    // Four lit and two dark frames for each colour make a cycle of 12, and the 13th frame shows it
    // starting over with blue.
    EXPECT_EQ(lit, "bbbb..rrrr..b");
    EXPECT_TRUE(scene["Siren"].Get<engine::AudioSource>()->IsPlaying());
}

TEST(Billboard, FacesTheCamera) {
    Sandbox scene;
    scene.Load(R"(
- {name: Camera, position: [-3, 0, 0], Camera: {}, CameraFollow: {}}
- {name: Sign, CameraFacingBillboard: {}}
)");
    scene.Frames();
    // The camera stands on the negative x side of the sign, so facing it means a forward vector of
    // -1 in x.
    EXPECT_NEAR(scene["Sign"].Forward().x, -1, 1e-4);
}

}  // namespace
}  // namespace test
