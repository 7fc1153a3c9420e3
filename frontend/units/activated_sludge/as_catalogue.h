#pragma once
// The models of the activated-sludge units and their default kinetic sets, as
// tables: per module the model number, the display name, the engine model code,
// the works-wide flags the model switches, the default set SetDefaults writes,
// the component states the state tables carry, and the columns that store its
// kinetic parameters. Other unit modules write the same default sets into
// their own arrays from a start index.

#include "units/framework/unit_ids.h"

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace velda::frontend {

class Industry;

enum class KineticSet {
    None,
    ASAL3,
    ASAL3B,
    IAWQ1,
    ASM1Alt,
    IAWQ2,
    IAWQ2D,
    IAWQ2W,
    Alkalinity,
    IAWQ3,
    Industrial1,
};

// What a model's kinetic parameters are stored under in the kinetic-parameter table.
enum class KineticColumns { None, ZemParam, IAWQ1Parm, IAWQ2Parm };

struct ModelEntry {
    std::int16_t model;
    std::string_view name;
    std::int32_t engineCode;
    bool codDeterminands;  // the works' determinands are captioned on a COD basis
    bool compounds;        // choosing the model puts the industrial compounds in use
    KineticSet set;        // written from element 1
    KineticSet secondSet;  // written from secondStart after the first
    int secondStart;
    bool metalNames;  // the compounds are renamed for metal adsorption
    int components;   // Comp columns of the model's state
    KineticColumns columns;
    int storedParameters;  // kinetic parameters stored and edited, from element 1
};

// In the order of the model list of the name and dimensions dialog (the ditch's
// list is matched by its text, in this order too).
std::span<const ModelEntry> TankModels();
std::span<const ModelEntry> TwoFeedModels();
// The two-feed tank's models that have a two-feed lane: those its dialog offers.
std::span<const ModelEntry> TwoFeedOfferedModels();
// The ASM2 models 20 to 23 have no lane with two feeds.
bool HasTwoFeedForm(std::int16_t model);
std::span<const ModelEntry> DitchModels();
std::span<const ModelEntry> PureOxygenModels();

// The entry of a model number, null for a number the list does not hold.
const ModelEntry* FindModel(std::span<const ModelEntry> models, std::int16_t model);

// The number of elements a set writes.
int KineticSetLength(KineticSet set);
// Writes the set into target[start - 1] onwards (start counts from 1), as far
// as the target reaches. The industrial set also names the 20 compounds (in
// Chinese when the language says so) and sets their properties, then reads
// their coefficients back into elements 78 to 133; it needs the compounds and
// raises std::logic_error without them.
struct CompoundTable {
    Industry* properties = nullptr;
    std::array<std::string, 20>* names = nullptr;  // the works' shared list
    std::string_view language;
};
void WriteKineticSet(KineticSet set, int start, std::span<float> target, const CompoundTable& compounds = {});
// The names of the compounds for the metal-adsorption model, in every language.
void SetMetalCompoundNames(std::array<std::string, 20>& names);

}  // namespace velda::frontend
