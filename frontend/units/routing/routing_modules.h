#pragma once
// The flow-routing modules on the common frame: mixers and the stream
// modifier, the two- and three-way dividers, the alternating and sludge
// dividers, the overflow and the separator. Each is a table of values
// (routing_modules.cpp) and the rules of its own (dividers.cpp, overflow.cpp).

#include "units/framework/flow_element.h"

#include <array>
#include <cmath>
#include <string>
#include <span>
#include <string_view>

namespace velda::frontend {

struct FLOWMIX2Record : UnitRecord<3> {};
struct FLOWMIX3Record : UnitRecord<4> {};
struct StreamModifierRecord : UnitRecord<3> {};

// Proportions per outlet; N outlets.
template <std::size_t N>
struct DividerRow : ScheduleRow {
    std::array<float, N> Proportion{};
};

template <std::size_t N>
struct DividerRecord : UnitRecord<N + 1> {
    static constexpr std::size_t Outlets = N;
    OperationSchedule<DividerRow<N>> operation;
    std::array<std::string, N> OutletStatus;  // never stored
};
using FLOWDIV2Record = DividerRecord<2>;
using FLOWDIV3Record = DividerRecord<3>;

struct AlternatingRow : ScheduleRow {
    float Time1 = 1, CycleTime = 2, Proportion1a = 1, Proportion2a = 0, Proportion1b = 0, Proportion2b = 1;
};
struct ALTERDIVRecord : UnitRecord<3> {
    OperationSchedule<AlternatingRow> operation;
};

struct SludgeRow : ScheduleRow {
    float PercSolids = 0.5f;
};
struct SLUDGDIVRecord : UnitRecord<3> {
    OperationSchedule<SludgeRow> operation;
};

struct OverflowRow : ScheduleRow {
    float FlowLimit = 0;  // m3/h
};
struct OVERFLOWRecord : UnitRecord<3> {
    OperationSchedule<OverflowRow> operation;
    std::string Status;  // empty (running), "RUNNING", "STOPPED", "FAULT"; never stored
};

// The separator's 45 fractions in record order: the 24 named, then Comp1 to Comp21.
inline constexpr std::array<const char*, 24> SeparatorNamedFractions = {
    "Flow",  "VFA",     "SolBOD",       "SolInertCOD", "SolNH3",       "SolNO3",        "SolOrgN",    "SolPO4",
    "DO",    "PartBOD", "PartInertCOD", "PartVS",      "PartNVS",      "PartOrgN",      "VHet",       "NVHet",
    "VAuto", "NVAuto",  "VPRem",        "NVPRem",      "PolyPInVPRem", "PolyPInNVPRem", "PHBInVPRem", "PHBInNVPRem"};
struct SEPARATRRecord : UnitRecord<3> {
    std::int16_t DefaultCalibration = FlagTrue;
    std::array<float, 45> Fraction{};
};
// The record position (from 0) of packed value k (from 1), in stream order.
int SeparatorRecordPosition(int packed);

using FLOWMIX2 = FlowElementModule<FLOWMIX2Record>;
using FLOWMIX3 = FlowElementModule<FLOWMIX3Record>;
using StreamModifier = FlowElementModule<StreamModifierRecord>;
using ALTERDIV = FlowElementModule<ALTERDIVRecord>;
using SLUDGDIV = FlowElementModule<SLUDGDIVRecord>;

std::unique_ptr<FLOWMIX2> MakeFLOWMIX2(UnitServices services);
std::unique_ptr<FLOWMIX3> MakeFLOWMIX3(UnitServices services);
std::unique_ptr<StreamModifier> MakeStreamModifier(UnitServices services);
std::unique_ptr<ALTERDIV> MakeALTERDIV(UnitServices services);
std::unique_ptr<SLUDGDIV> MakeSLUDGDIV(UnitServices services);

// The separator: the frame, its fraction dialog and the master whose fractions a linked unit uses.
class SEPARATR final : public FlowElementModule<SEPARATRRecord> {
public:
    explicit SEPARATR(UnitServices services);
    ~SEPARATR() override;
    // The fraction dialog edits the master of a linked unit, whose fractions the unit then takes.
    int EditCalibUnit(UnitId id) override;
    // A linked unit takes its master's 45 fractions.
    void CopyFromMaster(SEPARATRRecord& unit);
};
std::unique_ptr<SEPARATR> MakeSEPARATR(UnitServices services);

// What the nest clause needs of a divider module: its live units by name and
// the row in force of a unit, whichever number of outlets it has.
class DividerNestMember {
public:
    virtual ~DividerNestMember() = default;
    // The ID of the last live unit of that name (any case), 0 when none.
    virtual UnitId LiveUnitNamed(std::string_view name) const = 0;
    virtual std::span<float> SharesInForce(UnitId id) = 0;
};

// The two- and three-way dividers: the frame plus the proportions set from outside.
template <std::size_t N>
class FlowDivider final : public FlowElementModule<DividerRecord<N>>, public DividerNestMember {
    using Base = FlowElementModule<DividerRecord<N>>;

public:
    explicit FlowDivider(UnitServices services);
    ~FlowDivider() override;

    // The other divider module, which a nest clause may name.
    void NestWith(DividerNestMember* other) { other_ = other; }
    UnitId LiveUnitNamed(std::string_view name) const override;
    std::span<float> SharesInForce(UnitId id) override;

