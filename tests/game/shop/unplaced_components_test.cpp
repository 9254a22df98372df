// Components that no shipped scene carries.

#include <gtest/gtest.h>

#include "engine/scene/fields.h"
#include "support/sandbox.h"

namespace test {
namespace {

using namespace engine;

// The button is hidden at first in both cases. Offline it waits just as many frames, so its
// absence isn't a matter of time.
TEST(FreeGameDisplay, ShowsItsButtonAfterAMomentAndOnlyOnline) {
    for (const bool online : {true, false}) {
        Sandbox box;
        box.folder.Write("settings.yaml", online ? "phone: {online: true}" : "phone: {online: false}");
        box.Load("[{name: Menu, FreeGameDisplay: {bttFreeGame: More}}, {name: More}]");
        box.Frames();
        EXPECT_FALSE(box["More"].IsActive());
        box.Frames(300);
        EXPECT_EQ(box["More"].IsActive(), online);
    }
}

// Car 0 keeps its own price of 7. Car 1 isn't in the sheet at all, so it is added and takes the
// general 50.
TEST(UpgradesCost, FillsOnlyTheBlanksOfItsWorksheet) {
    Sandbox box;
    box.Load("- {name: Sheet, UpgradesCost: {cars: [{nitroLevels: [{price: 7}]}], genericNitroLevels: [{price: 50}]}}");
    box.Frames();
    // Writes the component's fields back out as data, so the test sees the filled sheet without
    // access to its members.
    const Data sheet = Fields::Of(*box["Sheet"].Components().front()).Write();
    const auto priceOf = [&sheet](int car) {
        return sheet["cars"].Items().at(car)["nitroLevels"].Items().at(0)["price"].Integer();
    };
    EXPECT_EQ(priceOf(0), 7);
    EXPECT_EQ(priceOf(1), 50);
}

// The second scene is empty, so whatever is found afterwards was carried over from the first.
TEST(PersistentObject, SurvivesASceneLoad) {
    Sandbox box;
    box.Load("[{name: Kept, PersistentObjectTrhoughScenes: {}}, {name: Dropped}]");
    box.Frames();
    box.Load("[]");
    EXPECT_TRUE(FindObject("Kept"));
    EXPECT_FALSE(FindObject("Dropped"));
}

}  // namespace
}  // namespace test
