/*
 * Turns written descriptions of patterns into the numbered tables that the track is built from. A
 * legend gives each character a meaning, and a lane or a side of the road is a row of such
 * characters. Item patterns are first collected by name and numbered once they have all been read,
 * after which the sequences, the tutorial and the boss entries can refer to them by index.
 * Building patterns are numbered as they are sorted by whether they have a theme. ReadTemplates is
 * a separate, later step that checks the templates themselves.
 */
#include "game/track/pattern_tables.h"

#include <limits>
#include <map>
#include <optional>

#include <fmt/format.h>

#include "game/track/building.h"

namespace game {
namespace {

using SetItem = ItemPatternTables::SetItem;

// The level of the empty patterns that keep the fixed indexes in place. No run reaches it.
constexpr int kNeverDrawn = std::numeric_limits<int>::max();

// The empty entry is static, so that the reference stays valid after the call.
const Data& OrNothing(const Data& map, std::string_view key) {
    static const Data nothing;
    const Data* value = map.Find(key);
    return value ? *value : nothing;
}

// What the characters of the pictures stand for. "." is an empty slot, and so is "-", which shows how far the thing
// before it reaches.
class Legend {
public:
    // Appends the templates that it names, unread, and where each is first named.
    static Legend Read(const Data& data, std::vector<Template>& templates, std::vector<Data>& namedAt) {
        Legend legend;
        for (const auto& [symbol, entry] : data.Entries()) {
            if (symbol.size() != 1 || symbol == "." || symbol == "-")
                entry.Fail("a symbol is one character, not . or -");
            // An entry is either just the name of a template or a map with further settings.
            const Data& name = entry.IsMap() ? entry["template"] : entry;
            const Template chosen = Template::FromDataWhenUsed(name);

            auto known = std::ranges::find(templates, chosen.Name(), &Template::Name);
            // Two symbols may name the same template, for instance at two heights, and then share
            // its number. namedAt grows together with templates, so one index fits both.
            if (known == templates.end()) {
                namedAt.push_back(entry);
                known = templates.insert(known, chosen);
            }
            // Types count from 1 because 0 is an empty slot, so the first template has type 1.
            legend.Add(symbol[0], static_cast<int>(known - templates.begin()) + 1, entry);
        }
        return legend;
    }

    // A row runs the way the car drives, and slots are counted from the far end. A short row ends in empty slots.
    template <std::size_t kSlots>
    std::array<SetItem::Slot, kSlots> ReadRow(const Data& row, bool mirrored) const {
        const std::string& text = row.Text();
        if (text.size() > kSlots) row.Fail(fmt::format("a row has at most {} slots, not {}", kSlots, text.size()));
        std::array<SetItem::Slot, kSlots> slots{};
        for (std::size_t column = 0; column < text.size(); ++column) {
            if (text[column] == '.' || text[column] == '-') continue;
            const Meaning& meaning = Of(text[column], row);
            // The first character lands in the last slot: with five slots, the row A.B puts A in
            // slot 4 and B in slot 2. A mirrored row takes the partner of each symbol but keeps
            // the columns, since left and right change places while near and far don't.
            slots[kSlots - 1 - column] = mirrored ? Of(meaning.mirror, row).slot : meaning.slot;
        }
        return slots;
    }

private:
    // The mirror is the symbol whose slot is used instead when the row is mirrored.
    struct Meaning {
        SetItem::Slot slot;
        char mirror;
    };

    void Add(char symbol, int type, const Data& entry) {
        // A plain name keeps these defaults: height 0, and the symbol as its own mirror.
        Meaning& meaning = meanings[symbol] = {{type, 0}, symbol};
        if (!entry.IsMap()) return;
        entry.AllowOnly({"template", "height", "mirror"});
        if (const Data* height = entry.Find("height")) meaning.slot.height = height->Number();
        // The partner isn't looked up yet, because it may come later in the legend. A wrong one is
        // noticed when a mirrored row first uses it.
        if (const Data* mirror = entry.Find("mirror")) meaning.mirror = mirror->Text()[0];
    }

    const Meaning& Of(char symbol, const Data& where) const {
        const auto found = meanings.find(symbol);
        if (found == meanings.end()) where.Fail(fmt::format("'{}' is not in the legend", symbol));
        return found->second;
    }

    std::map<char, Meaning> meanings;
};

bool IsMirroredToo(const Data& pattern) {
    const Data* mirror = pattern.Find("mirror");
    return mirror && mirror->Bool();
}

// Meant for a single Read, since the results pile up in its members. It refers to the data without
// copying it, so the data has to outlive it.
class ItemTablesReader {
public:
    explicit ItemTablesReader(const Data& data) : data(data) {}

