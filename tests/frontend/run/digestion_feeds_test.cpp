// An ADM1 digester takes only the digestion components of its sludge: before a run, a
// digester that no source of them reaches upstream is refused, naming the digester and
// the unit that feeds it; an influent profile with the digestion block, the converter
// into them, another ADM1 digester and the food-waste converter are sources, and the
// units between pass on what any of their inlets carries. A food-waste converter, which
// reads the first of them as a description of food waste, is refused behind a unit that
// writes them, naming both.

#include "run/digestion_feeds.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

namespace velda::frontend {
namespace {

constexpr std::int16_t kInfluent = 0, kThickener = 5700, kMixer = 10400, kConverter = 860;

struct Works {
    Flowsheet fs;
    // A process of the type, named, with ID = its position.
    Works& unit(std::int16_t type, const std::string& name, std::int16_t index = 1)
    {
        FlowsheetProcess p;
        p.id = static_cast<std::int16_t>(fs.processes.count() + 1);
        p.typeCode = type;
        p.index = index;
        p.name = name;
        fs.processes.append(p);
        return *this;
    }
    Works& pipe(std::int16_t from, std::int16_t to, std::int16_t inlet = 1, std::int16_t kind = stream_kind::Liquid)
    {
        FlowstreamLink l;
        l.id = static_cast<std::int16_t>(fs.links.count() + 1);
        l.fromProcessId = from;
        l.fromProcessOutlet = 1;
        l.toProcessId = to;
        l.toProcessInlet = inlet;
        l.streamType = kind;
        fs.links.append(l);
        return *this;
    }
    // Influent 1 gives no digestion components, influent 2 gives them.
    std::string finding() const
    {
        return DigestionFeedFinding(fs, [](std::int16_t influent) { return influent == 2; });
    }
};

TEST(DigestionFeeds, ADigesterFedNoDigestionComponentsIsRefusedNamingItsFeeder)
{
    Works w;
    w.unit(kInfluent, "Sewage").unit(kThickener, "Thickener").unit(Adm1DigesterType, "Digester");
    w.pipe(1, 2).pipe(2, 3);
    const std::string f = w.finding();
    EXPECT_NE(f.find("'Digester'"), std::string::npos) << f;
    EXPECT_NE(f.find("'Thickener'"), std::string::npos) << f;
    EXPECT_NE(f.find("converter"), std::string::npos) << f;
}

TEST(DigestionFeeds, SourcesUpstreamFeedTheDigester)
{
    struct Case {
        const char* what;
        Works works;
        bool refused;
    };
    auto line = [](std::initializer_list<std::pair<std::int16_t, std::int16_t>> units) {
        Works w;
        for (auto [type, index] : units)
            w.unit(type, "unit " + std::to_string(w.fs.processes.count() + 1), index);
        for (std::int16_t k = 1; k < w.fs.processes.count(); ++k)
            w.pipe(k, static_cast<std::int16_t>(k + 1));
        return w;
    };
    Case cases[] = {
        {"a converter between", line({{kInfluent, 1}, {kThickener, 1}, {kConverter, 1}, {Adm1DigesterType, 1}}), false},
        {"a thickener after the converter",
         line({{kInfluent, 1}, {kConverter, 1}, {kThickener, 1}, {Adm1DigesterType, 1}}), false},
        {"an influent that gives them", line({{kInfluent, 2}, {Adm1DigesterType, 1}}), false},
        {"a digester after a digester", line({{kInfluent, 2}, {Adm1DigesterType, 1}, {Adm1DigesterType, 2}}), false},
        {"food waste", line({{kInfluent, 1}, {FoodWasteConverterType, 1}, {Adm1DigesterType, 1}}), false},
        {"straight from the influent", line({{kInfluent, 1}, {Adm1DigesterType, 1}}), true},
    };
    // A mixer of both influents: one inlet that carries them is enough.
    Works mixed;
    mixed.unit(kInfluent, "a", 1).unit(kInfluent, "b", 2).unit(kMixer, "Mixer").unit(Adm1DigesterType, "D");
    mixed.pipe(1, 3).pipe(2, 3, 2).pipe(3, 4);
    // A recycle of the thickener's liquor to its mixer brings nothing and ends the search.
    Works recycled;
    recycled.unit(kInfluent, "Sewage", 1).unit(kMixer, "Mixer").unit(kThickener, "Thickener");
    recycled.unit(Adm1DigesterType, "Digester");
    recycled.pipe(1, 2).pipe(2, 3).pipe(3, 2, 2).pipe(3, 4);
    // A gas into the sludge inlet carries none; the heating inlet is not the feed.
    Works gas = line({{kInfluent, 1}, {kConverter, 1}, {kThickener, 1}, {Adm1DigesterType, 1}});
    gas.fs.links[3].streamType = stream_kind::Gas;
    Works heating = line({{kInfluent, 1}, {kThickener, 1}, {Adm1DigesterType, 1}});
    heating.fs.links[2].toProcessInlet = 2;
    for (const Case& c : cases)
        EXPECT_EQ(!c.works.finding().empty(), c.refused) << c.what << ": " << c.works.finding();
    EXPECT_EQ(mixed.finding(), "");
    EXPECT_NE(recycled.finding().find("'Thickener'"), std::string::npos);
    EXPECT_NE(gas.finding(), "");
    EXPECT_EQ(heating.finding(), "") << "an unconnected sludge inlet is the digester's own check";
}

TEST(DigestionFeeds, AFoodWasteConverterBehindAUnitThatWritesDigestionComponentsIsRefusedNamingBoth)
{
    struct Case {
        const char* what;
        std::initializer_list<std::pair<std::int16_t, const char*>> line;
        const char* source;         // the unit named beside the converter; null: accepted
        std::int16_t influent = 2;  // the influent's index: 2 gives digestion components
    };
    const Case cases[] = {
        {"behind the converter into them",
         {{kInfluent, "Sewage"}, {kConverter, "To ADM1"}, {FoodWasteConverterType, "Food"}},
         "To ADM1"},
        {"behind a digester",
         {{kInfluent, "Sewage"},
          {kConverter, "To ADM1"},
          {Adm1DigesterType, "First"},
          {FoodWasteConverterType, "Food"}},
         "First"},
        {"behind a thickener after the converter",
         {{kInfluent, "Sewage"}, {kConverter, "To ADM1"}, {kThickener, "Thickener"}, {FoodWasteConverterType, "Food"}},
         "To ADM1"},
        {"fed its description by an influent", {{kInfluent, "Food waste"}, {FoodWasteConverterType, "Food"}}, nullptr},
        {"fed an influent without it", {{kInfluent, "Sewage"}, {FoodWasteConverterType, "Food"}}, nullptr, 1},
    };
    for (const Case& c : cases) {
        Works w;
        for (auto [type, name] : c.line)
            w.unit(type, name, c.influent);
        w.unit(Adm1DigesterType, "Digester");
        for (std::int16_t k = 1; k < w.fs.processes.count(); ++k)
            w.pipe(k, static_cast<std::int16_t>(k + 1));
        const std::string f = w.finding();
        if (c.source == nullptr) {
            EXPECT_EQ(f, "") << c.what;
            continue;
        }
        EXPECT_EQ(f.rfind("Food-waste converter 'Food' is fed by '" + std::string(c.source) + "'", 0), 0u)
            << c.what << ": " << f;
    }
}

}  // namespace
}  // namespace velda::frontend
