#pragma once
// The window of the food-waste converter's form: two grids of conversion
// factors on two tabs, OK and Cancel.

#include "units/digestion/food_waste_form.h"

class QWidget;

namespace velda::frontend {

// Shows the form modally over the parent; the form's cells and its cancelled
// flag are set from what the person did. True once shown.
bool ShowFoodWasteWindow(FoodWasteForm& form, QWidget* parent);

}  // namespace velda::frontend
