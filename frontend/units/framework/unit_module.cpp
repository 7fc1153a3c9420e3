/*
 * Turns a role into its text and builds the error raised when a module is asked for a role it does
 * not answer. The default bodies in UnitModule call NotOffered, which passes ModuleName() and the
 * role to RoleNotOffered, and that constructor takes the role's text from RoleName. Nothing here
 * keeps state, so calls may come in any order.
 */
#include "units/framework/unit_module.h"

#include <string>

namespace velda::frontend {

// The views returned refer to string literals, which live as long as the program, so a caller may
// keep one without copying it.
std::string_view RoleName(UnitRole role)
{
    // There is no default label, so a compiler that warns about unhandled enumerators can point
    // out a role added to UnitRole but not here. Each text repeats its enumerator by hand:
    // renaming a role means changing both, as nothing checks that they agree.
    switch (role) {
    case UnitRole::ClearUnits: return "ClearUnits";
    case UnitRole::ReadUnits: return "ReadUnits";
    case UnitRole::WriteUnits: return "WriteUnits";
    case UnitRole::SetLinks: return "SetLinks";
    case UnitRole::ResetRunData: return "ResetRunData";
    case UnitRole::ReadOperationTables: return "ReadOperationTables";
    case UnitRole::ReadInitialTables: return "ReadInitialTables";
    case UnitRole::ReadEndState: return "ReadEndState";
    case UnitRole::ReadCalibSwgTables: return "ReadCalibSwgTables";
    case UnitRole::ReadCalibUnitTables: return "ReadCalibUnitTables";
    case UnitRole::ReadDistributionTables: return "ReadDistributionTables";
    case UnitRole::ReadRecycleTables: return "ReadRecycleTables";
    case UnitRole::ReadRunData: return "ReadRunData";
    case UnitRole::ShiftOperationData: return "ShiftOperationData";
    case UnitRole::WriteOperationTables: return "WriteOperationTables";
    case UnitRole::WriteInitialTables: return "WriteInitialTables";
    case UnitRole::WriteCalibSwgTables: return "WriteCalibSwgTables";
    case UnitRole::WriteCalibUnitTables: return "WriteCalibUnitTables";
    case UnitRole::WriteDistributionTables: return "WriteDistributionTables";
    case UnitRole::WriteRecycleTables: return "WriteRecycleTables";
    case UnitRole::WriteRunData: return "WriteRunData";
    // This role and the next are pure virtual in UnitModule, as are ClearUnits to ResetRunData
    // above and MarkDeleted below, so no default body there raises RoleNotOffered for them.
    case UnitRole::DeleteWorksData: return "DeleteWorksData";
    case UnitRole::DeleteRunData: return "DeleteRunData";
    case UnitRole::RegisterProcesses: return "RegisterProcesses";
    case UnitRole::PackOperation: return "PackOperation";
    case UnitRole::UnpackResults: return "UnpackResults";
    case UnitRole::CheckConnections: return "CheckConnections";
    case UnitRole::OpenResultsFiles: return "OpenResultsFiles";
    case UnitRole::WriteResultsLine: return "WriteResultsLine";
    case UnitRole::NewUnit: return "NewUnit";
    case UnitRole::MarkDeleted: return "MarkDeleted";
    case UnitRole::ModelName: return "ModelName";
    case UnitRole::EditStaticData: return "EditStaticData";
    case UnitRole::EditInitial: return "EditInitial";
    case UnitRole::EditOperation: return "EditOperation";
    case UnitRole::EditDistribution: return "EditDistribution";
    case UnitRole::EditRecycles: return "EditRecycles";
    case UnitRole::EditCalibSwg: return "EditCalibSwg";
    case UnitRole::EditCalibUnit: return "EditCalibUnit";
    case UnitRole::EditStoic: return "EditStoic";
    case UnitRole::EditSwitches: return "EditSwitches";
    case UnitRole::EditReporting: return "EditReporting";
    case UnitRole::ShowConnections: return "ShowConnections";
    case UnitRole::ShowResults: return "ShowResults";
    case UnitRole::ShowRecycleResults: return "ShowRecycleResults";
    case UnitRole::PrintReport: return "PrintReport";
    case UnitRole::ValidateDialog: return "ValidateDialog";
    case UnitRole::GetParameter: return "GetParameter";
    case UnitRole::SetParameter: return "SetParameter";
    case UnitRole::SetParameterText: return "SetParameterText";
    case UnitRole::CostParameters: return "CostParameters";
    case UnitRole::GetNamedValue: return "GetNamedValue";
    case UnitRole::SetNamedValue: return "SetNamedValue";
    }
    // Reached only by a value that matches no enumerator, such as an integer cast to UnitRole; it
    // gives such a value a text and keeps the function from ending without a result.
    return "unknown role";
}

// Both views are copied into std::string because operator+ does not join a string with a view
// before C++26. The exception holds its own copy of the message, so the module's name need not
// outlive the call. Module "SECONDRY" with PackOperation gives "SECONDRY does not answer
// PackOperation".
RoleNotOffered::RoleNotOffered(std::string_view module, UnitRole role)
    : std::logic_error(std::string(module) + " does not answer " + std::string(RoleName(role)))
{
}

}  // namespace velda::frontend
