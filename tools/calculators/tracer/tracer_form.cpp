#include "tracer/tracer_form.h"

#include "dialogs/dialog_item.h"
#include "shell/file_door.h"
#include "shell/numeric.h"

#include <cctype>
#include <cmath>
#include <optional>
#include <sstream>

namespace velda::calculators {
namespace {

const CalculatorMessage kInsufficient{"You have fewer than 3 points. This is not enough to solve the equations.",
                                      "Insufficient data"};
const CalculatorMessage kNoSolution{
    "The average retention time or the standard deviation is zero. No solution can be calculated.", "Tracer problems"};
const CalculatorMessage kTooLarge{"The times or concentrations are too large for the calculation (its numbers reach "
                                  "beyond 3.4E+38): no result can be shown.",
                                  "Tracer problems"};
// Each pass can only drop rows, so the cut settles within as many passes as there are rows.
constexpr int kMaxTruncationPasses = kTracerRows + 2;

float Number(const std::string& text) { return SingleNumber(text); }

bool EmptyForSaving(const std::string& text)
{
    return text.empty() || (Number(text) == 0 && text.find('0') == std::string::npos);
}

std::string Trim(const std::string& s)
{
    std::size_t a = 0;
    std::size_t b = s.size();
    while (a < b && std::isspace(static_cast<unsigned char>(s[a])))
        ++a;
    while (b > a && std::isspace(static_cast<unsigned char>(s[b - 1])))
        --b;
    return s.substr(a, b - a);
}

// One number of a data file, as its text in the grid; false when the field is not a number.
bool ReadNumber(const std::string& token, std::string& text)
{
    const std::string t = Trim(token);
    // A number past the single range would be saved as a text no reading takes back.
    if (!frontend::IsNumericText(t) || !FitsSingle(BoxNumber(t)))
        return false;
    text = PlainText(frontend::SingleToDouble(static_cast<float>(BoxNumber(t))));
    return true;
}

}  // namespace

const char* const kTracerHelpText =
    "Choose to use all the data, or truncate the tail. "
    "If you choose to truncate, select between calculating the "
    "truncation point once, or to iterate to ensure that the tail has been removed. "
    "Data will be truncated beyond the mean + 2 standard deviations.\n\n"
    "Enter data in the Time and Concentration columns. "
    "Times should be entered in consistent units, such as hours or minutes. "
    "As an example, 1 hour 30 minutes may be entered as "
    "90 [minutes] or 1.5 [hours]; but attempting 1:30 will not be allowed. "
    "Concentrations are normally in mg/l, but any consistent set of units "
    "can be used.\n\n"
    "The calculated number of tanks includes the fractional part. "
    "This allows you to decide if you wish to truncate, round, or add an additional tank "
    "with a fractional volume. As an example, if the calculated number of tanks is "
    "7.67, you may wish to use 7 or 8 tanks, or to use 7 tanks of the same size with "
    "an eighth tank 0.67 the size of the others.";
const char* const kTracerAboutText = "Zem Tracer Calculation Program\n\tVersion 1.3";
const CalculatorMessage kTracerReadError{"An error occurred while trying to read the file", "File read error"};
const CalculatorMessage kTracerSaveError{"An error occurred while trying to save the file", "File save error"};

TracerForm::TracerForm() = default;

Moments TracerForm::computeMoments(float tmax) const
{
    Moments m;
    int n = 1;
    for (int row = 2; row <= kTracerRows; ++row) {
        if (rows[row].time.empty() || Number(rows[row].time) > tmax)
            break;
        n = row;
    }
    m.lastRow = n;
    if (n < 3)
        return m;
    m.sufficient = true;
    float m0 = 0;
    float m1 = 0;
    float m2 = 0;
    for (int i = 2; i <= n; ++i) {
        const float t0 = Number(rows[i - 1].time);
        const float t1 = Number(rows[i].time);
        const float c0 = Number(rows[i - 1].concentration);
        const float c1 = Number(rows[i].concentration);
        const float dt = t1 - t0;
        m0 += (c0 + c1) / 2 * dt;
        m1 += (t1 + t0) * 0.25f * (c0 + c1) * dt;
        m2 += (t1 + t0) * (t1 + t0) * 0.125f * (c0 + c1) * dt;
    }
    m.m0 = m0;
    if (m0 == 0)
        return m;
    m.tau = m1 / m0;
    const float variance = m2 / m0 - m.tau * m.tau;
    if (!(variance >= 0) || !std::isfinite(m.tau))
        return m;
    m.sigma = std::sqrt(variance);
    m.solvable = true;
    return m;
}

std::vector<CalculatorMessage> TracerForm::calculate()
{
    std::vector<CalculatorMessage> messages;
    // One pass: an insufficient one keeps the previous tau and sigma; one without a
    // solution (no tracer, or a variance below 0) stops the calculation.
    auto pass = [&](float tmax) {
        const Moments m = computeMoments(tmax);
        if (!m.sufficient) {
            messages.push_back(kInsufficient);
            return true;
        }
        if (!m.solvable)
            return false;
        tau = m.tau;
        sigma = m.sigma;
        return true;
    };
    const auto clearPanels = [this] {
        meanTimePanel.clear();
        deviationPanel.clear();
        stagesPanel.clear();
    };
    // The moments integrate from one point to the next: a time before the one above it
    // counts its interval backwards and gives a result of no meaning.
    for (int row = 2; row <= kTracerRows && !rows[row].time.empty(); ++row)
        if (Number(rows[row].time) < Number(rows[row - 1].time)) {
            clearPanels();
            messages.push_back({"The times must increase down the grid: row " + std::to_string(row) + "'s time, " +
                                    rows[row].time + ", comes before row " + std::to_string(row - 1) + "'s, " +
                                    rows[row - 1].time + ". Put the points in the order of their times.",
                                "Tracer problems"});
            return messages;
        }
    const bool solved = pass(1e20f);
    if (!messages.empty()) {
        // Too few points says all there is to say: the zero retention time that would
        // follow is only the want of data again. No result of earlier data stays shown.
        clearPanels();
        return messages;
    }
    if (!solved || tau == 0 || sigma == 0) {
        clearPanels();
        messages.push_back(kNoSolution);
        return messages;
    }
    if (mode == TailMode::TruncateOnce) {
        if (!pass(tau + 2 * sigma)) {
            messages.push_back(kNoSolution);
            return messages;
        }
    } else if (mode == TailMode::TruncateIteratively) {
        for (int k = 0; k < kMaxTruncationPasses; ++k) {
            const float tau0 = tau;
            const float sigma0 = sigma;
            if (!pass(tau0 + 2 * sigma0)) {
                messages.push_back(kNoSolution);
                return messages;
            }
            if (tau == tau0 && sigma == sigma0)
                break;
        }
    }
    if (sigma == 0) {
        messages.push_back(kNoSolution);
        return messages;
    }
    const double stages = (static_cast<double>(tau) / sigma) * (static_cast<double>(tau) / sigma);
    if (!FitsSingle(tau) || !FitsSingle(sigma) || !FitsSingle(stages)) {
        clearPanels();
        messages.push_back(kTooLarge);
        return messages;
    }
    meanTimePanel = PlainText(RoundTo(tau, 2));
    deviationPanel = PlainText(RoundTo(sigma, 2));
    stagesPanel = PlainText(RoundTo(static_cast<float>(stages), 2));
    return messages;
}

void TracerForm::clear()
{
    works.clear();
    meanTimePanel.clear();
    deviationPanel.clear();
    stagesPanel.clear();
    for (int row = 1; row <= kTracerRows && !rows[row].time.empty(); ++row)
        rows[row] = TracerRow{};
}

std::string TracerForm::TypeKey(const std::string& text, char key)
{
    const unsigned char c = static_cast<unsigned char>(key);
    if (std::isdigit(c))
        return text + key;
    if (key == '.')
        return text.find('.') == std::string::npos ? text + key : text;
    if (c < 32 || key == ' ')
        return text.empty() ? text : text.substr(0, text.size() - 1);
    return text;
}

std::string TracerForm::fileText() const
{
    std::string out = works + "\r\n";
    for (int row = 1; row <= kTracerRows && !EmptyForSaving(rows[row].time); ++row)
        out += rows[row].time + ", " + rows[row].concentration + "\r\n";
    return out;
}

bool TracerForm::loadText(const std::string& text)
{
    clear();
    problem.clear();
    std::istringstream in(text);
    std::string line;
    if (!std::getline(in, line))
        return true;
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    works = line;
    // The rest is numbers separated by commas or line ends, taken in pairs.
    std::vector<std::string> tokens;
    std::string token;
    for (char c; in.get(c);) {
        if (c == ',' || c == '\n') {
            tokens.push_back(token);
            token.clear();
        } else {
            token += c;
        }
    }
    tokens.push_back(token);
    while (!tokens.empty() && Trim(tokens.back()).empty())
        tokens.pop_back();
    int row = 1;
    for (std::size_t i = 0; i < tokens.size(); i += 2, ++row) {
        std::string time;
        std::string concentration;
        const std::string where = "Row " + std::to_string(row) + ": ";
        if (row > kTracerRows) {
            problem = where + "the form holds " + std::to_string(kTracerRows) + " rows.";
            return false;
        }
        if (i + 1 >= tokens.size()) {
            problem = where + "the time " + Trim(tokens[i]) + " has no concentration.";
            return false;
        }
        for (std::size_t k : {i, i + 1})
            if (!ReadNumber(tokens[k], k == i ? time : concentration)) {
                problem = where + "\"" + Trim(tokens[k]) + "\" is no number the form can hold.";
                return false;
            }
        rows[row] = TracerRow{time, concentration};
    }
    return true;
}

bool TracerForm::loadFile(const std::string& path)
{
    std::string why;
    const std::optional<std::string> content =
        frontend::ReadWholeFile(path, "a tracer data file", std::uintmax_t{64} << 20, why);
    if (!content) {
        problem = path + ": the file " + why;
        return false;
    }
    if (loadText(*content))
        return true;
    problem = path + ": " + problem;
    return false;
}

bool TracerForm::saveFile(const std::string& path) const
{
    problem.clear();
    std::string why;
    if (frontend::WriteWholeFile(path, "a tracer data file", fileText(), why))
        return true;
    problem = path + ": the file " + why;
    return false;
}

CalculatorMessage TracerForm::failureMessage(const CalculatorMessage& message) const
{
    CalculatorMessage m = message;
    if (!problem.empty())
        m.text += "\n\n" + problem;
    return m;
}

}  // namespace velda::calculators
