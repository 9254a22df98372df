/*
 * Parses YAML into a tree of shared nodes and answers typed questions about it. Parse feeds the
 * parser's events to YamlReader, which keeps unfinished lists and maps on a stack and hangs each
 * finished value on the one around it. Data handles share their nodes, which nothing changes once
 * they are placed, so copies are cheap. The Try methods return nothing on a mismatch; Bool,
 * Integer and Number wrap them and end in Fail, which throws a DataError that says where.
 */
#include "engine/core/data.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <fstream>
#include <limits>
#include <map>
#include <sstream>

#include <fmt/format.h>
#include <yaml-cpp/eventhandler.h>
#include <yaml-cpp/yaml.h>

namespace engine {

struct Data::Node {
    Kind kind = Kind::Null;
    bool quoted = false;
    int line = 0;
    std::shared_ptr<const std::string> file;
    std::string text;
    std::vector<Data> items;
    std::vector<Entry> entries;
};

// Builds nodes straight from the parser's events, which is several times quicker than the library's own tree.
class YamlReader final : public YAML::EventHandler {
public:
    explicit YamlReader(const std::string& fileName) : file(std::make_shared<const std::string>(fileName)) {
        document.node = Make(Data::Kind::Null, YAML::Mark());
    }

    Data document;

    void OnDocumentStart(const YAML::Mark&) override {}
    void OnDocumentEnd() override {}
    void OnNull(const YAML::Mark& mark, YAML::anchor_t anchor) override { Place(Make(Data::Kind::Null, mark), anchor); }
    void OnAlias(const YAML::Mark& mark, YAML::anchor_t anchor) override {
        // Anchors are recorded in Place, which a collection reaches only after it has closed, so
        // an alias inside its own anchor finds nothing. Accepting it would make a node contain
        // itself.
        if (!anchors.contains(anchor)) throw YAML::ParserException(mark, "an alias stands inside its own anchor");
        Place(anchors[anchor], YAML::NullAnchor);
    }
    void OnScalar(const YAML::Mark& mark, const std::string& tag, YAML::anchor_t anchor,
                  const std::string& value) override {
        auto node = Make(Data::Kind::Scalar, mark);
        node->text = value;
        // yaml-cpp gives a quoted scalar the tag "!" and a plain one "?"; this is what keeps "12"
        // a text.
        node->quoted = tag == "!";
        Place(node, anchor);
    }
    void OnSequenceStart(const YAML::Mark& mark, const std::string&, YAML::anchor_t anchor,
                         YAML::EmitterStyle::value) override {
        open.push_back({Make(Data::Kind::List, mark), anchor, {}});
    }
    void OnMapStart(const YAML::Mark& mark, const std::string&, YAML::anchor_t anchor,
                    YAML::EmitterStyle::value) override {
        open.push_back({Make(Data::Kind::Map, mark), anchor, {}});
    }
    void OnSequenceEnd() override { Close(); }
    void OnMapEnd() override { Close(); }

private:
    struct Collection {
        std::shared_ptr<Data::Node> node;
        YAML::anchor_t anchor;
        // The key read last, while its value is still to come; unused in a list.
        std::optional<Data> key;
    };

    std::shared_ptr<Data::Node> Make(Data::Kind kind, const YAML::Mark& mark) const {
        auto node = std::make_shared<Data::Node>();
        node->kind = kind;
        node->line = mark.line + 1;
        node->file = file;
        return node;
    }

    void Close() {
        // Popped before it is placed, since Place hangs a value on the top of the stack, which
        // must now be the parent.
        const Collection closed = std::move(open.back());
        open.pop_back();
        Place(closed.node, closed.anchor);
    }

    // Puts a finished value where it belongs: the document itself when nothing is open, else the
    // innermost list or map. A map receives key and value by turns, so for {a: 1} the first call
    // stores a, and the second adds the entry and clears the key.
    void Place(const std::shared_ptr<const Data::Node>& node, YAML::anchor_t anchor) {
        if (anchor != YAML::NullAnchor) anchors[anchor] = node;
        Data value;
        value.node = node;
        if (open.empty()) {
            document = value;
        } else if (Collection& parent = open.back(); parent.node->kind == Data::Kind::List) {
            parent.node->items.push_back(value);
        } else if (!parent.key) {
            parent.key = value;
        } else {
            AddEntry(*parent.node, *parent.key, value);
            parent.key.reset();
        }
    }

    // Keys are compared as text, so 1 and "1" clash. A list, map or null as key fails in Text().
    static void AddEntry(Data::Node& map, const Data& key, const Data& value) {
        if (std::ranges::find(map.entries, key.Text(), &Data::Entry::key) != map.entries.end()) {
            key.Fail(fmt::format("'{}' is given twice", key.Text()));
        }
        // The parser marks an empty value where the next token stands.
        map.entries.push_back({key.Text(), value.IsNull() ? value.PlacedAt(key) : value});
    }

