// The site's power users in the program, on the offscreen platform: an
// influent pumped into an activated-sludge tank and its settler, a blower on
// the tank's first stage, a surface aerator on its second and an electricity
// unit listing the three, all placed from the palette and joined with the
// mouse, saved and opened again; the rows picked in the blower's and the
// aerator's forms, the users checked in the electricity unit's, and a week run
// through the run control on the real engine. At every results line the unit's demand (no base load, no generation)
// is the three powers of their own results files, and its energy grows by the
// interval's demand.

#include "frontend/app/first_hour_fixture.h"

#include "units/energy/blowers.h"
#include "units/energy/electricity_demand.h"
#include "units/energy/pumps.h"
#include "units/energy/surface_aerator.h"
#include "works/works_results_files.h"

#include <QComboBox>
#include <QPointer>
#include <QTableWidget>

#include <fstream>
#include <map>
#include <sstream>

using namespace first_hour;

namespace {

// The results lines of the user folder's file of that extension, as numbers by their hour.
std::map<double, std::vector<double>> ResultsByHour(const std::filesystem::path& folder, const std::string& extension)
{
    std::map<double, std::vector<double>> lines;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (entry.path().extension() != "." + extension)
            continue;
        std::ifstream in(entry.path());
        for (std::string line; std::getline(in, line);) {
            std::vector<double> values;
            std::stringstream fields(line);
            for (std::string field; std::getline(fields, field, ',');)
                values.push_back(std::stod(field));
            if (!values.empty())
                lines[values[0]] = values;
        }
    }
    return lines;
}

