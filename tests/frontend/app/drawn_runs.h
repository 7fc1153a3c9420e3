#pragma once
// Works drawn from the palette as a user draws them and run through the run button on a
// new run of a chosen method and tolerances, for the tables that hold such runs against a
// tight run of the same works: what a works is, how it is run, what a run ends with and how
// far its outlets and states lie from another run's, as the integrators weigh an error.

#include "drawn_works.h"
#include "kind_works.h"

#include <ctime>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace drawn_runs {

using namespace first_hour;

struct Ending;

// A works as the table draws it: its units and pipes, what it sets on its units'
// records before it is saved and on their run data after New run, the profile its
// influent reads (written into the user's folder) and the hours it runs.
struct Works {
    std::string name;
    std::vector<Placed> units;
    std::vector<Pipe> pipes;
    std::function<void(DesktopShell&)> shape{};
    std::function<void(DesktopShell&)> operate{};
    std::function<void(std::ostream&)> profile;
    // The profile of every further influent: the heating water of a heat and power unit.
    std::function<void(std::ostream&)> water{};
    // What shows at the end of a completed run that the works crossed its switch; empty
    // when it did.
    std::function<std::string(DesktopShell&)> crossed{};
    double hours = 48;
    // The label of the model chosen in the dialog of every unit that offers it; empty:
    // each unit's default.
    std::string model{};
    // What a table reads of a completed run beside what RunWorks reads, while the window
    // that ran it is still open.
    std::function<void(DesktopShell&, Ending&)> read{};
};

// The sample's constant benchmark influent, its flow and concentrations scaled, as
// rows at the hours given.
inline void BenchmarkRows(std::ostream& out, const std::vector<std::pair<double, double>>& hourAndFlowFactor)
{
    std::ifstream sample(ProgramFolder() / "samples" / "bsm1_constant.inf");
    std::string line;
    std::getline(sample, line);
    std::vector<double> fields;
    std::stringstream row(line);
    for (std::string field; std::getline(row, field, ',');)
        fields.push_back(std::stod(field));
    for (const auto& [hours, factor] : hourAndFlowFactor) {
        out << hours;
        for (std::size_t k = 1; k < fields.size(); ++k)
            out << ", " << (k == 1 ? fields[k] * factor : k <= 3 ? fields[k] : fields[k] / factor);
        out << '\n';
    }
}

template <class Module>
auto& RecordAt(DesktopShell& shell, const char* module, int position)
{
    return *ModuleOf<Module>(shell, module).Units().Find(shell.works().build().flowsheet().processes[position].index);
}

// What a run ends with: whether it completed, what it was told, the first value below
// zero in its results, every outlet's stream record at its end, and its processor time.
struct Ending {
    bool finished = false;
    std::string told, belowZero, notCrossed;
    std::vector<std::vector<double>> outlets;
    std::vector<double> states;
    double seconds = 0;
    int intervals = 0;
    // What the works' own `read` found.
    std::vector<std::string> found;
};

