/*
 * Writes small flowsheets to the Process, Link, Node and Segment tables of a works database and
 * checks what the readers build from them. The shared save step deletes a works' rows before it
 * writes the lists, processes first and then links. Some tests put raw rows in with SQL to reach
 * nulls and zeros, and one changes entries through the reading callbacks. The lists count from 1,
 * so the loops and look-ups here do too.
 */
#include "works/flowsheet_tables.h"

#include "works_test_support.h"

namespace velda::frontend {
namespace {

using testing::CountRows;
using testing::MakeWorksDatabase;
using testing::SmallFlowsheet;
using testing::TempFolder;

class FlowsheetTablesTest : public ::testing::Test {
protected:
    // The members are initialised in the order they are declared: the folder must exist before the
    // database is made in it, and the file before it is opened.
    FlowsheetTablesTest() : file(MakeWorksDatabase(folder.path())), db(file.string(), SQLite::OPEN_READWRITE) {}

    // The flowsheet is not const because writing may change it: an empty process name becomes a
    // blank. The deletes come first since rows of an earlier save with the same IDs would clash
    // with the new ones.
    void Save(std::int16_t worksId, Flowsheet& f)
    {
        DeleteProcessRows(db, worksId);
        WriteProcesses(db, worksId, f);
        DeleteLinkRows(db, worksId);
        WriteLinks(db, worksId, f);
    }

