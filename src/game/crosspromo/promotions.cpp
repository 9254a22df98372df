/*
 * Turns rows of an items table into promotion items with their pictures, and splits the options of
 * a fetch into keys and values. ReadPromotion reads the texts and checks the address of each
 * picture before it obtains the first, so an incomplete row costs no download. The pictures then
 * come one after another, from the image cache or the cloud store, and the callback gets the
 * verdict.
 */
#include "game/crosspromo/promotions.h"

#include "engine/render/texture.h"
#include "game/crosspromo/cross_promotions_controller.h"
#include "game/crosspromo/cross_promotions_utils.h"
#include "game/crosspromo/promotion_cache.h"
#include "phone/cloud_store.h"

namespace game::Vantor {
namespace {

using CrossPromotionsUtils::GetOsRowField;

// `isCached` means that the picture has a file in the cache, whether it was read from there or has
// just been saved.
struct ObtainedPicture {
    PromotionPicture picture;
    bool isCached = false;
};

std::string WithSpacesEncoded(const std::string& address) {
    std::string encoded;
    // Changes spaces only: "my icon.png" becomes "my%20icon.png". File names are cut from the
    // result, which keeps them apart from ReplaceFile's drafts, whose names contain a space.
    for (const char c : address) encoded += c == ' ' ? "%20" : std::string(1, c);
    return encoded;
}

// Decoding and encoding take longer than a frame, so they go to the other thread along with the download. The task
// faults when the download does.
Task<ObtainedPicture> ObtainPicture(const std::string& address) {
    return Task<ObtainedPicture>([address, store = phone::CloudStore::Configured(),
                                  folder = CrossPromotionsController::GetTemporaryPath()](const std::stop_token& stop) {
        if (PromotionPicture cached = PromotionItem::LoadCacheTexture(address, folder)) {
            return ObtainedPicture{cached, true};
        }
        // Reached only when the cache has no picture, so cached ones load even without a
        // configured store. Without a store, value() throws.
        const PromotionPicture fresh =
            Texture2DSerializationSurrogate::SetObjectData(store.value().Download(address, stop));
        if (!fresh) throw std::runtime_error(address + " is not a picture");
        return ObtainedPicture{fresh, PromotionItem::SaveCacheTexture(*fresh.texture, address, folder)};
    });
}

// One for each picture, or nothing when any of them is missing or can't be cached.
std::optional<std::vector<std::string>> PictureAddresses(LinkedPromotion& item, const phone::CloudRow& row) {
    std::vector<std::string> addresses;
    for (const LinkedPromotion::PictureField& field : item.Pictures()) {
        const auto file = GetOsRowField<phone::CloudFile>(field.key, row);
        // The address is checked as it is added. The list keeps the order of Pictures, by which
        // ReadPromotion matches the two.
        if (!file || !ImageFileName(addresses.emplace_back(WithSpacesEncoded(file->url)))) return std::nullopt;
    }
    return addresses;
}

}  // namespace

Routine PromotionItem::ReadPromotion(phone::CloudRow /*row*/, IsValidPromotionCallback callBack) {
    callBack(false);
    co_return;
}

std::vector<std::string> PromotionItem::GetClassTypeNames() {
    return {CarouselPromotion::kClassName, IconPromotion::kClassName};
}

std::shared_ptr<LinkedPromotion> LinkedPromotion::Create(std::string_view className) {
    if (className == CarouselPromotion::kClassName) return std::make_shared<CarouselPromotion>();
    if (className == IconPromotion::kClassName) return std::make_shared<IconPromotion>();
    return nullptr;
}

Routine LinkedPromotion::ReadPromotion(phone::CloudRow row, IsValidPromotionCallback callBack) {
    bundleId = GetOsRowField<std::string>(PROMOTION_BUNDLEID_KEY, row).value_or("");
    // A missing order reads as 0 and is accepted, while an empty text below refuses the row.
    order = GetOsRowField<int>(PROMOTION_ORDER_KEY, row);
    title = GetOsRowField<std::string>(PROMOTION_TITLE_KEY, row).value_or("");
    url = GetOsRowField<std::string>(PROMOTION_URL_KEY, row).value_or("");
    const auto addresses = PictureAddresses(*this, row);
    if (bundleId.empty() || title.empty() || url.empty() || !addresses) {
        callBack(false);
        co_return;
    }

    const std::vector<PictureField> fields = Pictures();
    for (std::size_t i = 0; i < fields.size(); ++i) {
        const Task<ObtainedPicture> task = ObtainPicture((*addresses)[i]);
        while (!task.IsCompleted()) co_await NextFrame();
        const ObtainedPicture* obtained = task.Result();
        // A failed task leaves this picture empty and the loop goes on; checkValidPromotion then
        // refuses the item and logs which part is missing.
        if (!obtained) continue;
        *fields[i].picture = obtained->picture;
        if (!obtained->isCached) {
            callBack(false);
            co_return;
        }
    }
    callBack(checkValidPromotion());
}

bool LinkedPromotion::checkValidPromotion() {
    const auto has = [this](bool isThere, const char* part) {
        if (!isThere) LogWarning("The {} promotion is not valid. Promotion doesn't have {}!", KindName(), part);
        return isThere;
    };
    const auto hasPicture = [&has](const PictureField& field) { return has(bool(*field.picture), field.key); };
    return has(!bundleId.empty(), "bundleId") && has(!title.empty(), "title") &&
           std::ranges::all_of(Pictures(), hasPicture) && has(!url.empty(), "url");
}

Promotions::Options Promotions::GetOptionsDictionary() const {
    Options options;
    if (!rawOptions) return options;
    for (const std::string& option : *rawOptions) {
        const std::size_t keyEnd = option.find(OPTIONS_SEPARATOR);
        std::optional<std::string> value;
        if (keyEnd != std::string::npos) {
            const std::string rest = option.substr(keyEnd + 1);
            // A second separator ends the value: "A=1=2" gives "1". "A=" gives an empty value, and
            // "A" gives none.
            value = rest.substr(0, rest.find(OPTIONS_SEPARATOR));
        }
        // try_emplace leaves an existing entry alone. Without a separator keyEnd is npos, so the
        // whole option becomes the key.
        options.try_emplace(option.substr(0, keyEnd), value);
    }
    return options;
}

}  // namespace game::Vantor
