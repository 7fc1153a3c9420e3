#pragma once
// GritTrap (process type 4800) and Screening (4900): the flow-through units of
// the inlet works, one model and one stage each. A grit trap takes a scheduled
// grit concentration out of the solids passing it and reports the grit
// produced; a screen passes the sewage unchanged and reports the screenings of
// its bar spacing on one of two curves. Outside coupling reads the channel
// depths that the screens' flows give and sets their statuses and depth factors.

#include "shell/program_state.h"
#include "units/framework/named_values.h"
#include "units/framework/results_line_writer.h"
#include "units/framework/unit_results_view.h"
#include "units/framework/flow_element.h"

#include <cfloat>
#include <cstdint>
#include <string>
#include <string_view>

namespace velda::frontend {

inline constexpr ProcessTypeCode GritTrapType = 4800;
inline constexpr ProcessTypeCode ScreenType = 4900;
inline constexpr std::size_t GritScheduleCapacity = 11;

struct GritRow : ScheduleRow {
    float Grit = 0;  // g/m3
};

struct GritTrapRecord : UnitRecord<2> {
    float Volume = 0;  // m3
    std::int16_t NumberOfStages = 1;
    OperationSchedule<GritRow> operation;
    float GritProduced = 0;  // kg/h, the latest engine output; never stored
};

inline constexpr float ScreenInletKFactor = 1.0f / 700.0f;
inline constexpr float ScreenOutletKFactor = 1.0f / 3500.0f;

struct ScreeningRecord : UnitRecord<2> {
    float Spacing = 0;  // m
    std::int16_t NumberOfStages = 1;
    float Screenings = 0;  // the latest engine output; never stored
    // -1: the default curve, no calibration row stored; 0: chosen or read.
    std::int16_t CalibSwgDefault = FlagTrue;
    float ScreenRate = 0;  // 0 the first curve, 1 the second
    // In memory only: set when the unit is made or read, changed only by named values.
    std::string Status;
    float InletKFactor = ScreenInletKFactor;
    float OutletKFactor = ScreenOutletKFactor;
};

// The results line of both: the hours and the one output, joined by a plain comma.
std::string InletWorksResultsLine(double hours, float value);
// The results file name of a unit of either kind; empty when a code does not fit.
std::string InletWorksFileName(WorksId works, RunId run, UnitId unit, ProcessTypeCode type);

// What both kinds share: one engine output per unit, written as a results line
// and shown in a window of one column.
template <class Record>
class InletWorksModule : public FlowElementModule<Record> {
public:
    using FlowElementModule<Record>::FlowElementModule;

    // The check of both kinds: a size not above 0 (the trap's volume, the
    // screen's bar spacing) is the first fault looked at, then a missing link;
    // the last unit that fails decides.
    MessageNumber CheckSizeAndLinks(float Record::*size) const
    {
        MessageNumber result = 0;
        for (const Record& unit : this->Units()) {
            if (unit.IsDeleted())
                continue;
            if (unit.*size <= 0)
                result = 12689;
            else if (unit.LinkIDs[0] == 0 || unit.LinkIDs[1] == 0)
                result = 12690;
        }
        return result;
    }

protected:
    MessageNumber WriteOutputLines(float Record::*output)
    {
        return WriteUnitFiles(
            this->Services(), this->Units(), [this](MessageNumber n) { this->ShowMessage(n); },
            [&](const Record& unit) { return unit.Model != 1; },
            [&](Record& unit, std::ostream& out) {
                out << InletWorksResultsLine(this->Services().elapsedHours(), unit.*output);
            });
    }

    MessageNumber ShowOutput(UnitId id, ProcessTypeCode type, std::string caption)
    {
        const Record* unit = this->Units().Find(id);
        if (unit == nullptr)
            return 0;
        UnitResultsView view = UnitResultsViewOf(this->Services(), type, unit->Name, [&](WorksId w, RunId r) {
            return InletWorksFileName(w, r, unit->ID, type);
        });
        if (unit->Model == 1) {
            view.columnNames = {std::move(caption)};
            view.formats = {"0.0"};
        }
        return this->Services().showResults(view);
    }
};

class GritTrap final : public InletWorksModule<GritTrapRecord> {
public:
    explicit GritTrap(UnitServices services);
    ~GritTrap() override;