    TempFolder folder;
    std::filesystem::path file;
    SQLite::Database db;
};

TEST_F(FlowsheetTablesTest, AFlowsheetWithABendReadsBackAsItWasWrittenWithoutItsDeletedEntries)
{
    Flowsheet written = SmallFlowsheet();
    written.processes[2].name = "";
    Save(7, written);
    // The empty name became a blank in the list itself.
    EXPECT_EQ(written.processes[2].name, " ");

    Flowsheet read;
    ReadProcesses(db, 7, read);
    ReadLinks(db, 7, read);

    ASSERT_EQ(read.processes.count(), 2);
    EXPECT_EQ(read.processes[1], written.processes[1]);
    EXPECT_EQ(read.processes[2], written.processes[2]);
    ASSERT_EQ(read.links.count(), 1);
    EXPECT_EQ(read.links[1], written.links[1]);
    ASSERT_EQ(read.nodes.count(), 3);
    for (int i = 1; i <= 3; ++i)
        EXPECT_EQ(read.nodes[i], written.nodes[i]) << i;
    ASSERT_EQ(read.segments.count(), 2);
    for (int i = 1; i <= 2; ++i) {
        LinkSegment expected = written.segments[i];
        // The reader numbers segments by their position in the list, so the expected copy takes
        // that number before the comparison.
        expected.lineNumber = i;
        EXPECT_EQ(read.segments[i], expected) << i;
    }
    // The deleted process and link are gone, so their IDs are free again.
    EXPECT_EQ(read.NextFreeProcessId(), 3);
    EXPECT_EQ(read.NextFreeLinkId(), 2);
}

TEST_F(FlowsheetTablesTest, StoredRowsFollowTheReadingRulesForNullAndZero)
{
    // The first row has no font but a shown label, size 12, bold and italic, to show that a null
    // font discards all of these together. Only the label position is kept.
    db.exec("INSERT INTO Process (WorksID, ID, ProcessTypeID, ProcessModelID, ProcessPictureID, \"Index\", Name, X, Y,"
            " LabelX, LabelY, ShowLabel, LabelFont, FontSize, FontBold, FontItalic, NumberOfStages) VALUES"
            " (3, 1, 500, 0, 2, 1, 'no font', 10, 20, 5, 6, -1, NULL, 12, -1, -1, NULL),"
            " (3, 2, 700, 2, 2, 1, 'label under', 30, 40, NULL, NULL, -1, 'Times', 9, 0, -1, 3)");
    db.exec("INSERT INTO Link (WorksID, ID, Name, StreamType) VALUES (3, 1, 'gas', 1), (3, 2, 'untyped', NULL)");
    db.exec("INSERT INTO Segment (WorksID, ID, LinkID, Colour, ArrowHead) VALUES (3, 1, 1, 255, 26), (3, 2, 1, 0, 1),"
            " (3, 3, 2, 0, 0)");

    Flowsheet f;
    ReadProcesses(db, 3, f);
    ReadLinks(db, 3, f);

    const FlowsheetProcess& noFont = f.processes[1];
    EXPECT_EQ(noFont.model, 1);
    EXPECT_EQ(noFont.numberOfStages, 1);
    EXPECT_FALSE(noFont.showLabel);
    EXPECT_EQ(noFont.labelFont, "Arial");
    EXPECT_EQ(noFont.fontSize, 8);
    EXPECT_FALSE(noFont.fontBold);
    EXPECT_FALSE(noFont.fontItalic);
    EXPECT_EQ(noFont.labelX, 5);

    const FlowsheetProcess& under = f.processes[2];
    EXPECT_EQ(under.model, 2);
    EXPECT_EQ(under.numberOfStages, 3);
    EXPECT_TRUE(under.showLabel);
    EXPECT_EQ(under.labelFont, "Times");
    EXPECT_TRUE(under.fontItalic);
    // Null label coordinates read as -1, which marks a label that has not been placed yet.
    EXPECT_EQ(under.labelX, -1);
    EXPECT_EQ(under.labelY, -1);

    EXPECT_EQ(f.links[1].streamType, stream_kind::Gas);
    EXPECT_EQ(f.links[2].streamType, stream_kind::Liquid);

    // An arrow head value holds eight times the line style plus the thickness: 26 = 8 * 3 + 2. The
    // value 1 would give style 0, which reads as style 1.
    EXPECT_EQ(f.segments[1].lineStyle, 3);
    EXPECT_EQ(f.segments[1].thickness, 2);
    EXPECT_EQ(f.segments[2].lineStyle, 1);
    EXPECT_EQ(f.segments[2].thickness, 1);
    EXPECT_EQ(f.segments[3].lineStyle, 1);
    // Line numbers run on across links: this segment belongs to link 2 and is still number 3.
    EXPECT_EQ(f.segments[3].lineNumber, 3);
}

TEST_F(FlowsheetTablesTest, TheDrawingCallbacksSeeEveryEntryAndMayPlaceTheLabel)
{
    Flowsheet written = SmallFlowsheet();
    written.processes[2].showLabel = true;  // label under the symbol: LabelX -1
    Save(1, written);

    Flowsheet read;
    std::vector<int> drawnProcesses;
    std::vector<int> drawnLines;
    // The callback gets the entry in the list itself, so a label placed while drawing stays in the
    // flowsheet and reaches the next save.
    ReadProcesses(db, 1, read, [&](int position, FlowsheetProcess& p) {
        drawnProcesses.push_back(position);
        if (p.showLabel && p.labelX == -1) {
            p.labelX = p.x;
            p.labelY = p.y + 32;
        }
    });
    // Line number and position are packed into one value, so 11 and 22 show that the line number
    // is already set when the callback runs.
    ReadLinks(db, 1, read, [&](int position, LinkSegment& s) { drawnLines.push_back(s.lineNumber * 10 + position); });
    EXPECT_EQ(drawnProcesses, (std::vector<int>{1, 2}));
    EXPECT_EQ(drawnLines, (std::vector<int>{11, 22}));

    // The placed label is saved with the next save.
    Save(1, read);
    Flowsheet again;
    ReadProcesses(db, 1, again);
    EXPECT_EQ(again.processes[2].labelX, 200);
    // The symbol's y of 120 plus 32 gives 152.
    EXPECT_EQ(again.processes[2].labelY, 152);
}

TEST_F(FlowsheetTablesTest, DeletingAndRewritingOneWorksLeavesAnotherWorksAlone)
{
    Flowsheet a = SmallFlowsheet();
    Flowsheet b = SmallFlowsheet();
    Save(1, a);
    Save(2, b);
    DeleteProcessRows(db, 1);
    // One call clears the links and also their nodes and segments.
    DeleteLinkRows(db, 1);
    for (const char* table : {"Process", "Link", "Node", "Segment"}) {
        EXPECT_EQ(CountRows(db, table, 1), 0) << table;
        EXPECT_GT(CountRows(db, table, 2), 0) << table;
    }
    // Saving twice stores the rows once.
    Save(2, b);
    EXPECT_EQ(CountRows(db, "Process", 2), 2);
    EXPECT_EQ(CountRows(db, "Segment", 2), 2);
}

TEST_F(FlowsheetTablesTest, TwoLiveEntriesWithOneIdFailTheWriteInsteadOfStoringBoth)
{
    Flowsheet f = SmallFlowsheet();
    // The third node now has the second one's ID. The rows of this works are deleted first, so the
    // clash can only be within the list being written.
    f.nodes[3].id = 2;
    DeleteLinkRows(db, 1);
    EXPECT_THROW(WriteLinks(db, 1, f), SQLite::Exception);
}

}  // namespace
}  // namespace velda::frontend
