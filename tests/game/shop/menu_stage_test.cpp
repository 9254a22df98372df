/*
 * Checks what the main menu stages behind its panels: the chosen vehicle, the drifting camera, the
 * ambient effects and the pose of a figure. Most tests run the whole game and go between menu and
 * run, while the last loads a small scene of its own. Positions and states are read from the live
 * objects after a few frames.
 */
#include <gtest/gtest.h>

#include "engine/animation/animator.h"
#include "engine/render/camera.h"
#include "game/foundation/purchases_manager.h"
#include "game/police/controller_enemy_follow.h"
#include "game/run/open_road.h"
#include "game/shop/shop_character.h"

namespace test {
namespace {

TEST(MenuStage, EveryVehicleIsStagedAloneInViewAndCanBeDriven) {
    OpenRoad game;
    for (int index = 0; index < game::Purchases::PurchasesManager::Instance()->VehicleCount(); ++index) {
        SCOPED_TRACE(index);
        game.GoHome();
        game::ShopCharacter::Instance()->SelectCar(index);
        game.Frames(2);
        // Inactive objects are counted too, so a vehicle left over from the last choice would be
        // noticed even if hidden.
        const auto vehicles = engine::FindAll<game::Controller>(engine::Inactive::Include);
        EXPECT_EQ(std::ranges::count_if(vehicles, &game::Controller::IsPlayer), 1);
        const engine::Vec3 seen =
            engine::Camera::Main()->WorldToViewport(game::ShopCharacter::Instance()->GetPlayer()->Position());
        EXPECT_NEAR(seen.x, 0.5f, 0.1f);
        EXPECT_NEAR(seen.y, 0.4f, 0.15f);

        game.StartRun();
        // The pursuer has to start about 4 behind the car, whichever vehicle is driven.
        EXPECT_NEAR(game.Car().z - Race().enemyFollow->Owner().Position().z, 4, 0.2f);
        game.Collect("nitro");
        game.Collect("coin");
        EXPECT_EQ(Record().coin, 2);
    }
}

TEST(MenuStage, TheCameraDriftsOutRestsAndDriftsBack) {
    Game game;
    // Read by name at each call, so the conditions below follow the values as they change.
    const auto field = [&](const std::string& name) { return game.Number("MainMenuSceneController." + name); };
    const auto distance = [&] { return field("cameraCurrentDistanceToVehicle"); };
    ASSERT_TRUE(game.RunUntil([&] { return distance() >= field("cameraMaxDistanceToVehicles"); }));
    const float farthest = distance();
    game.Seconds(1.9f);
    // An exact comparison: at the far end the camera rests for at least 1.9 seconds without moving
    // at all.
    EXPECT_EQ(distance(), farthest);
    EXPECT_TRUE(game.RunUntil([&] { return distance() <= field("cameraMinDistanceToVehicles"); }));
}

TEST(MenuStage, TheAmbientEffectsComeOnceAndGoWithTheFirstRun) {
    Game game;
    EXPECT_TRUE(game.RunUntil([] { return Race().billParticles->IsActive(); }, 3));
    game.StartRun();
    Race().EndPlaying();
    // Longer than the 3 allowed for the first appearance, so effects that started again would be
    // seen.
    game.Seconds(4);
    EXPECT_FALSE(Race().billParticles->IsActive());
}

TEST(MenuStage, AFigureTakesItsPoseWheneverItIsShown) {
    Sandbox scene;
    // The machine has no transitions and the scene never sets the parameter, so the 3 can only
    // come from the component's own field.
    scene.Write("animations/figure.yaml", "{parameters: {animation: int}, states: {Still: {}}, transitions: []}");
    scene.Load("[{name: Figure, Animator: {machine: animations/figure.yaml}, PlayerMenuAnimations: {animation: 3}}]");
    scene["Figure"].SetActive(false);
    scene["Figure"].SetActive(true);
    EXPECT_EQ(scene["Figure"].Get<engine::Animator>()->GetInteger("animation"), 3);
}

}  // namespace
}  // namespace test
