// Works of units of different families joined in series, and a unit at the end of its
// range, drawn from the palette, saved and run 100 days through the run button as a user
// runs them: on the method the new run proposes and on methods 13 and 21, each at the new
// run's tolerances and at 1e-6. Read back from the results files: no value of any stream
// or unit below 0, every unit keeps water, COD, nitrogen, phosphorus and metal over the
// run (and the solids where it neither grows nor digests them), and over the last 240 h,
// where the works has settled:
// - two activated-sludge lanes of different models, the first's mixed liquor into the
//   second and one settler returning its sludge to both, keep the works' phosphorus
//   within 1e-3 as lanes of one model do, and keep no more of its nitrogen than lanes of
//   the model that keeps the more (the lanes of two models made 5.9 times the
//   phosphorus, and 1.6 times the nitrogen, where the second wrote its inerts' nitrogen
//   and phosphorus at its own content);
// - a lane's settler whose non-settleable fraction is 1 hands on all the solids, COD,
//   nitrogen and phosphorus it is fed within 1e-5, on the generic model and on version
//   3 (the generic one lost every solid, version 3 a quarter of the phosphorus, and
//   version 3's results file showed a layer's volatile solids at -6,586 mg/l);
// - a first-order digester behind an ADM1 digester and its converter back writes no BOD
//   below 0 (it went below 0 from the sixth day, to -2,635 g/m3).

#include "interface_chains.h"

#include "units/activated_sludge/activated_sludge.h"
#include "units/digestion/adm1_digester.h"
#include "units/routing/routing_modules.h"
#include "units/secondary/final_settlers.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

using namespace interface_works;

