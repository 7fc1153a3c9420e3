/*
 * Converts between a stream's results profile and a sewer model's set of exchange files, which
 * hold one quantity each in fields eight characters wide. Export reads the profile, builds five
 * texts side by side and writes them together. Import finds the files of the set by extension,
 * reads the hydrograph's header, asks the caller for the pipe and the fractions, then steps
 * through all files line by line in parallel and writes one comma-separated profile. Values that
 * do not sit on quarter hours are resampled on the way. Helpers report trouble by throwing
 * ReadFailure or RangeFailure, which the import turns into its outcome, so the target is written
 * only after everything has been read.
 */
#include "results/streams/sewer_exchange.h"
#include "results/streams/sewer_exchange_detail.h"
#include "shell/file_door.h"

#include "run/stream_results.h"
#include "shell/unit_conversions.h"
#include "units/framework/results_lines.h"
#include "works/flowsheet_lists.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <sstream>

namespace velda::frontend {
namespace {

// The tolerance for comparing times and steps that went through floating-point arithmetic, used
// for both hours and seconds.
constexpr double kSlack = 1e-9;

std::string Upper(std::string s)
{
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return s;
}

std::string Trim(std::string_view s)
{
    const auto first = s.find_first_not_of(" \t\r");
    if (first == std::string_view::npos)
        return {};
    const auto last = s.find_last_not_of(" \t\r");
    return std::string(s.substr(first, last - first + 1));
}

// A number standing alone in the text (blanks around it allowed).
std::optional<double> Number(std::string_view text)
{
    // std::from_chars does not accept a leading plus sign, so it is removed first. The end test
    // below then rejects trailing text: "12" is a number, "12x" is not.
    std::string t = Trim(text);
    if (!t.empty() && t.front() == '+')
        t.erase(0, 1);
    if (t.empty())
        return std::nullopt;
    double value = 0;
    const auto [end, error] = std::from_chars(t.data(), t.data() + t.size(), value);
    if (error != std::errc() || end != t.data() + t.size())
        return std::nullopt;
    return value;
}

// A header count as the files give it: blanks are 0, so is anything not a number.
double HeaderValue(const std::string& line, std::size_t column, std::size_t width)
{
    // A short line is not an error: a field that starts beyond its end counts as 0, and one that
    // is cut off is read as far as it goes.
    if (line.size() <= column)
        return 0;
    return Number(line.substr(column, width)).value_or(0);
}

std::string RightAligned(const std::string& text, std::size_t width)
{
    return text.size() >= width ? text : std::string(width - text.size(), ' ') + text;
}

std::string Fixed(double value, int decimals)
{
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
}

}  // namespace

namespace sewer_detail {

// The exact name is tried first. Otherwise the folder is searched without regard to case, so that
// RUN.HYQ is found for run.hyq on a case-sensitive file system. An empty path means there is no
// such file.
std::filesystem::path ExistingSetFile(const std::filesystem::path& file)
{
    std::error_code ec;
    if (std::filesystem::is_regular_file(file, ec))
        return file;
    const std::filesystem::path folder = file.has_parent_path() ? file.parent_path() : std::filesystem::path(".");
    const std::string wanted = Upper(file.filename().string());
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec))
        if (entry.is_regular_file(ec) && Upper(entry.path().filename().string()) == wanted)
            return entry.path();
    return {};
}

// The largest value of a five-digit header field.
constexpr double kMaxHeaderValue = 99999;

std::vector<std::string> ReadSetLines(const std::filesystem::path& file)
{
    RegularFileStream in(file, "a sewer exchange file");
    if (!in)
        throw ReadFailure{ResultsProfileNotOpened};
    std::vector<std::string> lines;
    std::string line;
    while (std::getline(in, line)) {
        // getline leaves the carriage return of a CR LF ending in place, where it would become
        // part of the last field.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        lines.push_back(line);
    }
    if (in.bad())
        throw ReadFailure{ResultsProfileNotRead};
    return lines;
}

