// The final settling tank's rows in the shipped dialog database agree with
// what the module reads from them by position: the model labels, the lists
// whose positions are stored, and one grid column per layer value.

#include "dialogs/dialog_reader.h"
#include "shell/works_database.h"
#include "units/secondary/final_settlers.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace velda::frontend {
namespace {

std::unique_ptr<DialogDatabase> ShippedDialogs()
{
    const char* folder = std::getenv("VELDA_TEST_PROGRAM_FOLDER");
    auto database = DialogDatabase::Open(std::filesystem::path(folder != nullptr ? folder : "") / "DIALOG.MDB");
    database->OpenCursors();
    return database;
}

TEST(SecondaryDialogsTest, DescriptionsHoldWhatTheModuleReadsByPosition)
{
    auto database = ShippedDialogs();
    struct Description {
        std::int16_t owner;
        std::int16_t number;
        std::size_t items;
    };
    // Grids: one column per value of the model's layer (or schedule row).
    const Description descriptions[] = {{700, 0, 10},  {700, 10, 7},  {700, 20, 13}, {700, 30, 12},
                                        {700, 40, 2},  {700, 50, 4},  {710, 20, 45}, {730, 20, 58},
                                        {731, 20, 65}, {717, 20, 15}, {718, 20, 19}, {720, 20, 16}};
    for (const Description& d : descriptions) {
        DialogItems items;
        ASSERT_TRUE(ReadDialogItems(*database, d.owner, d.number, items)) << d.owner << "/" << d.number;
        EXPECT_EQ(items.size(), d.items) << d.owner << "/" << d.number;
    }

    DialogItems items;
    ASSERT_TRUE(ReadDialogItems(*database, 700, 0, items));
    const DialogItem& model = items[2 - 1];
    const std::int16_t models[] = {2, 3, 6, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 30, 31};
    ASSERT_EQ(model.NumberOfAllowableValues, 16);
    for (int k = 1; k <= 16; ++k)
        EXPECT_EQ(SecondaryModelOfLabel(model.AllowableValues[k].text()), models[k - 1]) << k;
    EXPECT_EQ(items[7 - 1].NumberOfAllowableValues, 2) << "return sludge as flow or ratio";
    EXPECT_EQ(items[8 - 1].NumberOfAllowableValues, 5) << "wastage methods 0 to 4";
    EXPECT_EQ(items[9 - 1].ControlType, "COMBOBOX_ASOD");
}

}  // namespace
}  // namespace velda::frontend
