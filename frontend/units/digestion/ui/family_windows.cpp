// The digestion family's form windows: the food-waste converter's two grids.

#include "units/framework/form_windows.h"
#include "units/framework/ui/family_windows.h"
#include "units/digestion/ui/food_waste_window.h"

namespace velda::frontend::family_digestion {

void AttachWindows(const FamilyWindowSlots& slots)
{
    slots.forms.Attach<FoodWasteForm>(
        [parent = slots.parent](FoodWasteForm& form) { return ShowFoodWasteWindow(form, parent); });
}

}  // namespace velda::frontend::family_digestion