MessageNumber WriteAllFiles(const std::vector<std::pair<std::filesystem::path, std::string>>& files)
{
    // Each is written whole under a fresh name, and all take their names only once every
    // one is written: a failure leaves every file of those names as it was.
    std::vector<std::unique_ptr<NewFile>> written;
    for (const auto& [file, text] : files) {
        // Such a path names a folder or nothing at all, so there is no file to create.
        if (file.filename().empty() || file.filename() == "." || file.filename() == "..")
            return BadFileName;
        auto out = std::make_unique<NewFile>(file, "a sewer exchange file");
        if (!out->IsOpen()) {
            const int error = out->error();
            // These two errors concern the name itself and are reported as a bad name, the others
            // as a file that cannot be opened.
            return error == ENAMETOOLONG || error == EINVAL ? BadFileName : ResultsProfileNotOpened;
        }
        *out << text;
        // Only a full disk has its own message here.
        if (!out->WriteOut())
            return out->error() == ENOSPC ? DiskFull : ResultsProfileNotRead;
        written.push_back(std::move(out));
    }
    for (const auto& out : written)
        if (!out->Commit())
            return out->error() == ENOSPC ? DiskFull : ResultsProfileNotOpened;
    return 0;
}

// Checks the two title lines, returns the pipe names and leaves f.next on the first line of
// values. The order of the names is the order of the value columns, so a name's index is what
// SetField takes. Pass a null timeStepSeconds to leave the time step unread.
std::vector<std::string> ReadSetHeader(SetFile& f, double* timeStepSeconds)
{
    if (f.lines.size() < 2)
        throw ReadFailure{ResultsProfileNotRead};
    const std::string& line2 = f.lines[1];
    // Header values are whole numbers of at most five digits: anything else is no file of the format.
    const auto checked = [&](std::size_t column, const char* what, double least) {
        // Columns count from 0: the time step fills 20 to 24 and the number of pipes 25 to 29, as
        // the export writes them.
        const double value = HeaderValue(line2, column, 5);
        if (!(value >= least && value <= kMaxHeaderValue) || value != std::floor(value))
            throw RangeFailure{f.path.string() + ", line 2: The " + what + " " + Trim(line2.substr(column, 5)) +
                               " is outside the exchange format's range (" + std::to_string(int(least)) +
                               " to 99999). File conversion abandoned."};
        return value;
    };
    if (timeStepSeconds != nullptr) {
        *timeStepSeconds = HeaderValue(line2, 20, 5);
        // Zero or below has its own warning; a step above the range would resample without end.
        if (*timeStepSeconds > 0)
            *timeStepSeconds = checked(20, "time step (s)", 1);
    }
    const double pipes = checked(25, "number of pipes", 0);
    std::vector<std::string> names;
    const int n = pipes >= 1 ? static_cast<int>(pipes) : 0;
    // The count is checked against the lines present before any name is read, so the loop cannot
    // run past the end.
    if (static_cast<std::size_t>(n) + 2 > f.lines.size())
        throw ReadFailure{ResultsProfileNotRead};
    for (int i = 0; i < n; ++i) {
        const std::string name = Trim(f.lines[2 + static_cast<std::size_t>(i)]);
        // Only the first word of the line is the name; the export, for one, writes a further
        // number after it.
        names.push_back(name.substr(0, name.find(' ')));
    }
    f.next = 2 + static_cast<std::size_t>(n);
    return names;
}

// The line is taken by value because FixedWidthField erases what it reads. A negative column, a
// pipe the file does not have, gives 0; a field that is missing or no number ends the import.
float SetField(std::string line, int column)
{
    if (column < 0)
        return 0;
    const std::optional<float> v = FixedWidthField(line, column + 1);
    if (!v)
        throw ReadFailure{ResultsProfileNotRead};
    return *v;
}

}  // namespace sewer_detail

using namespace sewer_detail;

// Removes a dot found among the last four characters, with all that follows it: run.hyq becomes
// run. A name that is only an extension, such as .hyq, becomes empty, which the export refuses.
std::filesystem::path WithoutExtension(const std::filesystem::path& file)
{
    std::string name = file.filename().string();
    while (!name.empty() && name.substr(name.size() >= 4 ? name.size() - 4 : 0).find('.') != std::string::npos)
        name.pop_back();
    return file.parent_path() / name;
}

// The position fixes the meaning for the whole import: 0 is the flow, 1 soluble BOD, 2 ammonia, 3
// to 5 the sediment fractions and 6 to 8 their particulate BOD. An empty entry is a file the set
// does not have.
std::array<std::string, 9> SewerImportExtensions(int fileSet)
{
    if (fileSet == MurveloSet)
        return {".hyq", ".hbd", ".had", ".hs1", ".hs2", ".hs3", ".hb1", ".hb2", ".hb3"};
    return {".hyq", ".cbd", ".cnd", ".cs1", "", "", ".cb1", "", ""};
}

