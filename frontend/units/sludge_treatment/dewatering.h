#pragma once
// DEWATER: the sludge dewatering units of the open works (process type 1600),
// which split their feed into cake and filtrate by a target cake solids and a
// solids recovery on the engine's dewatering routine (solids_split.h). Beyond
// the thickener it writes a results file ("DEW") and answers a coupled
// simulator's status, polyelectrolyte dose and belt speed.

#include "units/sludge_treatment/solids_split.h"

#include <string>

namespace velda::frontend {

struct DEWATERRecord : SolidsSplitRecord {
    // Set by a coupled simulator; never stored and not reset by the run defaults.
    std::string Status;
    float BeltSpeed = 2.4f;
    float ReferenceSolids = 0;    // the Solids that belong to belt speed 2.4; 0 until first needed
    float ReferenceRecovery = 0;  // the recovery base of the polyelectrolyte factor; 0 until first needed
};

inline constexpr ProcessTypeCode DewateringType = 1600;
inline constexpr float ReferenceBeltSpeed = 2.4f;

// The share of the reference recovery that a polyelectrolyte dose p achieves: 0.6 + 0.4 (1 - e^-p).
double PolyRecoveryFactor(double dose);

class DEWATER final : public DeclaredUnitModule<DEWATERRecord, ChemicalUse> {
public:
    explicit DEWATER(UnitServices services);
    ~DEWATER() override;

    static std::string ResultFileName(WorksId works, RunId run, UnitId unit);

    std::string GetNamedValue(UnitId id, std::int16_t stage, std::string_view name) override;
    // One line per interval: the elapsed hours and the five chemical uses.
    MessageNumber WriteResultsLine(int slot) override;
    MessageNumber ShowResults(UnitId id) override;

protected:
    bool OffersOwn(UnitRole role) const override;

private:
    static Declaration Declare(DEWATER& self);
    bool SetNamed(DEWATERRecord& unit, std::string_view name, std::string& text, bool read);
};

}  // namespace velda::frontend
