/*
 * Moves the flowsheet of one works, picked out by its WorksID, between the lists in memory and
 * their four SQLite tables. Reading empties the lists, converts row after row and passes each
 * process and segment to an optional drawing callback once it stands in its list. Writing only
 * inserts, so the matching delete function has to run first. Row order carries list order: the
 * readers sort by rowid and the writers insert in list order. Deleted entries are not written, so
 * the positions after them move up at the next read.
 */
#include "works/flowsheet_tables.h"

#include "works/table_values.h"

#include <SQLiteCpp/Statement.h>

namespace velda::frontend {

void ReadProcesses(SQLite::Database& db, std::int16_t worksId, Flowsheet& flowsheet, const DrawProcess& draw)
{
    // Emptied before the query is prepared, so after a failure the list holds just the rows read
    // up to then, not the former flowsheet.
    flowsheet.processes.clear();
    // Rows come back in the order they were written, which is the order of the
    // list that was saved, so symbols keep their places in the drawing order.
    SQLite::Statement query(db, "SELECT ID, ProcessTypeID, ProcessModelID, ProcessPictureID, \"Index\", Name, X, Y, "
                                "LabelX, LabelY, ShowLabel, LabelFont, FontSize, FontBold, FontItalic, "
                                "In1NodeID, In2NodeID, In3NodeID, Out1NodeID, Out2NodeID, Out3NodeID, NumberOfStages "
                                "FROM Process WHERE WorksID = ? ORDER BY rowid");
    query.bind(1, worksId);
    // Goes along with the number conversions to say which table and row a value came from; rows
    // count from 1.
    CellPlace place{"Process", 0};
    while (query.executeStep()) {
        ++place.row;
        FlowsheetProcess p;
        // Result columns count from 0 in the order of the SELECT list, so a field inserted in the
        // middle of that list shifts every later getColumn number.
        p.id = Int16Of(query.getColumn(0), place);
        p.typeCode = Int16Of(query.getColumn(1), place);
        p.model = Int16Of(query.getColumn(2), place);
        // Model 0 is replaced by 1 here, and the next write stores the 1.
        if (p.model == 0)
            p.model = 1;
        p.pictureNumber = Int16Of(query.getColumn(3), place);
        p.index = Int16Of(query.getColumn(4), place);
        p.name = TextOf(query.getColumn(5));
        p.x = SingleOf(query.getColumn(6), place);
        p.y = SingleOf(query.getColumn(7), place);
        // LabelX alone decides: when it is Null, a stored LabelY is ignored and the label goes
        // under the symbol. WriteProcesses stores -1 rather than Null, which reads back with the
        // same meaning through the other branch.
        if (query.getColumn(8).isNull()) {
            p.labelX = -1;
            p.labelY = -1;
        } else {
            p.labelX = SingleOf(query.getColumn(8), place);
            p.labelY = SingleOf(query.getColumn(9), place);
        }
        if (query.getColumn(11).isNull()) {
            // A process without a stored font shows no label, whatever the flag says.
            p.showLabel = false;
            // These defaults are written out as ordinary values at the next save, so the process
            // then has a stored font and its flag is read.
            p.labelFont = "Arial";
            p.fontSize = 8;
            p.fontBold = false;
            p.fontItalic = false;
        } else {
            p.showLabel = FlagOf(query.getColumn(10));
            p.labelFont = TextOf(query.getColumn(11));
            p.fontSize = Int16Of(query.getColumn(12), place);
            p.fontBold = FlagOf(query.getColumn(13));
            p.fontItalic = FlagOf(query.getColumn(14));
        }
        // Columns 15 to 17 hold the inlet nodes and 18 to 20 the outlet nodes, so k = 1 reads
        // In2NodeID from 16 and Out2NodeID from 19.
        for (int k = 0; k < 3; ++k) {
            p.inNodeId[static_cast<std::size_t>(k)] = Int16Of(query.getColumn(15 + k), place);
            p.outNodeId[static_cast<std::size_t>(k)] = Int16Of(query.getColumn(18 + k), place);
        }
        // Only Null becomes 1 stage; a stored 0 stays 0, unlike the model above.
        p.numberOfStages = query.getColumn(21).isNull() ? std::int16_t{1} : Int16Of(query.getColumn(21), place);
        p.deleted = false;
        // Appended before drawing, so that the callback works on the entry in the list and a label
        // position it fills in is kept and later saved. The reference it gets holds only until the
        // next append, which may move the entries.
        const int position = flowsheet.processes.append(std::move(p));
        if (draw)
            draw(position, flowsheet.processes[position]);
    }
}

void ReadLinks(SQLite::Database& db, std::int16_t worksId, Flowsheet& flowsheet, const DrawSegment& draw)
{
    // All three lists are emptied together, since links, nodes and segments refer to each other by
    // ID and a mix of old and new entries would not match.
    flowsheet.links.clear();
    flowsheet.nodes.clear();
    flowsheet.segments.clear();

    SQLite::Statement links(db, "SELECT ID, Name, FromProcessID, FromProcessOutlet, ToProcessID, ToProcessInlet, "
                                "StreamType FROM Link WHERE WorksID = ? ORDER BY rowid");
    SQLite::Statement nodes(db, "SELECT ID, LinkID, InSegmentID, OutSegmentID, X, Y FROM Node WHERE WorksID = ? "
                                "ORDER BY rowid");
    SQLite::Statement segments(db, "SELECT ID, LinkID, Colour, ArrowHead, X1, Y1, X2, Y2 FROM Segment "
                                   "WHERE WorksID = ? ORDER BY rowid");
    links.bind(1, worksId);
    nodes.bind(1, worksId);
    segments.bind(1, worksId);

    CellPlace place{"Link", 0};
    while (links.executeStep()) {
        ++place.row;
        FlowstreamLink l;
        l.id = Int16Of(links.getColumn(0), place);
        l.name = TextOf(links.getColumn(1));
        l.fromProcessId = Int16Of(links.getColumn(2), place);
        l.fromProcessOutlet = Int16Of(links.getColumn(3), place);
        l.toProcessId = Int16Of(links.getColumn(4), place);
        l.toProcessInlet = Int16Of(links.getColumn(5), place);
        l.streamType = Int16Of(links.getColumn(6), place);  // Null reads as liquid
        flowsheet.links.append(std::move(l));
    }
    // The row count starts again with each table.
    place = {"Node", 0};
    while (nodes.executeStep()) {
        ++place.row;
        LinkNode n;
        n.id = Int16Of(nodes.getColumn(0), place);
        n.linkId = Int16Of(nodes.getColumn(1), place);
        n.inSegmentId = Int16Of(nodes.getColumn(2), place);
        n.outSegmentId = Int16Of(nodes.getColumn(3), place);
        n.x = SingleOf(nodes.getColumn(4), place);
        n.y = SingleOf(nodes.getColumn(5), place);
        flowsheet.nodes.append(n);
    }
    place = {"Segment", 0};
    while (segments.executeStep()) {
        ++place.row;
        LinkSegment s;
        s.id = Int16Of(segments.getColumn(0), place);
        s.linkId = Int16Of(segments.getColumn(1), place);
        s.colour = Int32Of(segments.getColumn(2), place);
        // Both halves of the column are set in one call: 19 gives style 2 (dash) and thickness 3.
        SplitArrowHead(Int32Of(segments.getColumn(3), place), s.lineStyle, s.thickness);
        s.x1 = SingleOf(segments.getColumn(4), place);
        s.y1 = SingleOf(segments.getColumn(5), place);
        s.x2 = SingleOf(segments.getColumn(6), place);
        s.y2 = SingleOf(segments.getColumn(7), place);
        const int position = flowsheet.segments.append(s);
        // The line number is not stored but follows from the position, and it must be set before
        // drawing because the callback creates the line under that number. The entry must be in
        // the list by then too, as BUILD::DrawSegment looks it up again by position.
        flowsheet.segments[position].lineNumber = position;
        if (draw)
            draw(position, flowsheet.segments[position]);
    }
}

void DeleteProcessRows(SQLite::Database& db, std::int16_t worksId)
{
    SQLite::Statement remove(db, "DELETE FROM Process WHERE WorksID = ?");
    remove.bind(1, worksId);
    remove.exec();
}

void DeleteLinkRows(SQLite::Database& db, std::int16_t worksId)
{
    // Each statement has a single parameter, the works ID, so rows of other works in the same
    // tables stay untouched.
    for (const char* sql : {"DELETE FROM Node WHERE WorksID = ?", "DELETE FROM Segment WHERE WorksID = ?",
                            "DELETE FROM Link WHERE WorksID = ?"}) {
        SQLite::Statement remove(db, sql);
        remove.bind(1, worksId);
        remove.exec();
    }
}

// Takes the flowsheet as non-const because an empty name is changed in the list as well as in the
// row.
void WriteProcesses(SQLite::Database& db, std::int16_t worksId, Flowsheet& flowsheet)
{
    SQLite::Statement insert(db,
                             "INSERT INTO Process (WorksID, ID, ProcessTypeID, ProcessModelID, ProcessPictureID, "
                             "\"Index\", Name, X, Y, LabelX, LabelY, ShowLabel, LabelFont, FontSize, FontBold, "
                             "FontItalic, In1NodeID, In2NodeID, In3NodeID, Out1NodeID, Out2NodeID, Out3NodeID, "
                             "NumberOfStages) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
                             "?, ?)");
    for (FlowsheetProcess& p : flowsheet.processes) {
        if (p.deleted)
            continue;
        if (p.name.empty())
            p.name = " ";
        // SQLite refuses new bindings on a statement that has run until it is reset. A reset keeps
        // the old bindings, so every parameter has to be bound again for each row or the previous
        // process's value would be stored.
        insert.reset();
        insert.bind(1, worksId);
        insert.bind(2, p.id);
        insert.bind(3, p.typeCode);
        insert.bind(4, p.model);
        insert.bind(5, p.pictureNumber);
        insert.bind(6, p.index);
        insert.bind(7, p.name);
        // Widening a float to double is exact, so the coordinate comes back unchanged when it is
        // narrowed again.
        insert.bind(8, static_cast<double>(p.x));
        insert.bind(9, static_cast<double>(p.y));
        insert.bind(10, static_cast<double>(p.labelX));
        insert.bind(11, static_cast<double>(p.labelY));
        insert.bind(12, StoredFlag(p.showLabel));
        insert.bind(13, p.labelFont);
        insert.bind(14, p.fontSize);
        insert.bind(15, StoredFlag(p.fontBold));
        insert.bind(16, StoredFlag(p.fontItalic));
        // Parameters count from 1 and include WorksID, so the inlets take 17 to 19 and the outlets
        // 20 to 22, two higher than their column numbers in ReadProcesses.
        for (int k = 0; k < 3; ++k) {
            insert.bind(17 + k, p.inNodeId[static_cast<std::size_t>(k)]);
            insert.bind(20 + k, p.outNodeId[static_cast<std::size_t>(k)]);
        }
        insert.bind(23, p.numberOfStages);
        insert.exec();
    }
}

void WriteLinks(SQLite::Database& db, std::int16_t worksId, const Flowsheet& flowsheet)
{
    SQLite::Statement link(db, "INSERT INTO Link (WorksID, ID, Name, FromProcessID, FromProcessOutlet, ToProcessID, "
                               "ToProcessInlet, StreamType) VALUES (?, ?, ?, ?, ?, ?, ?, ?)");
    // Each of the three lists is filtered by its own deleted flags: a node or segment is left out
    // because it is flagged itself, not because its link is.
    for (const FlowstreamLink& l : flowsheet.links) {
        if (l.deleted)
            continue;
        link.reset();
        link.bind(1, worksId);
        link.bind(2, l.id);
        link.bind(3, l.name);
        link.bind(4, l.fromProcessId);
        link.bind(5, l.fromProcessOutlet);
        link.bind(6, l.toProcessId);
        link.bind(7, l.toProcessInlet);
        link.bind(8, l.streamType);
        link.exec();
    }

    SQLite::Statement node(db, "INSERT INTO Node (WorksID, ID, LinkID, X, Y, InSegmentID, OutSegmentID) "
                               "VALUES (?, ?, ?, ?, ?, ?, ?)");
    for (const LinkNode& n : flowsheet.nodes) {
        if (n.deleted)
            continue;
        node.reset();
        node.bind(1, worksId);
        node.bind(2, n.id);
        node.bind(3, n.linkId);
        node.bind(4, static_cast<double>(n.x));
        node.bind(5, static_cast<double>(n.y));
        node.bind(6, n.inSegmentId);
        node.bind(7, n.outSegmentId);
        node.exec();
    }

    SQLite::Statement segment(db, "INSERT INTO Segment (WorksID, ID, LinkID, Colour, ArrowHead, X1, Y1, X2, Y2) "
                                  "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)");
    for (const LinkSegment& s : flowsheet.segments) {
        if (s.deleted)
            continue;
        segment.reset();
        segment.bind(1, worksId);
        segment.bind(2, s.id);
        segment.bind(3, s.linkId);
        segment.bind(4, s.colour);
        // Style and thickness go back into one number, the reverse of SplitArrowHead in ReadLinks.
        // The line number is left out, as reading assigns it afresh.
        segment.bind(5, ArrowHeadOf(s));
        segment.bind(6, static_cast<double>(s.x1));
        segment.bind(7, static_cast<double>(s.y1));
        segment.bind(8, static_cast<double>(s.x2));
        segment.bind(9, static_cast<double>(s.y2));
        segment.exec();
    }
}

}  // namespace velda::frontend
