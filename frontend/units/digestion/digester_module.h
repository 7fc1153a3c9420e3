#pragma once
// What the three digester modules share beyond the declared-module pattern:
// placing a digester of the front's list into the module (reusing a record of
// the same ID that lies deleted there), taking a renamed head, and adding the
// front's entries as the module reads a works.

#include "shell/program_state.h"
#include "shell/velda_error.h"
#include "units/digestion/combined_mad.h"
#include "units/framework/common_dialogs.h"
#include "units/framework/cost_routines.h"
#include "units/framework/declared_unit_module.h"
#include "units/framework/results_line_writer.h"
#include "units/framework/results_lines.h"
#include "units/framework/unit_results_view.h"
#include "works/unit_result_file.h"
#include "works/works_results_files.h"

#include <algorithm>
#include <functional>
#include <initializer_list>

namespace velda::frontend {

namespace digester_link {
inline constexpr std::size_t Inlet = 0;
inline constexpr std::size_t Outlet = 1;
}  // namespace digester_link

// The digester's head from the front's entry into a module record (which has a SludgeVolume).
template <class Record>
void TakeDigesterHead(Record& unit, const CombinedMADRecord& entry)
{
    unit.ID = entry.ID;
    unit.Name = entry.Name;
    unit.SludgeVolume = entry.SludgeVolume;
    if constexpr (requires { unit.GasVolume; })
        unit.GasVolume = entry.GasVolume;
    unit.LinkIDs[digester_link::Inlet] = entry.InletLinkID;
    unit.LinkIDs[digester_link::Outlet] = entry.OutletLinkID;
}

// A digester's results file: the works, run and unit codes with the digesters' ending.
inline std::string DigesterResultFileName(WorksId works, RunId run, UnitId unit)
{
    return UnitResultFileName(DigesterType, works, run, unit);
}

// What the first-order and bacterial digesters declare alike: the master table
// of the two links, its report by unit, one layer that is the state slot, their
// results file, the links, the unknown-model message and the cost from the
// volume and the inflow. Module, master and messages are each digester's own.
template <class Record, class Layer, class Self>
void DeclareStateDigester(UnitDeclaration<Record, Layer>& d, Self& self, std::string module, std::string master,
                          std::int16_t model, const ModuleMessages& messages, MessageNumber unknownModel)
{
    using R = Record;
    using C = ColumnsOf<R>;
    d.tables.moduleName = std::move(module);
    d.tables.typeCode = DigesterType;
    d.tables.messages = messages;
    d.tables.master.name = std::move(master);
    d.tables.master.columns = {C::Field("Name", &R::Name), C::Link("InletLinkID", digester_link::Inlet),
                               C::Link("OutletLinkID", digester_link::Outlet)};
    d.tables.master.afterRead = [model](R& u, const RowReader&) { u.Model = model; };
    d.tables.processReport = true;
    d.tables.processReportFamily = RunFamily::State;
    d.tables.processReportByUnit = true;
    d.inlets = {digester_link::Inlet};
    d.outlets = {digester_link::Outlet};
    d.maxLayers = 1;
    d.layer = [](R& u, int, int slot) -> Layer& { return u.state.at(static_cast<std::size_t>(slot)); };
    d.layers = [](const R&) { return 1; };
    d.unknownModel = unknownModel;
    d.notFoundName = "Anaerobic digester not found";
    d.resultFileName = DigesterResultFileName;
    d.checkConnections = [&self] { return self.Check(); };
    d.cost = [&self](const R& u, std::int16_t mode, float& cost) {
        BMADCost(mode, cost, u.SludgeVolume, static_cast<float>(self.Inflow(u)));
    };
}

// The calibration dialog a digester gives, then its reporting dialog and its connections.
template <class Record>
std::vector<DialogDeclaration<Record>> DigesterDialogs(DialogDeclaration<Record> calib, std::string reportingTitle,
                                                       std::int16_t owner, std::int16_t linksHelp)
{
    using R = Record;
    auto reporting = ReportingDialogOf<R>(std::move(reportingTitle), 30550);
    auto connections = ConnectionsDialogOf<R>(owner, 50, 9, linksHelp, R::Links);
    return {std::move(calib), reporting, connections};
}

// A digester module: a declared module that the front can place digesters into.
template <class Record, class Layer>
class DigesterModule : public DeclaredUnitModule<Record, Layer>, public DigesterHolder {
    using Base = DeclaredUnitModule<Record, Layer>;

public:
    DigesterModule(UnitServices services, typename Base::Declaration declaration, CombinedMAD* front)
        : Base(std::move(services), std::move(declaration)), front_(front)
    {
    }

