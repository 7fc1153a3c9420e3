#pragma once
// What the blowers and the surface aerators share: rows that each serve a stage of
// an aeration unit of the works by its kind and ID, packed with the engine process
// of that unit; the check that every row's unit is still there; the form loop of
// the calibration; the power user's results file, lines and view.

#include "shell/program_state.h"
#include "units/energy/aeration_rows.h"
#include "units/energy/power_user_results.h"
#include "units/energy/power_user_spec.h"
#include "units/framework/engine_arrays.h"
#include "units/framework/results_lines.h"
#include "units/framework/state_slots.h"
#include "units/framework/unit_results_view.h"
#include "units/framework/flow_element.h"
#include "works/flowsheet_lists.h"

#include <algorithm>
#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace velda::frontend {

template <class Record, class Row, std::size_t Rows>
struct AerationRowsSpec {
    ProcessTypeCode type = 0;
    MessageNumber unitMissing = 0;  // a row serves a unit that is not a live aeration unit
    MessageNumber rowRefused = 0;   // the form's refusal
    std::string place;              // "Blower " ... ": diffuser row "
    std::string rowName;
    std::array<Row, Rows> Record::*rows = nullptr;
    std::int16_t Record::*count = nullptr;
    // The unit's engine values, each row's unit given as its engine process.
    std::function<std::vector<double>(const Record&, const std::function<std::int32_t(const Row&)>&)> slice;
    std::vector<std::string> resultColumns;  // after the 24-hour mean power
};

template <class Record, class Row, std::size_t Rows>
class AerationRowsModule : public FlowElementModule<Record> {
    using Base = FlowElementModule<Record>;

public:
    using Spec = AerationRowsSpec<Record, Row, Rows>;
    AerationRowsModule(UnitServices services, FlowElementSpec<Record> spec, Spec rows)
        : Base(std::move(services), std::move(spec)), rows_(std::move(rows))
    {
    }

    MessageNumber PackOperation(EnginePass& pass) override
    {
        for (Record& u : this->Units()) {
            if (u.IsDeleted())
                continue;
            bool found = true;
            const std::vector<double> values = rows_.slice(u, [&pass, &found](const Row& row) {
                for (const ProcessMapEntry& entry : pass.arrays.processMap)
                    if (entry.unitId == row.UnitID && entry.typeCode == row.UnitType)
                        return entry.process;
                found = false;
                return std::int32_t{0};
            });
            if (!found)
                return rows_.unitMissing;
            PackUnitOperation(pass, values);
        }
        return 0;
    }

    MessageNumber CheckConnections() override
    {
        return CheckFindingPlace(rows_.unitMissing).empty() ? 0 : rows_.unitMissing;
    }

    std::string CheckFindingPlace(MessageNumber number) const override
    {
        if (number != rows_.unitMissing || !this->Services().flowsheet.Wired())
            return {};
        for (const Record& u : this->Units()) {
            if (u.IsDeleted())
                continue;
            for (std::int16_t r = 0; r < u.*rows_.count && r < static_cast<std::int16_t>(Rows); ++r)
                if (!AerationUnit((u.*rows_.rows)[static_cast<std::size_t>(r)]))
                    return rows_.place + u.Name + rows_.rowName + std::to_string(r + 1) +
                           " serves a unit that is not an aeration unit of the works.";
        }
        return {};
    }

    std::string ResultFileName(WorksId works, RunId run, UnitId unit) const
    {
        return energy::PowerUserResultFileName(rows_.type, works, run, unit);
    }

    MessageNumber WriteResultsLine(int slot) override
    {
        return energy::WritePowerUserLines(this->Units(), this->Services(), slot,
                                           [this](MessageNumber n) { this->ShowMessage(n); });
    }

    MessageNumber ShowResults(UnitId id) override
    {
        const Record* unit = this->Units().Find(id);
        if (unit == nullptr || unit->Model != 1)
            return 0;
        UnitResultsView view = UnitResultsViewOf(this->Services(), rows_.type, unit->Name,
                                                 [&](WorksId w, RunId r) { return ResultFileName(w, r, unit->ID); });
        view.stages = unit->Stages;
        view.noStageColumn = true;
        view.columnNames = {"Average power over last 24 hours, kW"};
        view.columnNames.insert(view.columnNames.end(), rows_.resultColumns.begin(), rows_.resultColumns.end());
        view.formats.assign(view.columnNames.size(), "0.0");
        return this->Services().showResults(view);
    }

    // The live aeration unit of the works a row names, none when it is gone.
    std::optional<FlowsheetProcess> AerationUnit(const Row& row) const
    {
        return energy::AerationUnitAt(this->Services(), row.UnitType, row.UnitID);
    }

protected:
    bool OffersOwn(UnitRole role) const override
    {
        switch (role) {
        case UnitRole::WriteResultsLine:
        case UnitRole::ShowResults:
        case UnitRole::EditCalibUnit: return true;
        default: return Base::OffersOwn(role);
        }
    }

    // The calibration form shown until it is accepted, cancelled or only read; a
    // refused form is told of and shown again. A linked unit takes its master's
    // rows, whether the form was confirmed or not.
    template <class Form, class Outcome>
    int EditRows(Record* found, Record& unit, Form& form, const std::function<Outcome(const Form&)>& accept,
                 const std::function<void(Record&, const Outcome&)>& take, void (*copy)(const Record& from, Record& to))
    {
        int result = 0;
        for (;;) {
            if (!this->Services().ShowForm(form) || form.cancelled || form.readOnly)
                break;
            const Outcome outcome = accept(form);
            if (!outcome.refusal.empty()) {
                ShowRowRefusal(this->Services(), this->MessageKind(), rows_.rowRefused, outcome.refusal);
                continue;
            }
            take(unit, outcome);
            unit.*rows_.count = static_cast<std::int16_t>(outcome.rows.size());
            std::copy(outcome.rows.begin(), outcome.rows.end(), (unit.*rows_.rows).begin());
            unit.CalibUnitDefault = FlagFalse;
            result = FlagTrue;
            break;
        }
        if (&unit != found) {
            copy(unit, *found);
            found->CalibUnitDefault = unit.CalibUnitDefault;
        }
        return result;
    }

private:
    Spec rows_;
};

}  // namespace velda::frontend
