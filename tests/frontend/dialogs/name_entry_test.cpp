// Every dialog of the program's dialog databases that names a unit or a run
// refuses a blank name and stays open on it with everything typed kept, and
// takes the name once one is given.

#include "dialogs/dialog_reader.h"
#include "dialogs/generated_dialog.h"
#include "dialogs/scripted_user_interface.h"
#include "shell/diagnostics.h"
#include "shell/program_state.h"
#include "shell/error_messages.h"
#include "shell/works_database.h"

#include "frontend/dialogs/dialog_fixture.h"

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>

#include <gtest/gtest.h>

using namespace velda::frontend;
using velda::frontend::testing::ProgramFolder;

namespace {

// The dialogs whose item holds the prompt: (owner, dialog number, position).
std::vector<std::tuple<int, int, int>> DialogsWithItem(const std::filesystem::path& file, const char* prompt)
{
    SQLite::Database db(file.string(), SQLite::OPEN_READONLY);
    SQLite::Statement rows(db, "SELECT DialogInfoID, DialogInfoMenu, \"Order\" FROM DialogInfo WHERE Prompt = ? "
                               "ORDER BY DialogInfoID, DialogInfoMenu");
    rows.bind(1, prompt);
    std::vector<std::tuple<int, int, int>> found;
    while (rows.executeStep())
        found.emplace_back(rows.getColumn(0).getInt(), rows.getColumn(1).getInt(), rows.getColumn(2).getInt());
    return found;
}

// A value of the item's own kind, for the items beside the name.
DialogValue Filled(const DialogItem& item)
{
    if (item.NumberOfAllowableValues > 0)
        return item.AllowableValues[1];
    if (item.ControlType == DialogControlType::EditboxStandard)
        return DialogValue(std::string("text"));
    if (item.ControlType == DialogControlType::Checkbox)
        return DialogValue(0);
    return DialogValue(item.LowerLimit > 0 ? static_cast<double>(item.LowerLimit) : 1.0);
}

TEST(NameEntry, EveryUnitAndRunDialogRefusesABlankName)
{
    ProgramState state;
    Diagnostics diagnostics{state};
    ScriptedUserInterface person;
    bError errors{person, diagnostics};
    DialogEnvironment environment;
    environment.errors = &errors;
    for (const char* database : {"DIALOG.MDB", "DIALOGUS.MDB"}) {
        const std::filesystem::path file = ProgramFolder() / database;
        ASSERT_TRUE(std::filesystem::exists(file)) << file;
        auto dialogs = DialogDatabase::Open(file);
        dialogs->OpenCursors();
        int checked = 0;
        for (const char* prompt : {"Name", "Run name"}) {
            for (const auto& [owner, number, position] : DialogsWithItem(file, prompt)) {
                SCOPED_TRACE(std::string(database) + " dialog " + std::to_string(owner) + "/" + std::to_string(number));
                DialogItems items;
                ASSERT_TRUE(ReadDialogItems(*dialogs, static_cast<std::int16_t>(owner),
                                            static_cast<std::int16_t>(number), items));
                DialogValues values;
                for (const DialogItem& item : items)
                    values.push_back(Filled(item));
                values[static_cast<std::size_t>(position - 1)] = DialogValue(std::string("Tank A"));
                // Emptied, and blanks only: both refused, the dialog open on the name.
                for (const char* blank : {"", "   "}) {
                    person.boxes.clear();
                    GeneratedDialog d("Edit", items, values, 10, 1, 0, false, false, {}, environment);
                    d.show();
                    d.editText(position, blank);
                    d.press(DialogButton::Ok);
                    EXPECT_FALSE(d.hidden()) << "'" << blank << "'";
                    EXPECT_TRUE(d.okRefused());
                    ASSERT_EQ(person.boxes.size(), 1u);
                    EXPECT_NE(person.boxes[0].text.find("'" + std::string(prompt) + "' must not be empty"),
                              std::string::npos)
                        << person.boxes[0].text;
                    // A name typed then is taken.
                    d.editText(position, "Tank B");
                    d.press(DialogButton::Ok);
                    EXPECT_TRUE(d.hidden());
                    EXPECT_FALSE(d.cancelled());
                    DialogValues taken = values;
                    ASSERT_TRUE(d.collect(taken));
                    EXPECT_EQ(taken[static_cast<std::size_t>(position - 1)].text(), "Tank B");
                }
                ++checked;
            }
        }
        // The influent's, the aeration tank's, the other units' and New run's.
        EXPECT_GT(checked, 1) << database;
    }
}

}  // namespace
