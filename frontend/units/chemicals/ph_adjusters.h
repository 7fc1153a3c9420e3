#pragma once
// pH_Adjust (process type 5200) and pH_Adjust2 (5300): algebraic units that
// neutralise a stream with a reagent. The first doses on a schedule (reagent,
// method, dose or flow and strength); the second takes its reagent from a
// dosing stream on its second inlet and has no schedule. Neither has states or
// a results file: the engine sets the outlet in its output pass.

#include "units/framework/flow_element.h"

#include <cstddef>
#include <memory>

namespace velda::frontend {

inline constexpr ProcessTypeCode PhAdjusterType = 5200;
inline constexpr ProcessTypeCode PhAdjuster2Type = 5300;
inline constexpr std::int32_t PhAdjusterModelCode = 5201;
// The code whose output routine mixes the dosing stream in.
inline constexpr std::int32_t PhAdjuster2ModelCode = 5301;
inline constexpr std::size_t PhScheduleCapacity = 11;

// The failures of both kinds, each with its own entry in the catalogue.
namespace ph_message {
inline constexpr MessageNumber DefinitionsNotRead = 32510;
inline constexpr MessageNumber ShiftFailed = 32511;
inline constexpr MessageNumber LinkMissing = 32512;
inline constexpr MessageNumber DefaultsFailed = 32513;
inline constexpr MessageNumber NotCreated = 32514;
inline constexpr MessageNumber UnknownModel = 32516;
inline constexpr MessageNumber ScheduleNotRead = 32517;
}  // namespace ph_message

struct PhAdjustRow : ScheduleRow {
    float Chemical = 1;  // reagent 1 to 3 bases, 4 and 5 acids
    float Method = 1;    // 1: Dose; 2: Flow of strength Conc
    float Dose = 0;      // mmol/l
    float Flow = 0;      // m3/h
    float Conc = 0;      // mmol/l
};

struct PhAdjustRecord : UnitRecord<2> {
    OperationSchedule<PhAdjustRow> operation;
};

// Links in the order of SetLinks: inlet, dosing inlet, outlet.
struct PhAdjust2Record : UnitRecord<3> {};

class PhAdjuster final : public FlowElementModule<PhAdjustRecord> {
public:
    explicit PhAdjuster(UnitServices services);
    ~PhAdjuster() override;

    // The operation grid; the reagent and the method are chosen from their lists.
    int EditOperationGrid(PhAdjustRecord& unit);
};

class PhAdjuster2 final : public FlowElementModule<PhAdjust2Record> {
public:
    explicit PhAdjuster2(UnitServices services);
    ~PhAdjuster2() override;

    // Besides its units, the rows of the kind's schedule table, which nothing writes or reads
    // but works from elsewhere may hold.
    void DeleteWorksData(WorksId works) override;
    void DeleteRunData(WorksId works, RunId run) override;
};

std::unique_ptr<PhAdjuster> MakePhAdjuster(UnitServices services);
std::unique_ptr<PhAdjuster2> MakePhAdjuster2(UnitServices services);

}  // namespace velda::frontend
