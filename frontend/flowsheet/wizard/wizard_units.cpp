#include "flowsheet/wizard/wizard_units.h"

#include "units/activated_sludge/as_catalogue.h"
#include "works/database_rows.h"

#include <SQLiteCpp/Statement.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

namespace velda::frontend {
namespace {

// One row as field = value pairs; fields not named keep the table's defaults.
class RowBuilder {
public:
    RowBuilder& Set(std::string field, double v) { return Put(std::move(field), FieldValue{v}); }
    RowBuilder& Set(std::string field, int v) { return Put(std::move(field), FieldValue{std::int64_t{v}}); }
    RowBuilder& Set(std::string field, std::string v) { return Put(std::move(field), FieldValue{std::move(v)}); }
    void Insert(SQLite::Database& db, const std::string& table) { InsertRows(db, table, fields_, {values_}); }

private:
    RowBuilder& Put(std::string field, FieldValue v)
    {
        fields_.push_back(std::move(field));
        values_.push_back(std::move(v));
        return *this;
    }
    std::vector<std::string> fields_;
    Row values_;
};

void DeleteDefinition(WizardUnitContext& c, const std::string& table)
{
    SQLite::Statement del(c.db, "DELETE FROM " + QuoteIdentifier(table) + " WHERE WorksID = ?");
    del.bind(1, c.worksId);
    del.exec();
}

void DeleteRunRows(WizardUnitContext& c, const std::string& table)
{
    SQLite::Statement del(c.db, "DELETE FROM " + QuoteIdentifier(table) + " WHERE WorksID = ? AND RunID = 1");
    del.bind(1, c.worksId);
    del.exec();
}

RowBuilder Definition(WizardUnitContext& c, const std::string& name)
{
    RowBuilder r;
    r.Set("WorksID", static_cast<int>(c.worksId)).Set("ID", 1).Set("Name", name);
    return r;
}

RowBuilder RunRow(WizardUnitContext& c, const std::string& unitColumn)
{
    RowBuilder r;
    r.Set("WorksID", static_cast<int>(c.worksId)).Set("RunID", 1).Set(unitColumn, 1);
    return r;
}

double D(float v) { return static_cast<double>(v); }

}  // namespace

WizardSettling WizardSettlingParameters(double index, bool usUnits)
{
    if (usUnits)
        return {8.53 * std::exp(-0.00165 * index), 0.001 * (0.20036 + 0.00091 * index),
                0.05 * (0.20036 + 0.00091 * index)};
    return {9.32 - 0.039 * index, 0.001 * (0.269 + 0.00122 * index), 0.05 * (0.269 + 0.00122 * index)};
}

void WritePrimaryTank(WizardUnitContext& c, int inlet, int outlet, int sludge)
{
    const WizardInputs& in = c.inputs;
    DeleteDefinition(c, "PrimaryTank");
    Definition(c, "Wizard primary tank")
        .Set("Model", in.primaryBasis == 0 ? 1 : 2)
        .Set("Volume", D(in.primary[0]))
        .Set("Area", D(in.primary[1]))
        .Set("NumberOfStages", in.tankShape == 0 ? 2 : 10)
        .Set("InletLinkID", inlet)
        .Set("OutletLinkID", outlet)
        .Set("SludgeLinkID", sludge)
        .Insert(c.db, "PrimaryTank");
    c.codModelsInUse = in.primaryBasis != 0;
}

void WriteAerationTank(WizardUnitContext& c, int inlet, int recycle, int outlet, int wastage)
{
    const WizardInputs& in = c.inputs;
    const float V = in.aeration[0], Va = in.aeration[1];
    const int S = static_cast<int>(in.aeration[2]);
    const int model = in.aerationModel == 0 ? 3 : in.aerationModel == 1 ? 10 : 20;
    DeleteDefinition(c, "ActivatedSludge");
    Definition(c, "Wizard aeration basin")
        .Set("Model", model)
        .Set("WastageMethod", 0)
        .Set("WastageTank", 1)
        .Set("MLSSControlTank", 1)
        .Set("InletLinkID", inlet)
        .Set("RecycleLinkID", recycle)
        .Set("OutletLinkID", outlet)
        .Set("WastageLinkID", wastage)
        .Set("Volume", D(V))
        .Set("NumberOfStages", S)
        .Set("NumberOfMLSSRecycles", 0)
        .Insert(c.db, "ActivatedSludge");
    c.codModelsInUse = model != 3;

    DeleteRunRows(c, "ActivatedSludgeInitial");
    for (int j = 1; j <= S; ++j) {
        RowBuilder r = RunRow(c, "ActivatedSludgeID");
        r.Set("StartEndRun", 0).Set("Stage", j);
        std::vector<std::pair<int, double>> comps;
        if (model == 3)
            comps = {{7, 3000}, {8, 1}, {10, 100}};
        else if (model == 10)
            comps = {{5, 50}, {6, 1}};
        else
            comps = {{10, 50}, {11, 5}, {14, 1}, {15, 3000}};
        for (int k = 1; k <= 26; ++k) {
            double v = 0;
            for (const auto& [n, value] : comps)
                if (n == k)
                    v = value;
            r.Set("Comp" + std::to_string(k), v);
        }
        for (const char* field : {"BOD", "NH3", "NO3", "PO4", "O2", "MLSS", "XVIA", "XNVA", "XVIH", "XNVH", "XBOD",
                                  "XPO4", "DOError", "KLa", "OxygenDemand"})
            r.Set(field, 0.0);
        r.Insert(c.db, "ActivatedSludgeInitial");
    }

    DeleteRunRows(c, "ActivatedSludgeDistribution");
    const int aerated = Va > 0 ? S - 1 : S;
    const float kla = EstimateKLa(in.aeration[3], in.aeration[4], V - Va);
    for (int j = 1; j <= S; ++j) {
        const bool anoxic = j == 1 && Va > 0;
        RowBuilder r = RunRow(c, "ActivatedSludgeID");
        r.Set("Stage", j)
            .Set("FractionalVolumeOfStage", anoxic ? D(Va / V) : (1.0 - D(Va / V)) / aerated)
            .Set("FractionOfFeedToStage", j == 1 ? 1.0 : 0.0)
            .Set("FractionOfRASToStage", j == 1 ? 1.0 : 0.0)
            .Set("DOSetPoint", anoxic ? 0.0 : 2.0)
            .Set("MinimumKLaOfStage", anoxic ? 0.0 : 2.0)
            .Set("MaximumKLaOfStage", anoxic ? 0.0 : D(kla))
            .Set("DOControlStage", j);
        for (const char* field :
             {"KLA1", "KLA2", "DO1", "DO2", "DO3", "NO3on", "NO3off", "DOon", "DOoff", "TimeOn", "CycleTime"})
            r.Set(field, 0.0);
        r.Set("Controller", 4).Set("Gain", 1.3).Set("IntegralTime", 0.01).Insert(c.db, "ActivatedSludgeDistribution");
    }
}

void WriteFinalSettlingTank(WizardUnitContext& c, int inlet, int outlet, int recycle, int waste)
{
    const WizardInputs& in = c.inputs;
    const auto& f = in.finalSettler;
    DeleteDefinition(c, "SecondaryTank");
    Definition(c, "Wizard final settling tank")
        .Set("Area", D(f[0]))
        .Set("Depth", D(f[1]))
        .Set("FeedDepth", D(f[2]))
        .Set("ASorOX", 0)
        .Set("NumberOfStages", 8)
        .Set("RecycleRateOrRatio", 0)
        .Set("AerationTankID", 1)
        .Set("AerationStage", 1)
        .Set("WastageMethod", 1)
        .Set("Model", 10)
        .Set("InletLinkID", inlet)
        .Set("OutletLinkID", outlet)
        .Set("RecycleLinkID", recycle)
        .Set("WasteLinkID", waste)
        .Set("WastageCntrlPG", 0.01)
        .Set("WastageCntrlIT", 24.0)
        .Insert(c.db, "SecondaryTank");

    DeleteRunRows(c, "SecondaryTankOperation");
    RunRow(c, "SecondaryTankID")
        .Set("TimeIndex", 0)
        .Set("Hours", 0.0)
        .Set("RASFlow", D(f[6]))
        .Set("RASRatio", 1.0)
        .Set("WastageFlow", D(f[3]))
        .Set("WastagePumpRunTime", D(f[4]))
        .Set("WastageInterval", D(f[5]))
        .Set("MLSSSetpoint", 3000.0)
        .Insert(c.db, "SecondaryTankOperation");

    DeleteRunRows(c, "SecondaryTankCalibSwg");
    const WizardSettling s = WizardSettlingParameters(D(f[7]), c.usUnits);
    RunRow(c, "SecondaryTankID")
        .Set("Settleability", 1)
        .Set("VesilindVelocity", s.velocity)
        .Set("MaximumVelocity", s.velocity)
        .Set("HinderedParam", s.hindered)
        .Set("DiscreteParam", s.discrete)
        .Set("FlocOnset", 350.0)
        .Set("NSettlFraction", 0.001)
        .Set("SSVI", D(f[7]))
        .Set("SSVIChoice", 2)
        .Insert(c.db, "SecondaryTankCalibSwg");
}

void WriteHumusTank(WizardUnitContext& c, int inlet, int outlet, int sludge)
{
    DeleteDefinition(c, "HumusTank");
    Definition(c, "Wizard humus tank")
        .Set("Model", 1)
        .Set("Area", D(c.inputs.humusArea))
        .Set("InletLinkID", inlet)
        .Set("OutletLinkID", outlet)
        .Set("SludgeLinkID", sludge)
        .Insert(c.db, "HumusTank");
}

void WriteFilter(WizardUnitContext& c, int inlet, int outlet)
{
    const WizardInputs& in = c.inputs;
    std::vector<float> k(33, 0.0F);
    const bool bod = in.filterBasis == 0;
    if (bod) {
        k[0] = 0.0001F;
        k[1] = 180;
        k[2] = 2;
        WriteKineticSet(KineticSet::ASAL3, 4, k);
    } else {
        WriteKineticSet(KineticSet::IAWQ1, 1, k);
    }
    DeleteDefinition(c, "Biofilter");
    Definition(c, "Wizard filter")
        .Set("Model", bod ? 2 : 3)
        .Set("Depth", D(in.filter[0]))
        .Set("Area", D(in.filter[1]))
        .Set("NumberOfStages", 5)
        .Set("NumberOfLayers", 5)
        .Set("InletLinkID", inlet)
        .Set("OutletLinkID", outlet)
        .Insert(c.db, "Biofilter");
    c.codModelsInUse = !bod;

    static constexpr float kMediaFactor[] = {4.85F, 5.275F, 5.2F, 5.575F, 4.4F, 4.7125F};
    const int item = in.media >= 0 && in.media < 6 ? in.media : 0;
    const float d = in.filter[2] / 1000;
    const float a = kMediaFactor[item] / d;
    DeleteRunRows(c, "BiofilterCalibUnit");
    RowBuilder r = RunRow(c, "BiofilterID");
    r.Set("MediaDimension", D(d))
        .Set("MediaSpecificSurfaceArea", D(a))
        .Set("MediaEffectiveSurfaceArea", D(a))
        .Set("LiquidDepthInEachStage", 0.001);
    for (int i = 1; i <= 19; ++i)
        r.Set("Param" + std::to_string(i), D(k[static_cast<std::size_t>(i - 1)]));
    r.Insert(c.db, "BiofilterCalibUnit");
}

void WriteContactor(WizardUnitContext& c, int inlet, int outlet)
{
    const WizardInputs& in = c.inputs;
    const auto& r = in.contactor;
    DeleteDefinition(c, "RBC");
    Definition(c, "Wizard RBC")
        .Set("Model", in.contactorBasis == 0 ? 1 : 10)
        .Set("InletLinkID", inlet)
        .Set("OutletLinkID", outlet)
        .Set("NumberOfStages", 1)
        .Set("DiscArea", D(r[2]))
        .Set("Diameter", D(r[1]))
        .Set("Submergence", D(r[3]))
        .Set("TroughVolume", D(r[5]))
        .Set("TroughArea", D(r[6]))
        .Set("DiscsPerStage", static_cast<int>(r[0]))
        .Set("SectorsPerDisc", 2)
        .Set("BiofilmLayers", 5)
        .Insert(c.db, "RBC");
    c.codModelsInUse = in.contactorBasis != 0;

    DeleteRunRows(c, "RBCOperation");
    RunRow(c, "RBCID")
        .Set("TimeIndex", 0)
        .Set("Hours", 0.0)
        .Set("RPM", D(r[4]))
        .Set("MetalDose", 0.0)
        .Set("MetalFlow", 0.0)
        .Insert(c.db, "RBCOperation");
}

void WriteBatchReactor(WizardUnitContext& c, int inlet, int outlet, int waste, int bypass)
{
    const WizardInputs& in = c.inputs;
    const auto& s = in.batch;
    const float vmax = s[0], vmin = s[1];
    std::vector<float> k(78, 0.0F);
    const int option = in.batchModel;
    WriteKineticSet(option == 0 ? KineticSet::ASAL3 : option == 1 ? KineticSet::IAWQ1 : KineticSet::IAWQ2, 1, k);
    DeleteDefinition(c, "SBR");
    Definition(c, "Wizard SBR")
        .Set("Area", D(s[2]))
        .Set("MinVolume", D(vmin))
        .Set("MaxVolume", D(vmax))
        .Set("Waste", 8)
        .Set("NumberOfStages", 8)
        .Set("Model", option + 1)
        .Set("InletLinkID", inlet)
        .Set("OutletLinkID", outlet)
        .Set("WasteLinkID", waste)
        .Set("BypassLinkID", bypass)
        .Set("UseDefCalibUnit", 0)
        .Set("UseDefCalibSwg", 0)
        .Insert(c.db, "SBR");
    c.codModelsInUse = option != 0;

    DeleteRunRows(c, "SBROperation");
    RowBuilder op = RunRow(c, "SBRID");
    op.Set("TimeIndex", 0).Set("Hours", 0.0).Set("MaxKLA", D(EstimateKLa(s[3], s[4], vmax)));
    for (const char* field : {"KLA1", "KLA2"})
        op.Set(field, 0.0);
    op.Set("MinKLA", 2.0).Set("AnoxicKLa", 0.0).Set("AerobicKLa", 2.0).Set("DOSetpoint", 2.0);
    for (const char* field : {"NO3On", "NO3Off", "DOOn", "DOOff", "DOOn1", "DOOn2", "DOOn3"})
        op.Set(field, 0.0);
    const bool wastesAfterDecant = s[10] != 0;
    op.Set("WasteFlow1", wastesAfterDecant ? 0.0 : D(s[11]))
        .Set("WasteFlow2", wastesAfterDecant ? D(s[11]) : 0.0)
        .Set("DecantFlow1", D((vmax - vmin) / s[9]))
        .Set("DecantFlow2", 0.0);
    for (const char* field : {"CMetal", "QMetal", "StartMetal", "StopMetal"})
        op.Set(field, 0.0);
    op.Insert(c.db, "SBROperation");

    DeleteRunRows(c, "SBRCalibUnit");
    RunRow(c, "SBRID")
        .Set("Gain", 0.1)
        .Set("IntegralTime", 1.0)
        .Set("CalculateSaturationDO", 1)
        .Set("SaturationDO", 10.0)
        .Set("Growth", 3.0)
        .Set("Idle", D(s[6]))
        .Set("AnoxicFill", 0.0)
        .Set("AerobicFill", D(s[7]))
        .Set("React", D(s[8]))
        .Set("Settle", D(s[5] - (s[6] + s[7] + s[8] + s[9])))
        .Set("Decant", D(s[9]))
        .Set("Waste", D(s[10]))
        .Set("DOControl", 4)
        .Set("UpflowRatio", 1.0)
        .Set("PhaseTime", 0.0)
        .Insert(c.db, "SBRCalibUnit");

    DeleteRunRows(c, "SBRCalibSwg");
    const WizardSettling settling = WizardSettlingParameters(D(s[12]), c.usUnits);
    RowBuilder swg = RunRow(c, "SBRID");
    swg.Set("V0", settling.velocity)
        .Set("Vmax", settling.velocity)
        .Set("b1", settling.hindered)
        .Set("b2", settling.discrete)
        .Set("Hindered", 350.0)
        .Set("NonSett", 0.001);
    static constexpr const char* kNamed[] = {
        "muH", "ThetaH",   "MuA",         "ThetaA",  "Tref",     "KS",    "KOS",  "KOA",   "KA",       "KNO3",
        "YH",  "YA",       "YNO3",        "O2ToBOD", "bH",       "bHMin", "bA",   "bAMin", "KdH",      "ThetaKdH",
        "KdA", "ThetaKdA", "Maintenance", "KH1",     "ThetaKH1", "KH2",   "EnzH", "EnzA",  "NO3ToBOD", "CellN"};
    for (std::size_t i = 0; i < std::size(kNamed); ++i)
        swg.Set(kNamed[i], D(k[i]));
    if (option == 1)
        for (int i = 1; i <= 26; ++i)
            swg.Set("IAWQ1Parm" + std::to_string(i), D(k[static_cast<std::size_t>(i - 1)]));
    if (option == 2)
        for (int i = 1; i <= 78; ++i)
            swg.Set("IAWQ2Parm" + std::to_string(i), D(k[static_cast<std::size_t>(i - 1)]));
    swg.Insert(c.db, "SBRCalibSwg");
}

}  // namespace velda::frontend
