// Captions switched between English, Swedish and Chinese, and the stream names
// and item lists built in Swedish and Chinese.

#include "dialogs/language_captions.h"
#include "dialogs/stream_items_language.h"
#include "shell/velda_error.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

using namespace velda::frontend;

namespace {

// A window that holds the items of a caption table, less those it is told to lack.
class RecordingWindow : public CaptionTarget {
public:
    // Every table row starts with its English caption, the missing ones included, so a test can
    // still read an item that setCaption refuses.
    explicit RecordingWindow(CaptionWindow window, std::set<std::string> missing = {}) : missing_(std::move(missing))
    {
        for (const CaptionRow& row : CaptionTable(window))
            captions[Key(row.control, row.index)] = row.english;
    }
    // A refused item returns false and leaves both captions and order untouched. The Swedish and
    // Chinese passes differ in how they take that false: the tests expect the first to throw and
    // the second to carry on.
    bool setCaption(std::string_view control, int index, const std::string& caption) override
    {
        const std::string key = Key(control, index);
        if (missing_.count(key) || !captions.count(key))
            return false;
        captions[key] = caption;
        order.push_back(key);
        return true;
    }
    // A negative index stands for a control without one: "mnuFile" with 20 gives "mnuFile(20)",
    // while "mnuEditMenu" with -1 stays "mnuEditMenu".
    static std::string Key(std::string_view control, int index)
    {
        return std::string(control) + (index >= 0 ? "(" + std::to_string(index) + ")" : "");
    }
    // Reads through at(), so a mistyped key throws instead of quietly adding an empty caption, as
    // the map's own operator[] would.
    std::string operator[](const std::string& key) const { return captions.at(key); }