    // A volume not above 0, else a missing link; the last unit that fails decides.
    MessageNumber CheckConnections() override
    {
        return DeclaredUnitModule<GritTrapRecord, NoLayer>::CheckConnections();
    }

    MessageNumber UnpackResults(EnginePass& pass) override;
    MessageNumber WriteResultsLine(int slot) override;
    MessageNumber ShowResults(UnitId id) override;
    bool UsUnitsOn() const { return this->UsUnits(); }
    std::int16_t ReportOption() const { return this->ProcessResultsOption(); }

protected:
    bool OffersOwn(UnitRole role) const override
    {
        switch (role) {
        case UnitRole::WriteResultsLine:
        case UnitRole::ShowResults: return true;
        case UnitRole::GetNamedValue:
        case UnitRole::SetNamedValue: return false;
        default: return FlowElementModule<GritTrapRecord>::OffersOwn(role);
        }
    }
};

class Screening final : public InletWorksModule<ScreeningRecord> {
public:
    explicit Screening(UnitServices services);
    ~Screening() override;

    // A spacing not above 0, else a missing link; the last unit that fails decides.
    MessageNumber CheckConnections() override
    {
        return DeclaredUnitModule<ScreeningRecord, NoLayer>::CheckConnections();
    }

    MessageNumber UnpackResults(EnginePass& pass) override;
    MessageNumber WriteResultsLine(int slot) override;
    MessageNumber ShowResults(UnitId id) override;
    // "INLET-DEPTH" and "OUTLET-DEPTH" over all screens, "STATUS", "BYPASS-STATUS";
    // an empty text for any other name.
    std::string GetNamedValue(UnitId id, std::int16_t stage, std::string_view name) override;
    // "K-FACTOR-INLET", "K-FACTOR-OUTLET" and "STATUS", in any case.
    void SetNamedValue(UnitId id, std::int16_t stage, std::string_view name, float value, std::string& text,
                       bool read) override;
    bool TakesNamedValue(std::string_view name) const override
    {
        for (std::string_view taken : {"K-FACTOR-INLET", "K-FACTOR-OUTLET", "STATUS"})
            if (SameTextIgnoringCase(name, taken))
                return true;
        return false;
    }
    std::vector<std::string> NamedValueNames(UnitId, std::int16_t, bool input) override
    {
        if (input)
            return {"K-FACTOR-INLET", "K-FACTOR-OUTLET", "STATUS"};
        return {"INLET-DEPTH", "OUTLET-DEPTH", "STATUS", "BYPASS-STATUS"};
    }
    // A factor is a number 0 or more, the inlet's also fouled or a third cleaned; the status
    // takes any text ("OPEN" is held as "ONLINE").
    std::optional<CoupledInput> CoupledInputOf(UnitId, std::int16_t, std::string_view name) override
    {
        if (SameTextIgnoringCase(name, "K-FACTOR-INLET"))
            return CoupledInput{{}, true, 0, FLT_MAX, "", {"FOUL", "THIRD-CLEAN"}};
        if (SameTextIgnoringCase(name, "K-FACTOR-OUTLET"))
            return CoupledInput{{}, true, 0, FLT_MAX, "", {}};
        if (SameTextIgnoringCase(name, "STATUS"))
            return CoupledInput{{}, false, 0, 0, "", {}};
        return std::nullopt;
    }

    // A screen linked to a master takes its screenings curve, and gives its own.
    void CopyFromMaster(ScreeningRecord& unit);
    void CopyToMaster(const ScreeningRecord& unit);
    int EditCalibSwgOf(ScreeningRecord& unit);
    bool UsUnitsOn() const { return this->UsUnits(); }
    std::int16_t ReportOption() const { return this->ProcessResultsOption(); }

protected:
    bool OffersOwn(UnitRole role) const override
    {
        switch (role) {
        case UnitRole::WriteResultsLine:
        case UnitRole::ShowResults:
        case UnitRole::GetNamedValue:
        case UnitRole::SetNamedValue: return true;
        default: return FlowElementModule<ScreeningRecord>::OffersOwn(role);
        }
    }

private:
    // The outlet flow of a screen's link after the last interval (m3/h), -1 without a live stream.
    double OutletFlow(const ScreeningRecord& unit) const;
};

std::unique_ptr<GritTrap> MakeGritTrap(UnitServices services);
std::unique_ptr<Screening> MakeScreening(UnitServices services);

}  // namespace velda::frontend
