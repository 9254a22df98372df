/*
 * Checks the moving and decorative parts of the street: building props, things that wake near the
 * car, random looks, fireworks, animations and the effects around a prize. Tests that need a car,
 * a run or the record use a Street, and the others a bare Sandbox. Each makes its objects from
 * YAML, lets frames or distance pass, and reads the resulting positions, scales or active flags.
 * Many of the objects are reused when a floor is laid again, so several tests switch them off and
 * on and expect a fresh start.
 */
#include <set>

#include <fmt/format.h>

#include "engine/animation/animator.h"
#include "engine/animation/clip_animation.h"
#include "engine/core/resources.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/camera.h"
#include "engine/render/environment.h"
#include "engine/render/particle_system.h"
#include "engine/widgets/keep_clear.h"
#include "game/track/building.h"
#include "game/track/setting_material.h"
#include "game/track/street_fixture.h"

namespace test {
namespace {

using namespace game;
using testing::ElementsAre;

// Switching an object off and on makes its components start over, as for a prop that is laid once
// more.
void LayAgain(Object& object) {
    object.SetActive(false);
    object.SetActive(true);
}

// Enable is called by hand, because no conveyor lays the building here. The reference stays valid
// only while the building is in the scene.
Building& PlaceBuilding(Street& street, const std::string& yaml, float ahead) {
    Building& building = *street.Make(yaml, {3, 0, ahead}).Get<Building>();
    building.Enable();
    return building;
}

TEST(BuildingProps, AreHiddenPlacedAndMovedAsTheirRecordsSay) {
    Street street;
    const Building& building = PlaceBuilding(street, R"(
Building:
  atrezo:
    - {obj: Never, hideProbability: 100}
    - {obj: Foreign, iosOnly: true}
    - {obj: Shy, attr: [{addPos: [1, 0, 0]}], movingOdsRangeMax: 1000000, hideWhenNotMoving: true}
    - {obj: Walker, attr: [{pos: [2, 0, 0], rot: [0, 90, 0], addPos: [0, 0, 0.1]}], movingDistPlayer: 25}
    - {obj: Bird, attr: [{pos: [0, 1, 0], addPos: [0.1, 0, 0]}], addFlyEffect: true, movingAfterDeath: true}
children: [{name: Never}, {name: Foreign}, {name: Shy}, {name: Walker}, {name: Bird}])",
                                             30);
    const auto prop = [&](const char* name) -> const Object& { return *building.Owner().Child(name); };
    // One prop is hidden by its probability of 100 and one for being meant for iOS only. Shy has
    // such a large range for its odds of moving that it practically never does, and is then hidden
    // for standing still.
    for (const char* name : {"Never", "Foreign", "Shy"}) EXPECT_FALSE(prop(name).IsActive()) << name;

    // The building is 30 ahead and the Walker sets off within 25. A drive of 4 leaves it out of
    // reach, and 3 more bring it in.
    street.Drive(4);
    EXPECT_EQ(prop("Walker").LocalPosition(), Vec3(2, 0, 0));
    EXPECT_GT(prop("Bird").LocalPosition().y, 1.5f);
    street.Drive(3);
    // The step of 0.1 is along the prop's own z. Its turn of 90 degrees makes that the building's
    // x, and about 24 steps lead from 2 to 4.4.
    EXPECT_NEAR(prop("Walker").LocalPosition().x, 4.4f, 0.3f);

