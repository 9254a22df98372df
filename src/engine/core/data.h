#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Something wrong in a data file, a setting or an asset. The message is meant for whoever edits the file.
class DataError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A node of a YAML document that remembers its file and line, so that every complaint can point at it.
class Data {
public:
    enum class Kind { Null, Scalar, List, Map };
    struct Entry;

    Data() = default;
    static Data Parse(const std::string& yaml, const std::string& fileName);
    static Data ReadFile(const std::filesystem::path& file, const std::string& shownName);
    static Data Scalar(std::string text, bool quoted = false);
    static Data List(std::vector<Data> items);
    static Data Map(std::vector<Entry> entries);

    bool IsNull() const { return GetKind() == Kind::Null; }
    bool IsScalar() const { return GetKind() == Kind::Scalar; }
    bool IsList() const { return GetKind() == Kind::List; }
    bool IsMap() const { return GetKind() == Kind::Map; }
    // A scalar that was written in quotes, and so is a text whatever it looks like.
    bool IsQuoted() const;

    // Each of these fails on a node of another kind. Null serves as an empty list or map.
    const std::string& Text() const;
    bool Bool() const;
    long long Integer() const;
    float Number() const;
    const std::vector<Data>& Items() const;
    const std::vector<Entry>& Entries() const;

    std::optional<bool> TryBool() const;
    std::optional<long long> TryInteger() const;
    std::optional<double> TryNumber() const;

    const Data* Find(std::string_view key) const;
    // Fails when the key is missing.
    const Data& operator[](std::string_view key) const;
    // Fails on the first key that is not one of these.
    void AllowOnly(std::initializer_list<std::string_view> keys) const;

    // "file:line".
    std::string Where() const;
    // This value, reported as standing where `other` stands.
    Data PlacedAt(const Data& other) const;
    [[noreturn]] void Fail(std::string_view problem) const;

private:
    struct Node;
    friend class YamlReader;

    Kind GetKind() const;
    [[noreturn]] void FailExpecting(std::string_view expected) const;

    std::shared_ptr<const Node> node;
};

struct Data::Entry {
    std::string key;
    Data value;
};

}  // namespace engine
