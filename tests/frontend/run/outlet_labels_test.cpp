// Every unit kind that splits its feed into a solids and a liquid outlet, made
// as the palette makes it, its ports joined as the flowsheet joins them and run
// for a day through the built engine on a held feed: the port whose name (the
// flowsheet's hover text, from the shipped dialog database) says sludge, float,
// cake or backwash carries the solids, the port that says effluent, decant,
// filtrate or supernatant carries the liquid. An outlet left unconnected is
// refused by the start check and moves no other outlet's stream.

#include "frontend/run/engine_pass_fixture.h"
#include "frontend/works/works_test_support.h"

#include "dialogs/dialog_reader.h"
#include "flowsheet/unit_switchboard.h"
#include "run/check_places.h"
#include "run/engine_library.h"
#include "shell/works_database.h"
#include "units/framework/built_modules.h"
#include "works/connection_binding.h"
#include "works/flowsheet_lists.h"
#include "works/process_types.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace velda::frontend::testing {
namespace {

enum class Carries { Solids, Liquid, Other };

Carries CarriesOf(const std::string& portName)
{
    static const std::set<std::string> solids = {
        "Sludge", "Float", "Humus sludge", "Return sludge", "Waste sludge", "Thickened sludge", "Cake", "Backwash"};
    static const std::set<std::string> liquid = {"Effluent", "Decant", "Filtrate", "Supernatant"};
    if (solids.count(portName) != 0)
        return Carries::Solids;
    if (liquid.count(portName) != 0)
        return Carries::Liquid;
    return Carries::Other;
}

// What a port carried over the day: its volume and its mass of suspended
// solids.
struct PortDay {
    std::string name;
    LinkId link = NoLink;
    double volume = 0, solids = 0;
    double Concentration() const { return volume > 0 ? solids / volume : 0; }
};

// The held feed with the soluble BOD and ammonia of a settled sewage.
FeedArrays HeldFeed()
{
    FeedArrays feeds = HeldFeedOfStream1(100);
    feeds.influentData[VELDA_SR_SOL_BOD - 1] = 20;
    feeds.influentData[VELDA_SR_SOL_NH3 - 1] = 5;
    return feeds;
}

// What the person enters in each kind's dialogs for the start check: a tank
// sized for the feed, by the fields' prompts.
const std::map<std::int16_t, std::map<std::string, DialogValue>>& Entries()
{
    static const std::map<std::int16_t, std::map<std::string, DialogValue>> entries = {
        {200, {{"Volume", 1000}, {"Surface area", 300}}},
        {250,
         {{"Volume", 200},
          {"Surface area", 50},
          {"Length of plate stack", 5},
          {"Area of one plate", 2},
          {"Plate length", 2},
          {"Plate submergence", 0.5},
          {"Plate spacing", 0.05},
          {"Plate angle", 60}}},
        {260, {{"Volume", 200}, {"Depth", 3}}},
        {400, {{"Surface area", 300}}},
        {700,
         {{"Model", "Generic"},
          {"Surface area", 300},
          {"Depth", 4},
          {"Feed depth", 2},
          {"Return sludge flow", 50},
          {"Wastage flow", 5}}},
        {750,
         {{"Surface area", 300},
          {"Depth", 4},
          {"Side-water depth", 4},
          {"Feed depth", 2},
          {"Return sludge flow", 50},
          {"Wastage flow", 5}}},
        {1700,
         {{"Maximum volume", 1000},
          {"Minimum volume", 500},
          {"Surface area", 250},
          {"Volume", 600},
          {"Decant flow, decant phase", 500},
          {"Waste flow, waste phase", 20}}},
        {2000,
         {{"Maximum volume", 1000},
          {"Minimum volume", 500},
          {"Surface area", 250},
          {"Volume", 600},
          {"Decant flow", 500},
          {"Waste flow", 20}}},
        {2050,
         {{"Top water level", 5},
          {"Bottom water level", 4},
          {"Storm water level", 5},
          {"Base length", 40},
          {"Base width", 25},
          {"Weir length", 2},
          {"Volume", 4000},
          {"MLSS", 3000},
          {"Temperature", 15},
          {"Waste flow", 20},
          {"Mixed-liquor flow", 50}}},
        {2400, {{"Plan area", 300}, {"Depth", 4}, {"Sludge take-off height", 0.5}, {"Desludge rate", 2}}},
        {4100, {{"Volume", 1000}, {"Surface area", 300}}},
        {4300, {{"Volume", 50}, {"Surface area", 20}, {"Backwash flow fraction", 0.05}, {"TSS recovery", 0.9}}},
    };
    return entries;
}

constexpr LinkId FeedLink = 11;
LinkId OutletLink(int connector) { return static_cast<LinkId>(20 + connector); }

class OutletLabels : public ::testing::Test {
protected:
    void SetUp() override
    {
        db = std::make_unique<SQLite::Database>(MakeWorksDatabase(folder.path()).string(), SQLite::OPEN_READWRITE);
        dialogs = DialogDatabase::Open(BuiltProgramFolder() / "DIALOG.MDB");
        dialogs->OpenCursors();
        SQLite::Database shipped((BuiltProgramFolder() / "DIALOG.MDB").string(), SQLite::OPEN_READONLY);
        catalogue.LoadProcessTypes(shipped);
        const char* engineFolder = std::getenv("VELDA_TEST_ENGINE_DIR");
        library = std::make_unique<EngineLibrary>(
            std::vector{engineFolder != nullptr ? std::filesystem::path(engineFolder) : std::filesystem::path()});
        std::string failure;
        ASSERT_TRUE(library->Bind(failure)) << failure;
    }