    street.CrashHeadOn();
    const Vec3 walker = prop("Walker").LocalPosition();
    const Vec3 bird = prop("Bird").LocalPosition();
    // After a crash the Walker must stand still, while the Bird goes on because of
    // movingAfterDeath.
    street.Frames(5);
    EXPECT_EQ(prop("Walker").LocalPosition(), walker);
    EXPECT_NE(prop("Bird").LocalPosition(), bird);
}

TEST(BuildingProps, BlinkPulseAndAnimateExceptInAPauseAndLightUpAtNight) {
    Street street;
    const Building& building = PlaceBuilding(street, R"(
Building:
  lights: [Windows]
  atrezo:
    - {obj: Sign, addFlashEffect: {enable: true, flashSpeed: 0.2}, scaleEffect: {enable: true, min: 1, max: 2, inc: 0.1}}
children:
  - {name: Windows}
  - name: Sign
    MeshRenderer: {mesh: quad, material: paint}
    ClipAnimation: {playAutomatically: false, clips: [{name: Sway, loop: true, length: 1, tracks: []}]})",
                                             30);
    const Object& sign = *building.Owner().Child("Sign");
    // Sums up one second in three numbers: how many states of visibility were seen, the rounded
    // range of the scale, and whether the clip plays. Blinking gives 2 and the pulse from 1 to 2
    // gives 1. In a pause they must be 1 and 0.
    const auto watch = [&] {
        std::set<bool> shown;
        std::set<float> sizes;
        for (int frame = 0; frame < 60; ++frame) {
            street.Frames(1);
            shown.insert(sign.Get<Renderer>()->IsEnabled());
            sizes.insert(sign.LocalScale().x);
        }
        return std::tuple(shown.size(), std::round(*sizes.rbegin() - *sizes.begin()),
                          sign.Get<ClipAnimation>()->IsPlaying());
    };
    // The clip doesn't start by itself, so its playing shows that the building started it, and
    // after the pause that it did so again.
    EXPECT_EQ(watch(), std::tuple(2u, 1, true));
    street.Record().Pause();
    EXPECT_EQ(watch(), std::tuple(1u, 0, false));
    street.Record().Resume();
    EXPECT_EQ(watch(), std::tuple(2u, 1, true));

    EXPECT_FALSE(building.lights[0]->IsActive());
    SettingMaterial::Instance()->brightness = 1;
    // The lights get a little over a second to follow the brightness, so the check doesn't depend
    // on the frame in which they notice it.
    street.Seconds(1.1f);
    EXPECT_TRUE(building.lights[0]->IsActive());
}

TEST(Props, WakeAsTheCarComesNear) {
    Street street;
    // Odds above 1 make the launch certain, equal heights fix where the rocket bursts, and a
    // single colour fixes the look of the burst. Nothing random is left in what the test compares.
    Object& prop = street.Make(R"(
EnableWhenPlayerIsNear: {distanceToPlayerForThrowing: 10, targetObjects: [Target]}
FireWork:
  {minDistanceToPlayerForLaunching: 10, launchingOdds: 1.1, minHeight: 2, maxHeight: 2, rocketSpeed: 4,
   colors: ["#ff0000"], rocket: Rocket, explossion: Burst}
children:
  - {name: Target}
  - {name: Rocket, ParticleSystem: {material: bag_gleam, loop: true, rate: 20}}
  - {name: Burst, ParticleSystem: {material: bag_gleam}}
  - {name: Spot, position: [0, 1, 0]}
  - name: Ball
    BoxCollider: {}
    RigidBody: {}
    SoccerBall: {distanceToPlayerForThrowing: 10, force: [3, 5, 0], startPosition: Spot})",
                               {4, 0, 15});
    const Object& ball = *prop.Child("Ball");
    const Object& burst = *prop.Child("Burst");
    const auto expectAtRest = [&] {
        EXPECT_FALSE(prop.Child("Target")->IsActive() || burst.IsActive());
        EXPECT_EQ(prop.Child("Rocket")->LocalPosition(), Vec3(0));
        EXPECT_EQ(ball.LocalPosition(), Vec3(0, 1, 0));
    };
    // The prop is 15 ahead and its parts wake at 10. After 4.5 it is still 10.5 away, and after 3
    // more it is 7.5 away.
    street.Drive(4.5f);
    expectAtRest();

    street.Drive(3);
    // The force points to positive x, but the prop stands at x 4, to the right of the road, and
    // the ball must fly to the other side, towards the road.
    EXPECT_LT(ball.LocalPosition().x, -1);
    // The ball is already in the air while the rocket is still climbing, so there is no burst yet.
    EXPECT_FALSE(burst.IsActive());
    street.Drive(15);
    EXPECT_TRUE(prop.Child("Target")->IsActive() && burst.IsActive());
    EXPECT_NEAR(burst.LocalPosition().y, 6, 0.2f);
    EXPECT_EQ(burst.Get<ParticleSystem>()->startColor, (Color{1, 0, 0, 1}));

    // The car is now past the prop. Laid again, everything must go back to its starting place and
    // not wake a second time behind the car.
    LayAgain(prop);
    street.Frames(5);
    expectAtRest();
}

