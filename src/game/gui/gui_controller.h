#pragma once

// The screen manager: everything drawn over the 3D scene.
//
// There is no screen stack and no "current screen". A screen is a panel switched on after SetAllPanelsActiveIf(false)
// has switched every panel off; an overlay is a panel switched on over whatever is there. Which panel objects are
// active is the whole state. The panels describe themselves (panel.h), and the screen manager finds them as the scene
// starts; the fields panelIni and its neighbours are views onto what it found. Each group below has its own source
// file, and its own layout in scenes/gameplay/gui/.

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/widgets/widget.h"
#include "game/prelude.h"
#include "game/shop/shop_character.h"

namespace engine {
class Blur;
class Button;
class Camera;
class Label;
class ProgressBar;
class Sprite;
class Text3D;
class Tween;
class TweenPosition;
}  // namespace engine

namespace game {

class GUIWait;
class Panel;
namespace Purchases {
enum class CurrencyType;
}

class GUIController : public Component, public Singleton<GUIController> {
public:
    enum class RewardType { Box, Collect, DailyMission };
    using LoadScreenDisappearedEventHandler = Event<>::Callback;

    struct PowerUpAnchor {
        AnchorPoint topAnchor;
        AnchorPoint bottomAnchor;
    };

    // The layer of the vehicles on show in the garage.
    static constexpr int playerLayer = 10;

    Event<> OnLoadScreenDisappeared;
    // Raised whenever the reward panel closes, whatever it showed.
    Event<> OnPlayerOpenedBox;

    void Describe(Fields& fields) override;

    // What is shown: the panel is active in the hierarchy.
    bool IsPanelIni() const { return panelIni->IsActive(); }
    bool IsPanelPlayer() const { return panelPlayer->IsActive(); }
    bool IsPanelCar() const { return panelCar->IsActive(); }
    bool IsPanelSkin() const { return panelSkin->IsActive(); }
    bool IsPanelUpgrades() const { return panelUpgrades->IsActive(); }
    bool IsPanelMission() const { return panelMission->IsActive(); }
    bool IsPanelMissionGP() const { return panelMissionGP->IsActive(); }
    bool IsPanelMissionDaily() const { return panelMissionDaily->IsActive(); }
    bool IsPanelMissionCollect() const { return panelMissionCollect->IsActive(); }
    bool IsPanelShop() const { return panelShop->IsActive(); }
    bool IsPanelBuyConsum() const { return panelBuyConsum->IsActive(); }
    bool IsPanelBuyBox() const { return panelBuyBox->IsActive(); }
    bool IsPanelBuyBoxInfo() const { return panelBuyBoxInfo->IsActive(); }
    bool IsPanelOptions() const { return panelOptions->IsActive(); }
    bool IsPanelNews() const { return panelNews->IsActive(); }
    bool IsPanelRateMe() const { return panelRateMe->IsActive(); }
    bool IsPanelPlay() const { return panelPlay->IsActive(); }
    bool IsPanelPause() const { return panelPause->IsActive(); }
    bool IsPanelSaveMe() const { return panelSaveMe->IsActive(); }
    bool IsPanelScore() const { return panelScore->IsActive(); }
    bool IsPanelConsumibles() const { return panelConsumibles->IsActive(); }
    bool IsPanelReward() const { return panelReward->IsActive(); }
    bool IsPanelInfoMission() const { return panelInfoMission->IsActive(); }
    bool IsPanelInfoRecord() const { return panelInfoRecord->IsActive(); }
    bool IsPanelDialog() const { return panelDialog->IsActive(); }
    bool IsPanelWait() const;
    bool PlayerIsOnPremiunScreen() const { return IsPanelReward() || IsPanelShop(); }
    std::string GetActivePanelName() const;

    // Every panel of the scene, in the order of the scene.
    const std::vector<Ref<Panel>>& Panels() const { return panels; }
    // Null when there is none of that name.
    const Panel* FindPanel(std::string_view name) const;
    // The panels that the game has no code of its own for, such as a screen made in data alone.
    std::vector<const Panel*> PanelsMadeInData() const;
    // As a screen: through the game's own opener of that panel where it has one, else by the screen rule, then the
    // panel on, named for analytics. Does nothing for an unknown name.
    void OpenPanel(std::string_view name);

