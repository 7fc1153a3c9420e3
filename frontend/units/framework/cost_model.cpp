#include "units/framework/cost_model.h"

#include "shell/file_door.h"
#include "shell/velda_error.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <fstream>
#include <limits>
#include <optional>
#include <sstream>
#include <vector>

namespace velda::frontend {

namespace {

std::string Trimmed(const std::string& text)
{
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos)
        return {};
    const auto last = text.find_last_not_of(" \t\r\n");
    return text.substr(first, last - first + 1);
}

bool Has(const std::string& text, const char* fragment) { return text.find(fragment) != std::string::npos; }

std::string Upper(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return text;
}

// The whole of a field as a number a single holds; none when any of it is not.
std::optional<float> WholeNumber(const std::string& field)
{
    const char* begin = field.data();
    const char* end = field.data() + field.size();
    if (begin != end && *begin == '+')
        ++begin;
    double number = 0;
    const auto result = std::from_chars(begin, end, number);
    if (begin == end || result.ec != std::errc() || result.ptr != end || !std::isfinite(number) ||
        std::fabs(number) > std::numeric_limits<float>::max())
        return std::nullopt;
    return static_cast<float>(number);
}

int Shape(const std::string& value) { return Has(value, "CIR") ? CircularShape : 1; }

}  // namespace

float DiscountFactor(float rate, float years) { return 1.0f / std::pow(1.0f + rate, years); }

void CostModel::ReadCostSettings()
{
    if (loaded_)
        return;
    loaded_ = true;
    missing_.clear();
    fault_.clear();
    Clear();
    const std::filesystem::path file = folder_ / "costs.dat";
    RegularFileStream in(file, "a costs file");
    if (!in.IsOpen()) {
        missing_ = file;
        throw VeldaError(error_numbers::FileNotFound, in.why() == "does not exist."
                                                          ? "File not found: " + file.string()
                                                          : "The costs file " + file.string() + " " + in.why());
    }
    ReadLines(in, file.string());
}

void CostModel::Clear()
{
    settings_ = CostSettings{};
    capital_ = {};
    operating_ = {};
}

void CostModel::ReadLines(std::istream& lines, const std::string& name)
{
    std::string line;
    for (int number = 1; std::getline(lines, line); ++number)
        if (const std::string why = ReadLine(line); !why.empty()) {
            // Nothing of a file that is not of the format is priced with: the defaults serve.
            Clear();
            fault_ = name + ", line " + std::to_string(number) + ": " + why;
            throw VeldaError(error_numbers::TypeMismatch, fault_);
        }
}

std::string CostModel::SettingsFault()
{
    if (loaded_ && missing_.empty() && fault_.empty())
        return {};
    // A file found wanting is read again, so that one put right since serves at once.
    Forget();
    try {
        ReadCostSettings();
    } catch (const VeldaError& e) {
        return e.description();
    }
    return {};
}

std::filesystem::path CostModel::MissingSettingsFile()
{
    if (loaded_ && missing_.empty())
        return {};
    Forget();
    try {
        ReadCostSettings();
    } catch (const VeldaError&) {
        // missing_ names the file looked for.
    }
    return missing_;
}

void CostModel::Load(std::istream& lines)
{
    loaded_ = true;
    missing_.clear();
    fault_.clear();
    Clear();
    ReadLines(lines, "costs.dat");
}

void CostModel::LoadText(const std::string& text)
{
    std::istringstream in(text);
    Load(in);
}

void CostModel::Forget()
{
    loaded_ = false;
    missing_.clear();
    fault_.clear();
    Clear();
}

std::string CostModel::ReadLine(std::string line)
{
    if (const auto comment = line.find(';'); comment != std::string::npos)
        line.erase(comment);
    line = Trimmed(line);
    if (line.empty())
        return {};
    if (const auto equals = line.find('='); equals != std::string::npos)
        return ReadSetting(Trimmed(line.substr(0, equals)), Trimmed(line.substr(equals + 1)));
    return ReadTableRow(line);
}

