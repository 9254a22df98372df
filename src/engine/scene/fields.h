#pragma once

// A component, or a plain record, declares its fields once:
//
//     void Door::Describe(Fields& fields) {
//         FIELD(speed);    // set by data, and copied with the object
//         STATE(isOpen);   // run state: only a tool reads or writes it
//         HANDLER(Open);   // an operation that a button can name
//     }
//
// A field is one of: bool, a number, std::string, Vec2/3/4, Color, Rect; an enum with an EnumNames function; a Ref to
// an object or a component, given by its path; a Handler; a std::shared_ptr to an asset, given by its path; a record
// with its own Describe; a type with `static T FromData(const Data&)`, such as Template, Curve and LayerMask; or a
// std::vector, std::array, std::optional or std::map by text of any of these.

#include <array>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/data.h"
#include "engine/core/math.h"
#include "engine/core/resources.h"
#include "engine/scene/component.h"

#define FIELD(member) fields.Add(#member, member)
#define STATE(member) fields.AddState(#member, member)
// Through this, so that static handlers bind the same way.
#define HANDLER(method) fields.AddHandler(#method, [this] { this->method(); })

namespace engine {

// From each object and component of a tree to its counterpart in a copy.
using CopyMap = std::unordered_map<const Referable*, Referable*>;

class Fields {
public:
    // What can be done with a field of one type.
    struct Type {
        void (*read)(void* value, const Data& data, Object* owner);
        void (*copy)(void* value, const void* source, const CopyMap& map);
        Data (*write)(const void* value);
    };
    struct Field {
        std::string_view name;
        void* value;
        const Type* type;
        bool isState;
    };
    struct NamedHandler {
        std::string_view name;
        std::function<void()> call;
    };
    using Check = std::function<void(const Data& where)>;

    template <class T>
    static Fields Of(const T& described) {
        Fields fields;
        const_cast<T&>(described).Describe(fields);
        return fields;
    }

    // The names must outlive the declaration: use literals.
    template <class T>
    void Add(std::string_view name, T& value);
    template <class T>
    void AddState(std::string_view name, T& value);
    void AddHandler(std::string_view name, std::function<void()> call);
    // Runs once data has been read into the fields, to refuse a combination with `where.Fail(...)`.
    void AddCheck(Check check);

    const Field* Find(std::string_view name) const;
    const NamedHandler* FindHandler(std::string_view name) const;
    std::vector<std::string_view> HandlerNames() const;

    // Sets the fields that a map names. Paths are looked up from `owner`.
    void Read(const Data& map, Object* owner, std::string_view typeName) const;
    void RunChecks(const Data& where) const;
    void CopyFrom(const Fields& source, const CopyMap& map) const;
    Data Write() const;

private:
    std::vector<Field> all;
    std::vector<NamedHandler> handlers;
    std::vector<Check> checks;
};

// An operation of some component, bound in data: "OnClickPlay" for the nearest component that declares that handler,
// or "Path/To/Object.OnClickPlay".
class Handler {
public:
    Handler() = default;
    Handler(Component* target, std::string name) : target(target), name(std::move(name)) {}
    static Handler Resolve(const Data& data, Object* owner);