    // Shared by every screen.
    void SetAllPanelsActiveIf(bool shown);
    void HideAll() { SetAllPanelsActiveIf(false); }
    void ShowAll() { SetAllPanelsActiveIf(true); }
    void Play();
    void SetSceneIni();
    void EnableBlur();
    void DisableBlur();
    bool IsBlurEnabled() const;
    void EnableCameraGUI3D();
    // Stands a model in front of the 3D GUI camera, over a point of the flat GUI.
    void Set3D(Vec3 point, Object& model) const;
    void SetTotalCoins(int amount);
    void SetTotalBills(int amount);
    void SetHighScore(int highScore);
    const std::string& OwnText();
    bool ShowRecordLabel() const { return showRecordLabel; }
    void SetShowRecordLabel(bool value) { showRecordLabel = value; }

    // Opening tweens. Each of these ignores a missing tween.
    void InitTweens();
    void DisableTweens();
    static void InitTweenFrom(TweenPosition* tween);
    static void InitTweenTo(TweenPosition* tween);
    static void DisableTween(TweenPosition* tween);
    static void PlayTween(Tween* tween);

    // Main menu, options and news.
    void OpenPanelIni();
    void Home();
    void OpenPanelNews();
    void ClosePanelNews();
    void OpenPanelOptions();
    void UpdateSoundBtt();
    void EnableMailBtt();
    void DisableMailBtt();
    void FreeBox();
    void EnableFreeBoxBtt();
    void DisableFreeBoxBtt();
    std::map<std::string, Object*> GetSocialButtons() const;
    std::map<std::string, Label*> GetSocialRewardLabels() const;
    void EnableAndroidGUI();
    void EnableiOSGUI();

    // Garage.
    void OpenPanelPlayer();
    void OpenPanelCar();
    void OpenPanelSkin();
    void OpenPanelOffers();
    static void setDownBarButtonSelected(Button& button);
    static void setDownBarButtonUnselected(Button& button);

    // Missions.
    void OpenPanelMission();
    void OpenPanelMissionGP(bool logScreen);
    void OpenPanelMissionDaily();
    void OpenPanelMissionCollect();
    void UpdateMissions();
    void UpdateDailyMission();
    void UpdateDailyMissionReward();
    void UpdateDailyMissionRewardMM();
    void UpdateDailyMissionRewardPause();
    void UpdateCollectMission();
    void UpdateDailyMissionGUI();
    void UpdateCollectMissionGUI();
    Routine EnableDMRewards();
    Routine EnableDM2Rewards();
    Routine EnableCollectAmounts();
    Routine ChangeMissionGroup();

    // Shop.
    void OpenPanelShop();
    void OpenPanelBuyConsum();
    void OpenPanelBuyBox();
    void OpenPanelBuyBoxInfo();
    void ClosePanelBuyBoxInfo();
    void InitSingleUseItemsCost();
    void SetImpulseCost(int amount, Purchases::CurrencyType priceType);
    void SetShieldCost(int amount, Purchases::CurrencyType priceType);
    void SetFullMultiplyCost(int amount, Purchases::CurrencyType priceType);
    void SetBoxCost(int amount, Purchases::CurrencyType priceType);
    void SetImpulseAmount(int amount);
    void SetShieldAmount(int amount);
    void SetFullMultiplyAmount(int amount);
    void ImpulseSpark();
    void ShieldSpark();
    void FullMultSpark();

    // Reward panel. A box comes with its prize when that was granted with what paid for the box; otherwise the box
    // draws it as it opens.
    void OpenPanelReward(RewardType type, std::optional<ShopCharacter::BoxItemInfo> granted = std::nullopt);
    void OpenPanelRewardBox();
    void OpenPanelRewardCL();
    void OpenPanelRewardDM();
    void OnPlayerTapsBoxRewardPanel();
    void CheckOpenBoxAnim();
    void UpdateBoxScreen();
    void CheckBoxAnimationEnded();
    void CheckGiveItems();
    void CheckCloseBoxScreen();
    void ClosePanelRewardBox();

    // The HUD of a run.
    void OpenPanelPlay();
    void StartPlaying();
    void StopPlaying();
    void TextAdd(const std::string& text, bool isCoins);
    void ShowScoreReward();
    void StartScoreX2();
    void EndScoreX2();
    void ShowRewardHud(bool daily, bool group, bool collect);
    void ShowSymbolsHud();
    void HideHud();
    void HighlightCoinIcon();
    void HighlightBillIcon();
    void HighlightCollectIcon();
    void ShowConsumiblesBtt();
    void HideConsumiblesBtt();
    bool IsShowingConsumiblesBtt() const { return showConsumibles->IsActive(); }
    bool allConsumiblesUsed() const;
    void OpenPanelConsumibles();
    void ClosePanelConsumibles();
    void EnablePauseBtt();
    void DisablePauseBtt();
    void EnableGo();
    void EnableTutorial();
    void DisableTutorial();
    void EnableTutorialBack();
    void DisableTutorialBack();
    void EnableTutorialText(const std::string& text);
    void DisableTutorialText();
    void OnTutorialFinished();

