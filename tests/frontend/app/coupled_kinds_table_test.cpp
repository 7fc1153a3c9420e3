// Every kind of unit a coupled program can address, each drawn beside an influent
// as the table of every kind draws it, its run of an hour in quarter hours saved,
// then driven through the step-wise coupling's C library on copies of the works:
//
// - each documented input of the kind, handed in from the second step on, acts:
//   the value in force, a value the unit gives, its saved setting or its outlets
//   show what the input must do, against the same run without it;
// - a name it does not take is refused with the names it takes (a kind whose every
//   name has a meaning takes any), one it does not give with the names it gives,
//   and a value an input would not act on with what it takes, the run not moved;
// - a run that reads every output the unit gives at every step writes the same
//   results files, byte for byte, as the same run reading none.

#include "coupled_kinds.h"

#include "velda_coupling_api.h"

#include <fstream>
#include <sstream>

using namespace coupled_kinds;

namespace {

constexpr int Steps = 4;

std::string Contents(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The refusal of an item, and the message that says why.
int32_t SetOne(velda_coupling* handle, const velda_exchange_item& item, bool input, std::string& message)
{
    const int32_t status = input ? velda_set_inputs(handle, &item, 1) : velda_set_outputs(handle, &item, 1);
    message = velda_last_message(handle);
    return status;
}

// The kind's works drawn and its run saved, then driven as the table says.
void CheckKind(const KindRow& kind)
{
    QTemporaryDir root;
    const std::filesystem::path folder = root.path().toStdString();
    Works works;
    Prepare(folder / "drawn", kind, 1, works);
    if (QTest::currentTestFailed())
        return;

    // Names it does not take or give, and values it would not act on.
    velda_coupling* handle = velda_open(ProgramFolder().c_str(), qgetenv("VELDA_TEST_ENGINE_DIR").constData());
    QVERIFY(handle != nullptr);
    std::filesystem::create_directories(folder / "refused");
    std::filesystem::copy_file(works.database, folder / "refused" / "velda.mdb");
    QCOMPARE(velda_set_database(handle, (folder / "refused" / "velda.mdb").c_str()), VELDA_OK);
    QCOMPARE(velda_set_works(handle, works.works), VELDA_OK);
    QVERIFY2(velda_set_run(handle, works.run) == VELDA_OK, velda_last_message(handle));
    std::string message;
    const velda_exchange_item bogus{works.unit.c_str(), "BOGUS", 1, 0};
    const int32_t taken = SetOne(handle, bogus, true, message);
    if (kind.anyName)
        QVERIFY2(taken == VELDA_OK, message.c_str());
    std::vector<std::string> refusedNames = kind.refusedNames;
    if (!kind.anyName)
        refusedNames.insert(refusedNames.begin(), "BOGUS");
    for (const std::string& name : refusedNames) {
        const velda_exchange_item item{works.unit.c_str(), name.c_str(), 1, 0};
        QVERIFY2(SetOne(handle, item, true, message) == VELDA_NAME_NOT_FOUND, (name + ": " + message).c_str());
        if (kind.takes.empty())
            QVERIFY2(message.find("takes no named values") != std::string::npos, message.c_str());
        for (const std::string& listed : kind.takes)
            QVERIFY2(message.find(listed) != std::string::npos, (listed + " is not in: " + message).c_str());
    }
    QVERIFY2(SetOne(handle, bogus, false, message) == VELDA_NAME_NOT_FOUND, message.c_str());
    for (const std::string& name : kind.gives)
        QVERIFY2(message.find(name) != std::string::npos, (name + " is not in: " + message).c_str());
    for (const BadValue& bad : kind.refused) {
        const velda_exchange_item item{works.unit.c_str(), bad.name.c_str(), bad.stage, 0};
        QVERIFY2(SetOne(handle, item, true, message) == VELDA_OK, message.c_str());
        const char* ignore = "IGNORE";
        const char* text = bad.text.c_str();
        QVERIFY2(velda_step_text(handle, 0.25, &ignore, 1, nullptr, 0, VELDA_OUTPUT_TEXT_SIZE) == VELDA_OK,
                 velda_last_message(handle));
        QCOMPARE(velda_step_text(handle, 0.25, &text, 1, nullptr, 0, VELDA_OUTPUT_TEXT_SIZE), VELDA_BAD_VALUE);
        message = velda_last_message(handle);
        QVERIFY2(message.find(bad.says) != std::string::npos, (bad.name + " \"" + bad.text + "\": " + message).c_str());
        double hours = -1;
        QCOMPARE(velda_elapsed_hours(handle, &hours), VELDA_OK);
        QCOMPARE(hours, 0.25);
        QCOMPARE(velda_close_run(handle, -100), VELDA_OK);
        QVERIFY2(velda_set_run(handle, works.run) == VELDA_OK, velda_last_message(handle));
    }
    QCOMPARE(velda_close_run(handle, -100), VELDA_OK);
    velda_close(handle);

    // Each input acts as it must, against the run without it.
    Outcome without;
    RunWith(works, kind.watch, nullptr, Steps, folder / "without", without);
    if (QTest::currentTestFailed())
        return;
    int n = 0;
    for (const Input& input : kind.inputs) {
        Outcome with;
        RunWith(works, kind.watch, &input, Steps, folder / ("with" + std::to_string(++n)), with);
        if (QTest::currentTestFailed())
            return;
        const std::string why = input.acts(without, with);
        QVERIFY2(why.empty(), (input.name + " \"" + input.text + "\": " + why).c_str());
    }

    // Reading every output it gives changes nothing.
    const std::vector<std::string> given = GivenNames(works);
    QVERIFY2(given.size() >= kind.gives.size(), std::to_string(given.size()).c_str());
    Outcome unread, read;
    RunWith(works, {}, nullptr, Steps, folder / "unread", unread);
    RunWith(works, given, nullptr, Steps, folder / "read", read);
    if (QTest::currentTestFailed())
        return;
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder / "unread")) {
        const std::filesystem::path name = entry.path().filename();
        if (name == "velda.mdb")
            continue;
        ++files;
        QVERIFY2(std::filesystem::exists(folder / "read" / name), name.c_str());
        QVERIFY2(Contents(entry.path()) == Contents(folder / "read" / name), name.c_str());
    }
    QVERIFY2(files >= 2, std::to_string(files).c_str());
}

