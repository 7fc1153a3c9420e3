#include "shell/command_line.h"

#include <algorithm>

namespace velda::frontend {

namespace {

char Upper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

// Which characters of the line lie outside single quotes (the quotes themselves do not).
std::vector<bool> OutsideQuotes(std::string_view line)
{
    std::vector<bool> outside(line.size(), false);
    bool inside = false;
    for (std::size_t i = 0; i < line.size(); ++i) {
        if (line[i] == '\'') {
            inside = !inside;
            continue;
        }
        outside[i] = !inside;
    }
    return outside;
}

class KeywordFinder {
public:
    explicit KeywordFinder(std::string_view line) : line_(line), outside_(OutsideQuotes(line)) {}

    std::size_t Find(std::string_view keyword, std::size_t from = 0) const
    {
        if (keyword.size() > line_.size())
            return std::string_view::npos;
        for (std::size_t i = from; i + keyword.size() <= line_.size(); ++i) {
            bool match = true;
            for (std::size_t k = 0; match && k < keyword.size(); ++k)
                match = outside_[i + k] && Upper(line_[i + k]) == keyword[k];
            if (match)
                return i;
        }
        return std::string_view::npos;
    }
    bool Contains(std::string_view keyword) const { return Find(keyword) != std::string_view::npos; }

private:
    std::string_view line_;
    std::vector<bool> outside_;
};

// Every text enclosed in single quotes, in order; an unclosed quote encloses nothing.
std::vector<std::string> QuotedTexts(std::string_view text)
{
    std::vector<std::string> texts;
    std::size_t pos = 0;
    while (true) {
        std::size_t open = text.find('\'', pos);
        if (open == std::string_view::npos)
            break;
        std::size_t close = text.find('\'', open + 1);
        if (close == std::string_view::npos)
            break;
        texts.emplace_back(text.substr(open + 1, close - open - 1));
        pos = close + 1;
    }
    return texts;
}

std::string Trim(std::string_view text)
{
    std::size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos)
        return {};
    std::size_t last = text.find_last_not_of(' ');
    return std::string(text.substr(first, last - first + 1));
}

}  // namespace

std::string StripCommandLine(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    bool inside = false;
    for (char c : text) {
        if (c == '\'')
            inside = !inside;
        if (!inside && static_cast<unsigned char>(c) <= ' ')
            continue;
        out += c;
    }
    return out;
}

CommandLineSettings ParseCommandLine(std::string_view commandLine, bool automationServer)
{
    CommandLineSettings result;
    const std::string line = StripCommandLine(commandLine);
    const KeywordFinder keywords(line);

    result.automationServer = automationServer || keywords.Contains("-SERVER");
    if (result.automationServer) {
        result.startMode = StartMode::MemoryCoupling;
    } else if (!line.empty()) {
        result.debugMode = keywords.Contains("-DEBUG");

        std::size_t file = keywords.Find("FILE=");
        if (file != std::string::npos) {
            std::size_t from = file + 5;
            std::size_t cut = keywords.Find("RUN=", from);
            std::string_view files =
                std::string_view(line).substr(from, cut == std::string::npos ? std::string::npos : cut - from);
            for (auto& name : QuotedTexts(files))
                result.couplingFiles.push_back(std::move(name));

            std::size_t run = keywords.Find("RUN=");
            std::vector<std::string> runTexts;
            if (run != std::string::npos)
                runTexts = QuotedTexts(std::string_view(line).substr(run + 4));

            if (result.couplingFiles.empty()) {
                result.problems.push_back("The command line gives FILE= without a file name in single quotes, "
                                          "so VELDA starts without coupling.");
            } else if (run == std::string::npos) {
                result.problems.push_back("The command line gives FILE= without RUN=, "
                                          "so VELDA starts without coupling.");
            } else if (runTexts.empty() || Trim(runTexts.front()).empty()) {
                result.problems.push_back("The command line gives RUN= without a run name in single quotes, "
                                          "so VELDA starts without coupling.");
            } else {
                result.couplingRunName = "'" + Trim(runTexts.front()) + "'";
                if (keywords.Contains("MEMORY"))
                    result.startMode = StartMode::MemoryCoupling;
                else if (keywords.Contains("RTC1"))
                    result.startMode = StartMode::Rtc1;
                else if (keywords.Contains("RTC2"))
                    result.startMode = StartMode::Rtc2;
                else
                    result.startMode = StartMode::CoupledBatch;
            }
        } else if (keywords.Contains("RUN=")) {
            result.problems.push_back("The command line gives RUN= without FILE=, "
                                      "so VELDA starts without coupling.");
        }
    }

    // DATABASE= counts in every start mode.
    std::size_t database = keywords.Find("DATABASE=");
    if (database != std::string::npos) {
        std::string_view value = std::string_view(line).substr(database + 9);
        if (!value.empty() && value.front() == '\'') {
            value.remove_prefix(1);
            value = value.substr(0, value.find('\''));
        }
        result.databasePath = std::string(value);
    }
    auto apostrophes = [](std::string& text) { std::replace(text.begin(), text.end(), PathApostrophe, '\''); };
    for (std::string& file : result.couplingFiles)
        apostrophes(file);
    apostrophes(result.couplingRunName);
    apostrophes(result.databasePath);
    return result;
}

