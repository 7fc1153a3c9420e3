// Every kind the palette draws that water can feed, each dropped beside an
// influent on the benchmark's constant flow and load, fed by it (a mixer, a
// heat exchanger and a unit with a return-sludge inlet by one influent at each
// liquid inlet), every outlet led off, sized through its dialog with every other
// value its default and its rates on, saved and run for two days through the
// run button. Read back from the streams' results files:
//
// - no concentration of any stream below zero beyond round-off;
// - every flowing liquid stream's pH strictly between 0 and 14;
// - the water into the unit leaves it within 1e-6, or, for a tank that stores
//   its inflow, what it keeps is no more than it can hold;
// - the COD, nitrogen and phosphorus that leave it over the run are never more
//   than what came in, within 1e-5;
// - for a unit that only holds or routes water, the water, COD, nitrogen and
//   phosphorus that leave it at the last line are what comes in, within 1e-5;
//   for a tank that only settles COD and solids, the nitrogen and phosphorus.
// - for a unit that transforms COD and nitrogen but keeps its inerts and its
//   phosphorus, the inert COD and the phosphorus that leave it at the last line
//   are what comes in, within 1e-5.
//
// The feed is the benchmark's constant influent with phosphorus added. The
// water and loads are taken over the run by the trapezoidal rule over the
// hourly results lines; the feed is constant, so the rule is exact on the
// inlet's side. A kind whose fault is known is expected to fail, with what the
// table measured of it, until its mend lands.

#include "kind_works.h"

#include <map>

using namespace kind_works;

namespace {

// The kinds of the palette an influent's water cannot feed, and why: what they
// act on is another unit, or their feed is a gas.
const std::map<std::int16_t, const char*>& NotFedByWater()
{
    static const std::map<std::int16_t, const char*> kinds = {
        {1000, "a controller acts on another unit"},
        {1050, "a controller acts on another unit"},
        {1900, "a sensor measures another unit"},
        {5400, "a parameter set acts on another unit"},
        {6000, "an electricity demand counts another unit's"},
        {6250, "an in-tank pump belongs to a tank"},
        {6300, "a diffuser aerates another unit"},
        {6400, "a surface aerator aerates another unit"},
        {6500, "a controller acts on another unit"},
        {10, "a rainfall is a source of its own"},
        {50, "a catchment's first inlet takes rainfall"},
        {850, "an ADM1 digester takes digestion components, which the benchmark's water carries only "
              "through a converter: fed straight it is refused at New run"},
        {880, "a gas holder takes a digester's gas"},
        {890, "a heat and power unit burns a digester's gas"},
        {910, "a boiler burns a digester's gas"},
        {5800, "a gas monitor measures a gas stream"},
        {11100, "it divides a gas stream"},
        {10450, "a gas mixer mixes gas streams"},
        {10550, "a gas mixer mixes gas streams"},
        {3300, "a direct drier needs its drying gas"},
        {3500, "an incinerator needs its combustion gas"},
        {4000, "a user model has no ports until its model is chosen"},
        {4100, "the palette offers it only with its partner plug-in"},
    };
    return kinds;
}

}  // namespace

class EveryKindWorksTest : public QObject {
    Q_OBJECT

private slots:
    // A kind the palette gains is drawn here, or named with why no water feeds it.
    void everyPaletteKindIsARowOrNamedWithWhyNot()
    {
        const std::vector<Kind> kinds = Kinds();
        for (const PaletteCategory& c : PaletteCategories()) {
            if (c.head == 0)
                continue;  // the influents feed every row
            for (std::int16_t t : c.types) {
                const bool row = std::any_of(kinds.begin(), kinds.end(), [t](const Kind& k) { return k.type == t; });
                QVERIFY2(row != NotFedByWater().contains(t), std::to_string(t).c_str());
            }
        }
    }

    void everyKindRunsTwoDaysWithNothingBelowZeroAndMakesNoMatter_data()
    {
        QTest::addColumn<int>("row");
        const std::vector<Kind> kinds = Kinds();
        for (std::size_t k = 0; k < kinds.size(); ++k)
            QTest::newRow(std::to_string(kinds[k].type).c_str()) << static_cast<int>(k);
    }
    void everyKindRunsTwoDaysWithNothingBelowZeroAndMakesNoMatter()
    {
        QFETCH(int, row);
        const Kind kind = Kinds()[static_cast<std::size_t>(row)];
        Session s;
        ModalAnswers modals;
        auto person = std::make_unique<Person>();
        Person& ui = *person;
        DesktopShell shell(s.where, std::move(person));
        QCOMPARE(shell.Start(""), StartupOutcome::Running);
        Draw(shell, ui, kind);
        if (QTest::currentTestFailed())
            return;
        std::vector<std::string> faults;
        Run(shell, ui, kind, faults);
        if (QTest::currentTestFailed())
            return;
        if (faults.empty()) {
            CheckStreams(shell, faults);
            CheckBalances(shell, kind, faults);
        }
        std::string all;
        for (const std::string& f : faults)
            all += f + "; ";
        if (kind.knownFault != nullptr)
            QEXPECT_FAIL("", kind.knownFault, Abort);
        QVERIFY2(faults.empty(), all.c_str());
    }
};

QTEST_MAIN(EveryKindWorksTest)
#include "every_kind_works_test.moc"