    // Pause, count-down and save-me.
    void Pause();
    void Resume(float count);
    void EnableCountDown();
    void AbortCountDown();
    bool IsCountDownEnabled() const { return countDownAnim->IsActive(); }
    bool IsResuming() const { return resuming; }
    void ResetResume();
    void SaveMeOn(float time);
    void SaveMeUpdate(float timeLeft);
    void SaveMeOff();

    // The end of a run.
    Routine EndRace();
    void OpenPanelScore();
    void OpenPanelInfoRecord();
    void ClosePanelInfoRecord();
    void CheckCloseInfoRecordScreen();
    void UpdateInfoRecordScreen();
    void OpenPanelInfoMission();
    void UpdateInfoMissions(bool missionGroupDone);
    Routine ChangeInfoMissionGroup();
    Routine ClosePanelInfoMission();
    void CheckCloseInfoMissionScreen();
    void UpdateInfoMissionScreen();

    // Dialog and wait overlay. An empty `no` makes a dialog with one button.
    void OpenPanelDialog(const std::string& title, const std::string& message, const std::string& yes,
                         const std::string& no);
    void ClosePanelDialog();
    void OpenPanelWait();
    void ClosePanelWait();

    // Cameras and panels; the panels are found by their Panel, not set by data.
    Ref<Object> cameraScore, cameraShop, cameraItemBox;
    Ref<Camera> cameraGUI, cameraGUI3D;
    Ref<Object> panelIni, panelPlayer, panelMission, panelShop, panelPlay, panelSaveMe, panelPause, panelScore;
    Ref<Object> panelOptions, panelReward, panelInfoMission, panelInfoRecord, panelNews, panelDialog;
    Ref<Object> rateMe, panelRateMe;
    std::vector<Ref<Label>> totalCoins, totalBills;
    std::string downBarNormalButtonSpriteName = "button_dawn_bar";
    std::string downBarActiveButtonSpriteName = "button_dawn_bar_active";

    // Main menu and options.
    Ref<Object> mailButton, facebookButton, twitterButton, googlePlusButton;
    Ref<Button> freeBoxButton;
    Ref<Label> freeBoxFirstText, freeBoxText, playLabel, facebookRw, twitterRw;
    Ref<Text3D> highscore3D, highscore3D_back;
    Ref<Object> soundBttMM, soundBttGP;  // each with the children "ON" and "OFF"
    Ref<Object> soundOptions, rankingOptions, rateUsOptions, leaderboardText;

    // Garage.
    Ref<Object> panelCar, panelSkin, panelUpgrades;
    Ref<Button> buyCarBtt, buySkinBtt, buyUpgradeBtt;
    Ref<Object> carSpark, skinSpark, upgradeSpark;

    // Missions. Lists are by row. MM is the missions screen, GP the pause screen, DM daily and CL weekly collect.
    Ref<Object> panelMissionGP, panelMissionDaily, panelMissionCollect;
    Ref<Button> buyMissionGpBtt, buyMissionDailyBtt, buyMissionCollectBtt;
    Ref<Object> gpSpark, dailySpark, weeklySpark;
    std::string arrowCompleteSprite, arrowIncompleteSprite;

    std::vector<Ref<Button>> buyMissionButtons;
    std::vector<Ref<Label>> buyMissionPrices, buyMissionLabelsMM, numberArrowMissionsMM;
    std::vector<Ref<Sprite>> arrowMissionsMM, completeMissionsMM, backMissionMM, missionStarsMM;
    Ref<ProgressBar> progressBarMissionsMM;
    Ref<Sprite> missionTitleMM;
    Ref<Label> rewardMissionsMM, missionTitleTextMM, missionTitleText2MM;

    std::vector<Ref<Label>> missionLabelsGP, numberArrowMissionsGP;
    std::vector<Ref<Sprite>> arrowMissionsGP, backMissionGP;
    std::vector<Ref<Object>> completeMissionsGP, uncompleteMissionsGP;
    Ref<ProgressBar> progressBarMissionsGP;
    Ref<Label> rewardMissionsGP, missionTitleTextGP, missionTitleText2GP;

