// The flow-routing modules as tables of values on the common frame.

#include "units/routing/routing_modules.h"

namespace velda::frontend {

namespace {

template <class Record>
FlowElementSpec<Record> Mixer(std::string module, ProcessTypeCode code, ProcessTypeCode second, int inlets)
{
    FlowElementSpec<Record> s;
    s.module = std::move(module);
    s.typeCode = code;
    if (second != 0)
        s.alsoAnswers = {second};
    for (int i = 1; i <= inlets; ++i) {
        s.linkColumns.push_back("Inlet" + std::to_string(i) + "LinkID");
        s.inlets.push_back(static_cast<std::size_t>(i - 1));
    }
    s.linkColumns.push_back("OutletLinkID");
    s.outlets = {static_cast<std::size_t>(inlets)};
    s.models = {{1, code + 1}, {2, code + 2}};
    s.dialogOwner = static_cast<std::int16_t>(code);
    s.descriptions = {{static_cast<std::int16_t>(code), 0}, {static_cast<std::int16_t>(code), 50}};
    s.staticHelp = static_cast<std::int16_t>(code);
    return s;
}

// One inlet, outlets 1 and 2: the shape of the dividers, the overflow and the separator.
template <class Record>
void OneInTwoOut(FlowElementSpec<Record>& s, const char* second)
{
    s.linkColumns = {"InletLinkID", "Outlet1LinkID", second};
    s.inlets = {0};
    s.outlets = {1, 2};
    s.descriptions = {{s.dialogOwner, 0}, {s.dialogOwner, 10}, {s.dialogOwner, 50}};
}

}  // namespace

std::unique_ptr<FLOWMIX2> MakeFLOWMIX2(UnitServices services)
{
    auto s = Mixer<FLOWMIX2Record>("FLOWMIX2", 10400, 10450, 2);
    s.messages = {12066, 12066, 12072, 0, 0, 0};
    s.masterTable = "FlowMixer2";
    s.unknownModel = 32091;
    s.missingLink = 12074;
    s.newName = "2-way flow mixer ";
    s.copyName = "Flow mixer ";
    s.newTitle = "New 2-way flow mixer";
    s.editTitle = "Edit flow mixer";
    s.connectionsHelp = 10450;
    return std::make_unique<FLOWMIX2>(std::move(services), std::move(s));
}

std::unique_ptr<FLOWMIX3> MakeFLOWMIX3(UnitServices services)
{
    auto s = Mixer<FLOWMIX3Record>("FLOWMIX3", 10500, 10550, 3);
    s.messages = {12075, 12075, 12081, 0, 0, 0};
    s.masterTable = "FlowMixer3";
    s.unknownModel = 32090;
    s.missingLink = 12083;
    s.newName = "3-way flow mixer ";
    s.copyName = "Flow mixer ";
    s.newTitle = "New 3-way flow mixer";
    s.editTitle = "Edit flow mixer";
    s.connectionsHelp = 10550;
    return std::make_unique<FLOWMIX3>(std::move(services), std::move(s));
}

std::unique_ptr<StreamModifier> MakeStreamModifier(UnitServices services)
{
    auto s = Mixer<StreamModifierRecord>("StreamModifier", 10425, 0, 2);
    s.messages = {32420, 32420, 32414, 0, 0, 0};
    s.masterTable = "StreamModifier";
    s.missingTableReadsEmpty = true;
    s.unknownModel = 32091;
    s.missingLink = 32412;
    // It shows the 2-way mixer's connections items.
    s.connectionsOwner = 10400;
    s.descriptions = {{10425, 0}, {10400, 50}};
    s.newName = "Stream Modifier ";
    s.copyName = "Stream modifier ";
    s.newTitle = "New stream modifier";
    s.editTitle = "Edit stream modifier";
    s.connectionsHelp = 10475;
    // Item 2: the model's text; a text that is not among the allowed ones keeps the model.
    s.nameDialogEntries = {{[](StreamModifierRecord& u, const DialogItems& items) {
                                return DialogValue(AllowableText(items, 2, u.Model));
                            },
                            [](StreamModifierRecord& u, const DialogValue& v, const DialogItems& items) {
                                if (const int p = PositionAmong(items, 2, v.text(), 2); p >= 0)
                                    u.Model = static_cast<std::int16_t>(p + 1);
                            }}};
    return std::make_unique<StreamModifier>(std::move(services), std::move(s));
}

template <std::size_t N>
FlowElementSpec<DividerRecord<N>> DividerSpec()
{
    using Rec = DividerRecord<N>;
    using Row = DividerRow<N>;
    constexpr bool two = N == 2;
    FlowElementSpec<Rec> s;
    s.module = two ? "FLOWDIV2" : "FLOWDIV3";
    s.typeCode = two ? 10000 : 10100;
    s.alsoAnswers = {two ? 10050 : 10150};
    s.messages = two ? ModuleMessages{12044, 12047, 12050, 12052, 0, 12053}
                     : ModuleMessages{12055, 12058, 12061, 12063, 0, 12064};
    s.masterTable = two ? "FlowDivider2" : "FlowDivider3";
    s.dialogOwner = static_cast<std::int16_t>(s.typeCode);
    OneInTwoOut(s, "Outlet2LinkID");
    if constexpr (!two) {
        s.linkColumns.push_back("Outlet3LinkID");
        s.outlets.push_back(3);
    }
    s.models = {{1, s.typeCode + 1}};
    s.unknownModel = two ? 32089 : 32088;
    s.missingLink = two ? 12054 : 12065;
    s.newName = two ? "2-way flow divider " : "3-way flow divider ";
    s.copyName = two ? "Flow divider " : "Flow divider  ";
    s.newTitle = two ? "New 2-way flow divider" : "New 3-way flow divider";
    s.editTitle = two ? "Edit 2-way flow divider" : "Edit 3-way flow divider";
    s.staticHelp = static_cast<std::int16_t>(s.typeCode);
    s.connectionsHelp = static_cast<std::int16_t>(s.typeCode + 50);
    std::vector<TableColumn<Row>> columns;
    for (std::size_t k = 0; k < N; ++k)
        columns.push_back(ColumnsOf<Row>::Element("Proportion" + std::to_string(k + 1), &Row::Proportion, k));
    s.runTables = {ScheduleTable<Rec>(two ? "FlowDivider2Operation" : "FlowDivider3Operation",
                                      two ? "FlowDivider2ID" : "FlowDivider3ID", &Rec::operation, columns)};
    for (std::size_t k = 0; k < N; ++k)
        s.operation.push_back([k](Rec& u, EnginePass& pass) {
            static const Row none{};
            return PackedProportion(InForce(u.operation, pass, none), k);
        });
    s.setDefaults = [](Rec& u) {
        Row row;
        row.Proportion.fill(two ? 0.5f : static_cast<float>(1.0 / 3.0));
        u.operation.ResetTo(row);
        return true;
    };
    return s;
}
template FlowElementSpec<DividerRecord<2>> DividerSpec<2>();
template FlowElementSpec<DividerRecord<3>> DividerSpec<3>();

std::unique_ptr<ALTERDIV> MakeALTERDIV(UnitServices services)
{
    using Rec = ALTERDIVRecord;
    using Row = AlternatingRow;
    using C = ColumnsOf<Row>;
    FlowElementSpec<Rec> s;
    s.module = "ALTERDIV";
    s.typeCode = 10200;
    s.messages = {32460, 32457, 32454, 32452, 0, 32451};
    s.masterTable = "AlternatingDivider";
    s.dialogOwner = 10200;
    OneInTwoOut(s, "Outlet2LinkID");
    s.models = {{1, 10201}};
    s.unknownModel = 32075;
    s.missingLink = 32450;
    s.newName = "Alternating flow divider ";
    s.copyName = "Alternating divider ";
    s.newTitle = "New alternating flow divider";
    s.editTitle = "Edit alternating flow divider";
    s.staticHelp = 10200;
    s.connectionsHelp = 10250;
    s.runTables = {
        ScheduleTable<Rec>("AlternatingDividerOperation", "AlternatingDividerID", &Rec::operation,
                           {C::Field("Proportion1a", &Row::Proportion1a), C::Field("Proportion2a", &Row::Proportion2a),
                            C::Field("Proportion1b", &Row::Proportion1b), C::Field("Proportion2b", &Row::Proportion2b),
                            C::Field("Time1", &Row::Time1), C::Field("CycleTime", &Row::CycleTime)})};
    // Phase a and phase b shares of outlets 1, 2 and a third outlet, then the cycle's origin.
    auto value = [](auto get) {
        return [get](Rec& u, EnginePass& pass) {
            static const Row none{};
            return static_cast<double>(get(InForce(u.operation, pass, none)));
        };
    };
    s.operation = {value([](const Row& r) { return r.Time1; }),
                   value([](const Row& r) { return r.CycleTime; }),
                   value([](const Row& r) { return r.Proportion1a; }),
                   value([](const Row& r) { return r.Proportion2a; }),
                   value([](const Row&) { return 0.0f; }),
                   value([](const Row& r) { return r.Proportion1b; }),
                   value([](const Row& r) { return r.Proportion2b; }),
                   value([](const Row&) { return 0.0f; }),
                   value([](const Row& r) { return r.Hours; })};
    s.setDefaults = [](Rec& u) {
        u.operation.ResetTo(Row{});
        return true;
    };
    auto self = std::make_shared<ALTERDIV*>(nullptr);
    s.editOperation = [self](Rec& u) {
        ScheduleGrid<Row> grid;
        grid.capacity = 11;
        grid.help = 10210;
        grid.values = {&Row::Time1,        &Row::CycleTime,    &Row::Proportion1a,
                       &Row::Proportion2a, &Row::Proportion1b, &Row::Proportion2b};
        grid.blanks.assign(6, 0.0f);
        // In a change row a phase a of no length, or a cycle shorter than phase a, is dropped.
        grid.fixChange = [](DialogValues& e) {
            bool noted = false;
            if (e[1].number() <= 0) {
                e[1] = DialogValue(0.0);
                noted = true;
            }
            if (e[2].number() < e[1].number()) {
                e[2] = DialogValue(0.0);
                noted = true;
            }
            return noted;
        };
        grid.passes = [](const DialogValues& e) {
            for (std::size_t k = 3; k <= 6; ++k)
                if (e[k].number() < 0 || e[k].number() > 1)
                    return false;
            return static_cast<float>(e[3].number() + e[4].number()) == 1.0f &&
                   static_cast<float>(e[5].number() + e[6].number()) == 1.0f;
        };
        grid.failed = 32453;
        return (*self)->EditScheduleGrid(u.operation, grid, 10200);
    };
    auto module = std::make_unique<ALTERDIV>(std::move(services), std::move(s));
    *self = module.get();
    return module;
}

std::unique_ptr<SLUDGDIV> MakeSLUDGDIV(UnitServices services)
{
    using Rec = SLUDGDIVRecord;
    using Row = SludgeRow;
    FlowElementSpec<Rec> s;
    s.module = "SLUDGDIV";
    s.typeCode = 10300;
    s.messages = {32440, 32437, 32434, 32432, 0, 32431};
    s.masterTable = "SludgeDivider";
    s.dialogOwner = 10300;
    OneInTwoOut(s, "Outlet2LinkID");
    s.models = {{1, 10301}};
    s.unknownModel = 32074;
    s.missingLink = 32430;
    s.newName = "Sludge divider ";
    s.copyName = "Sludge divider ";
    s.newTitle = "New sludge divider";
    s.editTitle = "Edit sludge divider";
    s.staticHelp = 10300;
    s.connectionsHelp = 10350;
    s.runTables = {ScheduleTable<Rec>("SludgeDividerOperation", "SludgeDividerID", &Rec::operation,
                                      {ColumnsOf<Row>::Field("PercSolids", &Row::PercSolids)})};
    s.operation = {[](Rec& u, EnginePass& pass) {
        static const Row none{};
        return static_cast<double>(InForce(u.operation, pass, none).PercSolids);
    }};
    s.setDefaults = [](Rec& u) {
        u.operation.ResetTo(Row{});
        return true;
    };
    auto self = std::make_shared<SLUDGDIV*>(nullptr);
    s.editOperation = [self](Rec& u) {
        ScheduleGrid<Row> grid;
        grid.capacity = 1;
        grid.help = 10310;
        grid.values = {&Row::PercSolids};
        grid.blanks = {0.5f};
        return (*self)->EditScheduleGrid(u.operation, grid, 10300);
    };
    auto module = std::make_unique<SLUDGDIV>(std::move(services), std::move(s));
    *self = module.get();
    return module;
}

int SeparatorRecordPosition(int packed)
{
    // Stream order of the 24 named fractions as their record positions.
    static constexpr int order[24] = {0, 1, 2,  3,  9,  10, 11, 12, 4,  5,  6,  13,
                                      7, 8, 22, 23, 20, 21, 16, 17, 14, 15, 18, 19};
    return packed <= 24 ? order[packed - 1] : packed - 1;
}

namespace {

FlowElementSpec<SEPARATRRecord> SeparatorSpec(SEPARATR* self)
{
    using Rec = SEPARATRRecord;
    using C = ColumnsOf<Rec>;
    FlowElementSpec<Rec> s;
    s.module = "SEPARATR";
    s.typeCode = 10700;
    s.messages = {32360, 32357, 32354, 32353, 0, 0};
    s.masterTable = "Separator";
    s.dialogOwner = 10700;
    OneInTwoOut(s, "Outlet2LinkID");
    s.descriptions = {{10700, 0}, {10700, 40}, {10700, 50}};
    s.models = {{1, 10701}};
    s.parameterSlots = 45;
    s.unknownModel = 32073;
    s.missingLink = 32352;
    s.newName = "Separator ";
    s.copyName = "Separator ";
    s.newTitle = "New separator";
    s.editTitle = "Edit separator";
    s.staticHelp = 10700;
    s.connectionsHelp = 10750;
    std::vector<TableColumn<Rec>> columns;
    for (std::size_t i = 0; i < SeparatorNamedFractions.size(); ++i)
        columns.push_back(C::Element(SeparatorNamedFractions[i], &Rec::Fraction, i));
    for (std::size_t i = 1; i <= 21; ++i)
        columns.push_back(C::Element("Comp" + std::to_string(i), &Rec::Fraction, 23 + i));
    s.runTables = {RecordSetTable<Rec>("SeparatorCalibUnit", "SeparatorID", RunFamily::CalibUnit,
                                       &Rec::DefaultCalibration, columns)};
    for (int k = 1; k <= 45; ++k)
        s.parameters.push_back({k, [k](Rec& u, EnginePass&) {
                                    return static_cast<double>(
                                        u.Fraction[static_cast<std::size_t>(SeparatorRecordPosition(k))]);
                                }});
    s.setDefaults = [](Rec& u) {
        u.DefaultCalibration = FlagTrue;
        u.Fraction.fill(0.5f);
        return true;
    };
    s.beforeRegister = [self](Rec& u) { self->CopyFromMaster(u); };
    // Items 1 to 45: the fractions in record order, never converted.
    DialogDeclaration<Rec> fractions(UnitRole::EditCalibUnit, "Process calibration data", 10700, 40, 9, 10740);
    for (std::size_t i = 0; i < 45; ++i)
        fractions.entries.push_back({[i](Rec& u, const DialogItems&) { return DialogValue(u.Fraction[i]); },
                                     [i](Rec& u, const DialogValue& v, const DialogItems&) {
                                         u.Fraction[i] = static_cast<float>(v.number());
                                     }});
    fractions.stored = [](Rec& u) { u.DefaultCalibration = FlagFalse; };
    s.dialogs = {fractions};
    return s;
}

}  // namespace

SEPARATR::SEPARATR(UnitServices services) : FlowElementModule<SEPARATRRecord>(std::move(services), SeparatorSpec(this))
{
}

SEPARATR::~SEPARATR() = default;

void SEPARATR::CopyFromMaster(SEPARATRRecord& unit)
{
    PullFromMaster(unit, [](const SEPARATRRecord& from, SEPARATRRecord& to) { to.Fraction = from.Fraction; });
}

int SEPARATR::EditCalibUnit(UnitId id)
{
    SEPARATRRecord* unit = Units().Find(id);
    if (unit == nullptr)
        return 0;
    SEPARATRRecord* edited = &CalibratedUnit(*unit);
    const int stored = EditDeclared(UnitRole::EditCalibUnit, *edited);
    if (edited != unit) {
        unit = Units().Find(id);
        unit->Fraction = edited->Fraction;
    }
    return stored;
}

std::unique_ptr<SEPARATR> MakeSEPARATR(UnitServices services)
{
    return std::make_unique<SEPARATR>(std::move(services));
}

}  // namespace velda::frontend
