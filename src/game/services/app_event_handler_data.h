#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "game/prelude.h"

namespace game {

// Everything that differs between the editions in which the game is published.
class AppEventHandlerData {
public:
    enum class Account { None, Vantor, Pelmora, Tindleplay, OpenMoor };

    // Reads the edition's file, or keeps the defaults when there is none.
    AppEventHandlerData();
    static AppEventHandlerData* Instance() { return &Shared<AppEventHandlerData>(); }

    Account accountiOS = Account::Pelmora;
    Account accountAndroid = Account::Pelmora;
    std::string bundleVersionFree = "1.0.0";
    std::string bundleVersionFull = "1.0.0";
    std::string bundleVersionAndroid = "1.0.0";
    int bundleVersionCodeAndroid = 0;
    std::string bundleVersionCodeIOS = "1.0.0";
    std::string bundleIdFree = "com.example.breakawaydash.free";
    std::string bundleIdFull = "com.example.breakawaydash.full";
    std::string bundleIdAndroid = "com.example.breakawaydash";
    std::string gameNameFree = "Breakaway Dash Free";
    std::string gameNameFull = "Breakaway Dash";
    std::string gameNameAndroid = "Breakaway Dash";
    std::string companyNameiOS = "Pelmora";
    std::string companyNameAndroid = "Pelmora";
    std::string codeGame = "BD01";
    std::string leaderboardIdFree = "com.example.breakawaydash.free.highscore";
    std::string leaderboardIdAndroid = "com.example.breakawaydash.highscore";

    // Of the edition that runs here, which is the Android one.
    Account account() const { return accountAndroid; }
    const std::string& BundleVersion() const { return bundleVersionAndroid; }
    const std::string& BundleId() const { return bundleIdAndroid; }
    // What the game service's achievement ids begin with.
    std::string BundleIdPurchases() const;
    const std::string& GameName() const { return gameNameAndroid; }
    const std::string& CompanyName() const { return companyNameAndroid; }
    const std::string& LeaderboardId() const { return leaderboardIdAndroid; }

    void Describe(Fields& fields);
};

std::vector<std::pair<std::string_view, AppEventHandlerData::Account>> EnumNames(AppEventHandlerData::Account);

// One achievement, as the game service reports it.
class AchievementInfo {
public:
    AchievementInfo(std::string id, bool obtained) : id(std::move(id)), obtained(obtained) {}

    const std::string& Id() const { return id; }
    bool Obtained() const { return obtained; }
    void SetObtained(bool value) { obtained = value; }

private:
    std::string id;
    bool obtained;
};

}  // namespace game
