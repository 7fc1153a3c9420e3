#pragma once
// STORM: the storm tanks of the open works (process type 100). A tank beside
// a sewer fills from its inlet, spills by its overflow once full, settles
// part of its solids into a sludge layer and pumps its contents back while the
// flow of a control link runs below the operated control flow. The module is
// its declarations on the storage frame (storm.cpp, storm_declarations.cpp)
// and the rules of its own (storm_rules.cpp): the pre-run check, the results
// lines and window, the initial-state grid and the named-value failure.

#include "units/framework/flow_share_tally.h"
#include "units/storage/storm_declarations.h"

#include <functional>

#include <optional>
#include <string>
#include <vector>

namespace velda::frontend {

inline constexpr ProcessTypeCode StormTankType = 100;
inline constexpr ProcessTypeCode BlindTankType = 150;

// The blind storm tank (BLIND, process type 150) is this module on its own
// tables: models 1 to 3, no pump status, its overflow carrying the sewage
// that arrives rather than the tank's contents.
class STORM final : public FlowElementModule<STORMRecord> {
public:
    explicit STORM(UnitServices services, bool blind = false);
    ~STORM() override;

    bool Blind() const noexcept { return blind_; }
    std::string ResultFileName(WorksId works, RunId run, UnitId unit) const;

    // Area, volume, then the four links; the last failing unit decides.
    MessageNumber CheckConnections() override;
    // The unit and field of that check's finding.
    std::string CheckFindingPlace(MessageNumber number) const override;
    // Hours, then the model's values, with no stage number.
    MessageNumber WriteResultsLine(int slot) override;
    MessageNumber ShowResults(UnitId id) override;
    // A unit that no unit holds: a box (or, unattended, the catalogue's silent
    // mode) and empty text.
    std::string GetNamedValue(UnitId id, std::int16_t stage, std::string_view name) override;
    // Before Go: a line for each tank whose operation data never return what
    // it holds (storm_overflow.cpp).
    std::vector<std::string> GoWarnings() const override;
    // Before an interactive run: for a tank that never returns what it holds, asks
    // whether to run it so; 1 when the person would rather stop, else 0.
    int AskAboutNoReturn();
    // At each results step of a run (its hours, its ID and the current flow of
    // a link): adds the step's inflow and overflow volumes to each tank's tally.
    void TallyOverflow(double hours, std::int16_t run, const std::function<double(LinkId)>& flowOf);
    // For the run's end: one line for each tank that sent over half of what it
    // took in to its overflow, naming the tank, the share and why.
    std::vector<std::string> OverflowNotes() const;

    // The results line of a unit from a slot (without the line end).
    std::string ResultsValues(STORMRecord& unit, int slot, double hours) const;
    // The results window's headings of the unit's model.
    std::vector<std::string> ResultsHeadings(const STORMRecord& unit);
    // The initial-state grid of state set 0; -1 when stored.
    int EditInitialState(STORMRecord& unit);
    // The works' determinand basis follows the model of the unit made, read or edited last.
    void TakeBasis(const STORMRecord& unit) const;
    void CopyFromMaster(STORMRecord& unit);
    void CopyToMaster(const STORMRecord& unit);
    bool UsUnitsOn() const { return this->UsUnits(); }
    float AmbientTemperature() const { return this->Services().ambientTemperature(); }
    std::int16_t ReportOption() const { return this->ProcessResultsOption(); }

protected:
    bool OffersOwn(UnitRole role) const override
    {
        switch (role) {
        case UnitRole::GetNamedValue:
        case UnitRole::WriteResultsLine:
        case UnitRole::ShowResults: return true;
        default: return FlowElementModule<STORMRecord>::OffersOwn(role);
        }
    }

private:
    bool blind_;
    FlowShareTally overflow_;
};

std::unique_ptr<STORM> MakeBLIND(UnitServices services);

// A parameter of GetParameter from state set 1, as text; empty for a number or model outside the tables.
std::string StormParameterText(const STORMRecord& unit, std::int16_t number, bool usUnits);

}  // namespace velda::frontend
