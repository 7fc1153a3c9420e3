// Where the batch reactors' parameter numbers point: the results by number of
// each model, the coupling names, and each module's setters by number and by text.

#include "units/batch/batch.h"

#include <array>
#include <cfloat>
#include <utility>

namespace velda::frontend {

namespace {

bool MetalModel(std::int16_t model) { return model >= 3 && model <= 7; }
bool SettlingFirstModel(std::int16_t model) { return model == 1 || model == 2 || model == 20; }

float Quotient(float value, float by) { return by != 0 ? value / by : 0.0f; }

ParameterTarget Plain(float& field) { return {&field, UsUnit::None, nullptr}; }
ParameterTarget Converted(float& field, UsUnit us) { return {&field, us, nullptr}; }

// The sewage-calibration block in the setters' order: V0, Vmax (ft/h), b1, b2,
// Hindered, NonSett, then the kinetic values by position from 1.
std::optional<ParameterTarget> SewageTarget(BatchSewageCalibration& s, int k)
{
    switch (k) {
    case 1: return Converted(s.V0, UsUnit::Velocity);
    case 2: return Converted(s.Vmax, UsUnit::Velocity);
    case 3: return Plain(s.b1);
    case 4: return Plain(s.b2);
    case 5: return Plain(s.Hindered);
    case 6: return Plain(s.NonSett);
    default:
        if (k >= 7 && k < 7 + static_cast<int>(s.Kinetics.size()))
            return Plain(s.Kinetics[static_cast<std::size_t>(k - 7)]);
        return std::nullopt;
    }
}

template <class Row>
Row* FirstRow(OperationSchedule<Row>& schedule)
{
    return schedule.rows.empty() ? nullptr : &schedule.rows.front();
}

template <class Distribution>
auto* StageRow(Distribution& rows, int stage, int stages)
{
    using Row = typename Distribution::value_type;
    return stage >= 1 && stage <= stages && stage <= static_cast<int>(rows.size())
               ? &rows[static_cast<std::size_t>(stage - 1)]
               : static_cast<Row*>(nullptr);
}

// The metal dose of a first operation row (CMetal, then QMetal in gal/d).
template <class Row>
std::optional<ParameterTarget> MetalTarget(Row* row, int k, UsUnit flow)
{
    if (row == nullptr)
        return std::nullopt;
    return k == 0 ? Plain(row->CMetal) : Converted(row->QMetal, flow);
}

// One of the seven values of an IDEA phase set (0 set point to 6 minimum KLa).
ParameterTarget IdeaPhaseTarget(IdeaDistributionRow& row, int phase, int k)
{
    const auto p = static_cast<std::size_t>(phase);
    std::array<float*, 7> fields{&row.DOSetPoint[p], &row.DOon[p],   &row.DOoff[p], &row.NO3on[p],
                                 &row.NO3off[p],     &row.MaxKLa[p], &row.MinKLa[p]};
    return Plain(*fields[static_cast<std::size_t>(k)]);
}

std::int16_t SharedSetterNumber(std::string_view name)
{
    static const std::array<std::pair<std::string_view, std::int16_t>, 5> names{
        {{"DO_SP", 1}, {"DO_ON", 2}, {"DO_OFF", 3}, {"NO3_ON", 4}, {"NO3_OFF", 5}}};
    for (const auto& [n, number] : names)
        if (n == name)
            return number;
    return 0;
}

}  // namespace

bool BatchResultNeedsSolidsRatios(std::int16_t model, int number)
{
    return model == 2 && (number == 7 || number == 13 || number == 14);
}

float BatchResult(std::int16_t model, int number, const BatchResultInputs& in)
{
    if (number == 1)
        return in.volume;
    if (number == 2)
        return in.temperature;
    // Outside the unit's layers or zones the components read 0; the KLa stays.
    static const BatchLayer none{};
    const BatchLayer& cell = in.cell != nullptr ? *in.cell : none;
    auto c = [&cell](int k) { return cell.Comp[static_cast<std::size_t>(k - 1)]; };
    const float vs = in.bodOfVolatileSolids, bm = in.bodOfBiomass;
    switch (model) {
    case 1: {
        const std::array<float, 8> values{c(1), c(1) + c(11), c(10), c(2), c(3), c(5), c(4), in.kla};
        return number >= 3 && number <= 10 ? values[static_cast<std::size_t>(number - 3)] : 0.0f;
    }
    case 2: {
        const std::array<float, 13> values{c(2),
                                           c(1) + c(2),
                                           c(2) + c(4),
                                           c(1) + c(2) + c(3) + c(4),
                                           c(13) + Quotient(c(3) + c(4), vs) + Quotient(c(5) + c(6), bm),
                                           c(9),
                                           c(8),
                                           c(12),
                                           c(7),
                                           c(9) + c(10) + c(11),
                                           Quotient(c(6), bm),
                                           Quotient(c(5), bm),
                                           in.kla};
        return number >= 3 && number <= 15 ? values[static_cast<std::size_t>(number - 3)] : 0.0f;
    }
    case 3:
    case 4:
    case 5: {
        const float bcod = c(2) + c(3);
        const std::array<float, 13> values{bcod,
                                           bcod + c(7),
                                           bcod + c(9),
                                           bcod + c(7) + c(8) + c(9),
                                           c(15),
                                           c(4),
                                           c(5),
                                           c(6),
                                           c(1),
                                           c(4) + c(19) + c(20) + c(21) + c(22),
                                           Quotient(c(14), in.k76),
                                           Quotient(c(10) + c(11), in.k76),
                                           in.kla};
        return number >= 3 && number <= 15 ? values[static_cast<std::size_t>(number - 3)] : 0.0f;
    }
    case 6:
    case 7: {
        const float bcod = c(2) + c(3);
        const std::array<float, 13> values{bcod,
                                           bcod + c(9),
                                           c(15),
                                           c(4),
                                           c(5),
                                           c(6),
                                           c(1),
                                           Quotient(c(10) + c(11), in.k76),
                                           Quotient(c(14), in.k76),
                                           bcod + c(7),
                                           bcod + c(7) + c(8) + c(9),
                                           c(4) + c(19) + c(20) + c(21) + c(22),
                                           in.kla};
        return number >= 3 && number <= 15 ? values[static_cast<std::size_t>(number - 3)] : 0.0f;
    }
    case 20: {
        const std::array<float, 9> values{
            c(3), c(3) + c(9), c(13), c(4), c(5), c(14), c(1), c(2) + c(3), c(2) + c(3) + c(8) + c(9)};
        return number >= 3 && number <= 11 ? values[static_cast<std::size_t>(number - 3)] : 0.0f;
    }
    default: return 0;
    }
}

// Each name reads the quantity it names on every model: "BOD" the total and
// "DISSOLVED_BOD" the soluble BOD, and models 6, 7 and 20, whose results are
// numbered in their own order, by their own numbers.
namespace {

struct Numbers {
    std::string_view name;
    std::int16_t own, asm2, asm2d, asm3;  // model 1; 2 to 5; 6 and 7; 20 (0: none)
};

}  // namespace

std::vector<std::string> BatchNamedResultNames(std::int16_t model)
{
    std::vector<std::string> names;
    for (std::string_view name : {"VOLUME", "TEMPERATURE", "BOD", "DISSOLVED_BOD", "SS", "AMMONIA", "NITRATE",
                                  "SOLUBLE_P", "DO", "COD", "DISSOLVED_COD"})
        if (BatchNamedResult(model, name))
            names.emplace_back(name);
    return names;
}

std::vector<std::string> BatchSetterNames()
{
    return {"DO_SP",  "DO_ON",   "DO_OFF",  "NO3_ON", "NO3_OFF", "ANOXIC_KLA", "KLA",        "AEROBIC_KLA", "FILL_KLA",
            "DECANT", "DECANT1", "DECANT2", "WASTE",  "WASTE1",  "WASTE2",     "METAL_CONC", "METAL_FLOW"};
}

std::optional<CoupledInput> BatchCoupledInput(std::string_view name)
{
    static const std::vector<CoupledInput> inputs = {
        {{"DO_SP", "DO_ON", "DO_OFF"}, true, 0, 20, "mg/l", {}},
        {{"ANOXIC_KLA", "KLA", "AEROBIC_KLA", "FILL_KLA"}, true, 0, 1000, "1/h", {}},
        {{"DECANT", "DECANT1", "DECANT2", "WASTE", "WASTE1", "WASTE2"}, true, 0, FLT_MAX, "m3/h", {}},
        {{"NO3_ON", "NO3_OFF"}, true, 0, FLT_MAX, "mg/l", {}},
        {{"METAL_CONC", "METAL_FLOW"}, true, 0, FLT_MAX, "", {}},
    };
    // The setters compare names exactly.
    for (const CoupledInput& input : inputs)
        for (const std::string& listed : input.names)
            if (listed == name)
                return input;
    return std::nullopt;
}

std::optional<std::int16_t> BatchNamedResult(std::int16_t model, std::string_view name)
{
    static const std::array<Numbers, 11> table{{{"VOLUME", 1, 1, 1, 1},
                                                {"TEMPERATURE", 2, 2, 2, 2},
                                                {"BOD", 4, 5, 4, 4},
                                                {"DISSOLVED_BOD", 3, 3, 3, 3},
                                                {"SS", 5, 7, 5, 5},
                                                {"AMMONIA", 6, 8, 6, 6},
                                                {"NITRATE", 7, 9, 7, 7},
                                                {"SOLUBLE_P", 8, 10, 8, 8},
                                                {"DO", 9, 11, 9, 9},
                                                {"COD", 0, 6, 13, 11},
                                                {"DISSOLVED_COD", 0, 4, 12, 10}}};
    for (const Numbers& n : table) {
        if (n.name != name)
            continue;
        std::int16_t number = 0;
        if (model == 1)
            number = n.own;
        else if (model >= 2 && model <= 5)
            number = n.asm2;
        else if (model == 6 || model == 7)
            number = n.asm2d;
        else if (model == 20)
            number = n.asm3;
        if (number == 0)
            return std::nullopt;
        return number;
    }
    return std::nullopt;
}

// The decant pump of an SBR is sized for the larger of its two decant flows.
std::array<float, 3> BatchCostSizes(const SBRRecord& unit)
{
    float decant = 0;
    if (!unit.operation.rows.empty()) {
        const SbrOperationRow& row = unit.operation.rows.front();
        decant = row.DecantFlow2 > row.DecantFlow1 ? row.DecantFlow2 : row.DecantFlow1;
    }
    return {unit.MaxVolume, unit.Area, decant};
}

std::array<float, 3> BatchCostSizes(const CASSRecord& unit)
{
    return {unit.MaxVolume, unit.Area, unit.operation.rows.empty() ? 0.0f : unit.operation.rows.front().DecantFlow};
}

// An IDEA tank decants the volume between its levels in the first cycle's
// decant time; a first cycle without decant time gives no decant rate.
std::array<float, 3> BatchCostSizes(const IDEARecord& unit)
{
    const float decant = unit.cycles[1].Decant;
    const float rate = decant > 0 ? (unit.VolumeAtTWL - unit.VolumeAtBWL) / decant : 0.0f;
    return {unit.VolumeAtTWL, unit.BaseLength * unit.BaseWidth, rate};
}

int BatchSewageDialogKinetics(std::int16_t model)
{
    if (model == 1 || (model >= 3 && model <= 7))
        return 30;
    if (model == 2)
        return 26;
    return model == 20 ? 46 : 0;
}

std::int16_t BatchSewageDialogOwner(ProcessTypeCode type, std::int16_t model)
{
    const int offset = model == 1 ? 0 : model == 2 ? 2 : model == 20 ? 20 : 3;
    return static_cast<std::int16_t>(type + offset);
}

std::int16_t BatchSewageDialogHelp(ProcessTypeCode type)
{
    return type == SbrType ? 1730 : type == CassType ? 2030 : 6030;
}

// --- SBR ---------------------------------------------------------------------------

float SBR::StageKLa(const SBRRecord& unit, int) const { return unit.KLa; }

std::optional<ParameterTarget> SBR::NumberTarget(SBRRecord& unit, int, int number) const
{
    switch (number) {
    case 1: return Converted(unit.MaxVolume, UsUnit::Volume);
    case 2: return Converted(unit.MinVolume, UsUnit::Volume);
    case 3: return Converted(unit.Area, UsUnit::Area);
    default: break;
    }
    SbrOperationRow* row = FirstRow(unit.operation);
    if (row == nullptr)
        return std::nullopt;
    switch (number) {
    case 4: return Plain(row->DOSetpoint);
    case 5: return Plain(row->DOOn);
    case 6: return Plain(row->DOOff);
    case 7: return Plain(row->NO3On);
    case 8: return Plain(row->NO3Off);
    case 9: return Plain(row->AnoxicKLa);
    case 10: return Plain(row->AerobicKLa);
    case 11: return Plain(row->MaxKLA);
    case 12: return Plain(row->MinKLA);
    case 13: return Converted(row->DecantFlow1, UsUnit::Flow);
    case 14: return Converted(row->WasteFlow1, UsUnit::Flow);
    case 15: return Converted(row->DecantFlow2, UsUnit::Flow);
    case 16: return Converted(row->WasteFlow2, UsUnit::Flow);
    case 17: return MetalTarget(row, 0, UsUnit::SmallFlow);
    case 18: return MetalTarget(row, 1, UsUnit::SmallFlow);
    default: return std::nullopt;
    }
}

std::optional<ParameterTarget> SBR::TextTarget(SBRRecord& unit, int, int number) const
{
    SbrOperationRow* row = FirstRow(unit.operation);
    if (number >= 1 && number <= 13) {
        if (row == nullptr)
            return std::nullopt;
        const std::array<float*, 13> fields{&row->DOSetpoint, &row->DOOn,        &row->DOOff,      &row->NO3On,
                                            &row->NO3Off,     &row->AnoxicKLa,   &row->AerobicKLa, &row->MaxKLA,
                                            &row->MinKLA,     &row->DecantFlow1, &row->WasteFlow1, &row->DecantFlow2,
                                            &row->WasteFlow2};
        return Converted(*fields[static_cast<std::size_t>(number - 1)], number >= 10 ? UsUnit::Flow : UsUnit::None);
    }
    if (SettlingFirstModel(unit.Model) && number >= 14) {
        std::optional<ParameterTarget> target = SewageTarget(unit.sewage, number - 13);
        // The own model's fifth kinetic value is its reference temperature.
        if (target && unit.Model == 1 && number == 24)
            target->us = UsUnit::Temperature;
        return target;
    }
    if (MetalModel(unit.Model) && (number == 14 || number == 15))
        return MetalTarget(row, number - 14, UsUnit::SmallFlow);
    if (MetalModel(unit.Model) && number >= 16)
        return SewageTarget(unit.sewage, number - 15);
    return std::nullopt;
}

// "KLA" sets the aerobic KLa, the named phases' KLa and flows their own fields,
// and the metal dose its two fields on the models that dose metal.
std::int16_t SBR::SetterNumber(std::string_view name, std::int16_t model) const
{
    if (const std::int16_t shared = SharedSetterNumber(name); shared != 0)
        return shared;
    static const std::array<std::pair<std::string_view, std::int16_t>, 7> names{{{"ANOXIC_KLA", 6},
                                                                                 {"KLA", 7},
                                                                                 {"AEROBIC_KLA", 7},
                                                                                 {"DECANT1", 10},
                                                                                 {"WASTE1", 11},
                                                                                 {"DECANT2", 12},
                                                                                 {"WASTE2", 13}}};
    for (const auto& [n, number] : names)
        if (n == name)
            return number;
    if (MetalModel(model) && name == "METAL_CONC")
        return 14;
    if (MetalModel(model) && name == "METAL_FLOW")
        return 15;
    return 0;
}

// --- CASS --------------------------------------------------------------------------

float CASS::StageKLa(const CASSRecord& unit, int index) const
{
    return index >= 1 && index <= CASSRecord::MaxStages ? unit.KLa[static_cast<std::size_t>(index - 1)] : 0.0f;
}

std::optional<ParameterTarget> CASS::NumberTarget(CASSRecord& unit, int stage, int number) const
{
    switch (number) {
    case 1: return Converted(unit.MaxVolume, UsUnit::Volume);
    case 2: return Converted(unit.MinVolume, UsUnit::Volume);
    case 3: return Converted(unit.Area, UsUnit::Area);
    default: break;
    }
    if (number >= 4 && number <= 11) {
        CassDistributionRow* s = StageRow(unit.distribution, stage, unit.NumberOfStages);
        if (s == nullptr)
            return std::nullopt;
        const std::array<float*, 8> fields{&s->DOSetPoint, &s->DOon,       &s->DOoff,  &s->NO3on,
                                           &s->NO3off,     &s->AerobicKLa, &s->MaxKLa, &s->MinKLa};
        return Plain(*fields[static_cast<std::size_t>(number - 4)]);
    }
    CassOperationRow* row = FirstRow(unit.operation);
    if (row == nullptr)
        return std::nullopt;
    switch (number) {
    case 12: return Converted(row->DecantFlow, UsUnit::Flow);
    case 13: return Converted(row->WasteFlow, UsUnit::Flow);
    case 14: return MetalTarget(row, 0, UsUnit::SmallFlow);
    case 15: return MetalTarget(row, 1, UsUnit::SmallFlow);
    default: return std::nullopt;
    }
}

std::optional<ParameterTarget> CASS::TextTarget(CASSRecord& unit, int stage, int number) const
{
    if (number >= 1 && number <= 8)
        return NumberTarget(unit, stage, number + 3);
    CassOperationRow* row = FirstRow(unit.operation);
    if (number == 9 || number == 10)
        return row == nullptr ? std::nullopt : NumberTarget(unit, stage, number + 3);
    if (SettlingFirstModel(unit.Model) && number >= 11)
        return SewageTarget(unit.sewage, number - 10);
    if (MetalModel(unit.Model) && (number == 11 || number == 12))
        return MetalTarget(row, number - 11, UsUnit::SmallFlow);
    if (MetalModel(unit.Model) && number >= 13)
        return SewageTarget(unit.sewage, number - 12);
    return std::nullopt;
}

std::int16_t CASS::SetterNumber(std::string_view name, std::int16_t model) const
{
    if (const std::int16_t shared = SharedSetterNumber(name); shared != 0)
        return shared;
    static const std::array<std::pair<std::string_view, std::int16_t>, 4> names{
        {{"KLA", 6}, {"FILL_KLA", 7}, {"DECANT", 9}, {"WASTE", 10}}};
    for (const auto& [n, number] : names)
        if (n == name)
            return number;
    if (MetalModel(model) && name == "METAL_CONC")
        return 11;
    if (MetalModel(model) && name == "METAL_FLOW")
        return 12;
    return 0;
}

// --- IDEA --------------------------------------------------------------------------

float IDEA::StageKLa(const IDEARecord& unit, int index) const
{
    return index >= 1 && index <= IDEARecord::MaxStages ? unit.KLa[static_cast<std::size_t>(index - 1)] : 0.0f;
}

std::optional<ParameterTarget> IDEA::NumberTarget(IDEARecord& unit, int stage, int number) const
{
    switch (number) {
    case 1: return ParameterTarget{&unit.TWL, UsUnit::Length, &unit.SWL};
    case 2: return Converted(unit.BWL, UsUnit::Length);
    case 3: return ParameterTarget{&unit.BaseLength, UsUnit::Length, &unit.BaseWidth};
    default: break;
    }
    if (number >= 4 && number <= 59) {
        IdeaDistributionRow* s = StageRow(unit.distribution, stage, unit.NumberOfStages);
        if (s == nullptr)
            return std::nullopt;
        return IdeaPhaseTarget(*s, (number - 4) / 7, (number - 4) % 7);
    }
    IdeaOperationRow* row = FirstRow(unit.operation);
    if (row == nullptr)
        return std::nullopt;
    switch (number) {
    case 60: return Plain(row->WasteFlow);
    case 61: return MetalTarget(row, 0, UsUnit::None);
    case 62: return MetalTarget(row, 1, UsUnit::None);
    default: return std::nullopt;
    }
}

std::optional<ParameterTarget> IDEA::TextTarget(IDEARecord& unit, int stage, int number) const
{
    if (number >= 1 && number <= 56) {
        IdeaDistributionRow* s = StageRow(unit.distribution, stage, unit.NumberOfStages);
        if (s == nullptr)
            return std::nullopt;
        return IdeaPhaseTarget(*s, (number - 1) / 7, (number - 1) % 7);
    }
    IdeaOperationRow* row = FirstRow(unit.operation);
    if (number == 57)
        return row == nullptr ? std::nullopt : std::optional(Converted(row->WasteFlow, UsUnit::Flow));
    if (SettlingFirstModel(unit.Model) && number >= 58)
        return SewageTarget(unit.sewage, number - 57);
    if (MetalModel(unit.Model) && (number == 58 || number == 59))
        return MetalTarget(row, number - 58, UsUnit::None);
    if (MetalModel(unit.Model) && number >= 60)
        return SewageTarget(unit.sewage, number - 59);
    return std::nullopt;
}

// IDEA numbers its by-text values by phase set: "KLA" and "FILL_KLA" set the
// maximum KLa of the first phase (a fill phase), "WASTE" the waste flow of the
// first operation row. The tank decants over its weir and has no decant flow
// to set, so "DECANT" sets nothing.
std::int16_t IDEA::SetterNumber(std::string_view name, std::int16_t model) const
{
    if (const std::int16_t shared = SharedSetterNumber(name); shared != 0)
        return shared;
    if (name == "KLA" || name == "FILL_KLA")
        return 6;
    if (name == "WASTE")
        return 57;
    if (MetalModel(model) && name == "METAL_CONC")
        return 58;
    if (MetalModel(model) && name == "METAL_FLOW")
        return 59;
    return 0;
}

}  // namespace velda::frontend
