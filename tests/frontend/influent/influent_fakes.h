/*
 * Supplies what an INFLUENT asks of its surroundings, so a test can build one without an engine
 * run or windows. MakePorts ties the parts together: its lambdas write into the test's Recorder,
 * and the ports point at the test's FakeRun and FakeStreams, so a later change to these shows at
 * the next call. The three objects must therefore outlive the ports and whatever is built from
 * them. Dialogs and the works database are not set here; a fixture that needs them adds those
 * ports itself. Filled and ProfileText make records and file text with contents a test can work
 * out.
 */
#pragma once
// What the influent tests share: a run clock and a stream look-up set by hand,
// ports that record the messages and diagnostics, and profile files written
// from text.

#include "frontend/shell/temp_folder.h"
#include "influent/influent.h"
#include "influent/profile_files.h"

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace velda::frontend::testing {

// Nothing is derived here: elapsed does not follow from done and step, so a test that needs them
// to agree must set each one.
struct FakeRun : InfluentRunClock {
    double step = 0.25;
    std::int32_t intervals = 0;
    std::int32_t done = 0;
    double elapsed = 0;
    bool finished = false;
    double InputTimestep() const override { return step; }
    std::int32_t NumberOfTimesteps() const override { return intervals; }
    std::int32_t IntervalsDone() const override { return done; }
    double ElapsedHours() const override { return elapsed; }
    bool Finished() const override { return finished; }
};

// The two maps are independent, so a link can have a stream and no name, or the reverse.
struct FakeStreams : InfluentStreams {
    std::map<std::int16_t, std::int32_t> streamOfLink;
    std::map<std::int16_t, std::string> nameOfLink;
    std::vector<std::int16_t> ids;  // stream list in order
    std::optional<std::int32_t> FindStreamOfLink(std::int16_t link) const override
    {
        auto it = streamOfLink.find(link);
        // The explicit optional is needed because nullopt and a plain integer have no common type
        // for the conditional.
        return it == streamOfLink.end() ? std::nullopt : std::optional<std::int32_t>(it->second);
    }
    std::optional<std::string> StreamNameOfLink(std::int16_t link) const override
    {
        auto it = nameOfLink.find(link);
        return it == nameOfLink.end() ? std::nullopt : std::optional<std::string>(it->second);
    }
    std::optional<std::int16_t> StreamIdAt(std::int32_t position) const override
    {
        // Positions count from 1: with two ids, 1 and 2 are found, 0 and 3 are not. Checking first
        // also keeps position 0 from wrapping round in the cast below.
        if (position < 1 || position > static_cast<std::int32_t>(ids.size()))
            return std::nullopt;
        return ids[static_cast<std::size_t>(position - 1)];
    }
};

struct Recorder {
    std::vector<std::pair<MessageNumber, std::string>> messages;
    std::vector<std::string> diagnostics;
    // Counts the calls of setCompoundsInUse.
    int compoundsInUse = 0;
    bool editNewProcess = false;
};

inline InfluentPorts MakePorts(Recorder& rec, FakeRun* run, FakeStreams* streams, std::filesystem::path userFolder = {})
{
    InfluentPorts ports;
    ports.showMessage = [&rec](MessageNumber n, const std::string& detail) {
        rec.messages.emplace_back(n, detail);
        return 1;
    };
    ports.writeDiagnostics = [&rec](const std::string& text) { rec.diagnostics.push_back(text); };
    // The folder is captured by value because the parameter is gone once MakePorts returns.
    ports.locateInputFile = [userFolder](const std::filesystem::path& p) { return LocateProfileFile(p, userFolder); };
    ports.locateInputFiles = [userFolder](const std::filesystem::path& p) { return LocateProfileFiles(p, userFolder); };
    ports.setCompoundsInUse = [&rec] { ++rec.compoundsInUse; };
    ports.editNewProcess = [&rec] { return rec.editNewProcess; };
    ports.run = run;
    ports.streams = streams;
    return ports;
}

// A record whose values all follow from one number, so that interpolation and
// holding show in every field.
inline InfluentRecord Filled(double time, float v)
{
    InfluentRecord r;
    r.Time = time;
    // For v = 1 the flow is 1, the temperature 2, the pH 3, and the three arrays start at 4, 51
    // and 81.
    r.Flow = v;
    r.Temperature = v + 1;
    r.pH = v + 2;
    for (int n = 0; n < StandardCount; ++n)
        r.standard[static_cast<std::size_t>(n)] = v + 3 + n;
    for (int n = 0; n < IndustrialCount; ++n)
        r.ind[static_cast<std::size_t>(n)] = v + 50 + n;
    for (int n = 0; n < DigestionCount; ++n)
        r.adm[static_cast<std::size_t>(n)] = v + 80 + n;
    return r;
}

// The profile's text: header line for the kinds that have one, then a line per record.
inline std::string ProfileText(const std::vector<InfluentRecord>& records, std::int16_t units)
{
    std::string text;
    if (KindInfo(units).headerLine)
        text += std::to_string(units) + "\r\n";
    for (const InfluentRecord& r : records)
        text += FormatProfileLine(r, units) + "\r\n";
    return text;
}

}  // namespace velda::frontend::testing
