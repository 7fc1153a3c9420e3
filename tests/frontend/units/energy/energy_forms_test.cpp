// The power-user, diffuser and aerator forms as windows, on the offscreen
// platform: a unit and a stage picked from the lists of a row, a row removed
// with the Delete key, OK and Cancel, and what the forms' rules then make of
// the rows the window handed back; and each family's form reaching its own
// window through the one slot the desktop fills.

#include "units/energy/ui/aerator_window.h"
#include "units/energy/ui/diffuser_window.h"
#include "units/energy/ui/power_user_window.h"
#include "units/digestion/food_waste_form.h"
#include "units/framework/form_windows.h"
#include "units/framework/ui/family_windows.h"
#include "units/framework/unit_services.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>
#include <QtTest>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace velda::frontend;

namespace {

// The application of the whole program run, made before the first test and
// ended after the last, while the platform is still there.
class Application final : public ::testing::Environment {
public:
    void SetUp() override { app_ = std::make_unique<QApplication>(argc_, argv_); }
    void TearDown() override { app_.reset(); }

private:
    int argc_ = 1;
    char name_[18] = "energy_forms_test";
    char* argv_[2] = {name_, nullptr};
    std::unique_ptr<QApplication> app_;
};
[[maybe_unused]] ::testing::Environment* const TheApplication = ::testing::AddGlobalTestEnvironment(new Application);

// Runs the action on the next modal window; a window the action leaves open is cancelled.
void WhenModal(std::function<void(QDialog&)> action)
{
    auto* timer = new QTimer;
    QObject::connect(timer, &QTimer::timeout, [timer, action] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (dialog == nullptr)
            return;
        timer->stop();
        timer->deleteLater();
        QPointer<QDialog> window(dialog);
        action(*dialog);
        if (window && window->isVisible())
            window->reject();
    });
    timer->start(10);
}

QComboBox* ListCell(QTableWidget& grid, int row, int column)
{
    return qobject_cast<QComboBox*>(grid.cellWidget(row, column));
}

QStringList Entries(const QComboBox& box)
{
    QStringList entries;
    for (int i = 0; i < box.count(); ++i)
        entries << box.itemText(i);
    return entries;
}

// Picks an entry as a person does, with the arrow keys; false when the list has none such.
bool Pick(QComboBox& box, const QString& entry)
{
    const int target = box.findText(entry);
    if (target < 0)
        return false;
    while (box.currentIndex() != target)
        QTest::keyClick(&box, box.currentIndex() < target ? Qt::Key_Down : Qt::Key_Up);
    return true;
}

void Click(QDialog& dialog, const char* button)
{
    auto* pushed = dialog.findChild<QPushButton*>(button);
    ASSERT_NE(pushed, nullptr) << button;
    QTest::mouseClick(pushed, Qt::LeftButton);
}

// Two aeration units: a three-stage tank and a two-stage ditch.
AerationChoices Units()
{
    AerationChoices units;
    units.Add("AS 1", 3);
    units.Add("Ditch 1", 2);
    return units;
}

std::optional<DiffuserRow> Diffused(const std::string& name)
{
    if (name == "AS 1")
        return DiffuserRow{.UnitType = 500, .UnitID = 1};
    if (name == "Ditch 1")
        return DiffuserRow{.UnitType = 600, .UnitID = 4};
    return std::nullopt;
}

}  // namespace

