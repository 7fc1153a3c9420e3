// Chains of units of different families that the table of units fed by other units does not
// draw, joined as a user joins them from the palette: two activated-sludge lanes of
// different models in series, the first's mixed liquor into the second, one settler
// returning its sludge to both through a divider; the generic and the reactive settlers at
// the end of their non-settleable fraction's range (1: nothing settles); the reactive
// settlers fed directly what is not their lane's: an influent (at that end, and fed no
// biomass, too) or another family's lane; a first-order digester as a second stage behind
// an ADM1 digester and its converter back; a humus tank behind a trickling filter on a
// COD basis; a food-waste converter fed a food waste. Each saved and run two days (the
// digester and the settlers behind another family's lane ten) through the run button at
// the new run's tolerances on methods 13 and 21 (and 7 for the reactive settlers at that
// end), then read back from the streams' results files: no value of any stream below 0,
// and every unit of the chain keeps water, COD, nitrogen, phosphorus and metal (and its
// solids where it neither grows nor digests them) within 1e-5 of what came in and what it
// holds, and a unit that holds nothing, or a settler at its steady state, hands on at the
// last line all that it is fed.
// Two lanes of one family, or a settler between them, kept them before; lanes of two
// families made nitrogen and phosphorus at every pass of their sludge between them.

#include "interface_chains.h"

#include "units/activated_sludge/activated_sludge.h"
#include "units/digestion/adm1_digester.h"
#include "units/routing/routing_modules.h"
#include "units/secondary/final_settlers.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

using namespace interface_works;