namespace {

constexpr double kDays = 100, kSettled = 240;

// A unit of a works and how its balances are weighed; `converter` the position of the
// converter into digestion components whose contents weigh what its streams carry of
// them (0: none); `settled` whether, once the works has settled, what leaves it is what
// comes in; `overRun` whether its balances are weighed over the whole run.
struct Weighed {
    std::int16_t type;
    Weighing weighing;
    int converter = 0;
    bool settled = false;
    bool overRun = true;
};

using Sum = std::function<double(const ProfileRecord&)>;

// The mean of a sum over a stream's results lines of the last 240 h.
double Settled(const std::vector<ProfileRecord>& lines, const Sum& of)
{
    if (lines.empty())
        return 0;
    const double from = lines.back().time - kSettled;
    double total = 0;
    int n = 0;
    for (const ProfileRecord& r : lines)
        if (r.time > from)
            total += of(r), ++n;
    return n > 0 ? total / n : 0;
}

// The works' out/in of a quantity once settled: what leaves by the pipes led off the
// flowsheet against what its influents bring.
double WorksOutOverIn(DesktopShell& shell, const Sum& of)
{
    const Flowsheet& fs = shell.works().build().flowsheet();
    double in = 0, out = 0;
    for (int l = 1; l <= fs.links.count(); ++l) {
        const auto& link = fs.links[l];
        if (link.deleted)
            continue;
        const auto& from = fs.processes[fs.FindProcessIndex(link.fromProcessId)];
        if (from.typeCode == ProcessTypeCode{0})
            in += Settled(LinkLines(shell, link.id), of);
        if (link.toProcessId == 0)
            out += Settled(LinkLines(shell, link.id), of);
    }
    return in > 0 ? out / in : 0;
}

// The ammonia (g N/m3) of what leaves the works and of what comes in, each its flows'
// mean over the last 240 h.
std::pair<double, double> EffluentAmmonia(DesktopShell& shell)
{
    const Flowsheet& fs = shell.works().build().flowsheet();
    double ammonia[2] = {}, water[2] = {};
    for (int l = 1; l <= fs.links.count(); ++l) {
        const auto& link = fs.links[l];
        if (link.deleted)
            continue;
        const auto& from = fs.processes[fs.FindProcessIndex(link.fromProcessId)];
        for (const int k : {0, 1})
            if (k == 0 ? link.toProcessId == 0 : from.typeCode == ProcessTypeCode{0}) {
                const std::vector<ProfileRecord> lines = LinkLines(shell, link.id);
                ammonia[k] += Settled(lines, [](const ProfileRecord& r) { return Load(r, VELDA_SR_SOL_NH3); });
                water[k] += Settled(lines, [](const ProfileRecord& r) { return Element(r, 1); });
            }
    }
    return {water[0] > 0 ? ammonia[0] / water[0] : 0, water[1] > 0 ? ammonia[1] / water[1] : 0};
}

const std::vector<std::pair<const char*, Sum>>& Quantities()
{
    static const std::vector<std::pair<const char*, Sum>> all = {
        {"solids", SolidsLoad}, {"COD", Cod}, {"nitrogen", Nitrogen}, {"phosphorus", Phosphorus}};
    return all;
}

// Once the works has settled, what leaves the unit at a position is what comes in.
void CheckSettledThrough(DesktopShell& shell, int position, std::vector<std::string>& faults)
{
    for (const auto& [what, of] : Quantities()) {
        double in = 0, out = 0;
        for (int k = 1; k <= 3; ++k) {
            in += Settled(LinkLines(shell, LinkAt(shell, position, -k)), of);
            out += Settled(LinkLines(shell, LinkAt(shell, position, k)), of);
        }
        qInfo("unit %d %s out/in %.7f", position, what, in > 0 ? out / in : 0.0);
        if (!(std::fabs(out - in) <= 1e-5 * in))
            faults.push_back(std::string("unit ") + std::to_string(position) + " " + what + " out/in " +
                             std::to_string(out / in) + " over the last 240 h");
    }
}

// No value of a unit's results file below 0 beyond round-off, but the files' "no value"
// (-1) and a column that holds an hour (the ADM1 digester's start of its last cleaning of
// its heat exchanger, which may lie before the run).
void CheckUnitFiles(DesktopShell& shell, std::vector<std::string>& faults)
{
    const std::filesystem::path user = shell.context().settings().userFolder;
    std::string prefix =
        StreamResultsFileName(shell.works().build().works().ID, shell.runs().simulate().run().ID, LinkId{1});
    prefix.resize(prefix.size() - std::string("001.fl5").size());
    const double tolerance = shell.runs().simulate().run().AbsoluteTolerance;
    const std::map<std::string, std::set<std::size_t>> hours = {{".ADM", {53}}};
    for (const auto& entry : std::filesystem::directory_iterator(user)) {
        // A run's files keep their temporary names until it is saved.
        std::filesystem::path shown = entry.path().filename();
        if (shown.extension() == ".part")
            shown.replace_extension();
        const std::string name = shown.string(), extension = shown.extension().string();
        if (name.rfind(prefix, 0) != 0 || extension == ".fl5")
            continue;
        const auto skip = hours.find(extension);
        std::ifstream file(entry.path());
        std::string line;
        bool found = false;
        while (!found && std::getline(file, line)) {
            std::stringstream fields(line);
            std::string field;
            std::vector<double> values;
            while (std::getline(fields, field, ','))
                values.push_back(std::strtod(field.c_str(), nullptr));
            for (std::size_t c = 1; c < values.size() && !found; ++c) {
                if (values[c] >= -5 * tolerance || values[c] == -1 ||
                    (skip != hours.end() && skip->second.count(c) != 0))
                    continue;
                faults.push_back(name + " column " + std::to_string(c + 1) + ": " + std::to_string(values[c]) + " at " +
                                 std::to_string(values[0]) + " h");
                found = true;
            }
        }
    }
}

// A run's method and tolerances; method 0: the one the new run proposes.
struct Solver {
    std::int16_t method;
    float relative, absolute;
};

std::string NameOf(const Solver& s)
{
    return "method " + std::to_string(s.method) + " at " + std::to_string(s.relative) + "/" +
           std::to_string(s.absolute);
}

// What a run of a works measured: its faults, the works' out/in of nitrogen and
// phosphorus once settled, and the method the new run proposed.
struct Measured {
    std::vector<std::string> faults;
    double nitrogen = 0, phosphorus = 0;
    // The ammonia (g N/m3) of what leaves the works and of what comes in once settled.
    std::pair<double, double> ammonia{};
    std::int16_t proposed = 0;
};

using DrawWorks = std::function<std::vector<Weighed>(Drawing&, DesktopShell&)>;

// Draws a works, saves it, runs it 100 days as the solver asks on every influent's `feed`
// and weighs it.
Measured Run(const DrawWorks& draw, const Solver& solver, const std::map<int, double>& feed = PhosphorusFeed())
{
    Measured m;
    Session s;
    ModalAnswers modals;
    auto person = std::make_unique<Person>();
    Person& ui = *person;
    DesktopShell shell(s.where, std::move(person));
    if (shell.Start("") != StartupOutcome::Running) {
        m.faults.push_back("the program did not start");
        return m;
    }
    Drawing d(shell);
    const std::vector<Weighed> weighed = draw(d, shell);
    Draw(shell, ui, "Series", d.units, d.pipes);
    if (const std::string unanswered = d.Unanswered(); !unanswered.empty() || QTest::currentTestFailed()) {
        m.faults.push_back("not drawn: " + unanswered);
        return m;
    }
    for (const auto& shape : d.shape)
        shape(shell);
    shell.works().build().works().DataChanged = true;
    RunDrawn(shell, ui,
             RunData{.method = solver.method,
                     .relative = solver.relative,
                     .absolute = solver.absolute,
                     .feed = feed,
                     .operate =
                         [&d](DesktopShell& sh) {
                             for (const auto& operate : d.operate)
                                 operate(sh);
                         },
                     .answers = KindOfType(weighed.front().type).answers,
                     .hours = kDays * 24,
                     .proposed = &m.proposed},
             m.faults);
    if (!m.faults.empty() || QTest::currentTestFailed())
        return m;
    CheckStreams(shell, m.faults);
    CheckUnitFiles(shell, m.faults);
    for (const Weighed& w : weighed) {
        Weighing weighing = w.weighing;
        if (w.converter != 0)
            weighing.contents = ContentsOf(shell, w.converter);
        if (w.overRun)
            CheckBalances(shell, KindOfType(w.type), m.faults, weighing);
        if (w.settled)
            CheckSettledThrough(shell, weighing.position, m.faults);
    }
    m.nitrogen = WorksOutOverIn(shell, Nitrogen);
    m.phosphorus = WorksOutOverIn(shell, Phosphorus);
    m.ammonia = EffluentAmmonia(shell);
    qInfo("%s: the works' nitrogen out/in %.6f, phosphorus %.6f", NameOf(solver).c_str(), m.nitrogen, m.phosphorus);
    return m;
}

// The settings a works is run on: the new run's method and tolerances, then methods 13
// and 21 where the new run proposes neither, each at the new run's tolerances and at 1e-6.
template <class Each>
void OnEverySolver(const Each& each)
{
    std::int16_t proposed = 0;
    for (const std::int16_t method : {std::int16_t{0}, std::int16_t{13}, std::int16_t{21}}) {
        if (method != 0 && method == proposed)
            continue;
        for (const auto& [relative, absolute] : {std::pair{1e-3f, 1e-2f}, std::pair{1e-6f, 1e-6f}})
            proposed = each(Solver{method, relative, absolute});
    }
}

// influent -> lane of 3,000 m3 on `first` -> its mixed liquor into a lane of 3,000 m3 on
// `second` -> generic settler -> two-way divider returning half to each lane.
DrawWorks LanesInSeries(const std::string& first, const std::string& second)
{
    return [first, second](Drawing& d, DesktopShell&) {
        const LanesInSeriesDrawn drawn = DrawLanesInSeries(d, first, second);
        const auto weighed = [](std::int16_t type, int position) {
            Weighing w;
            w.position = position;
            w.solids = !ChangesSolids(type);
            return Weighed{type, w};
        };
        return std::vector<Weighed>{weighed(500, drawn.one), weighed(500, drawn.two), weighed(700, drawn.settler),
                                    weighed(10000, drawn.divider)};
    };
}

// Lanes on `first` then `second` against lanes on either alone: the works' phosphorus
// out/in within 1e-3 of what lanes of one model give, and its nitrogen no higher than
// lanes of the model that keeps the more of it give.
void CheckLanesAgainstOneModel(const std::string& first, const std::string& second)
{
    std::string all;
    OnEverySolver([&](const Solver& solver) {
        const Measured both = Run(LanesInSeries(first, second), solver);
        const Measured one = Run(LanesInSeries(first, first), solver);
        const Measured other = Run(LanesInSeries(second, second), solver);
        const std::string at = NameOf(solver) + ": ";
        for (const Measured* m : {&both, &one, &other})
            for (const std::string& text : m->faults)
                all += at + text + "; ";
        for (const Measured* alone : {&one, &other})
            if (!(std::fabs(both.phosphorus - alone->phosphorus) <= 1e-3))
                all += at + "phosphorus out/in " + std::to_string(both.phosphorus) + " against " +
                       std::to_string(alone->phosphorus) + " of one model; ";
        if (!(both.nitrogen <= std::max(one.nitrogen, other.nitrogen) + 1e-3))
            all += at + "nitrogen out/in " + std::to_string(both.nitrogen) + " against " +
                   std::to_string(one.nitrogen) + " and " + std::to_string(other.nitrogen) + " of one model; ";
        return both.proposed;
    });
    QVERIFY2(all.empty(), all.c_str());
}

// IAWQ #3's default start holds no autotrophs, and a lane behind an IAWQ #1 lane, which
// writes no alkalinity, has none to nitrify with: such a pair nitrifies nothing. As a user
// makes it nitrify: every stage of an IAWQ #3 lane starts with 200 g/m3 of autotrophs, the
// second lane on IAWQ #3 holds 15,000 m3 (the sludge age its autotrophs need beside an
// IAWQ #1 lane, which grows none of its own), and its feed takes a second influent (of the
// same make-up, with 30 mol/m3 of alkalinity, which its nitrification uses) through a
// mixer. influent -> lane on `first` -> mixer, with a second influent -> lane on `second`
// -> settler -> divider returning half to each lane.
constexpr double kAlkalinity = 30;  // mol/m3
DrawWorks NitrifyingLanesInSeries(const std::string& first, const std::string& second)
{
    return [first, second](Drawing& d, DesktopShell&) {
        const auto [influent, one, mixer, two, settler, divider] =
            DrawNitrifyingLanesInSeries(d, first, second, second == "IAWQ #3" ? "15000" : "3000");
        const auto weighed = [](std::int16_t type, int position) {
            Weighing w;
            w.position = position;
            w.solids = !ChangesSolids(type);
            return Weighed{type, w};
        };
        return std::vector<Weighed>{weighed(500, one), weighed(10400, mixer), weighed(500, two), weighed(700, settler),
                                    weighed(10000, divider)};
    };
}

// An IAWQ #1 lane then a nitrifying IAWQ #3 lane against lanes on either alone, drawn and
// fed alike: the IAWQ #3 lane nitrifies (the works' effluent ammonia below a quarter of its
// feed's: 7.1 of 31.6 g/m3), and the works' phosphorus out/in lies within 1e-3 of what
// lanes of one model give, its nitrogen no higher than lanes of the model that keeps the
// more of it give (0.897 against 0.995 and 0.913).
void CheckNitrifyingPairAgainstOneModel(const std::string& first, const std::string& second)
{
    std::map<int, double> feed = PhosphorusFeed();
    feed[VELDA_SR_ALKALINITY - 3] = kAlkalinity;  // determinand k is element k + 3
    std::string all;
    OnEverySolver([&](const Solver& solver) {
        const Measured both = Run(NitrifyingLanesInSeries(first, second), solver, feed);
        const Measured one = Run(NitrifyingLanesInSeries(first, first), solver, feed);
        const Measured other = Run(NitrifyingLanesInSeries(second, second), solver, feed);
        const std::string at = NameOf(solver) + ": ";
        for (const Measured* m : {&both, &one, &other})
            for (const std::string& text : m->faults)
                all += at + text + "; ";
        for (const Measured* m : {&both, &one, &other})
            qInfo("%seffluent ammonia %.4f g/m3 of the feed's %.4f", at.c_str(), m->ammonia.first, m->ammonia.second);
        if (!(both.ammonia.first < 0.25 * both.ammonia.second))
            all += at + "effluent ammonia " + std::to_string(both.ammonia.first) + " of the feed's " +
                   std::to_string(both.ammonia.second) + "; ";
        for (const Measured* alone : {&one, &other})
            if (!(std::fabs(both.phosphorus - alone->phosphorus) <= 1e-3))
                all += at + "phosphorus out/in " + std::to_string(both.phosphorus) + " against " +
                       std::to_string(alone->phosphorus) + " of one model; ";
        if (!(both.nitrogen <= std::max(one.nitrogen, other.nitrogen) + 1e-3))
            all += at + "nitrogen out/in " + std::to_string(both.nitrogen) + " against " +
                   std::to_string(one.nitrogen) + " and " + std::to_string(other.nitrogen) + " of one model; ";
        return both.proposed;
    });
    QVERIFY2(all.empty(), all.c_str());
}

// influent -> lane of 3,000 m3 on IAWQ #2D -> settler on the model named whose
// non-settleable fraction is 1, its sludge back to the lane, which washes out.
DrawWorks SettlerThatSettlesNothing(const std::string& model)
{
    return [model](Drawing& d, DesktopShell&) {
        const auto [lane, settler] = DrawLaneAndSettler(d, "IAWQ #2D", model);
        d.Off(settler, 3);
        // The calibration is run data: set after New run, which gives it its defaults.
        d.operate.push_back([settler](DesktopShell& shell) {
            SECONDRYRecord& r = RecordAt<SECONDRY>(shell, "SECONDRY", settler);
            r.CalibSwgDefault = FlagFalse;
            r.calibration.NSettlFraction = 1.0f;
        });
        Weighing onLane, onSettler;
        onLane.position = lane;
        onSettler.position = settler;
        onSettler.solids = true;  // at a fraction of 1 everything leaves with the water
        // Its layers hold each particulate as it came, so it keeps them over the run while
        // the lane washes out, and once its feed has settled hands them all on. Its
        // non-settleable solids had taken its feed's make-up of the moment: it wrote up to
        // 0.2 % more COD over the run than it was fed.
        return std::vector<Weighed>{{500, onLane}, {700, onSettler, 0, true}};
    };
}

// primary sludge -> converter into digestion components -> ADM1 digester of 3,400 m3
// (its heating loop) -> converter back -> first-order digester.
std::vector<Weighed> DigesterBehindADigester(Drawing& d, DesktopShell& shell)
{
    const DigesterBehindADigesterDrawn drawn = DrawDigesterBehindADigester(d, shell);
    Weighing w;
    w.position = drawn.second;
    w.in = w.out = Weighing::Both;
    return {{800, w, drawn.converter}};
}

// influent -> lane on IAWQ #3 -> settler returning its sludge; its waste sludge ->
// converter into digestion components -> food-waste converter -> ADM1 digester (its
// heating loop) -> converter back.
void FoodWasteConverterBehindAConverter(Drawing& d, int& converter, int& foodWaste)
{
    const auto [lane, settler] = DrawLaneAndSettler(d, "IAWQ #3");
    converter = d.Add(860);
    d.Join(settler, 3, converter, 1);
    foodWaste = d.Add(5900);
    d.Join(converter, 1, foodWaste, 1);
    const int digester = d.Add(850);
    d.shape.push_back([digester](DesktopShell& shell) { RecordAt<ADM1>(shell, "ADM1", digester).SludgeVolume = 3400; });
    d.Join(foodWaste, 1, digester, 1);
    d.Join(digester, 2, digester, 2);
    d.Off(digester, 3);
    const int back = d.Add(870);
    d.Join(digester, 1, back, 1);
    d.Off(back, 1);
}

}  // namespace

