#pragma once
// Drives the film modules' start-state form as a person at the window would:
// the bulk sheet and the film sheets (the layers of every compartment one
// after another) are handed to the test's edits as tables, and every changed
// cell is typed back into the form as the text of its new value.

#include "units/biofilm/biofilm_initial_form.h"

#include <functional>
#include <string>
#include <vector>

namespace velda::frontend::testing {

struct InitialFormDriver {
    // Per showing: the edit of the bulk table, then (for forms with film sheets) of the film table.
    std::vector<std::function<void(DialogTable&)>> edits;
    std::vector<std::string> captions;
    std::vector<std::vector<std::string>> rowTitles;  // per showing the bulk rows, then the film rows
    std::vector<std::vector<std::string>> tabs;       // per showing
    std::vector<bool> readOnly;

    static DialogValues Row(const std::vector<BiofilmInitialForm::Cell>& cells)
    {
        DialogValues row;
        for (const BiofilmInitialForm::Cell& cell : cells)
            row.push_back(cell.number ? DialogValue(cell.value) : DialogValue(cell.text));
        return row;
    }

    bool operator()(BiofilmInitialForm& form)
    {
        captions.push_back(form.caption);
        readOnly.push_back(form.readOnly);
        std::vector<std::string> shownTabs;
        for (int s = 0; s < form.Sheets(); ++s)
            shownTabs.push_back(form.At(s).tab);
        tabs.push_back(shownTabs);
        DialogTable bulk, film;
        std::vector<std::pair<int, int>> filmPlace;  // sheet and row of each film row
        std::vector<std::string> titles = form.At(0).rowTitles;
        for (const auto& cells : form.At(0).cells)
            bulk.push_back(Row(cells));
        for (int s = 1; s < form.Sheets(); ++s)
            for (std::size_t r = 0; r < form.At(s).cells.size(); ++r) {
                film.push_back(Row(form.At(s).cells[r]));
                filmPlace.emplace_back(s, static_cast<int>(r));
                titles.push_back(form.At(s).tab + ", " + form.At(s).rowTitles[r]);
            }
        rowTitles.push_back(titles);
        if (edits.empty()) {
            form.Close(false);
            return true;
        }
        const DialogTable bulkBefore = bulk, filmBefore = film;
        auto next = [this](DialogTable& t) {
            if (edits.empty())
                return;
            auto edit = edits.front();
            edits.erase(edits.begin());
            edit(t);
        };
        next(bulk);
        if (form.Sheets() > 1)
            next(film);
        auto type = [&form](int sheet, int row, const DialogValues& now, const DialogValues& was) {
            for (std::size_t c = 0; c < now.size() && c < was.size(); ++c)
                if (!(now[c] == was[c]))
                    form.Enter(sheet, row, static_cast<int>(c), now[c].text());
        };
        for (std::size_t r = 0; r < bulk.size(); ++r)
            type(0, static_cast<int>(r), bulk[r], bulkBefore[r]);
        for (std::size_t r = 0; r < film.size(); ++r)
            type(filmPlace[r].first, filmPlace[r].second, film[r], filmBefore[r]);
        form.Close(true);
        return true;
    }
};

}  // namespace velda::frontend::testing
