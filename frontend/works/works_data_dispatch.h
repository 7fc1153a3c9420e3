#pragma once
// What the works lifecycle asks of the unit modules, through the dispatchers
// that call every module's roles in the fixed module order: read, reset, write
// and delete the data of all units of a works, empty the modules, count and
// empty the units of one type, and pass a connector's link ID to the module of a
// type. The unit-module framework implements it; until it does, a works has no
// unit data and every request succeeds doing nothing.

#include "shell/message_catalogue.h"

#include <SQLiteCpp/Database.h>

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace velda::frontend {

class WorksDataDispatch {
public:
    virtual ~WorksDataDispatch() = default;

    // Reads the definitions of every unit of the works and gives them default run
    // data; 0, or the message number of the first module that failed. The
    // flowsheet's links are already read.
    virtual MessageNumber ReadWorksModelData(SQLite::Database& /*db*/, std::int16_t /*worksId*/) { return 0; }
    // Gives every unit, influent and stream its default run data for a new run.
    virtual MessageNumber InitialiseRunData() { return 0; }
    // Writes the definitions of the live units of the open works, inside the
    // caller's transaction; 0, or the message number of the module that failed.
    virtual MessageNumber WriteWorksModelData(SQLite::Database& /*db*/, std::int16_t /*worksId*/) { return 0; }
    // Deletes every row of the works from the unit, influent, stream, ambient
    // and tariff tables, inside the caller's transaction; 0 or a message number.
    virtual MessageNumber DeleteWorksModelData(SQLite::Database& /*db*/, std::int16_t /*worksId*/) { return 0; }
    // The kind label of the module whose failure the last of these calls returned,
    // so that a number several kinds of unit share shows that kind's text.
    virtual std::string FailureKind() const { return {}; }

    // Empties every unit module, in the fixed module order (a new works).
    virtual void ClearAllUnits() {}
    // The number of units (deleted ones included) of the module that serves the
    // type code, and emptying that module.
    virtual int UnitCount(std::int16_t /*typeCode*/) const { return 0; }
    virtual void ClearUnits(std::int16_t /*typeCode*/) {}

    // The module's SetLinks: the unit with that ID takes every link ID that is
    // not -1 into the slot of its argument position (slots in the order the
    // module's SetLinks declares them). A unit ID that the module does not hold
    // changes nothing.
    virtual void SetLinks(std::int16_t /*typeCode*/, std::string_view /*module*/, std::int16_t /*unitId*/,
                          std::span<const std::int16_t> /*linkIds*/)
    {
    }

    // Rescales the connection points of the user-model catalogue with the works' zoom.
    virtual void ScaleUserConnectionPoints(double /*factor*/) {}
};

}  // namespace velda::frontend
