#include "units/framework/cost_model.h"

#include "shell/line_fields.h"
#include "shell/velda_error.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <fstream>
#include <limits>
#include <sstream>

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

// The number at the start of a value, blanks skipped; 0 when it begins with none.
float LeadingValue(const std::string& value)
{
    std::size_t at = value.find_first_not_of(" \t");
    if (at == std::string::npos)
        return 0;
    const char* begin = value.data() + at;
    const char* end = value.data() + value.size();
    if (*begin == '+')
        ++begin;
    float number = 0;
    const auto result = std::from_chars(begin, end, number);
    if (result.ec != std::errc() || !std::isfinite(number))
        return 0;
    return number;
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
    settings_ = CostSettings{};
    capital_ = {};
    operating_ = {};
    const std::filesystem::path file = folder_ / "costs.dat";
    std::ifstream in(file);
    if (!in) {
        missing_ = file;
        throw VeldaError(error_numbers::FileNotFound, "File not found: " + file.string());
    }
    std::string line;
    while (std::getline(in, line))
        ReadLine(line);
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
    settings_ = CostSettings{};
    capital_ = {};
    operating_ = {};
    std::string line;
    while (std::getline(lines, line))
        ReadLine(line);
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
    settings_ = CostSettings{};
    capital_ = {};
    operating_ = {};
}

void CostModel::ReadLine(std::string line)
{
    line = Trimmed(line);
    if (line.empty() || line.front() == ';')
        return;
    if (const auto comment = line.find(';'); comment != std::string::npos)
        line.erase(comment);
    std::transform(line.begin(), line.end(), line.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    if (const auto equals = line.find('='); equals != std::string::npos)
        ReadSetting(line.substr(0, equals), line.substr(equals + 1));
    else
        ReadTableRow(line);
}

void CostModel::ReadSetting(const std::string& key, const std::string& value)
{
    CostSettings& s = settings_;
    const float number = LeadingValue(value);
    if (Has(key, "AER")) {
        if (Has(key, "EFF"))
            s.aeratorEfficiency = number;
        else if (Has(key, "UTI"))
            s.airUtilisation = number;
    } else if (Has(key, "LIF")) {
        if (Has(key, "CIV"))
            s.civilLife = number;
        else if (Has(key, "MEC"))
            s.mechanicalLife = number;
    } else if (Has(key, "COS")) {
        if (Has(key, "LAB"))
            s.labourPrice = number;
        else if (Has(key, "POW"))
            s.powerPrice = number;
    } else if (Has(key, "FAC")) {
        if (Has(key, "CIV"))
            s.civilFactor = number;
        else if (Has(key, "MEC"))
            s.mechanicalFactor = number;
        else if (Has(key, "LAB"))
            s.labourFactor = number;
        else if (Has(key, "POW"))
            s.powerFactor = number;
        else if (Has(key, "MAT"))
            s.materialsFactor = number;
    } else if (Has(key, "RAT")) {
        s.discountRate = number;
    } else if (Has(key, "PRI")) {
        s.primaryShape = Shape(value);
    } else if (Has(key, "HUM")) {
        s.humusShape = Shape(value);
    } else if (Has(key, "STO")) {
        s.stormShape = Shape(value);
    } else if (Has(key, "BLI")) {
        s.blindShape = Shape(value);
    } else if (Has(key, "SEC")) {
        s.secondaryShape = Shape(value);
    } else if (Has(key, "INL")) {
        s.inlineShape = Shape(value);
    } else if (Has(key, "OFF")) {
        s.offlineShape = Shape(value);
    } else if (Has(key, "ACT")) {
        s.aerationType = Has(value, "SUR") ? SurfaceAeration : Has(value, "FIN") ? FineBubbleAeration : 2;
    } else if (Has(key, "DIS")) {
        // Only a disinfection line chooses the kind, so other settings after it leave it alone.
        s.disinfectionKind = Has(value, "CHL") ? ChlorineDisinfection : 1;
    }
}

namespace {

// A number read as a row, item or band: 0 (none of them) when no int holds it
// (not a number, an infinity, 1e300), so that the row is passed over.
int IndexOf(double number)
{
    return std::isfinite(number) && number > std::numeric_limits<int>::min() && number < std::numeric_limits<int>::max()
               ? static_cast<int>(number)
               : 0;
}

}  // namespace

void CostModel::ReadTableRow(std::string row)
{
    std::replace(row.begin(), row.end(), '\t', ' ');
    const int tableRow = IndexOf(NthNumberInLine(row, 1));
    auto next = [&row] { return NthNumberInLine(row, 2); };
    const int item = IndexOf(next());
    // A row or band outside the tables is passed over like an unknown item.
    if (tableRow < 1 || tableRow > CostTableRows)
        return;
    const auto r = static_cast<std::size_t>(tableRow - 1);
    if (item == 1 || item == 2) {
        CostCurve c;
        c.A = next();
        c.B = next();
        c.D = next();
        c.C = next();
        c.E = next();
        capital_[r][static_cast<std::size_t>(item - 1)] = c;
    } else if (item >= 3 && item <= 5) {
        const int band = IndexOf(next());
        if (band < 1 || band > CostBands)
            return;
        OperatingBand b;
        b.curve.A = next();
        b.curve.B = next();
        b.curve.D = next();
        b.curve.C = next();
        b.curve.E = next();
        b.lowerLimit = next();
        operating_[r][static_cast<std::size_t>(item - 3)][static_cast<std::size_t>(band - 1)] = b;
    }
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
