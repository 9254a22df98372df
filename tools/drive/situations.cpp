/*
 * Brings the game to a wanted state by tapping, driving and letting game time pass, then checks
 * that it got there. DriveUntil carries most of the waiting: it revives the car after each crash
 * and leaves the autopilot on when it returns. ReachMenu turns the autopilot off, so a caller who
 * wants to steer after a drive must do the same. The DriveInto functions don't start a run
 * themselves.
 */
#include "drive/situations.h"

#include <algorithm>
#include <array>

#include <fmt/format.h>

#include "engine/widgets/inspection.h"
#include "game/police/boss_manager.h"
#include "game/run/controller.h"
#include "game/run/game_attribute.h"
#include "game/run/game_controller.h"
#include "game/track/setting_material.h"

namespace drive {
namespace {

using namespace game;

// The buttons that lead toward the menu, the most direct first.
constexpr std::array kWaysOut{"OnDialogCancel",
                              "OpenRatingPanel",
                              "CloseRatingPanel",
                              "CloseFeedbackPanel",
                              "OnDialogDone",
                              "AnswerNo",
                              "CloseAdvert",
                              "Close",
                              "OnClickMMCloseNews",
                              "OnClickMMCloseBoxInfo",
                              "OnClickGPCloseConsumibles",
                              "OnClickOpenIni",
                              "OnClickGPHome",
                              "OnClickGPBack",
                              "OnClickGPPause"};

// The message lists the panels and buttons of the moment, which shows where the game got stuck.
void Require(const Driver& driver, bool reached, std::string_view what) {
    if (reached) return;
    throw DriveError(fmt::format("{} was not reached (panels: {}; buttons: {})", what, fmt::join(driver.Panels(), ", "),
                                 fmt::join(driver.Buttons(), ", ")));
}

bool CanClick(const Driver& driver, const std::string& handler) {
    return std::ranges::count(driver.Buttons(), handler) > 0;
}

// Makes one tap at most. The outer loop goes through kWaysOut, so its order decides and not that
// of the buttons on the screen: with Close and OnClickGPPause both reachable, Close is tapped.
void StepTowardMenu(Driver& driver) {
    const std::vector<VisibleButton> buttons = VisibleButtons();
    for (const char* handler : kWaysOut) {
        for (const VisibleButton& button : buttons) {
            if (button.reachable && button.handler == handler) return driver.Tap(button.point);
        }
    }
    // Reached when no listed button can be tapped; the middle of the screen is tried for these
    // panels instead.
    if (driver.Shows("Reward") || driver.Shows("InfoRecord") || driver.Shows("InfoMission")) {
        driver.Tap(Vec2(App().screen) * 0.5f);
    }
}

bool IsInTunnel() {
    return GameController::Instance()->GetPlayerController()->IsTunnel();
}

}  // namespace

void ClickWhenReachable(Driver& driver, const std::string& handler, int nth) {
    // The outcome is ignored: after 3 seconds the click is tried anyway, and it is left to Click
    // to deal with a missing button.
    driver.RunUntil([&] { return std::ranges::count(driver.Buttons(), handler) >= nth; }, 3);
    driver.Click(handler, nth);
}

void ReachMenu(Driver& driver) {
    const auto isThere = [&driver] {
        // Ini has to be the only panel, so a menu with a dialog over it doesn't count.
        return driver.Panels() == std::vector<std::string>{"Ini"} && CanClick(driver, "OnClickPlay");
    };
    driver.SetBackground(false);
    // Lifts a finger that earlier commands may have left down.
    driver.Touch(TouchPhase::Ended, Vec2(0));
    // The tutorial has no way out but through.
    driver.SetAutopilot(true);
    // At half a second a turn this gives up after 300 seconds. The test comes first, so nothing is
    // tapped if the menu is already there.
    for (int turn = 0; turn < 600 && !isThere(); ++turn) {
        StepTowardMenu(driver);
        driver.Seconds(0.5f);
    }
    driver.SetAutopilot(false);
    Require(driver, isThere(), "the main menu");
}

void StartRun(Driver& driver) {
    ClickWhenReachable(driver, "OnClickPlay");
    Require(driver, driver.RunUntil([] { return GameController::Instance()->PlayerIsRunning(); }, 20), "the run");
    driver.Frames(2);
}

bool DriveUntil(Driver& driver, const std::function<bool()>& condition, float seconds) {
    // One deadline covers the whole call, so a revival doesn't buy more time: after a crash 10
    // seconds into 60, about 50 are left.
    const float deadline = GameTime() + seconds;
    driver.SetAutopilot(true);
    while (driver.RunUntil([&] { return driver.Shows("SaveMe") || condition(); }, deadline - GameTime())) {
        // If a crash and the condition come together, the revival goes first and the condition is
        // tested again afterwards.
        if (!driver.Shows("SaveMe")) return true;
        // The price is added before the click that spends it, so a revival doesn't depend on the
        // profile's money.
        GameAttribute::Instance()->bill += GameController::Instance()->GetSaveMeCost();
        ClickWhenReachable(driver, "OnClickGPSaveMe");
    }
    return false;
}

void KeepDriving(Driver& driver, float seconds) {
    DriveUntil(
        driver, [] { return false; }, seconds);
}

void DriveIntoTheme(Driver& driver, int theme) {
    while (driver.Theme() != theme) {
        // The loop waits for any change of theme, not for the wanted one, and goes round again
        // until the wanted one turns up.
        const int from = driver.Theme();
        driver.Set("PatternSystem.themeTime", "-1000");
        Require(driver,
                DriveUntil(
                    driver, [&] { return driver.Theme() != from; }, 120),
                "another theme");
        // A crash may take the tunnel away.
        DriveUntil(driver, IsInTunnel, 30);
        // Only this wait is required. If no tunnel came, the one before runs out its 30 seconds
        // and this one is met at once.
        Require(driver,
                DriveUntil(
                    driver, [] { return !IsInTunnel(); }, 120),
                "the end of the tunnel");
        KeepDriving(driver, 2);
    }
}

void DriveIntoNight(Driver& driver, bool rain) {
    SettingMaterial& shading = *SettingMaterial::Instance();
    // Long enough for the night to last through the driving below. It isn't set back afterwards.
    shading.nightDuration = 1e6;
    if (!shading.IsNight()) driver.Set("SettingMaterial.nightTime", "0.01");
    Require(driver,
            DriveUntil(
                driver, [&shading] { return shading.IsNight(); }, 60),
            "the night");
    KeepDriving(driver, 0.5f);
    shading.nightMode = rain ? SettingMaterial::Weather::Rain : SettingMaterial::Weather::Snow;
    shading.EnableWeather();
    KeepDriving(driver, 4);
}

void DriveIntoBossFight(Driver& driver) {
    // The condition below tests Instance() before using it, so the wait also holds while there is
    // no boss manager.
    driver.Set("BossManager.timeSinceLastBossAppearance", "1000");
    // A boss that is due waits for a tunnel to pass before it shows.
    Require(driver,
            DriveUntil(
                driver, [] { return BossManager::Instance() && BossManager::Instance()->BossHasAppeared(); }, 120),
            "a boss fight");
}

}  // namespace drive