// Runs the action on the next modal window other than start-up's audit; a window left open is cancelled.
void WhenModal(std::function<void(QDialog&)> action)
{
    auto* timer = new QTimer;
    QObject::connect(timer, &QTimer::timeout, [timer, action] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (dialog == nullptr || dialog->objectName() == QLatin1String("frmEditAudit"))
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

// Picks an entry of a grid's list cell with the arrow keys, as a person does.
bool Pick(QTableWidget& grid, int row, int column, const QString& entry)
{
    auto* box = qobject_cast<QComboBox*>(grid.cellWidget(row, column));
    const int target = box != nullptr ? box->findText(entry) : -1;
    if (target < 0)
        return false;
    while (box->currentIndex() != target)
        QTest::keyClick(box, box->currentIndex() < target ? Qt::Key_Down : Qt::Key_Up);
    return true;
}

void ClickOk(QDialog& dialog)
{
    if (auto* ok = dialog.findChild<QPushButton*>("cmdOK"))
        QTest::mouseClick(ok, Qt::LeftButton);
}

template <class Module>
Module* ModuleOf(DesktopShell& shell, const char* name)
{
    return dynamic_cast<Module*>(shell.works().modules().registry().Find(name));
}

}  // namespace

class EnergyWorksTest : public QObject {
    Q_OBJECT

private slots:
    void aWeekOfThePowerUsersIsTheSiteDemandOfTheSavedWorks()
    {
        QTemporaryDir root;
        const std::filesystem::path folder = root.path().toStdString();
        Locations where{folder / "config" / "velda.ini", folder / "data", ProgramFolder()};
        ModalAnswers modals;
        auto person = std::make_unique<Person>();
        Person& ui = *person;
        DesktopShell shell(where, std::move(person));
        QCOMPARE(shell.Start(""), StartupOutcome::Running);
        shell.window().resize(1280, 900);
        shell.window().show();
        ui.names = "Power users";
        shell.window().fileItem(file_item::NewWorks)->trigger();
        BUILD& build = shell.works().build();
        FlowsheetWindow& flowsheet = shell.flowsheet();
        flowsheet.frame()->resize(1100, 700);
        QApplication::processEvents();
        Mouse mouse(flowsheet.canvas());
        PaletteWindow* palette = flowsheet.palette();
        QVERIFY(palette != nullptr);
        // Influent, pump, tank and settler in line; the blower, the aerator and the electricity unit apart.
        const std::int16_t placed[] = {0, 6200, 500, 700, 6300, 6400, 6000};
        const double x[] = {60, 220, 420, 680, 300, 480, 660}, y[] = {200, 200, 200, 200, 460, 460, 460};
        for (int k = 0; k < 7; ++k)
            QVERIFY2(mouse.drop(*palette, placed[k], x[k], y[k]), std::to_string(placed[k]).c_str());
        const Flowsheet& fs = build.flowsheet();
        QCOMPARE(fs.processes.count(), 7);
        mouse.drag(mouse.port(build, 1, 4), mouse.port(build, 2, 1));
        mouse.drag(mouse.port(build, 2, 4), mouse.port(build, 3, 1));
        mouse.drag(mouse.port(build, 3, 4), mouse.port(build, 4, 1));
        mouse.drag(mouse.port(build, 4, 5), mouse.port(build, 3, 2));  // returned sludge
        mouse.drag(mouse.port(build, 3, 5), QPointF(450, 360));        // the tank's waste
        mouse.drag(mouse.port(build, 4, 4), QPointF(900, 180));        // effluent
        mouse.drag(mouse.port(build, 4, 6), QPointF(760, 380));        // the settler's waste
        QCOMPARE(fs.links.count(), 7);
        flowsheet.editor().SelectProcess(3);
        flowsheet.applyMenuState();
        ui.entries = {{2, "COST 682"}, {3, "5999"}, {4, "5"}, {5, "1"}};
        flowsheet.inputItem(1)->trigger();
        flowsheet.editor().SelectProcess(4);
        flowsheet.applyMenuState();
        ui.entries = {{2, "Version 3"}, {3, "10"}, {4, "1500"}, {5, "4"}, {6, "1.8"}, {9, fs.processes[3].name}};
        flowsheet.inputItem(1)->trigger();

        shell.window().fileItem(file_item::SaveWorks)->trigger();
        QVERIFY(!build.works().DataChanged && !build.works().IsNew);
        shell.window().fileItem(file_item::CloseWorks)->trigger();
        shell.window().fileItem(file_item::OpenWorks)->trigger();
        QCOMPARE(QString::fromStdString(build.works().Name), QStringLiteral("Power users"));
        QCOMPARE(build.flowsheet().processes.count(), 7);

        shell.runs().RefreshMenus();
        ui.texts.clear();
        shell.window().fileItem(file_item::NewRun)->trigger();
        SIMULATE& sim = shell.runs().simulate();
        QVERIFY2(sim.run().IsOpen(), Told(ui).c_str());
        sim.run().EndTime = sim.run().StartTime + 7;
        sim.run().RecomputeTimesteps();

        // The run's power users through their forms: diffusers on stage 1, an aerator on
        // stage 2, the electricity unit's check list, and the pump's size and lift.
        const FlowsheetProcess& tank = fs.processes[3];
        const QString tankName = QString::fromStdString(tank.name);
        auto calibrate = [&](int position) {
            flowsheet.editor().SelectProcess(position);
            flowsheet.applyMenuState();
            flowsheet.inputItem(8)->trigger();
        };
        bool picked = false;
        WhenModal([&](QDialog& dialog) {
            auto* grid = dialog.findChild<QTableWidget*>("sprdFBDA");
            picked = grid != nullptr && Pick(*grid, 0, 0, tankName) && Pick(*grid, 0, 1, "1") &&
                     Pick(*grid, 0, 2, "Membrane mat");
            if (!picked)
                return;
            for (const auto& [column, text] : {std::pair{3, "4"}, {4, "20"}, {5, "0.5"}, {8, "0.6"}})
                grid->item(0, column)->setText(text);
            ClickOk(dialog);
        });
        calibrate(5);
        QVERIFY2(picked, "the blower's form");
        picked = false;
        WhenModal([&](QDialog& dialog) {
            auto* grid = dialog.findChild<QTableWidget*>("sprdAerators");
            picked = grid != nullptr && Pick(*grid, 0, 0, tankName) && Pick(*grid, 0, 1, "2");
            if (!picked)
                return;
            grid->item(0, 2)->setText("0.8");
            ClickOk(dialog);
        });
        calibrate(6);
        QVERIFY2(picked, "the aerator's form");
        picked = false;
        WhenModal([&](QDialog& dialog) {
            auto* list = dialog.findChild<QListWidget*>("lstUnits");
            picked = list != nullptr && list->count() == 3;
            if (!picked)
                return;
            list->setFocus();
            for (int row = 0; row < list->count(); ++row) {
                list->setCurrentRow(row);
                QTest::keyClick(list, Qt::Key_Space);
            }
            ClickOk(dialog);
        });
        calibrate(7);
        QVERIFY2(picked, "the power-user form");
        ui.entries = {{1, "2000"}, {8, "10"}};  // an influent of up to some 1400 m3/h inside the curve; a 10 m lift
        calibrate(2);

        auto* blowers = ModuleOf<Blowers>(shell, "Blowers");
        auto* aerators = ModuleOf<SurfaceAerator>(shell, "SurfaceAerator");
        auto* pumps = ModuleOf<Pumps>(shell, "Pumps");
        auto* sites = ModuleOf<ElectricityDemand>(shell, "ElectricityDemand");
        QVERIFY(blowers != nullptr && aerators != nullptr && pumps != nullptr && sites != nullptr);
        const BlowersRecord* blower = blowers->Units().Find(fs.processes[5].index);
        const SurfaceAeratorRecord* aerator = aerators->Units().Find(fs.processes[6].index);
        const PumpsRecord* pump = pumps->Units().Find(fs.processes[2].index);
        const ElectricityDemandRecord* site = sites->Units().Find(fs.processes[7].index);
        QVERIFY(blower != nullptr && aerator != nullptr && pump != nullptr && site != nullptr);
        QCOMPARE(blower->DiffuserCount, std::int16_t{1});
        QCOMPARE(blower->Diffusers[0].UnitID, tank.index);
        QCOMPARE(blower->Diffusers[0].Method, 3);
        QCOMPARE(aerator->NumberOfUnits, std::int16_t{1});
        QCOMPARE(aerator->Aerators[0].Stage, 2);
        QCOMPARE(site->PowerUserCount, std::int16_t{3});
        QCOMPARE(pump->calibration.MaxFlow, 2000.0f);
        QCOMPARE(pump->calibration.StaticHead, 10.0f);

        const std::filesystem::path user = shell.context().settings().userFolder;
        ChooseProfile(shell, ui);
        ui.texts.clear();
        shell.window().runButton(0)->click();
        QTRY_VERIFY_WITH_TIMEOUT(!shell.runControl().Busy(), 120000);
        QVERIFY2(sim.run().IsFinished(), (std::to_string(sim.run().IntervalsDone) + " " + Told(ui)).c_str());
        shell.window().fileItem(file_item::SaveRun)->trigger();

        const auto demand = ResultsByHour(user, ResultFileCode(6000));
        const auto blowing = ResultsByHour(user, ResultFileCode(6300));
        const auto aerating = ResultsByHour(user, ResultFileCode(6400));
        const auto pumping = ResultsByHour(user, ResultFileCode(6200));
        QVERIFY2(demand.size() > 24, std::to_string(demand.size()).c_str());
        QCOMPARE(demand.rbegin()->first, 168.0);
        double before = -1, demandBefore = 0, energyBefore = 0;
        int compared = 0;
        for (const auto& [hour, line] : demand) {
            QVERIFY(blowing.count(hour) == 1 && aerating.count(hour) == 1 && pumping.count(hour) == 1);
            QCOMPARE(line.size(), std::size_t{6});
            // Blower: hours, mean, three air flows, power; aerator: hours, mean, power; pump: hours, mean, two head
            // losses, power.
            const double powers = blowing.at(hour)[5] + aerating.at(hour)[2] + pumping.at(hour)[4];
            const double site = line[1];
            QVERIFY2(std::abs(site - powers) <= 1e-5 * std::abs(powers),
                     (std::to_string(hour) + ": " + std::to_string(site) + " against " +
                      std::to_string(blowing.at(hour)[5]) + " + " + std::to_string(aerating.at(hour)[2]) + " + " +
                      std::to_string(pumping.at(hour)[4]))
                         .c_str());
            if (hour > 0) {
                QVERIFY2(blowing.at(hour)[5] > 0 && aerating.at(hour)[2] > 0 && pumping.at(hour)[4] > 0,
                         (std::to_string(hour) + ": " + std::to_string(blowing.at(hour)[5]) + " + " +
                          std::to_string(aerating.at(hour)[2]) + " + " + std::to_string(pumping.at(hour)[4]))
                             .c_str());
                // The interval's energy is the growth of the total, and near the mean of the demands at the
                // interval's ends (the demand follows the influent within the hour; after the first day).
                QVERIFY(std::abs(line[2] - energyBefore - line[3]) <= 1e-5 * line[2]);
                const double trapezium = (hour - before) * (demandBefore + site) / 2;
                QVERIFY2(
                    hour <= 24 || std::abs(line[3] - trapezium) <= 0.05 * trapezium,
                    (std::to_string(hour) + ": " + std::to_string(line[3]) + " against " + std::to_string(trapezium))
                        .c_str());
                ++compared;
            }
            before = hour, demandBefore = site, energyBefore = line[2];
        }
        QVERIFY(compared > 24);
    }
};

QTEST_MAIN(EnergyWorksTest)
#include "energy_works_test.moc"
