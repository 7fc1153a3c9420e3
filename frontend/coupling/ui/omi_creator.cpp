/*
 * Builds a modal dialog that gathers how a coupled run is derived from a base run, plus 23
 * conversion fractions, and writes the result to a composition file. CreateOmiFile reads the runs
 * of one works, hands them to the dialog and supplies callbacks for messages, help and writing.
 * The dialog knows neither database nor works: Composition() turns the controls into a value,
 * Accept() checks it and passes it to the write callback, which adds those two. A failed check or
 * write leaves the dialog open with its entries.
 */
#include "coupling/ui/omi_creator.h"

#include "shell/shell_context.h"
#include "shell/user_interface.h"
#include "shell/utilities.h"
#include "shell/works_database.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleValidator>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <SQLiteCpp/Statement.h>

namespace velda::frontend::ui {
namespace {

struct FractionBox {
    const char* label;
    double value;
};

// The position is the key, not the label: "SS" stands at 0 and at 5. The constructor cuts this
// table into frames by index and Composition() reads the boxes back by the same offsets, so moving
// a row changes which fraction it feeds. The first five defaults add up to 1 (0.36 + 0.04 + 0.56 +
// 0.04 + 0).
constexpr std::array<FractionBox, 23> kFractions{{
    {"SS", 0.36},
    {"SI", 0.04},
    {"XS", 0.56},
    {"XI", 0.04},
    {"SA", 0},
    {"SS", 1},
    {"SI", 1},
    {"SNS", 1},
    {"SNI", 1},
    {"SPS", 1},
    {"SPI", 1},
    {"XS", 0},
    {"XI", 0},
    {"XNS", 0},
    {"XNI", 0},
    {"XPS", 0},
    {"XPI", 0},
    {"sBOD:sdCOD", 0.68},
    {"pBOD:pdCOD", 0.68},
    {"deg COD", 0.9},
    {"sol BOD", 0.4},
    {"deg sol COD", 0.9},
    {"deg part COD", 0.9},
}};

// Text that does not parse as a number, an empty box included, counts as 0 and raises no error.
double ValueOf(const QLineEdit* box)
{
    bool ok = false;
    const double v = box->text().trimmed().toDouble(&ok);
    return ok ? v : 0.0;
}

}  // namespace

OmiCreatorDialog::OmiCreatorDialog(std::vector<OmiRun> runs, QWidget* parent) : QDialog(parent), runs_(std::move(runs))
{
    setWindowTitle(QStringLiteral("OMI Creator"));
    auto* layout = new QVBoxLayout(this);

    auto* creation = new QGroupBox(QStringLiteral("Run creation"), this);
    auto* creationLayout = new QVBoxLayout(creation);
    const char* captions[] = {"&Start of base run", "&End of base run", "End of base run, &retain operational schedule",
                              "&Use base run directly"};
    for (int i = 0; i < 4; ++i) {
        options_[static_cast<std::size_t>(i)] = new QRadioButton(QString::fromUtf8(captions[i]), creation);
        creationLayout->addWidget(options_[static_cast<std::size_t>(i)]);
        // A switch of radio buttons emits toggled twice, once for the button going off; only the
        // one going on acts. option_ is set before the refill because FillBaseRuns() filters by
        // it.
        connect(options_[static_cast<std::size_t>(i)], &QRadioButton::toggled, this, [this, i](bool on) {
            if (!on)
                return;
            option_ = i;
            FillBaseRuns();
        });
    }
    options_[3]->setVisible(false);
    layout->addWidget(creation);

    auto* form = new QFormLayout;
    baseRuns_ = new QComboBox(this);
    existingRuns_ = new QComboBox(this);
    useExisting_ = new QCheckBox(QStringLiteral("Overwrite existing run"), this);
    runName_ = new QLineEdit(this);
    form->addRow(QStringLiteral("&Base run"), baseRuns_);
    form->addRow(QStringLiteral("&Existing run"), existingRuns_);
    form->addRow(QString(), useExisting_);
    form->addRow(QStringLiteral("&New run name"), runName_);
    layout->addLayout(form);
    for (const OmiRun& run : runs_)
        existingRuns_->addItem(QString::fromStdString(run.name), run.id);
    existingRuns_->setEnabled(false);
    connect(useExisting_, &QCheckBox::toggled, existingRuns_, &QComboBox::setEnabled);
    // Connected before the list is first filled, so that the first selection already sets the two
    // end-of-run options. They need a finished base run: picking an unfinished one under option 0
    // greys them out until a finished one is picked.
    connect(baseRuns_, &QComboBox::currentIndexChanged, this, [this](int index) {
        const int id = baseRuns_->itemData(index).toInt();
        for (const OmiRun& run : runs_)
            if (run.id == id) {
                options_[1]->setEnabled(run.finished);
                options_[2]->setEnabled(run.finished);
            }
    });

    auto* conversions = new QGroupBox(QStringLiteral("Conversions"), this);
    auto* rows = new QHBoxLayout(conversions);
    const char* frames[] = {"COD", "True soluble fractions", "Apparent soluble fraction", "BOD convesions"};
    // Frame f holds the rows first[f] to first[f + 1] - 1, so frame 1 takes 5 to 10; the closing
    // 23 ends the last frame and must equal the table's size.
    const int first[] = {0, 5, 11, 17, 23};
    auto* validator = new QDoubleValidator(0.0, 1.0e9, 10, this);
    validator->setNotation(QDoubleValidator::StandardNotation);
    for (int f = 0; f < 4; ++f) {
        auto* frame = new QGroupBox(QString::fromUtf8(frames[f]), conversions);
        auto* boxes = new QFormLayout(frame);
        for (int i = first[f]; i < first[f + 1]; ++i) {
            auto* box = new QLineEdit(QString::number(kFractions[static_cast<std::size_t>(i)].value), frame);
            box->setValidator(validator);
            connect(box, &QLineEdit::editingFinished, box, [box] {
                if (box->text().trimmed().isEmpty())
                    box->setText(QStringLiteral("0"));
                // The colour only marks the box and changes no value: 1 stays white, 1.2 turns
                // red.
                box->setStyleSheet(ValueOf(box) > 1.0 ? QStringLiteral("background: red")
                                                      : QStringLiteral("background: white"));
            });
            fractions_[static_cast<std::size_t>(i)] = box;
            boxes->addRow(QString::fromUtf8(kFractions[static_cast<std::size_t>(i)].label), box);
        }
        rows->addWidget(frame);
    }
    layout->addWidget(conversions);

    auto* buttons = new QDialogButtonBox(this);
    ok_ = buttons->addButton(QStringLiteral("&OK"), QDialogButtonBox::AcceptRole);
    ok_->setDefault(true);
    buttons->addButton(QStringLiteral("&Cancel"), QDialogButtonBox::RejectRole);
    help_ = buttons->addButton(QStringLiteral("&Help"), QDialogButtonBox::HelpRole);
    connect(help_, &QPushButton::clicked, this, [this] {
        if (showHelp)
            showHelp(HelpTopic);
    });
    // OK closes the dialog only through Accept(); the button box's own accepted signal is not
    // connected, so a refused composition cannot close it.
    connect(ok_, &QPushButton::clicked, this, [this] { Accept(); });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);

