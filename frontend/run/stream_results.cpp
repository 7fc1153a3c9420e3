/*
 * Writes the current values of reported streams as lines of comma-separated numbers during a run,
 * and reads such a file back into a profile. OpenStreamResultsFiles has to come first: it gives
 * each stream the channel by which WriteStreamResultsLines finds its file, and a stream with
 * channel 0 is passed over. Columns carry no names, so StreamResultsLine and
 * ReadStreamResultsProfile must keep the same order of values.
 */
#include "run/stream_results.h"

#include "shell/file_door.h"
#include "shell/velda_error.h"
#include "units/framework/results_lines.h"
#include "units/framework/run_services.h"
#include "works/works_results_files.h"

#include <charconv>
#include <cmath>
#include <fstream>
#include <limits>
#include <string_view>

namespace velda::frontend {

namespace {

// A number with a blank before it unless it is negative, and one after.
void AppendField(std::string& line, double value, bool isDouble)
{
    // 5 becomes " 5 " and -5 becomes "-5 ", so the sign takes the place of the leading blank.
    if (!(value < 0))
        line += ' ';
    if (isDouble)
        AppendDoubleText(line, value);
    else
        AppendSingleText(line, static_cast<float>(value));
    line += ' ';
}

// The US units of the flow by kind of stream: liquid to million US gallons
// per day, rainfall to inches, gas to pounds.
double FlowForUs(double flow, std::int16_t kind)
{
    switch (kind) {
    // Cubic metres per hour go to gallons, then to a day, then to millions: 1000 gives about 6.34.
    case stream_kind::Liquid: return flow / 0.003785411 * 24 / 1000000;
    case stream_kind::Rainfall: return flow / 25.4;
    case stream_kind::Gas: return flow / 0.4535923;
    default: return flow;
    }
}

bool ParseNumber(std::string_view text, double& value)
{
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    // The carriage return is trimmed too, because getline removes only the line feed of a CR LF
    // ending.
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r'))
        text.remove_suffix(1);
    // from_chars accepts a leading minus but no plus.
    if (!text.empty() && text.front() == '+')
        text.remove_prefix(1);
    if (text.empty())
        return false;
    // The end pointer must reach the end of the text, so "1.5x" is refused and not read as 1.5.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // "nan" and "inf" are no results of a run, nor is a value no single holds.
    return error == std::errc() && end == text.data() + text.size() && std::isfinite(value) &&
           std::fabs(value) <= std::numeric_limits<float>::max();
}

bool ParseLine(std::string_view line, std::vector<double>& fields)
{
    fields.clear();
    while (true) {
        const std::size_t comma = line.find(',');
        double value = 0;
        // Without a comma, substr takes the whole rest as the last field. An empty field fails, so
        // a line ending in a comma is refused.
        if (!ParseNumber(line.substr(0, comma), value))
            return false;
        fields.push_back(value);
        if (comma == std::string_view::npos)
            return true;
        line.remove_prefix(comma + 1);
    }
}

}  // namespace

std::string StreamResultsFileName(WorksId works, RunId run, LinkId link) { return StreamFileName(works, run, link); }

std::string StreamResultsLine(double hours, const StreamValues& values, std::int16_t streamKind,
                              const StreamLineSettings& settings)
{
    // One line of some hundred numbers, formed in place: a results step writes one
    // for every reported stream.
    std::string line;
    line.reserve(2048);
    AppendField(line, hours, true);
    const auto single = [&line](float value) {
        line += ", ";
        AppendField(line, value, false);
    };
    // Only flow and temperature are converted, for example 20 °C to 68 °F. The reader does not
    // convert back, so a profile holds the units that were in force at writing.
    const float flow = settings.usUnits ? static_cast<float>(FlowForUs(values.Flow, streamKind)) : values.Flow;
    const float temperature = settings.usUnits ? values.Temperature * 9.0f / 5.0f + 32.0f : values.Temperature;
    single(flow);
    single(temperature);
    single(values.pH);
    for (int k = 1; k <= DeterminandCount; ++k)
        single(values.Component[k]);
    if (settings.compoundsInUse)
        for (int j = 1; j <= CompoundCount; ++j)
            single(values.Ind[j]);
    for (int a = 1; a <= AdmCount; ++a)
        single(values.ADM[a]);
    line += "\r\n";
    return line;
}

MessageNumber ReadStreamResultsProfile(const std::filesystem::path& path, bool compoundsInUse,
                                       std::vector<ProfileRecord>& profile, std::string* why)
{
    profile.clear();
    std::filesystem::path file = ResultsFiles::Readable(path);
    bool withAdm = true;
    std::error_code ec;
    // With the error code overload a file system failure counts as a missing file and leads to the
    // ".flw" name instead of an exception.
    if (!std::filesystem::exists(file, ec)) {
        file.replace_extension(".flw");
        withAdm = false;
    }
    RegularFileStream in(file, "a stream results file");
    if (!in)
        return ResultsProfileNotOpened;
    // The time, flow, temperature and pH are the 4; with 44 determinands and 26 ADM values a line
    // needs 74 fields, or 94 with compounds. Longer lines pass, so compoundsInUse must be the
    // setting the file was written with: columns are taken by position.
    const std::size_t expected = 4 + DeterminandCount + (compoundsInUse ? CompoundCount : 0) + (withAdm ? AdmCount : 0);
    std::string text;
    std::vector<double> fields;
    int line = 0;
    while (std::getline(in, text)) {
        ++line;
        if (text.empty() || text == "\r")
            continue;
        if (!ParseLine(text, fields) || fields.size() < expected) {
            if (why != nullptr)
                *why = path.string() + ", line " + std::to_string(line) +
                       ": a value is not a finite number, or the line holds fewer than " + std::to_string(expected) +
                       " values.";
            // The records read before the bad line stay in the profile, so the caller must go by
            // the returned number.
            return ResultsProfileNotRead;
        }
        // The first record may itself start at 0; times 0, 1, 2, 0, 1 give three records.
        if (fields[0] == 0 && !profile.empty())
            break;  // a second run appended from its start
        ProfileRecord record;
        record.time = fields[0];
        // Field 0 was the time. Each next() moves one field on, so the order of the assignments
        // below is the file's column order; the count check above keeps f in range.
        std::size_t f = 1;
        const auto next = [&] { return static_cast<float>(fields[f++]); };
        record.values.Flow = next();
        record.values.Temperature = next();
        record.values.pH = next();
        for (int k = 1; k <= DeterminandCount; ++k)
            record.values.Component[k] = next();
        if (compoundsInUse)
            for (int j = 1; j <= CompoundCount; ++j)
                record.values.Ind[j] = next();
        if (withAdm)
            for (int a = 1; a <= AdmCount; ++a)
                record.values.ADM[a] = next();
        profile.push_back(record);
    }
    if (in.bad())
        return ResultsProfileNotRead;
    return profile.empty() ? ResultsProfileNotRead : MessageNumber{0};
}

void OpenStreamResultsFiles(Flowstreams& streams, ResultsFiles& files, WorksId works, RunId run)
{
    for (Flowstream& stream : streams) {
        // Cleared before the tests, so that a stream no longer reported does not keep the channel
        // of an earlier run.
        stream.Report.ResultsChannel = 0;
        if (!stream.Live() || stream.Report.Profile == 0)
            continue;
        const std::string name = StreamResultsFileName(works, run, stream.ID());
        if (!name.empty())
            stream.Report.ResultsChannel = files.Open(name);
    }
}

MessageNumber WriteStreamResultsLines(Flowstreams& streams, ResultsFiles& files, double hours,
                                      const StreamLineSettings& settings)
{
    for (Flowstream& stream : streams) {
        if (stream.Report.ResultsChannel <= 0)
            continue;
        std::ostream* out = files.Stream(stream.Report.ResultsChannel);
        // The first failure ends the pass; streams before it already have their line for this
        // step.
        if (out == nullptr)
            return error_numbers::BadFileNameOrNumber;
        *out << StreamResultsLine(hours, stream.Values[CurrentValues], stream.Kind(), settings);
        // Flushing makes a failed write show in the stream state now, at this step, and not at
        // some later one.
        out->flush();
        if (!*out)
            return error_numbers::DiskFull;
    }
    return 0;
}

}  // namespace velda::frontend