namespace {

std::string UpperWord(std::string_view word)
{
    std::string upper;
    for (char c : word)
        upper += Upper(c);
    return upper;
}

// The keyword of an argument "KEY=value" (upper case), or the argument itself
// when it is one of the keywords without a value; empty for any other text.
std::string ArgumentKeyword(std::string_view argument)
{
    std::size_t eq = argument.find('=');
    if (eq != std::string_view::npos) {
        std::string key = UpperWord(argument.substr(0, eq));
        if (key == "DATABASE" || key == "FILE" || key == "RUN")
            return key;
        return {};
    }
    std::string word = UpperWord(argument);
    if (word == "MEMORY" || word == "RTC1" || word == "RTC2" || word == "-DEBUG" || word == "-SERVER")
        return word;
    return {};
}

// A coupling file name as a shell hands it over: "a.ini," of FILE='a.ini', 'b.ini'
// loses the comma that separated it from the next.
std::string FileWord(std::string_view word)
{
    std::string text(word);
    while (!text.empty() && (text.back() == ',' || text.back() == ' '))
        text.pop_back();
    return text;
}

// A path in single quotes; its own apostrophes stand in the line as the
// character that ParseCommandLine turns back into them.
std::string QuotedPath(std::string_view path)
{
    std::string text = "'";
    for (char c : path)
        text += c == '\'' ? PathApostrophe : c;
    return text + "'";
}

// A value written in the quoted form (FILE='a.ini', 'b.ini' or RUN='r.pfs' in
// one word, as double quotes hand it over): a quote opens a path where it
// follows the start, a blank, a comma or "=", and closes it where the end, a
// blank or a comma follows. Any other quote belongs to the path (o'brien) and
// stands in the line as the character that ParseCommandLine turns back.
std::string QuotedForm(std::string_view value)
{
    std::string text(value);
    bool inside = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\'')
            continue;
        const char before = i == 0 ? ' ' : text[i - 1];
        const char after = i + 1 == text.size() ? ' ' : text[i + 1];
        if (!inside && (before == ' ' || before == ',' || before == '='))
            inside = true;
        else if (inside && (after == ' ' || after == ','))
            inside = false;
        else if (inside)
            text[i] = PathApostrophe;
    }
    return text;
}

}  // namespace

std::string JoinArguments(const std::vector<std::string>& arguments)
{
    std::string line;
    bool inFileList = false;  // after FILE=, until the next keyword
    for (const auto& argument : arguments) {
        std::string argumentText = argument;
        const std::string keyword = ArgumentKeyword(argument);
        std::size_t eq = argument.find('=');
        // Written in the quoted form already: taken as it stands, but for the
        // apostrophes inside its paths. Any other value is a path as the shell
        // gave it, apostrophes included.
        const std::string_view value =
            keyword.empty()
                ? std::string_view(argument)
                : (eq == std::string::npos ? std::string_view() : std::string_view(argument).substr(eq + 1));
        const bool quoted = !value.empty() && value.front() == '\'';
        if (!keyword.empty())
            inFileList = keyword == "FILE";
        if (quoted) {
            argumentText = keyword.empty() ? QuotedForm(argument)
                                           : argument.substr(0, eq + 1) + QuotedForm(argument.substr(eq + 1));
        } else if (keyword == "FILE" && eq + 1 < argument.size()) {
            const std::string name = FileWord(argument.substr(eq + 1));
            argumentText = argument.substr(0, eq + 1) + (name.empty() ? std::string() : QuotedPath(name));
        } else if ((keyword == "DATABASE" || keyword == "RUN") && eq + 1 < argument.size()) {
            argumentText = argument.substr(0, eq + 1) + QuotedPath(argument.substr(eq + 1));
        } else if (keyword.empty() && inFileList) {
            // A further coupling file of the list that the shell split into words.
            const std::string name = FileWord(argument);
            if (name.empty())
                continue;
            argumentText = QuotedPath(name);
        }
        if (!line.empty())
            line += ' ';
        line += argumentText;
    }
    return line;
}

}  // namespace velda::frontend
