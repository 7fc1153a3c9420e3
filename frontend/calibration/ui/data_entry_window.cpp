/*
 * Moves measured data between an OutputGrid, CalRecord lists and files. Saving goes through
 * Records and CalFileText; opening goes through ReadCalFileText and SetRecords, which replaces all
 * the rows. Importing instead overwrites rows from a given one on and leaves the others alone. The
 * three buttons meet in fileCommand, which asks for a file name and shows the failure text that
 * the file methods return.
 */
#include "calibration/ui/data_entry_window.h"

#include "shell/file_door.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>

#include <sstream>

namespace velda::frontend::calibration {

namespace {

constexpr int kRows = 200;

// Seven significant digits are written, so 0.123456789 becomes "0.1234568" and digits beyond that
// are lost when the text is read back.
std::string Number(double value) { return QString::number(value, 'g', 7).toStdString(); }
// Text that is not a number gives 0 here with no fault, since toFloat returns 0 when it fails.
float Value(const std::string& text) { return QString::fromStdString(text).trimmed().toFloat(); }

}  // namespace

DataEntryWindow::DataEntryWindow(const StudyWorks& works, OutputGridFor use, QWidget* parent) : QDialog(parent)
{
    const bool data = use == OutputGridFor::Data;
    setObjectName(data ? QStringLiteral("frmDataEntry") : QStringLiteral("frmConstraint"));
    setWindowTitle(data ? QStringLiteral("Data entry") : QStringLiteral("Optimisation Constraints"));
    auto* layout = new QVBoxLayout(this);
    grid_ = new OutputGrid(works, use, kRows, this);
    layout->addWidget(grid_);
    auto* buttons = new QHBoxLayout;
    // The file buttons belong to the data window; the constraints window gets just OK and Cancel.
    if (data) {
        const char* captions[] = {"&Open ...", "&Save ...", "&Import ..."};
        const char* names[] = {"cmdOpen", "cmdSave", "cmdImport"};
        for (int k = 0; k < 3; ++k) {
            auto* button = new QPushButton(QString::fromLatin1(captions[k]), this);
            button->setObjectName(QString::fromLatin1(names[k]));
            // Not pressed by Enter: the Enter that accepts a typed name in the file box
            // would otherwise reach this window and open the box again.
            button->setAutoDefault(false);
            // The number k is captured by value and is the command that fileCommand switches on: 0
            // opens, 1 saves, 2 imports. The order of the captions must stay in step with it.
            connect(button, &QPushButton::clicked, this, [this, k] { fileCommand(k); });
            buttons->addWidget(button);
        }
    }
    // Cancel too keeps the rows: they live as long as the study's window.
    auto* ok = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(ok, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(ok, &QDialogButtonBox::rejected, this, &QDialog::reject);
    OfferHelp(*ok, works, data ? 5935 : 5940);
    buttons->addWidget(ok);
    layout->addLayout(buttons);
    resize(900, 420);
}

std::vector<CalRecord> DataEntryWindow::Records() const
{
    std::vector<CalRecord> records;
    const int first = grid_->kindColumn();
    // Reading ends at the first row with an empty time, so rows below a gap are not part of the
    // records.
    for (int row = 0; row < grid_->rowCount() && !CellText(*grid_, row, 0).empty(); ++row) {
        CalRecord r;
        r.time = Value(CellText(*grid_, row, 0));
        r.value = Value(CellText(*grid_, row, 1));
        r.weight = Value(CellText(*grid_, row, 2));
        r.lower = Value(CellText(*grid_, row, 3));
        r.upper = Value(CellText(*grid_, row, 4));
        r.kind = static_cast<std::int16_t>(CellIndex(*grid_, row, first));
        // Gives a list position, or 0 when the cell holds no combo box or nothing is selected,
        // where currentIndex would be -1. The record thus keeps positions and not names, and they
        // mean something only against the same lists.
        const auto position = [this, row](int column) {
            const auto* list = qobject_cast<const QComboBox*>(grid_->cellWidget(row, column));
            return static_cast<std::int16_t>(list != nullptr ? std::max(0, list->currentIndex()) : 0);
        };
        r.name = position(first + 1), r.stage = position(first + 2), r.output = position(first + 3);
        records.push_back(r);
    }
    return records;
}

void DataEntryWindow::SetRecords(const std::vector<CalRecord>& records)
{
    // Every row is emptied first; otherwise a shorter set of records would leave the tail of the
    // former one standing below it.
    for (int row = 0; row < grid_->rowCount(); ++row)
        grid_->SetRow(row, OutputRow{});
    // Records beyond the grid's rows are not shown: of 250 records, a grid of 200 rows takes the
    // first 200.
    const int rows = std::min(static_cast<int>(records.size()), grid_->rowCount());
    for (int row = 0; row < rows; ++row) {
        const CalRecord& r = records[static_cast<std::size_t>(row)];
        OutputRow values;
        values.time = Number(r.time), values.observed = Number(r.value), values.weight = Number(r.weight);
        values.lower = Number(r.lower), values.upper = Number(r.upper);
        values.kind = r.kind;
        // The names on offer depend on the kind, so the stored position is looked up in the list
        // for this record's kind. A position outside it, such as 3 in a list of three names,
        // leaves the name empty.
        const std::vector<std::string> names = grid_->Names(r.kind);
        values.name = r.name >= 0 && r.name < static_cast<int>(names.size()) ? names[static_cast<std::size_t>(r.name)]
                                                                             : std::string();
        values.stageIndex = r.stage, values.outputIndex = r.output;
        grid_->SetRow(row, values);
    }
}

bool DataEntryWindow::SaveCalFile(const std::filesystem::path& file, std::string& failure) const
{
    // The reason in why is worded to follow "it", which is how the message is put together here
    // and in OpenCalFile.
    if (std::string why; !WriteWholeFile(file, "a calibration data file", CalFileText(Records()), why)) {
        failure = "The file " + file.string() + " could not be written: it " + why;
        return false;
    }
    return true;
}

bool DataEntryWindow::OpenCalFile(const std::filesystem::path& file, std::string& failure)
{
    std::string why;
    // The size passed is 64 * 2^20 = 67,108,864; the braces give the shift the type
    // std::uintmax_t.
    const std::optional<std::string> text =
        ReadWholeFile(file, "a calibration data file", std::uintmax_t{64} << 20, why);
    if (!text) {
        failure = "The file " + file.string() + " could not be opened: it " + why;
        return false;
    }
    // The whole text is parsed before the grid is touched, so a file that cannot be read leaves
    // the rows as they were.
    const std::optional<std::vector<CalRecord>> records = ReadCalFileText(*text, file.string(), &failure);
    if (!records)
        return false;
    SetRecords(*records);
    return true;
}

bool DataEntryWindow::ImportDataFile(const std::filesystem::path& file, int row, std::string& failure)
{
    RegularFileStream in(file, "a data file");
    if (!in.IsOpen()) {
        failure = "The file " + file.string() + " could not be opened: it " + in.why();
        return false;
    }
    row = std::max(0, row);
    const std::vector<OutputRow> existing = grid_->Rows();
    // The pattern is a copy taken before any row is written. It supplies the kind, name, stage and
    // output that a data file does not carry: an import from row 3 copies them from row 2, and one
    // from row 0 uses that row's own.
    OutputRow pattern = row > 0 ? existing[static_cast<std::size_t>(row - 1)] : existing[0];
    std::string line;
    // The row is tested before getline, so no line is taken from the file once the grid is full.
    while (row < grid_->rowCount() && std::getline(in, line)) {
        // Files with CRLF line ends leave a '\r' on the line where the stream does not translate
        // them. It goes before the blank test, which would otherwise take a lone '\r' for content.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        // A blank line uses up no grid row, so the imported rows stay without gaps.
        if (line.find_first_not_of(" \t") == std::string::npos)
            continue;
        const std::array<double, 5> n = DataFileNumbers(line);
        pattern.time = Number(n[0]), pattern.observed = Number(n[1]), pattern.weight = Number(n[2]);
        pattern.lower = Number(n[3]), pattern.upper = Number(n[4]);
        // The row moves on here alone, after a line has been placed; rows below the last line keep
        // what they held.
        grid_->SetRow(row++, pattern);
    }
    return true;
}

void DataEntryWindow::fileCommand(int which)
{
    std::string failure;
    // Starts as true so that a cancelled file box, which returns an empty name, shows no warning.
    bool done = true;
    if (which == 0) {
        const QString file = QFileDialog::getOpenFileName(this, QStringLiteral("Open"), QString(),
                                                          QStringLiteral("Calibration data (*.cal)"));
        if (!file.isEmpty())
            done = OpenCalFile(file.toStdString(), failure);
    } else if (which == 1) {
        const QString file = QFileDialog::getSaveFileName(this, QStringLiteral("Save"), QString(),
                                                          QStringLiteral("Calibration data (*.cal)"));
        if (!file.isEmpty())
            done = SaveCalFile(file.toStdString(), failure);
    } else {
        const QString file = QFileDialog::getOpenFileName(this, QStringLiteral("Import"), QString(),
                                                          QStringLiteral("Data files (*.dat *.txt *.csv)"));
        // currentRow is -1 when the grid has no current cell, and the import then begins at row 0.
        if (!file.isEmpty())
            done = ImportDataFile(file.toStdString(), std::max(0, grid_->currentRow()), failure);
    }
    if (!done)
        QMessageBox::warning(this, windowTitle(), QString::fromStdString(failure));
}

}  // namespace velda::frontend::calibration
