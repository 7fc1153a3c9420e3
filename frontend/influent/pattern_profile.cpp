/*
 * Turns an influent pattern into a time series of records and hands it to the profile writer.
 * GenerateRecords steps through the hours, ValuesAt works out the 93 values for one moment, and
 * Fill spreads them over a record. AskProfileTimes repeats its dialog until StepFitsRun accepts
 * the step, and the naming functions derive extension and filter from the units code. Nothing here
 * keeps state between calls.
 */
#include "influent/pattern_profile.h"

#include "dialogs/dialog_item.h"
#include "influent/profile_files.h"
#include "shell/user_interface.h"

#include <algorithm>
#include <cctype>
#include <cmath>

namespace velda::frontend {
namespace {

// The record's arrays set the loop lengths, so the row offsets hold only while those arrays have
// at most 44, 20 and 26 values: 3 + 44 = 47, 47 + 20 = 67, 67 + 26 = 93.
void Fill(InfluentRecord& r, const PatternRow& values)
{
    r.Flow = values[PatternFlow];
    r.Temperature = values[PatternTemperature];
    r.pH = values[PatternPH];
    for (std::size_t i = 0; i < r.standard.size(); ++i)
        r.standard[i] = values[PatternFirstStandard + i];
    for (std::size_t i = 0; i < r.ind.size(); ++i)
        r.ind[i] = values[PatternFirstIndustrial + i];
    for (std::size_t i = 0; i < r.adm.size(); ++i)
        r.adm[i] = values[PatternFirstDigestion + i];
}

// Takes t in hours from 0. A type outside the three known ones falls to the default case and gives
// a row of zeros.
PatternRow ValuesAt(const InfluentPatternRecord& p, double t)
{
    PatternRow v{};
    switch (static_cast<PatternType>(p.Type)) {
    case PatternType::Constant: v = p.Mean; break;
    case PatternType::Diurnal: {
        const double whole = std::floor(t);
        // The day repeats: t = 49.25 has whole hour 49, so h = 1, h2 = 2 and f = 0.25. Factors of
        // 1.0 and 2.0 there blend to 1.25, which then scales the mean.
        const std::size_t h = static_cast<std::size_t>(static_cast<long long>(whole) % 24);
        // Hour 23 blends towards hour 0, which keeps the curve continuous over midnight.
        const std::size_t h2 = h == 23 ? 0 : h + 1;
        const double f = t - whole;
        for (std::size_t i = 0; i < v.size(); ++i) {
            const double a = p.Hourly[h][i];
            const float factor = static_cast<float>(a + (p.Hourly[h2][i] - a) * f);
            v[i] = p.Mean[i] * factor;
        }
        break;
    }
    case PatternType::Sinusoidal:
        for (std::size_t i = 0; i < v.size(); ++i) {
            const double m = p.Mean[i];
            const double phase = p.Coefficient[0][i];
            const double amplitude = p.Coefficient[1][i];
            const double frequency = p.Coefficient[2][i];
            // The phase is added to the time before the frequency applies, so it shifts the curve
            // in hours. The amplitude is a percentage of the mean: a mean of 10 with 20 % swings
            // between 8 and 12.
            v[i] = static_cast<float>(m + m * amplitude * 0.01 * std::sin(frequency * (t + phase)));
        }
        break;
    default: break;
    }
    return v;
}

std::string Lower(std::string s)
{
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

}  // namespace

std::vector<InfluentRecord> GenerateRecords(const InfluentPatternRecord& pattern, double endTime, double step,
                                            const std::function<void(int)>& progress)
{
    std::vector<InfluentRecord> records;
    // Written as a negation so that a NaN step is caught too. A step of 0 or an infinite end time
    // would keep the loop below from ending.
    if (!(step > 0) || !std::isfinite(endTime))
        return records;
    int shown = -1;
    // The end time itself is included: step 1 up to hour 24 gives 25 records.
    for (double t = 0; t <= endTime; t += step) {
        const int percent = static_cast<int>(std::lround(static_cast<float>(t / endTime * 100)));
        if (progress && percent != shown) {
            progress(percent);
            shown = percent;
        }
        InfluentRecord r;
        r.Time = t;
        Fill(r, ValuesAt(pattern, t));
        records.push_back(r);
    }
    return records;
}

bool StepFitsRun(double step, double inputStep)
{
    if (step < 0)
        return false;
    // Without an input step there is nothing to divide by, so the ratio test is skipped.
    if (!(inputStep > 0))
        return true;
    const double r = step / inputStep;
    const double n = std::nearbyint(r);  // halves to the even number
    // The tolerance is relative and absorbs rounding in the division. Step 1 on input step 0.25
    // gives 4 and passes; 0.3 on 0.2 gives about 1.5, is 0.5 away from 2 and fails.
    return std::fabs(n - r) <= 0.0001 * r;
}

std::optional<ProfileTimes> AskProfileTimes(const ProfileTimeDialog& dialog,
                                            const std::function<void(MessageNumber)>& showMessage, double inputStep,
                                            std::int32_t inputSteps)
{
    std::string stepText = "1";
    std::string endText = NumberText(inputStep > 0 ? inputStep * inputSteps : 0);
    ProfileTimes times;
    while (true) {
        dialog(stepText, endText);
        times.endTime = LeadingNumber(endText);
        times.step = LeadingNumber(stepText);
        if (StepFitsRun(times.step, inputStep))
            break;
        showMessage(ProfileStepNotMultiple);
    }
    // A step of 0 counts as a multiple and leaves the loop above, so it has to be turned down
    // here.
    if (times.step > 0 && times.step <= times.endTime)
        return times;
    return std::nullopt;
}

std::string PatternProfileExtension(std::int16_t units)
{
    switch (units) {
    case 1: return ".BOD";
    case 2: return ".COD";
    case 3: return ".RAI";
    case 10: return ".AOX";
    case 20: return ".IND";
    case 30: return ".ADM";
    case 40: return ".GAS";
    case 50: return ".FOOD";
    default: return ".INF";
    }
}

std::filesystem::path PatternProfileName(const std::filesystem::path& name, std::int16_t units)
{
    const std::string text = name.string();
    // The span is the length of the kind's own extension, dot included. With span 4, "run.1" keeps
    // its name, while "v1.results" has no dot in "ults" and becomes "v1.results.INF".
    const std::size_t span = units == 50 ? 5 : 4;
    const std::size_t from = text.size() > span ? text.size() - span : 0;
    if (text.find('.', from) != std::string::npos)
        return name;
    return std::filesystem::path(text + PatternProfileExtension(units));
}

std::string PatternProfileFilter(std::int16_t units)
{
    const std::string lower = Lower(PatternProfileExtension(units));
    std::string upper = lower;
    std::transform(upper.begin(), upper.end(), upper.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return "*" + lower + " *" + upper;
}

MessageNumber GenerateProfileFromPattern(const InfluentPorts& ports, const InfluentPatternRecord& pattern,
                                         double endTime, double step, std::filesystem::path& fileName,
                                         std::int16_t units)
{
    std::function<void(int)> progress;
    // Without a user interface the function stays empty, which GenerateRecords tests before
    // calling it.
    if (ports.ui != nullptr)
        progress = [&ports](int percent) {
            ports.ui->setStatusText("Generating influent profile : " + std::to_string(percent) + "% complete");
            ports.ui->setProgress(std::min(percent, 100));
        };
    const std::vector<InfluentRecord> records = GenerateRecords(pattern, endTime, step, progress);
    const bool written = WriteInfluentProfile(ports, fileName, records, units);
    // Runs after a failed write as well, so the progress display does not stay behind.
    if (ports.ui != nullptr) {
        ports.ui->setProgress(0);
        ports.ui->setStatusText("Ready");
    }
    return written ? 0 : 32279;
}

}  // namespace velda::frontend
