// Plays the game and takes a picture of every screen and situation, for judging by eye.

#include <cstdlib>

#include <fmt/format.h>

#include "drive/scratch_profile.h"
#include "drive/situations.h"
#include "engine/core/log.h"
#include "engine/storage/preferences.h"
#include "engine/text/localization.h"
#include "game/gui/gui_controller.h"
#include "game/gui/panel.h"
#include "game/run/controller.h"
#include "game/run/game_controller.h"
#include "game/track/building.h"

namespace {

using namespace drive;
using namespace game;

// Looked up afresh at each call, so nobody keeps a reference from one run to the next. Neither
// pointer is checked: call it only once the game has a player controller.
Controller& Car() {
    return *GameController::Instance()->GetPlayerController();
}

class Sitting {
public:
    // The driver's options come from a lambda run on the spot, because they start from what the
    // profile gives and then have the size and language replaced.
    Sitting(std::filesystem::path folder, int height, const std::string& language, bool veteran = true,
            std::uint64_t seed = 1)
        : folder(std::move(folder)), profile(veteran), driver([&] {
              Driver::Options options = profile.Options(seed);
              // Portrait, 9 to 16, in whole pixels: a height of 1920 gives a width of 1080, and
              // 1000 gives 562, the half being dropped.
              options.size = {height * 9 / 16, height};
              options.languages = {language};
              return options;
          }()) {
        // The parameter of the same name has been moved from by now, hence the member. A folder
        // that already exists is no error, so several sittings can share one.
        std::filesystem::create_directories(this->folder);
    }

    // After a second for things to slide in, unless told otherwise.
    void Take(const std::string& name, float afterSeconds = 1) {
        driver.Seconds(afterSeconds);
        driver.Shot(folder / (name + ".png"));
    }

    void Visit(const std::string& handler, const std::string& name) {
        ClickWhenReachable(driver, handler);
        Take(name);
    }

    // Puts eight pictures on one sheet, four across and two down, in reading order. The game runs
    // on by framesApart after each, so a value of 24 covers 192 frames in all.
    void TakeStrip(const std::string& name, int framesApart) {
        constexpr int kPictures = 8;
        Image strip;
        for (int i = 0; i < kPictures; ++i) {
            const Image& picture = driver.Picture();
            // The sheet can only be made once the first picture has told its size: pictures of
            // 1080 by 1920 need one of 4320 by 3840.
            if (i == 0) strip = Image(picture.width * kPictures / 2, picture.height * 2);
            // Column is the remainder and row the quotient by four, so picture 5 lands in the
            // second column of the second row.
            strip.Paste(picture, picture.width * (i % (kPictures / 2)), picture.height * (i / (kPictures / 2)));
            driver.Frames(framesApart);
        }
        strip.SavePng(folder / (name + "_strip.png"));
    }

    void DriveTo(const std::string& what, const std::function<bool()>& condition) {
        // Giving up throws, which ends the whole program by way of main, so a missing situation
        // can't pass unnoticed.
        if (!DriveUntil(driver, condition, 900)) throw DriveError("the drive never came to " + what);
    }

    // At the first moment after that many seconds of driving when the car has been well, and in the open, for a while.
    void TakeDriving(const std::string& name, float afterSeconds) {
        KeepDriving(driver, afterSeconds);
        // Moved forward at each check that finds the car not running, under physics or in a
        // tunnel, so the three seconds must be unbroken: a tunnel left at 50 allows a picture just
        // after 53.
        float calmSince = GameTime();
        DriveTo("a calm moment", [&] {
            if (!GameController::Instance()->PlayerIsRunning() || Car().PhysicsEnabled() || Car().IsTunnel())
                calmSince = GameTime();
            return GameTime() - calmSince > 3;
        });
        // No further wait, or the calm moment just found could be over.
        Take(name, 0);
    }

