/*
 * Runs the screens over the 3D scene: it finds the panels at the start, opens them by name, and
 * drives the work that the screens need on each frame. OnCreate gathers and checks the panels, and
 * OnStart then records the layout's resting values, fills in the totals and opens either the main
 * menu or the tutorial. A plain screen change goes through SetAllPanelsActiveIf(false) and then
 * switches one panel on, so the panels' active flags carry the state. Blur, tweens and shared
 * labels are handled here for the screens to use.
 */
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
#include "game/gui/panel.h"
#include "game/gui/screen_tools.h"
#include "game/run/game_controller.h"
#include "game/services/bridge.h"
#include "game/shop/main_menu_scene_controller.h"
#include "game/shop/shop_character.h"

namespace game {
namespace {

// At 60 frames a second a frame lasts about 0.017 s, so the HUD refreshes on each one; at 120 it
// takes about 0.008 s, so every second frame does.
constexpr float kHudRefreshSeconds = 0.01f;

// The panels that the game's code works with by name.
constexpr std::pair<const char*, Ref<Object> GUIController::*> kPanelViews[] = {
    {"Ini", &GUIController::panelIni},
    {"Player", &GUIController::panelPlayer},
    {"Car", &GUIController::panelCar},
    {"Skin", &GUIController::panelSkin},
    {"Upgrades", &GUIController::panelUpgrades},
    {"Mission", &GUIController::panelMission},
    {"MissionGP", &GUIController::panelMissionGP},
    {"MissionDaily", &GUIController::panelMissionDaily},
    {"MissionCollect", &GUIController::panelMissionCollect},
    {"Shop", &GUIController::panelShop},
    {"BuyConsum", &GUIController::panelBuyConsum},
    {"BuyBox", &GUIController::panelBuyBox},
    {"BuyBoxInfo", &GUIController::panelBuyBoxInfo},
    {"Options", &GUIController::panelOptions},
    {"News", &GUIController::panelNews},
    {"RateMe", &GUIController::panelRateMe},
    {"Play", &GUIController::panelPlay},
    {"Pause", &GUIController::panelPause},
    {"SaveMe", &GUIController::panelSaveMe},
    {"Score", &GUIController::panelScore},
    {"Consumibles", &GUIController::panelConsumibles},
    {"Reward", &GUIController::panelReward},
    {"InfoMission", &GUIController::panelInfoMission},
    {"InfoRecord", &GUIController::panelInfoRecord},
    {"Dialog", &GUIController::panelDialog},
};

// The wait overlay's, which GUIWait works.
constexpr std::string_view kWaitPanel = "Wait";

// The screens whose opening does more than the screen rule and the panel.
using Opener = void (*)(GUIController&);
// OpenPanel looks here first. A panel with a view but no row, such as "Pause", gets only the
// general treatment when opened by name, so a screen that needs more on opening must have a row.
constexpr std::pair<const char*, Opener> kOwnOpeners[] = {
    {"Ini", [](GUIController& screens) { screens.OpenPanelIni(); }},
    {"Options", [](GUIController& screens) { screens.OpenPanelOptions(); }},
    {"Player", [](GUIController& screens) { screens.OpenPanelPlayer(); }},
    {"Car", [](GUIController& screens) { screens.OpenPanelCar(); }},
    {"Skin", [](GUIController& screens) { screens.OpenPanelSkin(); }},
    {"Upgrades", [](GUIController& screens) { screens.OpenPanelOffers(); }},
    {"Mission", [](GUIController& screens) { screens.OpenPanelMission(); }},
    {"MissionGP", [](GUIController& screens) { screens.OpenPanelMissionGP(true); }},
    {"MissionDaily", [](GUIController& screens) { screens.OpenPanelMissionDaily(); }},
    {"MissionCollect", [](GUIController& screens) { screens.OpenPanelMissionCollect(); }},
    {"Shop", [](GUIController& screens) { screens.OpenPanelShop(); }},
    {"BuyConsum", [](GUIController& screens) { screens.OpenPanelBuyConsum(); }},
    {"BuyBox", [](GUIController& screens) { screens.OpenPanelBuyBox(); }},
    {"BuyBoxInfo", [](GUIController& screens) { screens.OpenPanelBuyBoxInfo(); }},
};

}  // namespace

REGISTER_COMPONENT(GUIController);

void GUIController::Describe(Fields& fields) {
    FIELD(cameraScore);
    FIELD(cameraShop);
    FIELD(cameraItemBox);
    FIELD(cameraGUI);
    FIELD(cameraGUI3D);
    FIELD(rateMe);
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

// CollectPanels has to come before anything that uses a panel view, because the views are empty
// until it fills them.
void GUIController::OnCreate() {
    Register(this);
    CollectPanels();
    rateMe->SetActive(true);
    EnableAndroidGUI();
    // Keeps the opening tweens from running by themselves as the scene starts.
    DisableTweens();
    countDownAnim->SetActive(false);
    goAnim->SetActive(false);
    // Keeps the layout's colour of the first row. The list must hold at least one label, as
    // front() on an empty one is undefined.
    amountCLcolor = amountCL.front()->color;
}

// The order matters: the blurs are fetched before they are switched off, and the layout's
// positions are read before any screen opens and can move things.
void GUIController::OnStart() {
    for (Object* camera : {cameraScore, cameraShop, cameraItemBox}) camera->SetActive(false);
    cameraShopIniPos = cameraShop->Position();
    blurWidgets = cameraGUI->Get<Blur>();
    blurWidgets3D = cameraGUI3D->Get<Blur>();
    DisableBlur();

    // The field is the label, and its parent is the button. The button's side anchors are kept
    // because a dialog can have one button or two.
    const Widget& yesButton = *dialogYes->ParentWidget();
    dialogYesAnchorLeft = yesButton.leftAnchor.absolute;
    dialogYesAnchorRight = yesButton.rightAnchor.absolute;
    textAddIniTop = textAdd->topAnchor.absolute;
    textAddIniBottom = textAdd->bottomAnchor.absolute;
    textAddAlpha = textAdd->alpha;
    // Must run while the buttons still stand where the layout put them, since it takes their
    // present positions as the resting ones.
    InitTweens();

    SetTotalCoins(GameData::LoadCoin());
    SetTotalBills(GameData::LoadBill());
    SetHighScore(GameData::LoadHighScore());
    // Whatever panels the scene was saved with, the first screen starts from a clean slate.
    SetAllPanelsActiveIf(false);
    // The tutorial skips the main menu, so the car and the menu scene are prepared here and the
    // run is started by a routine.
    if (GameData::LoadTutorial()) {
        SetSceneIni();
        StartRoutine(StartTutorial());
    } else {
        OpenPanelIni();
    }
    // Listeners are told only after the first screen is chosen. In the tutorial the run itself
    // starts later still, after a physics step.
    OnLoadScreenDisappeared.Raise();
    EnableCameraGUI3D();
}

// Works in three passes: gather the panels, fill the views, check the links. Closed panels are
// inactive, so each search includes inactive objects. A mistake in the scene's data throws here,
// at the start, rather than showing up when a player taps a button.
void GUIController::CollectPanels() {
    panels.clear();
    for (Panel* panel : FindAll<Panel>(Inactive::Include)) {
        // Looked up before the panel is added, so a match is a different panel. Unique names are
        // what let FindPanel stop at the first hit.
        if (const Panel* other = FindPanel(panel->name)) {
            throw DataError(fmt::format("two panels are named '{}': {} and {}", panel->name, other->Owner().Path(),
                                        panel->Owner().Path()));
        }
        panels.emplace_back(panel);
    }
    for (const auto& [name, view] : kPanelViews) {
        const Panel* panel = FindPanel(name);
        if (!panel) throw DataError(fmt::format("the scene has no panel named '{}'", name));
        this->*view = &panel->Owner();
    }
    // OpenPanel silently ignores an unknown name, so without this check a misspelt link would be a
    // button that does nothing.
    for (const PanelLink* link : FindAll<PanelLink>(Inactive::Include)) {
        if (!FindPanel(link->panel)) {
            throw DataError(
                fmt::format("{} opens the panel '{}', which the scene lacks", link->Owner().Path(), link->panel));
        }
    }
}

const Panel* GUIController::FindPanel(std::string_view name) const {
    for (const Panel* panel : panels) {
        // The reference is tested before its name is read, because an entry may be empty.
        if (panel && panel->name == name) return panel;
    }
    return nullptr;
}

// A panel named "Credits" would be listed; "Pause" has a view and "Wait" belongs to GUIWait, so
// neither is.
std::vector<const Panel*> GUIController::PanelsMadeInData() const {
    std::vector<const Panel*> madeInData;
    for (const Panel* panel : panels) {
        const auto isViewed = [panel](const auto& view) { return panel->name == view.first; };
        // The test for an empty reference must stay first, because the lambda reads the panel's
        // name.
        if (panel && std::ranges::none_of(kPanelViews, isViewed) && panel->name != kWaitPanel)
            madeInData.push_back(panel);
    }
    return madeInData;
}

void GUIController::OpenPanel(std::string_view name) {
    const auto own =
        std::ranges::find(kOwnOpeners, name, [](const auto& opener) { return std::string_view(opener.first); });
    // The opener does the whole job, with closing the other panels and logging left to it, so
    // nothing below may run as well.
    if (own != std::end(kOwnOpeners)) {
        own->second(*this);
        return;
    }
    const Panel* panel = FindPanel(name);
    // Checked before the other panels are closed; otherwise an unknown name would leave the player
    // with an empty screen.
    if (!panel) return;
    SetAllPanelsActiveIf(false);
    panel->Owner().SetActive(true);
    // A panel without a screen name still opens but isn't logged.
    if (!panel->screenName.empty()) Vantor::Bridge::logScreenGoogleAnalytics(panel->screenName);
}

// Waits one physics step, then starts the run through the same handler as a tap on the play
// button, so both take the same path.
Routine GUIController::StartTutorial() {
    co_await NextPhysicsStep();
    GUICallbacks::Instance()->OnClickPlay();
}

void GUIController::OnFrame() {
    if (IsStreetLoaded()) {
        // The clock runs on whatever screen is up once the street is loaded, but the news waits
        // for the main menu. With waitNews at 3, a player who comes to the menu after 10 seconds
        // meets the condition at once.
        timeNews += FrameTime();
        if (timeNews > waitNews && IsPanelIni()) OpenPanelNews();
    }
    if (GameController::Instance()->IsPlaying() && GameTime() - updateTime > kHudRefreshSeconds) {
        updateTime = GameTime();
        RefreshHud();
    }
    // These five are called on every frame, with or without a run and whichever screen is shown.
    UpdateBoxScreen();
    UpdateDailyMissionGUI();
    UpdateCollectMissionGUI();
    UpdateInfoMissionScreen();
    UpdateInfoRecordScreen();
}

// The skin page is left alone: it keeps its state inside the hidden garage. The wait overlay has its own switch.
void GUIController::SetAllPanelsActiveIf(bool shown) {
    // Each panel's own flag decides whether the rule touches it. A new panel without the flag
    // stays as it is through every change of screen.
    for (Panel* panel : panels) {
        if (panel && panel->closedByScreenRule) panel->Owner().SetActive(shown);
    }
    // The garage camera and both layers of the 3D high score aren't panels, so they have to be
    // switched by name.
    cameraShop->SetActive(shown);
    Show(*highscore3D, shown);
    Show(*highscore3D_back, shown);
    // Showing everything ends here: blur and the world camera are reset only when hiding.
    if (shown) {
        guiWait->Enable();
        return;
    }
    guiWait->Disable();
    // A blur left on by the screen being closed would otherwise lie over the next one.
    DisableBlur();
    ReturnWorldCamera();
}

// A dialog over the HUD still names the screen "Gameplay": the ranks say which name wins.
std::string GUIController::GetActivePanelName() const {
    const Panel* named = nullptr;
    for (const Panel* panel : panels) {
        // Panels that are hidden or have no screen name don't compete, so an unnamed overlay
        // leaves the name of the screen beneath it.
        if (!panel || panel->screenName.empty() || !panel->IsShown()) continue;
        // The lowest rank wins: a HUD of rank 1 beats a dialog of rank 2. The comparison is
        // strict, so of two equal ranks the earlier panel in the list keeps its place.
        if (!named || panel->screenRank < named->screenRank) named = panel;
    }
    return named ? named->screenName : "Unknown";
}

// Ends the run in progress, then stops a start that may still be under way. Without the stop, two
// quick taps could leave two "Play" routines working on the same run.
void GUIController::Play() {
    SetAllPanelsActiveIf(false);
    GameController& run = *GameController::Instance();
    run.EndPlaying();
    run.StopRoutine("Play");
    run.StartRoutine(run.Play(), "Play");
}

// Puts a usable car on show before the menu scene is built. If the current player isn't unlocked,
// it falls back to car 0 through BuyCar.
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

// Needs OnStart to have found a Blur on both cameras; unlike DisableBlur, it doesn't test for
// them.
void GUIController::EnableBlur() {
    blurWidgets->SetEnabled(true);
    blurWidgets3D->SetEnabled(true);
}

// Tests both because SetAllPanelsActiveIf comes through here, and the references are empty until
// OnStart fills them.
void GUIController::DisableBlur() {
    if (blurWidgets) blurWidgets->SetEnabled(false);
    if (blurWidgets3D) blurWidgets3D->SetEnabled(false);
}

// Asking one is enough, as EnableBlur and DisableBlur switch the two together.
bool GUIController::IsBlurEnabled() const {
    return blurWidgets->IsEnabled();
}

void GUIController::EnableCameraGUI3D() {
    Show(*cameraGUI3D, true);
}

void GUIController::Set3D(Vec3 point, Object& model) const {
    StandOver(point, *cameraGUI, *cameraGUI3D, model);
}

// Only changes what is displayed; saving the amount is up to the caller. The consumables panel has
// its own label outside the list, so it is set separately.
void GUIController::SetTotalCoins(int amount) {
    for (Label* label : totalCoins) SetNumber(*label, amount);
    SetNumber(*consTotalCoins, amount);
}

void GUIController::SetTotalBills(int amount) {
    for (Label* label : totalBills) SetNumber(*label, amount);
}

// The front and back layers must carry the same text, or they would no longer line up.
void GUIController::SetHighScore(int highScore) {
    const std::string text = fmt::format("HIGH SCORE\n{}", highScore);
    highscore3D->SetText(text);
    highscore3D_back->SetText(text);
}

// Translated at the first call and kept, so a later change of language doesn't reach it. The
// reference returned points into this object.
const std::string& GUIController::OwnText() {
    if (ownText.empty()) ownText = Translate("TEXTOS/ITEMS_OWNED");
    return ownText;
}

// These slide away from where the layout has them...
std::vector<Object*> GUIController::TweensFromLayout() const {
    // InitTweens and DisableTweens both walk this list and the next, so an object added to either
    // is covered by both. Each reference here must be set, as it is followed without a test.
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

// The sparks are only switched off. InitTweens leaves them out, so their tweens keep the positions
// set in data.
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
    // Shifts the whole path so that it starts at the layout's position. From 0 to 100 with the
    // object at 250 becomes 250 to 350. The end must be moved first, because the shift is measured
    // from the old start.
    const Vec3 position = tween->Owner().LocalPosition();
    tween->to += position - tween->from;
    tween->from = position;
}

void GUIController::InitTweenTo(TweenPosition* tween) {
    if (!tween || tween->relative) return;
    // The mirror image: the path ends at the layout's position. From -200 to 0 with the object at
    // 40 becomes -160 to 40, and here the start must be moved before the end is overwritten.
    const Vec3 position = tween->Owner().LocalPosition();
    tween->from += position - tween->to;
    tween->to = position;
}

void GUIController::DisableTween(TweenPosition* tween) {
    if (tween) tween->SetEnabled(false);
}

// Restarts rather than resumes, so a screen opened again plays its tween from the beginning.
void GUIController::PlayTween(Tween* tween) {
    if (tween) tween->Restart();
}

}  // namespace game
