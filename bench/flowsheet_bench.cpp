// The flowsheet window with a large works: 500 units and 1000 links, each
// link bent once. Opening reads the rows and draws every icon and line on the
// canvas; zooming and fitting rescale the records and redraw; each step ends
// with the canvas painted once.

#include "app/desktop_shell.h"
#include "flowsheet/ui/flowsheet_canvas.h"
#include "works/works_lifecycle.h"

#include <QApplication>
#include <QTemporaryDir>
#include <QTimer>

#include <SQLiteCpp/Statement.h>
#include <SQLiteCpp/Transaction.h>
#include <benchmark/benchmark.h>

#include <memory>

using namespace velda::frontend;
using namespace velda::frontend::ui;

namespace {

// Every ID below follows from this count: 500 process, 1000 link, 3000 node and 2000 segment rows.
// The 500 written inside the Process insert is a ProcessTypeID and does not follow it.
constexpr int kUnits = 500;
// Must match the literal 1 that the inserts use as the works' ID.
constexpr std::int16_t kWorksId = 1;

// Members are destroyed in reverse order, so the shell goes before the timer and before the
// temporary folder that holds its data.
struct Program {
  QTemporaryDir root;
  QTimer audit;
  std::unique_ptr<DesktopShell> shell;
};

// Benchmark functions receive only their state, so they reach the shell through this pointer; main
// sets it before any of them runs.
Program* program = nullptr;

// 25 tanks a row, 120 by 100 pixels apart; link 2i + k - 1 runs from outlet k
// of tank i through one bend to inlet k of the next tank.
void WriteLargeWorks(SQLite::Database& db) {
  // One transaction spares a commit for each of some 6500 rows, and an exception on the way rolls
  // all of them back.
  SQLite::Transaction transaction(db);
  db.exec("INSERT INTO Works (ID, Name, Zoom) VALUES (1, 'Large works', 1)");
  SQLite::Statement process(
      db,
      "INSERT INTO Process (WorksID, ID, ProcessTypeID, ProcessModelID, ProcessPictureID, "
      "\"Index\", Name, X, Y, In1NodeID, In2NodeID, Out1NodeID, Out2NodeID, NumberOfStages) "
      "VALUES (1, ?, 500, 1, 2, ?, ?, ?, ?, ?, ?, ?, ?, 1)");
  SQLite::Statement link(
      db,
      "INSERT INTO Link (WorksID, ID, Name, FromProcessID, FromProcessOutlet, ToProcessID, "
      "ToProcessInlet, StreamType) VALUES (1, ?, ?, ?, ?, ?, ?, 0)");
  SQLite::Statement node(db,
                         "INSERT INTO Node (WorksID, ID, LinkID, X, Y, InSegmentID, OutSegmentID) "
                         "VALUES (1, ?, ?, ?, ?, ?, ?)");
  SQLite::Statement segment(
      db,
      "INSERT INTO Segment (WorksID, ID, LinkID, Colour, ArrowHead, X1, Y1, X2, Y2) "
      "VALUES (1, ?, ?, 0, 9, ?, ?, ?, ?)");
  // Zero-based unit to top left corner: unit 26 is column 1 of row 1, at (140, 120).
  const auto at = [](int unit) {
    return std::pair<double, double>{20.0 + 120 * (unit % 25), 20.0 + 100 * (unit / 25)};
  };
  for (int i = 0; i < kUnits; ++i) {
    const auto [x, y] = at(i);
    // The tanks form a ring, so tank 0 is fed by tank 499 and no inlet or outlet stays
    // unconnected.
    const int previous = (i + kUnits - 1) % kUnits;
    // SQLite refuses new bindings on a statement that has been stepped and not reset.
    process.reset();
    process.bind(1, i + 1);
    process.bind(2, i + 1);
    process.bind(3, "Tank " + std::to_string(i + 1));
    process.bind(4, x);
    process.bind(5, y);
    // Node IDs: link l has nodes 3l - 2 (outlet), 3l - 1 (bend), 3l (inlet).
    for (int k = 1; k <= 2; ++k) {
      // The node IDs are computed before their rows exist, so this must agree with the numbering
      // in the second loop. For i = 0 the incoming links are 999 and 1000 (inlet nodes 2997 and
      // 3000), the outgoing ones 1 and 2 (outlet nodes 1 and 4).
      const int incoming = 2 * previous + k;
      const int outgoing = 2 * i + k;
      process.bind(5 + k, 3 * incoming);
      process.bind(7 + k, 3 * outgoing - 2);
    }
    process.exec();
  }
  for (int i = 0; i < kUnits; ++i)
    for (int k = 1; k <= 2; ++k) {
      const int l = 2 * i + k;
      const int next = (i + 1) % kUnits;
      const auto [x1, y1] = at(i);
      const auto [x2, y2] = at(next);
      const double ax = x1 + 48, ay = y1 + (k == 1 ? 13 : 27);
      const double bx = x2, by = y2 + (k == 1 ? 13 : 27);
      // The 10 pixels keep a bend even between tanks of one row: link 1 runs from (68, 33) through
      // (104, 43) to (140, 33).
      const double mx = (ax + bx) / 2, my = (ay + by) / 2 + 10;
      link.reset();
      link.bind(1, l);
      link.bind(2, "stream " + std::to_string(l));
      link.bind(3, i + 1);
      link.bind(4, k);
      link.bind(5, next + 1);
      link.bind(6, k);
      link.exec();
      const double points[3][2] = {{ax, ay}, {mx, my}, {bx, by}};
      for (int n = 0; n < 3; ++n) {
        node.reset();
        node.bind(1, 3 * l - 2 + n);
        node.bind(2, l);
        node.bind(3, points[n][0] - 2.5);
        node.bind(4, points[n][1] - 2.5);
        // Link l owns segments 2l - 1 and 2l. The outlet node has no incoming segment and the
        // inlet node no outgoing one, both stored as 0; the bend joins the two.
        node.bind(5, n == 0 ? 0 : 2 * l - 2 + n);
        node.bind(6, n == 2 ? 0 : 2 * l - 1 + n);
        node.exec();
      }
      for (int s = 0; s < 2; ++s) {
        segment.reset();
        segment.bind(1, 2 * l - 1 + s);
        segment.bind(2, l);
        segment.bind(3, points[s][0]);
        segment.bind(4, points[s][1]);
        segment.bind(5, points[s + 1][0]);
        segment.bind(6, points[s + 1][1]);
        segment.exec();
      }
    }
  transaction.commit();
}

// Pending events run first, so that work queued by the last step is timed with it; grab then
// renders the viewport even without a screen.
void Paint(FlowsheetWindow& window) {
  QApplication::processEvents();
  benchmark::DoNotOptimize(window.canvas().viewport()->grab());
}

void BM_OpenLargeFlowsheet(benchmark::State& state) {
  BUILD& build = program->shell->works().build();
  FlowsheetWindow& window = program->shell->flowsheet();
  for (auto _ : state) {
    build.OpenWorksById(kWorksId);
    Paint(window);
    // Closing is left out of the time, but each pass needs it to open the works afresh.
    state.PauseTiming();
    build.CloseWorks(true);
    state.ResumeTiming();
  }
  state.counters["processes"] = build.flowsheet().processes.count();
}
BENCHMARK(BM_OpenLargeFlowsheet)->Unit(benchmark::kMillisecond);

void BM_ZoomLargeFlowsheet(benchmark::State& state) {
  BUILD& build = program->shell->works().build();
  FlowsheetWindow& window = program->shell->flowsheet();
  build.OpenWorksById(kWorksId);
  // One iteration is two zoom commands and two paints, so the reported time covers both.
  for (auto _ : state) {
    window.editor().ZoomMenu(10);
    Paint(window);
    window.editor().ZoomMenu(20);
    Paint(window);
  }
  build.CloseWorks(true);
}
BENCHMARK(BM_ZoomLargeFlowsheet)->Unit(benchmark::kMillisecond);

void BM_BestFitLargeFlowsheet(benchmark::State& state) {
  BUILD& build = program->shell->works().build();
  FlowsheetWindow& window = program->shell->flowsheet();
  build.OpenWorksById(kWorksId);
  for (auto _ : state) {
    window.editor().ZoomMenu(30);
    Paint(window);
    window.editor().ZoomMenu(40);
    Paint(window);
  }
  build.CloseWorks(true);
}
BENCHMARK(BM_BestFitLargeFlowsheet)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  // Qt picks its platform plugin when the application is constructed, so this must come first; a
  // value set by the user is kept.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  Program p;
  program = &p;
  // A modal dialog would halt the run waiting for a user. Its nested event loop still serves
  // timers, so this poll closes it, by object name only.
  QObject::connect(&p.audit, &QTimer::timeout, [] {
    if (QWidget* modal = QApplication::activeModalWidget();
        modal && modal->objectName() == "frmEditAudit")
      modal->close();
  });
  p.audit.start(10);
  const std::filesystem::path folder = p.root.path().toStdString();
  p.shell = std::make_unique<DesktopShell>(
      Locations{folder / "config" / "velda.ini", folder / "data", VELDA_BENCH_PROGRAM_FOLDER});
  if (p.shell->Start("") != StartupOutcome::Running) return 1;
  // A fixed size keeps the painted area the same from run to run.
  p.shell->window().resize(1280, 1000);
  p.shell->window().show();
  WriteLargeWorks(p.shell->context().worksDatabase->db());

  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  // The window must be gone while the application object still exists.
  p.shell.reset();
  return 0;
}