namespace {

// A unit of the chain and how it is weighed; `converter` the position of the converter
// into digestion components whose contents weigh what its streams carry of them (0: none).
struct Weighed {
    std::int16_t type;
    Weighing weighing;
    int converter = 0;
    // At the last line what leaves it is what comes in: a unit that, so set, transforms
    // and keeps nothing.
    bool passesAll = false;
    // Weighed only at the last line, on these sums of what it carries: a unit that, so set,
    // keeps them; empty: over the run as above.
    std::vector<std::pair<const char*, double (*)(const ProfileRecord&)>> lastLine{};
    // A further check of what it hands on.
    std::function<void(DesktopShell&, std::vector<std::string>&)> check{};
};

// What leaves a unit at the last line against what comes in, on each of its sums, within
// 1e-5.
void CheckLastLine(DesktopShell& shell, const Weighed& w, std::vector<std::string>& faults)
{
    for (const auto& [what, sum] : w.lastLine) {
        double in = 0, out = 0;
        for (int k = 1; k <= 3; ++k) {
            for (const auto& [port, total] : {std::pair{-k, &in}, std::pair{k, &out}})
                if (const LinkId link = LinkAt(shell, w.weighing.position, port); link != 0) {
                    const std::vector<ProfileRecord> lines = LinkLines(shell, link);
                    *total += lines.empty() ? 0 : sum(lines.back());
                }
        }
        const std::string text = std::string(what) + " at the last line in " + std::to_string(in) + ", out " +
                                 std::to_string(out) + " (out/in - 1 = " + std::to_string(in > 0 ? out / in - 1 : 0.0) +
                                 ")";
        qInfo("%s", text.c_str());
        if (!(std::fabs(out - in) <= 1e-5 * in))
            faults.push_back(text);
    }
}

// A row: its works drawn, and the units of it that are weighed.
struct Row {
    const char* name;
    std::function<std::vector<Weighed>(Drawing&, DesktopShell&)> draw;
    double hours = 48;
    std::vector<std::int16_t> methods = {13, 21};
    // The profiles of the influents at the positions named; the others read the feed.
    std::map<int, std::function<void(std::ostream&)>> profiles{};
    // The determinands of every influent that no profile names.
    std::map<int, double> feed = PhosphorusFeed();
};

// The tables' feed with no biomass: its heterotrophs (determinand 20) at none.
std::map<int, double> NoBiomassFeed()
{
    std::map<int, double> feed = PhosphorusFeed();
    feed[20] = 0;
    return feed;
}

// influent -> lane on `first` -> lane on `second` -> settler -> divider -> both lanes.
std::vector<Weighed> LanesInSeries(Drawing& d, const std::string& first, const std::string& second)
{
    const LanesInSeriesDrawn drawn = DrawLanesInSeries(d, first, second);
    const auto weighed = [](std::int16_t type, int position) {
        Weighing w;
        w.position = position;
        w.solids = !ChangesSolids(type);
        return Weighed{type, w};
    };
    return {weighed(500, drawn.one), weighed(500, drawn.two), weighed(700, drawn.settler),
            weighed(10000, drawn.divider)};
}

// IAWQ #3's default start holds no autotrophs, and behind an IAWQ #1 lane, which writes no
// alkalinity, its lane has none to nitrify with: such a pair nitrifies nothing, and keeps
// its nitrogen whatever its lanes make of it. As a user makes it nitrify, every stage of
// the IAWQ #3 lane (of 9,000 m3) starts with 200 g/m3 of autotrophs, and its feed takes a
// second influent of the same make-up, with its alkalinity, through a mixer: influent ->
// lane of 3,000 m3 on `first` -> mixer, with a second influent -> lane on `second` ->
// settler -> divider returning half to each lane. At the last line the works' effluent
// holds less than a quarter of its feed's ammonia (4.4 of 31.6 g/m3), while every unit
// keeps its nitrogen and phosphorus.
std::vector<Weighed> NitrifyingLanesInSeries(Drawing& d, const std::string& first, const std::string& second)
{
    const auto [influent, one, mixer, two, settler, divider] = DrawNitrifyingLanesInSeries(d, first, second, "9000");
    const auto weighed = [](std::int16_t type, int position) {
        Weighing w;
        w.position = position;
        w.solids = !ChangesSolids(type);
        return Weighed{type, w};
    };
    Weighed last = weighed(10000, divider);
    last.check = [influent, settler](DesktopShell& shell, std::vector<std::string>& faults) {
        const std::vector<ProfileRecord> fed = Lines(shell, influent, 1), left = Lines(shell, settler, 1);
        const double in = fed.empty() ? 0 : Element(fed.back(), 11), out = left.empty() ? 0 : Element(left.back(), 11);
        qInfo("effluent ammonia %f g/m3 of the feed's %f", out, in);
        if (!(out < 0.25 * in))
            faults.push_back("effluent ammonia " + std::to_string(out) + " g/m3 of the feed's " + std::to_string(in));
    };
    return {weighed(500, one), weighed(10400, mixer), weighed(500, two), weighed(700, settler), last};
}

// A settler's own calibration with a non-settleable fraction of 1.
void SettleNothing(DesktopShell& shell, int position)
{
    SECONDRYRecord& r = RecordAt<SECONDRY>(shell, "SECONDRY", position);
    r.CalibSwgDefault = FlagFalse;
    r.calibration.NSettlFraction = 1.0f;
}

// influent -> lane on IAWQ #2D -> generic settler whose non-settleable fraction is 1, its
// sludge back to the lane, which washes out (its settler holds what the lane held and is
// weighed by its streams alone); and a second such settler fed an influent, which at the
// last line hands on all that it is fed.
std::vector<Weighed> SettlersThatSettleNothing(Drawing& d)
{
    const auto [lane, settler] = DrawLaneAndSettler(d, "IAWQ #2D");
    d.Off(settler, 3);
    d.NextLine();
    const int fed = d.Add(0);
    const int alone = d.Settler();
    d.Join(fed, 1, alone, 1);
    for (int k = 1; k <= 3; ++k)
        d.Off(alone, k);
    // Its calibration is run data, which New run sets to its defaults.
    for (const int position : {settler, alone})
        d.operate.push_back([position](DesktopShell& shell) { SettleNothing(shell, position); });
    Weighing steady;
    steady.position = alone;
    steady.solids = true;  // at a fraction of 1 everything leaves with the water
    return {{700, steady, 0, true}};
}

// influent -> lane on `lane` -> its reactive settler on `model` (its label and number),
// whose non-settleable fraction is 1, its sludge back to the lane, which washes out; and a
// second such settler naming the lane, fed an influent directly, whose make-up is no
// lane's: at that fraction (`settlesNothing`) it hands on at the last line the water, the
// solids, the COD, the nitrogen and the phosphorus that it is fed; at its default fraction
// its layers hydrolyse solids, but fed no oxygen and no nitrate they oxidise no COD and
// release no nitrogen as gas, so it hands on the rest. Its layers settled the feed's
// organic nitrogen and phosphorus at their model's contents, whatever the feed carried:
// on ASM2d 8.9 % of the nitrogen and 2.9 % of the phosphorus went missing.
// Fed another family's lane (`from`, its label) instead, whose return sludge inlet takes
// a second influent so that the lane comes to a steady state within the run (its biomass
// washed out to what the influents bring), its outlet's oxygen, which the layers use, is
// weighed with the COD.
std::vector<Weighed> ReactiveSettlerFedDirectly(Drawing& d, DesktopShell& shell, const std::string& lane,
                                                const std::string& label, std::int16_t model, bool settlesNothing,
                                                const char* from = nullptr)
{
    const Kind& settlers = KindOfType(700);
    const DrawnUnit drawn = DrawRow(d, shell, settlers, label, model, {{ML(lane.c_str())}}).front().second;
    const int settler = drawn.unit, at = drawn.chain[1];
    const Outlet fed = from == nullptr ? Outlet{d.Add(0), 1} : d.Draw(ML(from));
    if (from != nullptr)
        d.Join(d.Add(0), 1, fed.position, 2);
    const int alone = d.AddKind(settlers, label, at);
    d.Join(fed.position, fed.port, alone, 1);
    for (int k = 1; k <= 3; ++k)
        d.Off(alone, k);
    if (settlesNothing)
        for (const int position : {settler, alone})
            d.operate.push_back([position](DesktopShell& s) { SettleNothing(s, position); });
    d.operate.push_back([alone](DesktopShell& s) {
        Operate(s, alone);
        // Half of its feed returned and 16 m3/h wasted: what it settles leaves it.
        for (auto& row : RecordAt<SECONDRY>(s, "SECONDRY", alone).operation.rows) {
            row.RASFlow = 384;
            row.WastageFlow = 16;
            row.WastagePumpRunTime = 24;
            row.WastageInterval = 24;
        }
    });
    Weighed steady{700, drawn.weighing};
    steady.weighing.position = alone;
    steady.lastLine = {{"water", [](const ProfileRecord& r) { return Element(r, 1); }},
                       {"COD less its oxygen", [](const ProfileRecord& r) { return Cod(r) - Load(r, 16); }},
                       {"nitrogen", Nitrogen},
                       {"phosphorus", Phosphorus}};
    if (settlesNothing)
        steady.lastLine.push_back({"solids", SolidsLoad});
    return {steady};
}

// The particulate COD a stream carries per gram of its volatile solids at its last line.
double CodPerVolatileSolids(const std::vector<ProfileRecord>& lines)
{
    if (lines.empty() || !(Element(lines.back(), 9) > 0))
        return 0;
    return (Element(lines.back(), 7) + Element(lines.back(), 8)) / Element(lines.back(), 9);
}

// influent -> trickling filter on ASM1 -> humus tank, on the COD basis of the filter's
// model. The tank has no states: at the last line it hands on all that it is fed, and
// its sludge carries the COD of the solids it settles, the film's shed biomass among them,
// as the feed carries it: its COD per gram of volatile solids within 10 % of the feed's.
std::vector<Weighed> HumusTankBehindAFilm(Drawing& d)
{
    const Outlet film = d.Draw(FE);
    const int humus = d.Add(400, {{2, "300"}});
    d.Join(film.position, film.port, humus, 1);
    d.Off(humus, 1);
    d.Off(humus, 2);
    Weighing w;
    w.position = humus;
    w.solids = true;
    Weighed tank{400, w, 0, true};
    tank.check = [humus](DesktopShell& shell, std::vector<std::string>& faults) {
        const double fed = CodPerVolatileSolids(Lines(shell, humus, 0));
        const double sludge = CodPerVolatileSolids(Lines(shell, humus, 2));
        qInfo("the sludge carries %f g COD a g of volatile solids, its feed %f", sludge, fed);
        if (!(std::fabs(sludge - fed) <= 0.1 * fed))
            faults.push_back("the sludge carries " + std::to_string(sludge) +
                             " g COD a g of volatile solids, its feed " + std::to_string(fed));
    };
    return {tank};
}

// A food waste as the food-waste converter reads it, 5 m3/h at 35 C: 150 g/l of
// particulate COD, 20 of soluble COD beside 5 of volatile acids, and little ammonia (0.01
// g N/l), less than the converter's default matrix takes from it for the nitrogen of its
// inerts (1.1e-5 kmol N a kg of the food's particulate COD).
void FoodWaste(std::ostream& out)
{
    out << "50\r\n";
    for (const int hours : {0, 4800})
        out << hours << ", 5, 35, 7, 150, 20, 5, 0.01, 0.05, 0.04\r\n";
}

// food-waste influent -> food-waste converter: fed what it reads, it hands on its water and
// no value below 0.
std::vector<Weighed> ConverterFedFoodWaste(Drawing& d)
{
    const int influent = d.Add(0);
    const int converter = d.Add(5900);
    d.Join(influent, 1, converter, 1);
    d.Off(converter, 1);
    Weighing w;
    w.position = converter;
    Weighed unit{5900, w};
    unit.lastLine = {{"water", [](const ProfileRecord& r) { return Element(r, 1); }}};
    // Its digestion components, in kmol or kg a m3, lie far below the round-off that the
    // streams' check allows a value in g/m3: each is held to none below 0 on every line.
    unit.check = [converter](DesktopShell& shell, std::vector<std::string>& faults) {
        for (const ProfileRecord& line : Lines(shell, converter, 1))
            for (int j = 1; j <= AdmCount; ++j)
                if (Element(line, 67 + j) < 0) {
                    faults.push_back("digestion component " + std::to_string(j) + " " +
                                     std::to_string(Element(line, 67 + j)) + " at " + std::to_string(line.time) + " h");
                    return;
                }
    };
    return {unit};
}

// primary sludge -> converter into digestion components -> ADM1 digester (its heating
// loop) -> converter back -> first-order digester.
std::vector<Weighed> DigesterBehindADigester(Drawing& d, DesktopShell& shell)
{
    const DigesterBehindADigesterDrawn drawn = DrawDigesterBehindADigester(d, shell);
    Weighing w;
    w.position = drawn.second;
    w.in = w.out = Weighing::Both;
    return {{800, w, drawn.converter}};
}

}  // namespace

