#pragma once
// The user-model units of the open works, in the order they were added (the
// order every operation visits them), with the stack of deleted units that
// the flowsheet's undelete pops, and the catalogue of the site's models.

#include "units/user/user_catalogue.h"
#include "units/user/user_unit.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace velda::frontend::user_model {

// What the New dialog of a user unit answered: nothing on Cancel.
struct NewUnitChoice {
    std::string name;
    std::string modelName;
};

struct NewUnitOutcome {
    bool made = false;
    std::int16_t id = 0;
    std::string name;
    MessageNumber message = 0;  // a catalogue fault to show
    std::string text;           // a box to show ("There are no user-defined models available.")
};

class UserUnits {
public:
    explicit UserUnits(std::filesystem::path catalogueFolder = {});

    UserModelCatalogue& Catalogue() noexcept { return catalogue_; }
    const UserModelCatalogue& Catalogue() const noexcept { return catalogue_; }
    // Loads the catalogue unless it is loaded; the lines to show come back.
    CatalogueReading LoadCatalogue();
    void SetCatalogueFolder(std::filesystem::path folder) { folder_ = std::move(folder); }

    // A new works: no unit, no deleted stack, the count back to 0.
    void Clear();
    std::int32_t Count() const noexcept { return static_cast<std::int32_t>(units_.size()); }
    // The number of units made since the last clearing (it never falls).
    std::int32_t MadeCount() const noexcept { return made_; }
    UserUnit* Find(std::int16_t id);
    const UserUnit* Find(std::int16_t id) const;
    std::vector<std::unique_ptr<UserUnit>>& Units() noexcept { return units_; }
    const std::vector<std::unique_ptr<UserUnit>>& Units() const noexcept { return units_; }

    // 1 while no unit was made; else from the number of units + 1 upwards, the first ID no unit holds.
    std::int16_t NextFreeID() const;

    // A palette drop (no source) or a paste (the source's ID). ask is the New
    // dialog, called only for a drop while the option to enter a new unit's
    // data is on; nothing from it is Cancel.
    template <typename Ask>
    NewUnitOutcome NewUnit(std::int16_t source, bool editNewProcess, Ask ask, bool usUnits = false);

    // Delete (-1) pushes the unit onto the deleted stack; undelete (0) pops the
    // last deleted unit back under the ID.
    void MarkDeleted(std::int16_t id, std::int16_t flag);
    std::size_t DeletedCount() const noexcept { return deleted_.size(); }
    // The deleted units are gone for good once the works is written.
    void ForgetDeleted() { deleted_.clear(); }

    // Adds a unit read from the works (its ID, name and model already set).
    void AddRead(std::unique_ptr<UserUnit> unit);

    std::string ModelName(std::int16_t code);
    void ScaleConnectionPoints(float factor);
    // The pre-run check: the first unit without a model answers 12561.
    MessageNumber Validate() const;

private:
    NewUnitOutcome Place(std::unique_ptr<UserUnit> unit, bool usUnits);

    std::filesystem::path folder_;
    UserModelCatalogue catalogue_;
    std::vector<std::unique_ptr<UserUnit>> units_;
    std::vector<std::unique_ptr<UserUnit>> deleted_;
    std::int32_t made_ = 0;
};

template <typename Ask>
NewUnitOutcome UserUnits::NewUnit(std::int16_t source, bool editNewProcess, Ask ask, bool usUnits)
{
    NewUnitOutcome outcome;
    const CatalogueReading reading = LoadCatalogue();
    if (reading.fault) {
        outcome.message = reading.fault;
    }
    if (catalogue_.Count() == 0) {
        outcome.text = std::string(NoModelsText);
        return outcome;
    }
    auto unit = std::make_unique<UserUnit>();
    const std::int16_t id = NextFreeID();
    if (source > 0) {
        const UserUnit* from = Find(source);
        if (!from)
            return outcome;
        *unit = *from;
        unit->CreateWithoutDialog(id);
        unit->model = from->model;
        unit->inletLink = {0, 0, 0};
        unit->outletLink = {0, 0, 0};
    } else if (!editNewProcess) {
        unit->CreateWithoutDialog(id);
    } else {
        unit->id = id;
        const std::optional<NewUnitChoice> choice =
            ask(catalogue_.NewModelItems(), "User " + std::to_string(id), catalogue_.At(1).name);
        if (!choice)
            return outcome;  // Cancel: the model stays 0 and the unit is discarded
        unit->name = choice->name;
        if (!unit->ChooseModel(catalogue_, choice->modelName, usUnits))
            return outcome;
    }
    return Place(std::move(unit), usUnits);
}

}  // namespace velda::frontend::user_model
