/*
 * Plays whole games in simulated time and checks what the shading leaves in the shared
 * Environment: brightness, fog, sky and bend. The tests write SettingMaterial's fields to hurry
 * the night or steer the bend, let time pass with RunUntil or Seconds, and then read the
 * Environment. Both are reached through statics, so a Game or Street is built before either is
 * used. Several tests lay tunnel pieces or push the race clock on, since tunnels decide when
 * weather, fog and sky may change.
 */
#include <algorithm>
#include <set>

#include "engine/core/resources.h"
#include "engine/render/environment.h"
#include "engine/render/renderer.h"
#include "game/run/camera_follow.h"
#include "game/track/setting_material.h"
#include "game/track/street_fixture.h"

namespace test {
namespace {

using namespace game;

SettingMaterial& Shading() {
    return *SettingMaterial::Instance();
}

bool IsTunnelPiece(const Item& item) {
    return std::ranges::any_of(TunnelType::AllTypes(), [&](TunnelType type) { return type.EqualsTo(item.itemType); });
}

// Rain and snow count alike, so a test does not depend on which of the two falls.
bool IsWet() {
    const GameController& run = *GameController::Instance();
    return run.rainParticles->IsActiveSelf() || run.snowParticles->IsActiveSelf();
}

// Makes the night due almost at once and waits up to 20 seconds for it. The last 0.3 seconds let
// brightness and weather catch up with IsNight(). A failed ASSERT leaves only this helper, not the
// test that called it.
void BringNight(Game& game) {
    game.Set("SettingMaterial.nightTime", "0.01");
    ASSERT_TRUE(game.RunUntil([] { return Shading().IsNight(); }, 20));
    game.Seconds(0.3f);
}

// Two plain skies, and two themes that take turns whenever the race clock is pushed on.
Profile TwoSkies() {
    // The list of skies has a single entry, so theme 0 gets the ring and a fog red of 1, while
    // theme 1 falls back on the default star and 0.6.
    StreetTables tables;
    tables.patterns = StreetTables::TunnelPatterns();
    tables.buildings = "{theme: 0, left: b, right: b}, {theme: 1, left: b, right: b}";
    tables.fields = "tunnelWithTheme: true,";
    return tables.Over().WithData("street/skies.yaml", R"(
skyboxMaterial: sky
fogColorChangeTimeInSeconds: 1
defaultSkySettings: {skyColor: [0.6, 0.7, 1], skyboxTexture: textures/effects/star.png}
skySettingsByTheme: [{skyColor: [1, 0.8, 0.6], skyboxTexture: textures/effects/ring.png}])");
}

TEST(DayAndNight, GoRoundWithWeatherThunderAndLights) {
    Street street;
    const Environment& world = Environment::Current();
    const Color dayFog = world.fogColor;
    const Object& lamps = *street.Lay("obstacles/parked_taxi", {30, 0, 0}).Owner().Child("Model/Lights");
    street.RunUntil([] { return TimeSinceSceneLoad() > 59; });
    EXPECT_EQ(world.brightness, 2.78f);

    // The fog darkens by the amount the sky blends: with _Blend at 0.514, the fog's green is 0.514
    // below its daytime value.
    ASSERT_TRUE(street.RunUntil(IsWet, 16));
    EXPECT_NEAR(world.brightness, 1.5f, 0.011f);
    EXPECT_NEAR(world.sky->GetFloat("_Blend"), 0.514f, 0.005f);
    EXPECT_NEAR(world.fogColor.g, dayFog.g - 0.514f, 0.005f);
    street.Seconds(29);
    EXPECT_TRUE(lamps.IsActive());
    // One rain sound in 29 seconds shows that it is not started anew while the rain goes on,
    // whereas thunder has to repeat.
    EXPECT_EQ(street.Traced("sound Rain"), 1);
    EXPECT_GE(street.Traced("sound Thunder"), 3);

    // The weather ends before the light is fully back: 2.29 is still 0.49 short of the day's 2.78,
    // which is reached within the next 7 seconds.
    ASSERT_TRUE(street.RunUntil([] { return !IsWet(); }, 12));
    EXPECT_NEAR(world.brightness, 2.29f, 0.015f);
    street.Seconds(7);
    EXPECT_NEAR(world.brightness, 2.78f, 0.011f);
    EXPECT_NEAR(world.fogColor.g, dayFog.g, 0.005f);
    EXPECT_FALSE(lamps.IsActive());
}

TEST(DayAndNight, ATunnelKeepsTheWeatherOff) {
    Street street;
    // The car stands still, so it meets just the pieces laid on it.
    street.Record().speed = 0;
    // The piece is disabled after 0.3 seconds, yet the checks that follow still expect its effect:
    // being in a tunnel lasts until an exit is met, not until the piece is gone.
    const auto layAtTheCar = [&](const char* piece, float ahead) {
        Item& laid = street.Lay(piece, {0, 0, ahead});
        street.Seconds(0.3f);
        laid.Disable();
    };
    // The corridor comes before the night, so the first check is on weather that must not start,
    // and the last one on weather that must stop.
    layAtTheCar("tunnels/three_lanes_corridor", 0);
    BringNight(street);
    EXPECT_FALSE(IsWet());
    layAtTheCar("tunnels/three_lanes_exit", -15);
    EXPECT_TRUE(IsWet());
    layAtTheCar("tunnels/three_lanes_corridor", 0);
    EXPECT_FALSE(IsWet());
}

// The weather falls ahead of the camera, so it stops before the camera reaches a tunnel and starts once it is out.
TEST(DayAndNight, NoWeatherFallsUnderATunnelsRoof) {
    StreetTables tables;
    tables.patterns = StreetTables::TunnelPatterns();
    tables.fields = "noTunnelTimeMin: 3, tunnelTimeMax: 3,";
    Street street(tables);
    street.Record().speed = 12;
    // Longer than the 120 seconds of the drive below, so daylight cannot be what stops the
    // weather.
    street.Set("SettingMaterial.nightDuration", "900");
    BringNight(street);
    const Object& camera = street.Run().cameraFol->Owner();
    // Takes a piece as 16 long to either side of its position and asks whether it overlaps the 22
    // ahead of the camera. With the camera at 100, a piece counts when its z lies between 84 and
    // 138.
    const auto isRoofOverTheWeather = [&] {
        const float cameraZ = camera.Position().z;
        constexpr float kRainReach = 22;
        return std::ranges::any_of(FindAll<Item>(), [&](const Item* item) {
            const float z = item->Owner().Position().z;
            return item->IsItemActive() && IsTunnelPiece(*item) && z + 16 > cameraZ && z - 16 < cameraZ + kRainReach;
        });
    };
    int tunnels = 0;
    int wetUnderRoof = 0;
    int wetInTheOpen = 0;
    bool wasInTunnel = false;
    // The condition also does the sampling: each call counts a tunnel on the step where the car
    // enters it and files the weather under roof or open sky. It ends the drive as the car leaves
    // the third tunnel.
    street.RunUntil(
        [&] {
            const bool inTunnel = street.Player().IsTunnel();
            tunnels += inTunnel && !wasInTunnel;
            wasInTunnel = inTunnel;
            (isRoofOverTheWeather() ? wetUnderRoof : wetInTheOpen) += IsWet();
            return tunnels == 3 && !inTunnel;
        },
        120);
    EXPECT_EQ(tunnels, 3);
    EXPECT_EQ(wetUnderRoof, 0);
    // Without this, a run in which no weather ever fell would pass as well.
    EXPECT_GT(wetInTheOpen, 0);
}

TEST(DayAndNight, OnlyTheMainMenuShowsTheNight) {
    Game game;
    BringNight(game);
    EXPECT_LT(Environment::Current().brightness, 1.51f);
    game.Click("OnClickOpenOptions");
    game.Seconds(0.3f);
    EXPECT_EQ(Environment::Current().brightness, 2.78f);
}

// For a moment after Play neither the menu nor the HUD shows, and a step of the shading may fall into it.
TEST(DayAndNight, ARunStartedAtNightIsDark) {
    // The waits are 0.03 seconds apart, so Play falls at different points between two steps of the
    // shading. Each needs a new Game, as the night must come while the menu is still up.
    for (const float wait : {0.02f, 0.05f, 0.08f, 0.11f}) {
        Game game;
        BringNight(game);
        game.Seconds(wait);
        game.StartRun();
        EXPECT_LT(Environment::Current().brightness, 1.51f) << wait;
    }
}

TEST(Bend, DriftsOnlyDuringPlayAndIsStraightenedAtTheEnd) {
    Street street;
    const Bend& bend = Environment::Current().bend;
    // Odds of 0 keep the drift going one way, so its course can be foretold: about 10 after 2
    // seconds is some 5 a second. Four more seconds of play would make 30, but the drift stops at
    // 19.5.
    Shading().changeOffsetXOdds = 0;
    street.Set("SettingMaterial.offset", "[0, -30, 0, 0]");
    street.Set("SettingMaterial.dir", "0.2");
    street.Seconds(2);
    EXPECT_NEAR(bend.offset.x, 10, 1.6f);

    street.Record().Pause();
    const float held = bend.offset.x;
    street.Seconds(1);
    EXPECT_EQ(bend.offset.x, held);
    street.Record().Resume();
    street.Seconds(4);
    EXPECT_NEAR(bend.offset.x, 19.5f, 0.01f);

    Shading().changeOffsetXOdds = 100;
    street.Seconds(4);
    EXPECT_GT(std::abs(bend.offset.x - 19.5f), 1);
    street.CrashHeadOn();
    street.FinishRun();
    EXPECT_EQ(bend.offset.x, 0);
}

TEST(Sky, IsSetUpAtTheStartAndFollowsTheThemeThroughATunnel) {
    const Profile profile = TwoSkies();
    const auto skyIs = [](const char* picture) {
        return Environment::Current().sky->GetTexture("_UpTex") == LoadAsset<Texture>(picture);
    };
    Street street(profile);
    const Color& fog = Environment::Current().fogColor;
    EXPECT_EQ(fog, (Color{1, 0.8f, 0.6f, 1}));
    EXPECT_TRUE(skyIs("textures/effects/ring.png"));

    street.Record().speed = 20;
    // The street takes the new theme first, while the sky keeps the old picture until the car is
    // in a tunnel.
    street.Run().raceTime = 100;
    ASSERT_TRUE(street.RunUntil([&] { return street.Theme() == 1; }));
    EXPECT_TRUE(skyIs("textures/effects/ring.png"));
    ASSERT_TRUE(street.RunUntil([&] { return street.Player().IsTunnel(); }));
    EXPECT_TRUE(skyIs("textures/effects/star.png"));
    // The change takes 1 second, so halfway from 1 to 0.6 the red is 0.8. After 1.1 seconds in all
    // it has arrived.
    street.Seconds(0.5f);
    EXPECT_NEAR(fog.r, 0.8f, 0.02f);
    street.Seconds(0.6f);
    EXPECT_NEAR(fog.r, 0.6f, 1e-5);

    street.CrashHeadOn();
    street.FinishRun();
    EXPECT_TRUE(skyIs("textures/effects/ring.png"));
}

TEST(Sky, InATunnelTheFogIsTheTunnelsOwnAndOutsideTheSkysAgain) {
    Street street(StreetTables().Over().WithData("street/skies.yaml", R"(
skyboxMaterial: sky
fogColorChangeTimeInSeconds: 1
defaultSkySettings: {skyColor: [1, 0.8, 0.6], tunnelColor: [0.2, 0.3, 0.4], skyboxTexture: textures/effects/ring.png})"));
    const Color& fog = Environment::Current().fogColor;
    street.Lay("tunnels/three_lanes_entrance", {0, 0, 20});
    street.Lay("tunnels/three_lanes_exit", {0, 0, 52});
    ASSERT_TRUE(street.RunUntil([&] { return street.Player().IsTunnel(); }));
    // Halfway from the sky's red of 1 to the tunnel's 0.2 is 0.6. The car must still be under the
    // roof when the full 1.1 seconds are over.
    street.Seconds(0.5f);
    EXPECT_NEAR(fog.r, 0.6f, 0.05f) << "on its way";
    street.Seconds(0.6f);
    EXPECT_NEAR(fog.r, 0.2f, 1e-5);

    ASSERT_TRUE(street.RunUntil([&] { return !street.Player().IsTunnel(); }));
    street.Seconds(1.1f);
    EXPECT_NEAR(fog.r, 1, 1e-5);
    EXPECT_NEAR(fog.b, 0.6f, 1e-5);
}

TEST(StartingGround, GoesBackToTheEarlierThemeWithTheStreet) {
    Street street(TwoSkies());
    const Renderer& road = *FindObject("StartingGround")->GetInChildren<Renderer>();
    const auto first = road.SharedMaterial();
    street.Record().speed = 20;
    street.Run().raceTime = 100;
    ASSERT_TRUE(street.RunUntil([&] { return street.Theme() == 1; }));
    // Unlike the sky, the ground changes along with the street's theme, without waiting for a
    // tunnel.
    EXPECT_NE(road.SharedMaterial(), first);

    street.CrashHeadOn();
    street.FinishRun();
    street.Run().EndPlaying();
    EXPECT_EQ(road.SharedMaterial(), first);
}

// Every material shares the one bend, so with no world material left it moves only through an on-demand one.
TEST(OnDemandMaterials, FollowTheBendUntilTheyAreUnloaded) {
    Street street;
    Shading().materials.clear();
    Shading().UnloadTemporalMaterials();
    street.Set("SettingMaterial.dir", "1");
    // Shading's own offset keeps moving even when no material passes it on, so the two are equal
    // only if the bend was written.
    const auto followsTheBend = [&] {
        street.Seconds(0.5f);
        return Environment::Current().bend.offset.x == Shading().offset.x;
    };
    EXPECT_FALSE(followsTheBend());
    Shading().LoadTemporalMaterial("balloon_pink");
    Shading().LoadTemporalMaterial("balloon_green");
    // Unloading one of two materials must leave the other one moving the bend.
    Shading().UnloadTemporalMaterial("balloon_pink");
    EXPECT_TRUE(followsTheBend());
    Shading().UnloadTemporalMaterial("balloon_green");
    EXPECT_FALSE(followsTheBend());
}

TEST(Sky, IsThatOfTheFirstThemeOnTheMenu) {
    const Game game(TwoSkies());
    EXPECT_EQ(Environment::Current().fogColor, (Color{1, 0.8f, 0.6f, 1}));
}

TEST(Sky, AFogThatIsSetAtNightIsBackToItsOwnColourByDay) {
    Game game(TwoSkies());
    BringNight(game);
    game.StartRun();
    // The night takes about 0.514 off the red of 1, which leaves some 0.486.
    EXPECT_LT(Environment::Current().fogColor.r, 0.5f);
    game.Set("SettingMaterial.dayTime", "0.01");
    game.RunUntil([] { return Shading().brightness >= 2.78f; });
    EXPECT_NEAR(Environment::Current().fogColor.r, 1, 0.005f);
}

}  // namespace
}  // namespace test
