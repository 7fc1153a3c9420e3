// FlowsheetWindow: the menu-bar items that follow the works and the run (Edit
// Run, Audit and Maths options, the Options toggles, the Tools commands, the
// Window layout items), and the items that other subsystems fill through the
// command ports.

#include "flowsheet/ui/flowsheet_window.h"

#include "flowsheet/menu_bar_rules.h"
#include "flowsheet/ui/flowsheet_canvas.h"
#include "flowsheet/ui/menu_item_reasons.h"
#include "shell/menus/menu_tables.h"
#include "shell/shell_context.h"
#include "works/works_lifecycle.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

namespace velda::frontend::ui {

// Creates an entry in a menu and files it in barItems_ under its object name. applyBarState and
// the study connections look items up by that name, and captionItem matches it when captions are
// switched, so a name must be unique: a second insert under the same key replaces the first. The
// caption is read as UTF-8, with "&" marking the access key.
QAction* FlowsheetWindow::addBarItem(QMenu* menu, const QString& name, const char* caption)
{
    QAction* item = menu->addAction(QString::fromUtf8(caption));
    item->setObjectName(name);
    barItems_.insert(name, item);
    return item;
}

// The handlers test editMenuDispatch when the item is chosen, not when the menu is built, so the
// dispatcher may be assigned later. Without one, Notes falls back to the build's own notes
// command, while Run does nothing.
void FlowsheetWindow::addNotesAndRunItems(QMenu* edit)
{
    QAction* notes = addBarItem(edit, QStringLiteral("mnuedit6"), "&Notes");
    connect(notes, &QAction::triggered, this, [this] {
        if (editMenuDispatch)
            editMenuDispatch(edit_item::Notes);
        else
            build_.EditWorksNotes();
    });
    edit->addSeparator();
    QAction* run = addBarItem(edit, QStringLiteral("mnuedit8"), "&Run");
    // Run stays disabled until applyBarState enables it from state.editRun and attaches the
    // matching reason.
    run->setEnabled(false);
    connect(run, &QAction::triggered, this, [this] {
        if (editMenuDispatch)
            editMenuDispatch(edit_item::Run);
    });
    edit->addSeparator();
}

// Audit has no fallback: without a dispatcher a click does nothing. Its enabled state is not among
// those applyBarState sets, so it keeps the one it is created with.
void FlowsheetWindow::addAuditItem(QMenu* edit)
{
    QAction* audit = addBarItem(edit, QStringLiteral("mnuedit17"), "&Audit");
    connect(audit, &QAction::triggered, this, [this] {
        if (editMenuDispatch)
            editMenuDispatch(edit_item::Audit);
    });
}

// The edit_item number serves twice: it ends the object name and it is what the dispatcher
// receives. applyBarState finds these items by the literal names mnuedit19, mnuedit100,
// mnuedit200, mnuedit300 and mnuedit350, so a changed constant needs the same change there.
void FlowsheetWindow::addEditTailItems(QMenu* edit)
{
    const std::pair<int, const char*> items[] = {{edit_item::MathsOptions, "&Maths options"},
                                                 {edit_item::ComponentNames, "Componen&t names"},
                                                 {edit_item::ComponentProperties, "Component &properties"},
                                                 {edit_item::Influents, "&Influents"},
                                                 {edit_item::MvaFiles, "&MVA files"}};
    for (const auto& [index, caption] : items) {
        QAction* item = addBarItem(edit, QStringLiteral("mnuedit%1").arg(index), caption);
        // These entries depend on the works or the run, so they start disabled and applyBarState
        // releases them.
        item->setEnabled(false);
        // A plain int copy goes into the handler, because a structured binding cannot be captured
        // before C++20 and the loop variable is gone by the time the item is clicked.
        const int i = index;
        connect(item, &QAction::triggered, this, [this, i] {
            if (editMenuDispatch)
                editMenuDispatch(i);
        });
    }
    edit->addSeparator();
    // Made apart from the list because it follows the separator and is not disabled here.
    // applyBarState ties it to an open works once the editProcessNames port is filled.
    QAction* names = addBarItem(edit, QStringLiteral("mnuedit500"), "Edit p&rocess names");
    connect(names, &QAction::triggered, this, [this] {
        if (editMenuDispatch)
            editMenuDispatch(edit_item::ProcessNames);
    });
}

// "&Ambient", a top-level command, and the menu "&Utilities", whose entry opens
// the tariffs (a bar item that opened a window at a touch surprised whoever
// only meant to look at the menus): hidden until a works is open.
void FlowsheetWindow::addWorksDataItems()
{
    // The slot is a pointer to a member of CommandPorts, not the callable itself, so each click
    // reads whatever the ports hold at that moment. Both tests are needed: the ports object may be
    // absent, or present with this slot empty.
    const auto top = [this](const char* name, const char* caption, auto slot) {
        QAction* item = menuBar_->addAction(QString::fromUtf8(caption));
        item->setObjectName(QString::fromLatin1(name));
        item->setVisible(false);
        barItems_.insert(item->objectName(), item);
        connect(item, &QAction::triggered, this, [this, slot] {
            if (commandPorts != nullptr && commandPorts->*slot)
                (commandPorts->*slot)();
        });
    };
    top("mnuEditAmbient", "&Ambient", &CommandPorts::editAmbient);
    QMenu* utilities = menuBar_->addMenu(QStringLiteral("&Utilities"));
    // A menu is shown or hidden through its menuAction, so that action is the one named and
    // hidden. It is entered in barItems_ by hand because addBarItem makes entries inside a menu,
    // not the menu's own title.
    QAction* bar = utilities->menuAction();
    bar->setObjectName(QStringLiteral("mnuElectrityCosts"));
    bar->setVisible(false);
    barItems_.insert(bar->objectName(), bar);
    QAction* charges = addBarItem(utilities, QStringLiteral("mnuElectrityCostsEdit"), "&Electricity Charges...");
    connect(charges, &QAction::triggered, this, [this] {
        if (commandPorts != nullptr && commandPorts->editUtilities)
            commandPorts->editUtilities();
    });
}

// Builds the Options menu after the works data items, which puts Ambient and Utilities before it
// in the bar. Two signals are used on purpose: triggered comes from the user's choice, while
// toggled also comes when code changes the check mark. Handlers that must follow programmatic
// changes therefore use toggled.
void FlowsheetWindow::buildOptionsMenu()
{
    addWorksDataItems();
    QMenu* options = menuBar_->addMenu(QStringLiteral("&Options"));
    options->menuAction()->setObjectName(QStringLiteral("mnuOptionsMenu"));
    // The toggles that the shared dispatcher stores: the check mark is inverted first.
    const auto toggle = [this](QMenu* menu, int index, const char* caption, bool checked) {
        // The option number ends the name and is also the dispatched index. applyBarState asks for
        // mnuOption2, mnuOption3, mnuOption7 and mnuOption60 by literal name, so the option_item
        // values must keep matching those.
        QAction* item = addBarItem(menu, QStringLiteral("mnuOption%1").arg(index), caption);
        item->setCheckable(true);
        item->setChecked(checked);
        // Qt flips the check mark before it emits triggered, so "now" is the new state. The
        // setChecked calls in applyBarState do not emit triggered and so do not come back through
        // the dispatcher.
        connect(item, &QAction::triggered, this, [this, index](bool now) {
            if (optionsMenuDispatch)
                optionsMenuDispatch(index, now);
        });
        return item;
    };
    QAction* editNew = addBarItem(options, QStringLiteral("mnuOption1"), "Edit new &process");
    editNew->setCheckable(true);
    editNew->setChecked(shell_.state.editNewProcess);
    // This option bypasses the dispatcher and writes the shared state directly.
    connect(editNew, &QAction::toggled, this, [this](bool checked) { shell_.state.editNewProcess = checked; });
    QAction* tips = toggle(options, option_item::PopupTips, "Popup &tips", shell_.state.popupTips);
    // A second connection beside the dispatcher's. Because it listens to toggled, the canvas also
    // follows when applyBarState changes the check mark from the stored setting.
    connect(tips, &QAction::toggled, this, [this](bool checked) { canvas_->setPopupTips(checked); });
    // processResults is a number in the shared state; any value but zero shows as checked.
    toggle(options, option_item::ProcessResults, "Process &results", shell_.state.processResults != 0);
    options->addSeparator();
    QMenu* links = options->addMenu(QStringLiteral("L&inks style"));
    QMenu* defaultThickness = links->addMenu(QStringLiteral("&Line thickness "));
    defaultThickness->menuAction()->setVisible(false);
    links->addAction(QStringLiteral("&Colour..."), this, [this] { editor_.ChooseDefaultColour(); });
    options->addSeparator();
    toggle(options, option_item::Audit, "&Audit", shell_.state.auditEnabled);
    legendOption_ = addBarItem(options, QStringLiteral("mnuOption8"), "&Legend");
    legendOption_->setCheckable(true);
    // With a dispatcher the choice goes there alone; without one the window shows or hides the
    // legend itself.
    connect(legendOption_, &QAction::triggered, this, [this](bool checked) {
        if (optionsMenuDispatch)
            optionsMenuDispatch(option_item::Legend, checked);
        else
            ShowLegend(checked, false);
    });
    namesOption_ = addBarItem(options, QStringLiteral("mnuOption9"), "&Show names");
    namesOption_->setCheckable(true);
    connect(namesOption_, &QAction::triggered, this, [this](bool checked) {
        if (optionsMenuDispatch)
            optionsMenuDispatch(option_item::ShowNames, checked);
        else if (checked)
            build_.ShowProcessNames();
        else
            build_.HideProcessNames();
        // Set after all three branches, so the flowsheet counts as changed even when the
        // dispatcher handled the names.
        build_.works().FlowsheetChanged = true;
    });
    options->addSeparator();
    QAction* buildView = addBarItem(options, QStringLiteral("mnuOption30"), "&Build");
    buildView->setCheckable(true);
    // Listens to toggled so that editor_.buildOption stays equal to the check mark even when code,
    // not the user, changes it.
    connect(buildView, &QAction::toggled, this, [this](bool checked) {
        editor_.buildOption = checked;
        // Build view edits the works: no run's Sankey view stays on it.
        if (checked)
            editor_.ClearSankey();
    });
    QAction* diagnostics = addBarItem(options, QStringLiteral("mnuOption40"), "&Diagnostics");
    // Diagnostics is a plain command with no check mark, so the checked argument is a fixed false.
    connect(diagnostics, &QAction::triggered, this, [this] {
        if (optionsMenuDispatch)
            optionsMenuDispatch(option_item::Diagnostics, false);
    });
    options->addSeparator();
    // Enable maths starts unchecked, and its check mark is itself the fact that applyBarState
    // reads as mathsEnabled. Qt emits toggled before triggered, so the bar is refreshed before the
    // dispatcher hears of the choice. applyBarState does not set this mark, so the refresh cannot
    // call itself again.
    QAction* maths = toggle(options, option_item::EnableMaths, "Enable m&aths", false);
    connect(maths, &QAction::toggled, this, [this] { applyBarState(); });
    toggle(options, option_item::EnableDefaultStart, "Enable &default start", shell_.settings().defaultRun);
}

// Creates the three studies in one loop, then connects each by looking it up in barItems_ under
// the same name. A name changed in the list must be changed in its lookup here and in
// applyBarState too.
void FlowsheetWindow::addStudyItems(QMenu* tools)
{
    const std::pair<const char*, const char*> studies[] = {{"mnuSensitivity", "&Sensitivity ..."},
                                                           {"mnuCalibration", "&Calibration ..."},
                                                           {"mnuOptimise", "&Optimise ..."}};
    for (const auto& [name, caption] : studies) {
        QAction* item = addBarItem(tools, QString::fromLatin1(name), caption);
        // The studies wait for applyBarState, which enables them when their port is filled and
        // state.studies allows it.
        item->setEnabled(false);
    }
    connect(barItems_.value(QStringLiteral("mnuSensitivity")), &QAction::triggered, this, [this] {
        if (commandPorts && commandPorts->sensitivity)
            commandPorts->sensitivity();
    });
    connect(barItems_.value(QStringLiteral("mnuCalibration")), &QAction::triggered, this, [this] {
        if (commandPorts && commandPorts->calibration)
            commandPorts->calibration();
    });
    connect(barItems_.value(QStringLiteral("mnuOptimise")), &QAction::triggered, this, [this] {
        if (commandPorts && commandPorts->optimise)
            commandPorts->optimise();
    });
    tools->addSeparator();
    QMenu* batch = tools->addMenu(QStringLiteral("Batch"));
    batch->menuAction()->setObjectName(QStringLiteral("mnuToolBatch"));
    QAction* edit = addBarItem(batch, QStringLiteral("mnuToolBatchEdit"), "Edit ...");
    connect(edit, &QAction::triggered, this, [this] {
        if (commandPorts && commandPorts->editBatch)
            commandPorts->editBatch();
    });
    QAction* run = addBarItem(batch, QStringLiteral("mnuToolBatchRun"), "Run");
    // Batch Run goes to the window's own batchRunCommand, while Edit goes through the ports.
    // applyBarState governs only Edit, so Run stays enabled and does nothing while its command is
    // unset.
    connect(run, &QAction::triggered, this, [this] {
        if (batchRunCommand)
            batchRunCommand();
    });
    tools->addSeparator();
}

// Wizard, PFS and OMI are answered by the command ports, Calculator by a callback of the window.
// Each handler checks its target at the click, so an unanswered command is silently ignored.
void FlowsheetWindow::addToolCommands(QMenu* tools)
{
    tools->addSeparator();
    QAction* wizard = addBarItem(tools, QStringLiteral("mnuWizard"), "&Wizard");
    connect(wizard, &QAction::triggered, this, [this] {
        if (commandPorts && commandPorts->wizard)
            commandPorts->wizard();
    });
    QAction* calc = addBarItem(tools, QStringLiteral("mnuCalc"), "&Calculator");
    connect(calc, &QAction::triggered, this, [this] {
        if (calculatorCommand)
            calculatorCommand();
    });
    tools->addSeparator();
    QAction* pfs = addBarItem(tools, QStringLiteral("mnuPFS"), "Create &PFS file ...");
    // The PFS file follows the same rule as the studies in applyBarState, so it starts disabled
    // like them; the OMI file has no such condition.
    pfs->setEnabled(false);
    connect(pfs, &QAction::triggered, this, [this] {
        if (commandPorts && commandPorts->writePfsFile)
            commandPorts->writePfsFile();
    });
    QAction* omi = addBarItem(tools, QStringLiteral("mnuOMI"), "Create &OMI file ...");
    connect(omi, &QAction::triggered, this, [this] {
        if (commandPorts && commandPorts->createOmiFile)
            commandPorts->createOmiFile();
    });
}

void FlowsheetWindow::addAddDataItem(QMenu* tools)
{
    tools->addSeparator();
    QAction* addData = addBarItem(tools, QStringLiteral("mnuAddData"), "&Add data");  // never offered
    addData->setEnabled(false);
    // applyBarState does not touch this item, so the reason is attached once, here, where the item
    // is disabled.
    Explained(addData, kAddDataWhy);
    tools->addSeparator();
}

// Cascade and Arrange icons go through windowMenuDispatch, but the two Tile entries call
// tileWindows with 1 for horizontal and 2 for vertical. Tile itself opens a submenu, so the name
// mnuWindow2 goes on its menu action and is not entered in barItems_.
void FlowsheetWindow::addWindowItems(QMenu* window)
{
    QAction* cascade = addBarItem(window, QStringLiteral("mnuWindow1"), "&Cascade");
    connect(cascade, &QAction::triggered, this, [this] {
        if (windowMenuDispatch)
            windowMenuDispatch(window_item::Cascade);
    });
    QMenu* tile = window->addMenu(QStringLiteral("&Tile"));
    tile->menuAction()->setObjectName(QStringLiteral("mnuWindow2"));
    for (int index : {1, 2}) {
        QAction* item =
            addBarItem(tile, QStringLiteral("mnuWindowTile%1").arg(index), index == 1 ? "&Horizontal" : "&Vertical");
        connect(item, &QAction::triggered, this, [this, index] {
            if (tileWindows)
                tileWindows(index);
        });
    }
    QAction* arrange = addBarItem(window, QStringLiteral("mnuWindow3"), "&Arrange icons");
    connect(arrange, &QAction::triggered, this, [this] {
        if (windowMenuDispatch)
            windowMenuDispatch(window_item::ArrangeIcons);
    });
    window->addSeparator();
}

// Must run after the Edit, Tools and Window menus are in the bar and before their captions are
// translated, because it finds them by their exact English text, "&" included. A menu whose title
// does not match keeps the name it had.
void FlowsheetWindow::addHelpMenuAndNames()
{
    QMenu* help = menuBar_->addMenu(QStringLiteral("&Help"));
    help->menuAction()->setObjectName(QStringLiteral("mnuHelpMenu"));
    const std::pair<int, const char*> items[] = {
        {1, "&Contents"}, {2, "&Search..."}, {3, "&How to use Help"}, {4, "-"}, {5, "&About Velda..."}};
    for (const auto& [index, caption] : items) {
        // Entry 4 is the separator and still uses up its number, so About is mnuHelp5 and
        // dispatches 5, not 4.
        if (index == 4) {
            help->addSeparator();
            continue;
        }
        QAction* item = addBarItem(help, QStringLiteral("mnuHelp%1").arg(index), caption);
        const int i = index;
        connect(item, &QAction::triggered, this, [this, i] {
            if (helpMenuDispatch)
                helpMenuDispatch(i);
        });
    }
    // The top-level menus and the submenus by the names the language switch uses.
    const std::pair<const char*, const char*> titles[] = {
        {"&Edit", "mnuEditMenu"}, {"&Tools", "mnuToolS"}, {"&Window", "mnuWindowMenu"}};
    for (QAction* top : menuBar_->actions())
        for (const auto& [title, name] : titles)
            if (top->text() == QString::fromLatin1(title))
                top->setObjectName(QString::fromLatin1(name));
    // Without a process item 1 the lookup gives null and nothing is named.
    if (QAction* input = processItems_.value(1))
        input->setObjectName(QStringLiteral("mnueditProcess1"));
}

// Finds the menu action for a caption given as a control name and an index; a negative index means
// the name stands alone. For example "mnuHelp" with 5 looks for "mnuHelp5", and "mnuEditInfluent"
// with 0 for "mnuEditInfluent0". The result is null when nothing matches.
QAction* FlowsheetWindow::captionItem(std::string_view control, int index) const
{
    const QString name = QString::fromUtf8(control.data(), static_cast<qsizetype>(control.size())) +
                         (index >= 0 ? QString::number(index) : QString());
    // The zoom submenu keeps its own name; the switch knows it as Window item 6.
    const QString alias = name == QLatin1String("mnuWindow6") ? QStringLiteral("mnuZoom") : name;
    // Searches depth first and stops at the first match. It is a std::function because the lambda
    // calls itself for submenus. A submenu can match by its action's name or by the QMenu's own
    // name; either way its action is returned, since that carries the caption.
    std::function<QAction*(const QList<QAction*>&)> find = [&](const QList<QAction*>& actions) -> QAction* {
        for (QAction* action : actions) {
            if (action->objectName() == name || action->objectName() == alias)
                return action;
            if (action->menu() != nullptr) {
                if (action->menu()->objectName() == name)
                    return action;
                if (QAction* inner = find(action->menu()->actions()))
                    return inner;
            }
        }
        return nullptr;
    };
    // The Edit menu's object submenus (10 Stream to 15 Gas), the stream's input submenu
    // and the Fonts submenu carry names of their own; the switch knows them by item.
    QAction* item = nullptr;
    // These tables are asked before the search because their items do not bear the name the switch
    // uses: "mnuedit" with 12 gives the Influent menu, whose action is named mnuEditInfluent.
    if (control == "mnuedit" && objectItems_.contains(index))
        item = objectItems_.value(index);
    else if (control == "mnuEditLink" && index == 0)
        item = streamItems_.value(0);
    else if (control == "mnuTool" && index == 1 && fontsMenu_ != nullptr)
        item = fontsMenu_->menuAction();
    else if (control == "mnuFonts" && (index == 1 || index == 2))
        item = index == 1 ? fontLegend_ : fontLabel_;
    // The search also runs when a special case gave null, so an unfilled table entry still gets a
    // second chance by name.
    if (item == nullptr)
        item = find(menuBar_->actions());
    return item;
}

// Changes only the visible text. The object name stays, so the same item can be found again for
// the next language; false tells the caller that no item answers to this name.
bool FlowsheetWindow::setMenuCaption(std::string_view control, int index, const std::string& caption)
{
    QAction* item = captionItem(control, index);
    if (item == nullptr)
        return false;
    item->setText(QString::fromStdString(caption));
    return true;
}

// Gathers the facts from the works, the shell state and the editor, lets MenuBarStateOf decide,
// and writes the result onto the items. Several items are used below without a null check, so the
// whole bar must be built before this runs with a non-empty barItems_.
void FlowsheetWindow::applyBarState()
{
    // Before the bar is built there is nothing to update, so an early call returns here.
    if (barItems_.isEmpty())
        return;
    MenuBarFacts facts;
    // An ID above zero means that a works is open, and the run below is judged the same way.
    facts.worksOpen = build_.works().ID > 0;
    facts.runOpen = shell_.state.currentRunId > 0;
    facts.runFinished = editor_.runFinished;
    if (QAction* maths = barItem(QStringLiteral("mnuOption60")))
        facts.mathsEnabled = maths->isChecked();
    const MenuBarState state = MenuBarStateOf(facts);
    // The check marks of the settings that start-up and the main window may have changed.
    barItem(QStringLiteral("mnuOption2"))->setChecked(shell_.state.popupTips);
    barItem(QStringLiteral("mnuOption3"))->setChecked(shell_.state.processResults != 0);
    barItem(QStringLiteral("mnuOption7"))->setChecked(shell_.state.auditEnabled);
    // The build view of a finished run would edit the works its results were made on.
    QAction* buildView = barItem(QStringLiteral("mnuOption30"));
    buildView->setEnabled(!editor_.FinishedRunOpen());
    Explained(buildView, kFinishedRunReadOnly);
    QAction* editRun = barItem(QStringLiteral("mnuedit8"));
    editRun->setEnabled(state.editRun);
    Explained(editRun, state.editRunWhy);
    QAction* maths = barItem(QStringLiteral("mnuedit19"));
    maths->setEnabled(state.mathsOptions);
    Explained(maths, state.mathsOptionsWhy);
    // A command whose slot is empty stays disabled with the reason the window was given;
    // one that is wired and disabled says why the works or the run hold it back.
    const auto offer = [this](const char* name, bool filled, bool enabled, const std::string& why = {}) {
        // An item with an unfilled slot is left as it was, including any reason already given to
        // it. A name that finds no item is skipped.
        if (QAction* item = barItem(QString::fromLatin1(name)); item != nullptr && filled) {
            item->setEnabled(enabled);
            Explained(item, why);
        }
    };
    // Stands in when no ports are set, so the code below can read p without a null check. It must
    // live as long as p, which refers to it.
    const CommandPorts none;
    const CommandPorts& p = commandPorts != nullptr ? *commandPorts : none;
    offer("mnuedit100", static_cast<bool>(p.editComponentNames), state.componentItems, state.componentItemsWhy);
    offer("mnuedit200", static_cast<bool>(p.editComponentProperties), state.componentItems, state.componentItemsWhy);
    offer("mnuedit300", static_cast<bool>(p.showInfluentList), state.worksItems, state.worksItemsWhy);
    // Needs both an open works and editor_.mvaFiles. The reason follows the first condition that
    // fails: with no works it is worksItemsWhy, and with a works but no measured files it is the
    // stream monitor text.
    offer("mnuedit350", static_cast<bool>(p.showMVALocations), state.worksItems && editor_.mvaFiles,
          state.worksItems ? std::string("The works has no stream monitor, which reads measured data files.")
                           : state.worksItemsWhy);
    offer("mnuedit500", static_cast<bool>(p.editProcessNames), state.worksItems, state.worksItemsWhy);
    offer("mnuSensitivity", static_cast<bool>(p.sensitivity), state.studies, state.studiesWhy);
    offer("mnuCalibration", static_cast<bool>(p.calibration), state.studies, state.studiesWhy);
    offer("mnuOptimise", static_cast<bool>(p.optimise), state.studies, state.studiesWhy);
    offer("mnuPFS", static_cast<bool>(p.writePfsFile), state.studies, state.studiesWhy);
    // OMI, Wizard and the batch editor depend on neither works nor run: a filled port is enough,
    // and no reason is given.
    offer("mnuOMI", static_cast<bool>(p.createOmiFile), true);
    offer("mnuWizard", static_cast<bool>(p.wizard), true);
    offer("mnuToolBatchEdit", static_cast<bool>(p.editBatch), true);
    // The results views of a finished run, answered by the window's own commands or by the ports.
    const bool results = state.runResults && (!massBalanceOffered || massBalanceOffered());
    // An unset massBalanceOffered counts as yes, so results then rests on runResults alone. If the
    // run has results but the callback says no, the item is held back with "no stream results to
    // balance"; if the run has none, runResultsWhy is given instead.
    if (massBalance_ != nullptr) {
        if (massBalanceCommand || p.massBalance) {
            Built(massBalance_, results);
            Explained(massBalance_, state.runResults ? "There are no stream results to balance." : state.runResultsWhy);
        } else
            NotBuilt(massBalance_, QStringLiteral("The mass balance of stream results is not available in this build"));
    }
    // Uses the same results value as the mass balance, so massBalanceOffered also decides whether
    // the Sankey menu is offered.
    if (sankeyMenu_ != nullptr) {
        if (sankeyCommand || p.sankeyDiagram) {
            Built(sankeyMenu_->menuAction(), results);
            Explained(sankeyMenu_->menuAction(),
                      state.runResults ? "There are no stream results to draw." : state.runResultsWhy);
        } else
            NotBuilt(sankeyMenu_->menuAction(),
                     QStringLiteral("The Sankey drawing of stream results is not available in this build"));
    }
    // These two top-level entries are hidden, not greyed, unless a works is open and their port is
    // filled.
    barItem(QStringLiteral("mnuEditAmbient"))->setVisible(facts.worksOpen && static_cast<bool>(p.editAmbient));
    barItem(QStringLiteral("mnuElectrityCosts"))->setVisible(facts.worksOpen && static_cast<bool>(p.editUtilities));
}

}  // namespace velda::frontend::ui
