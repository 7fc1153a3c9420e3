#pragma once
// The staged settling models of the primary family (models 1 to 6, 10 and 11
// of the primary tank; models 1 to 5 of the lamella settler run the same
// engine models): a stage's values in engine order, the named values as the
// grids and results lines show them, the stage tables' named columns, and the
// quantities a stage answers by number. Declared once here for every module
// of the family.

#include "units/framework/unit_declarations.h"
#include "units/framework/table_columns.h"
#include "units/primary/primary.h"

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace velda::frontend {

using PrimaryStageValueList = std::vector<std::function<float&(PrimaryStageState&)>>;
using PrimaryConvertedValues = std::vector<std::pair<std::function<float&(PrimaryStageState&)>, UsUnit>>;

// The stage values of a model in the order of the engine's slice (its routine defines the order).
PrimaryStageValueList PrimaryStateOrder(std::int16_t model);

// The named values as the grid of models 1 and 2 and their results line show them.
const PrimaryStageValueList& PrimaryNamedOrder();

// The values followed by the temperature, converted on display.
PrimaryConvertedValues PrimaryWithTemperature(const PrimaryStageValueList& values);

// The results window's titles of the named values (models 1 and 2), the
// temperature's the prompt of the given grid item.
std::vector<std::pair<std::string, DialogPlace>> PrimaryNamedResultsColumns(DialogPlace temperature);

// The columns of a stage table that holds the named values, one row per stage and state set.
std::vector<TableColumn<PrimaryStageState>> PrimaryNamedStageColumns();

// Rows stored before the COD columns were added hold none: their COD values are 0.
void ReadPrimaryCODValues(PrimaryStageState& stage, const RowReader& reader);

// Where the modules' sums differ. The primary tank's are those it has always
// answered; the lamella settler's total COD of models 1 and 2 holds the
// particulate inert COD, and its Kjeldahl nitrogen of models 3 to 5 is ammonia,
// organic and biomass nitrogen only (value 9 is nitrate).
struct PrimaryQuantitySums {
    bool kjeldahlWithoutNitrate = false;
    bool totalCODWithInert = false;
};

// A stage's quantity by number (1 to 9) for a primary-family model: sums in
// double precision. None for a number or model without one.
std::optional<double> PrimaryStageQuantity(const PrimaryStageState& stage, std::int16_t model, int number,
                                           PrimaryQuantitySums sums = {});

}  // namespace velda::frontend
