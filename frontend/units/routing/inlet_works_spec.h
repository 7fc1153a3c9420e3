#pragma once
// What the grit trap and the screen declare alike on the common frame, by each
// kind's own values: one inlet and one outlet, one model, the failures of the
// inlet works, the unit's size as the name dialog's entry and its first stored
// field, the reporting dialog, the results file, an engine output that starts at
// 0 and the check of the size and the links. Each module adds its tables,
// parameters, dialogs and further declarations.

#include "units/routing/inlet_works.h"
#include "units/framework/field_findings.h"

#include <cctype>
#include <functional>
#include <string>
#include <string_view>
#include <utility>

namespace velda::frontend {

struct InletWorksKind {
    std::string module;
    ProcessTypeCode type = 0;
    std::string_view kind;  // the unit kind the messages name
    std::string masterTable;
    std::int32_t modelCode = 0;
    int parameterSlots = 0;
    MessageNumber unknownModel = 0;
    MessageNumber shiftFailed = 0;  // 0 for a kind without a schedule
    std::int16_t description = 0;   // the dialog between the name and the connections
    std::string unitName;           // the name a new or pasted unit takes, before its number
    std::string newTitle, editTitle, reportingTitle;
    std::int16_t staticHelp = 0;  // the connections help follows 50 after it
    std::string sizeField;        // the size's stored field
    UsUnit sizeUnit = UsUnit::Volume;
    std::string sizeCaption, sizeUnitText;  // as the dialog shows it ("Volume", "m3"), for the start check
};

template <class Record, class Module>
FlowElementSpec<Record> InletWorksSpec(Module* self, const InletWorksKind& k, float Record::*size,
                                       std::function<void(UnitDeclaration<Record, NoLayer>&)> more)
{
    FlowElementSpec<Record> s;
    s.module = k.module;
    s.typeCode = k.type;
    s.messageKind = std::string(k.kind);
    s.messages = {12700, 12697, 12694, 12693, 0, k.shiftFailed};
    s.masterTable = k.masterTable;
    // A works older than the kind has no table of it and opens with none.
    s.missingTableReadsEmpty = true;
    s.linkColumns = {"InletLinkID", "OutletLinkID"};
    s.inlets = {0};
    s.outlets = {1};
    s.models = {{1, k.modelCode}};
    s.parameterSlots = k.parameterSlots;
    s.unknownModel = k.unknownModel;
    s.missingLink = 12690;
    s.dialogOwner = k.type;
    s.descriptions = {{k.type, 0}, {k.type, k.description}, {k.type, 50}};
    s.newName = k.unitName;
    s.copyName = k.unitName;
    s.newTitle = k.newTitle;
    s.editTitle = k.editTitle;
    s.staticHelp = k.staticHelp;
    s.connectionsHelp = static_cast<std::int16_t>(k.staticHelp + 50);
    const UsUnit us = k.sizeUnit;
    s.nameDialogEntries = {{[self, size, us](Record& u, const DialogItems&) {
                                return DialogValue(ToDisplay(us, u.*size, self->UsUnitsOn()));
                            },
                            [self, size, us](Record& u, const DialogValue& v, const DialogItems&) {
                                u.*size = static_cast<float>(FromDisplay(us, v.number(), self->UsUnitsOn()));
                            }}};
    DialogDeclaration<Record> reporting(UnitRole::EditReporting, k.reportingTitle, dialog_owner::Reporting, 0, 10,
                                        30550);
    reporting.entries = {
        {[](Record& u, const DialogItems&) { return DialogValue(u.Report != 0 ? FlagTrue : FlagFalse); },
         [](Record& u, const DialogValue& v, const DialogItems&) {
             u.Report = v.number() != 0 ? FlagTrue : FlagFalse;
         }}};
    s.dialogs = {reporting};
    s.declare = [self, size, us, field = k.sizeField, type = k.type, kind = std::string(k.kind),
                 caption = k.sizeCaption, unitText = k.sizeUnitText,
                 more = std::move(more)](UnitDeclaration<Record, NoLayer>& d) {
        d.fields = {Stored<Record>(field, size).Us(us), Stored<Record>("NumberOfStages", &Record::NumberOfStages)};
        d.tables.processReport = true;
        d.resultFileName = [type](WorksId w, RunId r, UnitId u) { return InletWorksFileName(w, r, u, type); };
        for (ModelDeclaration<Record, NoLayer>& m : d.models)
            m.outputs = {[](Record&, EnginePass&, std::size_t) { return 0.0; }};
        d.checkConnections = [self, size] { return self->CheckSizeAndLinks(size); };
        d.checkPlace = [self, size, kind, caption, unit = unitText](MessageNumber n) {
            std::string label = kind;  // the messages' "grit trap" begins the line
            if (!label.empty())
                label[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(label[0])));
            const FieldRules<Record> rules{
                label,
                [](const Record& u) { return !u.IsDeleted(); },
                {{12689, caption, [size](const Record& u) { return !(u.*size > 0); },
                  [size, unit](const Record& u) { return " is " + ShortestText(u.*size) + " " + unit + "."; }}}};
            return rules.PlaceOf(self->Units(), n);
        };
        if (more)
            more(d);
    };
    return s;
}

}  // namespace velda::frontend
