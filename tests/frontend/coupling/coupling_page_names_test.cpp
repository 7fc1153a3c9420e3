// The coupling page's stream tables are the program's own lists: every name the
// page gives a stream is one the program takes, with the unit and range the
// page says, and every name the program takes is on the page.

#include "coupling/rqm_named_values.h"
#include "coupling_page.h"
#include "influent/influent.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

namespace velda::frontend {
namespace {

std::set<std::string> Set(const std::vector<std::string>& names) { return {names.begin(), names.end()}; }

TEST(CouplingPageNames, AStreamGivesTheNamesThePageListsForIt)
{
    const auto tables = testing::PageTables("### Outputs of every stream (stage ignored)");
    ASSERT_EQ(tables.size(), 1u);
    EXPECT_EQ(Set(testing::PageNames(tables[0])), Set(RqmNamedValues::StreamOutputNames()));
}

TEST(CouplingPageNames, AnInfluentsStreamTakesTheNamesThePageListsWithTheirUnitsAndRanges)
{
    const auto tables = testing::PageTables("### Inputs of an influent's stream (`is_stream` 1)");
    ASSERT_EQ(tables.size(), 1u);
    EXPECT_EQ(Set(testing::PageNames(tables[0])), Set(INFLUENT::CouplingValueNames()));
    // Every name a stream gives and an input takes is one quantity: a name on
    // both sides.
    for (const std::string& name : {"BIO_SUSP_COD", "BIO_PART_COD", "INERT_SUSP_COD", "INERT_PART_COD", "NH3", "TSS"}) {
        EXPECT_TRUE(Set(INFLUENT::CouplingValueNames()).count(name)) << name;
        EXPECT_TRUE(Set(RqmNamedValues::StreamOutputNames()).count(name)) << name;
    }
    const RqmNamedValues values{NamedValueParts{}};
    for (const testing::PageRow& row : tables[0]) {
        // "m3/s, 0 or more", "°C, 0 to 100", "0 to 14": the unit before the range,
        // if any.
        const std::string& last = row.last;
        const std::size_t comma = last.find(',');
        const std::string unit = comma == std::string::npos ? "" : last.substr(1, comma - 1);
        const std::size_t to = last.find(" to ");
        for (const std::string& name : row.names) {
            SCOPED_TRACE(name + ":" + last);
            const std::string below = values.ValueRefusal(ValueKind::Stream, 1, 1, name, "-1");
            EXPECT_NE(below, "");
            EXPECT_NE(below.find(unit), std::string::npos) << below;
            EXPECT_EQ(values.ValueRefusal(ValueKind::Stream, 1, 1, name, "0"), "");
            if (to != std::string::npos) {
                const double highest = std::stod(last.substr(to + 4));
                EXPECT_EQ(values.ValueRefusal(ValueKind::Stream, 1, 1, name, std::to_string(highest)), "");
                // Just past it (a flow's bound is too large for "+ 1" to move it).
                EXPECT_NE(values.ValueRefusal(ValueKind::Stream, 1, 1, name, std::to_string(highest * (1 + 1e-6) + 1)),
                          "");
            } else {
                EXPECT_NE(last.find("0 or more"), std::string::npos);
                EXPECT_EQ(values.ValueRefusal(ValueKind::Stream, 1, 1, name, "1000000"), "");
            }
        }
    }
}

}  // namespace
}  // namespace velda::frontend
