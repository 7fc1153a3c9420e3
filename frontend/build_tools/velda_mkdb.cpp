// Builds an SQLite database file from SQL text files, at build time: the
// template of new works databases and the dialog databases come from reviewable
// SQL kept under data/. The file is written under a temporary name and renamed,
// so a failed build leaves no half-made database behind.

#include <sqlite3.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::cerr << "usage: velda_mkdb <database> <file.sql>...\n";
        return 2;
    }
    const std::filesystem::path target = argv[1];
    std::filesystem::path temporary = target;
    temporary += ".building";
    std::error_code ec;
    std::filesystem::remove(temporary, ec);
    if (target.has_parent_path())
        std::filesystem::create_directories(target.parent_path(), ec);

    sqlite3* db = nullptr;
    if (sqlite3_open_v2(temporary.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
        std::cerr << "velda_mkdb: cannot create " << temporary << ": " << sqlite3_errmsg(db) << "\n";
        sqlite3_close(db);
        return 1;
    }
    bool ok = sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr) == SQLITE_OK;
    for (int i = 2; ok && i < argc; ++i) {
        std::ifstream in(argv[i], std::ios::binary);
        if (!in) {
            std::cerr << "velda_mkdb: cannot read " << argv[i] << "\n";
            ok = false;
            break;
        }
        std::stringstream sql;
        sql << in.rdbuf();
        char* message = nullptr;
        if (sqlite3_exec(db, sql.str().c_str(), nullptr, nullptr, &message) != SQLITE_OK) {
            std::cerr << "velda_mkdb: " << argv[i] << ": " << (message ? message : "failed") << "\n";
            sqlite3_free(message);
            ok = false;
        }
    }
    ok = ok && sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK;
    sqlite3_close(db);
    if (!ok) {
        std::filesystem::remove(temporary, ec);
        return 1;
    }
    std::filesystem::rename(temporary, target, ec);
    if (ec) {
        std::cerr << "velda_mkdb: cannot write " << target << ": " << ec.message() << "\n";
        std::filesystem::remove(temporary, ec);
        return 1;
    }
    return 0;
}
