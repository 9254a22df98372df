/*
 * Checks how the purchases catalogue is read from its asset, how it keeps vehicle levels and
 * unlocks in the saved record, and which catalogues it refuses. Each test writes a small catalogue
 * into its own sandbox before it first asks for the manager, because the data is read from those
 * files. The saved record is then compared with what the vehicle object itself reports, as the two
 * may differ on purpose.
 */
#include <gmock/gmock.h>

#include "engine/storage/preferences.h"
#include "game/foundation/game_data.h"
#include "game/foundation/purchases_manager.h"
#include "game/services/app_event_handler_data.h"
#include "support/game.h"

namespace test {
namespace {

using namespace game;
using Purchases::PurchasesManager;

void WriteCatalogue(const Sandbox& sandbox, int secondPosition = 0) {
    sandbox.Write("assets/Purchases Manager.yaml", R"(
characters: [{id: plain}]
vehicles:
  - {id: cart, shopInfo: {IndexInShop: 1}, nitroMinLevel: 2, nitroMaxLevel: 6}
  - {id: limo, price: 2.5, currency: Buck, achievementId: Big_Car, shopInfo: {IndexInShop: )" +
                                                       std::to_string(secondPosition) + "}}");
}

TEST(Catalogue, KeepsLevelsWithinBoundsAndRepairsTheRecordAfterAnUpdate) {
    Sandbox sandbox;
    WriteCatalogue(sandbox);
    Purchases::VehicleData& cart = PurchasesManager::Instance()->Vehicles()[0];
    cart.Init(0);
    EXPECT_EQ(GameData::LoadNitroLevel(0), 2);

    GameData::SaveTutorial(false);
    // 14 lies above the cart's maximum of 6. The vehicle shows 6 at once while the record keeps
    // 14, and the record is rewritten only after the stored bundle version differs from the
    // current one.
    GameData::SaveNitroLevel(14, 0);
    cart.Init(0);
    EXPECT_EQ(cart.NitroLevel(), 6);
    EXPECT_EQ(GameData::LoadNitroLevel(0), 14);

    GameData::SaveBundleVersion("0.1");
    cart.Init(0);
    EXPECT_EQ(GameData::LoadNitroLevel(0), 6);
}

TEST(Catalogue, StoresAndReportsAnUnlockAsAsked) {
    Sandbox sandbox;
    WriteCatalogue(sandbox);
    PurchasesManager& catalogue = *PurchasesManager::Instance();
    std::vector<std::string> events;
    App().OnTrace.Add([&events](const std::string& event) { events.push_back(event); });
    catalogue.OnVehicleUnlocked.Add([&events] { events.emplace_back("unlocked"); });

    catalogue.UnlockVehicle("Limo", true, true);
    // Stores the box flag of entry 1 and leaves its car flag unset. That flag is stored only by
    // the later call with the exact id "limo".
    catalogue.UnlockCarBox(1);
    EXPECT_TRUE(catalogue.GetVehicleById("limo")->IsUnlocked());
    EXPECT_TRUE(GameData::LoadUnlockCarBox(1));
    EXPECT_FALSE(GameData::LoadUnlockCar(1));

    catalogue.UnlockVehicle("limo", true, true);
    EXPECT_TRUE(GameData::LoadUnlockCar(1));
    EXPECT_THAT(events, testing::ElementsAre("unlocked", "analytics pur_2_Characters_limo|2.5|Buck", "unlocked"));
    // The handler refers to the local list of events, so it is dropped before that list goes out
    // of scope.
    App().OnTrace = {};
}

TEST(Catalogue, RefusesTwoEntriesInOnePlaceOfTheCarousel) {
    Sandbox sandbox;
    WriteCatalogue(sandbox, 1);
    EXPECT_THROW(PurchasesManager(), DataError);
}

TEST(Catalogue, RefusesAnEntryThatNoTextNames) {
    Sandbox sandbox;
    WriteCatalogue(sandbox);
    // Names the first vehicle only. Terms count from 01, so the limo, at index 1, looks for
    // CARS/CAR_02 and finds nothing.
    sandbox.Write("texts/en.po",
                  LanguageFile("en", "English", 1, {{"CARS/CAR_01", "Cart"}, {"SKINS/SKIN_01", "Plain"}}));
    EXPECT_THAT([] { PurchasesManager(); }, testing::ThrowsMessage<DataError>(
                                                testing::HasSubstr(":5: this entry is named by the term CARS/CAR_02")));
}

TEST(Edition, GivesAchievementsItsBundleIdInLowerCase) {
    Sandbox sandbox;
    WriteCatalogue(sandbox);
    sandbox.Write("assets/AppEventHandlerData.yaml", "bundleIdAndroid: org.Example.Dash");
    EXPECT_EQ(PurchasesManager::Instance()->Vehicles()[1].AchievementBundle(), "org.example.dash.big_car");
    EXPECT_EQ(AppEventHandlerData::Instance()->BundleVersion(), "1.0.0");
}

}  // namespace
}  // namespace test
