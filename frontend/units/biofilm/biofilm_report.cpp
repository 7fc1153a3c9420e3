// The film units' process-report sections from their dialog sets.

#include "units/biofilm/biofilm_report.h"

#include "units/framework/operation_schedule.h"

#include <algorithm>

namespace velda::frontend {

namespace {

DialogValues SewageValues(const BiofilmRecord& u, std::size_t count)
{
    DialogValues values;
    for (std::size_t n = 1; n <= count; ++n)
        values.emplace_back(u.Swg(static_cast<int>(n)));
    return values;
}

DialogValues ProcessValues(const BiofilmRecord& u, std::size_t count)
{
    DialogValues values;
    for (std::size_t n = 1; n <= count; ++n)
        values.emplace_back(u.Unit(static_cast<int>(n)));
    return values;
}

}  // namespace

std::vector<ReportSection> FilmUnitReport(const BiofilmRecord& unit, const BiofilmRecord& defaults, std::int16_t code,
                                          const FilmReportParts& parts)
{
    const std::size_t sewageCount = std::min(parts.sewageItems.size(), unit.CalibSwgParam.size());
    const std::size_t processCount = std::min(parts.processItems.size(), unit.CalibUnitParam.size());
    std::vector<ReportSection> sections;
    auto dimensions = [&] { sections.push_back(parts.dimensions); };
    // The schedule as a table: an entry per row ("Initial", "Change 1", ...), the hours, then the values.
    auto operation = [&] {
        if (parts.operationItems.empty())
            return;
        ReportSection s;
        s.kind = ReportSection::Kind::Table;
        s.items = parts.operationItems;
        s.items.resize(std::min(s.items.size(), parts.operationValues.size() + 1));
        const std::size_t rows = unit.operation.rows.size();
        s.columnTitles = ScheduleRowTitles(rows);
        s.table.assign(s.items.size(), DialogValues(rows));
        for (std::size_t r = 0; r < rows; ++r) {
            const BiofilmOperationRow& row = unit.operation.rows[r];
            s.table[0][r] = DialogValue(row.Hours);
            for (std::size_t k = 0; k + 1 < s.items.size(); ++k)
                s.table[k + 1][r] = DialogValue(row.*parts.operationValues[k]);
        }
        sections.push_back(std::move(s));
    };
    auto sewage = [&](bool calibration) {
        if (sewageCount == 0)
            return;
        ReportSection s;
        s.items = parts.sewageItems;
        s.items.resize(sewageCount);
        s.values = SewageValues(unit, sewageCount);
        if (calibration) {
            s.kind = ReportSection::Kind::NonDefault;
            s.defaults = SewageValues(defaults, sewageCount);
            s.columnTitles = {"Value used", "Default"};
        }
        sections.push_back(std::move(s));
    };
    auto process = [&](bool calibration) {
        if (processCount == 0)
            return;
        ReportSection s;
        s.items = parts.processItems;
        s.items.resize(processCount);
        s.values = ProcessValues(unit, processCount);
        if (calibration) {
            s.kind = ReportSection::Kind::NonDefault;
            s.defaults = ProcessValues(defaults, processCount);
            s.columnTitles = {"Value used", "Default"};
        }
        sections.push_back(std::move(s));
    };
    switch (code) {
    case 10:
        dimensions();
        operation();
        sewage(false);
        process(false);
        sewage(true);
        process(true);
        break;
    case 20: dimensions(); break;
    case 30: operation(); break;
    case 50: sewage(false); break;
    case 60: process(false); break;
    case 80:
        sewage(true);
        process(true);
        break;
    default: break;  // staged data, tank contents and their progress print nothing
    }
    return sections;
}

}  // namespace velda::frontend
