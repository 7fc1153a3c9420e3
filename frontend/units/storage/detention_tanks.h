#pragma once
// INLINE and OFFLINE: the in-line (process type 30) and off-line (40)
// detention tanks, on the storm tank's record. Both store what reaches them,
// settle part of its solids and spill once full; the in-line tank passes its
// contents forward at up to the operated rate, emptying over its EmptyTime,
// the off-line tank returns what lifts the flow of its control link to the
// operated total. One declaration serves both (detention_tanks.cpp); the rules
// of their own are in detention_rules.cpp.

#include "units/storage/storm_declarations.h"

#include <string>
#include <vector>

namespace velda::frontend {

inline constexpr ProcessTypeCode InlineTankType = 30;
inline constexpr ProcessTypeCode OfflineTankType = 40;

class DetentionTank final : public FlowElementModule<STORMRecord> {
public:
    DetentionTank(UnitServices services, bool offline);
    ~DetentionTank() override;

    bool Offline() const noexcept { return offline_; }
    std::string ResultFileName(WorksId works, RunId run, UnitId unit) const;

    // Area, volume, then the links (the off-line tank's control link among them); the last failing unit decides.
    MessageNumber CheckConnections() override;
    std::string CheckFindingPlace(MessageNumber number) const override;
    MessageNumber WriteResultsLine(int slot) override;
    MessageNumber ShowResults(UnitId id) override;

    // The results line of a unit from a slot: the hours and 17 values, in SI units.
    std::string ResultsValues(STORMRecord& unit, int slot, double hours) const;
    int EditInitialState(STORMRecord& unit);
    void CopyFromMaster(STORMRecord& unit);
    void CopyToMaster(const STORMRecord& unit);
    bool UsUnitsOn() const { return this->UsUnits(); }
    float AmbientTemperature() const { return this->Services().ambientTemperature(); }
    std::int16_t ReportOption() const { return this->ProcessResultsOption(); }

protected:
    bool OffersOwn(UnitRole role) const override
    {
        switch (role) {
        case UnitRole::WriteResultsLine:
        case UnitRole::ShowResults: return true;
        default: return FlowElementModule<STORMRecord>::OffersOwn(role);
        }
    }

private:
    bool offline_;
};

std::unique_ptr<DetentionTank> MakeINLINE(UnitServices services);
std::unique_ptr<DetentionTank> MakeOFFLINE(UnitServices services);

// The 17 values of the results line and the initial-state grid, in their order.
std::vector<StormValue> DetentionValues();

}  // namespace velda::frontend
