#include "results/streams/sewer_infoworks.h"

#include "results/streams/sewer_exchange_detail.h"
#include "run/stream_results.h"
#include "units/framework/results_lines.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>

namespace velda::frontend {

using namespace sewer_detail;

namespace {

constexpr double kSlack = 1e-9;

std::string Upper(std::string s)
{
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return s;
}

std::string RightAligned(const std::string& text, std::size_t width)
{
    return text.size() >= width ? text : std::string(width - text.size(), ' ') + text;
}

// Three decimals right-aligned in the width; asterisks when it does not fit.
std::string FixedField(double value, std::size_t width)
{
    char text[64];
    std::snprintf(text, sizeof text, "%.3f", value);
    std::string s = text;
    if (s == "-0.000")
        s = "0.000";
    if (!std::isfinite(value) || s.size() > width)
        return std::string(width, '*');
    return RightAligned(s, width);
}

// The file numbers of the import set, from 1 as they are listed.
enum ImportFile { Hyq = 1, Cbd, Cnd, Ccd, Ckd, Cpd, Cs1, Cs2, Cb1, Cb2, Cc1, Cc2, Ck1, Ck2, Cp1, Cp2 };

}  // namespace

const std::array<const char*, 16>& InfoWorksImportExtensions()
{
    static const std::array<const char*, 16> extensions = {".hyq", ".cbd", ".cnd", ".ccd", ".ckd", ".cpd",
                                                           ".cs1", ".cs2", ".cb1", ".cb2", ".cc1", ".cc2",
                                                           ".ck1", ".ck2", ".cp1", ".cp2"};
    return extensions;
}

const std::array<const char*, 11>& InfoWorksExportExtensions()
{
    static const std::array<const char*, 11> extensions = {".qin", ".bod", ".cod", ".nhd", ".ntd", ".tpd",
                                                           ".sf1", ".boa", ".coa", ".nta", ".tpa"};
    return extensions;
}

std::string InfoWorksField8(double value) { return FixedField(value, 8); }
std::string InfoWorksField7(double value) { return FixedField(value, 7); }

MessageNumber ExportInfoWorksFiles(const SewerExportSource& source, const std::filesystem::path& target,
                                   double outputStepHours, const InfoWorksExportSettings& settings)
{
    const std::filesystem::path base = WithoutExtension(target);
    if (base.filename().empty())
        return BadFileName;
    const auto& extensions = InfoWorksExportExtensions();
    std::vector<std::pair<std::filesystem::path, std::string>> files;
    for (const char* extension : extensions)
        files.emplace_back(base.string() + extension, std::string());

    std::vector<ProfileRecord> profile;
    MessageNumber read = ReadStreamResultsProfile(source.resultsFile, source.compoundsInUse, profile);
    std::error_code ec;
    if (read == ResultsProfileNotOpened && !std::filesystem::exists(source.resultsFile, ec))
        read = ResultsProfileNotRead;  // a stream not reported in the run
    if (read != 0) {
        // What was opened still gets its end mark.
        for (auto& file : files)
            file.second = "END\r\n";
        const MessageNumber written = WriteAllFiles(files);
        return written != 0 ? written : read;
    }

    // The step is the run's own: a difference of printed times would lose a second to rounding.
    const double seconds = std::round(outputStepHours * 3600.0);
    std::string date = settings.startDate.substr(0, 14);
    date.resize(14, ' ');
    char step[32];
    std::snprintf(step, sizeof step, "%5.0f", std::clamp(seconds, 0.0, 99999.0));
    const std::string line2 = RightAligned("1", 5) + " " + date + step + RightAligned("1", 5) + RightAligned("0", 5);
    const std::string pipeLine = std::string(10, ' ') + RightAligned(settings.pipe, 8);
    std::string fractions = "  ";
    for (int k = 1; k <= 9; ++k)
        fractions += "SF" + std::to_string(k) + InfoWorksField7(0);
    for (std::size_t i = 0; i < files.size(); ++i) {
        std::string& text = files[i].second;
        text = "1" + settings.title + "\r\n" + line2 + "\r\n" + pipeLine;
        if (i >= 1 && i <= 5)
            text += fractions;
        else if (i >= 7)
            text += "  sf1";
        text += "\r\n";
    }

    const double r = settings.bodCodRatio;
    const double f = settings.bodFraction;
    for (const ProfileRecord& record : profile) {
        const auto& c = record.values.Component;
        // Columns 6 to 12, 14 to 16 of the results line; particulate degradable organic phosphorus is the attached.
        const double sB = c[2], sI = c[3], xB = c[4], xI = c[5], vs = c[6], nvs = c[7], nh = c[8];
        const double son = c[10], pon = c[11], po = c[12], pp = c[41];
        double bodD = 0, bodA = 0, codD = 0, codA = 0;
        if (!settings.codData) {
            bodD = sB;
            bodA = xB;
            codD = r > 0 ? sB / r : sI;
            codA = r > 0 ? xB / r : xI;
        } else {
            codD = sB + sI;
            bodD = r * sB;
            codA = xB + xI;
            bodA = r * xB;
        }
        codD += f * codA;
        bodD += f * bodA;
        codA *= 1 - f;
        bodA *= 1 - f;
        const double ss = vs + nvs;
        const double divisor = ss <= 0 ? 1e38 : ss;
        const double values[11] = {SewerFlowSi(source, record.values.Flow) / 3600.0,
                                   bodD,
                                   codD,
                                   nh,
                                   son,
                                   po,
                                   ss,
                                   bodA / divisor,
                                   codA / divisor,
                                   pon / divisor,
                                   pp / divisor};
        for (std::size_t i = 0; i < files.size(); ++i)
            files[i].second += InfoWorksField8(values[i]) + "\r\n";
    }
    for (auto& file : files)
        file.second += "END\r\n";
    return WriteAllFiles(files);
}

SewerImportOutcome ImportInfoWorksFiles(const std::filesystem::path& hydrograph, const std::filesystem::path& target,
                                        float ambientTemperature, const InfoWorksImportServices& services)
{
    SewerImportOutcome outcome;
    const auto abandon = [&](const std::string& text) {
        services.warn(text, sewer_text::ValidationTitle);
        outcome.abandoned = text;
        return outcome;
    };
    try {
        const std::filesystem::path base = WithoutExtension(hydrograph);
        std::array<SetFile, 17> files;  // from 1, as ImportFile numbers them
        for (int i = 1; i <= 16; ++i)
            files[i].path = ExistingSetFile(base.string() + InfoWorksImportExtensions()[i - 1]);
        if (files[Hyq].path.empty())
            throw ReadFailure{ResultsProfileNotOpened};
        int found = files[Cs2].path.empty() ? (files[Cs1].path.empty() ? 0 : 1) : 2;
        const auto load = [&](int i) {
            if (files[i].path.empty())
                return;
            files[i].lines = ReadSetLines(files[i].path);
            files[i].open = true;
        };
        load(Hyq);

        double seconds = 0;
        const std::vector<std::string> pipes = ReadSetHeader(files[Hyq], &seconds);
        const double dt = seconds / 3600.0;
        if (!(seconds > 0))
            return abandon(sewer_text::ZeroTimeStep);
        const bool quarterHours = std::abs(std::remainder(seconds, 900.0)) < kSlack;
        if (!quarterHours)
            services.warn(sewer_text::NotQuarterHours, sewer_text::ValidationTitle);
        if (pipes.empty())
            return abandon(sewer_text::NoRecords);

        InfoWorksImportOffer offer;
        offer.pipes = pipes;
        offer.sedimentFiles = found;
        offer.bodAvailable = !files[Cbd].path.empty();
        offer.codAvailable = !files[Ccd].path.empty();
        const std::optional<InfoWorksImportChoices> chosen = services.choose(offer);
        if (!chosen) {
            outcome.cancelled = true;
            return outcome;
        }
        const InfoWorksImportChoices& c = *chosen;
        const int used = found == 0 ? 0 : std::clamp(c.sedimentFiles, 1, found);
        const double p1 = used >= 1 ? c.volatile1 : 0;
        const double p2 = used == 2 ? c.volatile2 : 0;
        const bool cod = offer.codAvailable && (c.cod || !offer.bodAvailable);
        const double ps = c.soluble;
        // The chosen pipe: its first exact match in the hydrograph.
        const auto at = std::find(pipes.begin(), pipes.end(), c.pipe);
        if (at == pipes.end())
            throw ReadFailure{ResultsProfileNotRead};
        files[Hyq].column = static_cast<int>(at - pipes.begin());

        // The other files in use, each with the pipe's last match.
        std::vector<int> quality = {Cbd, Cnd, Ccd, Ckd, Cpd};
        if (used >= 1)
            quality.insert(quality.end(), {Cs1, Cb1, Cc1, Ck1, Cp1});
        if (used == 2)
            quality.insert(quality.end(), {Cs2, Cb2, Cc2, Ck2, Cp2});
        for (int i : quality) {
            load(i);
            if (!files[i].open)
                continue;
            const std::vector<std::string> names = ReadSetHeader(files[i], nullptr);
            for (std::size_t k = 0; k < names.size(); ++k)
                if (names[k] == c.pipe)
                    files[i].column = static_cast<int>(k);
            if (files[i].column < 0)
                services.warn("Failed to find pipe " + c.pipe + " in file " + files[i].path.string() +
                                  ". The values from this file will be set to zero.",
                              sewer_text::MissingPipeTitle);
        }

        // The determinands written, by their place among the 44: 2, 3, 4, 5, 6, 7, 8, 10, 11, 12, 41.
        constexpr std::array<int, 11> places = {2, 3, 4, 5, 6, 7, 8, 10, 11, 12, 41};
        std::string profile;
        const auto write = [&](double time, double flow, const std::array<double, 11>& v) {
            StreamValues values;
            for (std::size_t k = 0; k < places.size(); ++k)
                values.Component[places[k]] = static_cast<float>(v[k]);
            std::string line = DoubleText(time) + "," + SingleText(static_cast<float>(flow)) + "," +
                               SingleText(ambientTemperature) + ",7";
            for (int k = 1; k <= 44; ++k)
                line += "," + SingleText(values.Component[k]);
            profile += line + "\r\n";
            ++outcome.records;
        };

        bool checked = false;
        double flowSum = 0, count = 0;
        std::array<double, 11> sums{};
        double mark = 0;  // the next quarter hour to be written
        for (long step = 0;; ++step) {
            const std::optional<std::string> line = files[Hyq].NextLine();
            if (!line || Upper(*line).find("END") != std::string::npos)
                break;
            std::array<float, 17> v{};
            bool ended = false;
            for (int i : quality) {
                if (!files[i].open)
                    continue;
                const std::optional<std::string> l = files[i].NextLine();
                if (!l)
                    continue;
                if (Upper(*l).find("END") != std::string::npos) {
                    ended = true;
                    break;
                }
                v[static_cast<std::size_t>(i)] = SetField(*l, files[i].column);
            }
            if (ended)
                break;
            const double t = static_cast<double>(step) * dt;
            const double q = static_cast<double>(SetField(*line, files[Hyq].column)) * 3600.0;
            const double bod = v[Cbd], nh = v[Cnd], codS = v[Ccd], tknS = v[Ckd], po = v[Cpd];
            const double ss1 = v[Cs1], ss2 = v[Cs2], bod1 = v[Cb1], bod2 = v[Cb2];
            if (!checked) {
                std::string text;
                const double overflowing[6] = {bod, nh, ss1, ss2, bod1, bod2};
                if (std::any_of(std::begin(overflowing), std::end(overflowing), [](double x) { return x == 100000.0; }))
                    text = sewer_text::Overflow;
                else if (bod > 1000)
                    text = "Soluble BOD in excess of 1,000 mg/l";
                else if (nh > 100)
                    text = "Ammonia in excess of 100 mg/l";
                else if (ss1 > 1000)
                    text = "Solid fraction 1 in excess of 1,000 mg/l";
                else if (ss2 > 1000)
                    text = "Solid fraction 2 in excess of 1,000 mg/l";
                else if (bod1 > 1000)
                    text = "Particulate BOD fraction 1 in excess of 1,000 mg/l";
                else if (bod2 > 1000)
                    text = "Particulate BOD fraction 2 in excess of 1,000 mg/l";
                if (!text.empty()) {
                    services.warn(text, sewer_text::ImportTitle);
                    checked = true;
                }
            }
            const double son = std::max(0.0, (tknS - nh) * ps);
            const double nvs = ss1 * (1 - p1) + ss2 * (1 - p2);
            const double vs = ss1 * p1 + ss2 * p2;
            const double bodPart = bod1 + bod2 + (1 - ps) * bod;
            const double bodSol = ps * bod;
            const double nPart = std::max(0.0, tknS + v[Ck1] + v[Ck2] - son - nh);
            const double codSol = ps * codS;
            const double codPart = v[Cc1] + v[Cc2] + (1 - ps) * codS;
            const double pPart = v[Cp1] + v[Cp2];
            std::array<double, 11> values{};
            if (cod)
                values = {c.degradableSoluble * codSol, (1 - c.degradableSoluble) * codSol,
                          c.degradableParticulate * codPart, (1 - c.degradableParticulate) * codPart};
            else
                values = {bodSol, 0, bodPart, 0};
            values[4] = vs;
            values[5] = nvs;
            values[6] = nh;
            values[7] = son;
            values[8] = nPart;
            values[9] = po;
            values[10] = pPart;
            if (quarterHours) {
                write(t, q, values);
                continue;
            }
            // The flow averaged and the concentrations weighted by flow over each quarter hour.
            flowSum += q;
            for (std::size_t k = 0; k < sums.size(); ++k)
                sums[k] += q * values[k];
            count += 1;
            if (mark <= t + kSlack) {
                while (mark <= t + kSlack) {
                    if (flowSum == 0)
                        return abandon(ZeroFlowPeriodText(mark));
                    std::array<double, 11> mean{};
                    for (std::size_t k = 0; k < sums.size(); ++k)
                        mean[k] = sums[k] / flowSum;
                    write(mark, flowSum / count, mean);
                    mark += 0.25;
                }
                if (std::abs(t - (mark - 0.25)) > kSlack) {
                    // The part of the record beyond the last mark goes into the next quarter hour.
                    const double share = (t - (mark - 0.25)) / dt;
                    flowSum *= share / count;
                    for (double& sum : sums)
                        sum *= share / count;
                    count = share;
                } else {
                    flowSum = 0;
                    sums.fill(0);
                    count = 0;
                }
            }
        }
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
        outcome.failure = ResultsProfileNotRead;
        return outcome;
    }
}

}  // namespace velda::frontend
