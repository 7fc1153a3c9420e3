// Every model code of every kind the palette draws that water can feed, fed not by an
// influent but by what another family's unit hands on, as a user joins them: a primary
// tank's effluent or sludge; the mixed liquor of an activated-sludge lane on IAWQ #1,
// IAWQ #2D or IAWQ #3, or its settler's sludge, the IAWQ #2D lane's also dosed with a
// metal salt; a trickling filter's effluent; an ADM1 digester's sludge and the
// converter's output from it, or into it. Each feed is drawn from an influent of its own
// on the benchmark's constant influent with phosphorus, each unit with its kind's sizes
// of the table of every kind (kind_works.h), its model chosen in its dialog, and where
// a user closes the loop the loop closed: a lane's or a ditch's settler returning its
// sludge, a shaft's humus tank, a settler's return to the lane it settles. Saved, a new
// run of two days, run through the run button at the new run's tolerances (1e-3
// relative, 1e-2 absolute) on methods 13 and 21, and on 7 where the new run proposes it,
// then read back from the streams' results files:
//
// - no value of any stream of the row's chain below zero beyond round-off, every flowing
//   liquid stream's pH strictly between 0 and 14;
// - the unit's water balances, and its COD, nitrogen, phosphorus (its metal phosphate's
//   among it) and metal out over the run are no more than what came in and what it
//   holds, within 1e-5, and its suspended solids where it neither grows nor
//   precipitates them; a converter between the determinands and the digestion
//   components is weighed by the one set in against the other out, and a unit fed the
//   digestion components by both (kind_works.cpp weighs every table's rows alike);
// - its outlets at 48 h on every method within 1 % of method 13's.
//
// A lane's or a ditch's works serves the rows of what closes its loop too: its settler,
// and the dosed tank ahead of it, each fed that model's mixed liquor. Independent chains
// are not drawn into one works: there every chain's switches and stiffness set every
// chain's steps, and four intermittent-decant tanks side by side took 35 s, one alone
// under 1 s. A row whose fault is known is pending: it is skipped, naming the fault,
// until the mark is lifted as its mend lands (VELDA_INTERFACE_PENDING set runs the
// pending rows too, to check a mend). The rows are split by kind:
// VELDA_INTERFACE_KINDS lists the type codes (or "type/model") whose rows run, so that
// the parts run side by side; without it every row runs.

#include "interface_chains.h"

#include <algorithm>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

using namespace interface_works;

