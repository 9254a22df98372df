#pragma once

// A row can hold a field twice: for every platform, and with this platform's prefix. The second is read first.

#include "engine/core/log.h"
#include "phone/cloud_row.h"

namespace game::Vantor::CrossPromotionsUtils {

inline constexpr const char* OS_PREFIX_KEY = "android";

inline std::string GetOsFieldKey(const std::string& key) {
    return OS_PREFIX_KEY + key;
}

// A number that is missing reads as 0, so a 0 under the platform's key overrides nothing.
template <class T>
requires std::is_arithmetic_v<T> T GetOsRowField(const std::string& key, const phone::CloudRow& row) {
    const T own = row.Get<T>(GetOsFieldKey(key)).value_or(0);
    return own != 0 ? own : row.Get<T>(key).value_or(0);
}

// An empty text under the platform's key does override.
template <class T>
requires std::is_class_v<T> std::optional<T> GetOsRowField(const std::string& key, const phone::CloudRow& row) {
    const std::optional<T> own = row.Get<T>(GetOsFieldKey(key));
    return own ? own : row.Get<T>(key);
}

// Nothing when the field is absent or holds anything but Ts and nulls.
template <class T>
std::optional<std::vector<std::optional<T>>> GetOsRowFieldList(const std::string& key, const phone::CloudRow& row) {
    const std::optional<phone::CloudList> values = GetOsRowField<phone::CloudList>(key, row);
    if (!values) return std::nullopt;
    std::vector<std::optional<T>> list;
    for (const phone::CloudValue& value : *values) {
        if (!list.emplace_back(value.As<T>()) && !value.IsNull()) {
            engine::LogError("The promotion field list {} is not of the requested type", key);
            return std::nullopt;
        }
    }
    return list;
}

}  // namespace game::Vantor::CrossPromotionsUtils