class SeriesWorksTest : public QObject {
    Q_OBJECT

private slots:
    void iawq2dThenIawq1OnOneSettler() { CheckLanesAgainstOneModel("IAWQ #2D", "IAWQ #1"); }
    void iawq1ThenIawq3OnOneSettler() { CheckLanesAgainstOneModel("IAWQ #1", "IAWQ #3"); }
    void iawq1ThenANitrifyingIawq3OnOneSettler() { CheckNitrifyingPairAgainstOneModel("IAWQ #1", "IAWQ #3"); }

    void settlersThatSettleNothingHandOnAllTheyAreFed_data()
    {
        QTest::addColumn<QString>("model");
        QTest::newRow("generic") << "Generic";
        QTest::newRow("version 3") << "Version 3";
    }
    void settlersThatSettleNothingHandOnAllTheyAreFed()
    {
        QFETCH(QString, model);
        std::string all;
        // Methods 13 and 21 and RKC, which the new run proposes for a lane and its settler.
        OnEverySolver([&](const Solver& solver) {
            const Measured m = Run(SettlerThatSettlesNothing(model.toStdString()), solver);
            for (const std::string& text : m.faults)
                all += NameOf(solver) + ": " + text + "; ";
            return m.proposed;
        });
        QVERIFY2(all.empty(), all.c_str());
    }