TEST(Props, ABallBouncesOffThePlayer) {
    Street street;
    const Object& prop = street.Make(R"(
children:
  - {name: Spot}
  - name: Ball
    layer: Item
    BoxCollider: {}
    RigidBody: {}
    SoccerBall: {distanceToPlayerForThrowing: 2, force: [0, 1, 0], startPosition: Spot})",
                                     {0, 0.6f, 3});
    // The throw itself is straight up, so the speed along z can come only from the ball being hit
    // by the car.
    street.Drive(2);
    EXPECT_GT(prop.Child("Ball")->Get<RigidBody>()->Velocity().z, 15);
}

TEST(Props, RemoveThemselvesOncePassedOrAtARunEvent) {
    Street street;
    // Held by Ref because the object is destroyed during the test: the Ref then turns false, where
    // a plain reference would dangle. The disabled one lives on and needs none.
    const Ref<Object> destroyed = &street.Make("DestroyWhenPlayerPasses: {}", {4, 0, 2});
    const Object& disabled = street.Make("DisableWhenPlayerPasses: {}", {4, 0, 2});
    const Ref<Object> farDestroyed = &street.Make("DestroyWhenPlayerPasses: {}", {4, 0, 200});
    const Object& farDisabled = street.Make("DisableWhenPlayerPasses: {}", {4, 0, 200});
    // The props at 2 are still there when the car is 4.5 past them, and gone at 5.5, so they don't
    // vanish while they may be in view.
    street.Drive(6.5f);
    EXPECT_TRUE(destroyed && disabled.IsActive());
    street.Drive(1);
    EXPECT_FALSE(destroyed || disabled.IsActive());

    // The crash alone removes nothing. The click on the save-me button does, even for props 200
    // ahead that the car has not passed.
    street.CrashHeadOn();
    EXPECT_TRUE(farDestroyed && farDisabled.IsActive());
    street.Click("OnClickGPSaveMe");
    street.Frames(1);
    EXPECT_FALSE(farDestroyed || farDisabled.IsActive());
}

TEST(Props, VaryEachTimeTheyAreLaid) {
    Street street;
    Object& prop = street.Make(R"(
PropsRandomAppearance: {showNothingProbability: 0.3, props: [A, B]}
PropRangedRandomRotationY: {minRotation: 20, maxRotation: 40}
EnableDependingOnTheme: {targetObjects: [Palm], themesWhereTargetsWillBeEnabled: [1]}
MeshRenderer: {mesh: cube}
MaterialSelector: {meshRenderer: ., materials: [paint, bright]}
children: [{name: A}, {name: B}, {name: Palm}])");
    const auto shown = [&] {
        return std::string(prop.Child("A")->IsActive() ? "A" : "") + (prop.Child("B")->IsActive() ? "B" : "");
    };
    // Until it is laid again, a prop just made shows neither of the two.
    street.Frames(1);
    EXPECT_EQ(shown(), "");

    std::set<std::string> looks;
    std::set<std::string> materials;
    std::set<int> headings;
    // Sixty layings bring up each of the looks with near certainty. The theme changes with i, so
    // Palm has to follow it each time and can't keep its state from the laying before.
    for (int i = 0; i < 60; ++i) {
        street.Set("PatternSystem.theme", std::to_string(i % 2));
        LayAgain(prop);
        looks.insert(shown());
        materials.insert(prop.Get<Renderer>()->SharedMaterial()->name);
        // Whole tens of degrees: a rotation from 20 to 40 gives 2 or 3.
        headings.insert(static_cast<int>(prop.EulerAngles().y / 10));
        EXPECT_EQ(prop.Child("Palm")->IsActive(), i % 2 == 1);
    }
    // A and B must not be shown together, or "AB" would be in the set.
    EXPECT_THAT(looks, ElementsAre("", "A", "B"));
    EXPECT_THAT(materials, ElementsAre("bright", "paint"));
    EXPECT_THAT(headings, ElementsAre(2, 3));
}

