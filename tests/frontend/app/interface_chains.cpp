// The small works of the table of units fed by other units: their feeds' chains, drawn as
// a user draws them, and how each unit's balances are weighed.

#include "interface_chains.h"

#include "units/activated_sludge/activated_sludge.h"
#include "units/chemicals/phosphorus_removal.h"
#include "units/digestion/adm1_digester.h"
#include "units/digestion/stream_converters.h"
#include "units/plate_settlers/fst.h"
#include "units/routing/routing_modules.h"
#include "units/secondary/final_settlers.h"

#include <algorithm>
#include <memory>
#include <set>

namespace interface_works {

namespace {

// A settler returning the benchmark's flow and wasting 16 m3/h, whether a layered
// or a final settling tank.
void SettlerPumps(DesktopShell& shell, int position)
{
    // Takes the rows as auto because FST and SECONDRY keep rows of different types with the same
    // pump fields. Each row is set alike, so the pumps don't change as a run passes from row to
    // row. Run time and interval are both 24, so the wastage pump runs for the whole of its
    // interval.
    const auto set = [](auto& rows) {
        for (auto& row : rows) {
            row.RASFlow = 768.5833f;
            row.WastageFlow = 16.04f;
            row.WastagePumpRunTime = 24;
            row.WastageInterval = 24;
        }
    };
    // Type 750 is looked up as FST and whatever else as SECONDRY, so the position must be a
    // settler's. Callers pass types 700 and 750.
    if (shell.works().build().flowsheet().processes[position].typeCode == ProcessTypeCode{750})
        set(RecordAt<FST>(shell, "FST", position).operation.rows);
    else
        set(RecordAt<SECONDRY>(shell, "SECONDRY", position).operation.rows);
}

// A chemical phosphorus tank dosed with 0.2 m3/h of a solution of 50 kg/m3 of metal.
constexpr double kMetalSolutionFlow = 0.2, kMetalInSolution = 50000;
// The two constants are read again in DrawRow, where the dosed tank's balance is given the same
// water and metal. A dose changed here by a bare number would no longer agree with that balance.
void Dose(DesktopShell& shell, int position)
{
    for (PRemovalRow& row : RecordAt<ChemicalPRemoval>(shell, "ChemicalPRemoval", position).operation.rows) {
        row.MetalDose = static_cast<float>(kMetalInSolution);
        row.MetalFlow = static_cast<float>(kMetalSolutionFlow);
    }
}

// What an ADM1 digester's liquid holds in a state slot: its volume times each
// digestion component's concentration and its phosphorus's (the five phosphorus states
// after the gases and the non-volatile solids). Its headspace's gases leave by its gas
// outlet, which its balances leave out.
kind_works::Held DigesterStock(DesktopShell& shell, int position, int slot, const DigestionContents& contents)
{
    const Adm1Block& b = ModuleOf<ADM1>(shell, "ADM1")
                             .Units()
                             .Find(shell.works().build().flowsheet().processes[position].index)
                             ->state[slot];
    // DigestionCod and DigestionNitrogen read a stream, so the tank's contents are passed off as
    // one, with the volume standing in for the flow. Flow times concentration then gives an amount
    // held rather than a rate: 3400 m3 at 2 kg/m3 comes out as 6800 kg.
    ProfileRecord liquid;
    liquid.values.Flow = static_cast<float>(b.At(adm1_element::Volume));
    // Relies on the digestion components following the temperature directly in the block, in the
    // same order as the stream's ADM array, which is counted from 1.
    for (int j = 1; j <= AdmCount; ++j)
        liquid.values.ADM[j] = static_cast<float>(b.At(adm1_element::Temperature + j));
    kind_works::Held held;
    held.digestionCod = DigestionCod(liquid);
    held.digestionNitrogen = DigestionNitrogen(liquid, contents);
    // The volume is multiplied in here, since phosphorus doesn't go through the stream record that
    // carries it for the COD and the nitrogen.
    for (int p = 39; p <= 43; ++p)
        held.phosphorus += b.At(adm1_element::Volume) * b.At(p);
    return held;
}

}  // namespace

// The lane's name counts just for the sources that print it. For DigesterFeed an empty lane means
// a primary's sludge, the same test by which Draw chooses what to build, so the name and the
// drawing have to change together.
std::string NameOf(const Feed& f)
{
    switch (f.source) {
    case Source::PrimaryEffluent: return "a primary's effluent";
    case Source::PrimarySludge: return "a primary's sludge";
    case Source::MixedLiquor: return "an " + f.lane + " lane's mixed liquor";
    case Source::SettledSludge: return "an " + f.lane + " lane's settler's sludge";
    case Source::DosedMixedLiquor: return "a dosed IAWQ #2D lane's mixed liquor";
    case Source::DosedSludge: return "a dosed IAWQ #2D lane's settler's sludge";
    case Source::FilmEffluent: return "a trickling filter's effluent";
    case Source::DigesterSludge: return "an ADM1 digester's sludge";
    case Source::ConvertedDigesterSludge: return "an ADM1 digester's sludge converted back";
    case Source::DigesterFeed:
        return "the converter's output of " +
               (f.lane.empty() ? std::string("a primary's sludge") : "an " + f.lane + " lane's settler's sludge");
    }
    return {};
}

// Joins the feeds in connector order, then adds how the loop is closed. A mixed liquor feed of an
// IAWQ #2D lane with After::Settler reads "an IAWQ #2D lane's mixed liquor, its settler's sludge
// returned".
std::string NameOf(const Setting& s)
{
    std::string name;
    for (const Feed& f : s.feeds)
        name += (name.empty() ? "" : " and ") + NameOf(f);
    switch (s.after) {
    case After::Nothing: break;
    case After::Settler: name += ", its settler's sludge returned"; break;
    case After::DosedSettler: name += ", its dosed settler's sludge returned"; break;
    case After::HumusTank: name += ", its humus tank's sludge returned"; break;
    }
    return name;
}

// The kinds that grow or precipitate solids, digest them away or add conditioning
// chemicals to them (the dewatering unit's cake), whose suspended solids are not weighed.
bool ChangesSolids(std::int16_t type)
{
    // A type missing from this set has its solids weighed, because DrawRow sets that flag to the
    // opposite of this answer. The converters 860 and 870 are not in it, while the digester 850
    // is.
    static const std::set<int> kinds = {300,  400,  2800, 2900, 3000, 3050, 3100, 3200, 500, 600,  700,  750, 1700,
                                        2000, 2050, 2700, 2750, 2300, 2400, 800,  850,  900, 5000, 5900, 1600};
    return kinds.contains(type);
}

// The kinds of the table of every kind, and the digester, which only digestion
// components feed, on each of its forms.
const std::vector<Kind>& ReceivingKinds()
{
    // Built once, on the first call, from a copy of Kinds(), so the changes below don't reach that
    // table. KindOfType hands out references into this vector, which stay valid because nothing
    // alters it afterwards.
    static const std::vector<Kind> kinds = [] {
        std::vector<Kind> all = Kinds();
        // The volume given to the unit has to equal the one the kind says it holds, 3400 in both
        // places. The set function receives a process index, not a position; DrawRow translates
        // one into the other.
        all.push_back({.type = 850,
                       .holds = 3400,
                       .set = [](DesktopShell& shell,
                                 int index) { ModuleOf<ADM1>(shell, "ADM1").Units().Find(index)->SludgeVolume = 3400; },
                       .stock = DigesterStock});
        for (Kind& k : all)
            if (k.type == 1300)
                k.passesAll = false;  // its pump is set to the influent's flow: fed less, it cycles
        return all;
    }();
    return kinds;
}

// The nitrogen contents (g N a g COD) by which a unit at a position carries the digestion
// components' organic nitrogen. A converter's first six parameters are the amino acids',
// the composites', the biomass's, the particulate inerts' and the soluble inerts' on the
// activated-sludge side and then on the digester's; a digester keeps its own, as its
// model parameters 6 to 8 (the composites', the inerts', the amino acids') and 23 (the
// biomass's), in kmol N a kg COD.
DigestionContents ContentsOf(DesktopShell& shell, int position)
{
    // Skips p[4], the soluble inerts' content on the activated-sludge side, and takes p[5], the
    // digester's own. The contents returned are thus those that go with digestion components.
    const auto of = [](const auto& p) { return DigestionContents{p[0], p[1], p[2], p[3], p[5]}; };
    const FlowsheetProcess& p = shell.works().build().flowsheet().processes[position];
    if (p.typeCode == ProcessTypeCode{850}) {
        // The parameters are counted from 0 here, so model parameters 6, 7, 8 and 23 are m[5],
        // m[6], m[7] and m[22]. The one content for inerts serves both the particulate and the
        // soluble ones. A kmol of nitrogen weighs 14 kg, so 0.005 kmol N a kg COD becomes 0.07 g N
        // a g COD.
        const auto& m = ModuleOf<ADM1>(shell, "ADM1").Units().Find(p.index)->parameters;
        constexpr double kGramsPerMole = 14;
        return {kGramsPerMole * m[7], kGramsPerMole * m[5], kGramsPerMole * m[22], kGramsPerMole * m[6],
                kGramsPerMole * m[6]};
    }
    if (p.typeCode == ProcessTypeCode{870})
        return of(ModuleOf<ADM2AS>(shell, "ADM2AS").Units().Find(p.index)->parameters);
    // Types other than 850 and 870 end up here, so the position must then be an AS2ADM
    // converter's.
    return of(ModuleOf<AS2ADM>(shell, "AS2ADM").Units().Find(p.index)->parameters);
}

// Records a unit to be placed later and returns its position, counted from 1 like the flowsheet's
// processes. The callbacks look units up by that position, so the units must be placed in the
// order they were added. Each call moves one column to the right: with column_ at 2 and line_ at 1
// the unit stands at x 500, y 350.
int Drawing::Add(std::int16_t type, Entries entries, const std::string& model)
{
    Placed unit{type, std::move(entries)};
    unit.x = 80 + 210 * column_++;
    unit.y = 110 + 240 * line_;
    if (!model.empty()) {
        // The dialog callback and the check run long after this call, so they share the flag on
        // the heap. Once a dialog has accepted the model, later ones are not tried, as the ||
        // stops at a true flag.
        auto chosen = std::make_shared<bool>(false);
        unit.onDialog = [model, chosen](GeneratedDialog& d) { *chosen = *chosen || ChooseModel(d, model); };
        checks_.push_back([model, chosen]() -> std::string {
            return *chosen ? std::string() : "no dialog offers the model '" + model + "'";
        });
    }
    units.push_back(std::move(unit));
    return static_cast<int>(units.size());
}

// Adds a unit of a kind whose dialog must be given the kind's entries, a model and perhaps the
// lane its aeration tanks belong to. Add is called without a model, so the dialog callback and the
// check set here are the unit's own. An empty model or a lane of 0 means there is nothing to
// choose for it.
int Drawing::AddKind(const Kind& kind, const std::string& model, int lane)
{
    struct Answers {
        Kind kind;
        bool chosen = false;
        std::string laneOffered;
        std::function<void(GeneratedDialog&)> hook;
    };
    auto answers = std::make_shared<Answers>();
    answers->kind = kind;
    // Both answers start as unmet when something is asked for: chosen is false if there is a
    // model, laneOffered is "none" if a lane must be named. A dialog that never opens therefore
    // shows up as a failure in Unanswered.
    answers->chosen = model.empty();
    answers->laneOffered = lane == 0 || kind.laneLink == 0 ? std::string() : "none";
    // An entry of the kind's that names one of its models (the settler's "Generic")
    // gives way to the model the row chooses.
    if (!model.empty()) {
        const auto models = ModelsOf(shell_, kind.type);
        // Entries are matched by their text, not by their field number, so an entry whose text
        // equals a model's label goes, whichever field it was meant for.
        std::erase_if(answers->kind.entries, [&models](const std::pair<int, std::string>& e) {
            return std::any_of(models.begin(), models.end(), [&e](const auto& m) { return m.second == e.second; });
        });
    }
    const int position = Add(kind.type, answers->kind.entries);
    // Tests the kind's own entries, not the copy that may just have lost one. A unit that returns
    // here also gets no check.
    if (kind.entries.empty() && kind.controlLink == 0 && model.empty() && answers->laneOffered.empty())
        return position;  // nothing to answer: its dialog is not opened
    DesktopShell* shell = &shell_;
    // The hook is made when the dialog first opens, because the lane has no process, and so no
    // name, while the drawing is still being planned. It is kept in the shared answers so that
    // later dialogs of the unit go on with the same one.
    units.back().onDialog = [answers, model, lane, shell](GeneratedDialog& d) {
        if (!answers->hook) {
            const std::string laneName =
                lane == 0 ? std::string() : shell->works().build().flowsheet().processes[lane].name;
            answers->hook = KindDialog(answers->kind, model, laneName, answers->chosen, answers->laneOffered);
        }
        answers->hook(d);
    };
    checks_.push_back([answers, model]() -> std::string {
        if (!answers->chosen)
            return "its dialog offers no model '" + model + "'";
        if (!answers->laneOffered.empty())
            return "its aeration tanks do not name the lane: " + answers->laneOffered;
        return {};
    });
    return position;
}

// Gives the first unmet check in the order the units were added, or an empty string when all are
// met. Ask after the units have been placed: before their dialogs have run, a unit with a model to
// choose counts as unanswered.
std::string Drawing::Unanswered() const
{
    for (const auto& check : checks_)
        if (std::string why = check(); !why.empty())
            return why;
    return {};
}

// Adds the chain that makes a feed and returns the outlet it leaves by, which is left unconnected
// for the caller to join. The other outlets are sent off or joined within the chain. The result
// also names a lane whose loop is still open and the converter behind digestion components, each 0
// when there is none.
Outlet Drawing::Draw(const Feed& f)
{
    const int influent = Add(0);
    // Inlet 2 stays free for the returned sludge. Either settle joins it below or, for the two
    // mixed liquor sources, DrawRow does.
    const auto lane = [&](const std::string& model) {
        const int at = Add(500, {{3, "3000"}}, model);
        Join(influent, 1, at, 1);
        Off(at, 2);
        return at;
    };
    // The tank feeding the settler need not be the lane that gets the sludge back. With a lane at
    // 2, a dosed tank at 3 and the settler at 4, liquor goes from 3 to 4 and sludge from 4 to 2.
    // Outlet 3 is left as the feed.
    const auto settle = [&](int from, int lanePosition) {
        const int at = Settler();
        Join(from, 1, at, 1);
        Join(at, 2, lanePosition, 2);
        Off(at, 1);
        return at;
    };
    const auto primary = [&] {
        const int at = Add(200, {{4, "1000"}, {5, "300"}});
        Join(influent, 1, at, 1);
        return at;
    };
    switch (f.source) {
    case Source::PrimaryEffluent: {
        const int at = primary();
        Off(at, 2);
        return {at, 1};
    }
    case Source::PrimarySludge: {
        const int at = primary();
        Off(at, 1);
        return {at, 2};
    }
    case Source::MixedLiquor: {
        const int at = lane(f.lane);
        // The third value tells DrawRow that this lane still waits for its return sludge.
        return {at, 1, at};
    }
    case Source::SettledSludge: {
        const int at = lane(f.lane);
        return {settle(at, at), 3};
    }
    case Source::DosedMixedLiquor: {
        const int at = lane("IAWQ #2D");
        const int tank = DosedTank();
        Join(at, 1, tank, 1);
        return {tank, 1, at};
    }
    case Source::DosedSludge: {
        const int at = lane("IAWQ #2D");
        const int tank = DosedTank();
        Join(at, 1, tank, 1);
        return {settle(tank, at), 3};
    }
    case Source::FilmEffluent: {
        const int at = Add(300, {{5, "4"}, {6, "400"}}, "Film, ASM1");
        Join(influent, 1, at, 1);
        return {at, 1};
    }
    case Source::DigesterFeed: {
        Outlet sludge;
        if (f.lane.empty()) {
            const int at = primary();
            Off(at, 1);
            sludge = {at, 2};
        } else {
            const int at = lane(f.lane);
            sludge = {settle(at, at), 3};
        }
        const int converter = Add(860);
        Join(sludge.position, sludge.port, converter, 1);
        // The converter is passed on so that the nitrogen in the digestion components can be
        // counted with its contents.
        return {converter, 1, 0, converter};
    }
    case Source::DigesterSludge:
    case Source::ConvertedDigesterSludge: {
        const int at = primary();
        Off(at, 1);
        const int converter = Add(860);
        Join(at, 2, converter, 1);
        const int digester = Add(850);
        Join(converter, 1, digester, 1);
        // The digester's second outlet goes back to its own second inlet. DrawRow closes the same
        // loop for a digester it is testing.
        Join(digester, 2, digester, 2);
        Off(digester, 3);
        shape.push_back([digester](DesktopShell& shell) {
            // Every state integrated: the form whose sludge runs clean on the stiff methods.
            ADM1Record& d = RecordAt<ADM1>(shell, "ADM1", digester);
            d.Model = 1;
            d.SludgeVolume = 3400;
        });
        if (f.source == Source::DigesterSludge)
            return {digester, 1, 0, converter};
        const int back = Add(870);
        Join(digester, 1, back, 1);
        // The stream is converted back here, yet the converter named is still the first one, ahead
        // of the digester.
        return {back, 1, 0, converter};
    }
    }
    return {};
}

// Adds a type 700 settler and leaves its connectors to the caller: liquor into 1, sludge for
// return out of 2, with 1 and 3 to be sent off or used. The pumps are set through operate, and the
// position is captured by value because the callback outlives this call.
int Drawing::Settler(const std::string& model)
{
    const int at = Add(700, {{2, model}, {4, "1500"}, {5, "4"}, {6, "1.8"}});
    operate.push_back([at](DesktopShell& shell) { SettlerPumps(shell, at); });
    return at;
}

// The tank's model is fixed as IAWQ #2; the chains in Draw that use it put an IAWQ #2D lane ahead
// of it.
int Drawing::DosedTank()
{
    const int at = Add(2300, {{3, "500"}}, "IAWQ #2");
    operate.push_back([at](DesktopShell& shell) { Dose(shell, at); });
    return at;
}

// Draws one row of the table: the feeds' chains, the unit under test, fresh influents for inlets
// without a feed, then whatever closes the loops. It returns the unit first, followed by the
// closing tanks that are weighed themselves, and moves the drawing on to a new line.
std::vector<std::pair<Part, DrawnUnit>> DrawRow(Drawing& d, DesktopShell& shell, const Kind& kind,
                                                const std::string& label, std::int16_t model, const Setting& setting)
{
    std::vector<std::pair<Part, DrawnUnit>> parts;
    // The position the next Add will return. With five units already drawn the row starts at 6,
    // and its chain runs from there to the last unit added below.
    const std::size_t first = d.units.size() + 1;
    std::vector<Outlet> feeds;
    for (const Feed& f : setting.feeds)
        feeds.push_back(d.Draw(f));
    // The lane comes from the first feed alone, so a mixed liquor feed whose loop has to be closed
    // must stand first in the setting.
    const int lane = feeds.empty() ? 0 : feeds[0].lane;
    DrawnUnit drawn;
    drawn.unit = d.AddKind(kind, label, kind.laneLink != 0 ? lane : 0);
    const ProcessTypeCatalogue& catalogue = shell.works().build().catalogue();
    const ProcessTypeInfo& type = catalogue[catalogue.FindProcessTypeIndex(kind.type)];
    // The type of stream an influent sends out. Inlets that take another type are neither joined
    // to a feed nor given an influent.
    const std::int16_t liquid = catalogue[catalogue.FindProcessTypeIndex(0)].typeOut[0];
    for (int k = 1; k <= 3; ++k) {
        if (!type.HasInlet(k) || type.typeIn[static_cast<std::size_t>(k - 1)] != liquid)
            continue;
        // Feed number k goes to inlet k. With one feed, inlet 1 takes it and inlet 2 gets an
        // influent of its own if the kind wants each inlet fed, unless a loop is to end there.
        if (static_cast<std::size_t>(k) <= feeds.size()) {
            const Outlet& f = feeds[static_cast<std::size_t>(k - 1)];
            d.Join(f.position, f.port, drawn.unit, k);
        } else if (k == 2 && (setting.after != After::Nothing || kind.type == 850)) {
            continue;  // its loop is closed below
        } else if (k == 1 || kind.feedEveryInlet) {
            const int influent = d.Add(0);
            d.Join(influent, 1, drawn.unit, k);
        }
    }
    // A settler fed a lane's mixed liquor returns its sludge to that lane; another unit
    // fed it hands it to a settler that does.
    const bool returns = kind.type == 700 || kind.type == 750;
    // Each outlet goes through the first branch that fits, so the order matters: returns to a lane
    // come before the loops of the setting, and an outlet no branch claims is sent off.
    for (int k = 1; k <= 3; ++k) {
        if (!type.HasOutlet(k))
            continue;
        if (lane != 0 && k == 2 && returns) {
            d.Join(drawn.unit, 2, lane, 2);
            d.operate.push_back([at = drawn.unit](DesktopShell& s) { SettlerPumps(s, at); });
        } else if (kind.type == 850 && k == 2) {
            d.Join(drawn.unit, 2, drawn.unit, 2);
        } else if (k == 1 && lane != 0 && !returns) {
            // This settler exists to close the lane's loop, so it is not added to the parts and
            // gets no balance of its own, though it belongs to the chain.
            const int settler = d.Settler();
            d.Join(drawn.unit, 1, settler, 1);
            d.Join(settler, 2, lane, 2);
            d.Off(settler, 1);
            d.Off(settler, 3);
        } else if (k == 1 && setting.after != After::Nothing) {
            // Here the loop returns to the unit itself, not to a lane. In an empty drawing with
            // After::DosedSettler the unit is 1, its influent 2, the tank 3 and the settler 4:
            // liquor goes 1 to 3 to 4 and sludge from 4 back to inlet 2 of 1.
            int from = drawn.unit;
            if (setting.after == After::DosedSettler) {
                const int tank = d.DosedTank();
                d.Join(from, 1, tank, 1);
                from = tank;
                parts.push_back({Part::DosedTank, DrawnUnit{.unit = tank}});
            }
            if (setting.after == After::HumusTank) {
                // The humus tank is part of the chain but not of the parts, so it is not weighed
                // on its own.
                const int humus = d.Add(400, {{2, "300"}});
                d.Join(from, 1, humus, 1);
                d.Join(humus, 2, drawn.unit, 2);
                d.Off(humus, 1);
            } else {
                const int settler = d.Settler();
                d.Join(from, 1, settler, 1);
                d.Join(settler, 2, drawn.unit, 2);
                d.Off(settler, 1);
                d.Off(settler, 3);
                parts.push_back({Part::Settler, DrawnUnit{.unit = settler}});
            }
        } else {
            d.Off(drawn.unit, k);
        }
    }
    // Must follow the two loops above, which still add influents, tanks and settlers that belong
    // to the chain.
    for (std::size_t p = first; p <= d.units.size(); ++p)
        drawn.chain.push_back(static_cast<int>(p));
    d.operate.push_back([at = drawn.unit](DesktopShell& s) { Operate(s, at); });
    // The kind's function wants the process index, which is known once the unit has been placed,
    // so it is looked up when the callback runs.
    if (kind.set)
        d.shape.push_back([at = drawn.unit, set = kind.set](DesktopShell& s) {
            set(s, s.works().build().flowsheet().processes[at].index);
        });
    if (kind.type == 850)
        d.shape.push_back(
            [at = drawn.unit, form = model](DesktopShell& s) { RecordAt<ADM1>(s, "ADM1", at).Model = form; });
    // The weighing's sides say which measures apply to what goes in and what comes out. The
    // converters differ on their two sides; a digester, or a unit fed from behind a converter, is
    // weighed by both measures on both sides. Other units keep the defaults.
    Weighing& w = drawn.weighing;
    w.position = drawn.unit;
    w.solids = !ChangesSolids(kind.type);
    w.liquidOnly = kind.type == 850;
    drawn.converter = feeds.empty() ? 0 : feeds[0].converter;
    if (kind.type == 860) {
        w.in = Weighing::Determinands, w.out = Weighing::Digestion;
        drawn.converter = drawn.unit;
    } else if (kind.type == 870) {
        w.in = Weighing::Digestion, w.out = Weighing::Determinands;
        drawn.converter = drawn.unit;
    } else if (kind.type == 850) {
        w.in = w.out = Weighing::Both;
        drawn.converter = drawn.unit;  // its reactions keep its own contents
    } else if (drawn.converter != 0) {
        w.in = w.out = Weighing::Both;
    }
    // What closes the loop is weighed on its own balance, its chain the same; the dosed
    // tank with its dose.
    for (auto& [part, closing] : parts) {
        // A closing tank shares the whole chain but is weighed at its own position. The dosed tank
        // also takes in 0.2 m3/h of water and 0.2 x 50000 = 10000 g/h of metal, which its balance
        // has to count as input.
        closing.chain = drawn.chain;
        closing.weighing.position = closing.unit;
        if (part == Part::DosedTank)
            closing.weighing.waterDosed = kMetalSolutionFlow,
            closing.weighing.metalDosed = kMetalSolutionFlow * kMetalInSolution;
    }
    parts.insert(parts.begin(), {Part::Unit, drawn});
    d.NextLine();
    return parts;
}

// Stops the program when the type is not in the table, so callers can use the reference without a
// test.
const Kind& KindOfType(std::int16_t type)
{
    const std::vector<Kind>& kinds = ReceivingKinds();
    const auto kind = std::find_if(kinds.begin(), kinds.end(), [type](const Kind& k) { return k.type == type; });
    if (kind == kinds.end())
        qFatal("no kind %d", type);
    return *kind;
}

// The braces evaluate from left to right, so the lane is added before the settler: in an empty
// drawing the influent is 1, the lane 2 and the settler 3. The settler's outlet 3 is not joined
// here.
LaneAndSettlerDrawn DrawLaneAndSettler(Drawing& d, const std::string& lane, const std::string& settler)
{
    const int influent = d.Add(0);
    const LaneAndSettlerDrawn drawn{d.Add(500, {{3, "3000"}}, lane), d.Settler(settler)};
    d.Join(influent, 1, drawn.lane, 1);
    d.Off(drawn.lane, 2);
    d.Join(drawn.lane, 1, drawn.settler, 1);
    d.Join(drawn.settler, 2, drawn.lane, 2);
    d.Off(drawn.settler, 1);
    return drawn;
}

// The liquor passes through both lanes to one settler, whose returned sludge a divider splits
// between them. Half of the settler's 768.5833 goes to each lane's inlet 2, about 384.3.
LanesInSeriesDrawn DrawLanesInSeries(Drawing& d, const std::string& first, const std::string& second)
{
    const int influent = d.Add(0);
    const int one = d.Add(500, {{3, "3000"}}, first);
    const int two = d.Add(500, {{3, "3000"}}, second);
    const int settler = d.Settler();
    const int divider = d.Add(10000);
    d.Join(influent, 1, one, 1);
    d.Join(one, 1, two, 1);
    d.Off(one, 2);
    d.Off(two, 2);
    d.Join(two, 1, settler, 1);
    d.Off(settler, 1);
    d.Off(settler, 3);
    d.Join(settler, 2, divider, 1);
    d.Join(divider, 1, one, 2);
    d.Join(divider, 2, two, 2);
    d.operate.push_back([divider](DesktopShell& shell) {
        // Cut or grown to a single row, so that no other row can bring in a different split. The
        // two shares add up to 1.
        auto& rows = RecordAt<FlowDivider<2>>(shell, "FLOWDIV2", divider).operation.rows;
        rows.resize(1);
        rows[0].Proportion = {0.5f, 0.5f};
    });
    return {one, two, settler, divider};
}

// Like DrawLanesInSeries, but a second influent joins the first lane's liquor in a mixer, so the
// second lane gets fresh sewage too. The second lane's volume is given as the text typed into its
// dialog.
NitrifyingLanesDrawn DrawNitrifyingLanesInSeries(Drawing& d, const std::string& first, const std::string& second,
                                                 const std::string& secondVolume)
{
    const int influent = d.Add(0), more = d.Add(0);
    const int one = d.Add(500, {{3, "3000"}}, first);
    const int mixer = d.Add(10400);
    const int two = d.Add(500, {{3, secondVolume}}, second);
    const int settler = d.Settler();
    const int divider = d.Add(10000);
    d.Join(influent, 1, one, 1);
    d.Join(one, 1, mixer, 1);
    d.Join(more, 1, mixer, 2);
    d.Join(mixer, 1, two, 1);
    d.Off(one, 2);
    d.Off(two, 2);
    d.Join(two, 1, settler, 1);
    d.Off(settler, 1);
    d.Off(settler, 3);
    d.Join(settler, 2, divider, 1);
    d.Join(divider, 1, one, 2);
    d.Join(divider, 2, two, 2);
    d.operate.push_back([divider](DesktopShell& shell) {
        auto& rows = RecordAt<FlowDivider<2>>(shell, "FLOWDIV2", divider).operation.rows;
        rows.resize(1);
        rows[0].Proportion = {0.5f, 0.5f};
    });
    // The start states are run data, which New run sets to the model's defaults.
    for (const auto& [position, model] : {std::pair{one, first}, std::pair{two, second}})
        if (model == "IAWQ #3")
            d.operate.push_back([position](DesktopShell& shell) {
                constexpr std::size_t kAutotrophs = 11;  // X_A, IAWQ #3's component 12
                ACTSLDGERecord& lane = RecordAt<ACTSLDGE>(shell, "ACTSLDGE", position);
                // Stages are counted from 1, and each one's start state is set, so the lane begins
                // with the same autotrophs along its whole length. Lanes of other models keep
                // their defaults.
                for (int k = 1; k <= lane.NumberOfStages; ++k)
                    lane.StageState.At(k, StartSlot).Comp[kAutotrophs] = 200;
            });
    return {influent, one, mixer, two, settler, divider};
}

// Sludge passes through a converter, an ADM1 digester and the converter back before it reaches a
// unit of type 800, whose outlets are all sent off. The first converter is returned with that
// unit, as Draw does for its digester sludges.
DigesterBehindADigesterDrawn DrawDigesterBehindADigester(Drawing& d, DesktopShell& shell)
{
    const int influent = d.Add(0);
    const int primary = d.Add(200, {{4, "1000"}, {5, "300"}});
    d.Join(influent, 1, primary, 1);
    d.Off(primary, 1);
    const int converter = d.Add(860);
    d.Join(primary, 2, converter, 1);
    const int digester = d.Add(850);
    d.Join(converter, 1, digester, 1);
    d.Join(digester, 2, digester, 2);
    d.Off(digester, 3);
    const int back = d.Add(870);
    d.Join(digester, 1, back, 1);
    // The dialog is answered by label, so the label of model 1 is looked up among those the type
    // offers.
    std::string firstOrder;
    for (const auto& [model, label] : ModelsOf(shell, 800))
        if (model == 1)
            firstOrder = label;
    const int second = d.AddKind(KindOfType(800), firstOrder, 0);
    d.Join(back, 1, second, 1);
    const ProcessTypeCatalogue& catalogue = shell.works().build().catalogue();
    const ProcessTypeInfo& type = catalogue[catalogue.FindProcessTypeIndex(800)];
    for (int k = 1; k <= 3; ++k)
        if (type.HasOutlet(k))
            d.Off(second, k);
    d.shape.push_back([digester](DesktopShell& s) {
        ADM1Record& r = RecordAt<ADM1>(s, "ADM1", digester);
        r.Model = 1;
        r.SludgeVolume = 3400;
    });
    d.operate.push_back([second](DesktopShell& s) { Operate(s, second); });
    return {converter, second};
}

}  // namespace interface_works