    UnitModule& Module() override { return *this; }

    // The flow of the unit's inlet link, 0 without one.
    double Inflow(const Record& u) const
    {
        const LinkId inlet = u.LinkIDs[digester_link::Inlet];
        return inlet != NoLink ? this->Services().linkFlow(inlet) : 0.0;
    }

    bool AddFromCombined(const CombinedMADRecord& entry) override
    {
        Record placed;
        if (const Record* old = this->Units().Find(entry.ID))
            placed = *old;
        TakeDigesterHead(placed, entry);
        placed.Model = entry.Model;
        placed.Deleted = FlagFalse;
        if (!this->SetDefaults(placed))
            return false;
        if (Record* old = this->Units().Find(entry.ID))
            *old = std::move(placed);
        else
            this->Units().Append(std::move(placed));
        return true;
    }

    void TakeHead(const CombinedMADRecord& entry) override
    {
        if (Record* unit = this->Units().Find(entry.ID))
            TakeDigesterHead(*unit, entry);
    }

    // Reads the module's digesters and gives the front one entry for each.
    MessageNumber ReadUnits(WorksId works) override
    {
        const MessageNumber read = Base::ReadUnits(works);
        if (read == 0 && front_ != nullptr)
            for (const Record& unit : this->Units()) {
                CombinedMADRecord entry;
                entry.ID = unit.ID;
                entry.Name = unit.Name;
                entry.Model = unit.Model;
                entry.SludgeVolume = unit.SludgeVolume;
                if constexpr (requires { unit.GasVolume; })
                    entry.GasVolume = unit.GasVolume;
                entry.InletLinkID = unit.LinkIDs[digester_link::Inlet];
                entry.OutletLinkID = unit.LinkIDs[digester_link::Outlet];
                front_->AddEntry(entry);
            }
        return read;
    }

protected:
    // A results line a unit: the hours, then the values the digester writes of its
    // start or current state.
    MessageNumber WriteStateLines(int slot, const std::function<void(const Layer&, ResultsLine&)>& values)
    {
        return WriteUnitLines(
            this->Services(), this->Units(), [this](MessageNumber n) { this->ShowMessage(n); },
            [&](Record& u, ResultsLine& line) {
                values(u.state[static_cast<std::size_t>(slot == StartSlot ? StartSlot : EndSlot)], line);
            });
    }

    // A volume the digester needs above 0 (where applies says the unit uses it) and the failure of one that is not.
    struct VolumeCheck {
        float Record::*volume;
        MessageNumber zero;
        std::function<bool(const Record&)> applies = {};
    };

    // The volumes in their order, then both streams; the last unit at fault decides.
    MessageNumber CheckVolumesAndStreams(std::initializer_list<VolumeCheck> volumes, MessageNumber missingStream) const
    {
        MessageNumber result = 0;
        for (const Record& u : this->Units()) {
            if (u.IsDeleted())
                continue;
            const auto fault = std::find_if(volumes.begin(), volumes.end(), [&u](const VolumeCheck& c) {
                return (!c.applies || c.applies(u)) && u.*c.volume <= 0;
            });
            if (fault != volumes.end())
                result = fault->zero;
            else if (u.LinkIDs[digester_link::Inlet] == NoLink || u.LinkIDs[digester_link::Outlet] == NoLink)
                result = missingStream;
        }
        return result;
    }

    // The results window of a unit's one stage under the digester's column titles.
    MessageNumber ShowStateResults(UnitId id, std::vector<std::string> titles)
    {
        const Record* u = this->Units().Find(id);
        if (u == nullptr)
            return 0;
        UnitResultsView view = UnitResultsViewOf(this->Services(), DigesterType, u->Name,
                                                 [&](WorksId w, RunId r) { return DigesterResultFileName(w, r, id); });
        view.stages = 1;
        view.columnNames = std::move(titles);
        view.formats.assign(view.columnNames.size(), "0.0");
        return this->Services().showResults(view);
    }

private:
    CombinedMAD* front_;
};

}  // namespace velda::frontend
