#include "units/framework/results_document.h"

#include <algorithm>

namespace velda::frontend {

void ResultsGrid::resize(std::int32_t rows, std::int32_t columns)
{
    rows_ = std::max<std::int32_t>(rows, 0);
    columns_ = std::max<std::int32_t>(columns, 0);
    cells_.resize(static_cast<std::size_t>(rows_));
    for (auto& row : cells_)
        if (row.size() > static_cast<std::size_t>(columns_))
            row.resize(static_cast<std::size_t>(columns_));
}

void ResultsGrid::setCellText(std::int32_t row, std::int32_t column, const std::string& text)
{
    if (row < 0 || column < 0 || row >= rows_ || column >= columns_)
        return;
    auto& cells = cells_[static_cast<std::size_t>(row)];
    if (cells.size() <= static_cast<std::size_t>(column))
        cells.resize(static_cast<std::size_t>(column) + 1);
    cells[static_cast<std::size_t>(column)] = text;
}

std::string ResultsGrid::cell(std::int32_t row, std::int32_t column) const
{
    if (row < 0 || column < 0 || row >= rows_ || column >= columns_)
        return {};
    const auto& cells = cells_[static_cast<std::size_t>(row)];
    return static_cast<std::size_t>(column) < cells.size() ? cells[static_cast<std::size_t>(column)] : std::string();
}

double Chart2D::X(int point) const
{
    return point >= 1 && static_cast<std::size_t>(point) <= x.size() ? x[static_cast<std::size_t>(point - 1)] : 0.0;
}

double Chart2D::Y(int series, int point) const
{
    if (series < 1 || static_cast<std::size_t>(series) > y.size())
        return 0.0;
    const auto& values = y[static_cast<std::size_t>(series - 1)];
    return point >= 1 && static_cast<std::size_t>(point) <= values.size() ? values[static_cast<std::size_t>(point - 1)]
                                                                          : 0.0;
}

double Chart3D::value(int row, int column) const
{
    if (row < 1 || static_cast<std::size_t>(row) > values.size())
        return 0.0;
    const auto& cells = values[static_cast<std::size_t>(row - 1)];
    return column >= 1 && static_cast<std::size_t>(column) <= cells.size() ? cells[static_cast<std::size_t>(column - 1)]
                                                                           : 0.0;
}

double Chart3D::hours(int column) const
{
    return column >= 1 && static_cast<std::size_t>(column) <= times.size() ? times[static_cast<std::size_t>(column - 1)]
                                                                           : column;
}

std::string ResultsDocument::LeftOutText() const
{
    std::string text;
    if (cellsLeftOut > 0)
        text = std::to_string(cellsLeftOut) + " values beyond the grid's limits are not shown";
    if (pointsLeftOut > 0) {
        if (!text.empty())
            text += "; ";
        text += std::to_string(pointsLeftOut) + " values beyond the chart's limit of 6000 are not plotted";
    }
    return text;
}

}  // namespace velda::frontend