// The rows of a family, by their types.
void AddRows(const std::vector<KindRow>& rows)
{
    QTest::addColumn<int>("row");
    for (std::size_t k = 0; k < rows.size(); ++k)
        QTest::newRow(std::to_string(rows[k].type).c_str()) << static_cast<int>(k);
}

}  // namespace

class CoupledKindsTableTest : public QObject {
    Q_OBJECT

    // Three families, so that each runs beside the others.
private slots:
    void storageAndRoutingKindsTakeGiveAndRefuseAsTheySay_data() { AddRows(StorageRows()); }
    void storageAndRoutingKindsTakeGiveAndRefuseAsTheySay()
    {
        QFETCH(int, row);
        static const std::vector<KindRow> rows = StorageRows();
        CheckKind(rows[static_cast<std::size_t>(row)]);
    }
    void treatmentKindsTakeGiveAndRefuseAsTheySay_data() { AddRows(TreatmentRows()); }
    void treatmentKindsTakeGiveAndRefuseAsTheySay()
    {
        QFETCH(int, row);
        static const std::vector<KindRow> rows = TreatmentRows();
        CheckKind(rows[static_cast<std::size_t>(row)]);
    }
    void filmAndSludgeKindsTakeGiveAndRefuseAsTheySay_data() { AddRows(FilmAndSludgeRows()); }
    void filmAndSludgeKindsTakeGiveAndRefuseAsTheySay()
    {
        QFETCH(int, row);
        static const std::vector<KindRow> rows = FilmAndSludgeRows();
        CheckKind(rows[static_cast<std::size_t>(row)]);
    }
};

QTEST_MAIN(CoupledKindsTableTest)
#include "coupled_kinds_table_test.moc"