    std::map<std::string, std::string> captions;
    std::vector<std::string> order;

private:
    std::set<std::string> missing_;
};

// Owns the targets of one test. What reach() returns holds this object's address in its lambdas
// and pointers to dialog and grid, so the Windows must stay in place and outlive it.
struct Windows {
    RecordingWindow main{CaptionWindow::Main};
    RecordingWindow graph{CaptionWindow::Graph};
    ButtonCaptions dialog;
    ButtonCaptions grid;
    int flowsheetLoads = 0;
    CaptionWindows reach()
    {
        CaptionWindows w;
        w.mainWindow = [this] { return &main; };
        // Counts each request and answers null, so the tests also show that an absent window does
        // not keep the others from getting their captions.
        w.flowsheetWindow = [this]() -> CaptionTarget* {
            ++flowsheetLoads;
            return nullptr;  // not part of the program yet
        };
        w.graphWindow = [this] { return &graph; };
        w.generatedDialog = &dialog;
        w.gridEditor = &grid;
        return w;
    }
};

TEST(LanguageCaptions, SwitchToSwedishAndChineseAndBack)
{
    Windows w;
    CaptionWindows reach = w.reach();
    ApplyLanguageCaptions("SWEDISH", reach);
    EXPECT_EQ(w.main["mnuFile(20)"], "&Avsluta");
    EXPECT_EQ(w.main["mnuFile(18)"], "Data&base");  // no Swedish caption: the English stays
    EXPECT_EQ(w.main["mnuHelp(2)"], "Sök…\"");
    EXPECT_EQ(w.graph["mnuFile(20)"], "Avsluta");
    EXPECT_EQ(w.graph["mnuWindow(1)"], "&Cascade");
    EXPECT_EQ(w.dialog, (ButtonCaptions{"OK", "&Avbryt", "Å&terställ", "&Mer", "&Hjälp"}));
    EXPECT_EQ(w.grid.reset, "Å&terställ");
    EXPECT_EQ(w.flowsheetLoads, 1);

    // Runs on the windows as the Swedish pass left them, so each switch has to replace the
    // captions of the language before it.
    ApplyLanguageCaptions("CHINESE", reach);
    EXPECT_EQ(w.main["mnuFile(18)"], "数据库");
    EXPECT_EQ(w.main["mnuFile(20)"], "退出");
    EXPECT_EQ(w.main["mnuEditMenu"], "编辑 ");
    EXPECT_EQ(w.graph["mnuFile(15)"], "打印t");
    EXPECT_EQ(w.graph["mnuWindowView(5)"], "时间序列结果和统计数据");
    EXPECT_EQ(w.dialog, (ButtonCaptions{"确定", "取消", "重设置", "更多", "帮助"}));
    EXPECT_EQ(w.grid.cancel, "取消t");

    ApplyLanguageCaptions("ENGLISH", reach);
    EXPECT_EQ(w.main["mnuFile(18)"], "Data&base");
    EXPECT_EQ(w.main["mnuFile(20)"], "E&xit");
    EXPECT_EQ(w.graph["mnuFile(15)"], "&Print");
    // A default-built ButtonCaptions is the English set, so equality with it shows that every
    // button went back.
    EXPECT_EQ(w.dialog, ButtonCaptions{});
    EXPECT_EQ(w.grid, ButtonCaptions{});

    // Any other word, and the lower-case setting, leave the captions alone.
    ApplyLanguageCaptions("swedish", reach);
    ApplyLanguageCaptions("", reach);
    EXPECT_EQ(w.main["mnuFile(20)"], "E&xit");
}

TEST(LanguageCaptions, SwedishStopsAtAMissingItemWhereChineseSkipsIt)
{
    Windows w;
    // Item 16 is in the table but refused by the window, which puts the failure in the middle of
    // the main window's rows.
    RecordingWindow lacking(CaptionWindow::Main, {"mnuFile(16)"});
    CaptionWindows reach = w.reach();
    reach.mainWindow = [&lacking] { return &lacking; };

    EXPECT_THROW(ApplySwedishCaptions(reach), VeldaError);
    EXPECT_EQ(lacking["mnuFile(6)"], "&Radera verk");               // set before the failure
    EXPECT_EQ(lacking["mnuFileDatabase(1)"], "Co&mpact Database");  // not reached
    // The exception leaves the switch half done: rows before the refused item stay Swedish, while
    // later rows and the graph window keep their English.
    EXPECT_EQ(w.graph["mnuFile(20)"], "E&xit");

    // Uses the same half-switched windows; the refused item still shows the English it was seeded
    // with, and everything after it is reached.
    ApplyChineseCaptions(reach);
    EXPECT_EQ(lacking["mnuFile(16)"], "Printer se&tup...");
    EXPECT_EQ(lacking["mnuFileDatabase(1)"], "压缩数据库");
    EXPECT_EQ(w.graph["mnuFile(20)"], "退出");
}

TEST(LanguageCaptions, EveryTableRowIsComplete)
{
    for (CaptionWindow window : {CaptionWindow::Main, CaptionWindow::Flowsheet, CaptionWindow::Graph,
                                 CaptionWindow::GeneratedDialog, CaptionWindow::GridEditor}) {
        // Fresh for each window, so a control may recur in another table but not within one. A
        // repeated key would also collapse into a single entry in RecordingWindow::captions.
        std::set<std::string> seen;
        for (const CaptionRow& row : CaptionTable(window)) {
            EXPECT_NE(row.english, nullptr);
            EXPECT_TRUE(row.swedish != nullptr || row.chinese != nullptr) << row.control;
            EXPECT_TRUE(seen.insert(RecordingWindow::Key(row.control, row.index)).second)
                << "twice: " << row.control << " " << row.index;
        }
    }
    EXPECT_EQ(CaptionTable(CaptionWindow::Main).size(), 28u);
    // The flowsheet's 47 Swedish items, and the six held captions placed on their items by meaning
    // (Options Audit, the process menu's Convert, Bring to front, Send to back, Rotate picture and Delete).
    int swedish = 0;
    for (const CaptionRow& row : CaptionTable(CaptionWindow::Flowsheet))
        swedish += row.swedish != nullptr ? 1 : 0;
    EXPECT_EQ(swedish, 47 + 6);
}

// The reader keeps a reference to calls, which must therefore outlive it. It logs each request,
// hands back two default items and reports success.
DialogReader ReaderOf(std::vector<std::pair<int, int>>& calls)
{
    return [&calls](std::int16_t owner, std::int16_t number, DialogItems& items) {
        calls.emplace_back(owner, number);
        items.resize(2);
        return true;
    };
}

TEST(StreamItemsLanguage, SwedishFollowsTheCodBasis)
{
    std::vector<std::pair<int, int>> calls;
    StreamItemLists cod;
    // The flag picks the COD wording when true and the BOD wording when false.
    BuildSwedishStreamItems(cod, true, ReaderOf(calls));
    ASSERT_EQ(cod.determinandNames.size(), 44u);
    ASSERT_EQ(cod.summaryNames.size(), 8u);
    EXPECT_EQ(cod.determinandNames[1], "Löst nedbrytbar COD");
    EXPECT_EQ(cod.summaryNames[1], "nedbrytbar COD");
    EXPECT_EQ(cod.determinandNames[0], "BOD hos flyktiga fettsyror , VFA ");

    StreamItemLists bod;
    BuildSwedishStreamItems(bod, false, ReaderOf(calls));
    EXPECT_EQ(bod.determinandNames[1], "Löst BOD");
    EXPECT_EQ(bod.determinandNames[3], "Partikulär  BOD");
    EXPECT_EQ(bod.summaryNames[1], "Totalt BOD");
    EXPECT_EQ(bod.determinandNames[2], cod.determinandNames[2]);  // one form only
    // Both builds log into the same vector, so two equal pairs mean one read for each build, and
    // the two items read end up in reportView.
    EXPECT_EQ(calls, (std::vector<std::pair<int, int>>{{15030, 0}, {15030, 0}}));
    EXPECT_EQ(bod.reportView.size(), 2u);
}

TEST(StreamItemsLanguage, ListsHaveTheirItemsOrdersAndPrompts)
{
    std::vector<std::pair<int, int>> calls;
    StreamItemLists lists;
    BuildChineseStreamItems(lists, false, ReaderOf(calls));
    EXPECT_EQ(lists.determinandNames[34], "非活G细菌菌");
    EXPECT_EQ(lists.summaryNames[6], "总磷P");

    // The flow and the eight summary names make nine.
    ASSERT_EQ(lists.summarySelection.size(), 9u);
    EXPECT_EQ(lists.summarySelection[0].Prompt, "流量 (m3/h)");
    EXPECT_EQ(lists.summarySelection[8].Prompt, "总氮N (mg/l)");
    EXPECT_EQ(lists.summarySelection[8].Order, 9);

    // Flow, temperature and pH come first, then the 44 determinands: 3 + 44 = 47. Determinand n
    // therefore sits at index n + 3.
    ASSERT_EQ(lists.determinandSelection.size(), 47u);
    EXPECT_EQ(lists.determinandSelection[1].Prompt, "温度 (°C)");
    EXPECT_EQ(lists.determinandSelection[2].Prompt, "pH");
    EXPECT_EQ(lists.determinandSelection[3].Prompt, "挥发性脂肪酸BOD  (mg/l)");

    // The three leading items, eight summaries and 44 determinands: 3 + 8 + 44 = 55. Summaries
    // start at index 3 and determinands at 11.
    ASSERT_EQ(lists.combinedSelection.size(), 55u);
    EXPECT_EQ(lists.combinedSelection[3].Order, 4);
    EXPECT_EQ(lists.combinedSelection[3].Prompt, "总SS (mg/l)");
    // The first determinand carries Order 3, as pH does.
    EXPECT_EQ(lists.combinedSelection[11].Order, 3);
    EXPECT_EQ(lists.combinedSelection[2].Order, 3);
    // From index 11 on, Order is the index less 8, so the last item has 54 - 8 = 46. Order is thus
    // not unique in this list and cannot serve as a key.
    EXPECT_EQ(lists.combinedSelection[54].Order, 46);
    for (const DialogItem& item : lists.combinedSelection) {
        EXPECT_EQ(item.ControlType, "CHECKBOX");
        EXPECT_TRUE(item.ItemEnabled);
    }

    // Laid out like determinandSelection: index 2 is pH with two decimals, index 3 the first
    // determinand with three, and index 46 the last determinand.
    ASSERT_EQ(lists.initialValues.size(), 47u);
    EXPECT_EQ(lists.initialValues[2].DecimalPlaces, 2);
    EXPECT_EQ(lists.initialValues[3].DecimalPlaces, 3);
    EXPECT_EQ(lists.initialValues[46].Prompt, "溶解性不可降解磷 (mg/l)");
    EXPECT_EQ(lists.initialValues[46].ControlType, "EDITBOX_REAL");
    EXPECT_EQ(lists.initialValues[46].Chars, 8);
    EXPECT_EQ(lists.initialValues[46].Validate, 0);

    // The flow is metric in Swedish too, whatever the unit setting.
    StreamItemLists swedish;
    BuildSwedishStreamItems(swedish, false, ReaderOf(calls));
    EXPECT_EQ(swedish.determinandSelection[0].Prompt, "Flöde (m³/h)");
    EXPECT_EQ(swedish.determinandSelection[1].Prompt, "Temperatur (°C)");
}

}  // namespace