    ItemPatternTables Read() {
        data.AllowOnly({"legend", "patterns", "fallback", "tutorial", "boss"});
        // Read before the patterns, whose rows can't be understood without it.
        legend = Legend::Read(data["legend"], tables.item_Pref, tables.itemNamedAt);
        for (const Data& pattern : data["patterns"].Items()) {
            pattern.AllowOnly({"name", "level", "mirror", "lanes", "floors"});
            ReadPattern(pattern, false);
            if (IsMirroredToo(pattern)) ReadPattern(pattern, true);
        }
        // The indexes are final from here on. The sequences had to be kept as names until now,
        // because numbering moves the patterns about.
        NumberPatterns();
        for (const std::vector<std::string>& names : sequences) {
            std::vector<int>& steps = tables.multiplePatterns.emplace_back().patterns;
            // These names were made in ReadPattern together with their drafts, so each of them is
            // found.
            for (const std::string& name : names) steps.push_back(tables.PatternIndexNamed(name));
        }
        ReadTutorial(OrNothing(data, "tutorial"));
        ReadBoss(data["boss"]);
        return tables;
    }

private:
    // A pattern that has no index yet. A missing level is not the same as level 0: it keeps the
    // pattern out of the random draw, and NumberPatterns moves it behind those with a level.
    struct Draft {
        SetItem items;
        std::optional<int> level;
    };

    void ReadPattern(const Data& pattern, bool mirrored) {
        // A pattern called Ramp with two floors becomes Ramp 1 and Ramp 2, and its mirrored form
        // Ramp mirrored 1 and Ramp mirrored 2. The tutorial and the boss entries have to use these
        // full names.
        const std::string name = pattern["name"].Text() + (mirrored ? " mirrored" : "");
        const Data* floors = pattern.Find("floors");
        if (!floors) {
            AddFloor(pattern, name, pattern["lanes"], mirrored);
            return;
        }
        std::vector<std::string>& names = sequences.emplace_back();
        for (const Data& lanes : floors->Items()) {
            names.push_back(fmt::format("{} {}", name, names.size() + 1));
            AddFloor(pattern, names.back(), lanes, mirrored);
        }
    }

    void AddFloor(const Data& pattern, const std::string& name, const Data& lanes, bool mirrored) {
        // Names have to be unique because they are the only link to an index, and a search stops
        // at the first match.
        if (FindDraft(name) != drafts.end()) pattern.Fail(fmt::format("there are two patterns named {}", name));
        const std::vector<Data>& rows = lanes.Items();
        if (rows.size() != 3 && rows.size() != 5) lanes.Fail("expected 3 lanes, or 5 with the lines between them");

        Draft& draft = drafts.emplace_back();
        draft.items.name = name;
        if (const Data* level = pattern.Find("level")) draft.level = static_cast<int>(level->Integer());
        for (std::size_t row = 0; row < rows.size(); ++row) {
            // Three rows go to lanes 0, 2 and 4 and leave the lines between them empty. When
            // mirrored, row 0 goes to lane 4 of the five.
            const std::size_t lane = rows.size() == 3 ? 2 * row : row;
            draft.items.lanes[mirrored ? RoadLane::kCount - 1 - lane : lane] =
                legend.ReadRow<kItemSlotsPerLane>(rows[row], mirrored);
        }
    }

    std::vector<Draft>::iterator FindDraft(const std::string& name) {
        return std::ranges::find_if(drafts, [&](const Draft& draft) { return draft.items.name == name; });
    }

    // Patterns without a level go last, out of the random draw, and the two fixed indexes get their patterns.
    void NumberPatterns() {
        const Data& fallbackName = data["fallback"];
        const auto found = FindDraft(fallbackName.Text());
        if (found == drafts.end() || !found->level) fallbackName.Fail("expected the name of a pattern with a level");
        // Copied before the erase, which removes the entry that the iterator points to.
        const Draft fallback = *found;
        drafts.erase(found);

        const Draft empty{{}, kNeverDrawn};
        constexpr int kFallback = ItemPatternTables::fallbackPatternIndex;
        constexpr int kEmpty = ItemPatternTables::emptyPatternIndex;
        // Empty patterns fill up the front until enough have a level. If kFallback were 10 and 7
        // other patterns had one, 3 empty ones would be added, so that the fallback lands on 10
        // with no pattern without a level before it.
        const auto hasLevel = [](const Draft& draft) { return draft.level.has_value(); };
        while (std::ranges::count_if(drafts, hasLevel) < kFallback) drafts.push_back(empty);
        // The stable form keeps the order of the data within both groups.
        std::ranges::stable_partition(drafts, hasLevel);
        drafts.insert(drafts.begin() + kFallback, fallback);
        // kEmpty has to be the higher of the two, or this insert would push the fallback up by
        // one. The empty pattern gets a level only if the one it displaces has one, which keeps
        // those with a level together at the front. In a shorter table kEmpty lies past the end,
        // and nothing is inserted.
        if (std::ssize(drafts) > kEmpty) drafts.insert(drafts.begin() + kEmpty, drafts[kEmpty].level ? empty : Draft());

        for (const Draft& draft : drafts) {
            tables.patternItem.push_back(draft.items);
            // Those with a level come first, so entry 5 of the level table belongs to pattern 5,
            // and patterns past its end have no level.
            if (draft.level) tables.itemPatternDifficulty.push_back(*draft.level);
        }
    }

