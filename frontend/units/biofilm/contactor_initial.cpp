// The contactors' start states on the tabbed form: the bulk liquid of every
// stage-and-sector cell (with the film thickness, and the stage temperature
// on the row of its first sector), then a sheet of layers per cell's film. The
// layers' volume fractions are checked before anything is stored.

#include "units/biofilm/contactor.h"

#include "shell/error_messages.h"
#include "units/biofilm/biofilm_initial_form.h"
#include "units/biofilm/biofilm_models.h"

#include <cmath>

namespace velda::frontend {

namespace {

using R = BiofilmRecord;

bool Asm1(std::int16_t model) { return model == 10 || model == 11; }

// Takes the stage and sector from the shared numbering, as the film tabs do, so a cell is named
// alike in both places.
std::string CellTitle(int cell, int sectors)
{
    const StageSector place = ContactorStageSector(cell, sectors);
    return "Stage " + std::to_string(place.stage) + ": Sector " + std::to_string(place.sector);
}

float Cell(const DialogValues& row, std::size_t c)
{
    // A missing column, an empty cell and an empty text all read as 0. The test comes before
    // number(), so a blank entry is never converted, and a fraction left blank adds nothing to its
    // layer's sum.
    if (c >= row.size() || row[c].isEmpty() || (row[c].isText() && row[c].text().empty()))
        return 0;
    return static_cast<float>(row[c].number());
}

}  // namespace

bool FilmFractionsPass(std::int16_t model, std::span<const float> layer)
{
    // Components are counted from 1 and the span from 0. A component beyond the end of a short
    // span counts as 0.
    auto at = [&layer](int n) { return n >= 1 && static_cast<std::size_t>(n) <= layer.size() ? layer[n - 1] : 0.0f; };
    if (Asm1(model)) {
        // The solids' volume fractions; the particulate nitrogen (component 9) takes no volume.
        const float sum = at(8) + at(10) + at(11) + at(12) + at(13);
        // The tolerance absorbs the rounding of typed decimals and float sums: 0.9995 passes,
        // 0.998 does not.
        return std::fabs(sum - 1.0f) <= 0.001f;
    }
    const float sum = at(6) + at(7) + at(8) + at(9);
    return sum <= 1.0f;
}

// Copies the StartSlot states into two tables, lets the form edit them, and writes them back once
// all the layers pass. Returns FlagTrue when stored, and 0 on a cancel or when the items or counts
// do not fit.
int Contactor::EditInitialGrids(BiofilmRecord& unit)
{
    const bool asm1 = Asm1(unit.Model);
    const std::size_t bulk = asm1 ? 13 : 12, layerValues = asm1 ? 13 : 9;
    const std::int16_t owner = static_cast<std::int16_t>(TypeCode() + (asm1 ? 10 : 1));
    const DialogItems& all = Items(owner, 20);
    // The list holds the bulk names, then the film thickness, then the layer names: 13 + 1 + 13 =
    // 27 with ASM1 and 12 + 1 + 9 = 22 with the own kinetics. A shorter list has to stop here,
    // since the iterator ranges below would run past its end.
    if (all.size() < bulk + 1 + layerValues)
        return 0;
    const int cells = BiofilmCompartments(Kind(), unit);
    const int layers = unit.BiofilmLayers;
    // These bounds keep the cell and layer numbers used below within what the record holds.
    if (cells < 1 || cells > BiofilmMaxStages || layers < 1 || layers > BiofilmMaxLayers)
        return 0;
    const bool sbc = Kind() == BiofilmKind::Sbc;
    const std::string title = sbc ? "SBC Initial Conditions" : "RBC Initial Conditions";
    const std::int16_t help = static_cast<std::int16_t>(TypeCode() + (asm1 ? 22 : 21));

    DialogItems bulkItems(all.begin(), all.begin() + static_cast<std::ptrdiff_t>(bulk + 1));
    // Copied from the thickness item, so the temperature column takes over its other properties
    // and only the prompt differs. It must stay the last column, because it is read back at bulk +
    // 1.
    DialogItem temperature = bulkItems.back();
    temperature.Prompt = UsUnits() ? "Temperature (°F)" : "Temperature (°C)";
    bulkItems.push_back(temperature);
    std::vector<std::string> bulkTitles;
    DialogTable bulkTable;
    for (int c = 1; c <= cells; ++c) {
        const BiofilmStageState& s = unit.stages.At(c, StartSlot);
        bulkTitles.push_back(CellTitle(c, unit.SectorsPerDisc));
        DialogValues row;
        for (std::size_t n = 1; n <= bulk; ++n)
            row.emplace_back(static_cast<double>(s.C(static_cast<int>(n))));
        row.emplace_back(static_cast<double>(s.Biofilm));
        const StageSector place = ContactorStageSector(c, unit.SectorsPerDisc);
        // The temperature is kept at the index of the stage, not of the cell. The other sectors
        // get an empty text, which keeps every row at bulk + 2 columns.
        if (place.sector == 1)
            row.emplace_back(
                ToDisplay(UsUnit::Temperature, unit.stages.At(place.stage, StartSlot).Temperature, UsUnits()));
        else
            row.emplace_back(std::string());
        bulkTable.push_back(std::move(row));
    }
    DialogItems filmItems(all.begin() + static_cast<std::ptrdiff_t>(bulk + 1),
                          all.begin() + static_cast<std::ptrdiff_t>(bulk + 1 + layerValues));
    DialogTable filmTable;
    // The cells form the outer loop and the layers the inner one; the storing loop at the end
    // computes its row number from this order.
    for (int c = 1; c <= cells; ++c)
        for (int layer = 1; layer <= layers; ++layer) {
            DialogValues row;
            for (std::size_t n = 1; n <= layerValues; ++n)
                row.emplace_back(static_cast<double>(unit.stages.At(c, StartSlot).L(layer, static_cast<int>(n))));
            filmTable.push_back(std::move(row));
        }

    BiofilmInitialLayout layout;
    layout.caption = title;
    layout.help = help;
    layout.readOnly = ReadOnlyRun();
    layout.bulkItems = bulkItems;
    layout.bulkTitles = bulkTitles;
    layout.filmItems = filmItems;
    for (int c = 1; c <= cells; ++c)
        layout.filmTabs.push_back("Biofilm: stage " +
                                  std::to_string(ContactorStageSector(c, unit.SectorsPerDisc).stage) + ", Sector " +
                                  std::to_string(ContactorStageSector(c, unit.SectorsPerDisc).sector));
    layout.layers = layers;
    // Declared outside the loop so that a refused entry comes back on the same form.
    BiofilmInitialForm form;
    FillInitialForm(form, layout, bulkTable, filmTable);
    // Nothing is stored until every layer passes: a cancel after a refusal leaves the unit as it was.
    for (;;) {
        if (!ConfirmInitialForm(Services(), form))
            return 0;
        ReadInitialForm(form, layers, bulkTable, filmTable);
        // One failing layer settles the result for the whole form; after it, the && skips the
        // check for the remaining rows.
        bool passes = true;
        for (const DialogValues& row : filmTable) {
            std::vector<float> values;
            for (std::size_t n = 0; n < layerValues; ++n)
                values.push_back(Cell(row, n));
            passes = passes && FilmFractionsPass(unit.Model, values);
        }
        if (passes)
            break;
        // Without an error service there is no way to tell the person why the form returns, so the
        // edit ends as if cancelled.
        if (Services().errors == nullptr)
            return 0;
        Services().errors->ShowWarning("Biofilm Initial Conditions",
                                       std::string("Within the biofilm the sum of the biomass fractions\n") +
                                           (asm1 ? "must be equal to 1.0" : "must be less than or equal to 1.0"));
    }
    for (int c = 1; c <= cells; ++c) {
        BiofilmStageState& s = unit.stages.At(c, StartSlot);
        const DialogValues& row = bulkTable[static_cast<std::size_t>(c - 1)];
        for (std::size_t n = 1; n <= bulk; ++n)
            s.C(static_cast<int>(n)) = Cell(row, n - 1);
        s.Biofilm = Cell(row, bulk);
        const StageSector place = ContactorStageSector(c, unit.SectorsPerDisc);
        // Only the first sector's row carries the temperature. The other rows are blank there and
        // would read as 0, overwriting the stage's value.
        if (place.sector == 1)
            unit.stages.At(place.stage, StartSlot).Temperature =
                static_cast<float>(FromDisplay(UsUnit::Temperature, Cell(row, bulk + 1), UsUnits()));
        for (int layer = 1; layer <= layers; ++layer) {
            // Turns cell and layer into the flat row number: with 4 layers, cell 3 and layer 2
            // give (3 - 1) * 4 + 2 - 1 = 9.
            const DialogValues& film = filmTable[static_cast<std::size_t>((c - 1) * layers + layer - 1)];
            for (std::size_t n = 1; n <= layerValues; ++n)
                s.L(layer, static_cast<int>(n)) = Cell(film, n - 1);
        }
    }
    return FlagTrue;
}

}  // namespace velda::frontend