TEST(DiffuserWindow, AUnitAndItsStagePickedFromTheListsAndARowDeletedReachTheRulesAsRows)
{
    DiffuserForm form;
    form.efficiency = "65";
    form.units = Units();
    form.cells[0] = {"AS 1", "3", "Khudenko", "4", "20", "0.3", "1", "0", "0.6", "1", "2", "3", "4"};
    form.cells[1] = {"AS 1", "1", "Empirical", "5", "25", "0.4", "0", "0", "0.7", "", "", "", ""};
    std::string failure;
    WhenModal([&failure](QDialog& dialog) {
        auto* grid = dialog.findChild<QTableWidget*>("sprdFBDA");
        if (grid == nullptr || grid->rowCount() != 32 || grid->columnCount() != 13) {
            failure = "no grid of 32 rows and 13 columns";
            return;
        }
        // The stored rows are shown in the lists, the stage list that of the tank.
        QComboBox* stage0 = ListCell(*grid, 0, 1);
        if (stage0 == nullptr || stage0->currentText() != "3" || Entries(*stage0) != QStringList({"", "1", "2", "3"})) {
            failure = "row 1 does not show stage 3 of three";
            return;
        }
        if (grid->item(0, 6)->checkState() != Qt::Checked || grid->item(0, 7)->checkState() != Qt::Unchecked) {
            failure = "the switches of row 1 are not shown";
            return;
        }
        // Row 3: the ditch, whose stage list then holds its two stages.
        QComboBox* unit = ListCell(*grid, 2, 0);
        QComboBox* stage = ListCell(*grid, 2, 1);
        QComboBox* correlation = ListCell(*grid, 2, 2);
        if (Entries(*unit) != QStringList({"", "AS 1", "Ditch 1"}) || !Pick(*unit, "Ditch 1")) {
            failure = "row 3 does not list the aeration units";
            return;
        }
        if (Entries(*stage) != QStringList({"", "1", "2"}) || !Pick(*stage, "2") ||
            !Pick(*correlation, "Membrane mat")) {
            failure = "row 3 does not list the ditch's two stages or the correlations";
            return;
        }
        grid->item(2, 3)->setText("3.5");
        grid->item(2, 4)->setText("15");
        grid->item(2, 5)->setText("0.25");
        grid->item(2, 7)->setCheckState(Qt::Checked);
        grid->item(2, 8)->setText("0.55");
        // The Delete key removes row 1; the rows below move up.
        grid->setFocus();
        grid->setCurrentCell(0, 3);
        QTest::keyClick(grid, Qt::Key_Delete);
        if (ListCell(*grid, 1, 0)->currentText() != "Ditch 1" || ListCell(*grid, 1, 1)->currentText() != "2" ||
            Entries(*ListCell(*grid, 1, 1)) != QStringList({"", "1", "2"}) ||
            !ListCell(*grid, 2, 0)->currentText().isEmpty()) {
            failure = "the rows below the deleted one did not move up";
            return;
        }
        Click(dialog, "cmdOK");
    });
    ASSERT_TRUE(ShowDiffuserWindow(form, nullptr));
    ASSERT_TRUE(failure.empty()) << failure;
    ASSERT_FALSE(form.cancelled);
    EXPECT_EQ(form.cells[0][0], "AS 1");
    EXPECT_EQ(form.cells[0][2], "Empirical");
    EXPECT_EQ(form.cells[2][0], "");

    const DiffuserFormOutcome outcome = AcceptDiffuserForm(form, Diffused, {});
    ASSERT_TRUE(outcome.refusal.empty()) << outcome.refusal;
    ASSERT_EQ(outcome.rows.size(), 2u);
    EXPECT_EQ(outcome.rows[0].UnitID, 1);
    EXPECT_EQ(outcome.rows[0].Stage, 1);
    EXPECT_EQ(outcome.rows[0].Method, 2);
    const DiffuserRow& ditch = outcome.rows[1];
    EXPECT_EQ(ditch.UnitType, 600);
    EXPECT_EQ(ditch.UnitID, 4);
    EXPECT_EQ(ditch.Stage, 2);
    EXPECT_EQ(ditch.Method, 3);
    EXPECT_DOUBLE_EQ(ditch.a4, -0.05);
    EXPECT_DOUBLE_EQ(ditch.Depth, 3.5);
    EXPECT_DOUBLE_EQ(ditch.Cover, 15);
    EXPECT_DOUBLE_EQ(ditch.Spacing, 0.25);
    EXPECT_EQ(ditch.UseAlphaCorrelation, FlagFalse);
    EXPECT_EQ(ditch.UseLongitudinalVariation, FlagTrue);
    EXPECT_DOUBLE_EQ(ditch.Alpha, 0.55);
}