    std::filesystem::path folder;
    // Must stay declared before the driver: members are built in this order, and the driver's
    // options are read from the profile. The driver is also destroyed first, while the profile
    // still exists.
    ScratchProfile profile;
    Driver driver;
};

void Menus(Sitting&& sitting) {
    Driver& driver = sitting.driver;
    sitting.Take("loader", 0.06f);
    ReachMenu(driver);
    sitting.Take("menu", 4);
    using Pages = std::initializer_list<std::pair<const char*, const char*>>;
    // Pages within a group are visited one from another, without going back to the menu between
    // them, so their order matters. Only a finished group returns there.
    for (const Pages pages : {Pages{{"OnClickOpenPlayer", "garage_vehicles"},
                                    {"OnClickOpenPlayerSkin", "garage_skins"},
                                    {"OnClickOpenPlayerUpgrades", "garage_upgrades"}},
                              Pages{{"OnClickOpenMission", "missions"},
                                    {"OnClickOpenMissionDaily", "missions_daily"},
                                    {"OnClickOpenMissionCollect", "missions_weekly"}},
                              Pages{{"OnClickOpenShop", "shop"},
                                    {"OnClickOpenShopBox", "shop_box"},
                                    {"OnClickMMOpenBoxInfo", "shop_box_contents"}},
                              Pages{{"OnClickOpenOptions", "options"}, {"OnClickOMLeaderboard", "leaderboard"}}}) {
        for (const auto& [handler, name] : pages) sitting.Visit(handler, name);
        ReachMenu(driver);
    }
    // Screens made in data alone, which the tour above can't know of.
    GUIController& screens = *GUIController::Instance();
    for (const game::Panel* panel : screens.PanelsMadeInData()) {
        screens.OpenPanel(panel->name);
        sitting.Take("screen_" + panel->name);
        ReachMenu(driver);
    }
    sitting.Visit("OnClickMMFreeBox", "advert");
    driver.Until("Reward");
    sitting.Take("box_closed");
    // The middle of a screen of 1080 by 1920, given the same way whatever height the sitting has.
    driver.Tap({540, 960});
    sitting.Take("box_open", 3);
    ReachMenu(driver);

    driver.Press(Key::Back);
    sitting.Take("dialog");
    ReachMenu(driver);
    driver.Set("RateMePanel._currentState", "SHOWING");
    sitting.Take("rating");
    ReachMenu(driver);
    Prefs().SetText("BundleVersion", "0.9");
    sitting.Take("news", 2);

    // What the player is told while nothing can be saved.
    ReachMenu(driver);
    // Stored before the probe goes in, while writes still work.
    Prefs().SetInt("Coin", 100'000);
    Prefs().SetWriteProbe([](int) { return true; });
    ClickWhenReachable(driver, "OnClickOpenShop");
    sitting.Visit("OnClickMMBuyImpulse", "save_refused");
    sitting.Take("save_failing", 5);
    // Later sittings run in the same process, so the probe must not outlast this one.
    Prefs().SetWriteProbe({});
}

void RunScreens(Sitting&& sitting) {
    Driver& driver = sitting.driver;
    ReachMenu(driver);
    StartRun(driver);
    sitting.Take("hud");
    sitting.Visit("OnClickGPOpenConsumibles", "consumables");
    ClickWhenReachable(driver, "OnClickGPCloseConsumibles");
    KeepDriving(driver, 40);
    sitting.Visit("OnClickGPPause", "pause");
    ClickWhenReachable(driver, "OnClickGPResume");
    sitting.Take("count_down", 0.5f);
    // With nobody steering, the run comes to its end by itself.
    driver.SetAutopilot(false);
    driver.Until("SaveMe", 300);
    sitting.Take("save_me");
    // The offer is left unanswered here, which lets the run finish; the second run below accepts
    // it.
    driver.Until("InfoRecord");
    sitting.Take("record", 2);
    // Which of these appear depends on how the run went, so each tap is followed by a look, and a
    // picture is taken only of what is there.
    for (const char* popup : {"Reward", "InfoMission"}) {
        driver.Tap({540, 960});
        driver.Seconds(1);
        if (driver.Shows(popup)) sitting.Take(fmt::format("after_run_{}", popup));
    }
    while (!driver.RunUntil([&driver] { return driver.Shows("Score"); }, 1)) driver.Tap({540, 960});
    sitting.Take("score", 5);
    ReachMenu(driver);

    StartRun(driver);
    driver.Until("SaveMe", 300);
    ClickWhenReachable(driver, "OnClickGPSaveMe");
    // Gives the accepted offer time to leave the screen, so that the next wait finds a new one and
    // not the old.
    driver.Seconds(2);
    driver.Until("SaveMe", 300);
    sitting.Take("save_me_paid", 0.5f);
}

void Tutorial(Sitting&& sitting) {
    Driver& driver = sitting.driver;
    driver.Until("Play");
    const GameController& race = *GameController::Instance();
    for (const auto& step : race.tutorialSteps) {
        // Steps without a hint have nothing to picture.
        if (!step.gui) continue;
        sitting.DriveTo("a step of the tutorial", [&] { return race.IsAtTutorialStep(step.GetId()); });
        driver.SetAutopilot(false);
        if (!driver.RunUntil([&step] { return step.gui->IsActive(); }, 60)) throw DriveError("a hint never showed");
        sitting.Take("tutorial_" + step.GetId(), 0.35f);
    }
}

void Themes(const std::filesystem::path& folder, int height) {
    // The first sitting tells how many themes there are.
    for (int theme = 0, themes = 1; theme < themes; ++theme) {
        Sitting sitting(folder, height, "en");
        ReachMenu(sitting.driver);
        themes = sitting.driver.ThemeCount();
        StartRun(sitting.driver);
        sitting.driver.Set("SettingMaterial.dayNight", "false");
        // Keeps a boss out of the street pictures.
        sitting.driver.Set("BossManager.bossAppearanceProbability", "0");
        KeepDriving(sitting.driver, 24);
        DriveIntoTheme(sitting.driver, theme);
        // Set only once the wanted theme is reached, since the drive there needs themes to change.
        // From here on the theme must hold through both the day and the night picture.
        sitting.driver.Set("PatternSystem.themeMinTime", "9000");
        sitting.driver.Set("PatternSystem.themeMaxTime", "9000");
        sitting.TakeDriving(fmt::format("theme_{}_day", theme), 1);
        sitting.driver.Set("SettingMaterial.dayNight", "true");
        DriveIntoNight(sitting.driver, theme != 2);
        sitting.TakeDriving(fmt::format("theme_{}_night", theme), 0);
    }
}

// Measured along z from the car, both ends excluded: with the car at 100, a crossing at 111
// counts, while one at 100 or 112 doesn't.
bool IsCrossingAhead() {
    return std::ranges::any_of(FindAll<Building>(), [](const Building* building) {
        const float ahead = building->Owner().Position().z - Car().Owner().Position().z;
        return building->typeBuilding == Building::TypeBuilding::Cross && ahead > 0 && ahead < 12;
    });
}

void Action(Sitting&& sitting) {
    Driver& driver = sitting.driver;
    ReachMenu(driver);
    driver.Set("SettingMaterial.dayNight", "false");
    sitting.Visit("OnClickPlay", "intro");
    sitting.TakeStrip("intro", 24);
    sitting.DriveTo("the run", [] { return GameController::Instance()->PlayerIsRunning(); });
    sitting.Take("chase", 3);
    // Let go first, so that the swipe is the only input while the strip is taken.
    driver.SetAutopilot(false);
    driver.Perform(Gesture::SwipeUp);
    sitting.TakeStrip("jump", 13);

    sitting.DriveTo("a ramp", [] { return Car().IsRamp(); });
    sitting.TakeStrip("ramp", 10);
    sitting.DriveTo("a crossing", IsCrossingAhead);
    sitting.Take("crossing", 0);
    sitting.DriveTo("level ground", [] { return Car().IsGrounded() && !Car().IsRamp(); });
    GameController::Instance()->raceTapTurbo = 1;
    driver.Perform(Gesture::DoubleTap);
    sitting.Take("nitro");
    DriveIntoBossFight(driver);
    sitting.Take("boss", 9);
    sitting.DriveTo("a tunnel", [] { return Car().IsTunnel(); });
    sitting.Take("tunnel");

    driver.SetAutopilot(false);
    // Physics taking over the car is the sign of a crash, the same state that TakeDriving waits to
    // be clear of.
    driver.RunUntil([] { return Car().PhysicsEnabled(); }, 300);
    sitting.TakeStrip("crash", 12);
}

}  // namespace

int main(int argc, char** argv) try {
    // The arguments are read only when there are exactly two; a wrong count and a height that
    // isn't a whole number both end up as an empty value.
    const auto height = argc == 3 ? Data::Scalar(argv[2]).TryInteger() : std::nullopt;
    if (!height || *height < 160 || *height > 1920) throw DriveError("usage: breakaway-gallery FOLDER HEIGHT");
    const std::filesystem::path folder = argv[1];
    const int pixels = static_cast<int>(*height);
    for (const std::string& language : LanguageCodesIn(app::DefaultDataFolder())) {
        // Each sitting is a temporary that ends with its statement, so every tour starts from its
        // own profile and driver.
        Menus({folder / language, pixels, language});
        RunScreens({folder / language, pixels, language});
        // The only tour with a profile that isn't a veteran's, as it needs the tutorial to play.
        Tutorial({folder / language, pixels, language, false});
    }
    Themes(folder / "street", pixels);
    Action({folder / "street", pixels, "en"});
    return EXIT_SUCCESS;
} catch (const std::exception& error) {
    LogError("{}", error.what());
    return EXIT_FAILURE;
}
