// Every model code of every kind the palette draws that water can feed: each
// model its unit module offers, chosen in the unit's dialog, in the kind's small
// works of the table of every kind (kind_works.h), behind an activated-sludge
// lane where the model reads the sludge of one (LaneAhead), every other value its
// default and its rates on, run two days through the run button at the new
// run's tolerances. Read back from the streams' results files, on each method:
//
// - no concentration of any stream below zero beyond round-off, every flowing
//   liquid stream's pH strictly between 0 and 14;
// - the water balances, and the COD, nitrogen and phosphorus that leave the
//   unit over the run are no more than what came in, within 1e-5: what a model
//   knowingly takes from the water (COD respired, nitrate reduced to nitrogen
//   gas, phosphorus or solids stored in its sludge or film, precipitated by a
//   dose) is counted as the table of every kind counts it, as out below in,
//   and where the kind passes or keeps a quantity the last line must give it
//   back within 1e-5 (see kind_works.cpp);
// - the outlets at 48 h on the other methods are within 1 % of method 7's, each
//   element, or within the run's absolute tolerance where that is the larger.
//
// Two feeds, each on methods 7, 13 and 21: the benchmark's constant influent
// with phosphorus, and the same with 10 g/m3 of particulate inert nitrogen. The rows
// are split by palette family: the family's head type in VELDA_CODE_FAMILY
// gives its rows alone, and a list of type codes in VELDA_CODE_KINDS only those
// kinds' rows, or with "/model" one model's (the slow film kinds split so), so
// that the parts run side by side; without either every row runs. A code whose
// fault is known is expected to fail, with what the table measured of it, until
// its mend lands. Each row's log names what its kind knowingly takes from the
// water, which its balances count as out below in.

#include "kind_works.h"

#include <cmath>
#include <cstdlib>
#include <map>
#include <set>
#include <sstream>
#include <tuple>

using namespace kind_works;

namespace {

struct Feed {
    const char* name;
    std::map<int, double> determinands;
};

// The methods every row runs on, each feed alike; the first is the one the others are
// held against.
constexpr std::int16_t kMethods[] = {7, 13, 21};

// The feeds of every row.
const std::vector<Feed>& Feeds()
{
    static const std::vector<Feed> feeds = [] {
        std::map<int, double> inertN = PhosphorusFeed();
        inertN[40] = 10;
        return std::vector<Feed>{{"phosphorus", PhosphorusFeed()}, {"inert N", inertN}};
    }();
    return feeds;
}

// The faults the table knows of, by kind, model and feed, with what it measured:
// the balances over the run in g (out/in over the run and at 48 h), the first
// concentration below zero of each method, the first outlet element of a method
// more than 1 % off method 7's. Each row is expected to fail until its mend lands.
const std::map<std::tuple<int, int, std::string>, const char*>& KnownFaults()
{
    static const std::map<std::tuple<int, int, std::string>, const char*> faults = {};
    return faults;
}

// What the models of a kind knowingly take from the water or put in, which its
// balances count as out below in; a kind not named takes nothing but what it
// settles or holds.
const char* Takes(std::int16_t type)
{
    static const char* const film =
        "its film respires COD, nitrifies, reduces nitrate to nitrogen gas and keeps what it grows";
    static const char* const sludge =
        "its sludge respires COD, reduces nitrate to nitrogen gas and keeps phosphorus and what it grows";
    static const std::map<int, const char*> takes = {
        {300, film},
        {2800, film},
        {2900, film},
        {3000, film},
        {3100, film},
        {3200, film},
        {500, sludge},
        {600, sludge},
        {1700, sludge},
        {2000, sludge},
        {2050, sludge},
        {2700, sludge},
        {700, "its reactive models' blanket respires COD and reduces nitrate to nitrogen gas"},
        {3050, "its oxygen is respired with COD"},
        {2300, "its dose precipitates phosphate into its sludge"},
        {2400, "its dose precipitates phosphate into its sludge"},
        {800, "its digestion gives COD off as gas"},
        {900, "it oxidises COD and nitrogen and keeps its inerts and phosphorus"},
        {5000, "its treatment breaks down COD"},
        {1500, "its disinfection oxidises what its dose meets"},
        {4200, "its chlorine oxidises what its dose meets"},
        {4300, "its beds keep the solids they take until washed"},
    };
    const auto t = takes.find(type);
    return t != takes.end() ? t->second : "nothing beyond what it settles, holds or separates";
}

// The palette family of a kind: the head type of its category.
int FamilyOf(std::int16_t type)
{
    for (const PaletteCategory& c : PaletteCategories())
        if (std::find(c.types.begin(), c.types.end(), type) != c.types.end())
            return c.head;
    return -1;
}

// The last line of every stream that leaves the unit.
std::vector<ProfileRecord> Outlets(DesktopShell& shell)
{
    std::vector<ProfileRecord> last;
    for (int k = 1; k <= 3; ++k)
        if (const LinkId link = LinkAt(shell, 2, k); link != 0) {
            const std::vector<ProfileRecord> lines = LinkLines(shell, link);
            last.push_back(lines.empty() ? ProfileRecord{} : lines.back());
        }
    return last;
}

}  // namespace

