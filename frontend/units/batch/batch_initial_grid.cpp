// What the batch reactors' initial-state grid and kinetic-range dialogs show of each model.

#include "units/batch/batch.h"

namespace velda::frontend {

std::vector<int> BatchInitialComponents(std::int16_t model)
{
    auto inOrder = [](int count) {
        std::vector<int> c;
        for (int i = 1; i <= count; ++i)
            c.push_back(i);
        return c;
    };
    switch (model) {
    case 1: return {1, 11, 2, 3, 5, 4, 10, 6, 7, 8, 9};
    case 2: return inOrder(13);
    case 3:
    case 4:
    case 5: return inOrder(22);
    case 6:
    case 7: return inOrder(17);
    case 20: return inOrder(14);
    default: return {};
    }
}

std::int16_t BatchInitialOwner(ProcessTypeCode type, std::int16_t model)
{
    return model == 1 ? static_cast<std::int16_t>(type + 1) : BatchComponentOwner(type, model);
}

std::int16_t BatchInitialHelp(ProcessTypeCode type, std::int16_t model)
{
    if (model == 6 || model == 7 || model == 20)
        return 520;
    return type == SbrType ? 1720 : type == CassType ? 2020 : 6020;
}

MessageNumber BatchInitialSolidsMessage(ProcessTypeCode type)
{
    return type == SbrType ? 11064 : type == CassType ? 12024 : 12514;
}

BatchKineticRange BatchKineticDialogRange(std::int16_t model, bool stoichiometry)
{
    if (model >= 3 && model <= 6)
        return stoichiometry ? BatchKineticRange{52, 78} : BatchKineticRange{31, 51};
    if (model == 7)
        return stoichiometry ? BatchKineticRange{53, 80} : BatchKineticRange{31, 52};
    return {};
}

}  // namespace velda::frontend
