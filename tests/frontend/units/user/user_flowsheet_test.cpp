// A user-model unit on the flowsheet, on the offscreen platform: the canvas
// draws the icon its model names, and a change of model lets go of the drawn
// links at points the new model no longer offers while the others stay and
// follow the new points, so that the drawing and the unit's links agree.

#include "flowsheet/flowsheet_editor.h"
#include "flowsheet/ui/flowsheet_canvas.h"

#include "frontend/units/framework/stand_in_services.h"
#include "frontend/units/user/user_fixture.h"
#include "frontend/works/works_fixture.h"
#include "shell/program_state.h"
#include "units/framework/built_modules.h"
#include "units/framework/unit_modules.h"
#include "units/framework/unit_registry.h"
#include "units/user/user_stub.h"

#include <QApplication>
#include <QColor>
#include <QGraphicsItem>
#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

namespace velda::frontend {
namespace {

QApplication& App()
{
    static int argc = 1;
    static char name[] = "user_flowsheet_test";
    static char* argv[] = {name, nullptr};
    static QApplication app(argc, argv);
    return app;
}

std::filesystem::path DataFolder() { return VELDA_TEST_DATA_FOLDER; }

// The window's canvas behind the editor's port: the icons are the canvas's own items.
class DrawingCanvas : public CanvasPort {
public:
    explicit DrawingCanvas(FlowsheetEditor& editor) : canvas(editor, QString()) {}
    void processChanged(int position) override { canvas.updateProcess(position); }
    void processRemoved(int position) override { canvas.removeProcess(position); }
    double pictureWidth(int resource) const override { return canvas.pictureWidth(resource); }
    double pictureHeight(int resource) const override { return canvas.pictureHeight(resource); }
    double pictureFileWidth(const std::filesystem::path& file) const override { return canvas.pictureFileWidth(file); }
    double pictureFileHeight(const std::filesystem::path& file) const override
    {
        return canvas.pictureFileHeight(file);
    }
    ui::FlowsheetCanvas canvas;
};

// Model 102 moves the feed, offers no second inlet and no first outlet, and a second outlet instead.
const char* kPondDefinition = "[CONNECTIONS]\nINLET1 X=0, Y=10, NAME=Feed\nINLET2 X=0, Y=20, NAME=None\n"
                              "OUTLET1 X=40, Y=7, NAME=None\nOUTLET2 X=40, Y=20, NAME=Out\n\n\n\n"
                              "[INITIAL CONDITIONS]\nNAME=S, DEFAULT=5\n";

class UserFlowsheetTest : public testing::WorksFixture {
protected:
    void SetUp() override
    {
        App();
        WorksFixture::SetUp();
        testing::WriteSite(site, "NAME=\"Aerobic\", CODE=101, FILE=\"models/aerobic.def\"\n"
                                 "NAME=\"Pond\", CODE=102, FILE=\"models/pond.def\"\n");
        testing::WriteFile(site / "models/pond.def", kPondDefinition);
        QImage icon(60, 30, QImage::Format_RGB32);
        icon.fill(QColor(200, 0, 0));
        ASSERT_TRUE(icon.save(QString::fromStdString((site / "tank.png").string())));

        SQLite::Database dialogs(":memory:", SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
        dialogs.exec(testing::ReadFile(DataFolder() / "dialogs" / "process_types.sql"));
        build.LoadProcessTypes(dialogs);

        UnitServices services = testing::StandInServices();
        services.worksDatabase = [this]() -> SQLite::Database& { return db(); };
        state.editNewProcess = true;
        services.state = &state;
        services.showDialog = [this](const std::string&, const DialogItems&, DialogValues& values, std::int16_t,
                                     std::int16_t, std::int16_t, bool) -> std::int16_t {
            values.at(1) = DialogValue(model);
            return 1;
        };
        services.setCurrentProcess = [this](std::int16_t m, std::int16_t stages) { current = {m, stages}; };
        services.resultsFilePath = [this](const std::string& name) { return userFolder / name; };
        services.showResults = [this](const UnitResultsView& view) -> MessageNumber {
            views.push_back(view);
            return 0;
        };
        modules = std::make_unique<UnitModules>(
            services, [](UnitModuleRegistry& r, const UnitServices& s) { RegisterBuiltModules(r, s); });
        users = dynamic_cast<UserStub*>(modules->registry().Find("UserStub"));
        ASSERT_NE(users, nullptr);
        users->SetCatalogueFolder(site.path());
        board = std::make_unique<UnitSwitchboard>(modules->registry());
        editor.SetUnits(board.get(), &current);
        drawing = std::make_unique<DrawingCanvas>(editor);
        editor.SetCanvas(*drawing);
        build.SetFlowsheetView(editor);
        build.SetDataDispatch(*modules);
        ui.inputAnswers.push_back("Riverside");
        build.NewWorks();
        ASSERT_GT(build.works().ID, 0);
    }

    Flowsheet& fs() { return build.flowsheet(); }
    CanvasPoint Centre(int node) { return {fs().nodes[node].x + kNodeHalf, fs().nodes[node].y + kNodeHalf}; }
    // A link from the outlet at (ox, oy) of `from`, dropped on the inlet at (ix, iy) of `to`
    // (or left free there when `to` is 0); the link's position.
    int Link(int from, float ox, float oy, int to, float ix, float iy)
    {
        editor.PressOnProcess(from, PointerButton::Left, ox, oy);
        const FlowsheetProcess& p = fs().processes[from];
        const float x = to == 0 ? p.x + 200 : fs().processes[to].x + ix;
        const float y = to == 0 ? p.y + oy : fs().processes[to].y + iy;
        if (to == 0) {
            editor.DragOver(DragTarget::Canvas, 0, x, y);
            editor.Drop(DragTarget::Canvas, 0, x, y);
        } else {
            editor.DragOver(DragTarget::ProcessIcon, to, x, y, ix, iy);
            editor.Drop(DragTarget::ProcessIcon, to, x, y);
        }
        return fs().links.count();
    }

    testing::TempFolder site;
    ProgramState state;
    std::string model = "Aerobic";
    CurrentProcess current;
    std::unique_ptr<UnitModules> modules;
    UserStub* users = nullptr;
    std::unique_ptr<UnitSwitchboard> board;
    FlowsheetEditor editor{build, shell};
    std::unique_ptr<DrawingCanvas> drawing;
    std::vector<UnitResultsView> views;
};

TEST_F(UserFlowsheetTest, TheCanvasDrawsTheIconTheModelNames)
{
    const int at = editor.AddProcessFromPalette(build.catalogue().FindProcessTypeIndex(4000), 300, 300);
    ASSERT_GT(at, 0);
    EXPECT_EQ(editor.PictureFileOf(at), site / "tank.png");
    // The icon takes the picture's own size, and its points are those of the definition.
    EXPECT_EQ(editor.IconWidth(at), 60.0);
    EXPECT_EQ(editor.IconHeight(at), 30.0);
    QGraphicsItem* item = drawing->canvas.processItem(at);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->boundingRect().size(), QSizeF(60, 30));
    QImage shown(60, 30, QImage::Format_RGB32);
    shown.fill(Qt::white);
    {
        QPainter painter(&shown);
        item->paint(&painter, nullptr, nullptr);
    }
    EXPECT_EQ(shown.pixelColor(30, 15), QColor(200, 0, 0));

