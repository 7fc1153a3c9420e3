#pragma once
// The two dialogs most unit modules declare alike: the connections dialog, which
// shows the unit's links greyed and takes nothing back, and the reporting dialog,
// the one switch of the unit's results file.

#include "dialogs/dialog_item.h"
#include "units/framework/unit_declarations.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace velda::frontend {

// The links shown are the record's links in the order given.
template <class Record>
DialogDeclaration<Record> ConnectionsDialogOf(std::int16_t owner, std::int16_t number, std::int16_t rows,
                                              std::int16_t help, const std::vector<std::size_t>& order)
{
    DialogDeclaration<Record> connections(UnitRole::ShowConnections, "Connections", owner, number, rows, help);
    connections.showOnly = true;
    connections.adjust = [](DialogItems& items, Record&) {
        for (DialogItem& item : items)
            item.ItemEnabled = false;
    };
    for (std::size_t i : order)
        connections.entries.push_back({[i](Record& u, const DialogItems&) { return DialogValue(u.LinkIDs[i]); }, {}});
    return connections;
}

// The first count links in their own order.
template <class Record>
DialogDeclaration<Record> ConnectionsDialogOf(std::int16_t owner, std::int16_t number, std::int16_t rows,
                                              std::int16_t help, std::size_t count)
{
    std::vector<std::size_t> order;
    for (std::size_t i = 0; i < count; ++i)
        order.push_back(i);
    return ConnectionsDialogOf<Record>(owner, number, rows, help, order);
}

template <class Record>
DialogDeclaration<Record> ReportingDialogOf(std::string title, std::int16_t help)
{
    DialogDeclaration<Record> reporting(UnitRole::EditReporting, std::move(title), dialog_owner::Reporting, 0, 10,
                                        help);
    reporting.entries = {
        {[](Record& u, const DialogItems&) { return DialogValue(u.Report != 0 ? FlagTrue : FlagFalse); },
         [](Record& u, const DialogValue& v, const DialogItems&) {
             u.Report = v.number() != 0 ? FlagTrue : FlagFalse;
         }}};
    return reporting;
}

}  // namespace velda::frontend