    void SetParameterText(UnitId id, std::int16_t stage, std::int16_t number, std::string& text, bool read) override;
    std::string GetNamedValue(UnitId id, std::int16_t outlet, std::string_view name) override;
    void SetNamedValue(UnitId id, std::int16_t outlet, std::string_view name, float value, std::string& text,
                       bool read) override;
    // A two-way divider takes any name (all but "STATUS" set its first proportion); a
    // three-way one "VALVE-SETTING" and the nest clauses.
    bool TakesNamedValue(std::string_view name) const override;
    // Both give an outlet's "STATUS"; a three-way one takes "VALVE-SETTING" (and the nest clauses).
    std::vector<std::string> NamedValueNames(UnitId id, std::int16_t outlet, bool input) override;
    // A status, a valve's setting and a nest request take any text, a two-way divider's
    // first proportion a share from 0 to 1.
    std::optional<CoupledInput> CoupledInputOf(UnitId id, std::int16_t outlet, std::string_view name) override;

    // The time at which the row in force is taken (the run clock).
    double Now() const { return this->Services().elapsedHours(); }
    // The warnings written for refused settings, in order (the diagnostics window).
    std::vector<std::string> warnings;
    // The failures that ended a nest request, as their message boxes show them.
    std::vector<std::string> failures;

protected:
    bool OffersOwn(UnitRole role) const override
    {
        switch (role) {
        case UnitRole::SetParameterText:
        case UnitRole::GetNamedValue:
        case UnitRole::SetNamedValue: return true;
        default: return Base::OffersOwn(role);
        }
    }

private:
    void Warn(const std::string& text);
    // Keeps the row when its open outlets share the whole flow; otherwise puts
    // back what it held and warns. True when kept.
    bool KeepIfWhole(DividerRecord<N>& unit, DividerRow<N>& row, const DividerRow<N>& before,
                     const std::string& warning);
    void Nest(DividerRecord<N>& unit, std::int16_t outlet, std::string_view clause, std::string& text,
              const std::string& warning);
    void Fail(const std::string& description, int number, int step);
    int EditOperationGrid(DividerRecord<N>& unit);
    static FlowElementSpec<DividerRecord<N>> WithEditor(FlowElementSpec<DividerRecord<N>> spec, FlowDivider* self);

    DividerNestMember* other_ = nullptr;
};
using FLOWDIV2 = FlowDivider<2>;
using FLOWDIV3 = FlowDivider<3>;

class OVERFLOW final : public FlowElementModule<OVERFLOWRecord> {
public:
    explicit OVERFLOW(UnitServices services);
    ~OVERFLOW() override;

    // Before a run: asks about every overflow that spills all its flow; 1 stops the start.
    int WarnAllFlowSpilling();

    void SetParameter(UnitId id, std::int16_t stage, std::int16_t number, float value) override;
    void SetParameterText(UnitId id, std::int16_t stage, std::int16_t number, std::string& text, bool read) override;
    std::string GetNamedValue(UnitId id, std::int16_t stage, std::string_view name) override;
    void SetNamedValue(UnitId id, std::int16_t stage, std::string_view name, float value, std::string& text,
                       bool read) override;
    // "STATUS" and "OVERFLOW", in any case.
    bool TakesNamedValue(std::string_view name) const override;
    // It gives its "STATUS"; it takes that and its flow limit, "OVERFLOW".
    std::vector<std::string> NamedValueNames(UnitId id, std::int16_t stage, bool input) override;
    // Its status takes the commands ON, OFF, FAULT and RESET, its limit a flow 0 or more.
    std::optional<CoupledInput> CoupledInputOf(UnitId id, std::int16_t stage, std::string_view name) override;

protected:
    bool OffersOwn(UnitRole role) const override
    {
        switch (role) {
        case UnitRole::SetParameter:
        case UnitRole::SetParameterText:
        case UnitRole::GetNamedValue:
        case UnitRole::SetNamedValue: return true;
        default: return FlowElementModule<OVERFLOWRecord>::OffersOwn(role);
        }
    }
};

// The entries of a divider's operation grid as checked: empty cells of a
// taking part entry filled, entry 1 at 0 hours, an entry out of time order at
// 0 hours (dropped when stored); the rows to store when every entry passed.
struct DividerGridCheck {
    bool outOfOrder = false;
    bool sumsToOne = true;                 // false: an entry's shares do not sum to 1 within 0.01
    std::vector<std::vector<float>> rows;  // Hours, then the shares, normalised to sum to 1
};
DividerGridCheck CheckDividerGrid(DialogTable& table, std::size_t outlets);

// The proportion of an outlet that the engine is handed. A failed outlet (-1)
// takes no flow. Shares stored in single precision that make a whole split
// (0.6 and 0.4, say) do not add up to 1 in double precision; the last open
// outlet then takes the rest exactly, so that the divider loses no flow.
template <std::size_t N>
double PackedProportion(const DividerRow<N>& row, std::size_t outlet)
{
    auto share = [&row](std::size_t k) { return row.Proportion[k] < 0 ? 0.0 : static_cast<double>(row.Proportion[k]); };
    std::size_t last = N;
    double sum = 0;
    for (std::size_t k = 0; k < N; ++k) {
        sum += share(k);
        if (row.Proportion[k] > 0)
            last = k;
    }
    if (outlet != last || std::fabs(sum - 1.0) > 1e-6)
        return share(outlet);
    double others = 0;
    for (std::size_t k = 0; k < N; ++k)
        if (k != outlet)
            others += share(k);
    return 1.0 - others;
}

}  // namespace velda::frontend
