#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <typeinfo>
#include <vector>

#include "engine/core/random.h"
#include "game/prelude.h"

namespace engine {
class Texture;
}

namespace phone {
class CloudRow;
}

namespace game::Vantor {

struct PromotionPicture {
    std::shared_ptr<Texture> texture;  // null when there is no picture
    std::string name;                  // of its file in the image cache; empty for one that was just downloaded

    explicit operator bool() const { return texture != nullptr; }
};

// One promoted title.
class PromotionItem {
public:
    using IsValidPromotionCallback = std::function<void(bool)>;

    static constexpr const char* PROMOTION_BUNDLEID_KEY = "bundleid";
    static constexpr const char* PROMOTION_ACTIVE_KEY = "active";

    std::string bundleId;

    virtual ~PromotionItem() = default;

    // Fills the item from a row of an items table, pictures included, and says once whether it is complete. The item
    // must outlive the routine.
    virtual Routine ReadPromotion(phone::CloudRow row, IsValidPromotionCallback callBack);

    static std::vector<std::string> GetClassTypeNames();

    // The image cache, a file in `folder` for each address. Safe on any thread.
    static PromotionPicture LoadCacheTexture(const std::string& textureUrl, const std::filesystem::path& folder);
    static bool SaveCacheTexture(const Texture& texture, const std::string& textureUrl,
                                 const std::filesystem::path& folder);

protected:
    PromotionItem() = default;
};

// What the two kinds of item share: a title with a link and some pictures.
class LinkedPromotion : public PromotionItem {
public:
    struct PictureField {
        const char* key;
        PromotionPicture* picture;
    };

    static constexpr const char* PROMOTION_ORDER_KEY = "order";
    static constexpr const char* PROMOTION_TITLE_KEY = "title";
    static constexpr const char* PROMOTION_URL_KEY = "url";
    static constexpr const char* PROMOTION_ICON_KEY = "icon";

    int order = 0;  // lowest first
    std::string title;
    std::string url;  // of its store page
    PromotionPicture icon;

    // Null unless the name is one of GetClassTypeNames.
    static std::shared_ptr<LinkedPromotion> Create(std::string_view className);

    Routine ReadPromotion(phone::CloudRow row, IsValidPromotionCallback callBack) override;
    // Logs the first part that is missing.
    bool checkValidPromotion();

    virtual const char* ClassName() const = 0;
    virtual std::vector<PictureField> Pictures() = 0;

private:
    // As messages call it.
    virtual const char* KindName() const = 0;
};

class CarouselPromotion : public LinkedPromotion {
public:
    static constexpr const char* kClassName = "CarouselPromotion";
    static constexpr const char* PROMOTION_IMAGE_KEY = "image";

    PromotionPicture image;

    const char* ClassName() const override { return kClassName; }
    std::vector<PictureField> Pictures() override {
        return {{PROMOTION_ICON_KEY, &icon}, {PROMOTION_IMAGE_KEY, &image}};
    }

private:
    const char* KindName() const override { return "carousel"; }
};

class IconPromotion : public LinkedPromotion {
public:
    static constexpr const char* kClassName = "IconPromotion";

    const char* ClassName() const override { return kClassName; }
    std::vector<PictureField> Pictures() override { return {{PROMOTION_ICON_KEY, &icon}}; }

private:
    const char* KindName() const override { return "icon"; }
};

// The result of one fetch.
struct Promotions {
    using Options = std::map<std::string, std::optional<std::string>>;

    static constexpr char OPTIONS_SEPARATOR = '=';

    std::vector<std::shared_ptr<LinkedPromotion>> rawList;  // all of one class, in the order of their rows
    std::optional<std::vector<std::string>> rawOptions;     // "KEY" or "KEY=value"

    // Of options with the same key the first counts.
    Options GetOptionsDictionary() const;

    template <class T>
    bool IsValidPromotion() const {
        if (rawList.empty()) return false;
        const PromotionItem& first = *rawList.front();
        return typeid(first) == typeid(T);
    }

    template <class T>
    std::vector<std::shared_ptr<T>> GetPromotionList() const {
        std::vector<std::shared_ptr<T>> list;
        for (const auto& item : rawList) {
            if (!list.emplace_back(std::dynamic_pointer_cast<T>(item))) {
                throw std::logic_error("a promotion is of another kind than was asked for");
            }
        }
        return list;
    }
};

// Lowest order first. Titles of equal order take turns at being first.
template <class T>
void ShuffleAndSort(std::vector<std::shared_ptr<T>>& list) {
    const int count = static_cast<int>(list.size());
    for (int i = 0; i < count; ++i) std::swap(list[i], list[RandomInt(i, count)]);
    std::ranges::stable_sort(list, {}, [](const auto& item) { return item->order; });
}

}  // namespace game::Vantor
