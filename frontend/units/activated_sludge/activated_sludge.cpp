// The three activated-sludge modules: what tells them apart, as data.

#include "units/activated_sludge/activated_sludge.h"

#include "units/activated_sludge/aeration_module.h"

namespace velda::frontend {

namespace {

AerationKind TankKind()
{
    AerationKind k;
    k.moduleName = "ACTSLDGE";
    k.typeCode = AerationTankType;
    k.dialogOwner = 500;
    k.helpContext = 500;
    k.modelIgnoringCase = true;
    k.models = TankModels();
    k.newName = "Activated sludge aeration tank ";
    k.copyName = "Aeration tank ";
    k.newTitle = "New activated sludge aeration tank";
    k.editTitle = "Edit activated sludge aeration tank";
    k.notFoundName = "Error! Could not find aeration tank name";
    k.masterTable = "ActivatedSludge";
    k.messages = ModuleMessages::Block(32680, 32664, 32663, 32662);
    k.shiftFailed = 32662;
    k.recycleCapacity = 32676;
    k.volumeMissing = 32260;
    k.unknownModel = 32096;
    k.streamMissing = 32661;
    k.tooManyRecycles = 32673;
    k.wastageStage = 32666;
    k.controlStage = 32665;
    k.distributionChecks = {32672, 32671, 32670};
    k.pumpingLonger = 32668;
    k.noRecycles = 32669;
    k.solidsAboveMLSS = 32259;
    k.saturationMissing = 32667;
    k.runTables = {"ActivatedSludgeMLSSRecycle",  "ASWastage",
                   "ActivatedSludgeDistribution", "ActivatedSludgeOperation",
                   "ActivatedSludgeInitial",      "ActivatedSludgeCalibUnit",
                   "ActivatedSludgeCalibSwg",     "ASALCalibSwg"};
    k.unitKey = "ActivatedSludgeID";
    k.distributionTable = "ActivatedSludgeDistribution";
    k.recycleTable = "ActivatedSludgeMLSSRecycle";
    k.operationTable = "ActivatedSludgeOperation";
    k.wastageTable = "ASWastage";
    k.stateTable = "ActivatedSludgeInitial";
    k.calibSwgTable = "ActivatedSludgeCalibSwg";
    k.kineticTable = "ASALCalibSwg";
    k.calibUnitTable = "ActivatedSludgeCalibUnit";
    k.operationRows = 51;
    k.stateComponents = 39;
    return k;
}

AerationKind TwoFeedKind()
{
    AerationKind k = TankKind();
    k.moduleName = "ACTSLDGE2";
    k.typeCode = TwoFeedTankType;
    k.twoFeed = true;
    k.setsCodFlag = false;
    k.modelIgnoringCase = false;
    k.allStagesDefault = true;
    k.models = TwoFeedModels();
    k.offered = TwoFeedOfferedModels();
    k.noTwoFeedForm = 32741;
    k.newName = "Activated sludge tank ";
    k.copyName = "Aeration ";
    k.newTitle = "New Activated sludge tank";
    k.editTitle = "Edit Activated sludge tank";
    k.notFoundName = "Error! Could not find aeration tank name";
    k.masterTable = "TwoFeedAS";
    // A database from before the two-feed tanks simply has none.
    k.missingMasterReadsEmpty = true;
    k.deletesGoOn = true;
    k.runTables = {"TwoFeedASMLSSRecycle", "ASAL2Wastage",       "TwoFeedASDistribution", "TwoFeedASOperation",
                   "TwoFeedASInitial",     "TwoFeedASCalibUnit", "TwoFeedASCalibSwg",     "ASAL2CalibSwg"};
    k.unitKey = "TwoFeedASID";
    k.distributionTable = "TwoFeedASDistribution";
    k.recycleTable = "TwoFeedASMLSSRecycle";
    k.operationTable = "TwoFeedASOperation";
    k.operationDoses = false;
    k.wastageTable = "ASAL2Wastage";
    k.stateTable = "TwoFeedASInitial";
    k.calibSwgTable = "TwoFeedASCalibSwg";
    k.kineticTable = "ASAL2CalibSwg";
    k.calibUnitTable = "TwoFeedASCalibUnit";
    k.operationRows = 11;
    k.stateComponents = 26;
    return k;
}

AerationKind DitchKind()
{
    AerationKind k;
    k.moduleName = "OXIDITCH";
    k.typeCode = OxidationDitchType;
    k.dialogOwner = 600;
    k.helpContext = 600;
    k.ditch = true;
    k.modelByPosition = false;
    k.allStagesDefault = true;
    k.models = DitchModels();
    k.newName = "Oxidation ditch ";
    k.copyName = "Ditch ";
    k.newTitle = "New oxidation ditch";
    k.editTitle = "Edit oxidation ditch";
    k.notFoundName = "Error! Could not find oxidation ditch name";
    k.masterTable = "OxidationDitch";
    k.messages = ModuleMessages::Block(32660, 32646, 32645, 32644);
    k.shiftFailed = 32644;
    k.volumeMissing = 32642;
    k.unknownModel = 32095;
    k.streamMissing = 32643;
    k.wastageStage = 32648;
    k.controlStage = 32647;
    k.distributionChecks = {32653, 32652, 32651};
    k.pumpingLonger = 32650;
    k.solidsAboveMLSS = 32641;
    k.saturationMissing = 32649;
    k.runTables = {"OxidationDitchDistribution",
                   "ODWastage",
                   "OxidationDitchOperation",
                   "OxidationDitchInitial",
                   "OxidationDitchCalibUnit",
                   "OxidationDitchCalibSwg",
                   "OXIDCalibSwg"};
    k.unitKey = "OxidationDitchID";
    k.distributionTable = "OxidationDitchDistribution";
    k.operationTable = "OxidationDitchOperation";
    k.operationDoses = false;
    k.wastageTable = "ODWastage";
    k.stateTable = "OxidationDitchInitial";
    k.calibSwgTable = "OxidationDitchCalibSwg";
    k.kineticTable = "OXIDCalibSwg";
    k.calibUnitTable = "OxidationDitchCalibUnit";
    k.operationRows = 11;
    k.stateComponents = 26;
    return k;
}

}  // namespace

ACTSLDGE::ACTSLDGE(UnitServices services) : AerationModule(std::move(services), TankKind()) {}

ACTSLDGE::~ACTSLDGE() = default;
ACTSLDGE2::ACTSLDGE2(UnitServices services) : AerationModule(std::move(services), TwoFeedKind()) {}

ACTSLDGE2::~ACTSLDGE2() = default;
OXIDITCH::OXIDITCH(UnitServices services) : AerationModule(std::move(services), DitchKind()) {}

OXIDITCH::~OXIDITCH() = default;

}  // namespace velda::frontend
