/*
 * Finds and replaces the fields of a row by name, and reads a number as another numeric type where
 * it fits.
 */
#include "phone/cloud_row.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace phone {

CloudRow::CloudRow(std::vector<CloudField> fields) : fields(std::move(fields)) {}

const CloudValue* CloudRow::Find(std::string_view name) const {
    const auto found = std::ranges::find(fields, name, &CloudField::name);
    return found == fields.end() ? nullptr : &found->value;
}

CloudRow& CloudRow::Set(const std::string& name, CloudValue value) {
    // Takes out every field of that name, so the new one is the only one and stands last.
    std::erase_if(fields, [&name](const CloudField& field) { return field.name == name; });
    fields.push_back({name, std::move(value)});
    return *this;
}

template <>
std::optional<double> CloudValue::As<double>() const {
    if (const auto* whole = std::get_if<std::int64_t>(&content)) return static_cast<double>(*whole);
    const auto* number = std::get_if<double>(&content);
    return number ? std::optional(*number) : std::nullopt;
}

template <>
std::optional<int> CloudValue::As<int>() const {
    const std::optional<double> number = As<double>();
    // NaN ends here too, since it differs from itself.
    if (!number || *number != std::trunc(*number)) return std::nullopt;
    // 2147483648.0 is whole but one too large for a 32-bit int, and casting it would be undefined.
    if (*number < std::numeric_limits<int>::min() || *number > std::numeric_limits<int>::max()) return std::nullopt;
    return static_cast<int>(*number);
}

}  // namespace phone
