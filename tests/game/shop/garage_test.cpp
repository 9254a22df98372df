/*
 * Drives the garage by clicks and drags: browsing the carousel, choosing vehicles and skins,
 * buying upgrades and turning a model in the close-up. Buttons change pages and need a moment to
 * settle, so the helpers wait after each step before anything is read. The tests look at the
 * carousel, the camera and the upgrade bars for what the player sees, and start the game again on
 * the same profile for what was saved.
 */
#include <set>

#include <gmock/gmock.h>

#include "engine/render/material.h"
#include "engine/widgets/sprite.h"
#include "game/shop/circular_scroll.h"
#include "game/shop/shop_character.h"
#include "support/game.h"

namespace test {
namespace {

using namespace game;
using Purchases::Upgrade;
using testing::Contains;
using testing::Not;

// The height on the screen at which a drag takes hold of the carousel.
constexpr float kCarouselY = 1200;

Purchases::PurchasesManager& Catalogue() {
    return *Purchases::PurchasesManager::Instance();
}

CircularScroll& Carousel() {
    return *FindAll<CircularScroll>().at(0);
}

float MiddleYaw() {
    return Carousel().SelectedObject()->LocalEulerAngles().y;
}

Vec3 CameraPosition() {
    return FindObject("CameraShop")->Position();
}

// The wait lets the change of page or camera finish, so that what follows can compare resting
// positions.
void Open(Game& game, const std::string& button) {
    game.Click(button);
    game.Seconds(0.6f);
}

// One place on (1) or back (-1), slowly enough not to glide any further.
void Browse(Game& game, float direction) {
    // For 1 the finger goes from x 760 to 320, for -1 the other way, spread over 30 frames.
    game.Drag({540 + 220 * direction, kCarouselY}, {540 - 220 * direction, kCarouselY}, 30);
    game.Seconds(1);
}

// The marks of the first bar on the page: bought (#), to buy (o), or beyond the vehicle (.).
std::string FirstBar() {
    // The marks come as one list for the whole panel, so the bar ends where a mark has another
    // parent. Colours are compared with the first mark, so the reading holds only if at least one
    // level is bought. Marks that differ are told apart by their alpha: a visible one can be
    // bought, a fully transparent one lies beyond the vehicle's maximum.
    const std::vector<Sprite*> marks = FindObject("PanelPlayer")->GetAllInChildren<Sprite>();
    std::string bar;
    const Sprite* first = nullptr;
    for (const Sprite* mark : marks) {
        if (mark->Owner().Name() != "Mark") continue;
        if (!first) first = mark;
        if (mark->Owner().Parent() != first->Owner().Parent()) break;
        bar += mark->color == first->color ? '#' : mark->color.a > 0 ? 'o' : '.';
    }
    return bar;
}

TEST(Garage, OpensOnTheChosenVehicleAndGoesRoundInShopOrder) {
    Game game(Veteran().With("SelectPlayer", 3));
    Open(game, "OnClickOpenPlayer");
    const int count = Catalogue().VehicleCount();
    const int start = Catalogue().Vehicles()[3].ShopInfo().IndexInShop;
    for (int step = 0; step <= count; ++step) {
        // Counts backwards and wraps at the start; adding count keeps the value from going
        // negative. With 5 vehicles and start 3, step 4 gives (3 + 5 - 4) % 5 = 4. The last step
        // comes back to start.
        const int position = (start + count - step % count) % count;
        // The place in the shop need not match the order of the catalogue, so the vehicle is
        // looked up by its IndexInShop.
        auto& vehicle = *std::ranges::find(Catalogue().Vehicles(), position,
                                           [](const auto& each) { return each.ShopInfo().IndexInShop; });
        SCOPED_TRACE(vehicle.Id());
        EXPECT_TRUE(game.ShowsText(vehicle.Name()));
        EXPECT_EQ(vehicle.ShopInfo().Model()->Parent(), Carousel().SelectedObject());
        EXPECT_TRUE(vehicle.ShopInfo().Model()->IsActive());
        EXPECT_EQ(Carousel().SelectedElement().X(), 0);
        // The label belongs to the chosen vehicle alone, so it shows at the first and the last
        // step and nowhere between.
        EXPECT_EQ(game.ShowsText("SELECTED"), position == start);
        Browse(game, -1);
    }
}

TEST(Garage, TheFastestFlickGlidesOnAndSettlesWithEverySlotFilled) {
    Game game;
    Open(game, "OnClickOpenPlayer");
    for (const float direction : {1.0f, -1.0f}) {
        // Almost the whole width, 1060 units, within a single frame.
        game.Drag({540 - 530 * direction, kCarouselY}, {540 + 530 * direction, kCarouselY}, 1);
        std::set<int> passed;
        for (int frame = 0; frame < 60; ++frame) {
            game.Frames(1);
            passed.insert(Carousel().SelectedIndex());
        }
        // The middle is read after every frame, so more than two places show that the carousel
        // glided on after the finger was lifted.
        EXPECT_GT(passed.size(), 2u);
        EXPECT_EQ(Carousel().SelectedElement().X(), 0);
        for (const CircularScrollElement* slot : FindAll<CircularScrollElement>()) {
            EXPECT_LT(std::abs(slot->X()), Carousel().ScrollMargin());
            EXPECT_EQ(slot->Owner().Children().size(), 2u) << "a pedestal and a model";
        }
    }
}

TEST(Garage, TheChosenVehicleAndSkinDriveAfterARestart) {
    const Profile profile = Veteran();
    {
        Game game(profile);
        Open(game, "OnClickOpenPlayer");
        Browse(game, 1);
        game.Click("SelectVehicle");
        EXPECT_THAT(game.Buttons(), Not(Contains("SelectVehicle")));
        Open(game, "OnClickOpenPlayerSkin");
        // Back from the first skin goes round to the last one, hence back() in the final check.
        Browse(game, -1);
        game.Click("SelectCharacter");
        game.Quit();
    }
    Game game(profile);
    game.StartRun();
    EXPECT_EQ(ShopCharacter::Instance()->GetSelectedCar(), 1);
    EXPECT_EQ(Catalogue().Vehicles()[1].Vehicle()->Position(), game.Car());
    EXPECT_EQ(LoadAsset<Material>("skin")->texture, Catalogue().Characters().back().Skin());
}

TEST(Garage, SellsUpgradesOfTheVehicleInTheMiddleUpToItsMaximum) {
    // Levels are saved per vehicle, with its index at the end of the key. The 500 lies far above
    // any maximum.
    Profile profile = Veteran().With("Nitro_0", 2).With("Nitro_1", 9).With("Shield_1", 500);
    {
        Game game(profile);
        Open(game, "OnClickOpenPlayer");
        // Two levels bought, four still to buy and four beyond this vehicle, whose maximum is
        // therefore six.
        EXPECT_EQ(FirstBar(), "##oooo....");
        Browse(game, 1);
        Open(game, "OnClickOpenPlayerUpgrades");
        EXPECT_THAT(game.Buttons(), Not(Contains("BuyShieldUpgrade")));
        game.Click("BuyNitroUpgrade");
        // Without the coins for it the tap buys nothing: nine levels as before, one left.
        EXPECT_EQ(FirstBar(), "#########o");

        ShopCharacter& shop = *ShopCharacter::Instance();
        // The price of the next level stands at the index of the current one, so [9] leads from 9
        // to 10. The gift covers both upgrades and leaves exactly 7.
        shop.AddCoins(shop.nitroLevels[9].price + shop.multScoreLevels[1].price + 7, "Gift");
        game.Click("BuyNitroUpgrade");
        game.Click("BuyMultiplierUpgrade");
        EXPECT_EQ(game.Saved("Coin"), 7);
        EXPECT_THAT(game.Buttons(), Not(Contains("BuyNitroUpgrade")));
        // Only the purchase that went through is reported, not the tap without coins.
        EXPECT_EQ(game.Traced("analytics pur_Upgrade_nitro_muscle|"), 1);
        Open(game, "OnClickOpenPlayerCar");
        EXPECT_EQ(FirstBar(), "##########");
        game.Quit();
    }
    Game game(profile);
    game.Frames(1);
    EXPECT_EQ(Catalogue().Vehicles()[0].NitroLevel(), 2);
    EXPECT_EQ(Catalogue().Vehicles()[1].NitroLevel(), 10);
    EXPECT_EQ(Catalogue().Vehicles()[1].ScoreMultiplierLevel(), 2);
}

TEST(Garage, InTheCloseUpADragTurnsTheModelWhichThenTurnsBack) {
    Game game;
    Open(game, "OnClickOpenPlayer");
    Open(game, "OnClickOpenPlayerSkin");
    const Vec3 farAway = CameraPosition();
    Open(game, "EnableRotation");
    EXPECT_GT(CameraPosition().z, farAway.z + 1);
    game.Drag({400, kCarouselY}, {600, kCarouselY}, 30);
    game.Seconds(2);
    EXPECT_EQ(Carousel().SelectedIndex(), 0);
    // A drag to the right turns the yaw below zero, which reads as an angle under 360. After two
    // seconds the model is still turned, so it does not go back while the close-up lasts.
    EXPECT_GT(MiddleYaw(), 180);
    EXPECT_LT(MiddleYaw(), 300);

    // Switched off and on again without a pause, so the movements of camera and model are cut
    // short. They must still end exactly where they began.
    game.Click("DisableRotation");
    game.Click("EnableRotation");
    Open(game, "DisableRotation");
    // The remainder brings angles just under 360 close to zero, so 359.995 passes as well as
    // 0.005.
    EXPECT_NEAR(std::remainder(MiddleYaw(), 360), 0, 0.01);
    EXPECT_EQ(CameraPosition(), farAway);
}

TEST(Garage, LeavingAPageEndsTheCloseUp) {
    Game game;
    Open(game, "OnClickOpenPlayer");
    const Vec3 farAway = CameraPosition();
    // Each way out of the close-up goes through another page and ends on the vehicles again.
    const std::vector<std::vector<std::string>> detours{{"OnClickOpenPlayerUpgrades", "OnClickOpenPlayerCar"},
                                                        {"OnClickOpenPlayerSkin", "OnClickOpenPlayerCar"},
                                                        {"OnClickOpenIni", "OnClickOpenPlayer"}};
    for (const auto& detour : detours) {
        SCOPED_TRACE(detour[0]);
        Open(game, "EnableRotation");
        for (const std::string& button : detour) {
            Open(game, button);
            // The camera is not compared on the opening page, but everywhere else it must be back
            // at its distance.
            EXPECT_TRUE(game.Shows("Ini") || CameraPosition() == farAway);
        }
        const int before = Carousel().SelectedIndex();
        Browse(game, 1);
        // A drag moves the carousel once more instead of turning the model.
        EXPECT_EQ(Carousel().SelectedIndex(), before + 1);
        EXPECT_THAT(game.Buttons(), Contains("SelectVehicle"));
        const float yaw = MiddleYaw();
        game.Frames(10);
        EXPECT_NE(MiddleYaw(), yaw) << "it spins again";
    }
}

}  // namespace
}  // namespace test