class EveryCodeWorksTest : public QObject {
    Q_OBJECT

private slots:
    void everyCodeRunsTwoDaysOnEveryMethodAndMakesNoMatter_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("model");
        QTest::addColumn<QString>("label");
        QTest::addColumn<int>("feed");
        const char* family = std::getenv("VELDA_CODE_FAMILY");
        const char* only = std::getenv("VELDA_CODE_KINDS");
        Session s;
        ModalAnswers modals;
        DesktopShell shell(s.where, std::make_unique<Person>());
        QCOMPARE(shell.Start(""), StartupOutcome::Running);
        const std::vector<Kind> kinds = Kinds();
        for (std::size_t k = 0; k < kinds.size(); ++k) {
            if (family != nullptr && FamilyOf(kinds[k].type) != std::atoi(family))
                continue;
            std::vector<std::pair<std::int16_t, std::string>> models = ModelsOf(shell, kinds[k].type);
            if (models.empty())
                models.emplace_back(0, "");  // a kind of one model: its default
            // A kind of one model offers no list to choose it from: it is its default.
            const bool chosen = models.size() > 1;
            for (const auto& [model, label] : models)
                for (std::size_t f = 0; f < Feeds().size() && (only == nullptr || Listed(only, kinds[k].type, model));
                     ++f)
                    QTest::newRow((std::to_string(kinds[k].type) + " model " + std::to_string(model) + " (" + label +
                                   "), " + Feeds()[f].name)
                                      .c_str())
                        << static_cast<int>(k) << static_cast<int>(model)
                        << QString::fromStdString(chosen ? label : std::string()) << static_cast<int>(f);
        }
    }
    void everyCodeRunsTwoDaysOnEveryMethodAndMakesNoMatter()
    {
        QFETCH(int, row);
        QFETCH(int, model);
        QFETCH(QString, label);
        QFETCH(int, feed);
        const Kind kind = Kinds()[static_cast<std::size_t>(row)];
        const Feed& f = Feeds()[static_cast<std::size_t>(feed)];
        qInfo("kind %d takes: %s", kind.type, Takes(kind.type));
        std::vector<std::string> faults;
        std::vector<ProfileRecord> first;
        for (const std::int16_t method : kMethods) {
            const std::string trace = "method " + std::to_string(method) + ": ";
            Session s;
            ModalAnswers modals;
            auto person = std::make_unique<Person>();
            Person& ui = *person;
            DesktopShell shell(s.where, std::move(person));
            QCOMPARE(shell.Start(""), StartupOutcome::Running);
            const Choice choice{.model = label.toStdString(),
                                .method = method,
                                .feed = f.determinands,
                                .lane = LaneAhead(kind.type, label.toStdString())};
            // An entry of the kind's that names one of its models (the settler's "Generic")
            // gives way to the model the row chooses: typed after the choice, it put every
            // row of the kind back on that one model.
            Kind drawn = kind;
            if (!label.isEmpty()) {
                const auto models = ModelsOf(shell, kind.type);
                std::erase_if(drawn.entries, [&models](const std::pair<int, std::string>& e) {
                    return std::any_of(models.begin(), models.end(),
                                       [&e](const auto& m) { return m.second == e.second; });
                });
            }
            Draw(shell, ui, drawn, choice);
            if (QTest::currentTestFailed())
                return;
            std::vector<std::string> found;
            Run(shell, ui, kind, found, choice);
            if (QTest::currentTestFailed())
                return;
            if (found.empty()) {
                CheckStreams(shell, found);
                CheckBalances(shell, kind, found);
            }
            const std::vector<ProfileRecord> outlets = Outlets(shell);
            if (first.empty())
                first = outlets;
            else
                CheckAgainstFirst(first, outlets, shell.runs().simulate().run().AbsoluteTolerance, kMethods[0], found);
            for (const std::string& text : found)
                faults.push_back(trace + text);
        }
        std::string all;
        for (const std::string& text : faults)
            all += text + "; ";
        const auto known = KnownFaults().find({kind.type, model, f.name});
        if (known != KnownFaults().end())
            QEXPECT_FAIL("", known->second, Abort);
        else if (kind.knownFault != nullptr)
            QEXPECT_FAIL("", kind.knownFault, Abort);
        QVERIFY2(faults.empty(), all.c_str());
    }
};

QTEST_MAIN(EveryCodeWorksTest)
#include "every_code_works_test.moc"
