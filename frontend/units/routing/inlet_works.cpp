// What the grit trap and the screen share outside their declarations.

#include "units/routing/inlet_works.h"

#include "works/unit_result_file.h"

namespace velda::frontend {

std::string InletWorksResultsLine(double hours, float value)
{
    return DoubleText(hours) + "," + SingleText(value) + "\r\n";
}

std::string InletWorksFileName(WorksId works, RunId run, UnitId unit, ProcessTypeCode type)
{
    return UnitResultFileName(type, works, run, unit);
}

}  // namespace velda::frontend
