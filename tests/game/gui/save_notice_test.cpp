/*
 * Makes writes of the preferences fail and checks what the player is told, what happens to the
 * money and when saving resumes. BreakTheDisk switches the failure on and off in the middle of a
 * test, after the Game is built, so the profile itself loads normally. ShowsText gives the
 * player's view, while Saved reads what has reached the store; comparing the two shows what is
 * held in memory.
 */
#include "game/gui/save_notice.h"

#include <gtest/gtest.h>

#include "engine/storage/preferences.h"
#include "game/shop/shop_character.h"
#include "support/game.h"

namespace test {
namespace {

using namespace game;

// A probe that returns true makes the write count as failed; an empty probe lets writes through
// again.
void BreakTheDisk(bool broken) {
    if (broken) {
        Prefs().SetWriteProbe([](int) { return true; });
    } else {
        Prefs().SetWriteProbe({});
    }
}

TEST(SaveNotice, TellsOverEveryScreenThatProgressCantBeSavedAndThatNothingWasBought) {
    struct Case {
        const char* language;
        const char* notBought;
        const char* cantSave;
        const char* savedAgain;
    };
    for (const Case& each :
         {Case{"en", "Nothing was bought, as it couldn't be saved: the disk reports an error.",
               "Your progress can't be saved: the disk reports an error.", "Your progress is being saved again."},
          Case{"es", "No se ha comprado nada, porque no se podía guardar: el disco da un error.",
               "Tu progreso no se puede guardar: el disco da un error.", "Tu progreso vuelve a guardarse."}}) {
        SCOPED_TRACE(each.language);
        Game game(Veteran().WithLanguage(each.language).With("Coin", 5000));
        game.Click("OnClickOpenShop");
        BreakTheDisk(true);
        game.Click("OnClickMMBuyImpulse");
        game.Frames(1);
        EXPECT_TRUE(game.ShowsText(each.notBought));
        EXPECT_TRUE(game.ShowsText("5000"));
        // The purchase must be undone as a whole: no impulse in memory, and the coins unchanged
        // both on screen and in the store.
        EXPECT_EQ(ShopCharacter::Instance()->GetImpulsesOwned(), 0);
        EXPECT_EQ(game.Saved("Coin"), 5000);

        // The message about the purchase gives way to the lasting one, which stays up across a
        // change of screen.
        game.Seconds(5);
        EXPECT_FALSE(game.ShowsText(each.notBought));
        EXPECT_TRUE(game.ShowsText(each.cantSave));
        game.Click("OnClickOpenIni");
        EXPECT_TRUE(game.ShowsText(each.cantSave));

        // The game keeps trying, and says when it works again.
        BreakTheDisk(false);
        game.Seconds(5);
        EXPECT_TRUE(game.ShowsText(each.savedAgain));
        game.Seconds(4);
        EXPECT_FALSE(game.ShowsText(each.savedAgain));
        game.Click("OnClickOpenShop");
        game.Click("OnClickMMBuyImpulse");
        EXPECT_EQ(game.Saved("Impulse"), 1);
    }
}

TEST(SaveNotice, KeepsOffTheRoadOnceSeenWhileTheRunsLootWaitsInMemoryUntilThereIsRoom) {
    Game game(Veteran().With("Coin", 100));
    BreakTheDisk(true);
    game.StartRun();
    EXPECT_TRUE(game.ShowsText("can't be saved"));
    game.Seconds(5);
    EXPECT_FALSE(game.ShowsText("can't be saved")) << "not for the whole run";
    // Loot of 40 on top of the stored 100. The store still holds 100 after the run, and 140 once
    // writing works, so the 40 must have been kept in memory meanwhile.
    game.Set("GameAttribute.coin", "40");

    game.CrashHeadOn();
    game.FinishRun();
    EXPECT_TRUE(game.ShowsText("can't be saved"));
    EXPECT_EQ(game.Saved("Coin"), 100);
    BreakTheDisk(false);
    game.Seconds(5);
    EXPECT_EQ(game.Saved("Coin"), 140);
}

}  // namespace
}  // namespace test