    // The entries of one dialog (or grid row) whose prompts, without their units, the person answers.
    bool Answer(const std::string& title, const DialogItems& items, DialogValues& values, bool shown)
    {
        bool changed = false;
        for (std::size_t i = 0; i < items.size() && i < values.size(); ++i) {
            if (shown)
                shownPrompts << title << " | " << items[i].Prompt << " = " << values[i].text() << "\n";
            if (const auto a = answers.find(items[i].Prompt.substr(0, items[i].Prompt.find(" (")));
                a != answers.end()) {
                values[i] = a->second;
                changed = true;
            }
        }
        return changed;
    }

    UnitServices Services(PassWorld& w)
    {
        UnitServices s = StandInServices();
        s.worksDatabase = [this]() -> SQLite::Database& { return *db; };
        s.readDialogItems = [this](std::int16_t owner, std::int16_t number, DialogItems& items) {
            return ReadDialogItems(*dialogs, owner, number, items);
        };
        // The person fills the fields the start check needs by their prompts, once per dialog.
        s.showDialog = [this](const std::string& title, const DialogItems& items, DialogValues& values, std::int16_t,
                              std::int16_t, std::int16_t, bool) -> std::int16_t {
            return answered.insert(title).second && Answer(title, items, values, true) ? 1 : 0;
        };
        s.showGrid = [this](const std::string& title, const DialogItems& items, std::vector<std::string>&,
                            DialogTable& table, std::int16_t, bool) -> std::int16_t {
            if (!answered.insert(title).second)
                return 0;
            bool changed = false;
            for (DialogValues& row : table)
                changed = Answer(title, items, row, &row == &table.front()) || changed;
            return changed ? 1 : 0;
        };
        s.elapsedHours = [&w] { return w.run.ElapsedHours; };
        s.linkFlow = [&w](LinkId link) {
            float flow = 0;
            return w.streams.GetLinkFlow(link, CurrentValues, flow) == 0 ? static_cast<double>(flow) : 0.0;
        };
        s.linkValues = [&w](LinkId link) { return w.streams.LinkValues(link); };
        s.solidsRatios = [&w] { return std::make_pair(w.run.BODOfVolatileSolids, w.run.BODOfBiomass); };
        // The batch tanks size their layers by the engine's own tank geometry.
        using Geometry = double (*)(double*, double*, double*, double*, double*);
        auto geometry = [this](const char* name) {
            std::string missing;
            return reinterpret_cast<Geometry>(library->Export(name, missing));
        };
        s.tankVolume = [volume = geometry("VOLUME1")](double l, double b, double shape, double slope, double depth) {
            return volume(&l, &b, &shape, &slope, &depth);
        };
        s.tankDepth = [depth = geometry("IDEADEPTH")](double l, double b, double shape, double slope, double v) {
            return depth(&l, &b, &shape, &slope, &v);
        };
        return s;
    }

