/*
 * Switches the captions of three windows and two sets of buttons by walking fixed tables. A
 * language name picks one column of the tables, and each row's text is handed to a CaptionTarget,
 * which finds the item by control name and index. Button captions go through the same path, with a
 * small adapter that writes to a ButtonCaptions structure. The main window gets a second pass that
 * borrows File captions from the flowsheet's table. Only the Swedish switch stops at an item that
 * cannot be set; the other two carry on.
 */
#include "dialogs/language_captions.h"

#include "shell/velda_error.h"

#include <algorithm>
#include <iterator>
#include <string_view>

namespace velda::frontend {

namespace {

// Rows are applied from top to bottom, so when the Swedish switch fails at one row, the rows above
// it already show Swedish. The File rows name the indexes 1, 2, 6, 16, 18 and 20; a File index
// missing here is looked for in the flowsheet's table, so adding a row here also takes that item
// away from the borrowed captions.
const CaptionRow MainRows[] = {
    {"mnuFileMenu", -1, "&File", "&Arkiv", "文件"},
    {"mnuFile", 1, "&New works...", "&Nytt verk", "新项目"},
    {"mnuFile", 2, "&Open works...", "&Öppna verk", "打开项目"},
    {"mnuFile", 6, "&Delete works...", "&Radera verk", "删除项目"},
    {"mnuFile", 16, "Printer se&tup...", "S&krivarinställning", "打印设置"},
    {"mnuFile", 18, "Data&base", nullptr, "数据库"},
    {"mnuFileDatabase", 1, "Co&mpact Database", "&Komprimera databas", "压缩数据库"},
    {"mnuFileDatabase", 2, "C&hange Database", "&Byt databas", "修改数据库"},
    {"mnuFileDatabase", 3, "Crea&te Database", "S&kapa databas", "创建数据库"},
    {"mnuFileDatabase", 4, "&Repair Database", "R&eparera databas", "修复数据库"},
    {"mnuFile", 20, "E&xit", "&Avsluta", "退出"},
    {"mnuEditMenu", -1, "&Edit", "&Redigera", "编辑 "},
    {"mnuEdit", 1, "&Audit", nullptr, "核查"},
    {"mnuOptionsMenu", -1, "&Options", "A&lternative", "选项"},
    {"mnuAudit", -1, "&Audit", "Bokföring", "核查"},
    {"mnuUSunits", -1, "&US units", nullptr, "US单位"},
    {"mnuWizard", -1, "&Wizard", nullptr, "使用设计模版"},
    {"mnuClassic", -1, "&Classic symbols", nullptr, "使用经典图标"},
    {"mnuToolS", -1, "&Tools", "&Verktyg", "工具"},
    {"mnuToolBatch", -1, "&Batch run", "Köberäkning", "批量"},
    {"mnuToolBatchEdit", -1, "&Edit ...", "Redigera", "编辑"},
    {"mnuToolBatchRun", -1, "&Run", "Kör", "运行"},
    {"mnuWizardLaunch", -1, "&Wizard", nullptr, "使用设计模版"},
    {"mnuHelpMenu", -1, "&Help", "&Hjälp", "帮助"},
    {"mnuHelp", 1, "&Contents", "Innehåll", "目录"},
    {"mnuHelp", 2, "&Search...", "Sök…\"", "搜寻"},
    {"mnuHelp", 3, "&How to use Help", "Hur används Hjälp", "获得帮助"},
    {"mnuHelp", 5, "&About Velda...", "Om Velda", "关于Velda"},
};

// A row whose Swedish caption is nullptr is never looked up during the Swedish switch, so a window
// lacking that item raises nothing. The Edit items 0, 1 and 3 are such rows. Giving one of them a
// Swedish text also makes the item compulsory for that switch.
const CaptionRow GraphRows[] = {
    {"mnuFileMenu", -1, "&File", "&Arkiv", "文件"},
    {"mnuFile", 1, "&New works", "&Nytt verk", "新项目"},
    {"mnuFile", 2, "&Open works", "Öppna verk", "打开项目"},
    {"mnuFile", 3, "&Save works", "Spara verk", "保存项目"},
    {"mnuFile", 4, "Save works &As", "Spara verk som", "另存为"},
    {"mnuFile", 5, "&Close works", "Stäng verk", "关闭项目"},
    {"mnuFile", 6, "&Delete works", "Radera verk", "删除项目"},
    {"mnuFile", 8, "Ne&w run", "Ny beräkning", "N新运行"},
    {"mnuFile", 9, "Open &run", "Öppna beräkning", "打开运行"},
    {"mnuFile", 10, "Sa&ve run", "Spara beräkning", "保存运行"},
    {"mnuFile", 11, "Save r&un As", "Spara beräkning som", "另存为运行"},
    {"mnuFile", 12, "C&lose run", "Stäng beräkning", "关闭运行"},
    {"mnuFile", 13, "D&elete run", "Radera beräkning", "删除运行"},
    {"mnuFile", 15, "&Print", "Skriv ut", "打印t"},
    {"mnuFile", 16, "Printer se&tup", "Skrivarinställning", "打印设置g"},
    {"mnuFile", 20, "E&xit", "Avsluta", "退出"},
    {"mnuEditMenu", -1, "&Edit", "&Redigera", "编辑"},
    {"mnuEdit", 0, "&Copy", nullptr, "复制"},
    {"mnuEdit", 1, "Select &All", nullptr, "全选"},
    {"mnuEdit", 3, "&Graph", nullptr, "图表"},
    {"mnuGraphDrawMode", 1, "&Metafile", nullptr, "Meta文件"},
    {"mnuGraphDrawMode", 2, "&Bitmap", nullptr, "Bitmap 文件"},
    {"mnuWindow", 1, "&Cascade", nullptr, "层叠"},
    {"mnuWindow", 2, "&Tile", nullptr, "排列"},
    {"mnuWindowTile", 1, "&Horizontal", nullptr, "横向平铺"},
    {"mnuWindowTile", 2, "&Vertical", nullptr, "纵向平铺"},
    {"mnuWindow", 3, "&Arrange icons", nullptr, "整理按钮"},
    {"mnuWindow", 5, "&Processes toolbox", nullptr, "工艺工具箱"},
    {"mnuWindowView", 1, "&Graph", nullptr, "图表"},
    {"mnuWindowView", 2, "&Timeseries data", nullptr, "时间序列结果"},
    {"mnuWindowView", 3, "&Statistics", nullptr, "统计数据"},
    {"mnuWindowView", 4, "Graph &and statistics", nullptr, "图表和统计数据"},
    {"mnuWindowView", 5, "Timeseries a&nd statistics", nullptr, "时间序列结果和统计数据"},
    {"mnuHelpMenu", -1, "&Help", "&Hjälp", "帮助"},
    // Held for the Window menu's other items.
    {"mnuWindow", 7, "&View", nullptr, "察看"},
    {"mnuWindow", 8, "C&lose results", nullptr, "关闭结果"},
    {"mnuWindow", 9, "Clos&e All results", nullptr, "关闭所有结果"},
};

// The flowsheet's File items take the graph window's captions (the Chinese New
// run, Print and Printer setup excepted), its Window items the graph window's,
// its batch and Help items the main window's.
const CaptionRow FlowsheetRows[] = {
    {"mnuFileMenu", -1, "&File", "&Arkiv", "文件 "},
    {"mnuFile", 1, "&New works...", "&Nytt verk", "新项目"},
    {"mnuFile", 2, "&Open works...", "Öppna verk", "打开项目"},
    {"mnuFile", 3, "&Save works", "Spara verk", "保存项目"},
    {"mnuFile", 4, "Save works &As...", "Spara verk som", "另存为"},
    {"mnuFile", 5, "&Close works", "Stäng verk", "关闭项目"},
    {"mnuFile", 6, "&Delete works...", "Radera verk", "删除项目"},
    {"mnuFile", 8, "Ne&w run...", "Ny beräkning", "新运行"},
    {"mnuFile", 9, "Open &run...", "Öppna beräkning", "打开运行"},
    {"mnuFile", 10, "Sa&ve run", "Spara beräkning", "保存运行"},
    {"mnuFile", 11, "Save r&un As...", "Spara beräkning som", "另存为运行"},
    {"mnuFile", 12, "C&lose run", "Stäng beräkning", "关闭运行"},
    {"mnuFile", 13, "D&elete run...", "Radera beräkning", "删除运行"},
    {"mnuFile", 15, "&Print", "Skriv ut", "打印"},
    {"mnuFile", 16, "Printer se&tup...", "Skrivarinställning", "打印设置"},
    {"mnuFile", 20, "E&xit", "Avsluta", "退出"},
    {"mnuEditMenu", -1, "&Edit", "&Redigera", "编辑"},
    {"mnuedit", 0, "Cu&t", nullptr, "剪切"},
    {"mnuedit", 1, "&Copy", nullptr, "复制"},
    {"mnuedit", 2, "&Paste", nullptr, "粘贴"},
    {"mnuedit", 3, "&Delete", nullptr, "删除"},
    {"mnuedit", 4, "&Undelete", nullptr, "恢复删除"},
    {"mnuedit", 6, "&Notes", nullptr, "注释"},
    {"mnuedit", 8, "&Run", nullptr, "运行"},
    {"mnuedit", 10, "&Stream", nullptr, "水流"},
    {"mnuEditLink", 0, "&Input data", nullptr, "输入数据"},
    {"mnuEditLinkInput", 0, "&Name", nullptr, "名称"},
    {"mnuEditLinkInput", 1, "&Connections...", nullptr, "连接"},
    {"mnuEditLinkInput", 2, "&Initial conditions...", nullptr, "初始条件"},
    {"mnuEditLink", 1, "Reporting &options...", nullptr, "报告选项"},
    {"mnuEditLink", 2, "&Results...", nullptr, "结果"},
    {"mnuEditLink", 3, "&Convert...", nullptr, "转换"},
    {"mnuEditLink", 4, "&Export", nullptr, "导出"},
    {"mnuedit", 11, "&Process", nullptr, "工艺"},
    {"mnueditProcess", 1, "&Input data", "Indata", "输入数据"},
    {"mnuEditProcessInput", 1, "&Name and dimensions...", "Namn och dimensioner", "名称和尺寸"},
    {"mnuEditProcessInput", 2, "&Connectivity...", "Förbindelser ...", "连接"},
    {"mnuEditProcessInput", 3, "S&tage data...", "Flödesfördelning", "分级数据"},
    {"mnuEditProcessInput", 4, "&MLSS recycle...", "MLSS-recirkulation ...", "MLSS回流"},
    {"mnuEditProcessInput", 5, "&Operation...", "Drift ...", "操作"},
    {"mnuEditProcessInput", 6, "&Initial conditions...", "Startvärden ...", "初始条件"},
    {"mnuEditProcessInput", 7, "Sewage calibration &data ...", "Kalibrering (avloppsvatten)", "校准 （污水)"},
    {"mnuEditProcessInput", 8, "&Process calibration...", "Kalibrering (process)", "校准 （工艺)"},
    {"mnuEditProcessInput", 9, "&IAWQ switches ...", "IAWQ-omkopplare ...", "IAWQ开关"},
    {"mnuEditProcessInput", 10, "&Stoichiometry ...", "Stökiometri ...", "化学计量"},
    {"mnueditProcess", 2, "Reporting &options...", "Rapporteringsalternativ ...", "报告选项"},
    {"mnueditProcess", 3, "&Results...", "Resultat ...", "结果"},
    {"mnueditProcess", 5, "&Convert ...", "Konvertera", "转换"},
    {"mnueditProcess", 7, "Bring to &front", "Till förgrund", "提前"},
    {"mnueditProcess", 8, "Send to &back", "Till bakgrund", "置后"},
    {"mnueditProcess", 9, "Rotate &picture", "Rotera bild", "旋转图片"},
    {"mnueditProcess", 11, "&Delete", "Radera...", "删除"},
    {"mnuedit", 12, "&Influent", nullptr, "进水"},
    {"mnuEditInfluent", 0, "&Input data", "Indata", "输入数据"},
    {"mnuEditInfluentInput", 0, "&Name...", "Namn ...", "名称"},
    {"mnuEditInfluentInput", 1, "&Connection...", "Förbindelse ...", "连接e ..."},
    {"mnuEditInfluentInput", 2, "&Edit profile...", "Redigera profil", "编辑profile文件"},
    {"mnuEditInfluentInput", 3, "&Select profile...", "Välj profil ...", "选择profile文件"},
    {"mnuEditInfluentInput", 4, "&Generate profile", "Skapa profil", "生成profile文件"},
    {"mnuEditInfluentInput", 5, "&Import", "Importera", "导入"},
    {"mnuEditInfluent", 2, "Bring to &front", "Till förgrund", "提前"},
    {"mnuEditInfluent", 3, "Send to &back", "Till bakgrund", "置后"},
    {"mnuEditInfluent", 4, "Rotate &picture", "Rotera bild", "旋转图片"},
    {"mnuEditInfluent", 6, "&Delete", "Radera...", "删除"},
    {"mnuedit", 13, "&Effluent", nullptr, "出水"},
    {"mnuedit", 14, "&Rainfall", nullptr, "降雨"},
    {"mnuedit", 15, "&Gas", nullptr, "气体"},
    {"mnuedit", 17, "&Audit", nullptr, "核查"},
    {"mnuedit", 18, "&Legend", nullptr, "进入流程注释"},
    {"mnuedit", 19, "&Maths options", nullptr, "数学选项"},
    {"mnuedit", 100, "Componen&t names", nullptr, "组分名称"},
    {"mnuedit", 200, "Component &properties", nullptr, "组分属性"},
    {"mnuedit", 300, "&Influents", nullptr, "进水列表"},
    {"mnuedit", 350, "&MVA files", nullptr, "MVA文件"},
    {"mnuedit", 500, "Edit p&rocess names", nullptr, "编辑工艺名称"},
    {"mnuOptionsMenu", -1, "&Options", "A&lternative", "选项"},
    {"mnuOption", 7, "&Audit", "Bokföring", "核查"},
    {"mnuRunMenu", -1, "&Run", nullptr, "运行"},
    {"mnuRun", 0, "&Go", nullptr, "运行"},
    {"mnuRun", 2, "&Pause", nullptr, "暂停"},
    {"mnuRun", 3, "&Stop", nullptr, "停止"},
    {"mnuToolS", -1, "&Tools", "&Verktyg", "工具"},
    {"mnuSensitivity", -1, "&Sensitivity ...", nullptr, "敏感性分析"},
    {"mnuCalibration", -1, "&Calibration ...", nullptr, "校准"},
    {"mnuOptimise", -1, "&Optimise ...", nullptr, "优化"},
    {"mnuToolBatch", -1, "&Batch run", "Köberäkning", "批量"},
    {"mnuToolBatchEdit", -1, "&Edit ...", "Redigera", "编辑"},
    {"mnuToolBatchRun", -1, "&Run", "Kör", "运行"},
    {"mnuTool", 1, "&Fonts", nullptr, "字体"},
    {"mnuFonts", 1, "&Legend", nullptr, "图例"},
    {"mnuFonts", 2, "&Label", nullptr, "标签"},
    {"mnuWizard", -1, "&Wizard", nullptr, "使用设计模版"},
    {"mnuCalc", -1, "&Calculator", nullptr, "计算器"},
    {"mnuPFS", -1, "Create &PFS file ...", nullptr, "创建PFS文件"},
    {"mnuOMI", -1, "Create &OMI file ...", nullptr, "创建OMI文件"},
    {"mnuStreamReportsMenu", -1, "&Stream reports", nullptr, "流入\\出报告"},
    {"mnuFlowChartMenu", -1, "&Sankey diagram", nullptr, "桑基图"},
    {"mnuStreamNames", -1, "&Name list", nullptr, "名称列表"},
    {"mnuStreamSummary", -1, "&Mass balance", nullptr, "质量平衡"},
    {"mnuProcessReportsMenu", -1, "&Process reports", nullptr, "工艺报告"},
    {"mnuProcessReports", 10, "&All", nullptr, "全部"},
    {"mnuProcessReports", 20, "&Dimensions", nullptr, "尺寸"},
    {"mnuProcessReports", 30, "&Operation", nullptr, "操作"},
    {"mnuProcessReports", 40, "S&taged data", nullptr, "分级数据"},
    {"mnuProcessReports", 50, "&Sewage data", nullptr, "污水数据"},
    {"mnuProcessReports", 60, "&Process data", nullptr, "工艺数据"},
    {"mnuProcessReports", 70, "&Tank contents", nullptr, "池内容物"},
    {"mnuProcessReports", 80, "&Calibration", nullptr, "校准"},
    {"mnuProcessReports", 90, "Contents &progress", nullptr, "内容物进展"},
    {"mnuProcessReports", 110, "&Names and models", nullptr, "名称和模型"},
    {"mnuAddData", -1, "&Add data", nullptr, "添加数据"},
    {"mnuLinkProcesses", -1, "&Link processes", nullptr, "连接工艺"},
    {"mnuWindowMenu", -1, "&Window", nullptr, "窗口"},
    {"mnuWindow", 1, "&Cascade", nullptr, "层叠"},
    {"mnuWindow", 2, "&Tile", nullptr, "排列"},
    {"mnuWindowTile", 1, "&Horizontal", nullptr, "横向平铺"},
    {"mnuWindowTile", 2, "&Vertical", nullptr, "纵向平铺"},
    {"mnuWindow", 3, "&Arrange icons", nullptr, "整理按钮"},
    {"mnuWindow", 5, "&Processes toolbox", nullptr, "工艺工具箱"},
    {"mnuWindow", 6, "&Zoom", nullptr, "放缩"},
    {"mnuHelpMenu", -1, "&Help", "&Hjälp", "帮助"},
    {"mnuHelp", 1, "&Contents", nullptr, "目录"},
    {"mnuHelp", 2, "&Search...", nullptr, "搜寻"},
    {"mnuHelp", 3, "&How to use Help", nullptr, "获得帮助"},
    {"mnuHelp", 5, "&About Velda...", nullptr, "关于Velda"},
};

// The control names must be ones that ButtonTarget knows, and the index must be -1; any other row
// would be refused and would end the Swedish switch with an error.
const CaptionRow GeneratedDialogRows[] = {
    {"cmdMore", -1, "&More", "&Mer", "更多"},
    {"cmdHelp", -1, "&Help", "&Hjälp", "帮助"},
    {"cmdReset", -1, "&Reset", "Å&terställ", "重设置"},
    {"cmdCancel", -1, "&Cancel", "&Avbryt", "取消"},
    {"cmdOK", -1, "&OK", "OK", "确定"},
};

// There is no cmdMore row, so the switch leaves the grid editor's "more" caption as it was. The
// other four buttons are handled as in the generated dialog.
const CaptionRow GridEditorRows[] = {
    {"cmdOK", -1, "&OK", "OK", "确定"},
    {"cmdCancel", -1, "&Cancel", "&Avbryt", "取消t"},
    {"cmdReset", -1, "&Reset", "Å&terställ", "重设置"},
    {"cmdHelp", -1, "&Help", "&Hjälp", "帮助"},
};

// Selects the column of a CaptionRow; it is kept internal, and callers outside choose by function
// or by language name.
enum class Language { English, Swedish, Chinese };

// Gives the row's text in one language, or nullptr where the table holds none, so callers must
// test the result before making a string of it. The Swedish text of "mnuFile" 18 in the main
// table, for example, is nullptr.
const char* CaptionOf(const CaptionRow& row, Language language)
{
    // English is the default branch, so a language added to the enumeration without its own case
    // would show English captions.
    switch (language) {
    case Language::Swedish: return row.swedish;
    case Language::Chinese: return row.chinese;
    default: return row.english;
    }
}

// The buttons of a dialog form, set through the same tables.
class ButtonTarget : public CaptionTarget {
public:
    // Keeps a reference only: the captions must outlive the adapter, which Apply ensures by using
    // it within one block.
    explicit ButtonTarget(ButtonCaptions& captions) : captions_(captions) {}
    // Maps the control name to one field of the captions and overwrites it. The names are compared
    // exactly, including case. The answer false means that nothing was written, which ApplyTable
    // turns into an error or passes over, depending on the language.
    bool setCaption(std::string_view control, int index, const std::string& caption) override
    {
        // The buttons belong to no control array, so a row with an index, such as "cmdOK" with 0,
        // matches none of them.
        if (index != -1)
            return false;
        std::string* field = control == "cmdOK"       ? &captions_.ok
                             : control == "cmdCancel" ? &captions_.cancel
                             : control == "cmdReset"  ? &captions_.reset
                             : control == "cmdMore"   ? &captions_.more
                             : control == "cmdHelp"   ? &captions_.help
                                                      : nullptr;
        // An unknown name is reported to the caller rather than ignored, so that a misspelt table
        // row shows up in the Swedish switch.
        if (field == nullptr)
            return false;
        *field = caption;
        return true;
    }

private:
    // Not owned; this is the caller's structure, changed in place.
    ButtonCaptions& captions_;
};

// Sets one window's captions from its table. With failuresRaise the first item that the target
// refuses ends the walk with VeldaError, and no later row is applied; without it the refusal is
// dropped and the walk goes on.
void ApplyTable(CaptionTarget* target, CaptionWindow window, Language language, bool failuresRaise)
{
    // A window that the program does not have is no failure, even when failuresRaise is set.
    if (target == nullptr)
        return;
    // The span refers to a static table, so it stays valid for the whole loop.
    for (const CaptionRow& row : CaptionTable(window)) {
        const char* caption = CaptionOf(row, language);
        // Skipping leaves the item with the caption it has at this moment; nothing is written. The
        // English column has no nullptr, so switching to English writes to each item in the table.
        if (caption == nullptr)
            continue;
        // The caption is set by the first operand, so that call must stay in front of the flag:
        // with the order reversed, Chinese and English would set nothing. A refused "mnuFile" with
        // index 3 gives "The window has no item mnuFile(3).", while "mnuAudit" with index -1 is
        // named without brackets.
        if (!target->setCaption(row.control, row.index, caption) && failuresRaise)
            throw VeldaError(CaptionItemMissing,
                             std::string("The window has no item ") + row.control +
                                 (row.index >= 0 ? "(" + std::to_string(row.index) + ")" : std::string()) + ".",
                             "Language");
    }
}

// The main window's File menu holds the works' and the runs' items as well, where the
// flowsheet's File menu holds them too: those the main window's own table does not name
// take the flowsheet's captions, so that one menu does not mix two languages. An item
// the main window lacks is passed over.
void ApplyMainFileItemsOfTheFlowsheet(CaptionTarget* target, Language language)
{
    // The same target as in the pass before it, so a missing main window has to be let through
    // here as well.
    if (target == nullptr)
        return;
    // The main table is read only to learn which File items it names; the texts come from the
    // flowsheet's table.
    const std::span<const CaptionRow> main = CaptionTable(CaptionWindow::Main);
    for (const CaptionRow& row : CaptionTable(CaptionWindow::Flowsheet)) {
        // Compared as text, since comparing the two pointers would compare addresses. Submenus
        // such as "mnuFileDatabase" have another control name and do not match.
        if (std::string_view(row.control) != "mnuFile")
            continue;
        // Control and index together identify an item. Index 6 stands in both tables, so the main
        // window keeps its own "&Radera verk"; index 3 stands only in the flowsheet's, so "Spara
        // verk" is borrowed. By this test the borrowed indexes are 3 to 5, 8 to 13 and 15.
        const bool named = std::any_of(main.begin(), main.end(), [&row](const CaptionRow& m) {
            return std::string_view(m.control) == "mnuFile" && m.index == row.index;
        });
        // A row named in the main table without a text in this language still counts as named, so
        // the flowsheet's text does not fill that gap.
        const char* caption = CaptionOf(row, language);
        // The result of setCaption is dropped on purpose: a main window without the item raises
        // nothing here, even in the Swedish switch.
        if (!named && caption != nullptr)
            target->setCaption(row.control, row.index, caption);
    }
}

// Takes the windows in a fixed order: main, flowsheet, graph, then the two sets of buttons. When
// failuresRaise is set, an error in one window leaves all the later ones untouched. A refused item
// in the main window therefore keeps the flowsheet from being fetched at all, and the buttons keep
// their old captions.
void Apply(CaptionWindows& windows, Language language, bool failuresRaise)
{
    // Calling an empty std::function would throw std::bad_function_call, so a window function that
    // was never assigned is treated like one that answers nullptr.
    auto target = [](const std::function<CaptionTarget*()>& get) { return get ? get() : nullptr; };
    // Fetched once and used for both passes, since the window function may have to load the
    // window.
    CaptionTarget* main = target(windows.mainWindow);
    ApplyTable(main, CaptionWindow::Main, language, failuresRaise);
    // Follows the main table's own pass, so if that pass throws, no File captions are borrowed.
    ApplyMainFileItemsOfTheFlowsheet(main, language);
    ApplyTable(target(windows.flowsheetWindow), CaptionWindow::Flowsheet, language, failuresRaise);
    ApplyTable(target(windows.graphWindow), CaptionWindow::Graph, language, failuresRaise);
    // The button captions are optional; a null pointer leaves that set out without an error.
    if (windows.generatedDialog != nullptr) {
        // The adapter lives only for this block, and the texts it writes stay behind in the
        // caller's structure.
        ButtonTarget buttons(*windows.generatedDialog);
        ApplyTable(&buttons, CaptionWindow::GeneratedDialog, language, failuresRaise);
    }
    if (windows.gridEditor != nullptr) {
        // A separate adapter, because each one is bound to a single ButtonCaptions.
        ButtonTarget buttons(*windows.gridEditor);
        ApplyTable(&buttons, CaptionWindow::GridEditor, language, failuresRaise);
    }
}

}  // namespace

// Hands out a view of a static array without copying, so the result stays valid while the program
// runs. Each array converts to a span with its own length, so rows can be added without adjusting
// a count.
std::span<const CaptionRow> CaptionTable(CaptionWindow window)
{
    switch (window) {
    case CaptionWindow::Main: return MainRows;
    case CaptionWindow::Flowsheet: return FlowsheetRows;
    case CaptionWindow::Graph: return GraphRows;
    case CaptionWindow::GeneratedDialog: return GeneratedDialogRows;
    case CaptionWindow::GridEditor: return GridEditorRows;
    }
    // Reached only by a value outside the enumeration; the empty span makes ApplyTable do nothing.
    return {};
}

// The one switch that passes true, so callers have to be ready for VeldaError and for windows that
// are then partly in Swedish.
void ApplySwedishCaptions(CaptionWindows& windows) { Apply(windows, Language::Swedish, true); }
// Passing false keeps a refused item from stopping the rest, so each later row and window is still
// tried.
void ApplyChineseCaptions(CaptionWindows& windows) { Apply(windows, Language::Chinese, false); }
void ApplyEnglishCaptions(CaptionWindows& windows) { Apply(windows, Language::English, false); }

// Turns the language setting into one of the three switches and lets the error of the Swedish one
// through to the caller.
void ApplyLanguageCaptions(const std::string& language, CaptionWindows& windows)
{
    // The comparison is exact: "Swedish" or an empty text matches no branch, and no window
    // function is called.
    if (language == "SWEDISH")
        ApplySwedishCaptions(windows);
    else if (language == "CHINESE")
        ApplyChineseCaptions(windows);
    else if (language == "ENGLISH")
        ApplyEnglishCaptions(windows);
}

}  // namespace velda::frontend