std::string CostModel::ReadSetting(const std::string& name, const std::string& text)
{
    CostSettings& s = settings_;
    const std::string key = Upper(name);
    const std::string value = Upper(text);
    float* number = nullptr;
    int* word = nullptr;
    if (Has(key, "AER")) {
        if (Has(key, "EFF"))
            number = &s.aeratorEfficiency;
        else if (Has(key, "UTI"))
            number = &s.airUtilisation;
    } else if (Has(key, "LIF")) {
        if (Has(key, "CIV"))
            number = &s.civilLife;
        else if (Has(key, "MEC"))
            number = &s.mechanicalLife;
    } else if (Has(key, "COS")) {
        if (Has(key, "LAB"))
            number = &s.labourPrice;
        else if (Has(key, "POW"))
            number = &s.powerPrice;
    } else if (Has(key, "FAC")) {
        if (Has(key, "CIV"))
            number = &s.civilFactor;
        else if (Has(key, "MEC"))
            number = &s.mechanicalFactor;
        else if (Has(key, "LAB"))
            number = &s.labourFactor;
        else if (Has(key, "POW"))
            number = &s.powerFactor;
        else if (Has(key, "MAT"))
            number = &s.materialsFactor;
    } else if (Has(key, "RAT")) {
        number = &s.discountRate;
    } else if (Has(key, "PRI")) {
        word = &s.primaryShape;
    } else if (Has(key, "HUM")) {
        word = &s.humusShape;
    } else if (Has(key, "STO")) {
        word = &s.stormShape;
    } else if (Has(key, "BLI")) {
        word = &s.blindShape;
    } else if (Has(key, "SEC")) {
        word = &s.secondaryShape;
    } else if (Has(key, "INL")) {
        word = &s.inlineShape;
    } else if (Has(key, "OFF")) {
        word = &s.offlineShape;
    } else if (Has(key, "ACT")) {
        word = &s.aerationType;
    } else if (Has(key, "DIS")) {
        word = &s.disinfectionKind;
    }
    if (number == nullptr && word == nullptr)
        return "\"" + name + "\" is not a setting of the cost model.";
    if (value.empty())
        return "the setting " + name + " has no value.";
    if (number != nullptr) {
        const std::optional<float> read = WholeNumber(value);
        if (!read)
            return "the value of " + name + ", \"" + text + "\", is not a number.";
        // A rate of -1 or below prices every future year without end (a whole-life cost of
        // inf), and a life of 0 years or less discounts nothing: neither is a cost.
        if (number == &s.discountRate && !(*read >= 0.0f && *read < 1.0f))
            return "the value of " + name + ", \"" + text +
                   "\", is outside the discount rate's range: from 0 up to 1 (a fraction per year).";
        if ((number == &s.civilLife || number == &s.mechanicalLife) && !(*read > 0.0f))
            return "the value of " + name + ", \"" + text + "\", is no life: a life is a number of years above 0.";
        *number = *read;
    } else if (word == &s.aerationType) {
        s.aerationType = Has(value, "SUR") ? SurfaceAeration : Has(value, "FIN") ? FineBubbleAeration : 2;
    } else if (word == &s.disinfectionKind) {
        s.disinfectionKind = Has(value, "CHL") ? ChlorineDisinfection : 1;
    } else {
        *word = Shape(value);
    }
    return {};
}

