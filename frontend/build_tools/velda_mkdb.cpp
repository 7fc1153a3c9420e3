// Builds an SQLite database file from SQL text files, at build time: the
// template of new works databases and the dialog databases come from reviewable
// SQL kept under data/. The file is written under a temporary name and renamed,
// so a failed build leaves no half-made database behind.
//
// Tables of many units share long runs of columns (state components, kinetic
// parameters, per-stage settings). Those runs are written once, through two
// directives on lines of their own that are expanded into the SQL text before it
// runs, so that the database is exactly what the written-out text would make:
//   --@series <prefix> <first> <last> <type>[,]
//       the columns "<prefix><first>" <type>, ... "<prefix><last>" <type>, one
//       a line at the directive's indentation;
//   --@include <block> [<key>=<value>]...[,]
//       the lines of blocks/<block>.sql beside the file being built (directives
//       in it expanded too), with every {<key>} replaced by its value.
// A trailing comma on the directive puts one after the last line it makes; without
// one the last line ends without its comma, as the last column of a table does.

#include <sqlite3.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <map>
#include <string>
#include <vector>

namespace {

struct ExpandError {
    std::string what;
};

std::string readFile(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw ExpandError{"cannot read " + path.string()};
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

std::vector<std::string> words(const std::string& text)
{
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string word; in >> word;)
        out.push_back(word);
    return out;
}

void expand(const std::string& text, const std::filesystem::path& blocks,
            const std::map<std::string, std::string>& values, int depth, std::string& out);

// The lines one directive stands for, each ending in "\n"; the last line's comma
// as the directive says.
std::string expandDirective(const std::string& line, const std::filesystem::path& blocks, int depth)
{
    const auto start = line.find("--@");
    const std::string indent = line.substr(0, start);
    std::string body = line.substr(start + 3);
    while (!body.empty() && (body.back() == ' ' || body.back() == '\r'))
        body.pop_back();
    const bool comma = !body.empty() && body.back() == ',';
    if (comma)
        body.pop_back();
    const auto w = words(body);
    std::string made;
    if (w.size() >= 5 && w[0] == "series") {
        const int first = std::stoi(w[2]);
        const int last = std::stoi(w[3]);
        std::string type = w[4];
        for (std::size_t i = 5; i < w.size(); ++i)
            type += " " + w[i];
        if (last < first)
            throw ExpandError{"empty series: " + line};
        for (int i = first; i <= last; ++i)
            made += indent + "\"" + w[1] + std::to_string(i) + "\" " + type + ",\n";
    } else if (w.size() >= 2 && w[0] == "include") {
        if (depth > 8)
            throw ExpandError{"blocks include one another too deep: " + line};
        std::map<std::string, std::string> values;
        for (std::size_t i = 2; i < w.size(); ++i) {
            const auto eq = w[i].find('=');
            if (eq == std::string::npos)
                throw ExpandError{"not <key>=<value>: " + w[i]};
            values[w[i].substr(0, eq)] = w[i].substr(eq + 1);
        }
        expand(readFile(blocks / (w[1] + ".sql")), blocks, values, depth + 1, made);
        if (!made.empty() && made.back() != '\n')
            made += '\n';
    } else {
        throw ExpandError{"unknown directive: " + line};
    }
    // The last line's own comma goes; the directive's comes back.
    if (made.size() >= 2 && made[made.size() - 2] == ',')
        made.erase(made.size() - 2, 1);
    if (comma)
        made.insert(made.size() - 1, ",");
    return made;
}

void expand(const std::string& text, const std::filesystem::path& blocks,
            const std::map<std::string, std::string>& values, int depth, std::string& out)
{
    std::size_t at = 0;
    while (at < text.size()) {
        const auto end = text.find('\n', at);
        const auto stop = end == std::string::npos ? text.size() : end + 1;
        std::string line = text.substr(at, stop - at);
        at = stop;
        for (const auto& [key, value] : values) {
            const std::string mark = "{" + key + "}";
            for (auto p = line.find(mark); p != std::string::npos; p = line.find(mark, p + value.size()))
                line.replace(p, mark.size(), value);
        }
        const auto first = line.find_first_not_of(" \t");
        if (first != std::string::npos && line.compare(first, 3, "--@") == 0) {
            if (line.back() == '\n')
                line.pop_back();
            out += expandDirective(line, blocks, depth);
        } else {
            out += line;
        }
    }
}

}  // namespace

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
        const std::filesystem::path source = argv[i];
        std::string sql;
        try {
            expand(readFile(source), source.parent_path() / "blocks", {}, 0, sql);
        } catch (const ExpandError& e) {
            std::cerr << "velda_mkdb: " << argv[i] << ": " << e.what << "\n";
            ok = false;
            break;
        } catch (const std::exception& e) {
            std::cerr << "velda_mkdb: " << argv[i] << ": bad directive (" << e.what() << ")\n";
            ok = false;
            break;
        }
        char* message = nullptr;
        if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &message) != SQLITE_OK) {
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
