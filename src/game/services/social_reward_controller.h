#pragma once

#include <map>
#include <string>

#include "game/prelude.h"

namespace engine {
class Label;
class Widget;
}  // namespace engine

namespace game {

// The maker's page on one social network.
class SocialNetworkInfo {
public:
    SocialNetworkInfo(std::string url, std::string packageId, std::string packageName, std::string packageUrl);

    void PackageIsInstalled() { packageIsInstalledOnDevice = true; }
    const std::string& PackageId() const { return packageId; }
    const std::string& PackageName() const { return packageName; }
    // Inside the network's own application when that is installed, else on the web.
    const std::string& Url() const { return packageIsInstalledOnDevice ? packageUrl : url; }

private:
    std::string url;
    std::string packageId;
    std::string packageName;
    std::string packageUrl;
    bool packageIsInstalledOnDevice = false;
};

// Pays coins, once per network, for visiting the maker's page.
class SocialRewardController final : public Component {
public:
    static constexpr const char* facebookPackageId = "com.facebook.katana";
    static constexpr const char* twitterPackageId = "com.twitter.android";
    static constexpr const char* googlePlusPackageId = "com.google.android.apps.plus";

    int coinsReward = 200;
    Ref<Object> rewardClaimedParticles;
    // By network. A name that a map lacks is skipped.
    std::map<std::string, Ref<Object>> socialNetworkButtons;
    std::map<std::string, Ref<Label>> socialNetworkLabelRewards;

    void OnClickFacebookButton() { onClickSocialNetwork("Facebook"); }
    void OnClickTwitterButton() { onClickSocialNetwork("Twitter"); }
    void OnClickGoogleButton() { onClickSocialNetwork("GooglePlus"); }
    void OnClickWeiboButton() { onClickSocialNetwork("Weibo"); }
    static bool deviceHasInternetConnection();

    // The buttons for players in China, where other networks are in use.
    void LayOutForChinese(bool traditional);
    void LayOutForChineseOnIPhone(bool traditional);

    void Describe(Fields& fields) override;

private:
    void OnStart() override;
    void OnDestroy() override;

    void OfferRewards();
    void checkPackageInstalled(const std::string& packageId, bool installed);
    void onClickSocialNetwork(const std::string& name);
    void onPlayerReturnedFromSocialNetwork();
    void onSocialRewardClaimed(bool answer);

    Object* ButtonOf(const std::string& name) const;
    void ShowButton(const std::string& name, bool shown) const;
    void StartChineseColumn(bool traditional);
    Widget* AlignRight(const std::string& name) const;
    void HangUnder(const std::string& name, const std::string& above) const;

    std::map<std::string, SocialNetworkInfo> socialNetworkDictionary;
};

}  // namespace game