    Ref<Label> symbolDMLabel1, symbolDMLabel2, symbolDMLabel3, symbolDMLabel4;
    Ref<Object> symbolDMComplete1, symbolDMComplete2, symbolDMComplete3, symbolDMComplete4;
    Ref<Label> titleDMText, timeDM;
    std::vector<Ref<Label>> dayDM, rewardDM;
    std::vector<Ref<Sprite>> iconDM;
    std::vector<Ref<Object>> completeDM, currentDM, doneDM;
    Ref<Object> rewardDM1, rewardDM2;
    Ref<Widget> rewardDM1_Back, rewardDM2_Back;

    Ref<Label> symbolDM2Label1, symbolDM2Label2, symbolDM2Label3, symbolDM2Label4;
    Ref<Object> symbolDM2Complete1, symbolDM2Complete2, symbolDM2Complete3, symbolDM2Complete4;
    Ref<Label> titleDM2Text, timeDM2, amountDMpause;
    Ref<Sprite> rewardDMpause;
    std::string spriteRewardName1, spriteRewardName2;  // for an ordinary day, and for the ladder's last
    Ref<Object> reward3D, reward23D;

    std::vector<Ref<Label>> indCL, amountCL, amountRewardCL;
    std::vector<Ref<Sprite>> arrowCL, iconCL, rewardCL;
    std::vector<Ref<Object>> doneCL, completeCL, incompleteCL, rayosCL, rewardCL_3D;
    std::vector<Ref<Widget>> rewardCL_Back;
    std::string arrowCLgray, arrowCLgreen;
    Ref<Label> timeCL, titleTextCL, titleText2CL, titleDescCL;
    Ref<Widget> titleIconCL, titleIconCL_Back;
    Ref<Object> titleIconCL_3D;

    // Shop.
    Ref<Object> panelBuyConsum, panelBuyBox, panelBuyBoxInfo;
    Ref<Button> buyConsumBtt, buyBoxBtt;
    Ref<Object> consumSpark, boxSpark, impulseSpark, shieldSpark, fullmultSpark;
    Ref<Label> impulsePrice, shieldPrice, fullMultiplyPrice, boxPrice;  // each a child of its buy button
    Ref<Sprite> impulseCoinPrice, shieldCoinPrice, fullMultiplyCoinPrice, boxCoinPrice;
    Ref<Sprite> impulseBillPrice, shieldBillPrice, fullMultiplyBillPrice, boxBillPrice;
    Ref<Label> impulseAmount, shieldAmount, fullMultiplyAmount;
    Ref<Widget> boxBack;
    Ref<Sprite> boxTitle;
    Ref<Label> boxTitleText;
    Ref<Object> box3D;
    Ref<Widget> boxInfoReward1Back, boxInfoReward2Back, boxInfoReward3Back, boxInfoReward4Back;
    Ref<Object> boxInfoReward13D, boxInfoReward13D_2, boxInfoReward13D_3, boxInfoReward13D_4;
    Ref<Object> boxInfoReward23D, boxInfoReward33D, boxInfoReward43D, boxInfoReward43D_2;

    // Reward panel.
    Ref<Label> textBoxItem, textBoxOpen, textBoxClose, textRewardClItem, textRewardClDesc, textRewardClNum;
    Ref<Object> box, boxInfoButton, boxParticles, boxInParticles, boxItemBack, boxItemBack2;
    Ref<Object> boxImpulse, boxShield, boxFullMultiply, boxCoin, boxBill, boxPackCoin, boxPackBill;
    Ref<Object> vehicleTransformInPanelReward, characterTransformInPanelReward;

    // HUD.
    Ref<Button> pauseBtt;
    Ref<Label> x2score, score, coins, bills, collects, textAdd;
    Color scoreAddColor, coinsAddColor;
    Ref<Sprite> coinIcon, billIcon, collectIcon;
    Ref<Object> billIconSpark, collectIconSpark;
    Ref<Object> tutorial;
    Ref<Sprite> tutorialBack;
    Ref<Label> tutorialText;
    Ref<Sprite> missionRewardHub, dailyMissionHub;
    Ref<Object> missionRewardDM, missionRewardM, missionRewardCL, rewardHubSpark, dailyHubSpark;
    Ref<Label> dailyMissionHubText1, dailyMissionHubText2, dailyMissionHubText3, dailyMissionHubText4;
    Ref<Sprite> dailyMissionHubDone1, dailyMissionHubDone2, dailyMissionHubDone3, dailyMissionHubDone4;
    Ref<Object> panelConsumibles, showConsumibles;
    Ref<Button> showConsumiblesBtt;
    Ref<Label> showConsumiblesLabel, consTotalCoins;
    float showConsumiblesDuration = 5;  // seconds
    Ref<Object> countDownAnim, goAnim;

