#pragma once
// FoodWaste: the food-waste converters (process type 5900, engine code 5901),
// which turn a description of food waste (the first six digestion components
// of the inlet) into digester feed through two conversion matrices: the six
// inputs to nine base components, and those to ten ADM1 determinands. The
// converter keeps no state; its matrices go to the engine in the operation slice.

#include "units/digestion/food_waste_form.h"
#include "units/digestion/stream_converters.h"

namespace velda::frontend {

namespace food_waste {
inline constexpr ProcessTypeCode Type = 5900;
inline constexpr std::size_t Inputs = 6, Base = 9, Determinands = 10;
inline constexpr MessageNumber ReadRunData = 12144;
inline constexpr MessageNumber Create = 12145;
inline constexpr MessageNumber Unconnected = 12146;
inline constexpr MessageNumber UnknownModel = 12147;
inline constexpr MessageNumber ReadUnits = 12148;
inline constexpr MessageNumber Initialise = 12155;
}  // namespace food_waste

struct FoodWasteRecord : UnitRecord<2> {
    std::int16_t CalibSwgDefault = FlagTrue;
    // fromFood[row][column]: base component (row) per input (column).
    std::array<std::array<double, food_waste::Inputs>, food_waste::Base> fromFood{};
    // toAdm[row][column]: determinand (row) per base component (column).
    std::array<std::array<double, food_waste::Base>, food_waste::Determinands> toAdm{};
};

// The default matrices of a new converter.
void SetFoodWasteDefaults(FoodWasteRecord& unit);

class FoodWaste final : public DeclaredUnitModule<FoodWasteRecord, ConverterLayer> {
public:
    explicit FoodWaste(UnitServices services);
    ~FoodWaste() override;

    // The form of the unit's matrices (its master's for a linked unit): non-zero
    // cells as numbers, zero cells blank.
    FoodWasteForm FormOf(const FoodWasteRecord& unit) const;
    // Takes an edited form back: a numeric cell of the first grid sets its value,
    // any other cell keeps it; every cell of the second grid is stored, a blank
    // or non-numeric one as 0, so that the matrix survives an edit.
    static void TakeForm(const FoodWasteForm& form, FoodWasteRecord& unit);

private:
    static Declaration Declare(FoodWaste& self);
    int EditMatrices(FoodWasteRecord& unit);
};

}  // namespace velda::frontend
