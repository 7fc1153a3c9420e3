#pragma once
// What the three batch-reactor modules share: the models and their labels,
// the defaults of a model's layer state and calibration block, the zones of a
// tank of mixed and layered stages, and the declarations (fields, tables,
// models) that are the same for the three records.

#include "units/batch/batch_records.h"
#include "units/framework/declared_unit_module.h"
#include "units/framework/unit_tables.h"

#include <span>
#include <string>
#include <vector>

namespace velda::frontend {

struct ProgramState;

struct BatchModel {
    std::int16_t model;
    const char* label;
};
// Models 1 (the own BOD model), 2 (ASM1), 3 to 7 (the ASM2 family) and 20 (ASM3).
std::span<const BatchModel> BatchModels();
const BatchModel* FindBatchModel(std::int16_t model);
// The model of a label; 1 for a label that is none of them.
std::int16_t BatchModelOfLabel(const std::string& label);

// The works' determinands are on the COD basis of the IAWQ models unless the
// unit made or read last is on the own model (1); nothing without a state.
void TakeBatchBasis(ProgramState* state, std::int16_t model);

// The kinetic parameters of a model (0 for an unknown one).
int BatchKineticCount(std::int16_t model);

// A layer's (zone's) state of a new unit: all components 0, then the model's start values.
void DefaultBatchLayer(std::int16_t model, BatchLayer& layer);
// The calibration block of a new unit of the model: the settling parameters,
// SSVI 100 by correlation 1, the model's default kinetic set, cut-off 10.
void DefaultBatchSewage(std::int16_t model, BatchSewageCalibration& sewage);

// Zones of a tank of stages whose first `mixed` are one zone each and the
// others `layers` zones each; the zone (from 1) of a stage and layer.
int BatchZoneCount(int stages, int mixed, int layers);
int BatchZoneOf(int stage, int layer, int mixed, int layers);
// The layer (from 1, top first) of a layered stage that holds the water surface at the
// volume given: at most the bottom one, so a tank drawn to empty, whose volume the
// integration leaves a rounding either side of 0, keeps the water its bottom layer holds.
int BatchSurfaceLayer(int layers, double volume, double maxVolume);

// The columns of the sewage-calibration table for a record: the block's
// settling values (the cut-off only for IDEA), SSVI and SSVIChoice, and the
// kinetic columns; a unit reads and writes only its model's kinetic columns,
// the others are written empty.
template <class Record>
std::vector<TableColumn<Record>> BatchSewageColumns(bool withCutOff);

// The fields every batch record declares for its definitions table, after the
// module's own: Model, Waste, NumberOfStages and the two default flags.
template <class Record>
std::vector<Field<Record>> BatchMasterFields();

// The models as declarations, with the engine code = type code + model.
template <class Record>
std::vector<ModelDeclaration<Record, BatchLayer>> BatchModelDeclarations(ProcessTypeCode type);

// The volume table: StartEndRun 0 and 1 of volume and temperature (SBR with the controller error).
template <class Record>
RunTablePtr<Record> BatchVolumeTable(const std::string& name, const std::string& unitColumn, bool withDOError);

// --- Templates --------------------------------------------------------------------

namespace batch_detail {
// The kinetic column names of a model, positions 1 onwards.
const std::vector<std::string>& OwnKineticNames();
}  // namespace batch_detail

template <class Record>
std::vector<TableColumn<Record>> BatchSewageColumns(bool withCutOff)
{
    using R = Record;
    using C = ColumnsOf<R>;
    auto sewageField = [](std::string name, float BatchSewageCalibration::*member) {
        TableColumn<R> column;
        column.name = name;
        column.read = [name, member](R& unit, const RowReader& reader) { reader.Read(name, unit.sewage.*member); };
        column.bind = [member](SQLite::Statement& s, int position, const R& unit) {
            s.bind(position, static_cast<double>(unit.sewage.*member));
        };
        return column;
    };
    std::vector<TableColumn<R>> columns;
    if (withCutOff)
        columns.push_back(sewageField("SludgeCutOff", &BatchSewageCalibration::SludgeCutOff));
    for (auto [name, member] :
         {std::pair{"V0", &BatchSewageCalibration::V0}, std::pair{"Vmax", &BatchSewageCalibration::Vmax},
          std::pair{"b1", &BatchSewageCalibration::b1}, std::pair{"b2", &BatchSewageCalibration::b2},
          std::pair{"Hindered", &BatchSewageCalibration::Hindered},
          std::pair{"NonSett", &BatchSewageCalibration::NonSett}, std::pair{"SSVI", &BatchSewageCalibration::SSVI}})
        columns.push_back(sewageField(name, member));
    TableColumn<R> choice;
    choice.name = "SSVIChoice";
    choice.read = [](R& unit, const RowReader& reader) { reader.Read("SSVIChoice", unit.sewage.SSVIChoice); };
    choice.bind = [](SQLite::Statement& s, int position, const R& unit) {
        s.bind(position, static_cast<int>(unit.sewage.SSVIChoice));
    };
    columns.push_back(choice);

    // Each family of kinetic columns belongs to its models.
    auto kinetic = [&columns](std::string name, std::size_t i, bool (*owns)(std::int16_t)) {
        TableColumn<R> column;
        column.name = name;
        column.read = [name, i, owns](R& unit, const RowReader& reader) {
            if (owns(unit.Model) && static_cast<int>(i) < BatchKineticCount(unit.Model))
                reader.Read(name, unit.sewage.Kinetics.at(i));
        };
        column.bind = [i, owns](SQLite::Statement& s, int position, const R& unit) {
            if (owns(unit.Model) && static_cast<int>(i) < BatchKineticCount(unit.Model))
                s.bind(position, static_cast<double>(unit.sewage.Kinetics.at(i)));
            else
                s.bind(position);
        };
        columns.push_back(std::move(column));
    };
    const auto& own = batch_detail::OwnKineticNames();
    for (std::size_t i = 0; i < own.size(); ++i)
        kinetic(own[i], i, [](std::int16_t m) { return m == 1; });
    for (std::size_t i = 0; i < 26; ++i)
        kinetic("IAWQ1Parm" + std::to_string(i + 1), i, [](std::int16_t m) { return m == 2; });
    for (std::size_t i = 0; i < 80; ++i)
        kinetic("IAWQ2Parm" + std::to_string(i + 1), i, [](std::int16_t m) { return (m >= 3 && m <= 7) || m == 20; });
    (void)sizeof(C);
    return columns;
}

template <class Record>
std::vector<Field<Record>> BatchMasterFields()
{
    return {Stored<Record>("Model", &Record::Model), Stored<Record>("Waste", &Record::Waste),
            Stored<Record>("NumberOfStages", &Record::NumberOfStages),
            Stored<Record>("UseDefCalibSwg", &Record::UseDefCalibSwg),
            Stored<Record>("UseDefCalibUnit", &Record::UseDefCalibUnit)};
}

template <class Record>
std::vector<ModelDeclaration<Record, BatchLayer>> BatchModelDeclarations(ProcessTypeCode type)
{
    std::vector<ModelDeclaration<Record, BatchLayer>> models;
    for (const BatchModel& entry : BatchModels()) {
        ModelDeclaration<Record, BatchLayer> model;
        model.model = entry.model;
        model.label = entry.label;
        model.modelCode = type + entry.model;
        models.push_back(std::move(model));
    }
    return models;
}

template <class Record>
RunTablePtr<Record> BatchVolumeTable(const std::string& name, const std::string& unitColumn, bool withDOError)
{
    using V = ColumnsOf<BatchVolume>;
    std::vector<TableColumn<BatchVolume>> columns = {V::Field("Volume", &BatchVolume::Volume),
                                                     V::Field("Temperature", &BatchVolume::Temperature)};
    if (withDOError)
        columns.push_back(V::Field("DOError", &BatchVolume::DOError));
    return SlotTable<Record>(name, unitColumn, &Record::volume, std::move(columns));
}

}  // namespace velda::frontend
