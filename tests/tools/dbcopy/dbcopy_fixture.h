#pragma once
// Works databases for the copy utility's tests: copies of the program's template
// in a folder of their own, and a scripted person who answers the messages.

#include "copy_messages.h"

#include <SQLiteCpp/Database.h>
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <deque>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>
#include <vector>

namespace velda::dbcopy::test {

namespace fs = std::filesystem;

inline fs::path TemplateDatabase()
{
    const char* folder = std::getenv("VELDA_TEST_PROGRAM_FOLDER");
    return fs::path(folder ? folder : "") / "VELDA.MDB";
}

// The folders this process made, removed when it ends so that runs of the suite leave
// nothing behind in the temporary folder.
inline std::vector<fs::path>& FoldersMade()
{
    static struct Made {
        std::vector<fs::path> folders;
        ~Made()
        {
            for (const fs::path& folder : folders) {
                std::error_code ignored;
                fs::remove_all(folder, ignored);
            }
        }
    } made;
    return made.folders;
}

// A fresh folder per test.
inline fs::path TestFolder(const std::string& name)
{
    // The process's own, so that two runs of the suite on one machine stay apart.
    const fs::path folder = fs::path(testing::TempDir()) / ("dbcopy_" + name + "_" + std::to_string(::getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder);
    FoldersMade().push_back(folder);
    return folder;
}

inline fs::path NewWorksDatabase(const fs::path& folder, const std::string& name)
{
    const fs::path file = folder / name;
    fs::copy_file(TemplateDatabase(), file);
    return file;
}

inline std::int64_t Count(SQLite::Database& db, const std::string& sql) { return db.execAndGet(sql).getInt64(); }

inline void WriteFile(const fs::path& file, const std::string& content)
{
    std::ofstream(file, std::ios::binary) << content;
}

inline std::string ReadFile(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

class ScriptedPerson : public CopyUserInterface {
public:
    std::deque<Answer> answers;  // Ok when it runs out
    std::vector<MessageBox> shown;
    std::vector<std::string> notes;
    int lastFileCount = 0;
    int lastInfluentCount = 0;
    float lastProgress = 0;

    Answer show(const MessageBox& box) override
    {
        shown.push_back(box);
        if (answers.empty())
            return Answer::Ok;
        const Answer a = answers.front();
        answers.pop_front();
        return a;
    }
    void note(const std::string& text, const std::string&) override { notes.push_back(text); }
    void tablesProgress(float percent) override { lastProgress = percent; }
    void filesCopied(int count) override { lastFileCount = count; }
    void influentsCopied(int count) override { lastInfluentCount = count; }
};

}  // namespace velda::dbcopy::test
