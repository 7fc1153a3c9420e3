#pragma once
// The small works of the table of units fed by other units: each feed drawn from an
// influent of its own as a user draws it (a primary tank's effluent or sludge, a lane's
// mixed liquor or its settler's sludge, dosed or not, a trickling filter's effluent, a
// digester's sludge and its converters' outputs), the unit it feeds behind it with its
// kind's sizes of the table of every kind (kind_works.h), and the loop a user closes
// behind it (a lane's settler returning its sludge, a shaft's humus tank); and what each
// unit's balances are weighed over.

#include "drawn_works.h"
#include "kind_works.h"

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace interface_works {

using namespace kind_works;

// What feeds a unit: the kind of unit that hands it on and which of its outlets, and
// for a lane's, the lane's model (its label).
enum class Source {
    PrimaryEffluent,
    PrimarySludge,
    MixedLiquor,
    SettledSludge,
    DosedMixedLiquor,
    DosedSludge,
    FilmEffluent,
    DigesterSludge,
    ConvertedDigesterSludge,
    DigesterFeed,
};
struct Feed {
    Source source;
    std::string lane{};
};

std::string NameOf(const Feed& f);

// What a user draws after the unit to close its loop: a settler returning its sludge to
// the unit's second inlet, the same behind a chemical phosphorus tank dosed with a metal
// salt, a humus tank returning its sludge.
enum class After { Nothing, Settler, DosedSettler, HumusTank };

// One interface of a kind: its feeds, by inlet (an inlet left over takes an influent
// of its own where the kind feeds every inlet), and what follows it.
struct Setting {
    std::vector<Feed> feeds;
    After after = After::Nothing;
};

std::string NameOf(const Setting& s);

inline const Feed PE{Source::PrimaryEffluent}, PS{Source::PrimarySludge}, DML{Source::DosedMixedLiquor},
    DSS{Source::DosedSludge}, FE{Source::FilmEffluent}, DS{Source::DigesterSludge}, CO{Source::ConvertedDigesterSludge};
inline Feed ML(const char* lane) { return {Source::MixedLiquor, lane}; }
inline Feed SS(const char* lane) { return {Source::SettledSludge, lane}; }

// The kinds that grow or precipitate solids, digest them away or add conditioning
// chemicals to them (the dewatering unit's cake), whose suspended solids are not weighed.
bool ChangesSolids(std::int16_t type);

// The kinds of the table of every kind, and the digester, which only digestion
// components feed, on each of its forms.
const std::vector<Kind>& ReceivingKinds();
// The kind of that table that draws units of `type`.
const Kind& KindOfType(std::int16_t type);

// The forms of the digester, which one model label names: every state integrated, the pH
// solved, the pH and the dissolved hydrogen solved.
inline const std::vector<std::pair<std::int16_t, std::string>> DigesterForms = {{1, ""}, {2, ""}, {3, ""}};

// The nitrogen contents (g N a g COD) by which a unit at a position carries the digestion
// components' organic nitrogen. A converter's first six parameters are the amino acids',
// the composites', the biomass's, the particulate inerts' and the soluble inerts' on the
// activated-sludge side and then on the digester's; a digester keeps its own, as its
// model parameters 6 to 8 (the composites', the inerts', the amino acids') and 23 (the
// biomass's), in kmol N a kg COD.
DigestionContents ContentsOf(DesktopShell& shell, int position);

// Where a feed's chain hands on its stream: the unit and outlet; the lane a settler fed
// its mixed liquor returns its sludge to and whose sludge its model reads; the converter
// into digestion components whose contents weigh what the stream carries of them.
struct Outlet {
    int position = 0, port = 0;
    int lane = 0;
    int converter = 0;
};

// A works as it is drawn: its units by position (1 the first), its pipes, what is set on
// the records before it is saved and on the run data after New run, and the checks of
// each unit's dialog.
class Drawing {
public:
    explicit Drawing(DesktopShell& shell) : shell_(shell) {}
    // A unit on the current line, sized and on the model of that label.
    int Add(std::int16_t type, Entries entries = {}, const std::string& model = {});
    void Join(int from, int outlet, int to, int inlet) { pipes.push_back({from, outlet, to, inlet}); }
    void Off(int from, int outlet) { pipes.push_back({from, outlet, 0, 0}); }
    void NextLine()
    {
        ++line_;
        column_ = 0;
    }
    // The row's unit: its dialog answered as the table of every kind answers it, naming
    // the lane at a position where its model reads one.
    int AddKind(const Kind& kind, const std::string& model, int lane);
    // What the dialogs did not offer; empty when they offered all.
    std::string Unanswered() const;
    // The drawn chain of a feed, from an influent of its own.
    Outlet Draw(const Feed& f);
    // A settler of 1,500 m2 on a model (its label) pumping the benchmark's return and waste.
    int Settler(const std::string& model = "Generic");
    // A chemical phosphorus tank of 500 m3 on its rate model, dosed.
    int DosedTank();

    std::vector<Placed> units;
    std::vector<Pipe> pipes;
    std::vector<std::function<void(DesktopShell&)>> shape, operate;

private:
    DesktopShell& shell_;
    int line_ = 0, column_ = 0;
    std::vector<std::function<std::string()>> checks_;
};

// Which unit of a row's works is the row's: the unit its works is drawn for, or the
// settler or the dosed tank that closes a lane's or a ditch's loop, fed its mixed liquor.
enum class Part { Unit, Settler, DosedTank };

// A row as it was drawn in its works: its unit, every unit of its chain, and how its
// balances are weighed.
struct DrawnUnit {
    int unit = 0;
    std::vector<int> chain{};
    Weighing weighing{};
    int converter = 0;
};

// Draws a works' chain on a line of its own for a kind's model (its label; empty: a kind
// of one model) in one of its interfaces: its feeds, its unit, what closes its loop;
// gives each part drawn (the unit first, then the settler and the dosed tank that close
// its loop, where there are).
std::vector<std::pair<Part, DrawnUnit>> DrawRow(Drawing& d, DesktopShell& shell, const Kind& kind,
                                                const std::string& label, std::int16_t model, const Setting& setting);

// Where the units of a lane and its settler stand.
struct LaneAndSettlerDrawn {
    int lane = 0, settler = 0;
};

// influent -> lane of 3,000 m3 on `lane` (a model's label), its waste outlet free -> its
// mixed liquor into a settler on `settler` returning its sludge to the lane, its
// effluent left free.
LaneAndSettlerDrawn DrawLaneAndSettler(Drawing& d, const std::string& lane, const std::string& settler = "Generic");

// Where the units of two lanes in series stand.
struct LanesInSeriesDrawn {
    int one = 0, two = 0, settler = 0, divider = 0;
};

// influent -> lane of 3,000 m3 on `first` (a model's label) -> its mixed liquor into a
// lane of 3,000 m3 on `second` -> generic settler -> two-way divider returning half of
// its sludge to each lane.
LanesInSeriesDrawn DrawLanesInSeries(Drawing& d, const std::string& first, const std::string& second);

// Where the units of two lanes in series with a second influent between them stand.
struct NitrifyingLanesDrawn {
    int influent = 0, one = 0, mixer = 0, two = 0, settler = 0, divider = 0;
};

// influent -> lane of 3,000 m3 on `first` -> mixer, with a second influent -> lane of
// `secondVolume` m3 on `second` -> generic settler -> two-way divider returning half of its
// sludge to each lane. IAWQ #3's default start holds no autotrophs, and behind a lane that
// writes no alkalinity it nitrifies only on the second influent's: every IAWQ #3 lane
// starts with 200 g/m3 of them in each stage.
NitrifyingLanesDrawn DrawNitrifyingLanesInSeries(Drawing& d, const std::string& first, const std::string& second,
                                                 const std::string& secondVolume);

// Where the units of a digester behind a digester stand: the converter into digestion
// components and the second digester.
struct DigesterBehindADigesterDrawn {
    int converter = 0, second = 0;
};

// primary sludge -> converter into digestion components -> ADM1 digester of 3,400 m3
// (its heating loop) -> converter back -> first-order digester, its outlets left free.
DigesterBehindADigesterDrawn DrawDigesterBehindADigester(Drawing& d, DesktopShell& shell);

}  // namespace interface_works
