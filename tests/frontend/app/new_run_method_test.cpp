// A new run of a works whose units carry rates far faster than its step starts on a
// method that runs it: small works drawn as a user draws them, each such unit behind the
// unit that feeds it (a primary tank, a converter into digestion components), saved, a
// new run made through the File menu and run through the run button on what it
// proposes, method and tolerances alike, to its end. The method follows the kinds the
// works holds. A run repeated from a stored one keeps the stored run's method.

#include "drawn_works.h"
#include "kind_works.h"

#include "run/new_run_method.h"
#include "units/digestion/adm1_digester.h"

#include <SQLiteCpp/Database.h>

using namespace kind_works;

namespace {

// A works as the table draws it: its units behind an influent and their pipes, the
// method its new run proposes (RADAU5, or VODPK Krylov where a metal salt precipitates
// phosphorus), and what is set on their records before it is saved.
struct Works {
    const char* name;
    std::vector<Placed> units;
    std::vector<Pipe> pipes;
    std::int16_t method;
    std::function<void(DesktopShell&)> shape{};
};

constexpr std::int16_t Radau5 = 21, VodpkKrylov = 13;

const Placed Influent{0, {}};
const Placed Primary{200, {{4, "1000"}, {5, "300"}}};

// The kind's own setting of the table of every kind.
void SetAsTheKindTableDoes(DesktopShell& shell, std::int16_t type, int position)
{
    for (const Kind& k : Kinds())
        if (k.type == type && k.set)
            k.set(shell, shell.works().build().flowsheet().processes[position].index);
}

const std::vector<Works>& AllWorks()
{
    static const std::vector<Works> works = {
        {"an intermittent-decant tank on IAWQ #1 behind a primary",
         {Influent, Primary, {2050, {}, [](GeneratedDialog& d) { ChooseModel(d, "IAWQ #1"); }}},
         {{1, 1, 2, 1}, {2, 2, 0, 0}, {2, 1, 3, 1}, {3, 1, 0, 0}, {3, 2, 0, 0}, {3, 3, 0, 0}},
         Radau5,
         [](DesktopShell& shell) { SetAsTheKindTableDoes(shell, 2050, 3); }},
        {"a chemical phosphorus tank behind a primary",
         {Influent, Primary, {2300, {{3, "500"}}}},
         {{1, 1, 2, 1}, {2, 2, 0, 0}, {2, 1, 3, 1}, {3, 1, 0, 0}},
         VodpkKrylov},
        {"a disinfection tank behind a primary",
         {Influent, Primary, {1500, {{4, "500"}}}},
         {{1, 1, 2, 1}, {2, 2, 0, 0}, {2, 1, 3, 1}, {3, 1, 0, 0}},
         Radau5},
        // Its heating flow returned to it, its gas led off.
        {"an ADM1 digester on every state integrated behind its converter",
         {Influent, Primary, {860, {}}, {850, {}}},
         {{1, 1, 2, 1}, {2, 1, 0, 0}, {2, 2, 3, 1}, {3, 1, 4, 1}, {4, 1, 0, 0}, {4, 2, 4, 2}, {4, 3, 0, 0}},
         Radau5,
         [](DesktopShell& shell) {
             ADM1Record& d =
                 *ModuleOf<ADM1>(shell, "ADM1").Units().Find(shell.works().build().flowsheet().processes[4].index);
             d.Model = 1;
             d.SludgeVolume = 3400;
         }},
    };
    return works;
}

}  // namespace