// In the order of the five values that the export computes for each record.
std::array<std::string, 5> SewerExportExtensions(int fileSet)
{
    if (fileSet == MurveloSet)
        return {".hyq", ".hbd", ".had", ".hs1", ".hb1"};
    return {".hyq", ".cbd", ".cnd", ".cs1", ".cb1"};
}

// Reads field n, counted from 1, and erases the text up to its end, so a further call counts from
// what is left. Field 3 is characters 16 to 23. The value -1 asks for no field and gives 0.
std::optional<float> FixedWidthField(std::string& text, int n)
{
    if (n == -1)
        return 0.0f;
    if (n < 1)
        return std::nullopt;
    const std::size_t start = static_cast<std::size_t>(n - 1) * 8;
    if (text.size() <= start)
        return std::nullopt;
    const std::string field = text.substr(start, 8);
    text.erase(0, std::min(text.size(), start + 8));
    // A field of asterisks is a value too wide to print. It becomes 100000, which float holds
    // exactly, so the import can test for it with an equality.
    if (Trim(field) == "********")
        return 100000.0f;
    const std::optional<double> v = Number(field);
    if (!v)
        return std::nullopt;
    return static_cast<float>(*v);
}

// Fits the value into eight characters with as many decimals as there is room for, up to three.
// 0.25 becomes ".25"; 123456.789 needs ten characters with three decimals and nine with two, so it
// is written as 123456.8.
std::string SewerField(double value)
{
    for (int decimals = 3; decimals >= 0; --decimals) {
        std::string s = Fixed(value, decimals);
        if (s.find('.') != std::string::npos) {
            // Zeros are stripped only behind a decimal point, so a whole number such as 1000 keeps
            // its own.
            while (s.back() == '0')
                s.pop_back();
            if (s.back() == '.')
                s.pop_back();
        }
        const bool negative = !s.empty() && s.front() == '-';
        std::string digits = negative ? s.substr(1) : s;
        if (digits.size() > 1 && digits[0] == '0' && digits[1] == '.')
            digits.erase(0, 1);
        // Covers small negatives as well: -0.0001 rounds to -0.000 and is written as 0, without
        // the sign.
        if (digits.empty() || digits == "0")
            return RightAligned("0", 8);
        s = (negative ? "-" : "") + digits;
        if (s.size() <= 8)
            return RightAligned(s, 8);
    }
    // The same mark of overflow that FixedWidthField reads back as 100000.
    return "********";
}

std::string ZeroFlowPeriodText(double hours)
{
    return "The flow is zero over the quarter hour to " + DoubleText(hours) +
           " h, so its concentrations cannot be weighted by flow. File conversion abandoned.";
}

// Without US units the flow is already in SI and passes through. Otherwise the factor must undo
// the one used for that kind of stream when the results were written.
double SewerFlowSi(const SewerExportSource& source, float flow)
{
    if (!source.usUnits)
        return flow;
    switch (source.streamKind) {
    case stream_kind::Rainfall: return flow * 25.4;  // as the results file wrote each kind
    case stream_kind::Gas: return flow * 0.4535923;
    default: return Conversions(true).MillionGallonsPerDayToCubicMetresPerHour(flow);
    }
}

