#pragma once
// What the works tests share: a fresh works database made from the built
// template, and a small flowsheet of two processes joined by a link with a bend.

#include "frontend/shell/temp_folder.h"
#include "works/flowsheet_lists.h"

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace velda::frontend::testing {

inline std::filesystem::path BuiltProgramFolder()
{
    const char* folder = std::getenv("VELDA_TEST_PROGRAM_FOLDER");
    return folder != nullptr ? std::filesystem::path(folder) : std::filesystem::path();
}

// A copy of the template works database in the folder.
inline std::filesystem::path MakeWorksDatabase(const std::filesystem::path& folder,
                                               const std::string& name = "works.mdb")
{
    std::filesystem::create_directories(folder);
    const std::filesystem::path file = folder / name;
    std::filesystem::copy_file(BuiltProgramFolder() / "VELDA.MDB", file);
    return file;
}

inline int CountRows(SQLite::Database& db, const std::string& table, int worksId)
{
    SQLite::Statement q(db, "SELECT count(*) FROM \"" + table + "\" WHERE " + (table == "Works" ? "ID" : "WorksID") +
                                " = ?");
    q.bind(1, worksId);
    q.executeStep();
    return q.getColumn(0).getInt();
}

// Two processes (an influent and a tank) and one link from outlet 1 of the first
// to inlet 1 of the second, drawn with one bend: node 1 - segment 1 - node 2 -
// segment 2 - node 3. A third process and a second link are marked deleted.
inline Flowsheet SmallFlowsheet()
{
    Flowsheet f;
    FlowsheetProcess influent;
    influent.id = 1;
    influent.typeCode = 0;
    influent.model = 1;
    influent.numberOfStages = 1;
    influent.pictureNumber = 5;
    influent.index = 1;
    influent.name = "Influent1";
    influent.x = 40;
    influent.y = 60.5f;
    influent.labelX = 40;
    influent.labelY = 92;
    influent.showLabel = true;
    influent.labelFont = "Arial";
    influent.fontSize = 8;
    influent.outNodeId = {1, 0, 0};
    f.processes.append(influent);

    FlowsheetProcess tank;
    tank.id = 2;
    tank.typeCode = 500;
    tank.model = 3;
    tank.numberOfStages = 4;
    tank.pictureNumber = 2;
    tank.index = 1;
    tank.name = "Aeration lane";
    tank.x = 200;
    tank.y = 120;
    tank.labelFont = "Courier New";
    tank.fontSize = 10;
    tank.fontBold = true;
    tank.fontItalic = true;
    tank.inNodeId = {3, 0, 0};
    f.processes.append(tank);

    FlowsheetProcess gone;
    gone.id = 3;
    gone.typeCode = 700;
    gone.index = 1;
    gone.name = "Removed settler";
    gone.deleted = true;
    f.processes.append(gone);

    FlowstreamLink link;
    link.id = 1;
    link.name = "stream 1";
    link.fromProcessId = 1;
    link.fromProcessOutlet = 1;
    link.toProcessId = 2;
    link.toProcessInlet = 1;
    f.links.append(link);
    FlowstreamLink goneLink;
    goneLink.id = 2;
    goneLink.name = "stream 2";
    goneLink.deleted = true;
    f.links.append(goneLink);

    f.nodes.append(LinkNode{1, 1, 72, 70, 0, 1, false});
    f.nodes.append(LinkNode{2, 1, 150, 70, 1, 2, false});
    f.nodes.append(LinkNode{3, 1, 150, 130, 2, 0, false});

    LinkSegment first{1, 1, 0xFF0000, 3, 2, 72, 70, 150, 70, false, 0};
    LinkSegment second{2, 1, 0x00FF00, 1, 4, 150, 70, 150, 130, false, 0};
    f.segments.append(first);
    f.segments.append(second);
    return f;
}

}  // namespace velda::frontend::testing
