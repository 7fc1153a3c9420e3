/*
 * Owns the user units and the model catalogue they are chosen from. Units enter through Place or
 * AddRead, and MarkDeleted moves them between the live list and a deleted list, so Find and
 * Validate see only live ones. Place uses the catalogue as it stands, so LoadCatalogue has to come
 * first, while ModelName and ScaleConnectionPoints load it themselves.
 */
#include "units/user/user_units.h"

namespace velda::frontend::user_model {

UserUnits::UserUnits(std::filesystem::path catalogueFolder) : folder_(std::move(catalogueFolder)) {}

CatalogueReading UserUnits::LoadCatalogue() { return catalogue_.Load(folder_); }

void UserUnits::Clear()
{
    units_.clear();
    deleted_.clear();
    made_ = 0;
}

UserUnit* UserUnits::Find(std::int16_t id)
{
    for (auto& unit : units_)
        if (unit->id == id)
            return unit.get();
    return nullptr;
}

const UserUnit* UserUnits::Find(std::int16_t id) const
{
    for (const auto& unit : units_)
        if (unit->id == id)
            return unit.get();
    return nullptr;
}

std::int16_t UserUnits::NextFreeID() const
{
    // made_ counts units placed or read since the last Clear and is not lowered by a deletion.
    if (made_ == 0)
        return 1;
    std::int32_t id = Count() + 1;
    // Steps past IDs held by live units; those of deleted units are not looked at.
    while (Find(static_cast<std::int16_t>(id)))
        ++id;
    return static_cast<std::int16_t>(id);
}

NewUnitOutcome UserUnits::Place(std::unique_ptr<UserUnit> unit, bool)
{
    NewUnitOutcome outcome;
    // A unit whose model has no catalogue position keeps the slots it came with.
    if (const int position = catalogue_.PositionOf(unit->model); position > 0)
        unit->SetConnectionSlots(catalogue_.At(position));
    outcome.made = true;
    // The ID and name are copied before the move below, which leaves the pointer empty.
    outcome.id = unit->id;
    outcome.name = unit->name;
    units_.push_back(std::move(unit));
    ++made_;
    return outcome;
}

void UserUnits::MarkDeleted(std::int16_t id, std::int16_t flag)
{
    if (made_ <= 0)
        return;
    // -1 deletes: the unit keeps its values in deleted_. Any other flag brings back the one
    // deleted last, under the given ID.
    if (flag == -1) {
        for (auto it = units_.begin(); it != units_.end(); ++it) {
            if ((*it)->id == id) {
                deleted_.push_back(std::move(*it));
                units_.erase(it);
                return;
            }
        }
    } else if (!deleted_.empty()) {
        auto unit = std::move(deleted_.back());
        deleted_.pop_back();
        unit->id = id;
        units_.push_back(std::move(unit));
    }
}

void UserUnits::AddRead(std::unique_ptr<UserUnit> unit)
{
    units_.push_back(std::move(unit));
    ++made_;
}

std::string UserUnits::ModelName(std::int16_t code)
{
    LoadCatalogue();
    return catalogue_.ModelName(code);
}

void UserUnits::ScaleConnectionPoints(float factor)
{
    LoadCatalogue();
    catalogue_.ScaleConnectionPoints(factor);
}

MessageNumber UserUnits::Validate() const
{
    for (const auto& unit : units_)
        if (const MessageNumber n = unit->Validate())
            return n;
    return 0;
}

}  // namespace velda::frontend::user_model
