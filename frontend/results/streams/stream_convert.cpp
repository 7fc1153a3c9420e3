#include "results/streams/stream_convert.h"

#include "run/stream_results.h"
#include "shell/file_door.h"
#include "shell/shell_context.h"
#include "units/framework/results_lines.h"
#include "units/framework/run_services.h"

#include <charconv>
#include <optional>
#include <string_view>

namespace velda::frontend {
namespace {

std::optional<double> Number(std::string_view text)
{
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r'))
        text.remove_suffix(1);
    if (!text.empty() && text.front() == '+')
        text.remove_prefix(1);
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

// A number in general form with a blank before it unless it is negative.
std::string Written(double value)
{
    const std::string text = SingleText(static_cast<float>(value));
    return value < 0 ? text : " " + text;
}

}  // namespace

std::filesystem::path ShapedInfluentTarget(const std::filesystem::path& chosen)
{
    if (chosen.filename().string().find('.') != std::string::npos)
        return chosen;
    std::filesystem::path target = chosen;
    target += ".INF";
    return target;
}

std::string InfluentLineFromUs(const std::string& line, std::int16_t kind)
{
    const std::size_t first = line.find(',');
    const std::size_t second = first == std::string::npos ? first : line.find(',', first + 1);
    if (second == std::string::npos)
        return line;
    const std::size_t third = line.find(',', second + 1);
    const std::string_view text(line);
    const std::optional<double> flow = Number(text.substr(first + 1, second - first - 1));
    const std::optional<double> temperature =
        Number(text.substr(second + 1, third == std::string::npos ? std::string::npos : third - second - 1));
    if (!flow || !temperature)
        return line;
    double si = *flow;
    if (kind == stream_kind::Rainfall)
        si = *flow * 25.4;
    else if (kind == stream_kind::Gas)
        si = *flow * 0.4535923;
    else
        si = *flow * 0.003785411 / 24 * 1000000;
    const double celsius = (*temperature - 32) * 5 / 9;
    std::string rebuilt = line.substr(0, first) + ", " + Written(si) + ", " + Written(celsius);
    if (third != std::string::npos)
        rebuilt += ", " + line.substr(third + 1);
    else if (!line.empty() && line.back() == '\r')
        rebuilt += "\r";
    return rebuilt;
}

void ConvertStreamResultsToInfluent(ShellContext& shell, std::int16_t worksId, std::int16_t runId,
                                    const Flowstream& stream)
{
    const std::filesystem::path chosen =
        shell.utils.AskSaveFileName("*.inf", "Save As VELDA file", "VELDA influents (*.inf) | *.inf | All files | *.*");
    if (chosen.empty())
        return;
    shell.utils.SetStatusText("Converting results file for use as influent file ...");
    const auto fail = [&shell](MessageNumber number) {
        shell.errors.ShowErrorMessage(number);
        shell.utils.SetStatusText("Ready");
    };
    const std::string name = StreamResultsFileName(worksId, runId, stream.ID());
    const std::filesystem::path source = std::filesystem::path(shell.settings().userFolder) / name;
    RegularFileStream in(ResultsFiles::Readable(source), "a stream results file");
    if (name.empty() || !in) {
        fail(ResultsProfileNotRead);
        return;
    }
    const std::filesystem::path target = ShapedInfluentTarget(chosen);
    // Written beside the target and renamed over it, so that a failed copy
    // leaves any earlier file of that name as it was.
    {
        NewFile out(target, "an influent profile");
        // A run writes its stream results files in SI units whatever the units
        // shown, which is what an influent profile holds: the lines are copied
        // as they stand (taking them "back" from US units would multiply an SI
        // flow by 158).
        std::string line;
        while (out && std::getline(in, line))
            out << line << '\n';
        const bool readFailed = in.bad();
        if (!out || readFailed || !out.Commit()) {
            fail(readFailed ? ResultsProfileNotRead : ResultsProfileNotOpened);
            return;
        }
    }
    shell.utils.SetStatusText("Ready");
}

}  // namespace velda::frontend