TEST(DiffuserWindow, CancelHandsBackNothingAndTheEfficiencyBoxTakesOnlyAnUnsignedNumber)
{
    DiffuserForm form;
    form.efficiency = "65";
    form.units = Units();
    form.cells[0] = {"AS 1", "2", "Khudenko", "4", "20", "0.3", "0", "0", "0.6", "", "", "", ""};
    const DiffuserForm before = form;
    std::string typed, edited;
    WhenModal([&typed, &edited](QDialog& dialog) {
        auto* box = dialog.findChild<QLineEdit*>("txtEfficiency");
        auto* grid = dialog.findChild<QTableWidget*>("sprdFBDA");
        box->selectAll();
        QTest::keyClicks(box, "-7a0.5");
        typed = box->text().toStdString();
        // The editing keys still edit: Delete at the start and Backspace at the end.
        box->home(false);
        QTest::keyClick(box, Qt::Key_Delete);
        box->end(false);
        QTest::keyClick(box, Qt::Key_Backspace);
        edited = box->text().toStdString();
        grid->setFocus();
        grid->setCurrentCell(0, 0);
        QTest::keyClick(grid, Qt::Key_Delete);
        Click(dialog, "cmdCancel");
    });
    ASSERT_TRUE(ShowDiffuserWindow(form, nullptr));
    EXPECT_EQ(typed, "70.5");
    EXPECT_EQ(edited, "0.");
    EXPECT_TRUE(form.cancelled);
    EXPECT_EQ(form.efficiency, before.efficiency);
    EXPECT_EQ(form.cells, before.cells);
}

TEST(AeratorWindow, AUnitAndStagePickedAndARowDeletedBecomeTheAeratorRowsAndAFinishedRunChangesNothing)
{
    AeratorForm form;
    form.correlation = "Standard";
    form.efficiency = "65";
    form.units = Units();
    form.cells[0] = {"Ditch 1", "1", "0.8"};
    form.cells[1] = {"AS 1", "2", "0.9"};
    std::string failure;
    WhenModal([&failure](QDialog& dialog) {
        auto* grid = dialog.findChild<QTableWidget*>("sprdAerators");
        auto* correlation = dialog.findChild<QComboBox*>("cboCorrelation");
        auto* efficiency = dialog.findChild<QLineEdit*>("txtEfficiency");
        if (grid == nullptr || correlation == nullptr || efficiency == nullptr || efficiency->isVisible()) {
            failure = "no grid, correlation list or hidden efficiency box";
            return;
        }
        if (Entries(*ListCell(*grid, 0, 1)) != QStringList({"", "1", "2"})) {
            failure = "row 1 does not list the ditch's stages";
            return;
        }
        if (!Pick(*correlation, "Rao: Circular tank") || !Pick(*ListCell(*grid, 2, 0), "AS 1") ||
            Entries(*ListCell(*grid, 2, 1)) != QStringList({"", "1", "2", "3"}) || !Pick(*ListCell(*grid, 2, 1), "3")) {
            failure = "row 3 does not take the tank and its third stage";
            return;
        }
        // Row 3's alpha stays empty: 0. Delete takes row 1 away from a list cell with the focus.
        ListCell(*grid, 0, 0)->setFocus();
        QTest::keyClick(ListCell(*grid, 0, 0), Qt::Key_Delete);
        Click(dialog, "cmdOK");
    });
    ASSERT_TRUE(ShowAeratorWindow(form, nullptr));
    ASSERT_TRUE(failure.empty()) << failure;
    ASSERT_FALSE(form.cancelled);
    const AeratorFormOutcome outcome =
        AcceptAeratorForm(form, [](const std::string& name) -> std::optional<AeratorRow> {
            const std::optional<DiffuserRow> unit = Diffused(name);
            return unit ? std::optional<AeratorRow>(AeratorRow{unit->UnitType, unit->UnitID, 1, 0}) : std::nullopt;
        });
    ASSERT_TRUE(outcome.refusal.empty()) << outcome.refusal;
    EXPECT_EQ(outcome.method, 3);
    EXPECT_DOUBLE_EQ(outcome.efficiency, 65);
    ASSERT_EQ(outcome.rows.size(), 2u);
    EXPECT_EQ(outcome.rows[0].UnitID, 1);
    EXPECT_EQ(outcome.rows[0].Stage, 2);
    EXPECT_DOUBLE_EQ(outcome.rows[0].Alpha, 0.9);
    EXPECT_EQ(outcome.rows[1].UnitType, 500);
    EXPECT_EQ(outcome.rows[1].Stage, 3);
    EXPECT_DOUBLE_EQ(outcome.rows[1].Alpha, 0);

    // A finished run's form shows its rows with every control but the buttons disabled.
    form.readOnly = true;
    bool disabled = false;
    WhenModal([&disabled](QDialog& dialog) {
        disabled = !dialog.findChild<QTableWidget*>("sprdAerators")->isEnabled() &&
                   !dialog.findChild<QComboBox*>("cboCorrelation")->isEnabled() &&
                   dialog.findChild<QPushButton*>("cmdCancel")->isEnabled();
        Click(dialog, "cmdCancel");
    });
    ASSERT_TRUE(ShowAeratorWindow(form, nullptr));
    EXPECT_TRUE(disabled);
    EXPECT_TRUE(form.cancelled);
}

