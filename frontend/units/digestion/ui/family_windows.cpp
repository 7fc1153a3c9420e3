// The digestion family's form windows: the food-waste converter's two grids.

#include "units/framework/form_windows.h"
#include "units/digestion/ui/food_waste_window.h"

namespace velda::frontend::family_digestion {

void AttachWindows(FormWindows& windows, QWidget* parent)
{
    windows.Attach<FoodWasteForm>([parent](FoodWasteForm& form) { return ShowFoodWasteWindow(form, parent); });
}

}  // namespace velda::frontend::family_digestion