MessageNumber ExportSewerModelFiles(const SewerExportSource& source, const std::filesystem::path& hydrograph,
                                    int fileSet, const SewerExportSettings& settings)
{
    const std::filesystem::path base = WithoutExtension(hydrograph);
    if (base.filename().empty())
        return BadFileName;
    std::vector<ProfileRecord> profile;
    if (const MessageNumber r = ReadStreamResultsProfile(source.resultsFile, source.compoundsInUse, profile); r != 0)
        return r;
    if (profile.size() < 2)
        return ResultsProfileNotRead;  // no time step without two lines
    // The step comes from the first two records only. The slack lifts a product that falls just
    // short of a whole second, which truncation would otherwise make one second less.
    const double seconds = std::trunc((profile[1].time - profile[0].time) * 3600.0 + kSlack);

    const auto flowSi = [&source](float flow) { return SewerFlowSi(source, flow); };

    const int typeCodes[5] = {2, 33, 49, 21, 34};
    std::string date = settings.startDate.substr(0, 16);
    // The date must fill exactly 16 characters, or the time step and the pipe count after it would
    // leave the columns where ReadSetHeader looks for them.
    date.resize(16, ' ');
    const std::string line2 =
        "   1" + date + RightAligned(Fixed(seconds, 0), 5) + RightAligned("1", 5) + RightAligned("0", 5);
    std::string sediment = line2;
    // Padding to 40 characters puts the three sediment values in fixed columns of ten. Only the
    // last two files, solids and particulate BOD, carry this longer line.
    sediment.resize(40, ' ');
    sediment += RightAligned(Fixed(settings.sedimentSize, 3), 10) +
                RightAligned(Fixed(settings.sedimentDensity, 3), 10) +
                RightAligned(Fixed(settings.settlingVelocity, 3), 10);
    std::array<std::string, 5> texts;
    for (int i = 0; i < 5; ++i) {
        texts[i] = std::to_string(typeCodes[i]) + "  " + settings.title + "\r\n";
        texts[i] += (i >= 3 ? sediment : line2) + "\r\n";
        texts[i] += "  " + std::to_string(source.streamIndex) + "  0\r\n";
    }
    const double f = settings.bodFraction;
    for (const ProfileRecord& r : profile) {
        const auto& c = r.values.Component;
        // Flow goes out per second, hence the 3600. The fraction f of component 4 is added to the
        // soluble BOD and the rest goes to particulate BOD, so their sum is kept: components 2 and
        // 4 at 50 and 100 with f = 0.2 give 70 and 80.
        const double values[5] = {flowSi(r.values.Flow) / 3600.0, c[2] + c[4] * f, c[8], c[6] + c[7], c[4] * (1 - f)};
        for (int i = 0; i < 5; ++i)
            texts[i] += SewerField(values[i]) + "\r\n";
    }
    const std::array<std::string, 5> extensions = SewerExportExtensions(fileSet);
    std::vector<std::pair<std::filesystem::path, std::string>> files;
    for (int i = 0; i < 5; ++i)
        files.emplace_back(base.string() + extensions[i], texts[i]);
    return WriteAllFiles(files);
}