TEST(PowerUserWindow, ItemsCheckedWithTheSpaceKeyAreHandedBackOnOkAndCancelKeepsTheChecks)
{
    PowerUserForm form;
    form.items = {{"Pump 1", {6200, 1}, false}, {"FBDA 1", {6300, 1}, true}, {"Surface aerator 1", {6400, 2}, false}};
    const auto toggle = [](QDialog& dialog, std::initializer_list<int> rows) {
        auto* list = dialog.findChild<QListWidget*>("lstUnits");
        list->setFocus();
        for (int row : rows) {
            list->setCurrentRow(row);
            QTest::keyClick(list, Qt::Key_Space);
        }
    };
    std::string caption;
    WhenModal([&](QDialog& dialog) {
        caption = dialog.windowTitle().toStdString();
        toggle(dialog, {0, 1});
        Click(dialog, "cmdCancel");
    });
    ASSERT_TRUE(ShowPowerUserWindow(form, nullptr));
    EXPECT_EQ(caption, "Electrical demand");
    EXPECT_TRUE(form.cancelled);
    EXPECT_FALSE(form.items[0].checked);
    EXPECT_TRUE(form.items[1].checked);

    WhenModal([&](QDialog& dialog) {
        toggle(dialog, {0, 1, 2});
        Click(dialog, "cmdOK");
    });
    ASSERT_TRUE(ShowPowerUserWindow(form, nullptr));
    EXPECT_FALSE(form.cancelled);
    EXPECT_TRUE(form.items[0].checked);
    EXPECT_FALSE(form.items[1].checked);
    EXPECT_TRUE(form.items[2].checked);
}

// The desktop attaches every family's form windows to one slot; a form shown
// through it opens its own family's window and hands back what was done there.
// A slot with none attached (a program without windows) shows nothing.
TEST(FamilyWindows, EachFormShownThroughTheSlotOpensItsFamilysWindowAndAnEmptySlotShowsNone)
{
    PowerUserForm untouched;
    untouched.cancelled = false;
    EXPECT_FALSE(FormWindows().Show(untouched));
    EXPECT_FALSE(UnitServices().ShowForm(untouched));
    EXPECT_FALSE(untouched.cancelled);

    FormWindows windows;
    AttachFamilyWindows(windows, nullptr);
    UnitServices services;
    services.formWindows = &windows;
    std::vector<std::string> titles;
    const auto acceptedIn = [&](auto form) {
        WhenModal([&](QDialog& dialog) {
            titles.push_back(dialog.windowTitle().toStdString());
            dialog.accept();
        });
        form.cancelled = true;
        const bool shown = services.ShowForm(form);
        return shown && !form.cancelled;
    };
    EXPECT_TRUE(acceptedIn(PowerUserForm{}));
    EXPECT_TRUE(acceptedIn(DiffuserForm{}));
    EXPECT_TRUE(acceptedIn(AeratorForm{}));
    EXPECT_TRUE(acceptedIn(FoodWasteForm{}));
    EXPECT_EQ(titles, (std::vector<std::string>{"Electrical demand", "Fine bubble diffused aeration", "Surface Aerator",
                                                "Food Waste Conversions"}));
}
