#pragma once
// The small works of the tables of drawn kinds: each kind dropped beside an
// influent that feeds it, sized through its dialog with every other value its
// default, run through the run button and weighed from its streams' results
// files. The table of every palette kind on its defaults and the table of
// every model code each kind offers draw, run and weigh their rows alike.

#include "stream_lines.h"

#include <QTemporaryDir>

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace kind_works {

using namespace first_hour;

using Entries = std::vector<std::pair<int, std::string>>;

// A kind as the table draws it: the sizes typed into its dialog (every other
// value its default), whether every liquid inlet gets an influent of its own
// (a mixer, a heat exchanger's second side, a tank's return sludge, which here
// comes from no settler) or only the first, the answers to
// the boxes Go shows before the run, and a fault of the kind the table knows of
// and that is being mended elsewhere: its row is expected to fail until then.
struct Kind {
    std::int16_t type;
    Entries entries{};
    bool feedEveryInlet = false;
    std::vector<int> answers{};
    const char* knownFault = nullptr;
    // The volume of water it may keep (m3): a tank that stores its inflow.
    double holds = 0;
    // The inlets whose water and loads enter its balance (a stream modifier takes
    // only the flow of its first, the quality of its second).
    int balancedInlets = 3;
    // The dialog's link list that names the stream its pumps follow: the feed.
    int controlLink = 0;
    // A unit that oxidises COD but makes or takes no inert COD and no phosphorus:
    // at the last line what leaves of them is what comes in.
    bool keepsInertsAndPhosphorus = false;
    // Data the dialog's first page does not show, set on the unit's record.
    std::function<void(DesktopShell&, int index)> set{};
    // The outlet piped back to the inlet of its number: a loop the kind closes on
    // itself (a digester's heating flow and return).
    int recycle = 0;
    // A unit that only holds or routes water and transforms nothing: at the last
    // line, full or pumping its feed, what leaves it is what comes in, so it loses
    // none of the COD, nitrogen and phosphorus either.
    bool passesAll = false;
    // A tank that settles part of its COD and solids and transforms nothing else: at
    // the last line the nitrogen and phosphorus that leave it are what comes in.
    bool passesNutrients = false;
    // What the unit holds of COD, nitrogen and phosphorus (g) in a state slot of its
    // record, for a model that keeps a stock which grows or wears away over the run
    // (a film): its balances count the change as out. Empty: nothing is counted.
    std::function<std::array<double, 3>(DesktopShell&, int slot)> stock{};
    // The dialog's list that names the aeration tank whose sludge the unit's model
    // reads: the lane drawn ahead of it where the chosen model needs one.
    int laneLink = 0;
};

// Every kind the palette offers that an influent's water can feed, sized for the
// benchmark's 768.6 m3/h, each on its default model.
std::vector<Kind> Kinds();

struct Session {
    QTemporaryDir root;
    std::filesystem::path folder = root.path().toStdString();
    Locations where{folder / "config" / "velda.ini", folder / "data", ProgramFolder()};
};

// The benchmark's constant influent with the given determinands (number, g/m3)
// set in every line.
void WriteFeed(const std::filesystem::path& file, const std::map<int, double>& determinands);
// The benchmark's constant influent, which carries no phosphorus, with 5 g/m3
// of phosphate, 2 of particulate and 1 of soluble degradable organic
// phosphorus, so that the tables weigh phosphorus too.
const std::map<int, double>& PhosphorusFeed();

// Chooses the label in the first list of the dialog that offers it.
bool ChooseModel(GeneratedDialog& d, const std::string& label);

// What a row's run differs by from the new run's defaults: the model chosen in
// the unit's dialog (its label; empty: the kind's default), the integration
// method (0: the new run's), the determinands of the feed, and the model (its
// label) of an activated-sludge lane drawn between the influent and the unit,
// for a unit's model that reads the sludge of such a tank (empty: no lane).
struct Choice {
    std::string model{};
    std::int16_t method = 0;
    std::map<int, double> feed = PhosphorusFeed();
    std::string lane{};
};

std::string At(const std::string& what, double time);
// The run's integral of a sum over a stream's results lines (per hour), from
// 0 h, whose line the reader leaves out, taken as the first line.
double OverRun(const std::vector<ProfileRecord>& lines, double (*of)(const ProfileRecord&));

// The influent at position 1, the unit at 2 fed by it at its first inlet,
// and where the kind asks, one more influent for each further liquid inlet;
// every outlet of the unit led off the flowsheet; the unit's dialog given the
// kind's sizes and the chosen model. Where the choice names a lane, the lane
// at 3 stands between: fed by the influent (its further inlets each by one of
// their own), its outlet feeding the unit, and named in the unit's laneLink.
void Draw(DesktopShell& shell, Person& ui, const Kind& kind, const Choice& choice = {});
// The run data a user must set before Go accepts the kind (see the definition).
void Operate(DesktopShell& shell);
// Saved, a new run of two days, every influent on the feed, run to its end; a
// run that stops short is the kind's fault.
void Run(DesktopShell& shell, Person& ui, const Kind& kind, std::vector<std::string>& faults,
         const Choice& choice = {});
// No concentration below zero beyond round-off; every flowing liquid stream's
// pH strictly between 0 and 14.
void CheckStreams(DesktopShell& shell, std::vector<std::string>& faults);
// Over the run the water, COD, nitrogen and phosphorus out against in (see the
// definition for what each kind's row further holds).
void CheckBalances(DesktopShell& shell, const Kind& kind, std::vector<std::string>& faults);

}  // namespace kind_works
