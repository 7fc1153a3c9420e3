#pragma once
// The pairing of a final settler's model with the model of the activated-sludge
// unit it names. The settlers whose layers keep only the engine's own
// activated-sludge determinands (SSED1, SSED2, SSED5) carry every standard
// determinand of their feed, but not the industrial compounds that some tank
// models put in the stream; the reactive settlers on the own models run the own
// models' biology in their layers and cannot take an IWA model's mixed liquor; the
// reactive settlers on the IWA models run the kinetics of the tank they name, and take
// only a tank of their own kinetic family.
// Such a pairing is refused before a run, naming both units and their models.

#include <string>

namespace velda::frontend {

class UnitModuleRegistry;

// The refusal of the first settler paired with a tank it cannot carry; empty
// when every pairing is sound.
std::string SettlerPairingFinding(UnitModuleRegistry& modules);

}  // namespace velda::frontend
