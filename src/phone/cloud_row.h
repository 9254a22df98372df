#pragma once

// What the cloud object store keeps: rows of named values, in named tables.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace phone {

struct CloudFile {
    std::string name;  // as the store knows it
    std::string url;   // where to download it; empty in a file value that is about to be saved

    friend bool operator==(const CloudFile&, const CloudFile&) = default;
};

struct CloudField;
class CloudValue;
using CloudList = std::vector<CloudValue>;

class CloudRow {
public:
    CloudRow() = default;
    explicit CloudRow(std::vector<CloudField> fields);

    const std::vector<CloudField>& Fields() const { return fields; }
    // Null when there is no such field.
    const CloudValue* Find(std::string_view name) const;
    bool Has(std::string_view name) const { return Find(name) != nullptr; }
    // Nothing when the field is absent or can't be read as a T.
    template <class T>
    std::optional<T> Get(std::string_view name) const;
    CloudRow& Set(const std::string& name, CloudValue value);

private:
    std::vector<CloudField> fields;
};

class CloudValue {
public:
    using Content =
        std::variant<std::monostate, bool, std::int64_t, double, std::string, CloudFile, CloudList, CloudRow>;

    CloudValue() = default;
    template <class T>
    requires std::constructible_from<Content, T> CloudValue(T value) : content(std::move(value)) {}

    bool IsNull() const { return std::holds_alternative<std::monostate>(content); }
    // Numbers convert where nothing is lost: 3.0 reads as an int, 3.5 doesn't. Nothing else converts.
    template <class T>
    std::optional<T> As() const {
        const T* exact = std::get_if<T>(&content);
        return exact ? std::optional(*exact) : std::nullopt;
    }

    Content content;
};

template <>
std::optional<int> CloudValue::As<int>() const;
template <>
std::optional<double> CloudValue::As<double>() const;

struct CloudField {
    std::string name;
    CloudValue value;
};

template <class T>
std::optional<T> CloudRow::Get(std::string_view name) const {
    const CloudValue* value = Find(name);
    return value ? value->As<T>() : std::nullopt;
}

}  // namespace phone
