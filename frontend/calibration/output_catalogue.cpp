// The unit output lists, the stream determinands and the tab-led list texts.

#include "units/framework/parameter_catalogue.h"

#include <cctype>
#include <initializer_list>
#include <string_view>

namespace velda::frontend::calibration {

namespace {

using Outputs = std::vector<CatalogueOutput>;

struct Entry {
    std::string_view name;
    std::int16_t code = 0;
};

void Add(Outputs& outputs, std::initializer_list<Entry> more)
{
    for (const Entry& e : more)
        outputs.push_back({std::string(e.name), e.code});
}

void AddBasicQuality(Outputs& o)
{
    Add(o, {{"Soluble BOD"}, {"Total BOD"}, {"Suspended solids"}, {"Ammonia"}, {"Nitrate"}, {"Phosphate"}});
}

void AddCodRun(Outputs& o) { Add(o, {{"Soluble COD"}, {"Total COD"}, {"Kjeldahl nitrogen"}}); }

constexpr Entry kVolume{"Volume", 10};
constexpr Entry kTemperature{"Temperature", 70};

bool In(std::int16_t value, std::int16_t from, std::int16_t to) { return value >= from && value <= to; }

void AddAeratedTank(Outputs& o, std::int16_t type, std::int16_t model)
{
    // Types 500 and 600; the deep shaft (2700) shares the shape with its power.
    Add(o, {{"Soluble BOD"}});
    if (type == 2700 || model == 2 || model == 3 || model > 9)
        Add(o, {{"Total BOD"}});
    Add(o, {{"MLSS"}, {"Ammonia"}, {"Nitrate"}, {"Phosphate"}, {"Dissolved oxygen"}});
    if (type == 2700)
        Add(o, {{"Gassed power", 80}});
    if (model != 30)
        Add(o, {{"Viable autotrophs"}, {"Viable heterotrophs"}});
    if (type != 2700)
        Add(o, {{"KLa"}});
    if (model == 10 || In(model, 20, 24))
        AddCodRun(o);
    else if (model == 11 && type != 2700) {
        AddCodRun(o);
        Add(o, {{"OUR"}, {"NUR"}, {"Het. OUR"}, {"Aut. NUR"}, {"Brouwer"}});
    } else if (model == 30)
        Add(o, {{"Soluble COD"}, {"Total COD"}});
}

}  // namespace

std::vector<CatalogueOutput> UnitOutputList(std::int16_t type, std::int16_t model)
{
    Outputs o;
    switch (type) {
    case 20:
    case 1100:
        Add(o, {kVolume});
        AddBasicQuality(o);
        Add(o, {{"Hydraulic age"}});
        AddCodRun(o);
        break;
    case 30:
    case 40:
        Add(o, {kVolume});
        AddBasicQuality(o);
        Add(o, {{"Hydraulic age"}});
        break;
    case 50:
        Add(o, {kVolume});
        AddBasicQuality(o);
        break;
    case 100:
    case 150:
        Add(o, {kVolume});
        AddBasicQuality(o);
        Add(o, {{"Hydraulic age"}});
        if (model == 2 || model == 3)
            AddCodRun(o);
        break;
    case 200:
    case 250:
        AddBasicQuality(o);
        if (model == 2 || model == 3)
            AddCodRun(o);
        break;
    case 260:
        AddBasicQuality(o);
        AddCodRun(o);
        break;
    case 300:
        if (model == 1)
            Add(o, {{"Soluble BOD"}, {"Total BOD"}, {"Suspended solids"}, {"Ammonia"}, {"Nitrate"}});
        else {
            AddBasicQuality(o);
            Add(o, {{"Dissolved oxygen"}});
            if (model == 3)
                AddCodRun(o);
        }
        break;
    case 500:
    case 600:
    case 2700: AddAeratedTank(o, type, model); break;
    case 700:
    case 750:
        Add(o, {{"Soluble BOD"}});
        if (model == 2 || model == 10)
            Add(o, {{"Total BOD"}});
        Add(o, {{"Suspended solids"}, {"Ammonia"}, {"Nitrate"}, {"Phosphate"}});
        if (model == 10)
            AddCodRun(o);
        Add(o, {{"Theta/V"}});
        break;
    case 800:
        if (model == 1)
            Add(o, {{"BOD"}, {"Volatile solids"}, {"Total solids"}, {"Ammonia"}, {"Nitrate"}, {"Phosphate"}});
        else if (model == 2)
            Add(o, {{"Volatile fatty acids"},
                    {"Ammonia"},
                    {"Nitrate"},
                    {"Phosphate"},
                    {"Volatile solids"},
                    {"Total solids"}});
        break;
    case 900: Add(o, {kVolume, {"BOD"}, {"Volatile solids"}, {"Total solids"}, {"Ammonia"}, kTemperature}); break;
    case 1000: Add(o, {{"Output", 50}, {"Error", 50}, {"Integral error", 50}}); break;
    case 1050:
    case 1900: Add(o, {{"Output", 50}}); break;
    case 1300:
        Add(o, {kVolume});
        AddBasicQuality(o);
        AddCodRun(o);
        break;
    case 1500: Add(o, {{"Disinfectant"}, {"Coliform"}}); break;
    case 1700:
    case 2000:
    case 2050:
        if (model == 1)
            Add(o, {kVolume,
                    kTemperature,
                    {"Soluble BOD"},
                    {"Total BOD"},
                    {"Solids"},
                    {"Ammonia"},
                    {"Nitrate"},
                    {"Phosphate"},
                    {"Oxygen"},
                    {"KLa"}});
        else if (In(model, 2, 5))
            Add(o, {kVolume,
                    kTemperature,
                    {"Soluble BCOD"},
                    {"Soluble COD"},
                    {"Total BCOD"},
                    {"Total COD"},
                    {"Solids"},
                    {"Ammonia"},
                    {"Nitrate"},
                    {"Phosphate"},
                    {"Oxygen"},
                    {"TKN"},
                    {"Viable autotrophs"},
                    {"Viable heterotrophs"},
                    {"KLa"}});
        // The tanks number the results of models 6, 7 and 20 in their own order.
        else if (model == 6 || model == 7)
            Add(o, {kVolume,
                    kTemperature,
                    {"Soluble BCOD"},
                    {"Total BCOD"},
                    {"Solids"},
                    {"Ammonia"},
                    {"Nitrate"},
                    {"Phosphate"},
                    {"Oxygen"},
                    {"Viable heterotrophs"},
                    {"Viable autotrophs"},
                    {"Soluble COD"},
                    {"Total COD"},
                    {"TKN"},
                    {"KLa"}});
        else if (model == 20)
            Add(o, {kVolume,
                    kTemperature,
                    {"Soluble BCOD"},
                    {"Total BCOD"},
                    {"Solids"},
                    {"Ammonia"},
                    {"Nitrate"},
                    {"Phosphate"},
                    {"Oxygen"},
                    {"Soluble COD"},
                    {"Total COD"}});
        break;
    case 2100:
    case 2200: Add(o, {{" Shell temperature", 70}, {"Tube temperature", 70}}); break;
    case 2800:
    case 2900:
        AddBasicQuality(o);
        Add(o, {{"Dissolved oxygen"}, {"Air flow", 90}});
        if (model == 10)
            AddCodRun(o);
        break;
    case 3000:
        AddBasicQuality(o);
        Add(o, {{"Dissolved oxygen"}, {"Pressure drop", 100}, {"Bed depth", 110}, {"Bed voidage"}});
        if (model == 10)
            AddCodRun(o);
        break;
    case 3100:
    case 3200:
        AddBasicQuality(o);
        Add(o, {{"Dissolved oxygen"}});
        if (model == 10)
            AddCodRun(o);
        break;
    case 3300:
    case 3400: Add(o, {{"Sludge temperature", 70}, {"Total solids"}}); break;
    case 4300:
        if (model == 2)
            Add(o, {{"Removal efficiency (0 - 1)", 120}});
        break;
    default: break;
    }
    return o;
}

std::vector<CatalogueOutput> StreamDeterminandList(std::int16_t streamKind, bool usUnits)
{
    Outputs o;
    if (streamKind == 0)
        Add(o, {{usUnits ? "Flow (MGD)" : "Flow (m³/h)", 20}});
    else
        Add(o, {{usUnits ? "Rainfall (in/h)" : "Rainfall (mm/h)", 40}});
    Add(o, {{"Total BOD (mg/l)"},
            {"Total suspended solids (mg/l)"},
            {"Ammonia (mg/l)"},
            {"Nitrate (mg/l)"},
            {"Phosphate (mg/l)"}});
    if (usUnits)
        Add(o, {{"BOD load (lb/h)", 30}, {"Solids load (lb/h)", 30}, {"Ammonia load (lb/h)", 30}});
    else
        Add(o, {{"BOD load (kg/h)", 30}, {"Solids load (kg/h)", 30}, {"Ammonia load (kg/h)", 30}});
    Add(o, {{"Particulate BOD (mg/l)"},
            {"VSS (mg/l)"},
            {"NVSS (mg/l)"},
            {"Kjeldahl nitrogen (mg/l)"},
            {"Sol. org. N (mg/l)"},
            {"Part. org. N (mg/l)"},
            {"Organic N (mg/l)"},
            {"Soluble BOD (mg/l)"},
            {"Total COD (mg/l)"},
            {"Soluble COD (mg/l)"},
            {"Particulate COD (mg/l)"},
            {"Soluble degradable COD (mg/l)"},
            {"Particulate degradable COD (mg/l)"},
            {"COD load (kg/h)", 30},
            {"Soluble COD load (kg/h)", 30},
            {"Particulate COD load (kg/h)", 30}});
    Add(o, {{usUnits ? "Temperature (ºF)" : "Temperature (ºC)", 70}});
    Add(o, {{"Nitrate load (kg/h)", 30}, {"Kjeldahl load (kg/h)", 30}});
    return o;
}

std::string ToNameList(const std::vector<std::string>& names)
{
    std::string list;
    for (const std::string& name : names)
        list += '\t' + name;
    return list;
}

std::string ToNameList(const std::vector<CatalogueOutput>& outputs)
{
    std::string list;
    for (const CatalogueOutput& o : outputs)
        list += '\t' + o.name + '\t' + std::to_string(o.code);
    return list;
}

namespace {

std::vector<std::string> Pieces(const std::string& list)
{
    std::vector<std::string> pieces;
    const std::string text = list.empty() ? std::string() : list.substr(1);
    std::size_t from = 0;
    for (;;) {
        const std::size_t tab = text.find('\t', from);
        if (tab == std::string::npos) {
            pieces.push_back(text.substr(from));
            return pieces;
        }
        pieces.push_back(text.substr(from, tab - from));
        from = tab + 1;
    }
}

std::int16_t LeadingCode(const std::string& text)
{
    int value = 0;
    for (char c : text) {
        if (!std::isdigit(static_cast<unsigned char>(c)) || value > 3276)
            break;
        value = value * 10 + (c - '0');
    }
    return static_cast<std::int16_t>(value);
}

}  // namespace

std::vector<std::string> ParseNameList(const std::string& list) { return Pieces(list); }

std::vector<CatalogueOutput> ParseCodedNameList(const std::string& list)
{
    std::vector<CatalogueOutput> items;
    const std::vector<std::string> pieces = Pieces(list);
    for (std::size_t k = 0; k < pieces.size(); k += 2)
        items.push_back({pieces[k], k + 1 < pieces.size() ? LeadingCode(pieces[k + 1]) : std::int16_t{0}});
    return items;
}

}  // namespace velda::frontend::calibration
