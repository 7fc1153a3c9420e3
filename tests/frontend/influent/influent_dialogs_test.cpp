// The inputs' dialogs from the shipped dialog database: naming a new input when
// the option asks for it, renaming and choosing the interpolation, and the
// connections dialog that changes nothing.

#include "influent_fakes.h"

#include "dialogs/dialog_reader.h"
#include "shell/works_database.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace velda::frontend::testing {
namespace {

// One call of the showDialog port. The values are copied before a scripted edit replaces them, so
// they are what the dialog first offered, not what the user left in it.
struct Shown {
    std::string title;
    DialogItems items;
    DialogValues values;
    std::int16_t help = 0;
    bool readOnly = false;
};

// Runs INFLUENT on the item definitions of DIALOG.MDB with a scripted user in place of a window. A
// test queues entries in edits and answers, and each dialog takes one from the front of each queue
// that is not empty.
class InfluentDialogsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // With the variable unset the path is a bare DIALOG.MDB, looked for in the working
        // directory.
        const char* folder = std::getenv("VELDA_TEST_PROGRAM_FOLDER");
        dialogs = DialogDatabase::Open(std::filesystem::path(folder != nullptr ? folder : "") / "DIALOG.MDB");
        dialogs->OpenCursors();
        InfluentPorts ports = MakePorts(rec, &run, &streams);
        ports.readDialogItems = [this](std::int16_t owner, std::int16_t number, DialogItems& items) {
            return ReadDialogItems(*dialogs, owner, number, items);
        };
        ports.showDialog = [this](const std::string& title, const DialogItems& items, DialogValues& values,
                                  std::int16_t rows, std::int16_t columns, std::int16_t help, bool,
                                  bool readOnly) -> std::int16_t {
            EXPECT_EQ(rows, 9);
            EXPECT_EQ(columns, 1);
            shown.push_back({title, items, values, help, readOnly});
            // With no edit queued the offered values go back unchanged, as when the user only
            // presses a button.
            if (!edits.empty()) {
                values = edits.front();
                edits.erase(edits.begin());
            }
            // The default answer 1 is the one after which the tests expect values to be stored.
            // After 0 or 2 they expect EditNameAndInterpolation to return false.
            const std::int16_t a = answers.empty() ? 1 : answers.front();
            if (!answers.empty())
                answers.erase(answers.begin());
            return a;
        };
        influent = std::make_unique<INFLUENT>(std::move(ports));
    }

    // Declared before influent, like rec, run and streams, so that it is destroyed after it: the
    // ports inside influent refer to all four.
    std::unique_ptr<DialogDatabase> dialogs;
    Recorder rec;
    FakeRun run;
    FakeStreams streams;
    std::unique_ptr<INFLUENT> influent;
    std::vector<Shown> shown;
    std::vector<DialogValues> edits;
    std::vector<std::int16_t> answers;
};

TEST_F(InfluentDialogsTest, ANewInputIsNamedInItsDialogWhenTheOptionIsOn)
{
    EXPECT_EQ(influent->NewUnit(InfluentSourceKind::Liquid)->second, "Influent1");
    EXPECT_TRUE(shown.empty()) << "no dialog while the option is off";
    EXPECT_EQ(influent->Sources()[0].Model, 1);

    rec.editNewProcess = true;
    // The first value is the name and the second the interpolation by its text. "Held over each
    // record" has to come back as Model 2, "Linear" as Model 1.
    edits = {{DialogValue("Storm inflow"), DialogValue("Held over each record")}};
    const auto made = influent->NewUnit(InfluentSourceKind::Rainfall);
    ASSERT_TRUE(made);
    EXPECT_EQ(made->second, "Storm inflow");
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].title, "New rainfall");
    // These are the defaults from before the edit: the kind's word with the next ID, 2 because the
    // liquid input took 1.
    EXPECT_EQ(shown[0].values, (DialogValues{DialogValue("Rainfall2"), DialogValue("Linear")}));
    ASSERT_EQ(shown[0].items.size(), 2u);
    EXPECT_EQ(shown[0].items[1].AllowableValues[1].text(), "Linear");
    EXPECT_EQ(influent->Sources()[1].Model, 2);

    answers = {0};
    EXPECT_FALSE(influent->NewUnit(InfluentSourceKind::Gas));
    EXPECT_EQ(shown.back().title, "New gas influent");
    EXPECT_EQ(influent->Count(), 2) << "a cancelled dialog appends nothing";
    EXPECT_TRUE(rec.messages.empty()) << "and shows no message";
}

TEST_F(InfluentDialogsTest, RenamingStoresOnlyAfterOkWithAChange)
{
    influent->NewUnit(InfluentSourceKind::Liquid);
    // Set directly, so the dialog has to find the text that belongs to Model 2.
    influent->Sources()[0].Model = 2;
    std::string name;
    answers = {2};
    EXPECT_FALSE(influent->EditNameAndInterpolation(1, name, InfluentSourceKind::Liquid));
    // The name is filled in with the current one even though the call returns false.
    EXPECT_EQ(name, "Influent1");
    EXPECT_EQ(shown[0].title, "Edit influent");
    EXPECT_EQ(shown[0].values[1].text(), "Held over each record") << "the allowed value of the model";

    // The lower-case "linear" still matches the allowed value and gives Model 1.
    edits = {{DialogValue("Crude"), DialogValue("linear")}};
    run.finished = false;
    EXPECT_TRUE(influent->EditNameAndInterpolation(1, name, InfluentSourceKind::Liquid));
    EXPECT_EQ(name, "Crude");
    EXPECT_EQ(influent->Sources()[0].Model, 1);

    run.finished = true;
    answers = {0};
    edits = {{DialogValue("Other"), DialogValue("Linear")}};
    // Input 1 was made as a liquid one, so the gas title comes from the kind passed in this call.
    // The finished run makes the dialog read-only, and the scripted "Other" is dropped with answer
    // 0.
    EXPECT_FALSE(influent->EditNameAndInterpolation(1, name, InfluentSourceKind::Gas));
    EXPECT_TRUE(shown.back().readOnly);
    EXPECT_EQ(shown.back().title, "Edit gas influent");
    EXPECT_EQ(influent->Sources()[0].Name, "Crude");
    EXPECT_FALSE(influent->EditNameAndInterpolation(9, name, InfluentSourceKind::Liquid));
}

TEST_F(InfluentDialogsTest, ConnectionsShowTheOutletAndChangeNothing)
{
    influent->NewUnit(InfluentSourceKind::Liquid);
    influent->Sources()[0].OutletLinkID = 4;
    // The script puts 7 in the link's cell and the default answer accepts it, so the outlet
    // staying at 4 shows that even an accepted dialog stores nothing.
    edits = {{DialogValue(7)}};
    influent->EditConnections(1);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].title, "Connections");
    EXPECT_EQ(shown[0].help, 50);
    EXPECT_EQ(shown[0].values, (DialogValues{DialogValue(std::int16_t{4})}));
    EXPECT_FALSE(shown[0].items[0].ItemEnabled);
    EXPECT_EQ(influent->Sources()[0].OutletLinkID, 4);
}

}  // namespace
}  // namespace velda::frontend::testing
