/*
 * Checks the in-run screen, the power-up bars, the panel for using power-ups, and the pause, each
 * on a whole simulated game. The helpers at the top turn widgets, vehicles and pieces of street
 * into flat boxes in the phone's pixels, so that things seen by the GUI camera and by the street's
 * camera can be compared for overlap. The tests often write charges and takings straight into
 * Race() and Record(); the counters follow in the next frame, but the charge slots need a call of
 * UpdatePowerUps(). Layout is measured only after such changes have settled, since several pieces
 * move when others appear.
 */
#include <map>
#include <string>

#include "engine/animation/animator.h"
#include "engine/animation/clip_animation.h"
#include "engine/core/application.h"
#include "engine/physics/collider.h"
#include "engine/render/camera.h"
#include "engine/render/environment.h"
#include "engine/render/renderer.h"
#include "engine/render/view.h"
#include "game/gui/booster_timer_view_controller.h"
#include "game/gui/pause_effects.h"
#include "game/gui/power_up_display_controller.h"
#include "game/gui/screens.h"
#include "game/gui/upgrades_power_up_controller.h"
#include "game/gui/use_power_up_view_controller.h"
#include "game/police/controller_enemy_follow.h"
#include "game/track/current_run.h"
#include "game/track/setting_material.h"

namespace test {
namespace {

using namespace game;
using testing::Contains;
using testing::ElementsAre;
using testing::Not;

// The instance isn't checked, so a game has to exist before this is called; the same holds for the
// slots below.
BoosterTimerViewController& Bars() {
    return *BoosterTimerViewController::Instance();
}

PowerUpDisplayController& Slots() {
    return *PowerUpDisplayController::Instance();
}

// In world units and growing upwards, so the higher of two widgets has the greater value. The
// results are for comparing with each other, not with pixels.
float HeightOf(Widget* widget) {
    return widget->WorldCenter().y;
}

// What a piece of the picture covers, in the phone's pixels; z is 0.
Bounds OnScreen(const Camera& camera, std::span<const Vec3> corners) {
    // The box starts inside out, so the first corner sets both ends. Without any corner it would
    // stay that way.
    Bounds box{Vec3(1e9f), Vec3(-1e9f)};
    for (const Vec3& corner : corners) {
        const Vec3 point = camera.WorldToScreen(corner);
        // Depth is dropped, since a box on the GUI and one on the street would otherwise hardly
        // ever overlap in z.
        box.min = glm::min(box.min, Vec3(point.x, point.y, 0));
        box.max = glm::max(box.max, Vec3(point.x, point.y, 0));
    }
    return box;
}

Bounds OnScreen(Widget& widget) {
    const std::array<Vec3, 4> corners = widget.WorldCorners();
    // Widgets have to be projected by the GUI's camera; the main one shows the street and would
    // give other pixels.
    return OnScreen(*FindObjectWithTag("GUICamera")->Get<Camera>(), corners);
}

std::vector<Vec3> CornersOf(const Bounds& box) {
    std::vector<Vec3> corners;
    for (int corner = 0; corner < 8; ++corner) {
        // Each bit of the number picks the far side on one axis: corner 5, binary 101, is max x,
        // min y, max z.
        corners.push_back({corner & 1 ? box.max.x : box.min.x, corner & 2 ? box.max.y : box.min.y,
                           corner & 4 ? box.max.z : box.min.z});
    }
    return corners;
}

// A box of the world, as the street's camera shows it.
Bounds OnScreen(const Bounds& box) {
    return OnScreen(*Camera::Main(), CornersOf(box));
}

// A vehicle, in any of the three lanes.
Bounds OnScreenInEveryLane(const Controller& vehicle) {
    Bounds box = vehicle.Owner().Get<BoxCollider>()->WorldBounds();
    // Height and length come from the collider where it stands now, but sideways the box spans the
    // whole road. A later change of lane therefore can't carry the vehicle out of it.
    box.min.x = -2.7f;
    box.max.x = 2.7f;
    return OnScreen(box);
}

// The same, for what stands far ahead: the street curves away from the camera as it draws it.
Bounds OnScreenBent(const Bounds& box) {
    const Camera& camera = *Camera::Main();
    const View view(camera);
    const Mat4 viewToWorld = glm::inverse(view.worldToView);
    std::vector<Vec3> corners;
    for (const Vec3& corner : CornersOf(box)) {
        // The bend is added in the camera's own space and grows with the square of the distance,
        // so a point twice as far ahead shifts four times as much. Going back to world space
        // afterwards lets the plain projection below be used unchanged.
        Vec4 seen = view.worldToView * Vec4(corner, 1);
        seen += Vec4(view.curvature * (seen.z * seen.z), 0, 0);
        corners.push_back(Vec3(viewToWorld * seen));
    }
    return OnScreen(camera, corners);
}

// The parent's widget covers the whole counter, with its background, and not only the digits,
// whose width changes with the text. The label must have such a parent.
Widget& Around(Label* label) {
    return *label->Owner().Parent()->Get<Widget>();
}

// A snapshot: the boxes don't follow later movement. Take it after UpdatePowerUps(), because the
// shield's slot stands in a different place when the nitro's is hidden.
std::vector<std::pair<const char*, Bounds>> Counters() {
    return {
        {"pause", OnScreen(*Gui().pauseBtt->Owner().Get<Widget>())},
        {"score", OnScreen(Around(Gui().score))},
        {"multiplier", OnScreen(Around(Gui().x2score))},
        {"coins", OnScreen(Around(Gui().coins))},
        {"bills", OnScreen(Around(Gui().bills))},
        {"gems", OnScreen(Around(Gui().collects))},
        {"nitro charges", OnScreen(*Slots().powerUpImpulse)},
        {"shield charges", OnScreen(*Slots().powerUpShield)},
    };
}

// One letter per mark: L loaded, a allowed, . beyond the vehicle's level.
std::string MarksOf(Ref<Widget> UpgradesPowerUpController::*container) {
    // The argument is a pointer to member, so one function reads any of the strips. The marks come
    // in the order of the children, and their state is told by colour alone.
    const auto& strips = *UsePowerUpViewController::Instance()->Get<UpgradesPowerUpController>();
    std::string marks;
    for (const Sprite* mark : (strips.*container)->Owner().GetAllInChildren<Sprite>()) {
        marks += mark->color == strips.usedLevelColor ? 'L' : mark->color == strips.usableLevelColor ? 'a' : '.';
    }
    return marks;
}

TEST(Hud, FollowsTheRunAndEnablesItsButtonsAfterTheIntro) {
    Game game;
    game.Click("OnClickPlay");
    game.Until("Play");
    EXPECT_EQ(Gui().collects->Text(), "0/0");
    EXPECT_THAT(game.Buttons(), ElementsAre());

    // The values are written only once the player runs; until then the gems read 0/0 and no button
    // can be pressed.
    game.RunUntil([] { return Race().PlayerIsRunning(); });
    Record().distance = 1234.5f;
    Record().coin = 56;
    Record().bill = 7;
    game.Frames(1);
    // The counter cuts the fraction off: 1234.5 reads 1234.
    EXPECT_EQ(Gui().score->Text(), "1234");
    EXPECT_EQ(Gui().coins->Text(), "56");
    EXPECT_EQ(Gui().bills->Text(), "7");
    EXPECT_EQ(Gui().collects->Text(), GemProgress(0));
    // The buttons become usable a little later than the run begins.
    game.Seconds(0.5f);
    EXPECT_THAT(game.Buttons(), ElementsAre("OnClickGPPause", "OnClickGPOpenConsumibles"));
}

TEST(Hud, WithdrawsThePowerUpOfferAfterFiveSecondsOrAtACrash) {
    OpenRoad game;
    // 4.8 s and 5.1 s lie close on either side of the five seconds.
    game.Seconds(4.8f);
    EXPECT_TRUE(Gui().IsShowingConsumiblesBtt());
    game.Seconds(0.3f);
    EXPECT_FALSE(Gui().IsShowingConsumiblesBtt());

    // Offers it anew, so what takes it away now is the crash and not the first offer's time.
    Gui().ShowConsumiblesBtt();
    Record().life = 0;
    game.Frames(2);
    EXPECT_FALSE(Gui().IsShowingConsumiblesBtt());
}

TEST(Hud, MultiplierShowsTheFactorThatTheScoreReallyUses) {
    OpenRoad game(WithMissionsDone(Veteran(), 3));
    EXPECT_EQ(Gui().x2score->Text(), "X2");
    game.Collect("score_x5");
    // The booster multiplies the factor from the missions: 2 x 5 = 10.
    EXPECT_EQ(Gui().x2score->Text(), "X10");

    Player().FullMultiply();
    // The base rises from 2 to 3 while the booster still runs, giving 3 x 5 = 15.
    EXPECT_EQ(Gui().x2score->Text(), "X15");
    const float before = Record().distance;
    game.Frames(1);
    // Distance gained in one frame, divided by what the speed alone would give, is the factor
    // really applied. It has to agree with the label.
    EXPECT_NEAR((Record().distance - before) / (Record().speed * kFrameSeconds), 15, 0.2);

    const Color first = Gui().x2score->color;
    // While a booster runs the label changes colour. Afterwards it must be back at the default
    // colour, with the base of 3 remaining.
    EXPECT_TRUE(game.RunUntil([first] { return Gui().x2score->color != first; }, 0.25f));
    game.RunUntil([] { return !Player().IsMultiplyActive(); });
    EXPECT_EQ(Gui().x2score->Text(), "X3");
    EXPECT_EQ(Gui().x2score->color, Color());
}

TEST(Hud, AThirdFloatingTextTakesThePlaceOfTheSecond) {
    OpenRoad game;
    Gui().TextAdd("first", false);
    const float start = HeightOf(Gui().textAdd);
    game.Frames(5);
    EXPECT_GT(HeightOf(Gui().textAdd), start);

    // The first text is still rising, so the second has to wait. There is one waiting place, which
    // the third then takes over.
    Gui().TextAdd("second", false);
    Gui().TextAdd("third", true);
    game.Seconds(0.45f);
    // About 0.53 s after the first text appeared it is still there; 0.15 s later the third has
    // followed it.
    EXPECT_EQ(Gui().textAdd->Text(), "first");
    game.Seconds(0.15f);
    EXPECT_EQ(Gui().textAdd->Text(), "third");
    EXPECT_EQ(Gui().textAdd->color, Gui().coinsAddColor);
    // The same label is used again, so the fading of the text before it must not carry over.
    EXPECT_EQ(Gui().textAdd->alpha, 1);
    game.Seconds(1.1f);
    EXPECT_FALSE(IsShown(Gui().textAdd));
}

TEST(Hud, BannersComeOnScreenAndLeaveByThemselves) {
    OpenRoad game;
    // Being shown isn't enough, since a banner can be active while it is parked outside the
    // 1080x1920 picture. A partial overlap counts as on screen.
    const auto isOnScreen = [](Widget* banner) {
        const Bounds box = OnScreen(*banner);
        return IsShown(banner) && box.max.x > 0 && box.min.x < 1080 && box.max.y > 0 && box.min.y < 1920;
    };
    DailyMission::Instance()->SetSymbolDone(2, true);
    Gui().ShowSymbolsHud();
    game.Seconds(1);
    EXPECT_TRUE(isOnScreen(Gui().dailyMissionHub));
    EXPECT_EQ(Gui().dailyMissionHubText2->Text(), DailyMission::Instance()->GetSymbol2());
    EXPECT_TRUE(IsShown(Gui().dailyMissionHubDone2));
    // Only the second symbol was set, so its neighbour's mark must stay hidden.
    EXPECT_FALSE(IsShown(Gui().dailyMissionHubDone1));

    Gui().ShowRewardHud(false, true, false);
    game.Seconds(1);
    // The reward banner sends the daily one away, so the two never share the place once it has
    // moved.
    EXPECT_FALSE(isOnScreen(Gui().dailyMissionHub));
    EXPECT_TRUE(game.ShowsText(Translate("RUN/GROUP_DONE")));
    EXPECT_FALSE(game.ShowsText(Translate("RUN/DAILY_DONE")));
    // With the second waited for above, the reward banner has had 3.1 s to come and go.
    game.Seconds(2.1f);
    EXPECT_FALSE(isOnScreen(Gui().missionRewardHub));
}

// Each piece of the in-run screen has its place: the counters stay in plain view, and what comes and goes keeps off
// them, off the car, and off the pursuer behind it.
TEST(Hud, KeepsWhatComesAndGoesOffTheCountersTheCarAndThePursuer) {
    OpenRoad game;
    // Gives both charge slots something to show, so that they are measured as counters too.
    Race().raceTapTurbo = 2;
    Race().raceShieldHits = 1;
    Slots().UpdatePowerUps();
    game.Seconds(0.5f);
    const Controller& pursuer = *Race().GetEnemyFollowController();
    // The pursuer's box is only useful when it has closed in, here to less than 12 units behind
    // the car.
    ASSERT_TRUE(game.RunUntil([&] { return pursuer.Owner().Position().z > game.Car().z - 12; }));
    std::vector<std::pair<const char*, Bounds>> counters = Counters();
    counters.emplace_back("car", OnScreenInEveryLane(Player()));
    counters.emplace_back("pursuer", OnScreenInEveryLane(pursuer));
    const auto expectClear = [&](const char* piece, Widget& widget) {
        // A hidden widget would prove nothing by not overlapping. A failed ASSERT leaves only this
        // lambda, so the other pieces are still checked.
        ASSERT_TRUE(IsShown(&widget)) << piece;
        for (const auto& [counter, box] : counters)
            EXPECT_FALSE(OnScreen(widget).Overlaps(box)) << piece << " over the " << counter;
    };

    expectClear("power-up offer", *Gui().showConsumibles->Get<Widget>());
    // The sprint brings up the nitro bar and the magnet the booster bar, so both slots for bars
    // are filled at once.
    Player().Sprint(1, 60);
    game.Collect("magnet");
    DailyMission::Instance()->SetSymbolDone(2, true);
    Gui().ShowSymbolsHud();
    Gui().TextAdd("ENEMY\n+500", false);
    game.Frames(1);
    expectClear("floating text", *Gui().textAdd);
    // The text rises during its life, so being clear at the start says nothing about its last
    // moments.
    game.Seconds(0.95f);
    expectClear("floating text at its end", *Gui().textAdd);
    expectClear("daily banner", *Gui().dailyMissionHub);
    expectClear("nitro bar", *Slots().nitroTimer);
    expectClear("booster bar", *Slots().boosterTimer);
    // A banner stays a while, so it also keeps above the far end of the road and its kerbs, where what comes
    // first shows.
    // The bend lowers the far road, so its highest point on the screen lies somewhere between.
    float roadTop = 0;
    // Samples the road every 5 units as a flat strip 6 wide, and keeps the highest point found.
    for (float ahead = 5; ahead < Camera::Main()->farClip; ahead += 5)
        roadTop = std::max(roadTop, OnScreenBent({{-3, 0, game.Car().z + ahead}, {3, 0, game.Car().z + ahead}}).max.y);
    const auto expectAboveTheRoad = [&](const char* piece, Widget& widget) {
        EXPECT_GT(OnScreen(widget).min.y, roadTop) << piece << " over the road's far end";
    };
    expectAboveTheRoad("daily banner", *Gui().dailyMissionHub);
    Gui().ShowRewardHud(false, true, false);
    // The reward banner has taken the place of the daily one and is held to both rules in turn.
    game.Seconds(0.3f);
    expectClear("reward banner", *Gui().missionRewardHub);
    expectAboveTheRoad("reward banner", *Gui().missionRewardHub);
}

// A tunnel's signs, over its lanes and over its mouth, are read in the middle of the picture, and are gone before they
// would pass under the counters, in whichever lane the car comes and however the street bends.
TEST(Hud, KeepsATunnelsSignsOffTheCountersInEveryLane) {
    for (const float bend : {-100.0f, 0.0f, 100.0f, 200.0f}) {
        for (const int lane : {-1, 0, 1}) {
            // A fresh street for each pair of bend and lane, so no state carries over among the
            // twelve drives.
            Street street;
            Race().raceTapTurbo = 2;
            Race().raceShieldHits = 1;
            Slots().UpdatePowerUps();
            street.SteerTo(lane);
            const Object& entrance = street.Lay("tunnels/left_lanes_entrance", {0, 0, 70}).Owner();
            // Measured once per drive: the counters stand still, whereas the signs are projected
            // again in each frame.
            const std::vector<std::pair<const char*, Bounds>> counters = Counters();
            const Vec2 screen(App().screen);
            std::map<std::string, float> readFrom;
            // The street holds this bend.
            SettingMaterial& shading = *SettingMaterial::Instance();
            // The bend would otherwise change during the drive. With the odds at zero, the current
            // offset set in both places and the direction given as the matching share of
            // maxOffsetX, there is nothing left for it to move towards; the assertion in the loop
            // confirms that it stays.
            shading.changeOffsetXOdds = 0;
            shading.offset.x = Environment::Current().bend.offset.x = bend;
            street.Set("SettingMaterial.dir", std::to_string(bend / shading.maxOffsetX));
            while (street.Car().z < entrance.Position().z) {
                street.Frames(1);
                ASSERT_EQ(Environment::Current().bend.offset.x, bend);
                for (const char* name : {"Signals", "Downtown"}) {
                    const Renderer& sign = *entrance.Child(std::string("Model/Portal/") + name)->Get<Renderer>();
                    // A sign that is switched off or wholly faded can't cover a counter. One that
                    // is half faded still counts.
                    if (!sign.IsActiveAndEnabled() || sign.color.a <= 0) continue;
                    const float ahead = current_run::DistanceAhead(sign.Owner());
                    // The sign is drawn bent, so its box has to be bent as well, or it would be
                    // compared at a place where it isn't seen.
                    const Bounds shown = OnScreenBent(sign.WorldBounds());
                    const Vec3 middle = shown.Center();
                    // Readable means fully opaque with its middle inside the picture. A new entry
                    // in the map starts at 0, so the greatest distance is kept, and a sign that is
                    // never readable stays at 0 and fails the check below.
                    if (sign.color.a == 1 && middle.x > 0 && middle.x < screen.x && middle.y > 0 && middle.y < screen.y)
                        readFrom[name] = std::max(readFrom[name], ahead);
                    for (const auto& [counter, box] : counters) {
                        EXPECT_FALSE(shown.Overlaps(box)) << name << " in lane " << lane << " on a bend of " << bend
                                                          << ", " << ahead << " m ahead, under the " << counter;
                    }
                }
            }
            // On the strongest right bends the whole far road lies under the right column; there it is enough that
            // they keep off it.
            if (bend > 100) continue;
            EXPECT_GT(readFrom["Signals"], 40) << "lane " << lane << " on a bend of " << bend;
            EXPECT_GT(readFrom["Downtown"], 40) << "lane " << lane << " on a bend of " << bend;
        }
    }
}

TEST(Hud, ANewcomerFinishesTheTutorialByPressingTheKeysThatTheHintsName) {
    Game game(Newcomer());
    // The picture for this step is flipped according to the side to steer to, so the gesture for
    // the arrow keys is read from it when the hint appears.
    const Sprite& towardPolice = *Race().tutorialSteps[Race().GetTutorialStepInd("enemy")].gui->Get<Sprite>();
    // Looks every half second, for 200 s at most, so a tutorial that gets stuck ends in a failed
    // check and not in an endless loop.
    for (int glance = 0; glance < 400 && !Gui().goAnim->IsActive(); ++glance) {
        game.Seconds(0.5f);
        if (game.ShowsText("left arrow")) game.Perform(Gesture::SwipeLeft);
        if (game.ShowsText("right arrow")) game.Perform(Gesture::SwipeRight);
        if (game.ShowsText("arrow keys")) game.Perform(towardPolice.flip ? Gesture::SwipeRight : Gesture::SwipeLeft);
        if (game.ShowsText("Space")) game.Perform(Gesture::DoubleTap);
        if (game.ShowsText("up arrow")) game.Perform(Gesture::SwipeUp);
    }
    EXPECT_FALSE(Race().IsDoingTutorial());
    // The offer of power-ups must not appear right after the tutorial.
    EXPECT_THAT(game.Buttons(), ElementsAre("OnClickGPPause"));
    game.Seconds(2.1f);
    EXPECT_FALSE(Gui().goAnim->IsActive());
}

TEST(PowerUpViews, TheFirstBarTakesTheTopSlotAndTheOtherMovesUpAfterIt) {
    OpenRoad game;
    // Before anything is collected the nitro bar stands in the top slot, which makes its height
    // the reference.
    const float top = HeightOf(Slots().nitroTimer);
    game.Collect("magnet");
    EXPECT_EQ(Bars().boosterIcon->SpriteName(), "icon_magnet");
    EXPECT_FLOAT_EQ(HeightOf(Slots().boosterTimer), top);
    game.Seconds(2);
    // Two of the magnet's 12 s have gone, leaving about 0.83; the second magnet has to fill the
    // bar again.
    EXPECT_LT(Bars().boosterBar->Value(), 0.95f);
    game.Collect("magnet");
    EXPECT_GT(Bars().boosterBar->Value(), 0.98f);

    Player().Sprint(1, 60);
    game.Frames(1);
    EXPECT_EQ(Bars().sprintIcon->SpriteName(), "icon_nitro");
    // The magnet's bar keeps the top slot, and the later one lines up below it.
    EXPECT_LT(HeightOf(Slots().nitroTimer), top);
    // The sprint outlasts the magnet, so its bar is left alone and moves up.
    ASSERT_TRUE(game.RunUntil([] { return !IsShown(Bars().boosterBar->foreground); }));
    EXPECT_FLOAT_EQ(HeightOf(Slots().nitroTimer), top);
    EXPECT_TRUE(IsShown(Bars().sprintBar->foreground));
}

TEST(PowerUpViews, ASecondBoosterTakesOverTheBarWithItsIconAndAFullBar) {
    OpenRoad game;
    game.Collect("magnet");
    game.Seconds(4);
    game.Collect("score_x10");
    EXPECT_EQ(Bars().boosterIcon->SpriteName(), "icon_score_x10");
    // Measured against the magnet's 12 s, the bar would start at 8 / 12 = 0.67.
    EXPECT_GT(Bars().boosterBar->Value(), 0.98f) << "its 8 s, not what is left of the magnet's 12";
    game.Seconds(4);
    // Four of the 8 s have passed.
    EXPECT_NEAR(Bars().boosterBar->Value(), 0.5f, 0.05f);

    Player().Sprint(1, 60);
    game.Frames(1);
    EXPECT_EQ(Bars().boosterIcon->SpriteName(), "icon_score_x10") << "the nitro has a bar of its own";
}

TEST(PowerUpViews, AKindWithoutARowShowsTheBarWithoutIcons) {
    // The edit gives the magnet's row another kind, so the lookup for a magnet finds none. The
    // time bar must work all the same, with the icon blank and the spark off.
    OpenRoad game(Veteran().WithDataEdit("scenes/gameplay/gui/hud.yaml", "typeItem: ItemMagnet", "typeItem: Tunnel"));
    Bars().ChangeIcon(Item::TypeItem::ItemShield);
    game.Collect("magnet");
    EXPECT_TRUE(IsShown(Bars().boosterBar->foreground));
    EXPECT_EQ(Bars().boosterIcon->SpriteName(), "");
    EXPECT_FALSE(Bars().boosterSpark->IsActive());
}

TEST(PowerUpViews, TheShieldStandsBelowTheNitroOnlyWhileThatIsShown) {
    OpenRoad game;
    const float top = HeightOf(Slots().powerUpImpulse);
    Race().raceShieldHits = 2;
    Slots().UpdatePowerUps();
    EXPECT_FALSE(IsShown(Slots().powerUpImpulse));
    EXPECT_EQ(Slots().powerUpShieldAmount->Text(), "2");
    // Alone, the shield stands where the nitro's slot would be, so no gap is left at the top.
    EXPECT_NEAR(HeightOf(Slots().powerUpShield), top, 1e-4);

    Race().raceTapTurbo = 1;
    Slots().UpdatePowerUps();
    EXPECT_TRUE(IsShown(Slots().powerUpImpulse));
    EXPECT_LT(HeightOf(Slots().powerUpShield), top - 0.1f);
}

TEST(Consumables, LoadUpToTheVehiclesLevelAndTakeEffectOnClosing) {
    OpenRoad game(Veteran().With("Impulse", 5).With("Nitro_0", 2).With("FullMultiply", 2));
    game.Click("OnClickGPOpenConsumibles");
    EXPECT_TRUE(Record().pause);
    game.Click("OnClickGPUseImpulse");
    // The vehicle's level allows two: one is loaded, one more is allowed, and the other eight
    // marks lie beyond it.
    EXPECT_EQ(MarksOf(&UpgradesPowerUpController::nitroLevelsContainer), "La........");
    game.Click("OnClickGPUseImpulse");
    game.Click("OnClickGPUseFullMultiply");
    // Both limits are reached, so their buttons are gone. There is no shield in stock, so that one
    // can only be bought.
    EXPECT_THAT(game.Buttons(), ElementsAre("OnClickGPBuyShield", "OnClickGPCloseConsumibles"));
    EXPECT_TRUE(game.ShowsText("You have 3"));
    // The panel already counts the stock as 3, but the saved number stays at 5 until closing,
    // which books the two units used.
    EXPECT_EQ(game.Saved("Impulse"), 5);

    game.Click("OnClickGPCloseConsumibles");
    game.Frames(4);
    EXPECT_FALSE(Record().pause);
    EXPECT_EQ(game.Saved("Impulse"), 3);
    EXPECT_EQ(Slots().powerUpImpulseAmount->Text(), "2");
    EXPECT_EQ(Gui().x2score->Text(), "X3");
}

TEST(Consumables, ABoughtUnitIsUsedAtOnceAndARefusedOneChangesNothing) {
    OpenRoad game;
    // Enough for one shield with a single coin left over, so the purchases after it must be
    // refused.
    ShopCharacter::Instance()->AddCoins(ShopCharacter::Instance()->shield.price + 1, "Gift");
    const UsePowerUpViewController& view = *UsePowerUpViewController::Instance();
    game.Click("OnClickGPOpenConsumibles");
    game.Click("OnClickGPBuyShield");
    // The unit goes straight into the run, without a separate click to use it.
    EXPECT_EQ(Race().raceShieldHits, 1);
    EXPECT_EQ(Gui().consTotalCoins->Text(), "1");
    EXPECT_EQ(view.shield.background->color, view.backgroundUsedColor);

    game.Click("OnClickGPBuyImpulse");
    game.Click("OnClickGPBuyFullMultiply");
    // Refused for lack of coins: the nitro stays at 0, the factor at its starting 1, and the
    // background doesn't change to the used colour.
    EXPECT_EQ(Race().raceTapTurbo, 0);
    EXPECT_EQ(Race().raceMultiplyValue, 1);
    EXPECT_EQ(view.nitro.background->color, view.backgroundNormalColor);
}

TEST(Consumables, ACountAboveTheLevelIsStillAtTheLimitAndMarksEndWithTheStrip) {
    OpenRoad game(Veteran().With("Impulse", 5).With("Shield", 5).With("FullMultiply", 5));
    // Twelve is more than the strip's ten marks, so code that indexes marks by the count would run
    // past their end.
    Race().raceTapTurbo = 12;
    Race().raceShieldHits = 3;
    Race().raceMultiplyValue = 4;
    game.Click("OnClickGPOpenConsumibles");
    game.Seconds(0.5f);
    // The stock holds five of each, yet nothing more can be used or bought while the counts are at
    // or above the level.
    EXPECT_THAT(game.Buttons(), ElementsAre("OnClickGPCloseConsumibles"));

    // Called directly, as there is no button left to click; the strip must still end at its tenth
    // mark.
    UsePowerUpViewController::Instance()->UseNitro();
    EXPECT_EQ(MarksOf(&UpgradesPowerUpController::nitroLevelsContainer), "LLLLLLLLLL");
    EXPECT_EQ(MarksOf(&UpgradesPowerUpController::shieldLevelsContainer), "a.........");
}

TEST(Pause, ResumesAfterAFullCountDownWhichAnotherPauseCancels) {
    OpenRoad game;
    const Blur& blur = *Camera::Main()->Get<Blur>();
    game.Click("OnClickGPPause");
    game.Click("OnClickGPResume");
    // Part of the way through the count-down the blur is already off, while the run itself is
    // still held.
    game.Seconds(2);
    EXPECT_FALSE(blur.IsEnabled());
    game.Click("OnClickGPPause");
    // Longer than a whole count-down, so the one begun before would have ended the pause by now
    // had it not been cancelled.
    game.Seconds(5);
    EXPECT_TRUE(blur.IsEnabled());
    EXPECT_TRUE(Record().pause);
    EXPECT_FALSE(Gui().IsCountDownEnabled());

    game.Click("OnClickGPResume");
    // The count-down ends between 3.7 s and 3.85 s after resuming, measured from the second
    // resume.
    game.Seconds(3.7f);
    EXPECT_TRUE(Record().pause);
    EXPECT_TRUE(Gui().IsCountDownEnabled());
    game.Seconds(0.15f);
    EXPECT_FALSE(Record().pause);
    EXPECT_FALSE(Gui().IsCountDownEnabled());
    // One sound for each of the two resumes, the cancelled one included.
    EXPECT_EQ(game.Traced("sound CountDown"), 2);
}

TEST(Pause, ComingBackFromTheBackgroundAlwaysStartsAFreshCountDown) {
    OpenRoad game;
    // Each wait of 3 s is shorter than a count-down. If the second visit went on with the first
    // one's count, the 6 s together would have ended the pause.
    for (int visit = 0; visit < 2; ++visit) {
        game.SetBackground(true);
        game.SetBackground(false);
        game.Seconds(3);
        EXPECT_TRUE(Record().pause);
        EXPECT_FALSE(game.Shows("Pause"));
    }
    // Makes 4 s since the last return, just over a full count-down.
    game.Seconds(1);
    EXPECT_FALSE(Record().pause);
}

TEST(Pause, HoldsAnimationsUntilTheRunGoesOnOrEnds) {
    // The template carries both kinds of animation, each with its own pause component, because
    // they stop in different ways: the clip stops playing, while the animator's speed drops to 0.
    OpenRoad game(Veteran().WithData("templates/spinner.yaml", R"(
ClipAnimation: {clips: [{name: Spin, loop: true, tracks: [{rotation: {0: [0, 0, 0], 1: [0, 360, 0]}}]}]}
PauseAnimation: {}
Animator: {}
PauseAnimator: {}
)"));
    const Object& spinner = Instantiate(*Template::Load("spinner"));
    const auto motion = [&] {
        return std::pair(spinner.Get<ClipAnimation>()->IsPlaying(), spinner.Get<Animator>()->speed);
    };
    game.Click("OnClickGPPause");
    EXPECT_EQ(motion(), std::pair(false, 0.0f));
    game.Click("OnClickGPResume");
    // Longer than the count-down, so the run has gone on by the time the motion is read.
    game.Seconds(4);
    EXPECT_EQ(motion(), std::pair(true, 1.0f));
    game.GoHome();
    // An animator left at speed 0 would stay frozen after the run.
    EXPECT_EQ(motion().second, 1);
}

TEST(Pause, HomeDropsTheRunsTakingsButReturnsItsNitroAndPaysTheDailyReward) {
    OpenRoad game(Veteran().With("Bill", 4));
    Record().coin = 90;
    Record().bill = 12;
    Race().raceTapTurbo = 2;
    CompleteDailyCode();
    game.GoHome();
    // The saved coins equal the daily reward alone, so the run's 90 were not added.
    EXPECT_EQ(game.Saved("Coin"), DailyMission::Instance()->rewards[0].amount);
    // The two loaded charges go back into the stock.
    EXPECT_EQ(game.Saved("Impulse"), 2);
    // The run's 12 bills are reported as lost, and the balance after that is the saved 4.
    EXPECT_EQ(game.Traced("analytics BucksBalanceChange|Gameplay-12|4"), 1);
    EXPECT_TRUE(game.Shows("Reward"));
    // The reward lies over the home screen, so a new run can't start before it is dealt with.
    EXPECT_THAT(game.Buttons(), Not(Contains("OnClickPlay")));
}

}  // namespace
}  // namespace test