    int IndexOf(const Data& name) const {
        const int index = tables.PatternIndexNamed(name.Text());
        if (index == -1) name.Fail(fmt::format("there is no pattern named {}", name.Text()));
        return index;
    }

    void ReadTutorial(const Data& entries) {
        for (const Data& entry : entries.Items()) {
            entry.AllowOnly({"pattern", "repeatThroughStep"});
            if (const Data* step = entry.Find("repeatThroughStep")) {
                // When a repeat ends, getTutorialPatternIndex goes straight on to the pattern
                // after it, so there has to be one.
                if (&entry == &entries.Items().back()) entry.Fail("the tutorial's last pattern can't repeat");
                // The entry itself is added below, so the size at this moment is its index.
                tables.tutorialRepeatPattern.push_back(
                    {static_cast<int>(tables.tutorialPattern.size()), static_cast<int>(step->Integer())});
            }
            tables.tutorialPattern.push_back({IndexOf(entry["pattern"])});
        }
    }

    void ReadBoss(const Data& entries) {
        // getBossPatternIndex takes the last entry when its draw finds none, so the list can't be
        // empty.
        if (entries.Items().empty()) entries.Fail("a boss fight needs at least one pattern");
        for (const Data& entry : entries.Items()) {
            entry.AllowOnly({"difficulty", "pattern", "probability"});
            tables.bossPatterns.push_back({static_cast<int>(entry["difficulty"].Integer()), IndexOf(entry["pattern"]),
                                           entry["probability"].Number()});
        }
    }

    const Data& data;
    ItemPatternTables tables;
    Legend legend;
    std::vector<Draft> drafts;
    std::vector<std::vector<std::string>> sequences;
};

}  // namespace

ItemPatternTables ItemPatternTables::FromData(const Data& data) {
    return ItemTablesReader(data).Read();
}

int ItemPatternTables::PatternIndexNamed(const std::string& name) const {
    const auto found = std::ranges::find(patternItem, name, &SetItem::name);
    return found == patternItem.end() ? -1 : static_cast<int>(found - patternItem.begin());
}

namespace {

// The two lists run in step, so a failure is reported at the legend entry that first named the
// template.
template <class Required>
void CheckEachCarries(const std::vector<Template>& templates, const std::vector<Data>& namedAt,
                      std::string_view requiredName) {
    for (std::size_t i = 0; i < templates.size(); ++i) {
        if (!templates[i]->Get<Required>()) {
            namedAt[i].Fail(fmt::format("{} carries no {}", templates[i].Name(), requiredName));
        }
    }
}

}  // namespace

void ItemPatternTables::ReadTemplates() const {
    CheckEachCarries<Item>(item_Pref, itemNamedAt, "Item");
}

// Gives the items of the templates and not the copies on the road, one for each filled slot, so
// the same item can appear more than once. Slots outside the circulable lanes are left out.
std::vector<Item*> ItemPatternTables::ItemsOnLanes(int pattern) const {
    std::vector<Item*> items;
    for (const RoadLane lane : RoadLane::CirculablePositions()) {
        for (const SetItem::Slot slot : patternItem[pattern].GetPatternItemTypesOn(lane)) {
            if (slot.type != 0) items.push_back(item_Pref[slot.type - 1]->Get<Item>());
        }
    }
    return items;
}

void BuildingPatternTables::ReadTemplates() const {
    CheckEachCarries<Building>(building_Pref, buildingNamedAt, "Building");
}

BuildingPatternTables BuildingPatternTables::FromData(const Data& data) {
    data.AllowOnly({"legend", "patterns"});
    BuildingPatternTables tables;
    const Legend legend = Legend::Read(data["legend"], tables.building_Pref, tables.buildingNamedAt);

    // Held back so that they come last and buildingPatternTheme matches the front of
    // patternBuilding. With two patterns that have a theme and one that has none, the theme table
    // has 2 entries and index 2 fits every theme.
    std::vector<SetBuilding> ofEveryTheme;
    for (const Data& pattern : data["patterns"].Items()) {
        pattern.AllowOnly({"theme", "mirror", "left", "right"});
        for (const bool mirrored : {false, true}) {
            if (mirrored && !IsMirroredToo(pattern)) continue;
            SetBuilding buildings;
            for (const RoadSide side : RoadSide::OrderedSides()) {
                // In a mirrored pattern the left side is read from the right row, and the right
                // side from the left one.
                const Data& row = pattern[(side == RoadSide::Left()) != mirrored ? "left" : "right"];
                // Only the type is kept, so a height in the legend makes no difference to a
                // building.
                std::ranges::transform(legend.ReadRow<kBuildingSlotsPerSide>(row, mirrored),
                                       buildings.sides[side.Index()].begin(), &SetItem::Slot::type);
            }
            const Data* theme = pattern.Find("theme");
            if (theme) tables.buildingPatternTheme.push_back(static_cast<int>(theme->Integer()));
            (theme ? tables.patternBuilding : ofEveryTheme).push_back(buildings);
        }
    }
    tables.patternBuilding.insert(tables.patternBuilding.end(), ofEveryTheme.begin(), ofEveryTheme.end());
    return tables;
}

}  // namespace game