std::string CostModel::ReadTableRow(std::string row)
{
    std::replace(row.begin(), row.end(), '\t', ' ');
    std::replace(row.begin(), row.end(), ',', ' ');
    std::vector<float> numbers;
    std::vector<std::string> texts;
    std::istringstream fields(row);
    for (std::string field; fields >> field;) {
        const std::optional<float> number = WholeNumber(field);
        if (!number)
            return "\"" + field + "\" is not a number; a table row holds numbers only.";
        numbers.push_back(*number);
        texts.push_back(field);
    }
    if (numbers.empty())
        return "the line is neither a setting (a name, \"=\" and its value) nor a table row.";
    const auto whole = [](float v) { return v == std::floor(v); };
    const float tableRow = numbers[0];
    if (!whole(tableRow) || tableRow < 1 || tableRow > CostTableRows)
        return "row " + texts[0] + " is outside the table (1 to " + std::to_string(CostTableRows) + ").";
    if (numbers.size() < 2)
        return "a table row gives its row, its item and the item's numbers; this one gives its row only.";
    const float item = numbers[1];
    if (!whole(item) || item < 1 || item > 5)
        return "item " + texts[1] + " is none of the table's (1 and 2 the capital curves, 3 to 5 the operating ones).";
    const auto r = static_cast<std::size_t>(tableRow - 1);
    if (item <= 2) {
        if (numbers.size() != 7)
            return "a capital row holds 7 numbers (row, item, A, B, D, C, E); this one holds " +
                   std::to_string(numbers.size()) + ".";
        capital_[r][static_cast<std::size_t>(item - 1)] = {numbers[2], numbers[3], numbers[5], numbers[4], numbers[6]};
        return {};
    }
    if (numbers.size() != 9)
        return "an operating row holds 9 numbers (row, item, band, A, B, D, C, E, lower limit); this one holds " +
               std::to_string(numbers.size()) + ".";
    const float band = numbers[2];
    if (!whole(band) || band < 1 || band > CostBands)
        return "band " + texts[2] + " is outside 1 to " + std::to_string(CostBands) + ".";
    OperatingBand b;
    b.curve = {numbers[3], numbers[4], numbers[6], numbers[5], numbers[7]};
    b.lowerLimit = numbers[8];
    operating_[r][static_cast<std::size_t>(item - 3)][static_cast<std::size_t>(band - 1)] = b;
    return {};
}

const CostCurve& CostModel::Capital(int row, int item) const
{
    return capital_.at(static_cast<std::size_t>(row - 1)).at(static_cast<std::size_t>(item - 1));
}

const OperatingBand& CostModel::Operating(int row, int item, int band) const
{
    return operating_.at(static_cast<std::size_t>(row - 1))
        .at(static_cast<std::size_t>(item - 3))
        .at(static_cast<std::size_t>(band - 1));
}

float CostModel::CapitalItem(int row, int item, float size1, float size2, float factor) const
{
    const CostCurve& c = Capital(row, item);
    return factor * (c.A + c.B * std::pow(size1, c.D) + c.C * std::pow(size2, c.E));
}

float CostModel::OperatingItem(int row, int item, float quantity, float factor) const
{
    int band = 3;
    for (int b = 1; b <= 2; ++b) {
        const float limit = Operating(row, item, b).lowerLimit;
        if (limit == -1.0f || quantity >= limit) {
            band = b;
            break;
        }
    }
    const CostCurve& c = Operating(row, item, band).curve;
    return factor * (c.A + c.B * std::pow(quantity, c.D) + c.C * std::pow(quantity, c.E));
}

float CostModel::WholeLifeCost(float civil, float mechanical, float operating, float rate) const
{
    const float civilLife = settings_.civilLife;
    const float b = civilLife > settings_.mechanicalLife ? DiscountFactor(rate, settings_.mechanicalLife) : 0.0f;
    const float f = rate != 0.0f ? (1.0f - std::pow(1.0f + rate, -civilLife)) / rate : civilLife;
    return mechanical * b * (1.0f + b) + civil + operating * f;
}

void CostModel::Price(std::int16_t mode, float& cost, const CostLines& l)
{
    ReadCostSettings();
    const CostSettings& s = settings_;
    const float civil = CapitalItem(l.civilRow, 1, l.civilSize1, l.civilSize2, s.civilFactor);
    const float mechanical = l.mechanicalUncosted ? 0.0f
                                                  : CapitalItem(l.mechanicalRow, 2, l.mechanicalSize1,
                                                                l.mechanicalSize2, s.mechanicalFactor);
    float power = 0, labour = 0, materials = 0;
    if (!l.operatingUncosted) {
        power = s.powerPrice * OperatingItem(l.operatingRow, 3, l.power, s.powerFactor);
        labour = s.labourPrice * OperatingItem(l.operatingRow, 4, l.labour, s.labourFactor);
        materials = OperatingItem(l.operatingRow, 5, l.materials, s.materialsFactor);
    }
    switch (mode) {
    case cost_mode::Capital: cost = civil + mechanical; break;
    case cost_mode::Operating: cost = power + labour + materials; break;
    case cost_mode::WholeLife:
        cost = WholeLifeCost(civil, mechanical, power + labour + materials, s.discountRate);
        break;
    default: break;
    }
}

CostModel& Costing()
{
    static CostModel model;
    return model;
}

}  // namespace velda::frontend