// A funfair's firework, beside the road on either side, seen by a car at a slow and a fast pace: it bursts over the
// rooftops in the middle of the picture, below the counters at the top of the screen.
// A firework goes up from its lot and bursts in the sky over the street: near enough to be seen large and clear of the
// fog, above the middle of the picture, and never under the counters, from either side of the road and at any speed.
TEST(Props, AFireworkBurstsInTheSkyOverTheStreet) {
    for (const char* lot : {"buildings/old_town/castle", "buildings/seaside/funfair"}) {
        for (const bool onTheLeft : {false, true}) {
            for (const float speed : {6.0f, 14.0f, 24.0f}) {
                SCOPED_TRACE(fmt::format("{} on the {} at {} m/s", lot, onTheLeft ? "left" : "right", speed));
                // The odds are raised to 1 so that the rocket goes up in each of the twelve cases.
                Street street(StreetTables().Over().WithDataEdit("templates/props/firework.yaml", "launchingOdds: 0.8",
                                                                 "launchingOdds: 1"));
                street.Record().speed = speed;
                const Vec3 place(onTheLeft ? -3 : 3, 0, street.Car().z + 120);
                // On the left the lot is turned by 180 degrees, so that it faces the road from
                // there too.
                const Object& building = Instantiate(*Template::Load(lot), place, Euler({0, onTheLeft ? 180 : 0, 0}));
                const ParticleSystem& burst = *building.Child("Firework/Burst")->Get<ParticleSystem>();
                const Camera& camera = *Camera::Main();
                float farthest = 0;  // from the camera, while it is fully shown
                float widest = 0;    // phone pixels
                float lowest = 1e9f;
                bool gone = false;
                street.RunUntil(
                    [&] {
                        // Ends the run once the burst has been fully shown and has gone again.
                        // Before it appears, farthest is still 0 and the run goes on. A burst that
                        // never reaches full opacity doesn't count, so gone stays false up to the
                        // limit of 30.
                        if (!burst.IsActiveAndEnabled() || burst.color.a <= 0 || burst.ParticleCount() == 0)
                            return gone = farthest > 0;
                        const Bounds box = burst.WorldBounds();
                        // The rectangle starts inside out, so the first corner sets both ends. All
                        // eight corners are projected, as any of them may be outermost once the
                        // picture is bent.
                        Vec2 low(1e9f), high(-1e9f);
                        for (int corner = 0; corner < 8; ++corner) {
                            const Vec3 point = camera.WorldToScreenBent({corner & 1 ? box.max.x : box.min.x,
                                                                         corner & 2 ? box.max.y : box.min.y,
                                                                         corner & 4 ? box.max.z : box.min.z});
                            low = glm::min(low, Vec2(point));
                            high = glm::max(high, Vec2(point));
                        }
                        for (const Rect& counter : KeepClear::Shown()) {
                            EXPECT_FALSE(low.x < counter.x + counter.width && high.x > counter.x &&
                                         low.y < counter.y + counter.height && high.y > counter.y)
                                << "under a counter";
                        }
                        // The height is watched as long as the burst is visible, but its distance
                        // and size only at full opacity, so a fading burst that drifts away
                        // doesn't spoil them.
                        lowest = std::min(lowest, low.y);
                        if (burst.color.a == 1) {
                            farthest = std::max(farthest, box.Center().z - camera.Owner().Position().z);
                            widest = std::max(widest, high.x - low.x);
                        }
                        return false;
                    },
                    30);
                ASSERT_TRUE(gone) << "it was never shown";
                EXPECT_LT(farthest, Environment::Current().fogStart + 5) << "in the fog";
                EXPECT_GT(widest, 100) << "too small to see";
                EXPECT_GT(lowest, 960) << "below the middle of the picture";
            }
        }
    }
}

// The clip rises evenly by 10 over 100 seconds, so an object's height tells how far into the clip
// it is: 37 seconds in, it stands at 3.7.
constexpr const char* kRisingMachine = R"(
states:
  Still: {}
  Idle: {clip: {loop: true, tracks: [{smooth: false, position: {0: [0, 0, 0], 100: [0, 10, 0]}}]}})";

TEST(Props, StartTheirAnimationsOutOfStep) {
    Sandbox world;
    world.Write("animations/rising.yaml", kRisingMachine);
    for (const char* starter :
         {"InitAnimationRandom: {}", "RandomAnimationPhase: {animator: ., startingStateName: Idle}"}) {
        std::string scene;
        for (int i = 0; i < 20; ++i)
            scene += std::string("- {Animator: {machine: animations/rising.yaml}, ") + starter + "}\n";
        world.Load(scene);
        world.Frames(2);
        std::set<int> phases;
        for (const Object* prop : RootObjects()) phases.insert(static_cast<int>(prop->Position().y));
        // Started in step, all twenty would stand at nearly the same height after two frames and
        // give a single phase. Ten are possible, and five show that the starts are spread.
        EXPECT_GE(phases.size(), 5u) << starter;
    }
}