    // Comes after the connections, since checking the button runs the toggled handler.
    options_[0]->setChecked(true);
    FillBaseRuns();
}

// Options 1 and 2 start from the end of the base run, so they list finished runs only. With run 4
// finished and run 5 not, option 0 offers both and option 1 just run 4. Each refill drops the
// earlier choice and returns to the first entry.
void OmiCreatorDialog::FillBaseRuns()
{
    baseRuns_->clear();
    for (const OmiRun& run : runs_)
        if (option_ == 0 || option_ == 3 || run.finished)
            baseRuns_->addItem(QString::fromStdString(run.name), run.id);
    if (baseRuns_->count() > 0)
        baseRuns_->setCurrentIndex(0);
}

OmiComposition OmiCreatorDialog::Composition() const
{
    OmiComposition c;
    // Filled from the list even when overwriting is not ticked; reuseExistingRun tells the two
    // cases apart.
    c.runId = existingRuns_->currentData().toInt();
    c.oldRunId = baseRuns_->currentData().toInt();
    c.startCondition = option_;
    if (option_ == 3) {
        // the base run is itself the coupled run
        c.startCondition = 0;
        // The order matters: the base id is copied before it is replaced by -1. Base run 12 gives
        // runId 12 and oldRunId -1.
        c.runId = c.oldRunId;
        c.oldRunId = -1;
    }
    c.reuseExistingRun = useExisting_->isChecked();
    c.runName = runName_->text().trimmed().toStdString();
    OmiFractions& f = c.fractions;
    for (std::size_t i = 0; i < 5; ++i)
        f.cod[i] = ValueOf(fractions_[i]);
    for (std::size_t i = 0; i < 6; ++i) {
        f.trueSoluble[i] = ValueOf(fractions_[5 + i]);
        f.apparentSoluble[i] = ValueOf(fractions_[11 + i]);
        f.bod[i] = ValueOf(fractions_[17 + i]);
    }
    return c;
}

