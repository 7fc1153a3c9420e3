#pragma once
// Pumps (process type 6200): a pump on a link that passes its inlet's stream
// on unchanged while the engine finds, from its curve and the pipe it feeds,
// the head it delivers, the power it draws and whether it can deliver the head
// needed. One state, the 24-hour mean of the power. The pipe and rheology data
// may be shared with a master unit.

#include "units/energy/pump_data.h"
#include "units/framework/flow_element.h"

#include <memory>

namespace velda::frontend {

inline constexpr ProcessTypeCode PumpType = 6200;
inline constexpr std::int32_t PumpModelCode = 6201;
inline constexpr std::size_t PumpOperations = 51;

namespace pump_message {
inline constexpr MessageNumber DefinitionsNotRead = 12093;
inline constexpr MessageNumber RunDataNotRead = 12096;
inline constexpr MessageNumber NotCreated = 12099;
inline constexpr MessageNumber DefaultsFailed = 12101;
inline constexpr MessageNumber LinkMissing = 12102;
inline constexpr MessageNumber UnknownModel = 12097;
inline constexpr MessageNumber InvalidSequence = 32200;
}  // namespace pump_message

struct PumpsRecord : UnitRecord<2>, PumpData {
    std::int16_t Stages = 1;
    // -1 while neither the pipe data nor the rheology were edited or read: no calibration row.
    std::int16_t CalibrationDefault = FlagTrue;
};

// The shared roles of both pumps over a record that holds PumpData.
template <class Record>
class PumpModule : public FlowElementModule<Record> {
    using Base = FlowElementModule<Record>;

public:
    PumpModule(UnitServices services, FlowElementSpec<Record> spec) : Base(std::move(services), std::move(spec)) {}

    MessageNumber WriteResultsLine(int slot) override;
    MessageNumber ShowResults(UnitId id) override;
    // The curve grid: 11 rows "Setting1" to "Setting11"; a flow that does not rise is set to 0 and the grid stays open.
    int EditCurve(Record& unit, const std::string& title, std::int16_t owner, std::int16_t help);
    // The results file of a unit, empty when a number is too large for its field.
    std::string ResultFileName(WorksId works, RunId run, UnitId unit) const;
    std::int16_t ReportOption() const { return this->ProcessResultsOption(); }
    // A linked unit takes its master's calibration block.
    void TakeMasterBlock(Record& unit);

protected:
    bool OffersOwn(UnitRole role) const override
    {
        switch (role) {
        case UnitRole::WriteResultsLine:
        case UnitRole::ShowResults: return true;
        default: return Base::OffersOwn(role);
        }
    }
};

class Pumps final : public PumpModule<PumpsRecord> {
public:
    explicit Pumps(UnitServices services);
    ~Pumps() override;
};

std::unique_ptr<Pumps> MakePumps(UnitServices services);

}  // namespace velda::frontend

#include "units/energy/pump_module.h"
