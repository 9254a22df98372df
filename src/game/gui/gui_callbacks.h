#pragma once

#include "game/prelude.h"

namespace game {

class GUIController;

// What the buttons do. A handler is named OnClick + area + action, where the area is MM (main menu, garage and shop),
// GP (a run), OM (options) or nothing (a change of screen or tab). Nearly all ignore a tap while the street is loading.
class GUICallbacks : public Component, public Singleton<GUICallbacks> {
public:
    void Describe(Fields& fields) override;

    // False for the tap that has just opened a screen, so that it doesn't also reach the tab now under the finger.
    bool IsCorrectTouch() const;
    bool ClicOnDownbarIni() const;

    // Main menu and news.
    void OnClickPlay();
    void OnClickOpenIni();
    void OnClickOpenPlayer();
    void OnClickOpenMission();
    void OnClickOpenShop();
    void OnClickOpenShopIni();
    void OnClickOpenOptions();
    // Any screen, by the PanelLink beside the button; a screen made in data alone opens and closes with this.
    void OnClickOpenPanel();
    void OnClickMMCloseNews();
    void OnClickMMFreeBox();
    void OnClickMail();

    // Garage.
    void OnClickOpenPlayerCar();
    void OnClickOpenPlayerSkin();
    void OnClickOpenPlayerUpgrades();
    void OnClickMMBuyCar();
    void OnClickMMBuySkin();

    // Missions.
    void OnClickOpenMissionGP();
    void OnClickOpenMissionDaily();
    void OnClickOpenMissionCollect();
    void OnClickMMBuyMission();

    // Shop.
    void OnClickOpenShopConsum();
    void OnClickOpenShopBox();
    void OnClickMMBuyImpulse();
    void OnClickMMBuyShield();
    void OnClickMMBuyFullMultiply();
    void OnClickMMBuyBox();
    void OnClickMMOpenBoxInfo();
    void OnClickMMCloseBoxInfo();

    // Options.
    void OnClickSound();
    void OnClickOMLeaderboard();
    // The answer to the question whether to sign in.
    void OnDialogComplete(bool result);

    // During a run.
    void OnClickGPPause();
    void OnClickGPResume();
    void OnClickGPSuspend();
    void OnClickGPResumeSuspend();
    void OnClickGPOpenConsumibles();
    void OnClickGPCloseConsumibles();
    void OnClickGPUseImpulse();
    void OnClickGPBuyImpulse();
    void OnClickGPUseShield();
    void OnClickGPBuyShield();
    void OnClickGPUseFullMultiply();
    void OnClickGPBuyFullMultiply();

    // Save-me and the end of a run.
    void OnClickGPSaveMe();
    void OnClickGPSaveMeVideo();
    void OnGPSaveMeVideoComplete();
    void OnClickGPHome();
    void OnClickGPBack();
    void OnClickGPShare();

private:
    void OnCreate() override { Register(this); }
    void DescribeRun(Fields& fields);
    void OpenFromDownBar(void (GUIController::*open)());
    Routine doSaveMe();

    float clicIniDB = 0;  // when a button of the bottom bar last opened a screen
};

}  // namespace game