    // The type's new unit on the palette's defaults with its feed and the given
    // outlets joined, run for a day; what each joined outlet carried, or a
    // failure that names the step. With slots, the start check's verdict and
    // the streams of the unit's outlets 1 to 3 as its process record hands
    // them to the engine, instead of the run.
    // With place, a refusal stops nothing: the line below the start check's
    // message goes to place (the unit on the flowsheet as drawn, every port
    // joined when drawnInFull, none otherwise, its links as its record holds
    // them), and the day runs as though the check had passed.
    std::vector<PortDay> RunADay(std::int16_t code, const std::set<int>& joined, std::string& failure,
                                 MessageNumber* verdict = nullptr, std::array<std::int32_t, 3>* slots = nullptr,
                                 std::string* place = nullptr, bool drawnInFull = false)
    {
        PassWorld w(library.get());
        RegisterBuiltModules(w.registry, Services(w));
        UnitSwitchboard board(w.registry);
        answered.clear();
        const auto entered = Entries().find(code);
        answers = entered != Entries().end() ? entered->second : std::map<std::string, DialogValue>();
        shownPrompts.str("");
        UnitId id = 0;
        std::string name;
        if (!board.NewUnit(code, 1, id, name, 0)) {
            failure = "no new unit";
            return {};
        }
        unitName = name;
        UnitModule* module = w.registry.FindByTypeCode(code);
        if (module->Offers(UnitRole::EditStaticData))
            module->EditStaticData(id, name);
        if (module->Offers(UnitRole::EditOperation))
            module->EditOperation(id);
        if (module->Offers(UnitRole::EditInitial))
            module->EditInitial(id);
        const LinkArgumentLayout* layout = LinkArgumentsOf(code);
        const ProcessTypeInfo& type = catalogue[catalogue.FindProcessTypeIndex(code)];
        std::vector<LinkId> links(layout->connectors.size(), NoLink);
        std::vector<PortDay> ports;
        for (std::size_t i = 0; i < links.size(); ++i) {
            const int connector = layout->connectors[i];
            if (connector == 1)
                links[i] = FeedLink;
            if (connector >= 4 && joined.count(connector) != 0) {
                links[i] = OutletLink(connector);
                ports.push_back({type.nameOut[static_cast<std::size_t>(connector - 4)], links[i]});
            }
        }
        module->SetLinks(id, links);
        const MessageNumber refused = module->CheckConnections();
        if (verdict != nullptr)
            *verdict = refused;
        if (place != nullptr) {
            const Flowsheet drawn = Drawn(code, id, name, drawnInFull);
            if (refused != 0)
                *place = CheckFindingPlace(drawn, catalogue, w.registry, layout->module, refused);
            // The engine's refusal of a start is told as the program tells it.
            w.services.unlinkedPort = [this, &w, drawn] { return UnlinkedPortPlace(drawn, catalogue, w.registry); };
            w.dll = std::make_unique<DLL>(w.run, *library, w.registry, w.ambient, w.streams, w.services);
        }
        if (refused != 0 && slots == nullptr && place == nullptr) {
            failure = "start check " + std::to_string(refused) + " \"" + module->CheckFindingPlace(refused) + "\"\n" +
                      shownPrompts.str();
            return {};
        }
        w.streams.AdoptLinks(Links({Link(FeedLink), Link(OutletLink(4)), Link(OutletLink(5)), Link(OutletLink(6))}));
        w.streams.ResetRunData();
        w.feeds = HeldFeed();
        w.NewRun();
        if (slots != nullptr) {
            if (MessageNumber status = w.dll->BuildEngineArrays()) {
                failure = "registration " + std::to_string(status);
                return {};
            }
            std::int32_t feed = 0;
            w.streams.FindStreamOfLink(FeedLink, feed);
            for (const ProcessRecord& r : w.dll->Arrays().processTable)
                if (r.field(process_field::FirstInlet) == feed)
                    for (int k = 0; k < 3; ++k)
                        (*slots)[static_cast<std::size_t>(k)] = r.field(process_field::FirstOutlet + k);
            return ports;
        }
        for (int step = 0; step < 96; ++step) {
            if (MessageNumber status = w.Step()) {
                failure = "interval " + std::to_string(step) + ": " + std::to_string(status) + " " +
                          w.dll->StatusDetail() + " " + library->Messages();
                return {};
            }
            w.dll->CopyBackStreams();
            for (PortDay& p : ports) {
                std::int32_t stream = 0;
                w.streams.FindStreamOfLink(p.link, stream);
                const double flow = w.dll->Streams().Value(stream, VELDA_SR_FLOW);
                const double solids =
                    w.dll->Streams().Value(stream, VELDA_SR_VOL_S) + w.dll->Streams().Value(stream, VELDA_SR_NON_VOL_S);
                p.volume += flow * 0.25;
                p.solids += flow * 0.25 * solids;
            }
        }
        return ports;
    }

