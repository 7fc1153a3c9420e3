// The batch window's jobs without the window: what is offered, which jobs of
// the file survive, and what ">>", "<<", "&Warmstart" and OK do to them.

#include "run/batch_editor.h"

#include "frontend/shell/temp_folder.h"
#include <SQLiteCpp/Database.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace velda::frontend::testing {
namespace {

class BatchEditorTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        folder_ = velda::frontend::testing::MakeTempFolder("velda_batch_editor_");
        db_.exec("CREATE TABLE Works (ID INTEGER PRIMARY KEY, Name TEXT);"
                 "CREATE TABLE Run (WorksID INTEGER, ID INTEGER, Name TEXT, Finished INTEGER DEFAULT 0);"
                 "INSERT INTO Works VALUES (1, 'North'), (2, 'Only finished'), (3, 'South');"
                 "INSERT INTO Run VALUES (1, 2, 'Wet', 0), (1, 1, 'Dry', 0), (1, 4, 'Done', -1), (1, 0, 'Zero', 0),"
                 " (2, 1, 'Old', -1), (3, 7, 'Storm', NULL);");
    }
    void TearDown() override { std::filesystem::remove_all(folder_); }
    std::filesystem::path File() const { return folder_ / BatchFileName; }
    void Write(const std::string& text) const { std::ofstream(File(), std::ios::binary) << text; }
    std::string Read() const
    {
        std::ifstream in(File(), std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    BatchEditor Loaded()
    {
        BatchEditor editor;
        std::string problem;
        EXPECT_EQ(editor.Load(db_, File(), problem), BatchEditor::Loaded::Ready);
        EXPECT_EQ(problem, "");
        return editor;
    }

    std::filesystem::path folder_;
    SQLite::Database db_{":memory:", SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE};
};

TEST_F(BatchEditorTest, OffersTheUnfinishedRunsAndKeepsTheJobsThatStillNameOne)
{
    Write(" 1 ,  2 , -1 \r\n 2 ,  1 , -1 \r\n 1 ,  4 , -1 \r\n 9 ,  1 , -1 \r\n 3 ,  7 ,  1 \r\n");
    BatchEditor editor = Loaded();
    ASSERT_EQ(editor.Works().size(), 2u);  // works 2 has only a finished run
    EXPECT_EQ(editor.Works()[0].name, "North");
    ASSERT_EQ(editor.Works()[0].runs.size(), 2u);  // ascending; the finished run and ID 0 are not offered
    EXPECT_EQ(editor.Works()[0].runs[0].name, "Dry");
    EXPECT_EQ(editor.Works()[0].runs[1].name, "Wet");
    EXPECT_EQ(editor.Works()[1].runs[0].id, 7);  // a Null Finished is unfinished
    EXPECT_EQ(editor.Jobs(), (std::vector<BatchJob>{{1, 2, -1}, {3, 7, 1}}));
    EXPECT_EQ(editor.JobLine(0), "North: Wet");
    EXPECT_EQ(editor.JobLine(1), "South: Storm");
}

TEST_F(BatchEditorTest, NoUnfinishedRunLeavesTheFileAlone)
{
    db_.exec("UPDATE Run SET Finished = -1");
    BatchEditor editor;
    std::string problem;
    EXPECT_EQ(editor.Load(db_, File(), problem), BatchEditor::Loaded::NoRuns);
    EXPECT_FALSE(std::filesystem::exists(File()));  // not even created
    Write("garbage");
    EXPECT_EQ(editor.Load(db_, File(), problem), BatchEditor::Loaded::NoRuns);
    EXPECT_EQ(Read(), "garbage");
}

TEST_F(BatchEditorTest, AMissingFileIsCreatedEmptyAndAnUnreadableOneIsKept)
{
    EXPECT_TRUE(Loaded().Jobs().empty());
    EXPECT_EQ(Read(), "");
    Write("1, 2\n");
    BatchEditor editor;
    std::string problem;
    EXPECT_EQ(editor.Load(db_, File(), problem), BatchEditor::Loaded::Ready);
    EXPECT_NE(problem.find("could not be read"), std::string::npos);
    EXPECT_TRUE(editor.Jobs().empty());
    EXPECT_EQ(Read(), "1, 2\n");
}

TEST_F(BatchEditorTest, SelectRemoveWarmStartAndSave)
{
    BatchEditor editor = Loaded();
    EXPECT_FALSE(editor.Select(0, {}));   // no run chosen: nothing
    EXPECT_FALSE(editor.Select(5, {0}));  // no such works: nothing
    EXPECT_TRUE(editor.Jobs().empty());
    EXPECT_FALSE(editor.Select(0, {0}));    // the works' first job
    EXPECT_FALSE(editor.Select(1, {0}));    // another works
    EXPECT_TRUE(editor.Select(0, {1, 0}));  // an earlier job of the same works
    EXPECT_EQ(editor.Jobs(), (std::vector<BatchJob>{{1, 1, -1}, {3, 7, -1}, {1, 2, -1}, {1, 1, -1}}));

    EXPECT_TRUE(editor.WarmStartCandidates(0).empty());  // the first job of its works
    EXPECT_TRUE(editor.WarmStartCandidates(1).empty());
    EXPECT_EQ(editor.WarmStartCandidates(3), (std::vector<int>{0, 2}));

    editor.ApplyWarmStart(3, {true, 1});  // from the second candidate: job 3's run 2
    EXPECT_EQ(editor.Jobs()[3].source, 2);
    editor.ApplyWarmStart(3, {true, -1});  // OK with no line chosen: as it was
    EXPECT_EQ(editor.Jobs()[3].source, 2);
    editor.ApplyWarmStart(2, {true, 0});
    EXPECT_EQ(editor.Jobs()[2].source, 1);
    editor.ApplyWarmStart(2, {false, 0});  // Cancel clears the source
    EXPECT_EQ(editor.Jobs()[2].source, -1);

    editor.Remove({2, 0});  // two jobs that are not neighbours
    EXPECT_EQ(editor.Jobs(), (std::vector<BatchJob>{{3, 7, -1}, {1, 1, 2}}));
    ASSERT_TRUE(editor.Save(File()));
    EXPECT_EQ(Read(), " 3 ,  7 , -1 \r\n 1 ,  1 ,  2 \r\n");
}

}  // namespace
}  // namespace velda::frontend::testing