// Distinct from QDialog::accept(), which is reached only after the check returned no message and
// the write callback, if one is set, returned true.
void OmiCreatorDialog::Accept()
{
    const OmiComposition c = Composition();
    const std::string message = CheckOmiComposition(c);
    if (!message.empty()) {
        if (showMessage)
            showMessage(message);
        return;
    }
    if (write && !write(c))
        return;  // cancelled or not written: the dialog stays
    accept();
}

void CreateOmiFile(ShellContext& shell, int worksId, QWidget* parent)
{
    std::vector<OmiRun> runs;
    std::filesystem::path database;
    if (shell.worksDatabase) {
        try {
            SQLite::Statement q(shell.worksDatabase->db(), "SELECT ID, Name, Finished FROM Run WHERE WorksID = ?");
            q.bind(1, worksId);
            while (q.executeStep())
                runs.push_back({q.getColumn(0).getInt(), q.getColumn(1).getString(), q.getColumn(2).getInt() != 0});
        } catch (const std::exception&) {
            // Rows read before the failure are dropped too, so a broken query ends in the same
            // message as a works without runs.
            runs.clear();
        }
        // Made absolute here, so that the path written later does not depend on the folder current
        // at that time.
        database = std::filesystem::absolute(shell.worksDatabase->db().getFilename());
    }
    auto tell = [&shell](const std::string& text) {
        MessageBoxRequest box;
        box.text = text;
        shell.ui.messageBox(box);
    };
    if (runs.empty()) {
        tell("no runs are available on which an OpenMI simulation can be based.");
        return;
    }
    OmiCreatorDialog dialog(std::move(runs), parent);
    dialog.showMessage = tell;
    dialog.showHelp = [&shell](int topic) { shell.utils.ShowHelp(topic); };
    // Captures locals by reference, which holds because exec() below returns only once the dialog
    // has closed. A cancelled file dialog yields an empty path and returns false without a
    // message.
    dialog.write = [&](const OmiComposition& chosen) {
        FileDialogRequest request;
        request.save = true;
        request.title = "OMI Files";
        request.filters = {{"OMI Files", "*.omi"}};
        request.fileName = "*.omi";
        request.promptOverwrite = true;
        const std::filesystem::path picked = shell.ui.fileDialog(request);
        if (picked.empty())
            return false;
        OmiComposition c = chosen;
        c.database = database;
        c.worksId = worksId;
        std::string why;
        if (!WriteOmiFile(OmiFileName(picked), c, shell.locations.programFolder, why)) {
            tell(why);
            return false;
        }
        return true;
    };
    dialog.exec();
}

}  // namespace velda::frontend::ui
