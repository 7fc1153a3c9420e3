// What the batch reactors' engine passes and results lines share: component
// counts, the blanket's solids component and the order of a results line.

#include "units/batch/batch.h"
#include "works/unit_result_file.h"

namespace velda::frontend {

int BatchComponentCount(std::int16_t model)
{
    switch (model) {
    case 1: return 11;
    case 2: return 13;
    case 3:
    case 4:
    case 5: return 22;
    case 6:
    case 7: return 17;
    case 20: return 14;
    default: return 0;
    }
}

MessageNumber BatchUnknownModel(ProcessTypeCode type)
{
    switch (type) {
    case SbrType: return 32068;
    case CassType: return 32066;
    default: return 32049;
    }
}

int BatchSolidsComponent(std::int16_t model)
{
    if (model == 1)
        return 10;
    if (model == 2 || model == 20)
        return 13;
    return 15;
}

std::vector<int> BatchResultsComponents(std::int16_t model)
{
    if (model == 1)
        return {1, 11, 2, 3, 5, 4, 10, 6, 7, 8, 9};
    std::vector<int> order;
    for (int c = 1; c <= BatchComponentCount(model); ++c)
        order.push_back(c);
    return order;
}

const std::vector<std::string>& BatchOwnModelHeadings()
{
    static const std::vector<std::string> headings = {"Soluble BOD (mg/l)",
                                                      "Particulate BOD (mg/l)",
                                                      "Ammonia (mg/l)",
                                                      "Nitrate (mg/l)",
                                                      "Phosphate (mg/l)",
                                                      "Dissolved oxygen (mg/l)",
                                                      "MLSS (mg/l)",
                                                      "Viable autotrophs (mg/l)",
                                                      "Nonviable autotrophs (mg/l)",
                                                      "Viable heterotrophs (mg/l)",
                                                      "Nonviable heterotrophs (mg/l)"};
    return headings;
}

std::int16_t BatchComponentDialogNumber() { return 20; }

std::string BatchResultFileName(ProcessTypeCode type, WorksId works, RunId run, UnitId unit)
{
    return UnitResultFileName(type, works, run, unit);
}

std::int16_t BatchComponentOwner(ProcessTypeCode type, std::int16_t model)
{
    if (model == 2)
        return static_cast<std::int16_t>(type + 2);
    if (model >= 3 && model <= 7)
        return static_cast<std::int16_t>(type + 3);
    return static_cast<std::int16_t>(type + 20);
}

std::vector<std::string> BatchCommonHeadings(bool us)
{
    return {"KLa (1/h)", us ? "Oxygen dissolved (lb/h)" : "Oxygen dissolved (kg/h)", "Respiration rate (mg/l.h)",
            us ? "Height of sludge blanket (ft)" : "Height of sludge blanket (m)"};
}

}  // namespace velda::frontend
