#pragma once
// Reading and setting single values of a batch reactor between intervals, for
// the studies, the parameter-setter units and the outside coupling: results by
// number from the end state, setters by number and by text, named values.
// Each module says only where its numbers point (ParameterTarget); the reading
// and converting is written once here. Included at the end of batch.h.

#include "units/batch/batch.h"

#include <array>
#include <optional>
#include <string>
#include <tuple>
#include <string_view>
#include <vector>

namespace velda::frontend {

// A result by number of a layer or zone on a model (0 for a number the model
// has not): 3 onwards from the cell's components; 1, 2 and the KLa as given.
struct BatchResultInputs {
    const BatchLayer* cell = nullptr;
    float volume = 0, temperature = 0, kla = 0;
    float bodOfVolatileSolids = 0, bodOfBiomass = 0;  // the open run's, for model 2
    float k76 = 0;                                    // kinetic value 76, for models 3 to 7
};
float BatchResult(std::int16_t model, int number, const BatchResultInputs& in);
// The result number of a coupling name on a model; none where the model has no
// such quantity. Names are compared exactly.
std::optional<std::int16_t> BatchNamedResult(std::int16_t model, std::string_view name);
// The names a model's unit gives, and every name a batch unit's setters know (each kind
// takes those its own table numbers).
std::vector<std::string> BatchNamedResultNames(std::int16_t model);
std::vector<std::string> BatchSetterNames();
// What a setter name takes: a dissolved-oxygen set point or switching level from 0 to
// 20 mg/l and a KLa from 0 to 1000 per hour, as the lanes' grids hold them; a flow, a
// nitrate level and a metal dose 0 or more. None for a name no setter knows.
std::optional<CoupledInput> BatchCoupledInput(std::string_view name);
// The three sizes a unit's cost routine is given: its volume, its area and
// its decant rate (m3, m2, m3/h).
std::array<float, 3> BatchCostSizes(const SBRRecord& unit);
std::array<float, 3> BatchCostSizes(const CASSRecord& unit);
std::array<float, 3> BatchCostSizes(const IDEARecord& unit);
// Whether a model's results need the run's solids ratios.
bool BatchResultNeedsSolidsRatios(std::int16_t model, int number);

template <class Record>
ParameterValue BatchModule<Record>::GetParameter(UnitId id, std::int16_t index, std::int16_t number)
{
    Record* unit = this->Units().Find(id);
    if (unit == nullptr)
        return 0.0f;
    // Volume, temperature and an SBR's KLa are the unit's whatever the index.
    BatchResultInputs in;
    if (index >= 1 && index <= Cells(*unit))
        in.cell = &Cell(*unit, index, EndSlot);
    const bool us = this->UsUnits();
    in.volume = static_cast<float>(ToDisplayUnits(UsUnit::Volume, unit->volume[EndSlot].Volume, us));
    in.temperature = static_cast<float>(ToDisplayUnits(UsUnit::Temperature, unit->volume[EndSlot].Temperature, us));
    in.kla = StageKLa(*unit, index);
    in.k76 = unit->sewage.Kinetics[75];
    if (BatchResultNeedsSolidsRatios(unit->Model, number) && this->Services().solidsRatios.Wired())
        std::tie(in.bodOfVolatileSolids, in.bodOfBiomass) = this->Services().solidsRatios();
    return BatchResult(unit->Model, number, in);
}

template <class Record>
std::string BatchModule<Record>::GetNamedValue(UnitId id, std::int16_t stage, std::string_view name)
{
    const Record* unit = this->Units().Find(id);
    if (unit == nullptr)
        return std::string(NotProvided);
    const std::optional<std::int16_t> number = BatchNamedResult(unit->Model, name);
    if (!number)
        return std::string(NotProvided);
    return ShortestText(std::get<float>(GetParameter(id, stage, *number)));
}

template <class Record>
void BatchModule<Record>::SetParameter(UnitId id, std::int16_t stage, std::int16_t number, float value)
{
    Record* unit = this->Units().Find(id);
    if (unit == nullptr)
        return;
    unit->UseDefCalibSwg = FlagFalse;
    unit->UseDefCalibUnit = FlagFalse;
    if (const std::optional<ParameterTarget> target = NumberTarget(*unit, stage, number))
        target->Store(FromDisplay(target->us, value, this->UsUnits()));
}

template <class Record>
void BatchModule<Record>::SetParameterText(UnitId id, std::int16_t stage, std::int16_t number, std::string& text,
                                           bool read)
{
    Record* unit = this->Units().Find(id);
    if (unit == nullptr)
        return;
    const std::optional<ParameterTarget> target = TextTarget(*unit, stage, number);
    if (read) {
        if (target)
            text = ShortestText(static_cast<float>(ToDisplayUnits(target->us, *target->field, this->UsUnits())));
        return;
    }
    unit->UseDefCalibSwg = FlagFalse;
    unit->UseDefCalibUnit = FlagFalse;
    const float value = LeadingSingle(text);
    if (target)
        target->Store(FromDisplay(target->us, value, this->UsUnits()));
    // Linked units keep one calibration: the master takes the follower's set.
    PushSewageToMaster(*unit);
}

template <class Record>
std::vector<std::string> BatchModule<Record>::NamedValueNames(UnitId id, std::int16_t, bool input)
{
    const Record* unit = this->Units().Find(id);
    if (unit == nullptr)
        return {};
    if (!input)
        return BatchNamedResultNames(unit->Model);
    std::vector<std::string> names;
    for (const std::string& name : BatchSetterNames())
        if (SetterNumber(name, unit->Model) != 0)
            names.push_back(name);
    return names;
}

template <class Record>
bool BatchModule<Record>::TakesNamedValue(std::string_view name) const
{
    return SetterNumber(name, 3) != 0 || SetterNumber(name, 1) != 0;
}

template <class Record>
std::optional<CoupledInput> BatchModule<Record>::CoupledInputOf(UnitId, std::int16_t, std::string_view name)
{
    return BatchCoupledInput(name);
}

template <class Record>
void BatchModule<Record>::SetNamedValue(UnitId id, std::int16_t stage, std::string_view name, float, std::string& text,
                                        bool read)
{
    const Record* unit = this->Units().Find(id);
    if (unit == nullptr)
        return;
    const std::int16_t number = SetterNumber(name, unit->Model);
    if (number != 0)
        SetParameterText(id, stage, number, text, read);
}

}  // namespace velda::frontend
