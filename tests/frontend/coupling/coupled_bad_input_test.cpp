// Input a coupled run of the sample works cannot use: a profile without data rows
// or with a bad line, a works database with a damaged page, a field that holds no
// number, a unit of a type nobody knows. Each is refused saying where, before the
// engine runs, with nothing saved and the database as it was, byte for byte.

#include "coupling/coupled_session.h"
#include "frontend/shell/temp_folder.h"
#include "sample_coupling.h"

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>
#include <gtest/gtest.h>

#include <fstream>

namespace velda::frontend {
namespace {

using testing::ReadFile;
using testing::SampleWorks;
using testing::WriteFile;

// Every line keeps its own line end, so a phrase looked for in the result cannot match across two
// neighbouring log lines.
std::string Joined(const std::vector<std::string>& log)
{
    std::string all;
    for (const std::string& line : log)
        all += line + "\n";
    return all;
}

// Nothing of run 2 reached the database or the folder.
void ExpectNothingSaved(const SampleWorks& works, const std::string& before)
{
    // The comparison sits inside EXPECT_TRUE, so a failure prints the short message instead of two
    // whole database images.
    EXPECT_TRUE(ReadFile(works.folder / "SAMPLE.MDB") == before) << "the database changed";
    EXPECT_FALSE(std::filesystem::exists(works.folder / "00102005.fl5"));
    EXPECT_FALSE(std::filesystem::exists(works.folder / "effluent.txt"));
}

// Cuts before the line feed, so a carriage return in front of it stays. Without a line feed, find
// gives npos and substr returns the whole text.
std::string FirstLine(const std::filesystem::path& file)
{
    const std::string text = ReadFile(file);
    return text.substr(0, text.find('\n'));
}

TEST(CoupledBadInput, AProfileWithoutDataRowsOrWithABadLineIsRefusedNamingTheFileTheInfluentAndTheLine)
{
    struct Case {
        const char* what;
        std::string profile;
        // Each of these texts must turn up somewhere in the outcome's message or the log. Their
        // order is not checked.
        std::vector<std::string> said;
    };
    const std::string name = "bsm1_dry_weather.inf";
    const Case cases[] = {
        {"empty", "", {name, "Influent 'Influent'", "holds no data rows"}},
        {"a blank line", "\r\n", {name, "Influent 'Influent'", "holds no data rows"}},
        {"spaces only", "   \r\n \t \r\n  ", {name, "Influent 'Influent'", "holds no data rows"}},
        {"a bad second line",
         FirstLine(testing::ProgramFolder() / "samples" / name) + "\nnot a row\r\n",
         {"UNABLE TO READ INFLUENT PROFILE", "File does not contain valid influent profile data.",
          "Influent 'Influent': ", name + ", line 2: value 1 is not a number"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new works for each case, so a profile written for one is not met by the next.
        SampleWorks works;
        WriteFile(works.folder / name, c.profile);
        const std::string before = ReadFile(works.folder / "SAMPLE.MDB");
        std::vector<std::string> log;
        const CouplingOutcome outcome = works.Run(log);
        EXPECT_EQ(outcome.state, CouplingOutcome::State::Failed) << outcome.message;
        // Message and log are searched as one text, because a case's parts may be spread over the
        // two.
        const std::string all = outcome.message + "\n" + Joined(log);
        for (const std::string& part : c.said)
            EXPECT_NE(all.find(part), std::string::npos) << part << "\n" << all;
        ExpectNothingSaved(works, before);
    }
}

// The damage is made in the test's own copy: pseudo-random bytes over one page.
void OverwritePage(const std::filesystem::path& database, int page)
{
    int pageSize = 0;
    {
        // The block closes the SQLite connection before the same file is opened as a plain stream
        // below.
        SQLite::Database db(database.string(), SQLite::OPEN_READONLY);
        pageSize = db.execAndGet("PRAGMA page_size").getInt();
    }
    std::fstream file(database, std::ios::in | std::ios::out | std::ios::binary);
    // SQLite counts pages from 1: with a page size of 4096, page 3 starts at byte 8192. The cast
    // comes before the multiplication, so the product is formed in the wider offset type.
    file.seekp(static_cast<std::streamoff>(page - 1) * pageSize);
    // A fixed seed gives the same damage on each run of the test, so a failure can be repeated.
    unsigned state = 12345u;
    for (int i = 0; i < pageSize; ++i) {
        state = state * 1103515245u + 12345u;
        // Takes bits 16 to 23 of the state, as the low bits of such a generator repeat after a few
        // steps. The first state is 3554416254, which gives the byte 0xDC. The unsigned arithmetic
        // above wraps by definition.
        file.put(static_cast<char>(state >> 16));
    }
}

// Looks up the page where the table's tree starts. A name that is not in the schema gives 0, which
// the caller has to rule out before it computes an offset from it.
int RootPageOf(const std::filesystem::path& database, const char* table)
{
    SQLite::Database db(database.string(), SQLite::OPEN_READONLY);
    SQLite::Statement q(db, "SELECT rootpage FROM sqlite_master WHERE name = ?");
    q.bind(1, table);
    return q.executeStep() ? q.getColumn(0).getInt() : 0;
}

TEST(CoupledBadInput, AWorksDatabaseWithADamagedPageIsRefusedAsDamagedAndLeftAsItWas)
{
    // A page that the run never reads (an empty table of initial states) and the works table's.
    for (const char* table : {"LamellaTankInitial", "Works"}) {
        // The run would not stumble over the first table by itself, so that case passes only if
        // damage is looked for beyond the pages the run needs.
        SCOPED_TRACE(table);
        SampleWorks works;
        const std::filesystem::path database = works.folder / "SAMPLE.MDB";
        const int page = RootPageOf(database, table);
        // Rules out 0, a table not found, and page 1, which holds the file header and the schema
        // table: damage there would test something else.
        ASSERT_GT(page, 1);
        OverwritePage(database, page);
        // Read after the damage is done, so the later comparison is with the damaged file and not
        // with the sample.
        const std::string before = ReadFile(database);
        std::vector<std::string> log;
        const CouplingOutcome outcome = works.Run(log);
        EXPECT_EQ(outcome.state, CouplingOutcome::State::Failed) << outcome.message;
        EXPECT_NE(outcome.message.find("The works database '" + database.string() + "' is damaged"), std::string::npos)
            << outcome.message;
        // A damaged works table must not be reported as a lookup that found no row.
        EXPECT_EQ(outcome.message.find("no works with ID"), std::string::npos) << outcome.message;
        ExpectNothingSaved(works, before);
    }
}

TEST(CoupledBadInput, ADatabaseOfAnotherSchemaIsSaidToBeNoWorksDatabase)
{
    SampleWorks works;
    const std::filesystem::path database = works.folder / "SAMPLE.MDB";
    // Needed because OPEN_CREATE opens a file that exists: the new table would then just join the
    // sample's, and the table Works would still be found.
    std::filesystem::remove(database);
    {
        // The connection ends with this block, so the file is complete and closed when its bytes
        // are read for the comparison.
        SQLite::Database other(database.string(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
        other.exec("CREATE TABLE Orders(ID INTEGER PRIMARY KEY, Item TEXT)");
    }
    const std::string before = ReadFile(database);
    std::vector<std::string> log;
    const CouplingOutcome outcome = works.Run(log);
    EXPECT_EQ(outcome.state, CouplingOutcome::State::Failed) << outcome.message;
    EXPECT_NE(outcome.message.find("The database '" + database.string() +
                                   "' holds no table Works: it is no works database of this program"),
              std::string::npos)
        << outcome.message;
    EXPECT_EQ(outcome.message.find("no works with ID"), std::string::npos) << outcome.message;
    ExpectNothingSaved(works, before);
}

TEST(CoupledBadInput, AFieldThatHoldsNoNumberOrAUnitOfAnUnknownTypeIsRefusedNamingTheUnit)
{
    struct Case {
        const char* sql;
        std::string said;
    };
    // SQLite lets a number column hold text or binary data, so the first three updates succeed and
    // the fault shows only on reading. The binary value is expected as '(binary data)', not as raw
    // bytes. In the last case the row's ID is 3 while the message speaks of unit 1: the two
    // numbers are not the same thing.
    const Case cases[] = {
        {"UPDATE ActivatedSludge SET Volume = 'abc'",
         "ActivatedSludge, unit 1 'Biological reactor', field 'Volume': its stored value 'abc' is not a number"},
        {"UPDATE SecondaryTank SET Depth = x'00ff'",
         "SecondaryTank, unit 1 'Final settler', field 'Depth': its stored value '(binary data)' is not a number"},
        {"UPDATE ActivatedSludgeInitial SET Comp1 = 'n/a' WHERE RunID = 1 AND Stage = 2",
         "ActivatedSludgeInitial, run 1, unit 1 'Biological reactor', field 'Comp1': its stored value 'n/a' is not a "
         "number"},
        {"UPDATE Process SET ProcessTypeID = 9999 WHERE ID = 3",
         "The process \"Final settler\" (unit 1) has the type code 9999, which is no process type this program knows"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sql);
        SampleWorks works;
        {
            SQLite::Database db((works.folder / "SAMPLE.MDB").string(), SQLite::OPEN_READWRITE);
            db.exec(c.sql);
        }
        // Taken after the update has been committed and its connection closed, so the changed
        // value is part of what must stay untouched.
        const std::string before = ReadFile(works.folder / "SAMPLE.MDB");
        std::vector<std::string> log;
        const CouplingOutcome outcome = works.Run(log);
        EXPECT_EQ(outcome.state, CouplingOutcome::State::Failed) << outcome.message;
        const std::string all = outcome.message + "\n" + Joined(log);
        EXPECT_NE(all.find(c.said), std::string::npos) << all;
        // Refused before any engine call: the engine says nothing of memory or of a failed call.
        EXPECT_EQ(all.find("Insufficient memory"), std::string::npos) << all;
        ExpectNothingSaved(works, before);
    }
}

}  // namespace
}  // namespace velda::frontend
