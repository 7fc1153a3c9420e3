#pragma once
// Draws a results document into a results window (frmGraph): the two grids
// as tables (row 0 the headings, widths from twips), the 2D chart with a line
// or point series per series, or, for a staged unit, a tab per determinand
// with its surface over stage and reported time (stage_surface_chart.h).

#include "units/framework/results_document.h"

class QTableWidget;

namespace velda::frontend::ui {

class ResultsWindow;

void FillResultsTable(QTableWidget& table, const ResultsGrid& grid);
void PresentResultsDocument(ResultsWindow& window, const ResultsDocument& document);

}  // namespace velda::frontend::ui
