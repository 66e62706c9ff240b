/*
 * Keeps the shop's catalogue in one table and answers a single request that reads it by row type.
 * Register hands over the table's migration together with Seed, which fills it with the cross
 * product of the sets and the clubs below; GetItems then only reads. The arrays are therefore the
 * source of the first rows, while later answers come from the database and not from the arrays.
 */
#include "server/services/StoreServices.h"

#include <array>
#include <string>

#include "server/Database.h"
#include "server/Form.h"
#include "server/ServiceRegistry.h"

namespace golfserver {

namespace {

// A row type is a word such as "ClassicIron"; "All" asks for every row.
constexpr std::size_t kMaxType = 32;

struct SetPrice {
    const char* set;
    // Bucks; -1: the set is not sold club by club (it is won).
    int price;
};

// One club as it appears in each set. The sku is joined to the set's name to form the item id, so
// it must stay unique within kClubs.
struct CatalogueClub {
    const char* sku;
    const char* type;
    const char* level;
};

// The position of a set here decides where its clubs stand in the answer, since Seed numbers the
// rows set by set.
constexpr std::array<SetPrice, 6> kSets{{{"Basic", 0},
                                         {"Veltro", -1},
                                         {"Quorvel", -1},
                                         {"Skellan", 100},
                                         {"Orvind", 100},
                                         {"Marlock", 100}}};

// The fourteen course clubs of a set, in the order of the game's set lists.
constexpr std::array<CatalogueClub, 14> kClubs{{
    {"Drive", "ClassicWood", "Drive"},
    {"Wood3", "ClassicWood", "Wood3"},
    {"Wood5", "ClassicWood", "Wood5"},
    {"Iron3", "ClassicIron", "Iron3"},
    {"Iron4", "ClassicIron", "Iron4"},
    {"Iron5", "ClassicIron", "Iron5"},
    {"Iron6", "ClassicIron", "Iron6"},
    {"Iron7", "ClassicIron", "Iron7"},
    {"Iron8", "ClassicIron", "Iron8"},
    {"Iron9", "ClassicIron", "Iron9"},
    {"LW", "ClassicPitch", "LW"},
    {"PW", "ClassicPitch", "PW"},
    {"SW", "ClassicPitch", "SW"},
    {"BasicPutt", "ClassicPutt", "BasicPutt"},
}};

// Writes 6 x 14 = 84 rows, with order running from 0 to 83 across both loops. Set 3 (Skellan) and
// club 7 (Iron7) give id "SkellanIron7", level2 "Skellan", price 100 and sortOrder 3 * 14 + 7 =
// 49.
void Seed(Database& db) {
    int order = 0;
    for (const SetPrice& set : kSets) {
        for (const CatalogueClub& club : kClubs) {
            const std::string id = std::string(set.set) + club.sku;
            db.Prepare(
                  "INSERT INTO store_items (id, name, description, type, level, level2, model,"
                  " price, discount, clubJson, currencyType, currencyQuantity, sortOrder)"
                  " VALUES (?, ?, '', ?, ?, ?, '', ?, 0, '', 'Bucks', 1, ?)")
                .BindAll(id, id, std::string(club.type), std::string(club.level),
                         std::string(set.set), set.price, order++)
                .Run();
        }
    }
}

ServiceReply GetItems(ServiceContext& c) {
    const std::string& type = c.form.RequireNonEmpty("type", kMaxType);
    // The parameter is numbered because it is used twice: one Bind serves both the "All" test and
    // the comparison with type. A type that no row has gives an empty list, not a refusal.
    auto select = c.db.Prepare(
        "SELECT id, name, description, type, level, level2, model, price, discount, clubJson,"
        " currencyType, currencyQuantity FROM store_items WHERE ?1 = 'All' OR type = ?1"
        " ORDER BY sortOrder");
    select.Bind(1, type);
    nlohmann::ordered_json rows = nlohmann::ordered_json::array();
    while (select.Step()) {
        nlohmann::ordered_json row;
        row["id"] = select.Text(0);
        row["name"] = select.Text(1);
        row["description"] = select.Text(2);
        row["type"] = select.Text(3);
        row["level"] = select.Text(4);
        row["level2"] = select.Text(5);
        row["model"] = select.Text(6);
        row["price"] = select.Int(7);
        row["discount"] = select.Int(8);
        row["clubJson"] = select.Text(9);
        row["currencyType"] = select.Text(10);
        row["currencyQuantity"] = select.Int(11);
        rows.push_back(std::move(row));
    }
    // The rows are wrapped in an object under "rows", so an empty result still goes out as an
    // empty array.
    nlohmann::ordered_json list;
    list["rows"] = std::move(rows);
    return ServiceReply::Record(list);
}

}  // namespace

void StoreServices::Register(ServiceRegistry& registry) {
    // Seed inserts into store_items, so it is tied to the migration that creates the table.
    registry.AddSchema({"store",
                        {Migration{{"CREATE TABLE store_items ("
                                    " id TEXT PRIMARY KEY,"
                                    " name TEXT NOT NULL,"
                                    " description TEXT NOT NULL,"
                                    " type TEXT NOT NULL,"
                                    " level TEXT NOT NULL,"
                                    " level2 TEXT NOT NULL,"
                                    " model TEXT NOT NULL,"
                                    " price INTEGER NOT NULL,"
                                    " discount INTEGER NOT NULL,"
                                    " clubJson TEXT NOT NULL,"
                                    " currencyType TEXT NOT NULL,"
                                    " currencyQuantity INTEGER NOT NULL,"
                                    " sortOrder INTEGER NOT NULL) STRICT"},
                                   &Seed}}});
    registry.Add(ServiceRoot::Main, "storeGetItems", &GetItems);
}

}  // namespace golfserver