    // Save-me.
    Ref<Sprite> saveMeCountDown;
    Ref<Label> saveMeTotalBills, saveMeCostBills, saveMeVideoCostBills, saveMeHighscore;
    Ref<Object> saveMeVideo;
    Ref<Widget> saveMeBucksButtons;

    // Score screen and its two popups.
    Ref<Label> finalScore, finalCoins, finalBills, recordLb;
    Ref<Object> skinScore3D, skinRecord3D;
    Ref<Widget> skinRecordBack;
    std::vector<Ref<Label>> infoMissionLabels, numberArrowInfoMissions;
    std::vector<Ref<Sprite>> arrowInfoMissions, backInfoMission;
    std::vector<Ref<Object>> completeInfoMissions, uncompleteInfoMissions;
    Ref<ProgressBar> progressBarInfoMissions;
    Ref<Label> rewardInfoMissions, infoMissionTitleText, infoMissionTitleText2;

    // Dialog and wait overlay.
    Ref<Label> dialogTitle, dialogMessage, dialogYes, dialogNo;  // yes and no are children of their buttons
    Ref<GUIWait> guiWait;

private:
    void OnCreate() override;
    void OnStart() override;
    void OnFrame() override;

    void DescribeMenu(Fields& fields);
    void DescribeGarage(Fields& fields);
    void DescribeMissions(Fields& fields);
    void DescribeShop(Fields& fields);
    void DescribeReward(Fields& fields);
    void DescribeHud(Fields& fields);
    void DescribePause(Fields& fields);
    void DescribeScore(Fields& fields);
    void DescribeDialog(Fields& fields);

    void CollectPanels();
    Routine StartTutorial();
    std::vector<Object*> TweensFromLayout() const;
    std::vector<Object*> TweensIntoLayout() const;

    void ShowGaragePage(Object& page);
    void ResetShopCamera();
    void ShowMissionPage(Object& page);
    void ShowShopPage(Object& page);
    void LabelMissionRow(int row, int mission, bool done, Label& text, Sprite& badge, Label& number) const;
    void FillCollectRow(int row);
    void ReturnWorldCamera();

    void ResetBox();
    void ResetRewardStage(bool paid);

    void RefreshHud();
    void FlashMultiplier();
    void ShowMultiplier(int pickupFactor);
    void UpdateConsumiblesBtt();
    void UpdateTextAdd();
    void RewindTextAdd();
    Routine ResetTextAdd();
    Routine DisableGo();

    void WaitForResume();
    Routine DisableCountDown();

    Routine ShowRunRewards();
    Routine CountUpResults();
    void ShowResults(int points, int runCoins, int runBills);

    std::vector<Ref<Panel>> panels;

    // Times are in seconds of game time.
    Vec3 cameraShopIniPos{0};
    Ref<Blur> blurWidgets, blurWidgets3D;
    std::string ownText;
    bool showRecordLabel = false;
    int dialogYesAnchorLeft = 0;
    int dialogYesAnchorRight = 0;
    Color amountCLcolor;

    bool animIniDone = false;
    float openOptionsTime = -1;
    float timeNews = 0;
    float waitNews = 3;
    bool worldCameraBorrowed = false;

    float updateTime = 0;
    float showConsumiblesTime = 0;
    float x2ColorTime = 0;

    // The floating text, and the one that waits behind it.
    bool textAdding = false;
    float textAddTime = 0;
    float scCountDown = 0;  // how long it lives
    float incAlpha = 0;     // alpha lost per refresh
    float textAddAlpha = 1;
    int textAddIniTop = 0;
    int textAddIniBottom = 0;
    std::string nextTextAdd;
    bool nextTextAddCoins = false;

    bool resuming = false;
    float resumeTime = 0;
    float countDown = 0;

    // The reward panel's timeline; the waits count from the tap that opens the box.
    float boxOpenTime = 0;
    float boxOpenWaitSound = 0;
    float boxOpenWaitItem = 1;
    float boxOpenWaitSoundItem = 1.15f;
    float boxEndWait = 12;
    bool boxOpened = false;
    bool boxEnded = false;
    bool boxItemsGiven = false;
    bool boxOpenSoundDone = false;
    bool boxOpenSoundItemDone = false;
    std::optional<ShopCharacter::BoxItemInfo> boxPrize;

    float changeInfoMissionGroupTime = 0;
    bool closingPanelInfoMission = false;
};

}  // namespace game