    std::shared_ptr<const std::string> file;
    std::vector<Collection> open;
    std::map<YAML::anchor_t, std::shared_ptr<const Data::Node>> anchors;
};

namespace {

// Succeeds only when the number takes up the whole text: 12px stops early and an overflow reports
// an error, and both give nothing.
template <class Number>
std::optional<Number> ParseWhole(std::string_view text) {
    Number value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

}  // namespace

Data Data::Parse(const std::string& yaml, const std::string& fileName) {
    std::istringstream stream(yaml);
    YamlReader reader(fileName);
    try {
        YAML::Parser(stream).HandleNextDocument(reader);
    } catch (const YAML::Exception& error) {
        // Marks count lines from 0. A DataError thrown by the reader itself already has its place
        // and passes this handler by.
        throw DataError(fmt::format("{}:{}: {}", fileName, error.mark.line + 1, error.msg));
    }
    return reader.document;
}

Data Data::ReadFile(const std::filesystem::path& file, const std::string& shownName) {
    const std::ifstream stream(file, std::ios::binary);
    if (!stream) throw DataError(fmt::format("{}: the file can't be read", shownName));
    std::ostringstream text;
    text << stream.rdbuf();
    return Parse(text.str(), shownName);
}

Data Data::Scalar(std::string text, bool quoted) {
    Data data;
    data.node = std::make_shared<const Node>(Node{Kind::Scalar, quoted, 0, {}, std::move(text), {}, {}});
    return data;
}

Data Data::List(std::vector<Data> items) {
    Data data;
    data.node = std::make_shared<const Node>(Node{Kind::List, false, 0, {}, {}, std::move(items), {}});
    return data;
}

Data Data::Map(std::vector<Entry> entries) {
    Data data;
    data.node = std::make_shared<const Node>(Node{Kind::Map, false, 0, {}, {}, {}, std::move(entries)});
    return data;
}

Data::Kind Data::GetKind() const {
    return node ? node->kind : Kind::Null;
}

bool Data::IsQuoted() const {
    return node && node->quoted;
}

const std::string& Data::Text() const {
    if (!IsScalar()) FailExpecting("a text");
    return node->text;
}

bool Data::Bool() const {
    const auto value = TryBool();
    if (!value) FailExpecting("true or false");
    return *value;
}

long long Data::Integer() const {
    const auto value = TryInteger();
    if (!value) FailExpecting("a whole number");
    return *value;
}

float Data::Number() const {
    const auto value = TryNumber();
    // A value such as 1e39 fits a double but not a float, so the range is checked before the
    // conversion.
    if (!value || std::abs(*value) > std::numeric_limits<float>::max()) FailExpecting("a number");
    return static_cast<float>(*value);
}

const std::vector<Data>& Data::Items() const {
    // Static because the method returns a reference, which must outlive the call.
    static const std::vector<Data> kNone;
    if (IsNull()) return kNone;
    if (!IsList()) FailExpecting("a list");
    return node->items;
}

const std::vector<Data::Entry>& Data::Entries() const {
    static const std::vector<Entry> kNone;
    if (IsNull()) return kNone;
    if (!IsMap()) FailExpecting("names with values");
    return node->entries;
}

std::optional<bool> Data::TryBool() const {
    // Only these two spellings count; yes, on or True stay texts.
    if (!IsScalar() || IsQuoted() || (node->text != "true" && node->text != "false")) return std::nullopt;
    return node->text == "true";
}

std::optional<long long> Data::TryInteger() const {
    if (!IsScalar() || IsQuoted()) return std::nullopt;
    // A fraction is refused, not rounded: 3.0 stops at the point.
    return ParseWhole<long long>(node->text);
}

std::optional<double> Data::TryNumber() const {
    if (!IsScalar() || IsQuoted()) return std::nullopt;
    const auto value = ParseWhole<double>(node->text);
    // from_chars also reads inf and nan, which are turned away here.
    return value && std::isfinite(*value) ? value : std::nullopt;
}

const Data* Data::Find(std::string_view key) const {
    const auto& entries = Entries();
    const auto found = std::ranges::find(entries, key, &Entry::key);
    return found == entries.end() ? nullptr : &found->value;
}

const Data& Data::operator[](std::string_view key) const {
    const Data* value = Find(key);
    if (!value) Fail(fmt::format("'{}' is missing", key));
    return *value;
}

void Data::AllowOnly(std::initializer_list<std::string_view> keys) const {
    for (const auto& [key, value] : Entries()) {
        if (std::ranges::find(keys, key) != keys.end()) continue;
        // Reported at the value, since an entry's key is a bare string without a place.
        value.Fail(fmt::format("unknown key '{}' (expected {})", key, fmt::join(keys, ", ")));
    }
}

std::string Data::Where() const {
    return node && node->file ? fmt::format("{}:{}", *node->file, node->line) : "value";
}

Data Data::PlacedAt(const Data& other) const {
    if (!other.node) return *this;
    // A copy, as nodes are shared and other handles must keep their place. Items and entries
    // inside still report their old lines.
    Node moved = node ? *node : Node();
    moved.file = other.node->file;
    moved.line = other.node->line;
    Data data;
    data.node = std::make_shared<const Node>(std::move(moved));
    return data;
}

void Data::Fail(std::string_view problem) const {
    throw DataError(fmt::format("{}: {}", Where(), problem));
}

void Data::FailExpecting(std::string_view expected) const {
    const std::string found = IsScalar() ? fmt::format("'{}'", node->text)
                              : IsList() ? "a list"
                              : IsMap()  ? "names with values"
                                         : "nothing";
    Fail(fmt::format("expected {}, found {}", expected, found));
}

}  // namespace engine