class NewRunMethodTest : public QObject {
    Q_OBJECT

private slots:
    // The method by the kinds a works holds, a deleted unit counting for nothing: RADAU5
    // for a stiff kind, VODPK Krylov where a chemical phosphorus or chemically assisted
    // sedimentation tank is drawn with one, the run's own method otherwise.
    void theMethodFollowsTheKindsOfTheWorks_data()
    {
        QTest::addColumn<QList<int>>("kinds");
        QTest::addColumn<QList<int>>("deleted");
        QTest::addColumn<int>("method");
        QTest::newRow("a lane and its settler") << QList<int>{500, 400} << QList<int>{} << 7;
        QTest::newRow("an intermittent-decant tank") << QList<int>{200, 2050} << QList<int>{} << 21;
        QTest::newRow("an ADM1 digester") << QList<int>{860, 850} << QList<int>{} << 21;
        QTest::newRow("a chemical phosphorus tank") << QList<int>{200, 2300} << QList<int>{} << 13;
        QTest::newRow("a dosed sedimentation tank beside a deep shaft") << QList<int>{2400, 2700} << QList<int>{} << 13;
        QTest::newRow("a dosed sedimentation tank alone") << QList<int>{2400, 400} << QList<int>{} << 7;
        QTest::newRow("a deleted chemical phosphorus tank beside a cyclic tank")
            << QList<int>{2000, 2300} << QList<int>{2300} << 21;
        QTest::newRow("a deleted disinfection tank") << QList<int>{500, 1500} << QList<int>{1500} << 7;
    }
    void theMethodFollowsTheKindsOfTheWorks()
    {
        QFETCH(QList<int>, kinds);
        QFETCH(QList<int>, deleted);
        QFETCH(int, method);
        Flowsheet flowsheet;
        for (int kind : kinds) {
            FlowsheetProcess p;
            p.typeCode = static_cast<std::int16_t>(kind);
            p.name = "unit " + std::to_string(kind);
            p.deleted = deleted.contains(kind);
            flowsheet.processes.append(p);
        }
        CurrentRun run;
        run.IntegrationMethod = 7;
        ChooseMethodForUnits(run, flowsheet);
        QCOMPARE(run.IntegrationMethod, static_cast<std::int16_t>(method));
    }
    void aNewRunOfAWorksOfStiffUnitsRunsOnWhatItProposes_data()
    {
        QTest::addColumn<int>("works");
        for (std::size_t w = 0; w < AllWorks().size(); ++w)
            QTest::newRow(AllWorks()[w].name) << static_cast<int>(w);
    }
    void aNewRunOfAWorksOfStiffUnitsRunsOnWhatItProposes()
    {
        QFETCH(int, works);
        const Works& w = AllWorks()[static_cast<std::size_t>(works)];
        Session s;
        ModalAnswers modals;
        auto person = std::make_unique<Person>();
        Person& ui = *person;
        DesktopShell shell(s.where, std::move(person));
        QCOMPARE(shell.Start(""), StartupOutcome::Running);
        Draw(shell, ui, w.name, w.units, w.pipes);
        if (QTest::currentTestFailed())
            return;
        if (w.shape)
            w.shape(shell);
        shell.works().build().works().DataChanged = true;
        std::vector<std::string> faults;
        std::int16_t proposed = 0;
        RunDrawn(shell, ui, RunData{.proposed = &proposed}, faults);
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(proposed, w.method);
        std::string all;
        for (const std::string& f : faults)
            all += f + "; ";
        QVERIFY2(faults.empty(), all.c_str());

        // A run repeated from a stored one keeps its method, whatever the works holds:
        // the stored run as a user left it on the default explicit method.
        SIMULATE& sim = shell.runs().simulate();
        const WorksId worksId = shell.works().build().works().ID;
        const RunId stored = sim.run().ID;
        ui.texts.clear();
        shell.window().fileItem(file_item::SaveWorks)->trigger();
        QVERIFY2(sim.SaveRun(), Told(ui).c_str());
        QVERIFY(sim.CloseRun(false));
        SQLite::Database& db = shell.context().worksDatabase->db();
        db.exec("UPDATE Run SET IntegrationMethod = 7 WHERE WorksID = " + std::to_string(worksId) +
                " AND ID = " + std::to_string(stored));
        ui.texts.clear();
        QVERIFY2(sim.RepeatRunFrom(stored, NextFreeRunId(db, worksId), "Repeated"), Told(ui).c_str());
        QCOMPARE(sim.run().IntegrationMethod, std::int16_t{7});
    }
};

QTEST_MAIN(NewRunMethodTest)
#include "new_run_method_test.moc"
