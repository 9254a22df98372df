/*
 * Shows a button for each social network, opens the network's page on a click and pays coins for
 * the first visit. OnStart gathers the buttons and labels from the GUI, then either lays out the
 * Chinese column or, on Android, offers the rewards and asks which network applications are
 * installed. The answers arrive later through checkPackageInstalled and switch a network from its
 * web address to its in-app one. A click stores the claim and the coins at once. The dialog waits
 * until the game becomes active again, and the particles wait until that dialog completes.
 */
#include "game/services/social_reward_controller.h"

#include "engine/core/log.h"
#include "engine/scene/fields.h"
#include "engine/storage/settings.h"
#include "engine/text/localization.h"
#include "engine/widgets/label.h"
#include "game/foundation/game_data.h"
#include "game/foundation/sound_manager.h"
#include "game/foundation/translations_manager.h"
#include "game/gui/dialog.h"
#include "game/gui/gui_controller.h"
#include "game/services/app_event_handler.h"
#include "game/services/bridge.h"
#include "game/shop/shop_character.h"
#include "phone/platform.h"

namespace game {
namespace {

namespace Bridge = Vantor::Bridge;

// The package id also serves as the package name, so the name sent in the installation check
// equals the id compared in checkPackageInstalled.
SocialNetworkInfo Network(const std::string& settings, const char* packageId) {
    return {Setting(settings + ".page").Text(), packageId, packageId, Setting(settings + ".inApp").Text()};
}

}  // namespace

REGISTER_COMPONENT(SocialRewardController);

SocialNetworkInfo::SocialNetworkInfo(std::string url, std::string packageId, std::string packageName,
                                     std::string packageUrl)
    : url(std::move(url)),
      packageId(std::move(packageId)),
      packageName(std::move(packageName)),
      packageUrl(std::move(packageUrl)) {}

void SocialRewardController::OnStart() {
    rewardClaimedParticles->SetActive(false);
    socialNetworkDictionary = {{"Facebook", Network("social.facebook", facebookPackageId)},
                               {"Twitter", Network("social.twitter", twitterPackageId)}};
    const GUIController& gui = *GUIController::Instance();
    // Copied by name: a button from the GUI replaces an entry of the same name, and entries under
    // other names stay.
    for (const auto& [name, button] : gui.GetSocialButtons()) socialNetworkButtons[name] = button;
    for (const auto& [name, label] : gui.GetSocialRewardLabels()) socialNetworkLabelRewards[name] = label;
    Bridge::addEventListener(Bridge::PackageInstalled);
    // Subscribed before OfferRewards sends its checks, so that an answer finds its handler in
    // place.
    Bridge::OnPackageInstalled().Add(this, &SocialRewardController::checkPackageInstalled);

    const std::string& language = Localization::Instance().CurrentLanguage();
    // This branch returns before OfferRewards, so it fills in no reward label and requests no
    // package check.
    if (language == "Chinese (Simplified)" || language == "Chinese (Traditional)") {
        LayOutForChinese(language == "Chinese (Traditional)");
        return;
    }
    ShowButton("Weibo", false);
    if (phone::CurrentPlatform() == phone::Platform::Android) OfferRewards();
}

void SocialRewardController::OnDestroy() {
    Bridge::removeEventListener(Bridge::PackageInstalled);
}

void SocialRewardController::OfferRewards() {
    for (const auto& [name, network] : socialNetworkDictionary) {
        const bool claimed = GameData::IsSocialNetworkRewardClaimed(name);
        ShowButton(name, !claimed);
        // A claimed network needs neither a label nor a check here, since its button has just been
        // hidden.
        if (claimed) continue;
        // For a name without a label, operator[] adds an empty entry, which the null test then
        // skips.
        if (Label* reward = socialNetworkLabelRewards[name]) reward->SetText(std::to_string(coinsReward));
        Bridge::CheckIsPackageInstalled(network.PackageName());
    }
}

void SocialRewardController::checkPackageInstalled(const std::string& packageId, bool installed) {
    for (auto& [name, network] : socialNetworkDictionary) {
        // The flag is only ever raised: a report of "not installed" changes nothing, and the
        // network keeps its web address.
        if (installed && network.PackageId() == packageId) network.PackageIsInstalled();
    }
}

bool SocialRewardController::deviceHasInternetConnection() {
    return phone::IsOnline();
}

// The claim and its coins are stored here; the return only thanks the player.
void SocialRewardController::onClickSocialNetwork(const std::string& name) {
    const auto network = socialNetworkDictionary.find(name);
    // OnStart enters Facebook and Twitter; for a name that is not in the dictionary no page opens
    // and nothing is paid.
    if (network == socialNetworkDictionary.end()) return;
    LogInfo("{}", network->second.Url());
    Bridge::openUrl(network->second.Url());
    // The page has already been requested by now. Without a connection the visit earns nothing,
    // and the button stays for another try.
    if (!deviceHasInternetConnection()) return;

    ShowButton(name, false);
    // Off Android a claimed network's button shows again at the next start.
    if (GameData::IsSocialNetworkRewardClaimed(name)) return;
    {
        // Paid with the claim, in one write, so that a game closed while the player is away loses neither.
        GameData::Transaction transaction;
        GameData::SocialNetworkRewardClaimed(name, true);
        // With the default coinsReward of 200, a first visit adds 200 coins; a later one has
        // returned at the claim test above and adds none.
        ShopCharacter::Instance()->AddCoins(coinsReward, "SocialReward");
    }
    // Particles left on by an earlier reward are switched off, so that onSocialRewardClaimed turns
    // them on afresh.
    rewardClaimedParticles->SetActive(false);
    AppEventHandler::Instance()->OnApplicationDidBecameActive.Add(
        this, &SocialRewardController::onPlayerReturnedFromSocialNetwork);
}

void SocialRewardController::onPlayerReturnedFromSocialNetwork() {
    const TranslationsManager& texts = *TranslationsManager::Instance();
    Dialog::Create(texts.GetTranslationWithFullId("TEXTOS/SOCIAL_REWARD_TITLE"),
                   texts.GetTranslationWithFullId("TEXTOS/SOCIAL_REWARD_THANKS"),
                   texts.GetTranslationWithFullId("TEXTOS/SOCIAL_REWARD_CLAIM_BUTTON"), "")
        ->OnComplete.Add(this, &SocialRewardController::onSocialRewardClaimed);
    // Removing itself makes the handler run once per claim; otherwise each later return to the
    // game would thank the player again.
    AppEventHandler::Instance()->OnApplicationDidBecameActive.Remove(
        this, &SocialRewardController::onPlayerReturnedFromSocialNetwork);
}

void SocialRewardController::onSocialRewardClaimed(bool /*answer*/) {
    if (SoundManager* sounds = SoundManager::Instance()) sounds->Play("BuyClick");
    rewardClaimedParticles->SetActive(true);
}

// Null stands for both an unknown name and an entry whose object is empty, so callers need a
// single test. Unlike operator[], find adds nothing to the map.
Object* SocialRewardController::ButtonOf(const std::string& name) const {
    const auto found = socialNetworkButtons.find(name);
    return found == socialNetworkButtons.end() ? nullptr : found->second.Get();
}

void SocialRewardController::ShowButton(const std::string& name, bool shown) const {
    if (Object* button = ButtonOf(name)) button->SetActive(shown);
}

// Builds the column from the top down, each button anchored to the one above it. Traditional gives
// Weibo, GooglePlus, Facebook; simplified stops at GooglePlus, because Facebook is hidden.
void SocialRewardController::LayOutForChinese(bool traditional) {
    StartChineseColumn(traditional);
    HangUnder("GooglePlus", "Weibo");
    if (traditional) HangUnder("Facebook", "GooglePlus");
}

void SocialRewardController::LayOutForChineseOnIPhone(bool traditional) {
    StartChineseColumn(traditional);
    ShowButton("GooglePlus", false);
    // With GooglePlus hidden, Facebook hangs directly under Weibo and leaves no gap.
    if (traditional) HangUnder("Facebook", "Weibo");
}

void SocialRewardController::StartChineseColumn(bool traditional) {
    ShowButton("Facebook", traditional && !GameData::IsSocialNetworkRewardClaimed("Facebook"));
    ShowButton("Twitter", false);
    AlignRight("Weibo");
}

Widget* SocialRewardController::AlignRight(const std::string& name) const {
    const Object* button = ButtonOf(name);
    Widget* widget = button ? button->Get<Widget>() : nullptr;
    if (!widget) return nullptr;
    // Both sides use the same relative value, so the offsets alone set the width: -45 - (-193) =
    // 148.
    widget->leftAnchor.Set(1, -193);
    widget->rightAnchor.Set(1, -45);
    return widget;
}

void SocialRewardController::HangUnder(const std::string& name, const std::string& above) const {
    Object* target = ButtonOf(above);
    // When the button above is missing, AlignRight is not called either, so this button keeps its
    // old anchors altogether.
    Widget* widget = target ? AlignRight(name) : nullptr;
    if (!widget) return;
    // Top and bottom are both measured from the button above, which gives a height of -228 -
    // (-423) = 195.
    widget->topAnchor.Set(target, 1, -228);
    widget->bottomAnchor.Set(target, 1, -423);
}

void SocialRewardController::Describe(Fields& fields) {
    FIELD(coinsReward);
    FIELD(rewardClaimedParticles);
    HANDLER(OnClickFacebookButton);
    HANDLER(OnClickTwitterButton);
    HANDLER(OnClickGoogleButton);
    HANDLER(OnClickWeiboButton);
}

}  // namespace game