class FamilyChainsTest : public QObject {
    Q_OBJECT

private slots:
    void everyUnitOfAChainAcrossFamiliesKeepsWhatItCarries_data()
    {
        QTest::addColumn<int>("row");
        for (std::size_t r = 0; r < Rows().size(); ++r)
            QTest::newRow(Rows()[r].name) << static_cast<int>(r);
    }
    void everyUnitOfAChainAcrossFamiliesKeepsWhatItCarries()
    {
        QFETCH(int, row);
        const Row& r = Rows()[static_cast<std::size_t>(row)];
        std::string all;
        for (const std::int16_t method : r.methods) {
            Session s;
            ModalAnswers modals;
            auto person = std::make_unique<Person>();
            Person& ui = *person;
            DesktopShell shell(s.where, std::move(person));
            QCOMPARE(shell.Start(""), StartupOutcome::Running);
            Drawing d(shell);
            const std::vector<Weighed> weighed = r.draw(d, shell);
            Draw(shell, ui, "Chains", d.units, d.pipes);
            if (QTest::currentTestFailed())
                return;
            const std::string unanswered = d.Unanswered();
            QVERIFY2(unanswered.empty(), unanswered.c_str());
            for (const auto& shape : d.shape)
                shape(shell);
            shell.works().build().works().DataChanged = true;
            std::vector<std::string> faults;
            RunDrawn(shell, ui,
                     RunData{.method = method,
                             .relative = 1e-3f,
                             .absolute = 1e-2f,
                             .feed = r.feed,
                             .profiles = r.profiles,
                             .operate =
                                 [&d](DesktopShell& sh) {
                                     for (const auto& operate : d.operate)
                                         operate(sh);
                                 },
                             .answers = KindOfType(weighed.front().type).answers,
                             .hours = r.hours},
                     faults);
            if (QTest::currentTestFailed())
                return;
            if (faults.empty()) {
                CheckStreams(shell, faults);
                for (const Weighed& w : weighed) {
                    Weighing weighing = w.weighing;
                    if (w.converter != 0)
                        weighing.contents = ContentsOf(shell, w.converter);
                    if (w.check)
                        w.check(shell, faults);
                    if (!w.lastLine.empty()) {
                        CheckLastLine(shell, w, faults);
                        continue;
                    }
                    Kind kind = KindOfType(w.type);
                    kind.passesAll = kind.passesAll || w.passesAll;
                    CheckBalances(shell, kind, faults, weighing);
                }
            }
            for (const std::string& text : faults)
                all += "method " + std::to_string(method) + ": " + text + "; ";
        }
        QVERIFY2(all.empty(), all.c_str());
    }

private:
    static const std::vector<Row>& Rows()
    {
        static const std::vector<Row> rows = {
            {"IAWQ #2D then IAWQ #1 on one settler",
             [](Drawing& d, DesktopShell&) { return LanesInSeries(d, "IAWQ #2D", "IAWQ #1"); }},
            {"IAWQ #1 then IAWQ #3 on one settler",
             [](Drawing& d, DesktopShell&) { return LanesInSeries(d, "IAWQ #1", "IAWQ #3"); }},
            {"IAWQ #1 then a nitrifying IAWQ #3 on one settler",
             [](Drawing& d, DesktopShell&) { return NitrifyingLanesInSeries(d, "IAWQ #1", "IAWQ #3"); }},
            {"IAWQ #3 then IAWQ #2D on one settler",
             [](Drawing& d, DesktopShell&) { return LanesInSeries(d, "IAWQ #3", "IAWQ #2D"); }},
            {"a generic settler at a non-settleable fraction of 1",
             [](Drawing& d, DesktopShell&) { return SettlersThatSettleNothing(d); }},
            // Its BOD went below 0 from the sixth day.
            {"a first-order digester behind an ADM1 digester and its converter back", DigesterBehindADigester, 240},
            // Its sludge carried 0.27 to 0.66 g COD a g of volatile solids of a feed's 1.4.
            {"a humus tank behind a trickling filter on ASM1",
             [](Drawing& d, DesktopShell&) { return HumusTankBehindAFilm(d); }},
            // Its inorganic nitrogen went below 0 on every line.
            {.name = "a food-waste converter fed a food waste low in ammonia",
             .draw = [](Drawing& d, DesktopShell&) { return ConverterFedFoodWaste(d); },
             .profiles = {{1, FoodWaste}}},
            {"an ASM1 reactive settler at a non-settleable fraction of 1",
             [](Drawing& d, DesktopShell& shell) {
                 return ReactiveSettlerFedDirectly(d, shell, "IAWQ #1", "ASM1", 17, true);
             },
             48,
             {7, 13, 21}},
            {"an ASM2d reactive settler at a non-settleable fraction of 1",
             [](Drawing& d, DesktopShell& shell) {
                 return ReactiveSettlerFedDirectly(d, shell, "IAWQ #2D", "ASM2d", 18, true);
             },
             48,
             {7, 13, 21}},
            {"an ASM2w reactive settler at a non-settleable fraction of 1",
             [](Drawing& d, DesktopShell& shell) {
                 return ReactiveSettlerFedDirectly(d, shell, "IAWQ #2W", "ASM2w", 19, true);
             },
             48,
             {7, 13, 21}},
            {"an ASM3 reactive settler at a non-settleable fraction of 1",
             [](Drawing& d, DesktopShell& shell) {
                 return ReactiveSettlerFedDirectly(d, shell, "IAWQ #3", "ASM3", 20, true);
             },
             48,
             {7, 13, 21}},
            // Its tracer of what does not settle was the biomass: fed none, it handed on none
            // of its feed's solids.
            {.name = "an ASM1 reactive settler at a non-settleable fraction of 1 fed no biomass",
             .draw =
                 [](Drawing& d, DesktopShell& shell) {
                     return ReactiveSettlerFedDirectly(d, shell, "IAWQ #1", "ASM1", 17, true);
                 },
             .feed = NoBiomassFeed()},
            {"an ASM2d reactive settler fed an influent directly",
             [](Drawing& d, DesktopShell& shell) {
                 return ReactiveSettlerFedDirectly(d, shell, "IAWQ #2D", "ASM2d", 18, false);
             }},
            {"an ASM2w reactive settler fed an influent directly",
             [](Drawing& d, DesktopShell& shell) {
                 return ReactiveSettlerFedDirectly(d, shell, "IAWQ #2W", "ASM2w", 19, false);
             }},
            {"an ASM3 reactive settler fed an influent directly",
             [](Drawing& d, DesktopShell& shell) {
                 return ReactiveSettlerFedDirectly(d, shell, "IAWQ #3", "ASM3", 20, false);
             }},
            {"an ASM2d reactive settler fed an IAWQ #1 lane's mixed liquor",
             [](Drawing& d, DesktopShell& shell) {
                 return ReactiveSettlerFedDirectly(d, shell, "IAWQ #2D", "ASM2d", 18, false, "IAWQ #1");
             },
             240},
            {"an ASM2w reactive settler fed an IAWQ #1 lane's mixed liquor",
             [](Drawing& d, DesktopShell& shell) {
                 return ReactiveSettlerFedDirectly(d, shell, "IAWQ #2W", "ASM2w", 19, false, "IAWQ #1");
             },
             240},
            {"an ASM3 reactive settler fed an IAWQ #1 lane's mixed liquor",
             [](Drawing& d, DesktopShell& shell) {
                 return ReactiveSettlerFedDirectly(d, shell, "IAWQ #3", "ASM3", 20, false, "IAWQ #1");
             },
             240},
            {"an ASM1 reactive settler fed an IAWQ #2D lane's mixed liquor",
             [](Drawing& d, DesktopShell& shell) {
                 return ReactiveSettlerFedDirectly(d, shell, "IAWQ #1", "ASM1", 17, false, "IAWQ #2D");
             },
             240},
            {"an ASM3 reactive settler fed an IAWQ #2D lane's mixed liquor",
             [](Drawing& d, DesktopShell& shell) {
                 return ReactiveSettlerFedDirectly(d, shell, "IAWQ #3", "ASM3", 20, false, "IAWQ #2D");
             },
             240},
        };
        return rows;
    }
};

QTEST_MAIN(FamilyChainsTest)
#include "family_chains_test.moc"