// The works drawn, saved and run through the run button on a new run of `method` at the
// relative and absolute tolerances given, with input and results steps of 0.25 h.
inline Ending RunWorks(const Works& works, int method, double rtol, double atol)
{
    Ending end;
    QTemporaryDir root;
    const std::filesystem::path folder = root.path().toStdString();
    Locations where{folder / "config" / "velda.ini", folder / "data", ProgramFolder()};
    ModalAnswers modals;
    auto person = std::make_unique<Person>();
    Person& ui = *person;
    DesktopShell shell(where, std::move(person));
    if (shell.Start("") != StartupOutcome::Running) {
        end.told = "the window did not start";
        return end;
    }
    bool modelChosen = works.model.empty();
    if (!works.model.empty())
        ui.onDialog = [&works, &modelChosen](GeneratedDialog& d) {
            modelChosen = kind_works::ChooseModel(d, works.model) || modelChosen;
        };
    Draw(shell, ui, works.name, works.units, works.pipes);
    ui.onDialog = nullptr;
    if (QTest::currentTestFailed())
        return end;
    if (!modelChosen) {
        end.told = "no dialog offers the model " + works.model;
        return end;
    }
    BUILD& build = shell.works().build();
    if (works.shape)
        works.shape(shell);
    build.works().DataChanged = true;
    shell.window().fileItem(file_item::SaveWorks)->trigger();
    shell.runs().RefreshMenus();
    ui.texts.clear();
    shell.window().fileItem(file_item::NewRun)->trigger();
    SIMULATE& sim = shell.runs().simulate();
    if (!sim.run().IsOpen()) {
        end.told = "no new run: " + Told(ui);
        return end;
    }
    sim.run().IntegrationMethod = static_cast<std::int16_t>(method);
    sim.run().RelativeTolerance = static_cast<float>(rtol);
    sim.run().AbsoluteTolerance = static_cast<float>(atol);
    sim.run().EndTime = sim.run().StartTime + works.hours / 24;
    sim.run().InputTimestep = sim.run().OutputTimestep = 0.25;
    sim.run().RecomputeTimesteps();
    if (works.operate)
        works.operate(shell);
    const std::filesystem::path user = shell.context().settings().userFolder;
    {
        std::ofstream profile(user / "table.inf");
        works.profile(profile);
    }
    Select(shell, 1);
    ui.file = user / "table.inf";
    shell.flowsheet().influentInputItem(3)->trigger();
    if (works.water) {
        {
            std::ofstream profile(user / "water.inf");
            works.water(profile);
        }
        for (std::size_t k = 1; k < works.units.size(); ++k)
            if (works.units[k].type == 0) {
                Select(shell, static_cast<int>(k) + 1);
                ui.file = user / "water.inf";
                shell.flowsheet().influentInputItem(3)->trigger();
            }
    }
    build.works().DataChanged = true;
    ui.texts.clear();
    const std::clock_t started = std::clock();
    shell.window().runButton(0)->click();
    [&shell] { QTRY_VERIFY_WITH_TIMEOUT(!shell.runControl().Busy(), 280000); }();
    end.seconds = static_cast<double>(std::clock() - started) / CLOCKS_PER_SEC;
    end.intervals = sim.run().IntervalsDone;
    end.finished = sim.run().IsFinished();
    end.told = std::to_string(sim.run().IntervalsDone) + " of " + std::to_string(sim.run().NumberOfTimesteps) +
               " intervals: " + Told(ui);
    if (!end.finished)
        return end;
    end.belowZero = FirstBelowZero(shell, static_cast<std::size_t>(works.hours * 4));
    if (works.crossed)
        end.notCrossed = works.crossed(shell);
    const Flowsheet& fs = build.flowsheet();
    for (int l = 1; l <= fs.links.count(); ++l) {
        if (fs.links[l].deleted || fs.links[l].toProcessId != 0)
            continue;
        std::int32_t stream = 0;
        if (sim.streams().FindStreamOfLink(fs.links[l].id, stream) != 0)
            continue;
        const auto record = sim.dll().Streams().Record(stream);
        end.outlets.emplace_back(record.begin(), record.end());
    }
    const EngineRealArray& states = sim.dll().Arrays().states;
    end.states.assign(states.values.begin(), states.values.begin() + states.count);
    if (works.read)
        works.read(shell, end);
    return end;
}

// The largest error of the outlets against the tight run's, in tolerances as the
// integrators weigh them, and where it is. An outlet's non-volatile solids (element 10)
// are the solids it carries less their volatile part, both of them the states': their
// error is weighed against those solids.
inline std::pair<double, std::string> WeightedError(const Ending& run, const Ending& tight, double rtol, double atol)
{
    constexpr std::size_t kVolatile = 8, kNonVolatile = 9;  // elements 9 and 10
    double most = 0;
    std::string where;
    for (std::size_t o = 0; o < run.outlets.size() && o < tight.outlets.size(); ++o)
        for (std::size_t e = 0; e < run.outlets[o].size(); ++e) {
            const double a = run.outlets[o][e], b = tight.outlets[o][e];
            const double scale = e == kNonVolatile && e < tight.outlets[o].size()
                                     ? std::fabs(b) + std::fabs(tight.outlets[o][kVolatile])
                                     : std::fabs(b);
            const double d = std::fabs(a - b) / (atol + rtol * scale);
            if (d > most) {
                most = d;
                where = "outlet " + std::to_string(o + 1) + " element " + std::to_string(e + 1) + ": " +
                        std::to_string(a) + " against " + std::to_string(b);
            }
        }
    for (std::size_t k = 0; k < run.states.size() && k < tight.states.size(); ++k) {
        const double a = run.states[k], b = tight.states[k];
        const double d = std::fabs(a - b) / (atol + rtol * std::fabs(b));
        if (d > most) {
            most = d;
            where = "state " + std::to_string(k + 1) + ": " + std::to_string(a) + " against " + std::to_string(b);
        }
    }
    return {most, where};
}

}  // namespace drawn_runs