namespace {

// The interfaces each kind's models meet: what a user joins to it.
std::vector<Setting> SettingsOf(std::int16_t type, const std::string& label)
{
    const std::vector<Setting> mixedLiquors = {{{ML("IAWQ #1")}}, {{ML("IAWQ #2D")}}, {{ML("IAWQ #3")}}, {{DML}}};
    const std::vector<Setting> sludges = {
        {{PS}}, {{SS("IAWQ #1")}}, {{SS("IAWQ #2D")}}, {{SS("IAWQ #3")}}, {{DSS}}, {{DS}}, {{CO}}};
    const std::vector<Setting> routed = {{{DSS}}, {{CO}}};
    switch (type) {
    case 500:
    case 600: return {{{PE}, After::Settler}, {{PE}, After::DosedSettler}};
    case 2700: return {{{PE}, After::HumusTank}};
    case 700: {
        const std::string lane = LaneAhead(type, label);
        if (lane == "IAWQ #2D")
            return {{{ML("IAWQ #2D")}}, {{DML}}};
        if (!lane.empty())
            return {{{Feed{Source::MixedLiquor, lane}}}};
        return mixedLiquors;
    }
    case 750: return mixedLiquors;
    case 2300: return {{{ML("IAWQ #1")}}, {{ML("IAWQ #2D")}}, {{ML("IAWQ #3")}}, {{PE}}};
    case 2400: return {{{PE}}, {{ML("IAWQ #2D")}}};
    case 2750: return {{{ML("IAWQ #1")}}};
    case 400:
    case 250:
    case 4300: return {{{FE}}};
    case 260: return {{{SS("IAWQ #2D")}}};
    case 200: return {{{DSS}}};
    case 4800:
    case 4900:
    case 5900: return {{{PS}}};
    case 1500:
    case 4200:
    case 4700:
    case 5100:
    case 5500: return {{{FE}}, {{PE}}};
    case 5000: return {{{PS}}, {{DSS}}};
    case 5700:
    case 1600: return sludges;
    case 3400: return {{{DSS}}, {{DS}}};
    case 800: return {{{PS}}, {{SS("IAWQ #2D")}}, {{DSS}}};
    case 900: return {{{PS}}, {{DSS}}};
    case 860: return {{{PS}}, {{SS("IAWQ #1")}}, {{SS("IAWQ #2D")}}, {{SS("IAWQ #3")}}, {{DSS}}, {{SS("ASAL1")}}};
    case 850: return {{{Feed{Source::DigesterFeed}}}, {{Feed{Source::DigesterFeed, "IAWQ #2D"}}}};
    case 870: return {{{DS}}};
    case 10400: return {{{DSS, CO}}};
    case 10500: return {{{DSS, CO, PE}}};
    case 10425: return {{{DSS, DSS}}};
    case 2100:
    case 2200: return {{{DS}}};
    case 1800:
    case 5200:
    case 5600:
    case 6100:
    case 6200:
    case 10000:
    case 10050:
    case 10100:
    case 10150:
    case 10200:
    case 10300:
    case 10600:
    case 10650:
    case 10700:
    case 10800:
    case 10900:
    case 11000: return routed;
    default: return {{{PE}}};  // the film units, the batch, cyclic and storage tanks
    }
}
// The rows whose fault is known, by row name, each with the fault: skipped until the
// mark is lifted as its mend lands.
const std::map<std::string, const char*>& Pending()
{
    static const std::map<std::string, const char*> pending;
    return pending;
}
// A row of the table: a kind's model in one of its interfaces, and the row whose works
// holds it (its own index, or that of the lane or ditch whose loop it closes).
struct Row {
    std::size_t kind;
    std::int16_t model;
    std::string label;  // empty for a kind of one model
    std::size_t setting;
    std::string name;
    std::size_t works = 0;
    Part part = Part::Unit;
};

// The kind a row's unit is weighed as.
const Kind& KindOf(const Row& row) { return ReceivingKinds()[row.kind]; }

// What a works' runs found of each of its rows, by row name.
using Findings = std::map<std::string, std::vector<std::string>>;

// A works drawn for its row, saved and run on each method; its rows' chains and units
// (the row's and those of the rows that close its loop) read back.
void RunWorks(const std::vector<Row>& rows, Findings& found)
{
    std::map<std::string, std::vector<ProfileRecord>> first;
    std::int16_t proposed = 0;
    std::vector<std::int16_t> methods = {13, 21};
    for (std::size_t m = 0; m < methods.size(); ++m) {
        const std::int16_t method = methods[m];
        const std::string trace = "method " + std::to_string(method) + ": ";
        Session s;
        ModalAnswers modals;
        auto person = std::make_unique<Person>();
        Person& ui = *person;
        DesktopShell shell(s.where, std::move(person));
        QCOMPARE(shell.Start(""), StartupOutcome::Running);
        Drawing d(shell);
        const Row& unit = rows.front();
        const Kind& kind = KindOf(unit);
        const std::vector<std::pair<Part, DrawnUnit>> parts =
            DrawRow(d, shell, kind, unit.label, unit.model, SettingsOf(kind.type, unit.label)[unit.setting]);
        std::vector<DrawnUnit> drawn;
        for (const Row& row : rows)
            for (const auto& [part, at] : parts)
                if (part == row.part)
                    drawn.push_back(at);
        const std::vector<int> answers = KindOf(rows.front()).answers;
        Draw(shell, ui, "Interfaces", d.units, d.pipes);
        if (QTest::currentTestFailed())
            return;
        const std::string unanswered = d.Unanswered();
        QVERIFY2(unanswered.empty(), unanswered.c_str());
        for (const auto& shape : d.shape)
            shape(shell);
        shell.works().build().works().DataChanged = true;
        std::vector<std::string> stopped;
        RunDrawn(shell, ui,
                 RunData{.method = method,
                         .relative = 1e-3f,
                         .absolute = 1e-2f,
                         .operate =
                             [&d](DesktopShell& sh) {
                                 for (const auto& operate : d.operate)
                                     operate(sh);
                             },
                         .answers = answers,
                         .proposed = &proposed},
                 stopped);
        if (QTest::currentTestFailed())
            return;
        if (m == 0 && proposed == 7)
            methods.push_back(7);
        for (std::size_t r = 0; r < rows.size() && r < drawn.size(); ++r) {
            std::vector<std::string> faults = stopped;
            const Kind& kind = KindOf(rows[r]);
            if (faults.empty()) {
                qInfo("%s, %s", rows[r].name.c_str(), trace.c_str());
                Weighing w = drawn[r].weighing;
                if (drawn[r].converter != 0)
                    w.contents = ContentsOf(shell, drawn[r].converter);
                CheckStreams(shell, faults, drawn[r].chain);
                CheckBalances(shell, kind, faults, w);
                std::vector<ProfileRecord> outlets;
                for (int k = 1; k <= 3; ++k)
                    if (const LinkId link = LinkAt(shell, drawn[r].unit, k); link != 0) {
                        const std::vector<ProfileRecord> lines = LinkLines(shell, link);
                        outlets.push_back(lines.empty() ? ProfileRecord{} : lines.back());
                    }
                if (m == 0)
                    first[rows[r].name] = outlets;
                else
                    CheckAgainstFirst(first[rows[r].name], outlets, 1e-2, methods[0], faults);
            }
            for (const std::string& text : faults)
                found[rows[r].name].push_back(trace + text);
        }
    }
}

// The table's rows: every model of every receiving kind in each of its interfaces, those
// of the kinds listed where a list is given.
std::vector<Row> Table(DesktopShell& shell)
{
    const char* only = std::getenv("VELDA_INTERFACE_KINDS");
    std::vector<Row> rows;
    const std::vector<Kind>& kinds = ReceivingKinds();
    for (std::size_t k = 0; k < kinds.size(); ++k) {
        std::vector<std::pair<std::int16_t, std::string>> models =
            kinds[k].type == 850 ? DigesterForms : ModelsOf(shell, kinds[k].type);
        const bool chosen = models.size() > 1 && kinds[k].type != 850;
        if (models.empty())
            models.emplace_back(0, "");
        for (const auto& [model, label] : models) {
            if (only != nullptr && !Listed(only, kinds[k].type, model))
                continue;
            const std::vector<Setting> settings = SettingsOf(kinds[k].type, label);
            for (std::size_t s = 0; s < settings.size(); ++s) {
                const std::string unit =
                    std::to_string(kinds[k].type) + " model " + std::to_string(model) + " (" + label + ")";
                const std::size_t works = rows.size();
                rows.push_back(
                    {k, model, chosen ? label : std::string(), s, unit + " fed " + NameOf(settings[s]), works});
                // The settler and the dosed tank that close a lane's or a ditch's loop are
                // rows of their own, fed its mixed liquor.
                const auto closing = [&](std::int16_t type, const std::string& as, Part part) {
                    const auto at =
                        std::find_if(kinds.begin(), kinds.end(), [type](const Kind& c) { return c.type == type; });
                    rows.push_back({static_cast<std::size_t>(at - kinds.begin()),
                                    0,
                                    {},
                                    s,
                                    as + " fed the mixed liquor of " + unit + " fed " + NameOf(settings[s].feeds[0]),
                                    works,
                                    part});
                };
                if (settings[s].after == After::DosedSettler) {
                    closing(2300, "2300 model 1 (IAWQ #2) dosed", Part::DosedTank);
                    closing(700, "700 model 10 (Generic), behind a dosed tank,", Part::Settler);
                } else if (settings[s].after == After::Settler) {
                    closing(700, "700 model 10 (Generic)", Part::Settler);
                }
            }
        }
    }
    return rows;
}

}  // namespace

