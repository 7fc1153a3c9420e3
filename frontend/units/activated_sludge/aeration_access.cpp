// AerationModule's values by item number and by name, parameters set by number
// or text, named values set by the coupling and the control units, and the cost.

#include "units/activated_sludge/aeration_detail.h"
#include "units/activated_sludge/aeration_access.h"

namespace velda::frontend {

template <class Record>
ParameterValue AerationModule<Record>::GetParameter(UnitId id, std::int16_t stage, std::int16_t number)
{
    const Record* unit = this->Units().Find(id);
    if (unit == nullptr)
        return 0.0f;
    const bool tank = PlainTank(kind_);
    double bv = 0, bb = 0;
    const std::int16_t m = unit->Model;
    if ((m >= 10 && m <= 13) || m == 40)
        std::tie(bv, bb) = this->Services().solidsRatios();
    const std::optional<double> value = aeration_access::StageItem(kind_, *unit, stage, number, bv, bb);
    if (!value)
        return tank ? -1.0f : 0.0f;
    return static_cast<float>(*value);
}

template <class Record>
std::string AerationModule<Record>::NamedValueOf(const Record& unit, std::int16_t stage, std::string_view name)
{
    using namespace aeration_access;
    const bool tank = PlainTank(kind_);
    if (tank) {
        Record* first = this->Units().Count() > 0 ? &this->Units().At(1) : nullptr;
        if (SameTextIgnoringCase(name, "MIXER-STATUS"))
            return unit.MixerStatus.empty() ? std::string("RUNNING") : unit.MixerStatus;
        if (SameTextIgnoringCase(name, "BLOWER-STATUS")) {
            if (first == nullptr || !ValidBlower(stage))
                return std::string(NotProvided);
            const std::string& s = first->BlowerStatus[static_cast<std::size_t>(stage - 1)];
            return s.empty() ? std::string("RUNNING") : s;
        }
        if (SameTextIgnoringCase(name, "TOTAL-AIR-FLOW"))
            return ShortestText(static_cast<float>(TotalAirFlowAt(stage)));
        if (SameTextIgnoringCase(name, "BLOWER-FLOW")) {
            if (first == nullptr || !ValidBlower(stage))
                return std::string(NotProvided);
            int running = 0;
            for (const std::string& s : first->BlowerStatus)
                running += Running(s) ? 1 : 0;
            if (running == 0)
                return "N/A";
            const bool runs = Running(first->BlowerStatus[static_cast<std::size_t>(stage - 1)]);
            return ShortestText(static_cast<float>(runs ? TotalAirFlowAt(stage) / running : 0.0));
        }
    }
    if (!ValidStage(stage))
        return std::string(NotProvided);
    const std::optional<int> number = OutputOfName(kind_, unit.Model, name);
    if (!number)
        return std::string(NotProvided);
    const ParameterValue value = GetParameter(unit.ID, stage, static_cast<std::int16_t>(*number));
    return ShortestText(std::get<float>(value));
}

template <class Record>
double AerationModule<Record>::TotalAirFlowAt(std::int16_t stage)
{
    double total = 0;
    for (const Record& unit : this->Units()) {
        if (unit.IsDeleted())
            continue;
        const std::optional<int> number = aeration_access::OutputOfName(kind_, unit.Model, "AIR-FLOW");
        if (!number || !aeration_access::ValidStage(stage))
            continue;
        total += std::get<float>(GetParameter(unit.ID, stage, static_cast<std::int16_t>(*number)));
    }
    return total;
}

template <class Record>
std::string AerationModule<Record>::GetNamedValue(UnitId id, std::int16_t stage, std::string_view name)
{
    const Record* unit = this->Units().Find(id);
    if (unit == nullptr)
        return std::string(NotProvided);
    return NamedValueOf(*unit, stage, name);
}

template <class Record>
void AerationModule<Record>::CopyCalibrationToMaster(Record& unit)
{
    this->PushToMaster(unit, [](const Record& from, Record& to) {
        aeration_calibration::CopySewageBlock(from, to);
        aeration_calibration::CopyProcessBlock(from, to);
    });
}

template <class Record>
void AerationModule<Record>::SetParameterText(UnitId id, std::int16_t stage, std::int16_t number, std::string& text,
                                              bool read)
{
    using namespace aeration_access;
    Record* unit = this->Units().Find(id);
    if (unit == nullptr)
        return;
    const bool tank = PlainTank(kind_);
    unit->DefaultSewageCalibration = FlagFalse;
    const int stages = std::clamp<int>(unit->NumberOfStages, 1, MaxAerationStages);
    if (read && tank) {
        if (number == -1) {
            bool manual = false;
            for (int s = 1; s <= stages; ++s)
                manual = manual || unit->Stages[static_cast<std::size_t>(s - 1)].DOSetPoint == ManualKLaSetPoint;
            text = manual ? "True" : "False";
        } else if (number >= 1 && number <= 8) {
            if (const float* field = TextField(kind_, *unit, stage, number))
                text = ShortestText(*field);
        }
        return;
    }
    if (tank && number == -1) {
        // On, each stage with a set point keeps it aside and runs at its maximum KLa; off, each
        // stage manual KLa took over gets its set point back and its control with it.
        const bool on = SameTextIgnoringCase(text, "True") || (NumberOf(text) && *NumberOf(text) != 0);
        const bool off = SameTextIgnoringCase(text, "False") || (NumberOf(text) && *NumberOf(text) == 0);
        for (int s = 1; s <= stages; ++s) {
            StageData& data = unit->Stages[static_cast<std::size_t>(s - 1)];
            float& before = unit->SetPointsBeforeManualKLa[static_cast<std::size_t>(s - 1)];
            if (on && data.DOSetPoint > 0 && data.DOSetPoint != ManualKLaSetPoint) {
                before = data.DOSetPoint;
                data.DOSetPoint = ManualKLaSetPoint;
            } else if (off && data.DOSetPoint == ManualKLaSetPoint && before > 0) {
                data.DOSetPoint = before;
                before = 0;
            }
        }
    } else if (const std::optional<float> value = NumberOf(text)) {
        StoreText(kind_, *unit, stage, number, *value, this->UsUnits());
    }
    CopyCalibrationToMaster(*unit);
}

template <class Record>
void AerationModule<Record>::SetParameter(UnitId id, std::int16_t stage, std::int16_t number, float value)
{
    Record* unit = this->Units().Find(id);
    if (unit == nullptr)
        return;
    unit->DefaultSewageCalibration = FlagFalse;
    aeration_access::StoreSingle(kind_, *unit, stage, number, value, this->UsUnits());
}

template <class Record>
void AerationModule<Record>::SetNamedValue(UnitId id, std::int16_t stage, std::string_view name, float,
                                           std::string& text, bool read)
{
    using namespace aeration_access;
    Record* unit = this->Units().Find(id);
    if (unit == nullptr)
        return;
    const bool tank = PlainTank(kind_);
    if (tank) {
        const bool on = SameTextIgnoringCase(name, "BLOWER-STATUS-ON");
        const bool off = SameTextIgnoringCase(name, "BLOWER-STATUS-OFF");
        const bool reset = SameTextIgnoringCase(name, "BLOWER-STATUS-RESET");
        if (on || off || reset) {
            Record* first = this->Units().Count() > 0 ? &this->Units().At(1) : nullptr;
            if (first == nullptr || !ValidBlower(stage))
                return;
            std::string& status = first->BlowerStatus[static_cast<std::size_t>(stage - 1)];
            if (read) {
                text = status.empty() ? std::string("RUNNING") : status;
                return;
            }
            if (off)
                status = "STOPPED";
            else if (reset)
                status = "RUNNING";
            else
                status = SameTextIgnoringCase(text, "FAULT")     ? "FAULT"
                         : SameTextIgnoringCase(text, "STOPPED") ? "STOPPED"
                                                                 : "RUNNING";
            return;
        }
    }
    const std::optional<int> number = SetterNumber(kind_, name);
    if (!number)
        return;
    SetParameterText(id, stage, static_cast<std::int16_t>(*number), text, read && tank);
    // A ditch's recirculation is one of its parameters, which the engine is given when the
    // run registers the ditch: a new one goes straight into the engine's copy, so that the
    // next interval mixes the ditch at it rather than at the flow it started with.
    if (kind_.ditch && *number == 8 && !read)
        StoreRecirculation(*unit);
}

template <class Record>
void AerationModule<Record>::StoreRecirculation(const Record& unit)
{
    const std::int32_t position = this->Units().UnitIndex(unit.ID);
    const auto layout = aeration_detail::LayoutOf(kind_, unit);
    if (position < 1 || static_cast<std::size_t>(position) > parameterStart_.size() || !layout)
        return;
    const std::int32_t first = parameterStart_[static_cast<std::size_t>(position - 1)];
    // Its place in the parameter slice (ParameterSlice): after the five leading values and,
    // but on the IWA models, the nitrification rate and the saturation.
    const std::int32_t offset = layout->family == AerationFamily::Iwa ? 5 : 7;
    if (first > 0)
        this->Services().storeEngineParameter(first, offset, static_cast<double>(unit.RecirculationFlow));
}

template <class Record>
bool AerationModule<Record>::TakesNamedValue(std::string_view name) const
{
    using namespace aeration_access;
    if (PlainTank(kind_))
        for (std::string_view blower : {"BLOWER-STATUS-ON", "BLOWER-STATUS-OFF", "BLOWER-STATUS-RESET"})
            if (SameTextIgnoringCase(name, blower))
                return true;
    return SetterNumber(kind_, name).has_value();
}

// The cost of a tank or ditch from its volume and the volume-weighted mean of its
// stages' highest KLa, which stands for both aeration values of the cost model.
template <class Record>
void AerationModule<Record>::CostParameters(UnitId id, std::int16_t mode, float& cost)
{
    if (kind_.twoFeed)
        this->NotOffered(UnitRole::CostParameters);
    if (kind_.pureOxygen)
        return;  // no cost model: the result stays as it was
    const Record* unit = this->Units().Find(id);
    if (unit == nullptr)
        return;
    double kla = 0;
    const int stages = std::clamp<int>(unit->NumberOfStages, 1, MaxAerationStages);
    for (int i = 0; i < stages; ++i) {
        const StageData& s = unit->Stages[static_cast<std::size_t>(i)];
        kla += static_cast<double>(s.MaximumKLaOfStage) * static_cast<double>(s.FractionalVolumeOfStage);
    }
    const auto& costing = kind_.ditch ? this->Services().oxidationDitchCost : this->Services().aerationTankCost;
    costing(mode, cost, static_cast<double>(unit->Volume), kla, kla);
}

// Each role file instantiates the members it defines for the four records.
template class AerationModule<ACTSLDGERecord>;
template class AerationModule<ACTSLDGE2Record>;
template class AerationModule<OXIDITCHRecord>;
template class AerationModule<VITOXRecord>;

}  // namespace velda::frontend