    // The flowsheet of the unit alone, as process 1: every port joined to a
    // link of its own when inFull, none otherwise.
    Flowsheet Drawn(std::int16_t code, UnitId id, const std::string& name, bool inFull) const
    {
        Flowsheet fs;
        FlowsheetProcess process;
        process.id = 1;
        process.typeCode = code;
        process.index = static_cast<std::int16_t>(id);
        process.name = name;
        fs.processes.append(process);
        const ProcessTypeInfo& type = catalogue[catalogue.FindProcessTypeIndex(code)];
        for (int k = 1; inFull && k <= 3; ++k) {
            if (type.HasInlet(k))
                fs.links.append({.id = static_cast<std::int16_t>(fs.links.count() + 1),
                                 .toProcessId = 1,
                                 .toProcessInlet = static_cast<std::int16_t>(k)});
            if (type.HasOutlet(k))
                fs.links.append({.id = static_cast<std::int16_t>(fs.links.count() + 1),
                                 .fromProcessId = 1,
                                 .fromProcessOutlet = static_cast<std::int16_t>(k)});
        }
        return fs;
    }

    // The catalogue's types with at least one solids and one liquid outlet, with
    // their outlet connectors.
    std::vector<std::pair<std::int16_t, std::set<int>>> Kinds() const
    {
        std::vector<std::pair<std::int16_t, std::set<int>>> kinds;
        for (int position = 1; position <= catalogue.count(); ++position) {
            const ProcessTypeInfo& type = catalogue[position];
            std::set<int> outlets;
            std::set<Carries> carried;
            for (int k = 1; k <= 3; ++k)
                if (type.HasOutlet(k)) {
                    outlets.insert(k + 3);
                    carried.insert(CarriesOf(type.nameOut[static_cast<std::size_t>(k - 1)]));
                }
            if (carried.count(Carries::Solids) != 0 && carried.count(Carries::Liquid) != 0)
                kinds.emplace_back(type.typeCode, outlets);
        }
        return kinds;
    }

    // Where the solids went against the ports' names: empty when every named
    // solids port is the richer one.
    static std::string Disagreements(std::int16_t code, const std::vector<PortDay>& ports)
    {
        std::ostringstream out;
        for (const PortDay& s : ports)
            for (const PortDay& l : ports)
                if (CarriesOf(s.name) == Carries::Solids && CarriesOf(l.name) == Carries::Liquid &&
                    !(s.volume > 0 && l.volume > 0 && s.Concentration() > l.Concentration()))
                    out << code << ": \"" << s.name << "\" " << s.volume << " m3 at " << s.Concentration()
                        << " mg/l against \"" << l.name << "\" " << l.volume << " m3 at " << l.Concentration()
                        << " mg/l\n";
        return out.str();
    }