    // A model without a picture, or whose picture is missing, shows the type's symbol.
    model = "Pond";
    editor.SelectProcess(at);
    editor.InputDataCommand(1);
    EXPECT_EQ(fs().processes[at].model, 102);
    EXPECT_TRUE(editor.PictureFileOf(at).empty());
    EXPECT_EQ(editor.IconWidth(at), drawing->canvas.pictureWidth(editor.ResourceOf(at)));
    std::filesystem::remove(site / "tank.png");
    model = "Aerobic";
    editor.InputDataCommand(1);
    EXPECT_EQ(fs().processes[at].model, 101);
    EXPECT_TRUE(editor.PictureFileOf(at).empty());
}

TEST_F(UserFlowsheetTest, AChangeOfModelLetsGoOfTheLinksAtPointsNoLongerOffered)
{
    const int feed = editor.PlaceProcess(0, 100, 300, "Feed");
    const int returned = editor.PlaceProcess(0, 100, 400, "Return");
    const int at = editor.AddProcessFromPalette(build.catalogue().FindProcessTypeIndex(4000), 330, 315);
    ASSERT_GT(at, 0);
    const float left = fs().processes[at].x;  // on the grid of 10, as the node grid
    const float top = fs().processes[at].y;
    const std::int16_t unit = fs().processes[at].index;

    // The influents' outlet is at (32, 16); the unit's feed at (5, 7), its return at (0, 20), its effluent at (40, 7).
    const int kept = Link(feed, 32, 16, at, 5, 7);
    const int freed = Link(returned, 32, 16, at, 0, 20);
    const int leaving = Link(at, 40, 7, 0, 0, 0);
    const std::int16_t keptId = fs().links[kept].id;
    const std::int16_t freedId = fs().links[freed].id;
    const std::int16_t leavingId = fs().links[leaving].id;
    ASSERT_EQ(fs().links[kept].toProcessId, fs().processes[at].id);
    ASSERT_EQ(fs().links[freed].toProcessInlet, 2);
    const user_model::UserUnit* u = users->Units().Find(unit);
    ASSERT_NE(u, nullptr);
    EXPECT_EQ(u->inletLink, (std::array<std::int32_t, 3>{keptId, freedId, -1}));
    EXPECT_EQ(u->outletLink, (std::array<std::int32_t, 3>{leavingId, -1, -1}));
    const CanvasPoint freeEnd = Centre(fs().FindNodeIndex(fs().processes[at].inNodeId[1]));

    model = "Pond";
    editor.SelectProcess(at);
    editor.InputDataCommand(1);
    ASSERT_EQ(fs().processes[at].model, 102);

    // The feed keeps its link, whose end moves to the new model's feed point.
    EXPECT_EQ(fs().links[kept].toProcessId, fs().processes[at].id);
    EXPECT_EQ(fs().links[kept].toProcessInlet, 1);
    const int keptEnd = fs().FindNodeIndex(fs().processes[at].inNodeId[0]);
    ASSERT_NE(keptEnd, 0);
    EXPECT_EQ(Centre(keptEnd), (CanvasPoint{left, top + 10}));
    // The return link stays drawn with a free end where it was.
    EXPECT_FALSE(fs().links[freed].deleted);
    EXPECT_EQ(fs().links[freed].toProcessId, 0);
    EXPECT_EQ(fs().links[freed].toProcessInlet, 0);
    EXPECT_EQ(fs().processes[at].inNodeId[1], 0);
    bool freeEndLives = false;
    for (const LinkNode& n : fs().nodes)
        freeEndLives |= !n.deleted && n.linkId == freedId && n.outSegmentId == 0 &&
                        CanvasPoint{n.x + kNodeHalf, n.y + kNodeHalf} == freeEnd;
    EXPECT_TRUE(freeEndLives);
    // A stream cannot start at a point that is not there: it goes, as with a deleted unit.
    EXPECT_TRUE(fs().links[leaving].deleted);
    EXPECT_EQ(fs().processes[at].outNodeId[0], 0);
    for (const LinkSegment& s : fs().segments)
        EXPECT_TRUE(s.linkId != leavingId || s.deleted);
    // The unit agrees: the points no longer offered stay so, the new outlet is free.
    EXPECT_EQ(u->inletLink, (std::array<std::int32_t, 3>{keptId, -1, -1}));
    EXPECT_EQ(u->outletLink, (std::array<std::int32_t, 3>{-1, 0, -1}));
    EXPECT_EQ(users->CheckConnections(), user_message::ConnectionMissing);

    // A link from the new outlet completes the unit; the freed end can take another inlet.
    const int out = Link(at, 40, 20, 0, 0, 0);
    EXPECT_EQ(u->outletLink[1], fs().links[out].id);
    EXPECT_EQ(users->CheckConnections(), 0);

    // Confirming the same model again changes no link.
    const auto before = fs().links;
    editor.InputDataCommand(1);
    EXPECT_EQ(u->inletLink, (std::array<std::int32_t, 3>{keptId, -1, -1}));
    for (int l = 1; l <= fs().links.count(); ++l) {
        EXPECT_EQ(fs().links[l].deleted, before[l].deleted);
        EXPECT_EQ(fs().links[l].toProcessId, before[l].toProcessId);
    }
}

// What the reports of the flowsheet show of a user unit: its model's name
// among the names and models, and its own results view from the process menu.
// The works-wide process results leave user units out.
TEST_F(UserFlowsheetTest, TheReportsOfAUserUnit)
{
    const int at = editor.AddProcessFromPalette(build.catalogue().FindProcessTypeIndex(4000), 300, 300);
    ASSERT_GT(at, 0);
    const ReportTable names = editor.ProcessReportTable(110);
    bool listed = false;
    for (const auto& row : names.rows)
        listed |= row.size() == 3 && row[0] == fs().processes[at].name && row[1] == "User model" && row[2] == "Aerobic";
    EXPECT_TRUE(listed);

    state.currentWorksId = shell.state.currentWorksId = build.works().ID;
    state.currentRunId = shell.state.currentRunId = 1;
    editor.SelectProcess(at);
    editor.ProcessReportCommand(3);
    ASSERT_EQ(views.size(), 1u);
    EXPECT_EQ(views[0].typeCode, 4000);
    EXPECT_EQ(views[0].unitName, fs().processes[at].name);
    EXPECT_EQ(views[0].stages, 2);
    EXPECT_EQ(views[0].columnNames, (std::vector<std::string>{"SS", "XS", "XBH", "OUR"}));
    EXPECT_EQ(views[0].formats, std::vector<std::string>(4, "0.0"));
    EXPECT_EQ(views[0].file, userFolder / UserStub::ResultFileName(build.works().ID, 1, fs().processes[at].index));

    EXPECT_FALSE(users->Offers(UnitRole::PrintReport));
}

}  // namespace
}  // namespace velda::frontend
