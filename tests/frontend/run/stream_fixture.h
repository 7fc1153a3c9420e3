/*
 * Backs the services of a stream module with the fields of a StreamWorld, read at the moment of
 * each call, so a test can change a setting between two calls on the same module and see the
 * second one follow it. Messages and opened graphs go the other way, into vectors that a test can
 * inspect. Link and Links build the links that a test lets the module adopt.
 */
#pragma once
// What the stream tests share: stream services wired to plain variables that a
// test sets, and records of every message and graph that the code asks for.

#include "run/stream_module.h"
#include "run/stream_services.h"

#include <SQLiteCpp/Database.h>

#include <string>
#include <vector>

namespace velda::frontend::testing {

struct StreamWorld {
    SQLite::Database* db = nullptr;
    bool compoundsInUse = false;
    bool codBasis = false;
    bool usUnits = false;
    std::string language = "ENGLISH";
    // 12.5 is exact in float and in double, so a test can compare the packed temperature with
    // EXPECT_EQ.
    float ambientTemperature = 12.5f;
    bool runFinished = false;
    bool reportViewInDatabase = true;

    std::vector<MessageNumber> messages;
    std::vector<int> graphsOpened;

    // The callbacks hold this world's address: it must outlive whatever keeps the services, and a
    // copy of the world is not seen by them.
    StreamServices Services()
    {
        StreamServices s;
        // A test whose code reaches the works database must set db first, as it is null by
        // default.
        s.worksDatabase = [this]() -> SQLite::Database& { return *db; };
        s.showMessage = [this](MessageNumber number, const PendingError*) {
            messages.push_back(number);
            return 1;
        };
        s.compoundsInUse = [this] { return compoundsInUse; };
        s.codBasis = [this] { return codBasis; };
        s.usUnits = [this] { return usUnits; };
        s.language = [this] { return language; };
        s.compoundName = [](int j) { return "Compound " + std::to_string(j); };
        s.readDialogItems = [this](std::int16_t, std::int16_t, DialogItems& items) {
            if (!reportViewInDatabase)
                return false;
            DialogItem view;
            view.Order = 1;
            view.Prompt = "Report view";
            DialogItem scale;
            scale.Order = 2;
            scale.Prompt = "Flow (m³/h)";
            items = {view, scale};
            return true;
        };
        s.ambientTemperature = [this] { return ambientTemperature; };
        s.runFinished = [this] { return runFinished; };
        s.openStreamGraph = [this](int position) { graphsOpened.push_back(position); };
        return s;
    }
};

inline FlowstreamLink Link(std::int16_t id, std::int16_t kind = stream_kind::Liquid, bool deleted = false)
{
    FlowstreamLink link;
    link.id = id;
    link.name = "stream " + std::to_string(id);
    link.streamType = kind;
    link.deleted = deleted;
    return link;
}

inline PositionList<FlowstreamLink> Links(std::initializer_list<FlowstreamLink> links)
{
    PositionList<FlowstreamLink> list;
    for (const FlowstreamLink& link : links)
        list.append(link);
    return list;
}

}  // namespace velda::frontend::testing