    TempFolder folder;
    std::unique_ptr<SQLite::Database> db;
    std::unique_ptr<DialogDatabase> dialogs;
    ProcessTypeCatalogue catalogue;
    std::unique_ptr<EngineLibrary> library;
    std::map<std::string, DialogValue> answers;
    std::set<std::string> answered;
    std::ostringstream shownPrompts;
    std::string unitName;  // of the last unit made
};

TEST_F(OutletLabels, EverySolidsPortCarriesMoreSolidsThanTheLiquidPortOfItsUnit)
{
    std::set<std::int16_t> codes;
    std::ostringstream wrong;
    for (const auto& [code, outlets] : Kinds()) {
        codes.insert(code);
        std::string failure;
        const std::vector<PortDay> ports = RunADay(code, outlets, failure);
        if (!failure.empty())
            wrong << code << ": " << failure << "\n";
        else
            wrong << Disagreements(code, ports);
    }
    EXPECT_EQ(wrong.str(), "");
    // The kinds the catalogue names so: settlers, flotation, filters, the sludge
    // units and the batch tanks.
    EXPECT_EQ(codes,
              (std::set<std::int16_t>{200, 250, 260, 400, 700, 750, 1600, 1700, 2000, 2050, 2400, 4100, 4300, 5700}));
}

// The start check refuses every one of these kinds with an outlet unconnected;
// the engine passes below it must still keep each joined outlet in its place,
// never packing the joined ones into the gap: what is left of a solids port
// stays richer, and of a liquid port leaner, than the ports of the other side
// when all are joined.
// No outlet of these kinds may be left unconnected: the start check refuses
// the unit. Below that check the process record still keeps every joined
// outlet's stream in its own slot, never packing the others into the gap, so
// that no pass can hand a liquid outlet the solids.
TEST_F(OutletLabels, AnOutletLeftUnconnectedMovesNoOtherOutletsStream)
{
    std::ostringstream wrong;
    int checked = 0;
    for (const auto& [code, outlets] : Kinds()) {
        std::string failure;
        MessageNumber verdict = 0;
        std::array<std::int32_t, 3> all{};
        RunADay(code, outlets, failure, &verdict, &all);
        ASSERT_EQ(failure, "") << code;
        ASSERT_EQ(verdict, 0) << code;
        for (int left : outlets) {
            std::set<int> joined = outlets;
            joined.erase(left);
            std::array<std::int32_t, 3> slots{};
            RunADay(code, joined, failure, &verdict, &slots);
            ++checked;
            if (verdict == 0)
                wrong << code << " without connector " << left << ": the start check passes\n";
            if (!failure.empty()) {
                wrong << code << " without connector " << left << ": " << failure << "\n";
                continue;
            }
            // The streams in the order adopted: the feed's 1, then connectors 4 to 6.
            const std::int32_t gone = left - 2;
            for (std::size_t k = 0; k < slots.size(); ++k) {
                const std::int32_t expected = all[k] == gone ? 0 : all[k];
                if (slots[k] != expected)
                    wrong << code << " without connector " << left << ": outlet " << k + 1 << " holds stream "
                          << slots[k] << ", not " << expected << "\n";
            }
        }
    }
    EXPECT_EQ(wrong.str(), "");
    EXPECT_EQ(checked, 34);
}

// A unit whose outlet has no link is refused, whether or not the flowsheet
// draws a link there: the first message names the unit as the flowsheet shows
// it and the outlet its record lacks. Run past that check, the engine's first
// interval names them too, never a want of memory.
TEST_F(OutletLabels, AnOutletWithoutALinkIsNamedWithItsUnitAtTheStartAndAtTheFirstInterval)
{
    std::ostringstream wrong;
    std::set<std::string> ranWithout;
    int checked = 0;
    for (const auto& [code, outlets] : Kinds()) {
        const ProcessTypeInfo& type = catalogue[catalogue.FindProcessTypeIndex(code)];
        for (int left : outlets) {
            std::set<int> joined = outlets;
            joined.erase(left);
            const std::string outlet = "outlet '" + type.nameOut[static_cast<std::size_t>(left - 4)] + "'";
            for (const bool drawnInFull : {false, true}) {
                std::string failure, place;
                MessageNumber verdict = 0;
                RunADay(code, joined, failure, &verdict, nullptr, &place, drawnInFull);
                ++checked;
                const std::string unit = "Unit '" + unitName + "', ";
                const std::string said =
                    std::to_string(code) + " without " + outlet + (drawnInFull ? ", drawn in full" : "") + ": ";
                if (verdict == 0)
                    wrong << said << "the start check passes\n";
                else if (place != unit + outlet + " has no stream.")
                    wrong << said << "start check " << verdict << " \"" << place << "\"\n";
                if (drawnInFull)
                    continue;
                if (failure.empty())
                    ranWithout.insert(std::to_string(code) + " " + outlet);
                else if (failure.find(": " + std::to_string(StreamNotFound) + " " + unit + outlet) == std::string::npos)
                    wrong << said << failure << "\n";
            }
        }
    }
    EXPECT_EQ(wrong.str(), "");
    EXPECT_EQ(checked, 68);
    // Only a sand filter runs without its bypass: the engine passes no flow to it.
    EXPECT_EQ(ranWithout, std::set<std::string>{"4300 outlet 'Bypass'"});
}

}  // namespace
}  // namespace velda::frontend::testing
