// Every row of the dialog databases that the build makes is well-formed: items
// numbered without gaps, allowable values that match their counts, rules that
// belong to a value with an action and point at an item of the same dialog, and
// the US database holding the same dialogs as the SI one.

#include "dialogs/dialog_reader.h"

#include "frontend/dialogs/dialog_fixture.h"

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <tuple>

using namespace velda::frontend;
using velda::frontend::testing::ProgramFolder;

namespace {

using DialogKey = std::pair<int, int>;            // owner, dialog number
using ItemKey = std::tuple<int, int, int>;        // owner, dialog number, Order
using ValueKey = std::tuple<int, int, int, int>;  // ..., AllowableValueID

struct ItemRow {
    std::string type;
    std::string prompt;
    int chars = 0;
    int count = 0;
    int validate = 0;
    double lower = 0;
    double upper = 0;
};

struct Contents {
    std::map<ItemKey, ItemRow> items;
    std::map<ValueKey, bool> values;  // the Action flag
    std::vector<std::tuple<int, int, int, int, int, int>> rules;
};

Contents Load(const std::filesystem::path& file)
{
    SQLite::Database db(file.string(), SQLite::OPEN_READONLY);
    Contents c;
    SQLite::Statement items(db, "SELECT DialogInfoID, DialogInfoMenu, \"Order\", ControlType, Prompt, Chars, "
                                "NumberOfAllowableValues, Validate, LowerLimit, UpperLimit FROM DialogInfo");
    while (items.executeStep()) {
        ItemRow row{items.getColumn(3).getString(), items.getColumn(4).getString(), items.getColumn(5).getInt(),
                    items.getColumn(6).getInt(),    items.getColumn(7).getInt(),    items.getColumn(8).getDouble(),
                    items.getColumn(9).getDouble()};
        c.items[{items.getColumn(0).getInt(), items.getColumn(1).getInt(), items.getColumn(2).getInt()}] = row;
    }
    SQLite::Statement values(db, "SELECT DialogInfoID, DialogInfoMenu, DialogInfoOrder, AllowableValueID, "
                                 "\"Action\" FROM DialogInfoAllowableValue");
    while (values.executeStep())
        c.values[{values.getColumn(0).getInt(), values.getColumn(1).getInt(), values.getColumn(2).getInt(),
                  values.getColumn(3).getInt()}] = values.getColumn(4).getInt() != 0;
    SQLite::Statement rules(db, "SELECT DialogInfoID, DialogInfoMenu, DialogInfoOrder, AllowableValueID, "
                                "\"Enable\", ID FROM DialogInfoEnableControl");
    while (rules.executeStep())
        c.rules.emplace_back(rules.getColumn(0).getInt(), rules.getColumn(1).getInt(), rules.getColumn(2).getInt(),
                             rules.getColumn(3).getInt(), rules.getColumn(4).getInt(), rules.getColumn(5).getInt());
    return c;
}

bool HasList(const std::string& type) { return type == "COMBOBOX" || type == "OPTIONBUTTON"; }

void CheckWellFormed(const std::filesystem::path& file)
{
    SCOPED_TRACE(file.string());
    const Contents c = Load(file);
    ASSERT_FALSE(c.items.empty());

    std::map<DialogKey, int> lastOrder;
    for (const auto& [key, row] : c.items) {
        const auto [owner, menu, order] = key;
        SCOPED_TRACE("item " + std::to_string(owner) + "/" + std::to_string(menu) + "/" + std::to_string(order));
        // The map is ordered, so each dialog's Orders come up 1, 2, 3, ...
        const int previous = lastOrder[DialogKey{owner, menu}];
        EXPECT_EQ(order, previous + 1) << "Orders have a gap";
        lastOrder[{owner, menu}] = order;
        EXPECT_TRUE(DialogControlType::IsKnown(row.type)) << row.type;
        EXPECT_FALSE(row.prompt.empty());
        if (row.type != "CHECKBOX" && row.type != "OPTIONBUTTON") {
            EXPECT_GT(row.chars, 0) << "an input control needs a width";
        }
        EXPECT_LE(row.count, DialogItem::MaxAllowableValues);
        if (HasList(row.type)) {
            EXPECT_GT(row.count, 0) << "a list needs values";
        } else {
            EXPECT_EQ(row.count, 0) << "only lists have allowable values";
        }
        if (row.validate != 0) {
            EXPECT_LE(row.lower, row.upper);
        }
        for (int k = 1; k <= row.count; ++k)
            EXPECT_TRUE(c.values.count({owner, menu, order, k})) << "allowable value " << k << " is missing";
    }
    for (const auto& [key, action] : c.values) {
        const auto [owner, menu, order, id] = key;
        auto item = c.items.find({owner, menu, order});
        ASSERT_NE(item, c.items.end()) << "a value of no item: " << owner << "/" << menu << "/" << order;
        EXPECT_LE(id, item->second.count) << "a value beyond the item's count";
    }
    std::map<std::tuple<int, int, int, int, bool>, int> targetsPerValue;
    for (const auto& [owner, menu, order, id, enable, target] : c.rules) {
        SCOPED_TRACE("rule of " + std::to_string(owner) + "/" + std::to_string(menu) + "/" + std::to_string(order) +
                     " value " + std::to_string(id));
        auto value = c.values.find({owner, menu, order, id});
        ASSERT_NE(value, c.values.end()) << "a rule of no value";
        EXPECT_TRUE(value->second) << "a rule of a value without an action is never read";
        EXPECT_TRUE(c.items.count({owner, menu, target})) << "a rule points at no item: " << target;
        EXPECT_NE(target, order) << "a rule points at its own item";
        const int count = ++targetsPerValue[std::make_tuple(owner, menu, order, id, enable != 0)];
        EXPECT_LE(count, DialogItem::MaxRuleTargets);
    }

    // Every dialog reads through the reader.
    auto database = DialogDatabase::Open(file);
    database->OpenCursors();
    for (const auto& [dialog, count] : lastOrder) {
        DialogItems items;
        EXPECT_TRUE(ReadDialogItems(*database, static_cast<std::int16_t>(dialog.first),
                                    static_cast<std::int16_t>(dialog.second), items));
        EXPECT_EQ(static_cast<int>(items.size()), count);
    }
}

}  // namespace

