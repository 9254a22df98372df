/*
 * Fills the edition's settings from a YAML asset laid over the defaults in the header, with a
 * table that ties account names to their enum values. The reading happens in the constructor, so
 * the shared instance has the file's values from its first use.
 */
#include "game/services/app_event_handler_data.h"

#include "engine/scene/fields.h"
#include "game/foundation/text_case.h"

namespace game {
namespace {

constexpr const char* kFile = "assets/AppEventHandlerData.yaml";

}  // namespace

EnumTable<AppEventHandlerData::Account> EnumNames(AppEventHandlerData::Account) {
    using enum AppEventHandlerData::Account;
    return {
        {"None", None}, {"Vantor", Vantor}, {"Pelmora", Pelmora}, {"Tindleplay", Tindleplay}, {"OpenMoor", OpenMoor}};
}

AppEventHandlerData::AppEventHandlerData() {
    if (ResourceExists(kFile)) codec::Read(*this, LoadData(kFile), nullptr);
}

std::string AppEventHandlerData::BundleIdPurchases() const {
    // The dot goes on before the lowercasing; the default Android id gives
    // "com.example.breakawaydash.".
    return LowerCased(bundleIdAndroid + ".");
}

void AppEventHandlerData::Describe(Fields& fields) {
    FIELD(accountiOS);
    FIELD(accountAndroid);
    FIELD(bundleVersionFree);
    FIELD(bundleVersionFull);
    FIELD(bundleVersionAndroid);
    FIELD(bundleVersionCodeAndroid);
    FIELD(bundleVersionCodeIOS);
    FIELD(bundleIdFree);
    FIELD(bundleIdFull);
    FIELD(bundleIdAndroid);
    FIELD(gameNameFree);
    FIELD(gameNameFull);
    FIELD(gameNameAndroid);
    FIELD(companyNameiOS);
    FIELD(companyNameAndroid);
    FIELD(codeGame);
    FIELD(leaderboardIdFree);
    FIELD(leaderboardIdAndroid);
}

}  // namespace game
