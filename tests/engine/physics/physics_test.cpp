/*
 * Checks contacts, rays, bounds and moving bodies in small scenes loaded from text. A Bumper
 * writes each contact call it gets into the shared Contacts, and the fixture's Step runs frames
 * until physics has stepped once, then returns and clears those notes. Most contact tests compare
 * the whole list, so they fix the order of the calls as well as their number. The later tests let
 * bodies move for many frames and allow some tolerance.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/physics/collider.h"
#include "engine/physics/rigid_body.h"
#include "support/sandbox.h"

namespace engine {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

struct Contacts {
    std::vector<std::string> told;
    // Run at each begin by whichever Bumper was told, so a test can change the scene in the middle
    // of a step.
    std::function<void(BoxCollider&)> onBegin;
};

class Bumper final : public Component, public ContactListener {
    void Note(const char* what, const BoxCollider& other) {
        // Names the listener's own object first and then the object that holds the other collider,
        // as in "Car begins Coin".
        Shared<Contacts>().told.push_back(Owner().Name() + what + other.Owner().Name());
    }
    void OnContactBegin(BoxCollider& other) override {
        // Noted before onBegin runs, so the begin is on the list even if the handler switches the
        // other side off.
        Note(" begins ", other);
        if (Shared<Contacts>().onBegin) Shared<Contacts>().onBegin(other);
    }
    void OnContactStay(BoxCollider& other) override { Note(" stays ", other); }
    void OnContactEnd(BoxCollider& other) override { Note(" ends ", other); }
    void OnCollision(BoxCollider& other) override { Note(" hits ", other); }
};
REGISTER_COMPONENT(Bumper);

class Physics : public testing::Test {
protected:
    std::vector<std::string> Step() {
        // A frame need not contain a physics step, so this waits for the step counter to move
        // instead of running one frame.
        const auto before = Shared<GameClock>().physicsStep;
        while (Shared<GameClock>().physicsStep == before) box.Frames();
        return std::exchange(Shared<Contacts>().told, {});
    }

    test::Sandbox box;
};

TEST_F(Physics, TellsBothSidesAllBeginsBeforeAnyStay) {
    box.Load(R"(
        - {name: Car, layer: Player, BoxCollider: {isTrigger: true}, RigidBody: {}, Bumper: {}}
        - {name: Coin, layer: Item, BoxCollider: {isTrigger: true}, Bumper: {}}
        - {name: Bus, layer: Item, Bumper: {}, children: [{name: Roof, BoxCollider: {}}]}
        - {name: Ghost, layer: GUI, BoxCollider: {isTrigger: true}})");
    // The boxes all lie at the origin. Bus has a Bumper but its box belongs to its child Roof, and
    // no line starts with Bus: a listener hears of its own object's box only. As colliders, Ghost
    // and Coin differ just in their layer, and Ghost touches nothing.
    EXPECT_THAT(Step(), ElementsAre("Car begins Coin", "Coin begins Car", "Car begins Roof", "Car stays Coin",
                                    "Coin stays Car", "Car stays Roof"));

    // Switching Coin off ends its contact without an "ends". Car and Roof trade the trigger flag
    // between two steps, and as one trigger in the pair is enough, their contact goes on and does
    // not begin again.
    box["Coin"].SetActive(false);
    box["Car"].Get<BoxCollider>()->isTrigger = false;
    box["Bus/Roof"].Get<BoxCollider>()->isTrigger = true;
    EXPECT_THAT(Step(), ElementsAre("Car stays Roof"));

    box["Bus"].SetPosition({0, 0, 5});
    EXPECT_THAT(Step(), ElementsAre("Car ends Roof"));
}

TEST_F(Physics, LetsAHandlerDeactivateWhatItTouched) {
    box.Load(R"(
        - {name: Car, BoxCollider: {isTrigger: true}, RigidBody: {}, Bumper: {}}
        - {name: Coin, BoxCollider: {isTrigger: true}})");
    // The contact is gone before its first "stays", and the next step reports no end either.
    // Switching Coin on again makes it a new contact with a new begin.
    Shared<Contacts>().onBegin = [](BoxCollider& other) { other.Owner().SetActive(false); };
    EXPECT_THAT(Step(), ElementsAre("Car begins Coin"));
    EXPECT_THAT(Step(), IsEmpty());
    box["Coin"].SetActive(true);
    EXPECT_THAT(Step(), ElementsAre("Car begins Coin"));
}

TEST_F(Physics, TellsListenersAddedLateAndASideSwitchedOffByTheOther) {
    box.Load(R"(
        - {name: Car, BoxCollider: {isTrigger: true}, RigidBody: {}}
        - {name: Coin, BoxCollider: {isTrigger: true}, Bumper: {}})");
    EXPECT_THAT(Step(), ElementsAre("Coin begins Car", "Coin stays Car"));
    // The contact is already under way, so the new listener is told that it stays and gets no
    // begin of its own.
    box["Car"].Add<Bumper>();
    EXPECT_THAT(Step(), ElementsAre("Car stays Coin", "Coin stays Car"));

    box["Coin"].SetActive(false);
    EXPECT_THAT(Step(), IsEmpty());
    // Car's handler switches Coin off, yet Coin is still told of the same begin, and its handler
    // then switches Car off. With both gone, no "stays" follows.
    Shared<Contacts>().onBegin = [](BoxCollider& other) { other.Owner().SetActive(false); };
    box["Coin"].SetActive(true);
    EXPECT_THAT(Step(), ElementsAre("Car begins Coin", "Coin begins Car"));
}

TEST_F(Physics, TestsTurnedBoxesNotTheirBounds) {
    box.Load(R"(
        - {name: Car, rotation: [0, 45, 0], BoxCollider: {size: [1, 1, 6], isTrigger: true}, RigidBody: {}, Bumper: {}}
        - {name: Beside, position: [-1.5, 0, 1.5], BoxCollider: {}}
        - {name: Ahead, position: [1.5, 0, 1.5], BoxCollider: {}})");
    // Turned by 45 degrees, the long box points along equal x and z, straight at Ahead. Its bounds
    // reach about 2.47 each way (3 × 0.707 + 0.5 × 0.707), so they also hold Beside's centre,
    // though the box itself passes it by.
    EXPECT_THAT(Step(), ElementsAre("Car begins Ahead", "Car stays Ahead"));
}

TEST_F(Physics, RaysSeeSlopesAndTriggersAtOnceButNotWhatHoldsThem) {
    box.Load(R"(
        - {name: Road, layer: Ground, BoxCollider: {center: [0, -0.5, 0], size: [9, 1, 9]}}
        - {name: Slope, layer: Ground, rotation: [-45, 0, 0], BoxCollider: {size: [1, 0, 6], isTrigger: true}}
        - {name: Cabin, layer: Ground, position: [0, 5, 1], BoxCollider: {}}
        - {name: Bird, layer: Item, position: [0, 3, 1], BoxCollider: {}})");
    const Ray down{{0, 5, 1}, -kUp};
    const LayerMask ground = LayerMask::Of(LayerNamed("Ground"));
    // The slope rises as much as it runs, so at z = 1 its surface is at y = 1, which is 4 below
    // the ray's start. That is why 3.9 falls short. Cabin is skipped because the ray starts inside
    // it, and Bird because its layer is not in the mask.
    EXPECT_NEAR(Raycast(down, 10, ground).value().point.y, 1, 1e-4f);
    EXPECT_FALSE(Raycast(down, 3.9f, ground));
    // Asks one collider alone, so the slope in between does not count.
    EXPECT_NEAR(Raycast(down, 10, *box["Road"].Get<BoxCollider>()).value().point.y, 0, 1e-4f);
    // No frame runs after the move, so the ray has to see the new place at once.
    box["Slope"].SetPosition({3, 0, 0});
    EXPECT_EQ(&Raycast(down, 10, ground).value().collider->Owner(), &box["Road"]);
}

TEST_F(Physics, BoundsFollowTheBoxAndWhatCarriesItActiveOrNot) {
    box.Load(R"(
        - {name: Bus, children: [{name: Roof, position: [0, 2, 0], BoxCollider: {size: [2, 1, 4]}}]})");
    Object& bus = box["Bus"];
    BoxCollider& roof = *box["Bus/Roof"].Get<BoxCollider>();
    // The changes add up from step to step. The quarter turn swaps the half sizes 1 and 2, giving
    // x from 1 to 5. The last step doubles the centre's offset too: 2 + 2 × 1 = 4, and a half
    // height of 1 gives 3 to 5.
    const struct {
        std::function<void()> change;
        Vec3 min;
        Vec3 max;
    } steps[] = {
        {[] {}, {-1, 1.5f, -2}, {1, 2.5f, 2}},
        {[&] {
             bus.SetPosition({3, 0, 0});
         },
         {2, 1.5f, -2},
         {4, 2.5f, 2}},
        {[&] { bus.SetActive(false); }, {2, 1.5f, -2}, {4, 2.5f, 2}},
        {[&] {
             bus.SetEulerAngles({0, 90, 0});
         },
         {1, 1.5f, -1},
         {5, 2.5f, 1}},
        {[&] {
             roof.size = {2, 1, 2};
         },
         {2, 1.5f, -1},
         {4, 2.5f, 1}},
        {[&] {
             roof.center = {0, 1, 0};
         },
         {2, 2.5f, -1},
         {4, 3.5f, 1}},
        {[&] { box["Bus/Roof"].SetLocalScale(Vec3(2)); }, {1, 3.0f, -2}, {5, 5.0f, 2}},
    };
    for (const auto& [change, min, max] : steps) {
        // WorldBounds is read right after the change with no frame between, so bounds kept from
        // before would show up here.
        change();
        const Bounds bounds = roof.WorldBounds();
        for (int axis = 0; axis < 3; ++axis) {
            EXPECT_NEAR(bounds.min[axis], min[axis], 1e-5f);
            EXPECT_NEAR(bounds.max[axis], max[axis], 1e-5f);
        }
    }
}

TEST_F(Physics, AThrownBodyTumblesAndComesToRest) {
    box.Load(R"(
        - {name: Road, layer: Ground, BoxCollider: {center: [0, -0.5, 0], size: [99, 1, 99]}}
        - name: Car
          layer: Player
          position: [0, 1, 0]
          BoxCollider: {center: [0, 0.5, 0], size: [1, 1, 2]}
          RigidBody: {useGravity: true}
          Bumper: {})");
    Object& car = box["Car"];
    RigidBody& body = *car.Get<RigidBody>();
    body.AddImpulse({0, 9, 0});
    box.Frames(10);
    EXPECT_EQ(car.Position(), Vec3(0, 1, 0)) << "a kinematic body ignores forces";

    body.SetKinematic(false);
    body.AddImpulse({0, 4, 2});
    body.AddImpulseTorque({2, 0, 0});
    box.Frames(15);
    EXPECT_GT(car.Position().y, 1.5f);
    EXPECT_LT(car.Forward().y, -0.5f) << "a positive torque about x puts the nose down";

    box.Frames(400);
    EXPECT_LT(glm::length(body.Velocity()), 0.01f);
    // The lowest point of the box is what must touch the road, whichever side it came to rest on.
    EXPECT_NEAR(car.Get<BoxCollider>()->WorldBounds().min.y, 0, 0.02f);
    EXPECT_THAT(Shared<Contacts>().told, testing::Contains("Car hits Road"));

    body.AddImpulse({5, 0, 0});
    // Turning kinematic drops the velocity, including the impulse added just before.
    body.SetKinematic(true);
    EXPECT_EQ(body.Velocity(), Vec3(0));
}

// A car that drives by its transform is a trigger; one that tumbles into it must not pass through.
TEST_F(Physics, ABodyBumpsIntoATriggerOnlyWhenItBlocksBodies) {
    box.Load(R"(
        - {name: Road, layer: Ground, BoxCollider: {center: [0, -0.5, 0], size: [99, 1, 99]}}
        - name: Blocking
          layer: Enemy
          position: [0, 0, 4]
          BoxCollider: {center: [0, 0.5, 0], size: [1.2, 1, 2], isTrigger: true, blocksBodies: true}
          RigidBody: {}
        - name: Sensing
          layer: Enemy
          position: [6, 0, 4]
          BoxCollider: {center: [0, 0.5, 0], size: [1.2, 1, 2], isTrigger: true}
          RigidBody: {}
        - {name: Wreck, layer: Player, BoxCollider: {center: [0, 0.5, 0], size: [1.2, 1, 2]}, RigidBody: {useGravity: true}}
        - name: OtherWreck
          layer: Player
          position: [6, 0, 0]
          BoxCollider: {center: [0, 0.5, 0], size: [1.2, 1, 2]}
          RigidBody: {useGravity: true})");
    for (const char* wreck : {"Wreck", "OtherWreck"}) {
        RigidBody& body = *box[wreck].Get<RigidBody>();
        body.SetKinematic(false);
        // The pairs are 6 apart in x, so neither wreck gets in the way of the other.
        body.AddImpulse({0, 0, 8});
    }
    box.Frames(90);
    // Both boxes are 2 long, so they touch when their centres are 2 apart; 1.9 allows an overlap
    // of 0.1.
    EXPECT_GT(box["Blocking"].Position().z - box["Wreck"].Position().z, 1.9f) << "it stops at the other's back";
    EXPECT_GT(box["OtherWreck"].Position().z, box["Sensing"].Position().z) << "it slides into the other";
    EXPECT_EQ(box["Blocking"].Position(), Vec3(0, 0, 4)) << "a kinematic body is not pushed";
}

// A police car drives by its transform. One that runs into a wreck lying on the road pushes it on, at any speed,
// rather than sinking into it or coming out through its front, and the two are told that they met.
TEST_F(Physics, ABoxDrivenIntoABodyPushesItInsteadOfSinkingIn) {
    for (const float speed : {5.0f, 15.0f, 30.0f}) {
        box.Load(R"(
            - {name: Road, layer: Ground, BoxCollider: {center: [0, -0.5, 0], size: [99, 1, 999]}}
            - name: Police
              layer: Enemy
              position: [0, 0, -4]
              BoxCollider: {center: [0, 0.5, 0], size: [1.2, 1, 2], isTrigger: true, blocksBodies: true}
              RigidBody: {}
            - name: Wreck
              layer: Player
              BoxCollider: {center: [0, 0.5, 0], size: [1.2, 1, 2]}
              RigidBody: {}
              Bumper: {})");
        Object& police = box["Police"];
        const Object& wreck = box["Wreck"];
        RigidBody& body = *wreck.Get<RigidBody>();
        body.SetKinematic(false);
        body.useGravity = true;
        // Lets the wreck settle on the road first, so that the measurement starts from rest.
        box.Frames(30);
        float deepest = 0;
        for (int frame = 0; frame < 90; ++frame) {
            // One frame's way at 60 frames a second. At 30 m/s that is half a metre, a quarter of
            // the wreck's length.
            police.SetPosition(police.Position() + Vec3(0, 0, speed / 60));
            box.Frames(1);
            // Police's front less the wreck's back, each 1 from its centre. With Police at z = 2
            // and the wreck at 3.8, the overlap is 3 - 2.8 = 0.2.
            deepest = std::max(deepest, (police.Position().z + 1) - (wreck.Position().z - 1));
        }
        EXPECT_LT(deepest, 0.3f) << "at " << speed << " m/s";
        // Emptied here, so that a meeting at one speed cannot pass for one at the next.
        EXPECT_THAT(std::exchange(Shared<Contacts>().told, {}), testing::Contains("Wreck begins Police"))
            << "though kept apart, they met, at " << speed;
        EXPECT_GT(wreck.Position().z, police.Position().z + 1.7f) << "at " << speed << " m/s";
    }
}

}  // namespace
}  // namespace engine
