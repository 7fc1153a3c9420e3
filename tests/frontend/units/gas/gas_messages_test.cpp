// Every number the gas-train modules raise has a text of its own, while the
// other kinds of unit that share a number keep theirs.

#include "shell/message_catalogue.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace velda::frontend {
namespace {

struct KindNumbers {
    std::string kind;
    std::string named;  // what each text speaks of
    std::vector<MessageNumber> numbers;
};

TEST(GasMessages, EveryNumberOfTheFiveModulesNamesItsOwnKindOfUnit)
{
    const MessageCatalogue& catalogue = MessageCatalogue::Standard();
    const std::vector<KindNumbers> kinds = {
        {"gas holder",
         "gas holder",
         {12208, 12209, 12210, 12211, 12213, 12214, 12215, 12216, 12217, 12218, 12219, 32048}},
        {"gas monitor", "gas monitor", {12220, 12221, 12222, 12223, 12224, 12225, 12226, 12227, 12228, 12229, 32048}},
        {"gas divider", "two-way gas divider", {32490, 32492, 32494, 32495, 32498, 32499, 32500}},
        {"CHP unit",
         "combined heat and power unit",
         {12197, 12198, 12199, 12200, 12201, 12202, 12203, 12205, 12206, 32076}},
        {"boiler", "boiler", {12264, 12265, 12266, 12267, 12268, 12269, 12270, 12272, 12273, 32076}},
    };
    for (const KindNumbers& k : kinds)
        for (MessageNumber n : k.numbers) {
            SCOPED_TRACE(k.kind + " " + std::to_string(n));
            const MessageEntry* entry = catalogue.Find(n, k.kind);
            ASSERT_NE(entry, nullptr);
            EXPECT_NE(entry->text.find(k.named), std::string::npos) << entry->text;
        }
    // The kinds that raised these numbers before keep their own texts.
    EXPECT_NE(catalogue.Find(12227)->text.find("AS2ADM"), std::string::npos);
    EXPECT_NE(catalogue.Find(32076)->text.find("black box"), std::string::npos);
    EXPECT_NE(catalogue.Find(12208)->text.find("Fluidised"), std::string::npos);
}

}  // namespace
}  // namespace velda::frontend
