#pragma once
// Works whose units cross switches and close loops, drawn from the palette as a user draws
// them and run through the run button, for the tables that weigh integration methods on
// them: what each draws and sets, one run of it on a method at a pair of tolerances, and
// how far its end lies from a tight run of the same works, as the integrators weigh an
// error: |a - b| / (atol + rtol |b|).

#include "drawn_works.h"

#include "units/storage/storm.h"

#include <functional>
#include <map>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace switch_works {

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

// The sample's constant benchmark influent, its flow and concentrations scaled, as rows
// at the hours given.
void BenchmarkRows(std::ostream& out, const std::vector<std::pair<double, double>>& hourAndFlowFactor);

// The storm tank's pump drawing the rate given while its control stream (its inflow)
// runs below the control flow, from the hours given until the next row.
void PumpRows(STORMRecord& tank, const std::vector<std::pair<double, float>>& hoursAndRate, float controlFlow);
// The storm tank at position 2 controlled by the influent's flow.
void ControlByInflow(DesktopShell& shell);
// A thickened sludge of 7.4 m3/h, held all run.
void SludgeFeed(std::ostream& out);

// The works of the switch table: storm tanks, a shaft with its return, a digester with its
// gas line and its gas holder, a cyclic and a batch tank, a contactor.
const std::vector<Works>& SwitchTableWorks();
const Works& WorksNamed(const std::vector<Works>& works, const std::string& name);

// What a run ends with: whether it completed, what it was told, the first value below
// zero in its results, every outlet's stream record at its end and the states, the water
// that left the works over the run against what came in, and its processor time.
struct Ending {
    bool finished = false;
    std::string told, belowZero, notCrossed;
    std::vector<std::vector<double>> outlets;
    std::vector<double> states;
    double waterOutOverIn = 0;
    double seconds = 0;
    int intervals = 0;
    // What the works' own `read` found.
    std::vector<std::string> found;
    // Every results file of the run (its streams' and its units'), by name: the numbers of
    // each of its lines, the time first.
    std::map<std::string, std::vector<std::vector<double>>> files;
};

// The works drawn, saved, a new run made on the method and tolerances given, and run to
// its end through the run button.
Ending RunWorks(const Works& works, int method, double rtol, double atol);

// The largest error of the outlets and states against the tight run's, in tolerances as
// the integrators weigh them, and where it is. An outlet's non-volatile solids (element 10)
// are the solids it carries less their volatile part, both of them the states': their
// error is weighed against those solids.
std::pair<double, std::string> WeightedError(const Ending& run, const Ending& tight, double rtol, double atol);

// The largest error of any value of any saved line of the run's results files against the
// tight run's, each in the tolerance of its column scaled by the largest the tight run's
// column takes, |a - b| / (atol + rtol max |b|), and where it is; or where a file or its
// lines are not the tight run's. A value below -atol in a column where the tight run has
// none goes to `belowZero`.
// Columns of a works' results file whose values along the run are known to lie more than
// 10 tolerances off the tight run's on some methods, a fault not yet mended: the file by
// what its name holds after the works' and the run's codes ("006.fl5": link 6's stream,
// "001.BLN": the balancing tank's results) and the columns counted from 1 (the time).
struct PendingColumn {
    const char* works;
    const char* file;
    std::vector<int> columns;
};
struct AlongTheRun {
    double worst = 0;
    std::string where, belowZero, unlike;
    // The same of the pending columns, and every column off by more than 10 with its worst and
    // where it lies ("001.BLN 27: 26.0 at 26.25 h: 0.1249 against 0.1250").
    double pendingWorst = 0;
    std::string pendingWhere;
    std::vector<std::string> off;
};
// The columns of the tables' works pending along the run.
const std::vector<PendingColumn>& AlongTheRunPending();
AlongTheRun JudgedAlongTheRun(const Ending& run, const Ending& tight, double rtol, double atol,
                              const std::string& works = {}, const std::vector<PendingColumn>& pending = {});

// What is wrong with a run against the tight run of its works (empty: nothing): stopped,
// a value below zero, an end more than ten of its tolerances off, or a saved line more
// than ten off along the run (JudgedAlongTheRun); a line that says how it ended is printed.
// Where the run is off along the run only in pending columns, the fault goes to `pendingFault`
// and nothing is returned.
std::string Judged(const Works& works, int method, double rtol, double atol, const Ending& run, const Ending& tight,
                   const std::vector<PendingColumn>& pending = {}, std::string* pendingFault = nullptr);

}  // namespace switch_works