TEST(DialogDatabases, EveryRowIsWellFormed)
{
    CheckWellFormed(ProgramFolder() / "DIALOG.MDB");
    CheckWellFormed(ProgramFolder() / "DIALOGUS.MDB");
}

TEST(DialogDatabases, TheUsDatabaseHoldsTheSameDialogs)
{
    Contents si = Load(ProgramFolder() / "DIALOG.MDB");
    Contents us = Load(ProgramFolder() / "DIALOGUS.MDB");
    // The lists that differ: the final settling tank, the FST tank and the batch reactors
    // offer their own settling curves with US units (curves 5 and 6 against 1 to 4).
    std::vector<ItemKey> curveLists{{700, 30, 1}, {750, 30, 1}};
    for (const std::int16_t type : {1700, 2000, 2050})
        for (const std::int16_t offset : {0, 2, 3, 20})
            curveLists.push_back({static_cast<std::int16_t>(type + offset), 30, type == 2050 ? 2 : 1});
    for (const ItemKey& curves : curveLists) {
        ASSERT_EQ(si.items.at(curves).count, 4);
        ASSERT_EQ(us.items.at(curves).count, 2);
        for (Contents* c : {&si, &us}) {
            c->items.erase(curves);
            std::erase_if(c->values, [&curves](const auto& v) {
                return std::get<0>(v.first) == std::get<0>(curves) && std::get<1>(v.first) == std::get<1>(curves) &&
                       std::get<2>(v.first) == std::get<2>(curves);
            });
        }
    }
    std::set<ItemKey> siItems, usItems;
    for (const auto& [key, row] : si.items)
        siItems.insert(key);
    for (const auto& [key, row] : us.items)
        usItems.insert(key);
    EXPECT_EQ(siItems, usItems);
    for (const auto& [key, row] : si.items) {
        const ItemRow& other = us.items.at(key);
        EXPECT_EQ(row.type, other.type);
        EXPECT_EQ(row.count, other.count);
    }
    EXPECT_EQ(si.values, us.values);
    EXPECT_EQ(si.rules, us.rules);
}

TEST(DialogDatabases, TheDialogsThatStartUpLoadsAreThere)
{
    auto database = DialogDatabase::Open(ProgramFolder() / "DIALOG.MDB");
    database->OpenCursors();
    struct Expected {
        std::int16_t owner, number;
        std::size_t items;
    };
    // Run dialogs, process name, reporting and results view, stream report view.
    for (Expected e : {Expected{20100, 0, 2}, Expected{20000, 0, 8}, Expected{20010, 0, 8}, Expected{10800, 0, 1},
                       Expected{16000, 0, 1}, Expected{16000, 10, 1}, Expected{15030, 0, 2}}) {
        DialogItems items;
        ASSERT_TRUE(ReadDialogItems(*database, e.owner, e.number, items));
        EXPECT_EQ(items.size(), e.items) << e.owner << "/" << e.number;
    }
    // The stream view dialog: both items have at least four values, and the
    // second one, the flow scale, names the flow in its prompt.
    DialogItems view;
    ReadDialogItems(*database, 15030, 0, view);
    EXPECT_GE(view[0].NumberOfAllowableValues, 4);
    EXPECT_GE(view[1].NumberOfAllowableValues, 4);
    EXPECT_EQ(view[1].AllowableValues[4].text(), "x1");
    EXPECT_NE(view[1].Prompt.find("Flow"), std::string::npos);
    // The solver's method list: value n + 1 is method n, methods 0 to 35.
    DialogItems solver;
    ReadDialogItems(*database, 20010, 0, solver);
    EXPECT_EQ(solver[0].NumberOfAllowableValues, 36);
}