TEST(Props, AnimateFasterInARunAndAtNight) {
    Street street(StreetTables().Over().WithData("animations/rising.yaml", kRisingMachine));
    const Animator& animator =
        *street.Make("{Animator: {machine: animations/rising.yaml}, RandomSpeedAnimator: {}}").Get<Animator>();
    const auto speedAt = [&](float brightness) {
        SettingMaterial::Instance()->brightness = brightness;
        street.Frames(1);
        return animator.speed;
    };
    // The base speed is random, but it is drawn once and kept, so the later speeds can be compared
    // with it exactly.
    const float base = speedAt(2.78f);
    EXPECT_NEAR(base, 1, 0.2f);
    // Darkness doubles the speed and the end of the run halves it. The two are independent: in the
    // dark after the run they cancel out, and by day after it half the base is left.
    EXPECT_EQ(speedAt(1), 2 * base);
    street.Run().EndPlaying();
    EXPECT_EQ(speedAt(1), base);
    EXPECT_EQ(speedAt(2.78f), base / 2);
}

TEST(Props, TurnPulseBrawlAndSlideWithoutEnd) {
    Sandbox world;
    world.Load(R"(
- {name: Fan, AutoRotate: {rotationAxis: Z, rotationSpeed: 90}}
- {name: Heart, ScaleEffect: {scaleUpFactor: 0.125, scaleDownFactor: 0.25, maximunScale: 2}}
- name: Dino
  BattleDinos: {animations: [Bite]}
  ClipAnimation: {playAutomatically: false, clips: [{name: Bite, length: 1, tracks: []}]}
- {name: Track, MeshRenderer: {mesh: quad, material: paint}, TrackAnimator: {}})");
    // Eight steps of 0.125 take the Heart from 1 to 2, and four of 0.25 bring it back. These are
    // exact in binary, so the scales can be compared without a tolerance.
    world.Frames(9);
    EXPECT_EQ(world["Heart"].LocalScale(), Vec3(2));
    world.Frames(4);
    EXPECT_EQ(world["Heart"].LocalScale(), Vec3(1));
    // Makes sixty frames in all, one second, in which the Fan turns by 90 degrees.
    world.Frames(47);
    EXPECT_NEAR(world["Fan"].LocalEulerAngles().z, 90, 0.1f);

    EXPECT_FALSE(world["Dino"].Get<ClipAnimation>()->IsPlaying());
    world["Track"].MoveInWorld(kForward);
    world.Frames(65);
    EXPECT_TRUE(world["Dino"].Get<ClipAnimation>()->IsPlaying("Bite"));
    EXPECT_FLOAT_EQ(world["Track"].Get<Renderer>()->SharedMaterial()->offset.x, 0.1f);
    // The Track must shift a copy of its material. The asset itself is shared, so an offset there
    // would move the texture of everything painted with it.
    EXPECT_EQ(LoadAsset<Material>("paint")->offset.x, 0);
}

TEST(BoxEffects, APrizeGrowsAndSpinsToRestWhileItsRaysComeAndGo) {
    Sandbox world;
    world.Load(R"(
- {name: Prize, scale: 2, rotation: [0, 30, 0], ItemInBox: {}}
- {name: Rays, scale: [10, 10, 3], ItemBackInBox: {startTime: 0.5}})");
    const Object& prize = world["Prize"];
    Object& rays = world["Rays"];
    for (int showing = 0; showing < 2; ++showing) {
        // At 25 frames about 0.42 seconds have passed, which is before the rays' startTime of 0.5,
        // so they are still at their small size while the prize is already growing.
        world.Frames(25);
        EXPECT_NEAR(prize.LocalScale().x, 0.51f, 0.001f);
        EXPECT_EQ(rays.LocalScale(), Vec3(1));
        world.Frames(200);
        EXPECT_EQ(prize.LocalScale(), Vec3(2));
        EXPECT_NEAR(rays.LocalScale().y, 10.6f, 0.001f);
        EXPECT_EQ(rays.LocalScale().z, 1);

        world.Frames(600);
        EXPECT_FALSE(rays.IsActive());
        // The prize may come to rest a few degrees off its original heading, but must then stay
        // still.
        const Quat rest = prize.Rotation();
        world.Frames(10);
        EXPECT_EQ(prize.Rotation(), rest);
        EXPECT_LT(AngleBetween(rest, Euler({0, 30, 0})), 10);
        // The second round must give the same numbers, which shows that size, heading and clock
        // are set back. The rays have switched themselves off by then, and this brings them back.
        LayAgain(world["Prize"]);
        LayAgain(rays);
    }
}

}  // namespace
}  // namespace test
