// The two pure-oxygen tank modules: what tells them apart from the other
// aeration kinds and from each other, as data.

#include "units/activated_sludge/pure_oxygen.h"

#include <array>

namespace velda::frontend {

AerationKind PureOxygenKind(bool second)
{
    // VITOX2's tables carry "Vitox2" where VITOX's carry "Vitox", its numbers are 30 higher.
    const std::string prefix = second ? "Vitox2" : "Vitox";
    const MessageNumber shift = second ? 30 : 0;
    auto number = [shift](MessageNumber n) { return static_cast<MessageNumber>(n + shift); };
    AerationKind k;
    k.moduleName = second ? "VITOX2" : "VITOX";
    k.typeCode = second ? PureOxygenTank2Type : PureOxygenTankType;
    k.dialogOwner = 500;
    k.helpContext = 500;
    k.pureOxygen = true;
    k.models = PureOxygenModels();
    k.newName = "Activated sludge aeration tank ";
    k.copyName = "Aeration ";
    k.newTitle = "New activated sludge aeration tank";
    k.editTitle = "Edit activated sludge aeration tank";
    k.notFoundName = "Error! Could not find aeration tank name";
    k.masterTable = prefix;
    // A works from before these tanks simply has none.
    k.missingMasterReadsEmpty = true;
    k.messages = ModuleMessages::Block(number(12610), number(12594), number(12593), number(12592));
    k.shiftFailed = number(12592);
    k.recycleCapacity = number(12603);
    k.tooManyRecycles = number(12603);
    k.wastageStage = number(12596);
    k.controlStage = number(12595);
    k.volumeMissing = number(12590);
    k.streamMissing = number(12591);
    k.unknownModel = 32096;
    k.distributionChecks = {number(12602), number(12601), number(12600)};
    k.pumpingLonger = number(12598);
    k.noRecycles = number(12599);
    k.solidsAboveMLSS = number(12589);
    k.saturationMissing = number(12597);
    k.emptyGainKeepsDefaults = true;
    k.emptyColumnsStay = true;
    k.runTables = {prefix + "MLSSRecycle", prefix + "Wastage",   prefix + "Distribution", prefix + "Operation",
                   prefix + "Initial",     prefix + "CalibUnit", prefix + "CalibSwg",     prefix + "CalibSwg2"};
    k.unitKey = prefix + "ID";
    k.distributionTable = prefix + "Distribution";
    k.recycleTable = prefix + "MLSSRecycle";
    k.operationTable = prefix + "Operation";
    k.operationDoses = false;
    k.wastageTable = prefix + "Wastage";
    k.stateTable = prefix + "Initial";
    k.calibSwgTable = prefix + "CalibSwg";
    k.kineticTable = prefix + "CalibSwg2";
    k.calibUnitTable = prefix + "CalibUnit";
    k.operationRows = 11;
    k.stateComponents = 26;
    return k;
}

VITOX::VITOX(UnitServices services) : AerationModule(std::move(services), PureOxygenKind(false)) {}

VITOX::~VITOX() = default;
VITOX2::VITOX2(UnitServices services) : AerationModule(std::move(services), PureOxygenKind(true)) {}

VITOX2::~VITOX2() = default;

void VITOX2::SetLinks(UnitId unit, std::span<const LinkId> links)
{
    if (links.size() != 5) {
        AerationModule::SetLinks(unit, links);
        return;
    }
    const std::array<LinkId, 4> four = {links[0], links[1], links[3], links[4]};
    AerationModule::SetLinks(unit, four);
}

}  // namespace velda::frontend