    // Go refuses a food-waste converter behind the converter into digestion components,
    // which it would misread as food waste, naming both units: it handed on 0.2 % of the
    // COD it was fed, its inorganic nitrogen below 0.
    void foodWasteConverterBehindAConverterIsRefusedAtGo()
    {
        Session s;
        ModalAnswers modals;
        auto person = std::make_unique<Person>();
        Person& ui = *person;
        DesktopShell shell(s.where, std::move(person));
        QCOMPARE(shell.Start(""), StartupOutcome::Running);
        Drawing d(shell);
        int converter = 0, foodWaste = 0;
        FoodWasteConverterBehindAConverter(d, converter, foodWaste);
        Draw(shell, ui, "Food waste", d.units, d.pipes);
        if (QTest::currentTestFailed())
            return;
        const std::string unanswered = d.Unanswered();
        QVERIFY2(unanswered.empty(), unanswered.c_str());
        for (const auto& shape : d.shape)
            shape(shell);
        shell.works().build().works().DataChanged = true;
        shell.window().fileItem(file_item::SaveWorks)->trigger();
        QVERIFY2(!shell.works().build().works().DataChanged, Told(ui).c_str());
        shell.runs().RefreshMenus();
        ui.texts.clear();
        // New run refuses it as Go does; where it opens the run, Go is pressed.
        shell.window().fileItem(file_item::NewRun)->trigger();
        SIMULATE& sim = shell.runs().simulate();
        if (sim.run().IsOpen()) {
            for (const auto& operate : d.operate)
                operate(shell);
            shell.window().runButton(0)->click();
            QTRY_VERIFY_WITH_TIMEOUT(!shell.runControl().Busy(), 60000);
            QVERIFY2(!sim.run().IsFinished(), "the run was made");
        }
        const Flowsheet& fs = shell.works().build().flowsheet();
        const std::string told = Told(ui);
        qInfo("%s", told.c_str());
        const std::string named =
            "'" + fs.processes[foodWaste].name + "' is fed by '" + fs.processes[converter].name + "'";
        QVERIFY2(told.find(named) != std::string::npos, told.c_str());
    }

    void firstOrderDigesterBehindAnAdm1Digester()
    {
        std::string all;
        OnEverySolver([&](const Solver& solver) {
            const Measured m = Run(DigesterBehindADigester, solver);
            for (const std::string& text : m.faults)
                all += NameOf(solver) + ": " + text + "; ";
            return m.proposed;
        });
        QVERIFY2(all.empty(), all.c_str());
    }
};

QTEST_MAIN(SeriesWorksTest)
#include "series_works_test.moc"
