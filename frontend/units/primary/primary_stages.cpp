// The staged settling models shared by the primary family's modules.

#include "units/primary/primary_stages.h"

namespace velda::frontend {

namespace {

using S = PrimaryStageState;

PrimaryStageValueList Join(PrimaryStageValueList a, const PrimaryStageValueList& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

}  // namespace

PrimaryConvertedValues PrimaryWithTemperature(const PrimaryStageValueList& values)
{
    PrimaryConvertedValues out;
    for (const auto& v : values)
        out.emplace_back(v, UsUnit::None);
    out.emplace_back(Value(&S::Temperature), UsUnit::Temperature);
    return out;
}

PrimaryStageValueList PrimaryStateOrder(std::int16_t m)
{
    switch (m) {
    case 1:
        return {Value(&S::SolBOD),  Value(&S::SettlPartBOD), Value(&S::NonsettlPartBOD), Value(&S::SolNH3),
                Value(&S::SolNO3),  Value(&S::SolO2),        Value(&S::SettlNVS),        Value(&S::NonsettlNVS),
                Value(&S::SettlVS), Value(&S::NonsettlVS),   Value(&S::SolPO4),          Value(&S::Temperature)};
    case 2:
        return {Value(&S::SolBOD),      Value(&S::SolCOD),       Value(&S::SettlPartBOD), Value(&S::NonsettlPartBOD),
                Value(&S::SettlXCOD),   Value(&S::NonSettlXCOD), Value(&S::SolNH3),       Value(&S::SolNO3),
                Value(&S::SolO2),       Value(&S::SettlNVS),     Value(&S::NonsettlNVS),  Value(&S::SettlVS),
                Value(&S::NonsettlVS),  Value(&S::SolPO4),       Value(&S::VFA),          Value(&S::SettlXON),
                Value(&S::NonsettlXON), Value(&S::SolOrganicN),  Value(&S::Temperature)};
    default: return Join(Values(&S::Values, 1, PrimaryStageValues(m) - 1), {Value(&S::Temperature)});
    }
}

const PrimaryStageValueList& PrimaryNamedOrder()
{
    static const PrimaryStageValueList order = {
        Value(&S::SolBOD),       Value(&S::SolCOD),          Value(&S::SolNH3),    Value(&S::SolNO3),
        Value(&S::SolOrganicN),  Value(&S::SolPO4),          Value(&S::SolO2),     Value(&S::VFA),
        Value(&S::SettlPartBOD), Value(&S::NonsettlPartBOD), Value(&S::SettlXCOD), Value(&S::NonSettlXCOD),
        Value(&S::SettlVS),      Value(&S::NonsettlVS),      Value(&S::SettlNVS),  Value(&S::NonsettlNVS),
        Value(&S::SettlXON),     Value(&S::NonsettlXON)};
    return order;
}

std::vector<std::pair<std::string, DialogPlace>> PrimaryNamedResultsColumns(DialogPlace temperature)
{
    std::vector<std::pair<std::string, DialogPlace>> columns;
    for (const char* title : {"Soluble BOD (mg/l)", "Soluble inert COD (mg/l)", "Ammonia (mg/l)", "Nitrate (mg/l)",
                              "Soluble Organic N (mg/l)", "Phosphate (mg/l)", "DO (mg/l)", "BOD of VFA (mg/l)",
                              "Settl particulate BOD (mg/l)", "Non-settl. particulate BOD (mg/l)",
                              "Settl particulate inert COD (mg/l)", "Non-settl. particulate inert COD (mg/l)",
                              "Settl. volatile solids (mg/l)", "Non-settl. volatile solids (mg/l)",
                              "Settl. non-volatile solids (mg/l)", "Non-settl. non-volatile solids (mg/l)",
                              "Settl. partic. organic N (mg/l)", "Non-settl. partic. organic N (mg/l)"})
        columns.push_back({title, {}});
    columns.push_back({"", temperature});  // the temperature in the units shown
    return columns;
}

std::vector<TableColumn<PrimaryStageState>> PrimaryNamedStageColumns()
{
    using St = ColumnsOf<PrimaryStageState>;
    return {St::Field("SolBOD", &S::SolBOD),
            St::Field("SolNH3", &S::SolNH3),
            St::Field("SolNO3", &S::SolNO3),
            St::Field("SolOrganicN", &S::SolOrganicN),
            St::Field("SolPO4", &S::SolPO4),
            St::Field("SolO2", &S::SolO2),
            St::Field("VFA", &S::VFA),
            St::Field("SettlPartBOD", &S::SettlPartBOD),
            St::Field("NonsettlPartBOD", &S::NonsettlPartBOD),
            St::Field("SettlVS", &S::SettlVS),
            St::Field("NonsettlVS", &S::NonsettlVS),
            St::Field("SettlNVS", &S::SettlNVS),
            St::Field("NonsettlNVS", &S::NonsettlNVS),
            St::Field("SettlXON", &S::SettlXON),
            St::Field("NonsettlXON", &S::NonsettlXON),
            St::Field("Temperature", &S::Temperature),
            WrittenOnly(St::Field("SettlXCOD", &S::SettlXCOD)),
            WrittenOnly(St::Field("NonSettlXCOD", &S::NonSettlXCOD)),
            WrittenOnly(St::Field("SolCOD", &S::SolCOD))};
}

void ReadPrimaryCODValues(PrimaryStageState& stage, const RowReader& reader)
{
    if (!reader.HasValue("SettlXCOD")) {
        stage.SettlXCOD = stage.NonSettlXCOD = stage.SolCOD = 0;
        return;
    }
    reader.Read("SettlXCOD", stage.SettlXCOD);
    reader.Read("NonSettlXCOD", stage.NonSettlXCOD);
    reader.Read("SolCOD", stage.SolCOD);
}

std::optional<double> PrimaryStageQuantity(const PrimaryStageState& s, std::int16_t m, int number,
                                           PrimaryQuantitySums sums)
{
    auto v = [&s](std::initializer_list<int> numbers) {
        double sum = 0;
        for (int n : numbers)
            sum += s.V(n);
        return sum;
    };
    auto d = [](std::initializer_list<float> values) {
        double sum = 0;
        for (float value : values)
            sum += value;
        return sum;
    };
    if (HasNamedStages(m)) {
        switch (number) {
        case 1: return s.SolBOD;
        case 2: return d({s.SolBOD, s.SettlPartBOD, s.NonsettlPartBOD});
        case 3: return d({s.SettlVS, s.NonsettlVS, s.SettlNVS, s.NonsettlNVS});
        case 4: return s.SolNH3;
        case 5: return s.SolNO3;
        case 6: return s.SolPO4;
        case 7: return d({s.SolBOD, s.SolCOD});
        case 8:
            if (sums.totalCODWithInert)
                return d({s.SolBOD, s.SolCOD, s.SettlPartBOD, s.NonsettlPartBOD, s.SettlXCOD, s.NonSettlXCOD});
            return d({s.SolBOD, s.SolCOD, s.SettlPartBOD, s.NonsettlPartBOD});
        case 9: return d({s.SolNH3, s.SolOrganicN, s.SettlXON, s.NonsettlXON});
        default: return std::nullopt;
        }
    }
    if (PrimaryStageValues(m) <= 0)
        return std::nullopt;
    // Values 45 to 72 hold the non-settleable parts that models 3 to 6 add to their particulates.
    const bool split = !IsOneStagePrimary(m);
    switch (number) {
    case 1: return v({1, 2});
    case 2: return split ? v({1, 2, 4, 45}) : v({1, 2, 4});
    case 3: return split ? v({6, 7, 47, 48}) : v({6, 7});
    case 4: return s.V(8);
    case 5: return s.V(9);
    case 6: return s.V(12);
    case 7: return v({1, 2, 3});
    case 8: return split ? v({1, 2, 3, 4, 5, 45, 46}) : v({1, 2, 3, 4, 5});
    case 9:
        if (sums.kjeldahlWithoutNitrate)
            return split ? v({8, 10, 49, 39, 40, 70}) : v({8, 10, 39, 40});
        return split ? v({8, 9, 10, 49, 39, 40, 70}) : v({8, 9, 10, 39, 40});
    default: return std::nullopt;
    }
}

}  // namespace velda::frontend
