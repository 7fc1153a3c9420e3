#pragma once
// The table of every kind of unit a coupled program can address, each in a small
// works drawn as the table of every kind draws it (an influent feeding the unit,
// its outlets led off), its run saved, then driven through the step-wise coupling's
// C library as an outside program drives it: each documented input handed in acts,
// a name the kind does not take or give and a value it would not act on are
// refused with what it takes, and reading every output it gives changes no byte of
// the run's results files.

#include "drawn_works.h"
#include "kind_works.h"

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace coupled_kinds {

using namespace kind_works;

// A drawn works in its own folder, its run saved and not yet run.
struct Works {
    std::filesystem::path folder;  // the folder of the database, its profile and results files
    std::filesystem::path database;
    int works = 0, run = 0;
    std::string unit;      // the kind's unit, as a coupled program names it
    std::string links[4];  // the streams into its first inlet (0) and out of its outlets 1 to 3
    std::string Stream(int outlet) const { return links[outlet]; }
};

// What one coupled run read and left: the texts of the watched outputs after its
// last step, the value in force of its input then, and the folder of its saved run.
struct Outcome {
    std::vector<std::string> watched;
    double inForce = -999;
    std::filesystem::path folder;
    int run = 0;
    // The number a watched output read (NaN when it is no number).
    double Number(std::size_t watch) const;
    // The number the query gives for the saved run (bound as ?1); NaN without a row.
    double Saved(const std::string& query) const;
};

// Why an input did not act as it must ("" when it did), from the run without the
// input (handed "IGNORE" throughout) and the run with it.
using Acts = std::function<std::string(const Outcome& without, const Outcome& with)>;

// The oracles the rows use. A watched output (by its place in the kind's watch list)
// reads a number within a tolerance, or a text; the input's value in force is the
// number handed in; the saved run's query gives the number; a watched output moves
// from the run without the input.
Acts Reads(std::size_t watch, double value, double tolerance = 1e-6);
Acts ReadsText(std::size_t watch, std::string text);
Acts InForce(double value);
Acts Saved(std::string query, double value);
Acts Moves(std::size_t watch);
// A setting of the saved run (a cell of its own rows that differs from the run without
// the input) holds the number handed in, in single precision.
Acts StoresValue(double value);
// Every results file of the run is byte for byte that of the run without the input.
Acts ChangesNoResults();
Acts Both(Acts first, Acts second);

// One documented input, the text handed in from the second step on, and what it must do.
struct Input {
    std::string name;
    int stage = 1;
    std::string text;
    Acts acts;
};

// A value one of the kind's inputs would not act on, and what its refusal must say.
struct BadValue {
    std::string name;
    int stage = 1;
    std::string text;
    std::string says;
};

// One kind of the table: how it is drawn (the table of every kind's row of its type),
// the run data set before its run is saved, the outputs each run watches ("FLOW@2" is
// the flow of the stream from outlet 2, "DO#3" the unit's DO at stage 3, any other name
// the unit's own at stage 1), the
// inputs, the names a refusal of a name it does not take and of one it does not give
// must list, and the values it refuses.
struct KindRow {
    std::int16_t type = 0;
    std::function<void(DesktopShell&, int index)> operate{};
    std::vector<std::string> watch{};
    std::vector<Input> inputs{};
    std::vector<std::string> takes{};
    std::vector<std::string> gives{};
    std::vector<BadValue> refused{};
    // Names besides BOGUS that it refuses with the names it takes (one in another case, where
    // it compares names exactly).
    std::vector<std::string> refusedNames{};
    // A kind that takes any name (its Parts give every name a meaning) lists none.
    bool anyName = false;
    // A kind that an influent's water cannot feed is drawn in a works of its own: the units,
    // the pipes, the kind's place among them, its sizes set before the works is saved and the
    // feed of every influent (the benchmark's constant flow and load where none is given).
    std::vector<Placed> units{};
    std::vector<Pipe> pipes{};
    int position = 2;
    std::function<void(DesktopShell&, int index)> shape{};
    std::function<void(std::ostream&)> feed{};
};

// The rows, by family: storage and routing, the suspended-growth tanks and settlers, the
// film, sludge and chemical units.
std::vector<KindRow> StorageRows();
std::vector<KindRow> TreatmentRows();
std::vector<KindRow> FilmAndSludgeRows();

// The drawn works of the row, its run saved for the given hours in quarter hours.
void Prepare(const std::filesystem::path& folder, const KindRow& row, double hours, Works& works);

// The run of a copy of the works in a folder of its own: the input (if any) handed
// "IGNORE" at the first step and its text at every later one, the outputs watched
// (as a row names them) read at each, and the run saved.
void RunWith(const Works& works, const std::vector<std::string>& watch, const Input* input, int steps,
             const std::filesystem::path& folder, Outcome& outcome);

// The unit's outputs as its refusal of a name it does not give lists them.
std::vector<std::string> GivenNames(const Works& works);

}  // namespace coupled_kinds
