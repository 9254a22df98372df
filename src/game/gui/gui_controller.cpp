#include "game/gui/gui_controller.h"

#include <fmt/format.h>

#include "engine/render/camera.h"
#include "engine/scene/fields.h"
#include "engine/text/localization.h"
#include "engine/widgets/button.h"
#include "engine/widgets/label.h"
#include "engine/widgets/tween.h"
#include "game/foundation/game_data.h"
#include "game/gui/gui_callbacks.h"
#include "game/gui/gui_wait.h"
#include "game/gui/screen_tools.h"
#include "game/run/game_controller.h"
#include "game/shop/main_menu_scene_controller.h"
#include "game/shop/shop_character.h"

namespace game {
namespace {

constexpr float kHudRefreshSeconds = 0.01f;

}  // namespace

REGISTER_COMPONENT(GUIController);

void GUIController::Describe(Fields& fields) {
    FIELD(cameraScore);
    FIELD(cameraShop);
    FIELD(cameraItemBox);
    FIELD(cameraGUI);
    FIELD(cameraGUI3D);
    FIELD(rateMe);
    FIELD(panelRateMe);
    FIELD(totalCoins);
    FIELD(totalBills);
    FIELD(downBarNormalButtonSpriteName);
    FIELD(downBarActiveButtonSpriteName);
    STATE(showRecordLabel);
    DescribeMenu(fields);
    DescribeGarage(fields);
    DescribeMissions(fields);
    DescribeShop(fields);
    DescribeReward(fields);
    DescribeHud(fields);
    DescribePause(fields);
    DescribeScore(fields);
    DescribeDialog(fields);
}

void GUIController::OnCreate() {
    Register(this);
    rateMe->SetActive(true);
    EnableAndroidGUI();
    DisableTweens();
    countDownAnim->SetActive(false);
    goAnim->SetActive(false);
    amountCLcolor = amountCL.front()->color;
}

void GUIController::OnStart() {
    for (Object* camera : {cameraScore, cameraShop, cameraItemBox}) camera->SetActive(false);
    cameraShopIniPos = cameraShop->Position();
    blurWidgets = cameraGUI->Get<Blur>();
    blurWidgets3D = cameraGUI3D->Get<Blur>();
    DisableBlur();

    const Widget& yesButton = *dialogYes->ParentWidget();
    dialogYesAnchorLeft = yesButton.leftAnchor.absolute;
    dialogYesAnchorRight = yesButton.rightAnchor.absolute;
    textAddIniTop = textAdd->topAnchor.absolute;
    textAddIniBottom = textAdd->bottomAnchor.absolute;
    textAddAlpha = textAdd->alpha;
    InitTweens();

    SetTotalCoins(GameData::LoadCoin());
    SetTotalBills(GameData::LoadBill());
    SetHighScore(GameData::LoadHighScore());
    SetAllPanelsActiveIf(false);
    if (GameData::LoadTutorial()) {
        SetSceneIni();
        StartRoutine(StartTutorial());
    } else {
        OpenPanelIni();
    }
    OnLoadScreenDisappeared.Raise();
    EnableCameraGUI3D();
}

Routine GUIController::StartTutorial() {
    co_await NextPhysicsStep();
    GUICallbacks::Instance()->OnClickPlay();
}

void GUIController::OnFrame() {
    if (IsStreetLoaded()) {
        timeNews += FrameTime();
        if (timeNews > waitNews && IsPanelIni()) OpenPanelNews();
    }
    if (GameController::Instance()->IsPlaying() && GameTime() - updateTime > kHudRefreshSeconds) {
        updateTime = GameTime();
        RefreshHud();
    }
    UpdateBoxScreen();
    UpdateDailyMissionGUI();
    UpdateCollectMissionGUI();
    UpdateInfoMissionScreen();
    UpdateInfoRecordScreen();
}

// The skin page is not listed: it keeps its state inside the hidden garage.
void GUIController::SetAllPanelsActiveIf(bool shown) {
    for (Object* panel : {panelIni,         panelPlayer,     panelMission,    panelShop,         panelPlay,
                          panelSaveMe,      panelPause,      panelScore,      panelOptions,      panelReward,
                          panelInfoMission, panelInfoRecord, panelNews,       panelDialog,       panelRateMe,
                          panelCar,         panelUpgrades,   panelMissionGP,  panelMissionDaily, panelMissionCollect,
                          panelBuyConsum,   panelBuyBox,     panelBuyBoxInfo, panelConsumibles,  cameraShop}) {
        panel->SetActive(shown);
    }
    Show(*highscore3D, shown);
    Show(*highscore3D_back, shown);
    if (shown) {
        guiWait->Enable();
        return;
    }
    guiWait->Disable();
    DisableBlur();
    ReturnWorldCamera();
}

std::string GUIController::GetActivePanelName() const {
    const std::pair<const Object*, const char*> uppermostFirst[] = {
        {panelNews, "News"},
        {panelPause, "Pause"},
        {panelSaveMe, "SaveMe"},
        {panelPlay, "Gameplay"},
        {panelDialog, "BuyDialog"},
        {guiWait->panelWait, "Waiting"},
        {panelInfoRecord, "NewRecord"},
        {panelReward, "Reward"},
        {panelScore, "Score"},
        {panelCar, "PlayerCars"},
        {panelSkin, "PlayerSkins"},
        {panelUpgrades, "PlayerUpgrades"},
        {panelOptions, "Options"},
        {panelMissionGP, "ScoreMultiplierMissions"},
        {panelMissionDaily, "DailyMission"},
        {panelMissionCollect, "WeeklyMissions"},
        {panelInfoMission, "MissionComplete"},
        {panelConsumibles, "GameplayConsumables"},
        {panelBuyConsum, "ShopConsumables"},
        {panelBuyBoxInfo, "BoxInfoRewards"},
        {panelBuyBox, "ShopBox"},
        {panelIni, "HomeScreen"},
    };
    for (const auto& [panel, name] : uppermostFirst) {
        if (panel->IsActive()) return name;
    }
    return "Unknown";
}

void GUIController::Play() {
    SetAllPanelsActiveIf(false);
    GameController& run = *GameController::Instance();
    run.EndPlaying();
    run.StopRoutine("Play");
    run.StartRoutine(run.Play(), "Play");
}

void GUIController::SetSceneIni() {
    ShopCharacter& shop = *ShopCharacter::Instance();
    if (shop.IsCurrentPlayerUnlocked()) {
        shop.InitSelectedCar(shop.GetSelectedCar());
    } else {
        shop.BuyCar(0);
    }
    MainMenuSceneController::Instance()->InitMainMenuScene();
    MainMenuSceneController::Instance()->DisablePilot();
}

void GUIController::EnableBlur() {
    blurWidgets->SetEnabled(true);
    blurWidgets3D->SetEnabled(true);
}

void GUIController::DisableBlur() {
    if (blurWidgets) blurWidgets->SetEnabled(false);
    if (blurWidgets3D) blurWidgets3D->SetEnabled(false);
}

bool GUIController::IsBlurEnabled() const {
    return blurWidgets->IsEnabled();
}

void GUIController::EnableCameraGUI3D() {
    Show(*cameraGUI3D, true);
}

void GUIController::Set3D(Vec3 point, Object& model) const {
    StandOver(point, *cameraGUI, *cameraGUI3D, model);
}

void GUIController::SetTotalCoins(int amount) {
    for (Label* label : totalCoins) SetNumber(*label, amount);
    SetNumber(*consTotalCoins, amount);
}

void GUIController::SetTotalBills(int amount) {
    for (Label* label : totalBills) SetNumber(*label, amount);
}

void GUIController::SetHighScore(int highScore) {
    const std::string text = fmt::format("HIGH SCORE\n{}", highScore);
    highscore3D->SetText(text);
    highscore3D_back->SetText(text);
}

const std::string& GUIController::OwnText() {
    if (ownText.empty()) ownText = Translate("TEXTOS/ITEMS_OWNED");
    return ownText;
}

// These slide away from where the layout has them...
std::vector<Object*> GUIController::TweensFromLayout() const {
    return {&buySkinBtt->Owner(),      &buyCarBtt->Owner(),          &buyUpgradeBtt->Owner(),
            &buyMissionGpBtt->Owner(), &buyMissionDailyBtt->Owner(), &buyMissionCollectBtt->Owner(),
            &buyConsumBtt->Owner(),    &buyBoxBtt->Owner(),          &playLabel->Owner(),
            &textBoxOpen->Owner()};
}

// ...and these slide into their places.
std::vector<Object*> GUIController::TweensIntoLayout() const {
    return {mailButton, facebookButton, twitterButton, googlePlusButton, soundOptions, rankingOptions, rateUsOptions};
}

void GUIController::InitTweens() {
    for (Object* object : TweensFromLayout()) InitTweenFrom(object->Get<TweenPosition>());
    for (Object* object : TweensIntoLayout()) InitTweenTo(object->Get<TweenPosition>());
}

void GUIController::DisableTweens() {
    const std::vector<Object*> sparks{carSpark,      skinSpark,        upgradeSpark, gpSpark,       dailySpark,
                                      weeklySpark,   consumSpark,      boxSpark,     dailyHubSpark, rewardHubSpark,
                                      billIconSpark, collectIconSpark, shieldSpark,  fullmultSpark, impulseSpark};
    for (const auto& group : {TweensFromLayout(), TweensIntoLayout(), sparks}) {
        for (Object* object : group) DisableTween(object->Get<TweenPosition>());
    }
}

// A relative tween already counts from the layout's position, so it is left as it is.
void GUIController::InitTweenFrom(TweenPosition* tween) {
    if (!tween || tween->relative) return;
    const Vec3 position = tween->Owner().LocalPosition();
    tween->to += position - tween->from;
    tween->from = position;
}

void GUIController::InitTweenTo(TweenPosition* tween) {
    if (!tween || tween->relative) return;
    const Vec3 position = tween->Owner().LocalPosition();
    tween->from += position - tween->to;
    tween->to = position;
}

void GUIController::DisableTween(TweenPosition* tween) {
    if (tween) tween->SetEnabled(false);
}

void GUIController::PlayTween(Tween* tween) {
    if (tween) tween->Restart();
}

}  // namespace game
