/*
 * Exercises a dictionary that keeps its entries in insertion order and moves them to and from two
 * parallel arrays for storage. OnBeforeSerialize fills _keys and _values from the entries, or
 * leaves both absent when there are none; OnAfterDeserialize rebuilds the entries from the arrays
 * and then drops the arrays. Queries on a new dictionary do not make its live table, so a comparer
 * given at construction has to be kept for later. The closing tests cover the language enum and
 * two concrete tables that go through the same store and load steps.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <initializer_list>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "core/Languages.h"
#include "core/ReferencesByLanguage.h"
#include "core/SerializableDictionaryBase.h"
#include "course/CourseSelectors.h"
#include "engine/ui/Button.h"
#include "tests/support/WorldTest.h"

namespace {

using Table = Tarsel::Collections::SerializableDictionaryBase<std::string, int>;
using Entries = std::vector<std::pair<std::string, int>>;
using Keys = std::optional<std::vector<std::string>>;
using Values = std::optional<std::vector<int>>;

// Equality and hash both go through Upper: keys that compare equal must hash alike, or a hash
// lookup would look for them in different buckets.
class CaseInsensitive : public Tarsel::Collections::KeyComparer<std::string> {
public:
    static std::string Upper(std::string s) {
        // std::toupper is defined for unsigned char values and EOF, so a negative char must be
        // converted first.
        std::transform(s.begin(), s.end(), s.begin(),
                       [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
        return s;
    }
    bool Equals(const std::string& a, const std::string& b) const override {
        return Upper(a) == Upper(b);
    }
    std::size_t GetHashCode(const std::string& key) const override {
        return std::hash<std::string>{}(Upper(key));
    }
};

Keys K(std::initializer_list<std::string> keys) {
    return std::vector<std::string>(keys);
}
Values V(std::initializer_list<int> values) {
    return std::vector<int>(values);
}

Entries EntriesOf(const Table& table) {
    return Entries(table.begin(), table.end());
}

TEST(SerializableDictionary, ANewTableAnswersQueriesWithoutMakingItsLiveTable) {
    Table table;
    int value = 7;
    EXPECT_EQ(table.Count(), 0);
    EXPECT_FALSE(table.ContainsKey("a"));
    EXPECT_FALSE(table.TryGetValue("a", value));
    // A miss overwrites the out value: 7 becomes the default 0.
    EXPECT_EQ(value, 0);
    EXPECT_THROW(table.Get("a"), std::out_of_range);
    EXPECT_FALSE(table.Remove("a"));
    EXPECT_FALSE(table.Contains({"a", 0}));
    EXPECT_FALSE(table.Remove(Table::Entry{"a", 0}));
    table.Clear();
    std::vector<Table::Entry> none;
    table.CopyTo(none, 0);
    EXPECT_TRUE(EntriesOf(table).empty());
    EXPECT_EQ(table.Comparer(), nullptr);
    EXPECT_FALSE(table.IsReadOnly());
    EXPECT_FALSE(table.HasLiveTable());

    EXPECT_TRUE(table.Keys().empty());  // a live view: this makes the table
    EXPECT_TRUE(table.HasLiveTable());
}

TEST(SerializableDictionary, DictionaryOperations) {
    Table table;
    table.Add("b", 2);
    table.Add(Table::Entry{"a", 1});
    table.Set("c", 3);
    EXPECT_THROW(table.Add("a", 9), std::invalid_argument);
    table.Set("b", 20);  // replaces in place
    EXPECT_EQ(EntriesOf(table), (Entries{{"b", 20}, {"a", 1}, {"c", 3}}));
    EXPECT_EQ(table.Get("a"), 1);
    EXPECT_TRUE(table.Contains({"b", 20}));
    EXPECT_FALSE(table.Contains({"b", 2}));

    // The views are taken before the changes below and read after them, so they must follow the
    // table and not hold a copy.
    auto keys = table.Keys();
    auto values = table.Values();
    EXPECT_FALSE(table.Remove(Table::Entry{"a", 2}));  // value differs
    EXPECT_TRUE(table.Remove(Table::Entry{"a", 1}));
    EXPECT_FALSE(table.Remove("a"));
    table.Add("d", 4);  // the views are live
    EXPECT_EQ(std::vector<std::string>(keys.begin(), keys.end()),
              (std::vector<std::string>{"b", "c", "d"}));
    EXPECT_EQ(std::vector<int>(values.begin(), values.end()), (std::vector<int>{20, 3, 4}));

    // Three entries from index 1 fill slots 1 to 3 and leave slot 0 as it was. From index 2 they
    // would need five slots, so the copy is refused.
    std::vector<Table::Entry> array(4);
    table.CopyTo(array, 1);
    EXPECT_EQ(array, (Entries{{"", 0}, {"b", 20}, {"c", 3}, {"d", 4}}));
    EXPECT_THROW(table.CopyTo(array, 2), std::out_of_range);

    table.Clear();
    EXPECT_EQ(table.Count(), 0);
}

TEST(SerializableDictionary, StoreStep) {
    Table empty;
    empty._keys = std::vector<std::string>{"stale"};
    empty.OnBeforeSerialize();
    EXPECT_FALSE(empty._keys);
    EXPECT_FALSE(empty._values);

    // This table has been filled and then emptied, yet it stores like one never used: its keys are
    // absent, not an empty array.
    Table cleared;
    cleared.Add("a", 1);
    cleared.Clear();
    cleared.OnBeforeSerialize();
    EXPECT_FALSE(cleared._keys);

    Table table;
    table.Add("b", 2);
    table.Add("a", 1);
    table.Add("c", 3);
    // Removing a and adding it again moves it behind c, so both arrays must follow the present
    // order of the entries: keys b, c, a with values 2, 3, 4.
    table.Remove("a");
    table.Add("a", 4);
    table.OnBeforeSerialize();
    EXPECT_EQ(table._keys, (K({"b", "c", "a"})));
    EXPECT_EQ(table._values, (V({2, 3, 4})));
    EXPECT_EQ(table.Count(), 3);  // storing leaves the entries alone

    Table reloaded;
    reloaded._keys = table._keys;
    reloaded._values = table._values;
    reloaded.OnAfterDeserialize();
    reloaded.OnBeforeSerialize();
    EXPECT_EQ(reloaded._keys, table._keys);
    EXPECT_EQ(reloaded._values, table._values);
}

TEST(SerializableDictionary, LoadStep) {
    // An absent array differs from an empty one: two empty arrays clear the table, while one array
    // without the other changes no entry and is dropped. With keys A, B, A and values 1, 2, 3 the
    // third pair overwrites the first in place, giving A 3, then B 2.
    struct Case {
        const char* name;
        Entries before;
        Keys keys;
        Values values;
        Entries after;
    };
    const Case cases[] = {
        {"absent arrays", {}, std::nullopt, std::nullopt, {}},
        {"later duplicate wins", {}, K({"A", "B", "A"}), V({1, 2, 3}), {{"A", 3}, {"B", 2}}},
        {"missing value is the default",
         {},
         K({"A", "B", "C"}),
         V({1, 2}),
         {{"A", 1}, {"B", 2}, {"C", 0}}},
        {"surplus values dropped", {}, K({"A"}), V({1, 2, 3}), {{"A", 1}}},
        {"replaces what was there", {{"X", 9}}, K({"A"}), V({1}), {{"A", 1}}},
        {"empty arrays empty the table", {{"X", 9}}, K({}), V({}), {}},
        {"lone keys are dropped", {{"X", 9}}, K({"A"}), std::nullopt, {{"X", 9}}},
        {"lone values are dropped", {{"X", 9}}, std::nullopt, V({1}), {{"X", 9}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Table table;
        for (const auto& entry : c.before) {
            table.Add(entry);
        }
        table._keys = c.keys;
        table._values = c.values;
        table.OnAfterDeserialize();
        EXPECT_EQ(EntriesOf(table), c.after);
        // Both arrays are gone after the load, including those of the cases that left the table
        // alone.
        EXPECT_FALSE(table._keys);
        EXPECT_FALSE(table._values);
    }
}

TEST(SerializableDictionary, ComparerGivenAtConstructionServesTheLaterTable) {
    auto comparer = std::make_shared<CaseInsensitive>();
    Table table(comparer);
    EXPECT_EQ(table.Comparer(), comparer);
    table.Set("Forest", 1);
    EXPECT_TRUE(table.ContainsKey("FOREST"));
    table.Set("forest", 2);  // same key: keeps its first spelling
    EXPECT_EQ(EntriesOf(table), (Entries{{"Forest", 2}}));

    Table loaded(comparer);
    // quenby and QUENBY are one key to the comparer: the later value 2 wins under the first
    // spelling. Loading must therefore build its table with the comparer given before, not with
    // plain equality.
    loaded._keys = std::vector<std::string>{"quenby", "QUENBY", "Dubai"};
    loaded._values = std::vector<int>{1, 2, 3};
    loaded.OnAfterDeserialize();
    EXPECT_EQ(EntriesOf(loaded), (Entries{{"quenby", 2}, {"Dubai", 3}}));
    EXPECT_EQ(loaded.Get("DUBAI"), 3);
    loaded.Set("Tropical", 4);
    EXPECT_TRUE(loaded.ContainsKey("tropical"));
}

class GameTables : public testing_support::WorldTest {};

TEST(Languages, NamesAndNumbersAsTheFilesAndPreferencesUseThem) {
    using Tarsel::Languages;
    EXPECT_EQ(engine::EnumName(Languages::kr), "kr");
    EXPECT_EQ(static_cast<int>(Languages::jp), 3);
    EXPECT_EQ(static_cast<int>(Languages::none), 4);
    // Parsing takes a name in another case; the name written out keeps the enumerator's own
    // spelling.
    EXPECT_EQ(engine::EnumParse<Languages>("ES"), Languages::es);
    EXPECT_EQ(engine::EnumInfo<Languages>().fullName, "Tarsel.Languages");
}

TEST_F(GameTables, ConcreteTablesKeepTheirEntriesThroughStoreAndLoad) {
    using Tarsel::Languages;
    Tarsel::ReferencesByLanguage references;
    references.Add(Languages::es, "voices/es");
    references.Add(Languages::en, "voices/en");
    references.OnBeforeSerialize();
    references.OnAfterDeserialize();
    std::string reference;
    EXPECT_TRUE(references.TryGetValue(Languages::en, reference));
    EXPECT_EQ(reference, "voices/en");
    EXPECT_FALSE(references.TryGetValue(Languages::kr, reference));
    EXPECT_EQ(reference, "");

    engine::Button& forest = Create("forest").AddComponent<engine::Button>();
    Tarsel::CourseSelectors selectors;
    selectors.Add("forest", forest);
    selectors.OnBeforeSerialize();
    selectors.OnAfterDeserialize();
    // The reference must still lead to this very button after the round trip, not to a copy.
    EXPECT_EQ(selectors.Get("forest").get(), &forest);
    EXPECT_TRUE(selectors.Contains({"forest", engine::Ref<engine::Button>(forest)}));
    // The reference starts out set, so finding it empty afterwards shows that a miss clears it, as
    // it does the string above.
    engine::Ref<engine::Button> missing(forest);
    EXPECT_FALSE(selectors.TryGetValue("quenby", missing));
    EXPECT_FALSE(missing);
}

}  // namespace
