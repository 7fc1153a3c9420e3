// The enabling rules of the File menu, as (state, command, enabled) cases.

#include "shell/menus/file_menu_state.h"
#include "shell/menus/menu_tables.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace velda::frontend {
namespace {

// A named way to bring a fresh menu into a state: reach makes the same calls the program would
// make, and name appears in the failure message.
struct State {
    const char* name;
    std::function<void(FileMenuState&)> reach;
};

const State kStart{"start", [](FileMenuState&) {}};
const State kNoDatabase{"start without a works database", [](FileMenuState& m) { m.DisableWithoutDatabase(); }};
const State kReadOnly{"read-only works database", [](FileMenuState& m) { m.DisableCreation(); }};
// EnableCreation must come second, as it undoes what DisableCreation did; the rows for this state
// expect the creation commands back.
const State kReadOnlyThenChanged{"read-only, then Change Database", [](FileMenuState& m) {
                                     m.DisableCreation();
                                     m.EnableCreation();
                                 }};
const State kNoDatabaseThenOpened{"without database, then a Database command opens one", [](FileMenuState& m) {
                                      m.DisableWithoutDatabase();
                                      // The argument says whether the database now open may only
                                      // be read. With false the works commands come back; the
                                      // state below passes true, and they stay disabled.
                                      m.AfterDatabaseCommand(false);
                                  }};
const State kNoDatabaseThenReadOnly{"without database, then a read-only one", [](FileMenuState& m) {
                                        m.DisableWithoutDatabase();
                                        m.AfterDatabaseCommand(true);
                                    }};
// Here AfterDatabaseCommand follows without EnableCreation, which separates the effects of the
// two: New works returns but New run does not.
const State kReadOnlyThenDatabaseCommand{"read-only, then a Database command", [](FileMenuState& m) {
                                             m.DisableCreation();
                                             m.AfterDatabaseCommand(false);
                                         }};

struct Case {
    const State* state;
    // The offset lets one number address both menus: 100 + database_item::Compact is read as
    // Compact of the Database menu. This holds as long as File items stay at 100 or below and
    // Database items start above 0.
    int item;  // File item, or Database item as 100 + index
    bool enabled;
};

// Rows do not depend on one another, since each is tried on a menu of its own; a new rule needs a
// row, and a new State only if no existing one reaches the situation.
const Case kCases[] = {
    {&kStart, file_item::NewWorks, true},
    {&kStart, file_item::DeleteWorks, true},
    {&kStart, 100 + database_item::Compact, true},
    {&kNoDatabase, file_item::NewWorks, false},
    {&kNoDatabase, file_item::OpenWorks, false},
    {&kNoDatabase, file_item::DeleteWorks, false},
    {&kNoDatabase, file_item::PrinterSetup, true},
    {&kNoDatabase, file_item::Database, true},
    {&kNoDatabase, file_item::Exit, true},
    // Hidden items keep their state: they are shown once a works is open.
    {&kNoDatabase, file_item::SaveWorks, true},
    {&kNoDatabase, file_item::NewRun, true},
    {&kNoDatabase, 100 + database_item::Compact, false},
    {&kNoDatabase, 100 + database_item::Change, true},
    {&kNoDatabase, 100 + database_item::Create, true},
    {&kReadOnly, file_item::NewWorks, false},
    {&kReadOnly, file_item::OpenWorks, true},
    {&kReadOnly, file_item::SaveWorks, false},
    {&kReadOnly, file_item::SaveWorksAs, false},
    {&kReadOnly, file_item::CloseWorks, true},
    {&kReadOnly, file_item::DeleteWorks, false},
    {&kReadOnly, file_item::NewRun, false},
    {&kReadOnly, file_item::OpenRun, true},
    {&kReadOnly, file_item::SaveRun, false},
    {&kReadOnly, file_item::SaveRunAs, false},
    {&kReadOnly, file_item::CloseRun, true},
    {&kReadOnly, file_item::DeleteRun, false},
    {&kReadOnlyThenChanged, file_item::NewWorks, true},
    {&kReadOnlyThenChanged, file_item::DeleteRun, true},
    {&kReadOnlyThenChanged, file_item::OpenRun, true},
    {&kNoDatabaseThenOpened, file_item::NewWorks, true},
    {&kNoDatabaseThenOpened, file_item::CloseWorks, true},
    {&kNoDatabaseThenOpened, file_item::DeleteWorks, true},
    // Compact stays disabled until the next start.
    {&kNoDatabaseThenOpened, 100 + database_item::Compact, false},
    {&kNoDatabaseThenReadOnly, file_item::NewWorks, false},
    {&kNoDatabaseThenReadOnly, file_item::OpenWorks, false},
    // The ending acts only when New works is disabled and the database may be written:
    // a read-only database's creation commands stay disabled.
    {&kReadOnlyThenDatabaseCommand, file_item::NewWorks, true},
    {&kReadOnlyThenDatabaseCommand, file_item::NewRun, false},
};

TEST(FileMenuState, EnablingRules)
{
    for (const Case& c : kCases) {
        // A new menu for each row keeps the calls made by one state from leaking into the next.
        FileMenuState menu;
        c.state->reach(menu);
        // Anything above 100 goes to the Database menu with the offset taken off again; the rest
        // is asked of the File menu as it stands.
        const bool enabled = c.item > 100 ? menu.databaseEnabled(c.item - 100) : menu.enabled(c.item);
        EXPECT_EQ(enabled, c.enabled) << c.state->name << ", item " << c.item;
    }
}

TEST(FileMenuState, StartsAsTheCommandTableSaysAndReportsChanges)
{
    FileMenuState menu;
    // The expected visibility comes from the command table itself, so the test follows a change in
    // the table and fails only when the menu departs from it.
    for (const MenuCommand& c : MainFileMenu())
        EXPECT_EQ(menu.visible(c.index), c.visible) << c.index;
    EXPECT_FALSE(menu.databaseVisible(database_item::Repair));
    // An index of 0 reads as disabled instead of failing, and so does 21 below.
    EXPECT_FALSE(menu.enabled(0));
    EXPECT_FALSE(menu.enabled(21));

    int changes = 0;
    // Set after construction, so the count leaves out whatever the menu does while it is being
    // built.
    menu.changed = [&changes] { ++changes; };
    menu.DisableCreation();
    menu.setVisible(file_item::SaveWorks, true);
    // DisableCreation turns off several commands, eight of them in the read-only rows above, yet
    // reports once; showing Save works is the second report.
    EXPECT_EQ(changes, 2);
    EXPECT_TRUE(menu.visible(file_item::SaveWorks));
}

TEST(FileMenuState, FlowsheetOptionsWhoseCheckMarkIsInverted)
{
    // The inverted options do not form one range: 3 and 7 are inverted while 4 and 6 between them
    // are not, and 60 and 70 are while 40 and 90 are not. Both answers are therefore tested on
    // each side of the gaps.
    const std::pair<int, bool> cases[] = {{1, true}, {2, true}, {3, true},   {4, false}, {6, false}, {7, true},
                                          {8, true}, {9, true}, {40, false}, {60, true}, {70, true}, {90, false}};
    for (auto [index, inverted] : cases)
        EXPECT_EQ(FlowsheetInvertsOptionCheck(index), inverted) << index;
}

// A greyed works or run item says what holds it back, the first missing thing first.
TEST(FileMenuState, GreyedWorksAndRunItemsSayWhy)
{
    using namespace file_item;
    // The texts are written out in full here and compared exactly, so a change of wording in the
    // program must be made here too.
    const std::string noDatabase = "No works database is open: choose one (File, Database).";
    const std::string noWorks = "No works is open: open a works or make a new one (File menu).";
    const std::string readOnly = "The works database may only be read.";
    const std::string noRuns = "The works has no saved runs: start a new run (File menu).";
    const std::string noRun = "No run is open: open a run or start a new one (File menu).";
    struct Case {
        FileMenuFacts facts;
        int item;
        std::string why;
    };
    // The values are given by position: database open, works open, two for an open and finished
    // run, read-only, and the number of saved runs. Fields left out are false or zero, so works
    // has no saved runs. Reordering the fields of FileMenuFacts would silently change what these
    // mean.
    const FileMenuFacts none{}, database{true}, works{true, true}, finished{true, true, true, true, false, 2};
    const FileMenuFacts readable{true, true, false, false, true, 3};
    // An empty text means that nothing holds the item back. With none, both the database and the
    // works are missing for Save works, and the database is named because it comes first. With
    // readable there are three saved runs, so Delete run is held back by the read-only database
    // alone.
    const Case cases[] = {
        {none, SaveWorks, noDatabase},
        {database, Print, noWorks},
        {database, OpenRun, noWorks},
        {works, OpenRun, noRuns},
        {works, DeleteRun, noRuns},
        {works, SaveRun, noRun},
        {works, CloseRun, noRun},
        {works, NewRun, ""},
        {readable, NewRun, readOnly},
        {readable, DeleteRun, readOnly},
        {readable, OpenRun, ""},
        {readable, CloseWorks, ""},
        {finished, SaveRunAs, "The run has finished: a finished run is kept under its own name."},
        {finished, SaveRun, ""},
        {none, Exit, ""},
        // New works and Delete works are greyed only without a database or on one that may only be read.
        {none, NewWorks, noDatabase},
        {works, NewWorks, ""},
        {works, DeleteWorks, ""},
        {readable, NewWorks, "The works database may only be read: works can be neither created nor deleted in it."},
        {readable, DeleteWorks, "The works database may only be read: works can be neither created nor deleted in it."},
    };
    // The reason is worked out from the item and the facts alone, with no menu involved; the menu
    // below merely stores a text it is given.
    for (const Case& c : cases)
        EXPECT_EQ(FileItemReason(c.item, c.facts), c.why) << c.item;

    FileMenuState menu;
    int changes = 0;
    menu.changed = [&changes] { ++changes; };
    menu.setReason(OpenRun, noRuns);
    menu.setReason(OpenRun, noRuns);  // the same text again changes nothing
    // The first call replaces an empty reason and counts as a change; the second finds the same
    // text, so the count stays at 1.
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(menu.reason(OpenRun), noRuns);
    // An index without a stored reason gives an empty text, so a caller need not check it first.
    EXPECT_EQ(menu.reason(99), "");
}

}  // namespace
}  // namespace velda::frontend
