/*
 * Turns parsed descriptions into trees of objects held outside the scene, and keeps the trees
 * built for templates for reuse. Apply lays a description's template down first and its own
 * entries over it, recursing through the children, while component fields only collect in
 * `pending`. Once a tree is complete, layers are inherited, serials renumbered, the pending fields
 * read in order and the checks run; the reads need the whole tree, and the checks need the reads.
 * A builder carries its state from call to call, which lets a scene be built in parts.
 */
#include "engine/scene/object_builder.h"

#include <algorithm>
#include <cctype>
#include <limits>
#include <set>

#include <fmt/format.h>

#include "engine/core/resources.h"
#include "engine/scene/component_types.h"
#include "engine/scene/fields.h"
#include "engine/scene/layers.h"
#include "engine/scene/scene.h"
#include "engine/scene/template.h"

namespace engine {
namespace {

using Arguments = std::map<std::string, Data, std::less<>>;

// A function-local static is made on first use, so registering also works from the initializer of
// a global in another source file.
std::map<std::string, ObjectProperty, std::less<>>& ExtraProperties() {
    static std::map<std::string, ObjectProperty, std::less<>> properties;
    return properties;
}

std::string TemplatePath(const std::string& name) {
    return "templates/" + name + ".yaml";
}

// The first letter decides: `AudioSource#horn` is a component, `scale` is not. The cast is needed
// because isupper is undefined for negative char values.
bool IsComponentKey(const std::string& key) {
    return !key.empty() && std::isupper(static_cast<unsigned char>(key.front())) != 0;
}

// The template's parameters go in as defaults, then the given ones replace them. Parameters {size:
// 1, color: required} with {color: red} given bind size to 1 and color to red. A missing required
// one fails at `where`, an unknown one at the argument itself.
Arguments BindArguments(const Data& document, const Data* given, const Data& where) {
    Arguments arguments;
    if (const Data* parameters = document.Find("parameters")) {
        for (const auto& [name, value] : parameters->Entries()) {
            const bool isRequired = value.IsScalar() && value.Text() == "required";
            if (isRequired && !(given && given->Find(name))) where.Fail(fmt::format("the template needs '{}'", name));
            arguments[name] = value;
        }
    }
    if (!given) return arguments;
    for (const auto& [name, value] : given->Entries()) {
        if (!arguments.contains(name)) value.Fail(fmt::format("the template has no parameter '{}'", name));
        arguments[name] = value;
    }
    return arguments;
}

Data SubstituteInScalar(const Data& scalar, const Arguments& arguments) {
    std::string text = scalar.Text();
    if (text.find('$') == std::string::npos) return scalar;
    // A scalar such as `$items`, with nothing else in it, becomes the argument itself, so a whole
    // list or map can be passed. The text holds at least the '$' here, which keeps substr(1) in
    // range.
    if (const auto whole = arguments.find(std::string_view(text).substr(1)); whole != arguments.end()) {
        return whole->second;
    }
    for (const auto& [name, value] : arguments) {
        const std::string mark = "${" + name + "}";
        // Steps past what was put in, so that a value containing its own mark is not expanded for
        // ever. For `door_${side}` with side `left` the mark is found at 5, the text becomes
        // `door_left`, and the search goes on at 9.
        for (std::size_t at = 0; (at = text.find(mark, at)) != std::string::npos; at += value.Text().size()) {
            text.replace(at, mark.size(), value.Text());
        }
    }
    return Data::Scalar(text, scalar.IsQuoted()).PlacedAt(scalar);
}

// Rebuilds lists and maps around their substituted values and places each copy at the node it
// replaces. Map keys are not substituted.
Data Substitute(const Data& data, const Arguments& arguments) {
    if (arguments.empty() || data.IsNull()) return data;
    if (data.IsScalar()) return SubstituteInScalar(data, arguments);
    if (data.IsList()) {
        std::vector<Data> items;
        for (const Data& item : data.Items()) items.push_back(Substitute(item, arguments));
        return Data::List(std::move(items)).PlacedAt(data);
    }
    std::vector<Data::Entry> entries;
    for (const auto& [key, value] : data.Entries()) entries.push_back({key, Substitute(value, arguments)});
    return Data::Map(std::move(entries)).PlacedAt(data);
}

// Takes the keys that are neither components nor `layer`. Those handled elsewhere pass without
// effect; any other key is an error, so a misspelt one does not go unnoticed.
void ApplyOwnProperty(Object& object, const std::string& key, const Data& value) {
    if (key == "tag") {
        if (!value.IsNull() && !IsKnownTag(value.Text())) value.Fail(fmt::format("unknown tag '{}'", value.Text()));
        object.SetTag(ReadAs<std::string>(value));
    } else if (key == "active") {
        object.SetActive(value.Bool());
    } else if (key == "position") {
        // Widgets lie in a plane, and may leave z out.
        const bool isFlat = value.IsList() && value.Items().size() == 2;
        object.SetLocalPosition(isFlat ? Vec3(ReadAs<Vec2>(value), 0) : ReadAs<Vec3>(value));
    } else if (key == "rotation") {
        object.SetLocalEulerAngles(ReadAs<Vec3>(value));
    } else if (key == "scale") {
        object.SetLocalScale(ReadAs<Vec3>(value));
    } else if (key != "name" && key != "template" && key != "with" && key != "parameters" && key != "children" &&
               !ExtraProperties().contains(key)) {
        value.Fail(fmt::format("an object has no property '{}'", key));
    }
}

struct Templates {
    std::map<std::string, Ref<Object>> byName;
};

}  // namespace

// The first registration of a key stands: a second one changes nothing and gets false.
bool RegisterObjectProperty(const std::string& key, ObjectProperty apply) {
    return ExtraProperties().emplace(key, apply).second;
}

Object& ObjectBuilder::BuildTemplate(const std::string& name) {
    const Data document = LoadData(TemplatePath(name));
    const Data* ownName = document.Find("name");
    // Without a name of its own the root takes the last part of the path: `props/door` gives
    // `door`. With no slash, rfind returns npos and npos + 1 wraps to 0, which keeps the whole
    // name.
    Object& root = Shared<Scene>().MakeOutside(ownName ? ownName->Text() : name.substr(name.rfind('/') + 1));
    ApplyTemplate(root, Data::Scalar(name).PlacedAt(document), nullptr);
    Finish(root);
    return root;
}

Object& ObjectBuilder::BuildScene(const Data& objects) {
    return *BuildScene(objects, std::numeric_limits<int>::max());
}

Object* ObjectBuilder::BuildScene(const Data& objects, int parts) {
    // Zero or less still does one part, so that repeated calls come to an end. Two descriptions
    // with three components in all make six parts, the checks being the last. At 4 a call, the
    // first applies both and reads two; the second reads the third, checks and returns the holder.
    int left = std::max(parts, 1);
    const auto goesOn = [&left] { return left-- > 0; };
    Progress& made = progress;
    if (!made.holder) made.holder = &Shared<Scene>().MakeOutside("");
    const std::vector<Data>& descriptions = objects.Items();
    while (made.applied < descriptions.size()) {
        if (!goesOn()) return nullptr;
        ApplyChild(*made.holder, descriptions[made.applied++], made.madeAtTop);
    }
    // Waits for the last description, since layers and serials follow from the complete tree, and
    // the flag keeps later calls from repeating it. It does not count as a part.
    if (!std::exchange(made.isLaidOut, true)) LayOut(*made.holder);
    while (made.read < pending.size()) {
        if (!goesOn()) return nullptr;
        Read(pending[made.read++]);
    }
    if (!goesOn()) return nullptr;
    RunChecks();
    return std::exchange(made, {}).holder;
}

// Later writes win, so the order is the rule here. An object with `template: lamp` and a `scale`
// first gets everything the lamp sets, then its own scale over it; children come last, so they can
// change those the template made.
void ObjectBuilder::Apply(Object& object, const Data& description) {
    if (const Data* name = description.Find("template")) {
        ApplyTemplate(object, *name, description.Find("with"));
    } else if (const Data* arguments = description.Find("with")) {
        arguments->Fail("'with' needs a 'template'");
    }
    // A pass of its own ahead of the component keys, because a registered property may add a
    // component that ApplyComponent then has to find.
    for (const auto& [key, value] : description.Entries()) {
        const auto extra = ExtraProperties().find(key);
        if (extra != ExtraProperties().end()) extra->second(object, value);
    }
    for (const auto& [key, value] : description.Entries()) {
        if (IsComponentKey(key)) {
            ApplyComponent(object, key, value);
        } else if (key == "layer") {
            ownLayers[&object] = LayerFromData(value);
        } else {
            ApplyOwnProperty(object, key, value);
        }
    }
    if (const Data* children = description.Find("children")) ApplyChildren(object, *children);
}

void ObjectBuilder::ApplyTemplate(Object& object, const Data& name, const Data* arguments) {
    const std::string path = TemplatePath(name.Text());
    if (!ResourceExists(path)) name.Fail(fmt::format("there is no template '{}'", name.Text()));
    // Holds the chain being applied, not all templates used so far: one may appear twice side by
    // side, but not within itself. If a uses b and b uses a, the second a fails here; otherwise
    // the recursion would not end.
    if (std::ranges::find(openTemplates, path) != openTemplates.end()) {
        name.Fail(fmt::format("the template '{}' contains itself", name.Text()));
    }
    const Data document = LoadData(path);
    openTemplates.push_back(path);
    Apply(object, Substitute(document, BindArguments(document, arguments, name)));
    openTemplates.pop_back();
}

void ObjectBuilder::ApplyComponent(Object& object, const std::string& key, const Data& fields) {
    // A reference into the map: setting it below records the component, so that the same key in a
    // later override reaches the same one.
    Component*& component = componentsByKey[{&object, key}];
    const std::string typeName = key.substr(0, key.find('#'));
    if (!component && typeName == key) {
        // One that a property such as `model` made is refined, not doubled.
        for (const auto& each : object.Components()) {
            if (each->TypeName() == key && !labelled.contains(each.get())) component = each.get();
        }
    }
    if (!component) {
        auto made = MakeComponent(typeName);
        if (!made) fields.Fail(fmt::format("unknown component '{}'", typeName));
        component = &object.Add(std::move(made));
        // Keeps it out of the search above, so that a later plain `AudioSource` does not refine
        // the one made as `AudioSource#horn`.
        if (typeName != key) labelled.insert(component);
    }

    std::vector<Data::Entry> declared;
    // `enabled` takes effect at once; the other fields wait. Each override adds a pending entry of
    // its own, and as they are read in order, the later values win.
    for (const Data::Entry& entry : fields.Entries()) {
        if (entry.key == "enabled") {
            component->SetEnabled(entry.value.Bool());
        } else {
            declared.push_back(entry);
        }
    }
    pending.push_back({component, Data::Map(std::move(declared)).PlacedAt(fields)});
}

void ObjectBuilder::ApplyChildren(Object& parent, const Data& children) {
    std::set<const Object*> madeHere;
    for (const Data& description : children.Items()) ApplyChild(parent, description, madeHere);
}

// A name already found below the parent, as from a template, means changing that child; otherwise
// a new one is made. A path such as `Arm/Hand` can only change, not create.
void ObjectBuilder::ApplyChild(Object& parent, const Data& description, std::set<const Object*>& madeHere) {
    const Data* name = description.Find("name");
    const std::string path = name ? name->Text() : "";
    Object* child = name ? parent.Child(path) : nullptr;
    if (!child && path.find('/') != std::string::npos) {
        name->Fail(fmt::format("there is no '{}' below '{}' to change", path, parent.Name()));
    }
    // A name repeated within one list means siblings of that name.
    if (!child || madeHere.contains(child)) {
        child = &Shared<Scene>().MakeOutside(path);
        Shared<Scene>().Reparent(*child, &parent);
        madeHere.insert(child);
    }
    Apply(*child, description);
}

void ObjectBuilder::Finish(Object& root) {
    LayOut(root);
    for (const PendingFields& each : pending) Read(each);
    RunChecks();
}

void ObjectBuilder::LayOut(Object& root) {
    InheritLayers(root);
    // Gives serials in tree order, whatever order templates and overrides made the components in.
    // The scene calls components by serial.
    Shared<Scene>().Renumber(root);
}

void ObjectBuilder::Read(const PendingFields& each) {
    Fields::Of(*each.component).Read(each.fields, &each.component->Owner(), each.component->TypeName());
}

// A check sees the fields as the last override left them, and complains there.
void ObjectBuilder::RunChecks() {
    std::set<const Component*> checked;
    // Backwards, so that the first entry met for a component is its last override. With lamp,
    // door, lamp pending, the third and second are checked and the first is skipped.
    for (auto each = pending.rbegin(); each != pending.rend(); ++each) {
        if (checked.insert(each->component).second) Fields::Of(*each->component).RunChecks(each->fields);
    }
}

// Goes top down, so that a parent's layer is settled before its children copy it.
void ObjectBuilder::InheritLayers(Object& object) {
    if (const auto own = ownLayers.find(&object); own != ownLayers.end()) {
        object.SetLayer(own->second);
    } else if (object.Parent()) {
        object.SetLayer(object.Parent()->Layer());
    }
    for (Object* child : object.Children()) InheritLayers(*child);
}

Template Template::Load(const std::string& name) {
    auto& templates = Shared<Templates>().byName;
    // The null entry goes in before the build starts. A Load of the same name from within that
    // build finds it and throws below instead of recursing for ever. std::map keeps `entry` valid
    // while nested loads add others.
    const auto [entry, isNew] = templates.try_emplace(name);
    if (isNew) {
        try {
            entry->second = &ObjectBuilder().BuildTemplate(name);
        } catch (const DataError&) {
            // Without this the null entry would stay, and the next Load would report a
            // self-reference instead of trying again.
            templates.erase(entry);
            throw;
        }
    }
    if (!entry->second) throw DataError(fmt::format("{}: the template refers to itself", TemplatePath(name)));

    Template loaded;
    loaded.name = name;
    loaded.root = entry->second;
    return loaded;
}

Template Template::FromData(const Data& data) {
    if (data.IsNull()) return {};
    if (!ResourceExists(TemplatePath(data.Text()))) data.Fail(fmt::format("there is no template '{}'", data.Text()));
    return Load(data.Text());
}

// Checks only that the template exists and leaves the loading to Root. Templates that refer to
// each other can thus both load, where FromData would run into the unfinished entry.
Template Template::FromDataWhenUsed(const Data& data) {
    if (data.IsNull()) return {};
    if (!ResourceExists(TemplatePath(data.Text()))) data.Fail(fmt::format("there is no template '{}'", data.Text()));
    Template named;
    named.name = data.Text();
    named.isDeferred = true;
    return named;
}

Object& Template::Root() const {
    if (isDeferred && root == nullptr) root = Load(name).root;
    return *root;
}

}  // namespace engine
