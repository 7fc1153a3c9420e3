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
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace kind_works {

using namespace first_hour;

using Entries = std::vector<std::pair<int, std::string>>;

// What a unit holds, as its streams count it (g): the COD, nitrogen and phosphorus of
// its determinands, and the COD and nitrogen of its digestion components.
struct Held {
    double cod = 0, nitrogen = 0, phosphorus = 0, digestionCod = 0, digestionNitrogen = 0;
};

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
    // What the unit at a position holds (g) in a state slot of its record, for a model
    // that keeps a stock which grows or wears away over the run (a film, a digester's
    // contents), its digestion components' nitrogen by the contents given: its balances
    // count the change as out. Empty: nothing is counted.
    std::function<Held(DesktopShell&, int position, int slot, const DigestionContents&)> stock{};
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

// The models a kind's unit module offers: each number that has a label.
std::vector<std::pair<std::int16_t, std::string>> ModelsOf(DesktopShell& shell, std::int16_t type);
// The model (its label) of the activated-sludge lane whose sludge a kind's model reads,
// drawn ahead of it; empty where the model reads none.
std::string LaneAhead(std::int16_t type, const std::string& model);
// Whether a list of kinds ("700,3100/1": a type code, or a type code and one model's
// number) names a kind's model.
bool Listed(const char* list, std::int16_t type, std::int16_t model);

// Chooses the label in the first list of the dialog that offers it.
bool ChooseModel(GeneratedDialog& d, const std::string& label);

// What the person does in a kind's dialog beside typing its sizes: chooses the model
// (its label; empty: none to choose), the kind's control stream (its feed) and, where
// the kind reads the sludge of an aeration tank, the lane of that name. `chosen` says
// whether the model was offered; `laneOffered` is emptied when the lane was, and else
// lists what the dialog offered.
std::function<void(GeneratedDialog&)> KindDialog(const Kind& kind, const std::string& model,
                                                 const std::string& laneName, bool& chosen, std::string& laneOffered);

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
double OverRun(const std::vector<ProfileRecord>& lines, const std::function<double(const ProfileRecord&)>& of);

// The influent at position 1, the unit at 2 fed by it at its first inlet,
// and where the kind asks, one more influent for each further liquid inlet;
// every outlet of the unit led off the flowsheet; the unit's dialog given the
// kind's sizes and the chosen model. Where the choice names a lane, the lane
// at 3 stands between: fed by the influent (its further inlets each by one of
// their own), its outlet feeding the unit, and named in the unit's laneLink.
void Draw(DesktopShell& shell, Person& ui, const Kind& kind, const Choice& choice = {});
// The run data a user must set before Go accepts the kind at a position (see the
// definition).
void Operate(DesktopShell& shell, int position = 2);

// A run of a drawn works as a user makes it: the method and the tolerances (0: the new
// run's), the profile each influent reads (written into the user's folder; an influent
// whose position is not named reads `feed`), the run data set before Go, the answers to
// the boxes Go shows, and its length.
struct RunData {
    std::int16_t method = 0;
    float relative = 0, absolute = 0;
    std::map<int, double> feed = PhosphorusFeed();
    std::map<int, std::function<void(std::ostream&)>> profiles{};
    std::function<void(DesktopShell&)> operate{};
    std::vector<int> answers{};
    double hours = 48;
    // Where to tell the method the new run proposed before any was set; null: nowhere.
    std::int16_t* proposed = nullptr;
};
// Saved, a new run, every influent given its profile through its input menu, the run
// data set, run to its end through the run button; a run that stops short is a fault.
void RunDrawn(DesktopShell& shell, Person& ui, const RunData& data, std::vector<std::string>& faults);
// Saved, a new run of two days, every influent on the feed, run to its end; a
// run that stops short is the kind's fault.
void Run(DesktopShell& shell, Person& ui, const Kind& kind, std::vector<std::string>& faults,
         const Choice& choice = {});
// No concentration below zero beyond round-off; every flowing liquid stream's
// pH strictly between 0 and 14. Of the streams that leave the units at the positions
// given, or of every stream.
void CheckStreams(DesktopShell& shell, std::vector<std::string>& faults, const std::vector<int>& positions = {});

// Where a unit's balances are taken, and over what beyond the water, the COD, the
// nitrogen, the phosphorus and the metal of the determinands: the digestion
// components' COD and nitrogen by the contents given, on its inlets' side, its
// outlets' side or both (a converter between the two sets weighs one set in against
// the other out; a unit that carries both weighs each), and the suspended solids,
// for a unit that neither grows nor precipitates them.
struct Weighing {
    int position = 2;
    enum Sets { Determinands = 1, Digestion = 2, Both = 3 };
    Sets in = Determinands, out = Determinands;
    DigestionContents contents{};
    bool solids = false;
    // Its gas outlets left out: a digester's biogas, whose flow is a mass of gas and
    // whose columns are its mass fractions, takes off COD as it is meant to.
    bool liquidOnly = false;
    // What a dose brings in beside its inlets, per hour: the water (m3) and the metal (g)
    // of a metal salt's solution.
    double waterDosed = 0, metalDosed = 0;
};
// Over the run the water and each quantity out against in (see the definition for
// what each kind's row further holds).
void CheckBalances(DesktopShell& shell, const Kind& kind, std::vector<std::string>& faults,
                   const Weighing& weighing = {});

// Each outlet's last line against the same outlet's on the method the others are held
// against: the first element (the flow or a concentration) of each outlet more than 1 %
// off it, or off by more than the run's absolute tolerance where that is the larger.
void CheckAgainstFirst(const std::vector<ProfileRecord>& first, const std::vector<ProfileRecord>& outlets,
                       double tolerance, int firstMethod, std::vector<std::string>& faults);

}  // namespace kind_works
