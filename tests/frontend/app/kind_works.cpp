// The tables' small works: drawn through the window, run through the run
// button and weighed from the streams' results files.

#include "kind_works.h"

#include "film_stock.h"

#include "units/batch/batch.h"
#include "units/biofilm/aerated_filter.h"
#include "units/deep_shaft/deep_shaft.h"
#include "units/framework/unit_registry.h"
#include "units/plate_settlers/fst.h"
#include "units/plate_settlers/lamella.h"
#include "units/sludge_treatment/indirect_drier.h"
#include "units/storage/holding_tanks.h"
#include "units/storage/wet_wells.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

namespace kind_works {

namespace {

// The inert COD and the phosphorus that leave at the last line are what comes in.
void CheckKeptAtTheLastLine(const std::vector<std::vector<ProfileRecord>>& in,
                            const std::vector<std::vector<ProfileRecord>>& out, std::vector<std::string>& faults)
{
    const std::pair<const char*, double (*)(const ProfileRecord&)> kept[] = {
        {"inert COD", [](const ProfileRecord& r) { return Load(r, 6) + Load(r, 8); }}, {"phosphorus", Phosphorus}};
    for (const auto& [what, sum] : kept) {
        double lastIn = 0, lastOut = 0;
        for (const auto& lines : in)
            lastIn += lines.empty() ? 0 : sum(lines.back());
        for (const auto& lines : out)
            lastOut += lines.empty() ? 0 : sum(lines.back());
        if (!(lastIn > 0) || !(std::fabs(lastOut - lastIn) <= 1e-5 * lastIn))
            faults.push_back(std::string(what) + " at the last line in " + std::to_string(lastIn) + ", out " +
                             std::to_string(lastOut) + ": it does not pass on what it keeps");
    }
}

}  // namespace

// The shaft's sizes: 100 m deep, air in at 20 m and 60 m.
const Entries ShaftSizes = {{3, "100"}, {5, "20"},    {6, "60"},   {7, "4"},   {8, "8"},
                            {9, "12"},  {12, "2.25"}, {13, "3.2"}, {14, "3.9"}};
// A contactor's discs: 3 m across, 7 stages' troughs of 40 m3.
const Entries DiscSizes = {{4, "3"}, {5, "7"}, {6, "40"}, {7, "20"}, {8, "15"}, {9, "100"}};
const Entries FilmTankSizes = {{3, "100"}, {4, "3"}, {5, "1"}, {6, "1"}};

// Every kind the palette offers that an influent's water can feed, sized for the
// benchmark's 768.6 m3/h.
std::vector<Kind> Kinds()
{
    return {
        // Its upper volume is set with the run's data (see Operate): full, it overflows
        // the whole feed.
        {.type = 20, .holds = 2000, .passesAll = true},
        {.type = 30, .entries = {{2, "500"}, {3, "100"}}, .holds = 500, .passesNutrients = true},
        {.type = 40, .entries = {{2, "500"}, {3, "100"}}, .holds = 500, .controlLink = 4, .passesNutrients = true},
        {.type = 100, .entries = {{3, "500"}, {4, "100"}}, .holds = 500, .controlLink = 5},
        {.type = 150, .entries = {{3, "500"}, {4, "100"}}, .holds = 500, .controlLink = 5},
        {200, {{4, "1000"}, {5, "300"}}},
        {.type = 250,
         .entries = {{4, "200"}, {5, "50"}, {6, "5"}, {7, "2"}, {8, "1.5"}, {9, "1"}},
         .set =
             [](DesktopShell& shell, int index) {
                 auto* units = dynamic_cast<Lamella*>(shell.works().modules().registry().Find("Lamella"));
                 QVERIFY(units != nullptr && units->Units().Find(index) != nullptr);
                 units->Units().Find(index)->PlateSpacing = 0.1f;
                 units->Units().Find(index)->PlateAngle = 60;
             }},
        {260, {{4, "200"}, {5, "3"}}},
        {2300, {{3, "500"}}},
        {2400, {{4, "300"}, {5, "4"}, {6, "0.5"}}},
        {4800, {{2, "50"}}},
        {4900, {{2, "0.01"}}},
        {300, {{5, "4"}, {6, "400"}}},
        {400, {{2, "300"}}},
        {2800, FilmTankSizes},
        {2900, FilmTankSizes},
        // Fed no oxygen, its start film wears away (the biomass it sheds 1.36 kg of
        // BOD an hour at first, 0.78 at the end) while its liquid's heterotrophs
        // hydrolyse solids and take as much BOD (1.2 kg of COD an hour): over the
        // run, and at its last line, it takes COD.
        {.type = 3000, .entries = {{3, "50"}, {4, "2"}, {5, "5"}, {6, "8"}}, .stock = FluidBedStock},
        {3050, {{3, "100"}}},
        {3100, DiscSizes},
        {3200, DiscSizes},
        {.type = 500, .entries = {{3, "3000"}}, .feedEveryInlet = true},
        {.type = 600, .entries = {{3, "6000"}, {4, "12"}, {8, "20000"}}, .feedEveryInlet = true},
        {.type = 700, .entries = {{2, "Generic"}, {4, "1500"}, {5, "4"}, {6, "1.8"}}, .laneLink = 9},
        {.type = 750,
         .entries = {{5, "1500"}, {6, "4"}},
         .set =
             [](DesktopShell& shell, int index) {
                 auto* units = dynamic_cast<FST*>(shell.works().modules().registry().Find("FST"));
                 QVERIFY(units != nullptr && units->Units().Find(index) != nullptr);
                 units->Units().Find(index)->FeedDepth = 1.8f;
             }},
        {.type = 1700, .entries = {{4, "10000"}, {5, "6000"}, {6, "2000"}}, .holds = 10000},
        {.type = 2000,
         .entries = {{7, "3000"}},
         .holds = 3000,
         .set =
             [](DesktopShell& shell, int index) {
                 auto* units = dynamic_cast<CASS*>(shell.works().modules().registry().Find("CASS"));
                 QVERIFY(units != nullptr && units->Units().Find(index) != nullptr);
                 units->Units().Find(index)->Area = 600;
             }},
        {.type = 2050,
         .holds = 3000,
         .set =
             [](DesktopShell& shell, int index) {
                 auto* units = dynamic_cast<IDEA*>(shell.works().modules().registry().Find("IDEA"));
                 QVERIFY(units != nullptr && units->Units().Find(index) != nullptr);
                 IDEARecord& tank = *units->Units().Find(index);
                 tank.BaseLength = 30;
                 tank.BaseWidth = 20;
                 tank.TWL = 5;
                 tank.SWL = 4.5;
                 tank.BWL = 3;
                 tank.WeirLength = 10;
             }},
        {.type = 2700, .entries = ShaftSizes, .feedEveryInlet = true},
        {2750},
        {800, {{3, "2000"}, {4, "200"}}},
        {860},
        {870},
        {.type = 900, .entries = {{2, "500"}, {3, "100"}}, .keepsInertsAndPhosphorus = true},
        {1600},
        {5000, {{3, "100"}}},
        {5700},
        {5900},
        {5600},
        {.type = 1100, .passesAll = true},
        {1200},
        // Its pump starts at 100 m3 and stops at 20 m3 (as the run data give it).
        {.type = 1300, .holds = 100 + 1, .passesAll = true},
        {1800, {{4, "100"}}},
        {5200},
        {10700},
        {2100, {}, true},
        {2200, {}, true},
        // Its sludge side sized for the feed before Go (see Operate).
        {3400},
        {1500, {{4, "500"}}},
        {4200, {{2, "500"}}},
        {4300, {{4, "100"}, {5, "50"}}},
        {4700, {{2, "20"}}},
        {5100},
        {5500},
        {6100},
        {6200},
        {10000},
        {10050},
        {10100},
        {10150},
        {10200},
        {10300},
        {.type = 10400, .feedEveryInlet = true, .passesAll = true},
        {.type = 10425, .feedEveryInlet = true, .balancedInlets = 1},
        {.type = 10500, .feedEveryInlet = true, .passesAll = true},
        // Go asks whether to stop as every drop spills at the default level.
        {10600, {}, false, {answer::No}},
        {10650, {}, false, {answer::No}},
        {10800},
        {10900},
        {11000},
    };
}

std::string At(const std::string& what, double time) { return what + " at " + std::to_string(time) + " h"; }

// The run's integral of a sum over a stream's results lines (per hour), from
// 0 h, whose line the reader leaves out, taken as the first line.
double OverRun(const std::vector<ProfileRecord>& lines, const std::function<double(const ProfileRecord&)>& of)
{
    double total = 0;
    for (std::size_t k = 1; k < lines.size(); ++k)
        total += 0.5 * (of(lines[k - 1]) + of(lines[k])) * (lines[k].time - lines[k - 1].time);
    if (!lines.empty())
        total += of(lines.front()) * lines.front().time;
    return total;
}

void WriteFeed(const std::filesystem::path& file, const std::map<int, double>& determinands)
{
    std::ifstream in(ProgramFolder() / "samples" / "bsm1_constant.inf");
    std::ofstream out(file);
    // The columns: hours, flow, temperature, pH, then determinand k at 3 + k.
    for (std::string line; std::getline(in, line);) {
        std::vector<std::string> fields;
        std::stringstream row(line);
        for (std::string field; std::getline(row, field, ',');)
            fields.push_back(field);
        for (const auto& [determinand, value] : determinands)
            if (static_cast<std::size_t>(3 + determinand) < fields.size()) {
                std::ostringstream text;
                text << " " << value;
                fields[static_cast<std::size_t>(3 + determinand)] = text.str();
            }
        for (std::size_t k = 0; k < fields.size(); ++k)
            out << (k == 0 ? "" : ",") << fields[k];
        out << "\n";
    }
}

const std::map<int, double>& PhosphorusFeed()
{
    static const std::map<int, double> feed = {{12, 5}, {41, 2}, {43, 1}};
    return feed;
}

std::vector<std::pair<std::int16_t, std::string>> ModelsOf(DesktopShell& shell, std::int16_t type)
{
    std::vector<std::pair<std::int16_t, std::string>> models;
    UnitModule* module = shell.works().modules().registry().FindByTypeCode(ProcessTypeCode{type});
    if (module == nullptr || !module->Offers(UnitRole::ModelName))
        return models;
    std::set<std::string> labels;
    for (std::int16_t m = 0; m < 100; ++m) {
        const std::string label = module->ModelName(m);
        if (!label.empty() && labels.insert(label).second)
            models.emplace_back(m, label);
    }
    return models;
}

// The models that read the sludge of an aeration tank ahead of them, by kind and
// label, each with the model (its label) of the activated-sludge lane the tables
// draw ahead of the unit. The final settler's layered and
// viability models take the lane's MLSS (SSED, COST 682, ASAL) and ASAL3 also
// its kinetics; its reactive ASM models run on the kinetic block of a lane of
// their own family. The settler's other models (Generic, Version 3, AOX and
// the industrial one) need no tank.
std::string LaneAhead(std::int16_t type, const std::string& model)
{
    static const std::map<std::pair<int, std::string>, std::string> lanes = {
        {{700, "SSED1"}, "ASAL1"},       {{700, "SSED2"}, "ASAL1"},    {{700, "SSED5"}, "ASAL1"},
        {{700, "COST 682"}, "COST 682"}, {{700, "ASAL1"}, "ASAL1"},    {{700, "ASAL2"}, "ASAL2"},
        {{700, "ASAL3"}, "ASAL3"},       {{700, "ASAL5"}, "ASAL5"},    {{700, "ASM1"}, "IAWQ #1"},
        {{700, "ASM2d"}, "IAWQ #2D"},    {{700, "ASM2w"}, "IAWQ #2W"}, {{700, "ASM3"}, "IAWQ #3"},
    };
    const auto lane = lanes.find({type, model});
    return lane != lanes.end() ? lane->second : std::string();
}

bool Listed(const char* list, std::int16_t type, std::int16_t model)
{
    std::stringstream codes(list);
    for (std::string code; std::getline(codes, code, ',');) {
        const std::size_t slash = code.find('/');
        if (std::atoi(code.c_str()) == type &&
            (slash == std::string::npos || std::atoi(code.c_str() + slash + 1) == model))
            return true;
    }
    return false;
}

bool ChooseModel(GeneratedDialog& d, const std::string& label)
{
    for (int c = 1; c <= d.positions(); ++c)
        for (std::size_t k = 0; k < d.control(c).list.size(); ++k)
            if (d.control(c).list[k] == label) {
                d.chooseEntry(c, static_cast<int>(k));
                return true;
            }
    return false;
}

std::function<void(GeneratedDialog&)> KindDialog(const Kind& kind, const std::string& model,
                                                 const std::string& laneName, bool& chosen, std::string& laneOffered)
{
    chosen = model.empty();
    laneOffered = laneName.empty() || kind.laneLink == 0 ? std::string() : "none";
    return [&kind, model, laneName, &chosen, &laneOffered](GeneratedDialog& d) {
        chosen = chosen || ChooseModel(d, model);
        if (kind.controlLink != 0)
            for (std::size_t k = 0; k < d.control(kind.controlLink).list.size(); ++k)
                if (!d.control(kind.controlLink).list[k].empty()) {
                    d.chooseEntry(kind.controlLink, static_cast<int>(k));
                    break;
                }
        if (!laneOffered.empty() && kind.laneLink <= d.positions()) {
            const std::vector<std::string>& list = d.control(kind.laneLink).list;
            const auto entry = std::find(list.begin(), list.end(), laneName);
            if (entry != list.end()) {
                d.chooseEntry(kind.laneLink, static_cast<int>(entry - list.begin()));
                laneOffered.clear();
            } else {
                laneOffered = "'";
                for (const std::string& text : list)
                    laneOffered += text + "' '";
            }
        }
    };
}

namespace {

// The activated-sludge lane of the table of every kind, 3000 m3 on the chosen
// model, at position 3: fed by the influent, every further liquid inlet (its
// return sludge) by an influent of its own, its first outlet to the unit's
// first inlet and its others led off the flowsheet. Gives the links it drew.
int DrawLane(DesktopShell& shell, Person& ui, Mouse& mouse, const std::string& model)
{
    constexpr std::int16_t lane = 500;
    BUILD& build = shell.works().build();
    FlowsheetWindow& flowsheet = shell.flowsheet();
    int links = 0;
    [&] {
        QVERIFY2(mouse.drop(*flowsheet.palette(), lane, 260, 250), "no lane offered");
        QCOMPARE(build.flowsheet().processes.count(), 3);
        const ProcessTypeCatalogue& catalogue = build.catalogue();
        const ProcessTypeInfo& type = catalogue[catalogue.FindProcessTypeIndex(lane)];
        const std::int16_t liquid = catalogue[catalogue.FindProcessTypeIndex(0)].typeOut[0];
        for (int k = 1; k <= 3; ++k) {
            if (!type.HasInlet(k) || type.typeIn[static_cast<std::size_t>(k - 1)] != liquid)
                continue;
            int from = 1;
            if (k > 1) {
                QVERIFY(mouse.drop(*flowsheet.palette(), 0, 160, 450 + 90 * (k - 2)));
                from = build.flowsheet().processes.count();
            }
            mouse.drag(mouse.port(build, from, 4), mouse.port(build, 3, k));
            ++links;
        }
        for (int k = 1; k <= 3; ++k)
            if (type.HasOutlet(k)) {
                const QPointF out = mouse.port(build, 3, 3 + k);
                mouse.drag(out, k == 1 ? mouse.port(build, 2, 1) : QPointF(out.x() + 40, 60 + 30 * k));
                ++links;
            }
        bool chosen = false;
        ui.onDialog = [&model, &chosen](GeneratedDialog& d) { chosen = chosen || ChooseModel(d, model); };
        flowsheet.editor().SelectProcess(3);
        flowsheet.applyMenuState();
        ui.entries = {{3, "3000"}};
        flowsheet.inputItem(1)->trigger();
        ui.onDialog = nullptr;
        QVERIFY2(chosen, ("the lane's dialog offers no model '" + model + "'").c_str());
    }();
    return links;
}

}  // namespace

// The influent at position 1, the unit at 2 fed by it at its first inlet,
// and where the kind asks, one more influent for each further liquid inlet;
// every outlet of the unit led off the flowsheet. A lane the choice names
// stands between the influent and the unit, at 3.
void Draw(DesktopShell& shell, Person& ui, const Kind& kind, const Choice& choice)
{
    shell.window().resize(1280, 900);
    shell.window().show();
    ui.names = "Kind " + std::to_string(kind.type);
    shell.window().fileItem(file_item::NewWorks)->trigger();
    BUILD& build = shell.works().build();
    FlowsheetWindow& flowsheet = shell.flowsheet();
    flowsheet.frame()->resize(1100, 650);
    QApplication::processEvents();
    Mouse mouse(flowsheet.canvas());
    QVERIFY(mouse.drop(*flowsheet.palette(), 0, 80, 120));
    QVERIFY2(mouse.drop(*flowsheet.palette(), kind.type, 450, 250), "not offered");
    const ProcessTypeCatalogue& catalogue = build.catalogue();
    const ProcessTypeInfo& type = catalogue[catalogue.FindProcessTypeIndex(kind.type)];
    const std::int16_t liquid = catalogue[catalogue.FindProcessTypeIndex(0)].typeOut[0];
    QVERIFY2(type.HasInlet(1) && type.typeIn[0] == liquid, "its first inlet takes no water");
    int links = 0;
    if (!choice.lane.empty()) {
        links += DrawLane(shell, ui, mouse, choice.lane);
        if (QTest::currentTestFailed())
            return;
    }
    for (int k = 1; k <= 3; ++k) {
        if (!type.HasInlet(k) || type.typeIn[static_cast<std::size_t>(k - 1)] != liquid ||
            (k > 1 && !kind.feedEveryInlet) || k == kind.recycle || (k == 1 && !choice.lane.empty()))
            continue;
        int from = 1;
        if (k > 1) {
            QVERIFY(mouse.drop(*flowsheet.palette(), 0, 80, 120 + 160 * (k - 1)));
            from = build.flowsheet().processes.count();
        }
        mouse.drag(mouse.port(build, from, 4), mouse.port(build, 2, k));
        ++links;
    }
    for (int k = 1; k <= 3; ++k)
        if (type.HasOutlet(k)) {
            const QPointF out = mouse.port(build, 2, 3 + k);
            mouse.drag(out, k == kind.recycle ? mouse.port(build, 2, k) : QPointF(out.x() + 80, 420 + 50 * k));
            ++links;
        }
    QCOMPARE(build.flowsheet().links.count(), links);
    // The model is chosen first, in the list that offers its label, as a user
    // would before typing the sizes that the model's page shows; the lane ahead
    // is chosen in the list that names the aeration tank.
    bool modelChosen = choice.model.empty();
    const std::string laneName = choice.lane.empty() ? std::string() : build.flowsheet().processes[3].name;
    std::string laneOffered;
    ui.onDialog = KindDialog(kind, choice.model, laneName, modelChosen, laneOffered);
    if (!kind.entries.empty() || kind.controlLink != 0 || !choice.model.empty()) {
        flowsheet.editor().SelectProcess(2);
        flowsheet.applyMenuState();
        ui.entries = kind.entries;
        flowsheet.inputItem(1)->trigger();
    }
    ui.onDialog = nullptr;
    QVERIFY2(modelChosen, ("its dialog offers no model '" + choice.model + "'").c_str());
    QVERIFY2(laneOffered.empty(),
             ("its aeration tanks do not name the lane '" + laneName + "': " + laneOffered).c_str());
    if (kind.set) {
        kind.set(shell, build.flowsheet().processes[2].index);
        build.works().DataChanged = true;
    }
}

// The run data a user must set before Go accepts the kind or before it lets
// any water go: a shaft's air, a wet well's pump, a batch tank's decant and
// waste; an aerated filter's air, without which its film only wears away; a CSO
// tank's upper volume, which a new run resets; and a dryer's sludge volume.
void Operate(DesktopShell& shell, int position)
{
    auto& registry = shell.works().modules().registry();
    const FlowsheetProcess& p = shell.works().build().flowsheet().processes[position];
    if (p.typeCode == CsoTankType) {
        auto* tanks = dynamic_cast<HoldingTank*>(registry.Find("CSO"));
        QVERIFY(tanks != nullptr);
        HoldingTankRecord* tank = tanks->Units().Find(p.index);
        QVERIFY(tank != nullptr);
        tank->calibration.MaxVolume = 2000;
        tank->DefaultCalibration = FlagFalse;
    } else if (p.typeCode == DeepShaftType) {
        auto* shafts = dynamic_cast<DEEPSHAFT*>(registry.Find("DEEPSHAFT"));
        QVERIFY(shafts != nullptr);
        DEEPSHAFTRecord* shaft = shafts->Units().Find(p.index);
        QVERIFY(shaft != nullptr && !shaft->operation.rows.empty());
        shaft->operation.rows[0].DowncomerAir = 600;
        shaft->operation.rows[0].RiserAir = 900;
    } else if (p.typeCode == UpflowBafType || p.typeCode == DownflowBafType) {
        // Its process air, 10 normal m3/h per m2 of its 100 m2. Its default
        // operation blows none, and the benchmark's water brings no oxygen: its
        // start film could then neither grow nor oxidise, only wear away, and
        // the biomass it sheds would leave as COD that the streams' files
        // cannot weigh against what the film held.
        auto* filters = dynamic_cast<AeratedFilter*>(registry.Find("BAF"));
        QVERIFY(filters != nullptr);
        BiofilmRecord* filter = filters->Units().Find(p.index);
        QVERIFY(filter != nullptr && !filter->operation.rows.empty());
        for (BiofilmOperationRow& row : filter->operation.rows)
            row.AirFlow = 1000;
    } else if (p.typeCode == ProcessTypeCode{1300}) {
        auto* wells = dynamic_cast<WETWELL*>(registry.Find("WETWELL"));
        QVERIFY(wells != nullptr);
        WETWELLRecord* well = wells->Units().Find(p.index);
        QVERIFY(well != nullptr && !well->operation.rows.empty());
        // The feed's own flow: once running the pump holds the well at its start
        // level, so the hourly lines weigh what it pumps.
        well->operation.rows[0].RatePump1 = 768.5833f;
        well->operation.rows[0].VolStartPump1 = 100;
        well->operation.rows[0].VolStopPump1 = 20;
    } else if (p.typeCode == ProcessTypeCode{1700}) {
        auto* sbrs = dynamic_cast<SBR*>(registry.Find("SBR"));
        QVERIFY(sbrs != nullptr);
        SBRRecord* sbr = sbrs->Units().Find(p.index);
        QVERIFY(sbr != nullptr && !sbr->operation.rows.empty());
        sbr->operation.rows[0].DecantFlow1 = sbr->operation.rows[0].DecantFlow2 = 4000;
        sbr->operation.rows[0].WasteFlow1 = sbr->operation.rows[0].WasteFlow2 = 100;
    } else if (p.typeCode == IndirectDrierType) {
        // A dryer's sludge side sized for the feed: 1000 m3 of stages, 1.3 h for
        // the benchmark's flow. On its default 1 m3 each of its 12 stages holds
        // that flow for 0.4 s, too stiff for the run's default method: the sludge
        // values wander by its tolerance (1e-3 relative, some 1e-4 in the results),
        // each element its own way, which this table cannot tell from made matter.
        // Its calibration is run data, set to its defaults by New run.
        auto* driers = dynamic_cast<IndirectDrier*>(registry.Find("IndirectDrier"));
        QVERIFY(driers != nullptr);
        IndirectDrierRecord* drier = driers->Units().Find(p.index);
        QVERIFY(drier != nullptr);
        drier->calib.Sludge = 1000;
        drier->CalibUnitDefault = FlagFalse;
    }
    shell.works().build().works().DataChanged = true;
}

void RunDrawn(DesktopShell& shell, Person& ui, const RunData& data, std::vector<std::string>& faults)
{
    BUILD& build = shell.works().build();
    // A save that fails says why: its boxes are the person's.
    ui.texts.clear();
    shell.window().fileItem(file_item::SaveWorks)->trigger();
    QVERIFY2(!build.works().DataChanged && !build.works().IsNew, ("the works was not saved: " + Told(ui)).c_str());
    shell.runs().RefreshMenus();
    ui.texts.clear();
    shell.window().fileItem(file_item::NewRun)->trigger();
    SIMULATE& sim = shell.runs().simulate();
    QVERIFY2(sim.run().IsOpen(), Told(ui).c_str());
    if (data.proposed != nullptr)
        *data.proposed = sim.run().IntegrationMethod;
    sim.run().EndTime = sim.run().StartTime + data.hours / 24;
    sim.run().RecomputeTimesteps();
    if (data.method != 0)
        sim.run().IntegrationMethod = data.method;
    if (data.relative > 0)
        sim.run().RelativeTolerance = data.relative;
    if (data.absolute > 0)
        sim.run().AbsoluteTolerance = data.absolute;
    const std::filesystem::path user = shell.context().settings().userFolder;
    WriteFeed(user / "constant.inf", data.feed);
    FlowsheetWindow& flowsheet = shell.flowsheet();
    for (int position = 1; position <= build.flowsheet().processes.count(); ++position) {
        if (build.flowsheet().processes[position].typeCode != 0)
            continue;  // the units the influents feed
        std::filesystem::path file = user / "constant.inf";
        if (const auto own = data.profiles.find(position); own != data.profiles.end()) {
            file = user / ("influent" + std::to_string(position) + ".inf");
            std::ofstream profile(file);
            own->second(profile);
        }
        flowsheet.editor().SelectProcess(position);
        flowsheet.applyMenuState();
        ui.file = file;
        flowsheet.influentInputItem(3)->trigger();
    }
    if (data.operate)
        data.operate(shell);
    build.works().DataChanged = true;
    ui.texts.clear();
    ui.answers = data.answers;
    shell.window().runButton(0)->click();
    QTRY_VERIFY_WITH_TIMEOUT(!shell.runControl().Busy(), 280000);
    if (!sim.run().IsFinished())
        faults.push_back("the run stopped after " + std::to_string(sim.run().IntervalsDone) + " of " +
                         std::to_string(sim.run().NumberOfTimesteps) + " intervals: " + Told(ui));
}

// Saved, a new run of two days on the chosen method, every influent on the
// benchmark's constant flow and the chosen load, run to its end; a run that stops short is the kind's fault.
void Run(DesktopShell& shell, Person& ui, const Kind& kind, std::vector<std::string>& faults, const Choice& choice)
{
    RunDrawn(shell, ui,
             RunData{.method = choice.method,
                     .feed = choice.feed,
                     .operate = [](DesktopShell& s) { Operate(s); },
                     .answers = kind.answers},
             faults);
}

// No concentration below zero beyond round-off (a few of the run's absolute
// tolerance, or a billionth of the line's largest value); every flowing
// liquid stream's pH strictly between 0 and 14. The first fault of each
// stream goes to the list.
void CheckStreams(DesktopShell& shell, std::vector<std::string>& faults, const std::vector<int>& positions)
{
    const Flowsheet& fs = shell.works().build().flowsheet();
    const ProcessTypeCatalogue& catalogue = shell.works().build().catalogue();
    const std::int16_t liquid = catalogue[catalogue.FindProcessTypeIndex(0)].typeOut[0];
    const double tolerance = shell.runs().simulate().run().AbsoluteTolerance;
    for (int l = 1; l <= fs.links.count(); ++l) {
        if (fs.links[l].deleted)
            continue;
        if (!positions.empty() && std::none_of(positions.begin(), positions.end(),
                                               [&](int p) { return fs.processes[p].id == fs.links[l].fromProcessId; }))
            continue;
        const std::vector<ProfileRecord> lines = LinkLines(shell, fs.links[l].id);
        const std::string link = "link " + std::to_string(fs.links[l].id) + " from outlet " +
                                 std::to_string(fs.links[l].fromProcessOutlet) + " of unit '" +
                                 fs.processes[fs.FindProcessIndex(fs.links[l].fromProcessId)].name + "'";
        if (lines.size() < 48) {
            faults.push_back(link + ": " + std::to_string(lines.size()) + " results lines");
            continue;
        }
        const auto first = [&]() -> std::string {
            for (const ProfileRecord& r : lines) {
                double largest = std::fabs(r.values.Flow);
                for (int e : Concentrations())
                    largest = std::max(largest, std::fabs(Element(r, e)));
                for (int e : Concentrations())
                    if (Element(r, e) < -std::max(5 * tolerance, 1e-9 * largest))
                        return At(link + ": element " + std::to_string(e) + " " + std::to_string(Element(r, e)),
                                  r.time);
                if (fs.links[l].streamType == liquid && r.values.Flow > 0 && !(r.values.pH > 0 && r.values.pH < 14))
                    return At(link + ": pH " + std::to_string(r.values.pH) + " at " + std::to_string(r.values.Flow) +
                                  " m3/h",
                              r.time);
            }
            return {};
        }();
        if (!first.empty())
            faults.push_back(first);
    }
}

namespace {

// A quantity a unit's balance is taken over: its sum over a line of an inlet's stream
// and of an outlet's, which differ for a converter between the determinands and the
// digestion components; the element of a film's stock that counts its change (-1:
// none); whether a unit that passes what it takes (or only its nutrients) must give it
// back at the last line.
struct Quantity {
    std::string what;
    std::function<double(const ProfileRecord&)> in, out;
    double Held::*stock = nullptr;
    bool nutrient = false;
};

std::vector<Quantity> QuantitiesOf(const Weighing& w)
{
    using Sum = std::function<double(const ProfileRecord&)>;
    std::vector<Quantity> q = {{"water", [](const ProfileRecord& r) { return Element(r, 1); },
                                [](const ProfileRecord& r) { return Element(r, 1); }}};
    const Sum digestionCod = DigestionCod;
    const Sum digestionN = [n = w.contents](const ProfileRecord& r) { return DigestionNitrogen(r, n); };
    const bool determinands = (w.in & Weighing::Determinands) && (w.out & Weighing::Determinands);
    if (determinands) {
        q.push_back({"COD", Cod, Cod, &Held::cod});
        q.push_back({"nitrogen", Nitrogen, Nitrogen, &Held::nitrogen, true});
        q.push_back({"phosphorus", Phosphorus, Phosphorus, &Held::phosphorus, true});
        q.push_back({"metal", Metal, Metal});
        if (w.solids)
            q.push_back({"solids", SolidsLoad, SolidsLoad});
    }
    if ((w.in & Weighing::Digestion) && (w.out & Weighing::Digestion)) {
        q.push_back({"digestion components' COD", digestionCod, digestionCod, &Held::digestionCod});
        q.push_back({"digestion components' nitrogen", digestionN, digestionN, &Held::digestionNitrogen});
    }
    if (w.in == Weighing::Determinands && w.out == Weighing::Digestion) {
        q.push_back({"COD into digestion components", Cod, digestionCod});
        q.push_back({"nitrogen into digestion components", Nitrogen, digestionN});
    }
    if (w.in == Weighing::Digestion && w.out == Weighing::Determinands) {
        q.push_back({"COD from digestion components", digestionCod, Cod});
        q.push_back({"nitrogen from digestion components", digestionN, Nitrogen});
    }
    return q;
}

}  // namespace

// Over the run: the water in leaves the unit, or what it keeps is within the
// volume it can hold; the COD, nitrogen, phosphorus and metal out (and what the
// weighing further names) are no more than what came in (and what it held at the
// start, where it holds matter).
void CheckBalances(DesktopShell& shell, const Kind& kind, std::vector<std::string>& faults, const Weighing& w)
{
    const Flowsheet& fs = shell.works().build().flowsheet();
    const ProcessTypeCatalogue& catalogue = shell.works().build().catalogue();
    const std::int16_t liquid = catalogue[catalogue.FindProcessTypeIndex(0)].typeOut[0];
    const auto weighed = [&](LinkId link) {
        if (link == 0)
            return false;
        for (int l = 1; l <= fs.links.count(); ++l)
            if (fs.links[l].id == link)
                return !w.liquidOnly || fs.links[l].streamType == liquid;
        return false;
    };
    std::vector<std::vector<ProfileRecord>> in, out, inFromStart, outFromStart;
    for (int k = 1; k <= 3; ++k) {
        if (const LinkId link = LinkAt(shell, w.position, -k); weighed(link) && k <= kind.balancedInlets) {
            inFromStart.push_back(LinkLines(shell, link, true));
            in.push_back(FromFirstStep(inFromStart.back()));
        }
        if (const LinkId link = LinkAt(shell, w.position, k); weighed(link)) {
            outFromStart.push_back(LinkLines(shell, link, true));
            out.push_back(FromFirstStep(outFromStart.back()));
        }
    }
    if (out.empty())
        return;  // an outlet of the works: what it takes leaves the works
    const auto total = [](const std::vector<std::vector<ProfileRecord>>& streams, const auto& sum) {
        double t = 0;
        for (const auto& lines : streams)
            t += OverRun(lines, sum);
        return t;
    };
    const auto last = [](const std::vector<std::vector<ProfileRecord>>& streams, const auto& sum) {
        double t = 0;
        for (const auto& lines : streams)
            t += lines.empty() ? 0 : sum(lines.back());
        return t;
    };
    // A unit that writes a quantity none of its feed carries may write it at round-off.
    const double water = total(in, [](const ProfileRecord& r) { return Element(r, 1); });
    for (const Quantity& q : QuantitiesOf(w)) {
        // The first line's flow held from 0 h. A unit that holds water may fill or empty
        // within that first step, which the results do not resolve: a tank that fills at
        // 0.65 h then counts as spilling all of its first hour, and from the start's line
        // at 0 h (a trapezoid) as spilling half of it. Where the unit holds water the
        // checks take whichever of the two cannot find a fault of that step alone: the
        // smaller outflow against the larger inflow for what it makes, the other way
        // round for what it keeps.
        // A dose is fed as a steady flow from 0 h.
        const double dosed = q.what == "water" ? w.waterDosed : q.what == "metal" ? w.metalDosed : 0;
        const double hours = out.front().empty() ? 0 : out.front().back().time;
        double into = total(in, q.in) + dosed * hours, outOf = total(out, q.out);
        double intoLeast = into, intoMost = into, outLeast = outOf, outMost = outOf;
        if (kind.holds > 0) {
            const double intoStart = total(inFromStart, q.in) + dosed * hours, outStart = total(outFromStart, q.out);
            intoLeast = std::min(into, intoStart), intoMost = std::max(into, intoStart);
            outLeast = std::min(outOf, outStart), outMost = std::max(outOf, outStart);
        }
        // What the unit's stock gained over the run left the water.
        if (kind.stock && q.stock != nullptr) {
            const double gained = kind.stock(shell, w.position, EndSlot, w.contents).*q.stock -
                                  kind.stock(shell, w.position, StartSlot, w.contents).*q.stock;
            qInfo("%s the unit gained: %f", q.what.c_str(), gained);
            outOf += gained;
            outLeast += gained;
            outMost += gained;
        }
        // The last line shows whether a surplus is the start's contents washed
        // out or made at every step.
        const double lastIn = last(in, q.in) + dosed, lastOut = last(out, q.out);
        const std::string text = q.what + " in " + std::to_string(into) + ", out " + std::to_string(outOf) +
                                 " (out/in - 1 = " + std::to_string(into > 0 ? outOf / into - 1 : 0.0) +
                                 "; at the last line " + std::to_string(lastIn > 0 ? lastOut / lastIn - 1 : 0.0) + ")";
        qInfo("%s", text.c_str());
        const bool isWater = q.what == "water";
        if (isWater ? outLeast > intoMost * (1 + 1e-6) || intoLeast - outMost > kind.holds + 1e-6 * intoMost
                    : outLeast > intoMost * (1 + 1e-5) + 1e-9 * water)
            faults.push_back(text);
        else if ((kind.passesAll || (kind.passesNutrients && q.nutrient)) &&
                 !(std::fabs(lastOut - lastIn) <= 1e-5 * lastIn))
            faults.push_back(text + ": it does not pass on what it takes");
    }
    if (kind.keepsInertsAndPhosphorus)
        CheckKeptAtTheLastLine(in, out, faults);
}

void CheckAgainstFirst(const std::vector<ProfileRecord>& first, const std::vector<ProfileRecord>& outlets,
                       double tolerance, int firstMethod, std::vector<std::string>& faults)
{
    std::vector<int> elements = Concentrations();
    elements.insert(elements.begin(), 1);
    for (std::size_t o = 0; o < outlets.size() && o < first.size(); ++o)
        for (int e : elements) {
            const double a = Element(first[o], e), b = Element(outlets[o], e);
            if (!(std::fabs(a - b) <= std::max(0.01 * std::max(std::fabs(a), std::fabs(b)), tolerance))) {
                faults.push_back("outlet " + std::to_string(o + 1) + " element " + std::to_string(e) + " at " +
                                 std::to_string(outlets[o].time) + " h " + std::to_string(b) + " against " +
                                 std::to_string(a) + " on method " + std::to_string(firstMethod));
                break;
            }
        }
}

}  // namespace kind_works