class InterfaceWorksTest : public QObject {
    Q_OBJECT

    std::vector<Row> rows_;

private slots:
    void everyCodeFedByAnotherFamilysOutletMakesNothingAndGoesBelowNothing_data()
    {
        QTest::addColumn<int>("row");
        if (rows_.empty()) {
            Session s;
            ModalAnswers modals;
            DesktopShell shell(s.where, std::make_unique<Person>());
            QCOMPARE(shell.Start(""), StartupOutcome::Running);
            rows_ = Table(shell);
        }
        for (std::size_t r = 0; r < rows_.size(); ++r)
            QTest::newRow(rows_[r].name.c_str()) << static_cast<int>(r);
    }
    void everyCodeFedByAnotherFamilysOutletMakesNothingAndGoesBelowNothing()
    {
        QFETCH(int, row);
        const Row& r = rows_[static_cast<std::size_t>(row)];
        if (const auto pending = Pending().find(r.name);
            pending != Pending().end() && std::getenv("VELDA_INTERFACE_PENDING") == nullptr)
            QSKIP((std::string("pending: ") + pending->second).c_str());
        // A row's works is run once for every row it holds.
        static std::map<std::size_t, Findings> runs;
        if (!runs.contains(r.works)) {
            std::vector<Row> works;
            for (const Row& other : rows_)
                if (other.works == r.works)
                    works.push_back(other);
            RunWorks(works, runs[r.works]);
            if (QTest::currentTestFailed())
                return;
        }
        const std::vector<std::string>& found = runs[r.works][r.name];
        std::string all;
        for (const std::string& text : found)
            all += text + "; ";
        QVERIFY2(all.empty(), all.c_str());
    }
};

QTEST_MAIN(InterfaceWorksTest)
#include "interface_works_test.moc"