// The outcome tells how it ended: written, cancelled by the user, abandoned with a text already
// shown, or failed with a message number. The target is touched only in the last step, so the
// other endings before it leave it alone.
SewerImportOutcome ImportSewerModelFile(const std::filesystem::path& hydrograph, int fileSet,
                                        const std::filesystem::path& target, const SewerImportServices& services)
{
    SewerImportOutcome outcome;
    // Shows the text and also keeps it in the outcome, which is returned as a copy.
    const auto abandon = [&](const std::string& text) {
        services.warn(text, sewer_text::ValidationTitle);
        outcome.abandoned = text;
        return outcome;
    };
    try {
        const std::filesystem::path base = WithoutExtension(hydrograph);
        const std::array<std::string, 9> extensions = SewerImportExtensions(fileSet);
        std::array<SetFile, 9> files;
        for (int i = 0; i < 9; ++i)
            if (!extensions[i].empty())
                files[i].path = ExistingSetFile(base.string() + extensions[i]);
        // The sediment files found, each looked for only when the one before is there.
        int found = 0;
        // Stops at the first gap: with the first and third sediment files present but not the
        // second, one is found.
        for (int i = 3; i <= 5 && !files[i].path.empty(); ++i)
            ++found;
        if (fileSet != MurveloSet)
            found = std::min(found, 1);
        if (files[0].path.empty())
            throw ReadFailure{ResultsProfileNotOpened};
        const auto load = [&](int i) {
            // A file that is not there stays closed and later counts as zeros. The hydrograph
            // cannot be missing here, as that was tested above.
            if (files[i].path.empty())
                return;
            files[i].lines = ReadSetLines(files[i].path);
            files[i].open = true;
        };
        load(0);

        double seconds = 0;
        const std::vector<std::string> pipes = ReadSetHeader(files[0], &seconds);
        const double dt = seconds / 3600.0;
        // Tested before anything is divided by dt.
        if (!(seconds > 0))
            return abandon(sewer_text::ZeroTimeStep);
        // Holds for 900 s and its multiples such as 3600 s, whose lines are taken over one for one
        // at their own step. A step of 300 or 1000 s is resampled.
        const bool quarterHours = std::abs(std::remainder(seconds, 900.0)) < kSlack;
        if (!quarterHours)
            services.warn(sewer_text::NotQuarterHours, sewer_text::ValidationTitle);
        if (pipes.empty())
            return abandon(sewer_text::NoRecords);

        // The caller is asked only after the hydrograph's header proved usable, because the pipe
        // names and the number of sediment files are what there is to choose from.
        const std::optional<SewerImportChoices> chosen = services.choose(pipes, found);
        if (!chosen) {
            outcome.cancelled = true;
            return outcome;
        }
        const SewerImportChoices& c = *chosen;
        // The choice is held between 0 and the files that exist, so no fraction without a sediment
        // file is used.
        const int used = found == 0 ? 0 : std::clamp(c.sedimentFiles, 0, found);
        const std::string wanted = Upper(c.pipe);
        for (std::size_t i = 0; i < pipes.size(); ++i)
            if (Upper(pipes[i]) == wanted) {
                // In the hydrograph the first pipe of that name is taken, and names are compared
                // without regard to case.
                files[0].column = static_cast<int>(i);
                break;
            }
        // Without a flow column there is nothing to convert, so this ends the import, whereas a
        // pipe missing from a quality file only warns and reads as zeros.
        if (files[0].column < 0)
            throw ReadFailure{ResultsProfileNotRead};

        // The quality files in use, each with the pipe's last column of that name.
        std::vector<int> quality = {1, 2};
        for (int s = 1; s <= used; ++s) {
            quality.push_back(2 + s);  // sediment fraction s
            quality.push_back(5 + s);  // particulate BOD fraction s
        }
        for (int i : quality) {
            load(i);
            if (!files[i].open)
                continue;
            // Quality files are checked for their pipe count but not their time step; their lines
            // are paired with the hydrograph's by position.
            const std::vector<std::string> names = ReadSetHeader(files[i], nullptr);
            for (std::size_t k = 0; k < names.size(); ++k)
                if (Upper(names[k]) == wanted)
                    files[i].column = static_cast<int>(k);
            if (files[i].column < 0)
                services.warn("Failed to find pipe " + c.pipe + " in file " + files[i].path.filename().string() +
                                  ". The values from this file will be set to zero.",
                              sewer_text::MissingPipeTitle);
        }

        std::string profile;
        // Appends one line to the profile text in memory: time, flow, two fixed values and the 44
        // components, of which these five are set from v.
        const auto record = [&](double time, double flow, const std::array<double, 5>& v) {
            StreamValues values;
            values.Component[2] = static_cast<float>(v[0]);
            values.Component[4] = static_cast<float>(v[1]);
            values.Component[6] = static_cast<float>(v[2]);
            values.Component[7] = static_cast<float>(v[3]);
            values.Component[8] = static_cast<float>(v[4]);
            std::string line = DoubleText(time) + "," + SingleText(static_cast<float>(flow)) + ",15,7";
            for (int k = 1; k <= 44; ++k)
                line += "," + SingleText(values.Component[k]);
            profile += line + "\r\n";
            ++outcome.records;
        };

        bool warned = false;
        double flowSum = 0, count = 0;
        std::array<double, 5> sums{};
        double nextTime = 0;  // the next resampled record's time
        for (long step = 0;; ++step) {
            const std::optional<std::string> line = files[0].NextLine();
            if (!line || Upper(*line).find("END") != std::string::npos)
                break;
            // Multiplied out rather than added up, so rounding errors do not grow with the number
            // of steps.
            const double t = static_cast<double>(step) * dt;
            // From m3/s to m3/h: 0.05 becomes 180.
            const double q = static_cast<double>(SetField(*line, files[0].column)) * 3600.0;
            // One line from each quality file in use; those absent or ended read 0.
            std::array<float, 9> v{};
            // Every open file moves on by one line for each flow line, even when its pipe was not
            // found, which keeps the files in step.
            for (int i : quality) {
                if (!files[i].open)
                    continue;
                if (const std::optional<std::string> l = files[i].NextLine())
                    v[static_cast<std::size_t>(i)] = SetField(*l, files[i].column);
            }
            const float b = v[1], a = v[2];
            const float s[3] = {v[3], v[4], v[5]};
            const float p[3] = {v[6], v[7], v[8]};
            if (!warned) {
                const float checked[8] = {b, a, s[0], s[1], s[2], p[0], p[1], p[2]};
                std::string text;
                if (std::any_of(std::begin(checked), std::end(checked), [](float x) { return x == 100000.0f; }))
                    text = sewer_text::Overflow;
                else if (b > 1000)
                    text = "Soluble BOD in excess of 1,000 mg/l";
                else if (a > 100)
                    text = "Ammonia in excess of 100 mg/l";
                for (int k = 0; k < 3 && text.empty(); ++k)
                    if (s[k] > 1000)
                        text = "Solid fraction " + std::to_string(k + 1) + " in excess of 1,000 mg/l";
                for (int k = 0; k < 3 && text.empty(); ++k)
                    if (p[k] > 1000)
                        text = "Particulate BOD fraction " + std::to_string(k + 1) + " in excess of 1,000 mg/l";
                if (!text.empty()) {
                    services.warn(text, sewer_text::ImportTitle);
                    warned = true;
                }
            }
            // The share of the soluble BOD file's value that stays soluble; the rest joins the
            // particulate BOD. With 100 mg/l, a share of 0.8 and 30 mg/l particulate, the record
            // gets 80 and 50.
            const double r0 = c.solubleBod;
            double volatileSolids = 0, fixedSolids = 0, particulate = 0;
            for (int k = 0; k < 3; ++k) {
                // Splits each solids fraction in two: 200 mg/l with a share of 0.75 gives 150
                // volatile and 50 fixed.
                const double share = c.volatileShare[static_cast<std::size_t>(k)];
                volatileSolids += s[k] * share;
                fixedSolids += s[k] * (1 - share);
                particulate += p[k];
            }
            const std::array<double, 5> values = {r0 * b, particulate + (1 - r0) * b, volatileSolids, fixedSolids,
                                                  static_cast<double>(a)};
            if (quarterHours) {
                record(t, q, values);
                continue;
            }
            // Resampled to 15 minutes: the flow averaged, the concentrations weighted by flow.
            flowSum += q;
            for (int k = 0; k < 5; ++k)
                sums[static_cast<std::size_t>(k)] += q * values[static_cast<std::size_t>(k)];
            count += 1;
            // The first line, at 0 h, makes a record by itself. With a 300 s step the next one
            // comes at 0.25 h from the three lines at 5, 10 and 15 minutes.
            if (nextTime <= t + kSlack) {
                // A step longer than a quarter hour can pass several record times at once. Each of
                // them then gets the same means.
                while (nextTime <= t + kSlack) {
                    // The weighted means divide by this sum.
                    if (flowSum == 0)
                        return abandon(ZeroFlowPeriodText(nextTime));
                    std::array<double, 5> mean{};
                    for (int k = 0; k < 5; ++k)
                        mean[static_cast<std::size_t>(k)] = sums[static_cast<std::size_t>(k)] / flowSum;
                    record(nextTime, flowSum / count, mean);
                    nextTime += 0.25;
                }
                // nextTime has already moved on, so nextTime - 0.25 is the time of the last
                // record. If the line lies beyond it, part of the line's interval belongs to the
                // next record.
                if (std::abs(t - (nextTime - 0.25)) > kSlack) {
                    // Keep the part of the sums that falls after the last record.
                    const double kept = (t + 0.25 - nextTime) / (dt * count);
                    // With a 600 s step, the line at 20 minutes gives the record for 15 minutes
                    // from two lines. Five of the 20 minutes summed lie beyond it, so a quarter of
                    // the sums is kept and count becomes 0.5, half a line.
                    flowSum *= kept;
                    for (double& sum : sums)
                        sum *= kept;
                    count = (t + 0.25 - nextTime) / dt;
                } else {
                    flowSum = 0;
                    sums.fill(0);
                    count = 0;
                }
            }
        }
        // Reached only when all lines were read without a failure, so a partial profile is never
        // written.
        if (const MessageNumber r = WriteAllFiles({{target, profile}}); r != 0) {
            outcome.failure = r;
            return outcome;
        }
        outcome.written = true;
        return outcome;
    } catch (const RangeFailure& failure) {
        return abandon(failure.text);
    } catch (const ReadFailure& failure) {
        outcome.failure = failure.number;
        return outcome;
    } catch (const std::exception&) {
        // Takes in what the standard library throws, such as a file system error while a folder is
        // searched.
        outcome.failure = ResultsProfileNotRead;
        return outcome;
    }
}

}  // namespace velda::frontend