    explicit operator bool() const { return target != nullptr; }
    Component* Target() const { return target; }
    const std::string& Name() const { return name; }
    // Does nothing when unbound.
    void Call() const;

private:
    Ref<Component> target;
    std::string name;
};

// An enum becomes a field type through a function beside it:
//     inline EnumTable<Blend> EnumNames(Blend) { return {{"opaque", Blend::Opaque}, {"add", Blend::Add}}; }
template <class Enum>
using EnumTable = std::vector<std::pair<std::string_view, Enum>>;

namespace codec {

// The object that a path in data means, seen from `owner`. Fails when there is none, or several equally near.
Object& ResolvePath(const Data& path, Object* owner);
[[noreturn]] void FailOnMissingComponent(const Data& path, const Object& object, const std::type_info& type);
[[noreturn]] void FailOnUnknownName(const Data& data, const std::vector<std::string_view>& names);
long long ReadInteger(const Data& data, long long min, long long max);
// A list of exactly `count` numbers, or one number for all of them.
void ReadNumbers(const Data& data, float* numbers, int count);
Color ReadColor(const Data& data);
Data WriteNumber(double number);
Data WriteNumbers(const float* numbers, int count);

template <class T>
concept Record = requires(T& value, Fields& fields) {
    value.Describe(fields);
};
template <class T>
concept SelfReading = requires(const Data& data) {
    T::FromData(data);
};

template <class T, template <class...> class Family>
inline constexpr bool kIs = false;
template <template <class...> class Family, class... Args>
inline constexpr bool kIs<Family<Args...>, Family> = true;
template <class T>
inline constexpr bool kIsArray = false;
template <class T, std::size_t N>
inline constexpr bool kIsArray<std::array<T, N>> = true;
template <class T>
inline constexpr bool kIsVector = std::is_same_v<T, Vec2> || std::is_same_v<T, Vec3> || std::is_same_v<T, Vec4>;

template <class T>
void ReadRef(Ref<T>& value, const Data& data, Object* owner) {
    value = nullptr;
    if (data.IsNull()) return;
    Object& object = ResolvePath(data, owner);
    if constexpr (std::is_same_v<T, Object>) {
        value = &object;
    } else {
        value = object.Get<T>();
        if (!value) FailOnMissingComponent(data, object, typeid(T));
    }
}

template <class T>
void ReadAsset(std::shared_ptr<T>& value, const Data& data) {
    value = nullptr;
    if (data.IsNull()) return;
    const std::string& path = data.Text();
    try {
        value = LoadAsset<std::remove_const_t<T>>(path);
    } catch (const DataError& error) {
        data.Fail(error.what());
    }
}

template <class T>
T ReadEnum(const Data& data) {
    std::vector<std::string_view> names;
    for (const auto& [name, value] : EnumNames(T{})) {
        if (name == data.Text()) return value;
        names.push_back(name);
    }
    FailOnUnknownName(data, names);
}

template <class T>
void Read(T& value, const Data& data, Object* owner) {
    if constexpr (std::is_same_v<T, bool>) {
        value = data.Bool();
    } else if constexpr (std::is_integral_v<T>) {
        value = static_cast<T>(ReadInteger(data, std::numeric_limits<T>::min(), std::numeric_limits<T>::max()));
    } else if constexpr (std::is_floating_point_v<T>) {
        value = data.Number();
    } else if constexpr (std::is_enum_v<T>) {
        value = ReadEnum<T>(data);
    } else if constexpr (std::is_same_v<T, std::string>) {
        value = data.IsNull() ? std::string() : data.Text();
    } else if constexpr (kIsVector<T>) {
        ReadNumbers(data, &value.x, T::length());
    } else if constexpr (std::is_same_v<T, Rect>) {
        Vec4 numbers;
        Read(numbers, data, owner);
        value = {numbers.x, numbers.y, numbers.z, numbers.w};
    } else if constexpr (std::is_same_v<T, Color>) {
        value = ReadColor(data);
    } else if constexpr (std::is_same_v<T, Handler>) {
        value = Handler::Resolve(data, owner);
    } else if constexpr (kIs<T, Ref>) {
        ReadRef(value, data, owner);
    } else if constexpr (kIs<T, std::shared_ptr>) {
        ReadAsset(value, data);
    } else if constexpr (kIs<T, std::optional>) {
        value.reset();
        if (!data.IsNull()) Read(value.emplace(), data, owner);
    } else if constexpr (kIs<T, std::vector>) {
        value.clear();
        for (const Data& item : data.Items()) {
            typename T::value_type element{};
            Read(element, item, owner);
            value.push_back(std::move(element));
        }
    } else if constexpr (kIsArray<T>) {
        if (data.Items().size() != value.size()) data.Fail("expected " + std::to_string(value.size()) + " items");
        for (std::size_t i = 0; i < value.size(); ++i) Read(value[i], data.Items()[i], owner);
    } else if constexpr (kIs<T, std::map>) {
        for (const auto& [key, item] : data.Entries()) Read(value[key], item, owner);
    } else if constexpr (SelfReading<T>) {
        value = T::FromData(data);
    } else {
        static_assert(Record<T>, "this type can't be a field");
        const Fields fields = Fields::Of(value);
        fields.Read(data, owner, "this record");
        fields.RunChecks(data);
    }
}

template <class T>
T* Counterpart(T* source, const CopyMap& map) {
    const auto found = map.find(source);
    return found == map.end() ? source : static_cast<T*>(found->second);
}

template <class T>
void Copy(T& value, const T& source, const CopyMap& map) {
    if constexpr (kIs<T, Ref>) {
        value = Counterpart(source.Get(), map);
    } else if constexpr (std::is_same_v<T, Handler>) {
        value = Handler(Counterpart(source.Target(), map), source.Name());
    } else if constexpr (kIs<T, std::optional>) {
        value.reset();
        if (source) Copy(value.emplace(), *source, map);
    } else if constexpr ((kIs<T, std::vector> && !std::is_same_v<T, std::vector<bool>>) || kIsArray<T>) {
        if constexpr (!kIsArray<T>) value.resize(source.size());
        for (std::size_t i = 0; i < value.size(); ++i) Copy(value[i], source[i], map);
    } else if constexpr (kIs<T, std::map>) {
        value.clear();
        for (const auto& [key, item] : source) Copy(value[key], item, map);
    } else if constexpr (Record<T>) {
        if constexpr (SelfReading<T>) value = source;
        Fields::Of(value).CopyFrom(Fields::Of(source), map);
    } else {
        value = source;
    }
}

// Null for what has no plain form, such as an asset.
template <class T>
Data Write(const T& value) {
    if constexpr (std::is_same_v<T, bool>) {
        return Data::Scalar(value ? "true" : "false");
    } else if constexpr (std::is_integral_v<T>) {
        return Data::Scalar(std::to_string(value));
    } else if constexpr (std::is_floating_point_v<T>) {
        return WriteNumber(value);
    } else if constexpr (std::is_enum_v<T>) {
        for (const auto& [name, each] : EnumNames(T{})) {
            if (each == value) return Data::Scalar(std::string(name), true);
        }
        return {};
    } else if constexpr (std::is_same_v<T, std::string>) {
        return Data::Scalar(value, true);
    } else if constexpr (kIsVector<T>) {
        return WriteNumbers(&value.x, T::length());
    } else if constexpr (std::is_same_v<T, Color>) {
        return Write(Vec4(value.r, value.g, value.b, value.a));
    } else if constexpr (std::is_same_v<T, Ref<Object>>) {
        return value ? Write(value->Path()) : Data();
    } else if constexpr (kIs<T, Ref>) {
        return value ? Write(value->Owner().Path()) : Data();
    } else if constexpr (kIs<T, std::optional>) {
        return value ? Write(*value) : Data();
    } else if constexpr (kIs<T, std::vector> || kIsArray<T>) {
        std::vector<Data> items;
        for (const typename T::value_type& item : value) items.push_back(Write(item));
        return Data::List(std::move(items));
    } else if constexpr (Record<T>) {
        return Fields::Of(value).Write();
    } else {
        return {};
    }
}

template <class T>
inline constexpr Fields::Type kType{
    [](void* value, const Data& data, Object* owner) { Read(*static_cast<T*>(value), data, owner); },
    [](void* value, const void* source, const CopyMap& map) {
        Copy(*static_cast<T*>(value), *static_cast<const T*>(source), map);
    },
    [](const void* value) { return Write(*static_cast<const T*>(value)); }};

}  // namespace codec

template <class T>
void Fields::Add(std::string_view name, T& value) {
    all.push_back({name, &value, &codec::kType<T>, false});
}

template <class T>
void Fields::AddState(std::string_view name, T& value) {
    all.push_back({name, &value, &codec::kType<T>, true});
}

// Reads any field type that holds no reference into a scene: `ReadAs<Catalogue>(LoadData("catalogue.yaml"))`.
template <class T>
T ReadAs(const Data& data) {
    T value{};
    codec::Read(value, data, nullptr);
    return value;
}

template <class Enum>
std::string EnumName(Enum value) {
    const Data name = codec::Write(value);
    return name.IsNull() ? std::to_string(static_cast<int>(value)) : name.Text();
}

}  // namespace engine
