// FlowsheetWindow: the menus of the three input kinds (influent, rainfall and
// gas), built by one routine from their captions, and their commands.

#include "flowsheet/menu_bar_rules.h"
#include "flowsheet/ui/flowsheet_canvas.h"
#include "flowsheet/ui/flowsheet_window.h"
#include "flowsheet/ui/menu_item_reasons.h"
#include "works/works_lifecycle.h"

#include <QAction>
#include <QMenu>

#include <array>
#include <string_view>

namespace velda::frontend::ui {

// What sets the menus of one input kind apart: their captions and names.
struct FlowsheetWindow::InputMenuText {
    int objectItem;                      // the Edit menu's item: 12, 14 or 15
    const char* caption;                 // the Edit menu's entry
    const char* name;                    // the menu's object name; its items add their index
    const char* inputName;               // the input submenu's
    // The position of a caption is also the command number sent to influentInput, except for the
    // last, which sends generateCommand.
    std::array<const char*, 5> inputs;   // 0 Name ... 4 Generate profile
    std::array<const char*, 9> entries;  // items 1-9
    // Gas sets 1040, which is 1000 plus its profile kind 40, the same numbering that
    // addGenerateKinds gives its entries.
    int generateCommand = 4;             // the command of entry 4 when it is no submenu
};

namespace {

using Text = std::array<const char*, 9>;
// The positions are fixed: buildInputMenu connects items 2, 3, 4, 6, 8 and 9 by number, so an
// entry may be reworded but not moved. A "-" becomes a separator and still takes a number.
constexpr Text kInfluentEntries = {"-", "Bring to &front", "Send to &back", "Rotate &picture", "-", "&Delete",
                                   "-", "&Show name",      "&Hide name"};

}  // namespace

// Fills one InputMenu from its texts. The texts are needed only during this call, since captions
// become QStrings and the command number is copied into the handler, so callers may pass a local.
void FlowsheetWindow::buildInputMenu(QMenu* edit, InputMenu& m, const InputMenuText& text)
{
    m.menu = edit->addMenu(QString::fromUtf8(text.caption));
    m.menu->menuAction()->setObjectName(QString::fromLatin1(text.name));
    // captionItem finds the Edit menu's item through this table, for example "mnuedit" with 12 for
    // the influent.
    objectItems_[text.objectItem] = m.menu->menuAction();
    m.input = m.menu->addMenu(QStringLiteral("&Input data"));
    m.input->menuAction()->setObjectName(QString::fromLatin1(text.inputName) + QStringLiteral("Menu"));
    // The caption switch knows the input submenu as the menu's item 0.
    m.input->setObjectName(QString::fromLatin1(text.name) + QStringLiteral("0"));
    m.items[0] = m.input->menuAction();
    for (int i = 0; i < 5; ++i) {
        QAction* item = m.input->addAction(QString::fromUtf8(text.inputs[static_cast<std::size_t>(i)]));
        item->setObjectName(QString::fromLatin1(text.inputName) + QString::number(i));
        m.inputItems[i] = item;
        // Entries 0 to 3 send their own number. Entry 4 sends 4 for influent and rainfall, until
        // addGenerateKinds replaces it, and 1040 for gas.
        const int command = i == 4 ? text.generateCommand : i;
        connect(item, &QAction::triggered, this, [this, command] { influentInput(command); });
    }
    for (int i = 1; i <= 9; ++i) {
        const char* caption = text.entries[static_cast<std::size_t>(i - 1)];
        QAction* item =
            std::string_view(caption) == "-" ? m.menu->addSeparator() : m.menu->addAction(QString::fromUtf8(caption));
        // Separators are named and stored like the other entries, so applyInputState can show or
        // hide them by the same index.
        item->setObjectName(QString::fromLatin1(text.name) + QString::number(i));
        m.items[i] = item;
    }
    // The input's icon is drawn, ordered and named as a unit's is.
    connect(m.items[2], &QAction::triggered, this, [this] { editor_.BringToFront(build_.selection().process); });
    // The selection is read at the click, so the handler acts on whichever input is selected then.
    connect(m.items[3], &QAction::triggered, this, [this] { editor_.SendToBack(build_.selection().process); });
    connect(m.items[4], &QAction::triggered, this,
            [this] { editor_.RotateProcessPicture(build_.selection().process); });
    connect(m.items[6], &QAction::triggered, this, [this] { editor_.DeleteCommand(); });
    connect(m.items[8], &QAction::triggered, this, [this] { editor_.ShowProcessName(); });
    connect(m.items[9], &QAction::triggered, this, [this] { editor_.HideProcessName(); });
    // Starts disabled; applyInputState enables it when the input is offered.
    objectItems_[text.objectItem]->setEnabled(false);
}

// Must follow buildInputMenu, because it replaces the plain entry 4 made there with a submenu that
// takes over its text, place and name.
void FlowsheetWindow::addGenerateKinds(InputMenu& m, const char* name,
                                       std::span<const std::pair<const char*, int>> kinds)
{
    // Generate profile opens the kinds' submenu and runs nothing itself; each
    // entry shows the New profile window for its profile kind (the command's
    // item is 1000 + the kind).
    QAction* entry = m.inputItems[4];
    auto* generate = new QMenu(entry->text(), m.input);
    generate->setObjectName(QString::fromLatin1(name));
    // Inserted before the old entry and only then is that entry removed, so the submenu lands in
    // the same place.
    m.input->insertMenu(entry, generate);
    // Copied before the delete below, since the name is needed afterwards for the new action.
    const QString entryName = entry->objectName();
    m.input->removeAction(entry);
    // Deleting the action also ends its connection, so command 4 is no longer sent from this menu.
    delete entry;
    // The stored pointer must move to the new action, because applyInputState and the code that
    // names the kinds go on using inputItems[4].
    m.inputItems[4] = generate->menuAction();
    m.inputItems[4]->setObjectName(entryName);
    for (const auto& [caption, units] : kinds) {
        QAction* item = generate->addAction(QString::fromUtf8(caption));
        // Kind 1 sends 1001 and kind 20 sends 1020, which keeps the kinds clear of the plain
        // commands 0 to 4.
        const int command = 1000 + units;
        connect(item, &QAction::triggered, this, [this, command] { influentInput(command); });
    }
}

void FlowsheetWindow::buildInfluentMenu(QMenu* edit)
{
    const InputMenuText text{
        12,
        "&Influent",
        "mnuEditInfluent",
        "mnuEditInfluentInput",
        {"&Name...", "&Connection...", "&Edit profile...", "&Select profile...", "&Generate profile"},
        kInfluentEntries,
        4};
    buildInputMenu(edit, influent_, text);
    // Import is item 5, beyond the five entries buildInputMenu makes, so it is added by hand. It
    // must be stored before addImportMenu runs, which hangs its submenu on it.
    QAction* import = influent_.input->addAction(QStringLiteral("&Import"));
    import->setObjectName(QStringLiteral("mnuEditInfluentInput5"));
    influent_.inputItems[5] = import;
    addImportMenu();
    // The influent's profile kinds; Gas and Rain belong to the other inputs and stay hidden.
    const std::pair<const char*, int> kinds[] = {{"&BOD ...", 1}, {"&COD ...", 2},     {"&Advanced ...", 0},
                                                 {"A&OX", 10},    {"&Industrial", 20}, {"A&DM", 30},
                                                 {"&Food", 50},   {"&Gas", 40},        {"&Rain", 3}};
    addGenerateKinds(influent_, "mnuGenerate", kinds);
    // Runs in step with the kinds above, one number for each in the same order: the fourth, AOX,
    // becomes mnuGenerate100. Adding or moving a kind means changing both lists.
    const int indexes[] = {1, 2, 3, 100, 200, 300, 350, 400, 500};
    const QList<QAction*> entries = influent_.inputItems[4]->menu()->actions();
    for (int k = 0; k < entries.size(); ++k) {
        entries[k]->setObjectName(QStringLiteral("mnuGenerate%1").arg(indexes[k]));
        // Only the last two, 400 and 500, fail this test, which hides Gas and Rain.
        entries[k]->setVisible(indexes[k] < 400);
    }
}

// Rainfall gets a submenu of two kinds, while gas keeps the plain Generate entry because it has a
// single kind to send.
void FlowsheetWindow::buildRainfallAndGasMenus(QMenu* edit)
{
    const InputMenuText rain{
        14,
        "&Rainfall",
        "mnuEditRain",
        "mnuEditRainInput",
        {"&Name ...", "&Connection ...", "&Edit profile ...", "&Select profile ...", "&Generate profile"},
        {"-", "Bring to &front", "Send to &back", "&Rotate picture", "-", "&Delete", "-", "&Show name", "&Hide name"},
        4};
    buildInputMenu(edit, rainfall_, rain);
    // Rain: a rainfall profile; Advanced: a full influent profile held in the influent layout.
    const std::pair<const char*, int> rainKinds[] = {{"&Rain ...", 3}, {"&Advanced ...", 0}};
    addGenerateKinds(rainfall_, "mnuRainInfluent", rainKinds);
    const QList<QAction*> rainEntries = rainfall_.inputItems[4]->menu()->actions();
    for (int k = 0; k < rainEntries.size(); ++k)
        rainEntries[k]->setObjectName(QStringLiteral("mnuRainInfluent%1").arg(k + 1));

    const InputMenuText gas{
        15,
        "&Gas",
        "mnuEditGas",
        "mnuEditGasInput",
        {"&Name ...", "&Connection ...", "&Edit profile ...", "&Select profile ...", "&Generate profile ..."},
        {"-", "Bring to &front", "Send to back", "&Rotate picture", "-", "&Delete", "-", "&Show name", "&Hide name"},
        1040};  // its Generate profile always makes a gas profile
    buildInputMenu(edit, gas_, gas);
}

void FlowsheetWindow::addImportMenu()
{
    // Import: sewer-model file sets made the input's profile.
    auto* importMenu = new QMenu(this);
    importMenu->setObjectName(QStringLiteral("mnuImport"));
    const char* importSets[] = {"&InfoWorks", "&HydroWorks QM", "&MURVELO"};
    for (int i = 0; i < 3; ++i) {
        QAction* item = importMenu->addAction(QString::fromLatin1(importSets[i]));
        item->setObjectName(QStringLiteral("mnuImport%1").arg(i));
        importItems_[i] = item;
        // The selection may have changed or gone by the time of the click, so it is tested here.
        // Process numbers run from 1 to count, and a deleted process or one that is no influent is
        // ignored. The command receives the process's own index, not its place in the list, and
        // the set number 0 to 2.
        connect(item, &QAction::triggered, this, [this, i] {
            const int p = build_.selection().process;
            const Flowsheet& fs = build_.flowsheet();
            if (!influentImportCommand || p < 1 || p > fs.processes.count() || fs.processes[p].deleted ||
                ObjectKindOf(fs.processes[p].typeCode) != ObjectKind::Influent)
                return;
            influentImportCommand(fs.processes[p].index, i);
        });
    }
    influent_.inputItems[5]->setMenu(importMenu);
}

void FlowsheetWindow::applyInputState(InputMenu& m, bool offered, const ObjectMenuState& state, bool rotate)
{
    m.menu->menuAction()->setEnabled(offered);
    Explained(m.menu->menuAction(), kSelectInputWhy);
    // The key of each stored item is its place in state.inputMenu: 0 is the input submenu and 1 to
    // 9 the entries, separators included.
    for (auto it = m.items.begin(); it != m.items.end(); ++it) {
        const MenuItemState& item = state.inputMenu[static_cast<std::size_t>(it.key())];
        it.value()->setVisible(item.visible);
        it.value()->setEnabled(item.enabled);
    }
    // Comes after the loop because it can only narrow what the table allowed: Rotate stays enabled
    // if both the table and the rotate flag agree.
    m.items[4]->setEnabled(m.items[4]->isEnabled() && rotate);
    // With no influentCommand to answer them, the five input entries are held back whatever the
    // state says.
    const bool answered = static_cast<bool>(influentCommand);
    m.inputItems[0]->setEnabled(answered);
    m.inputItems[1]->setEnabled(answered);
    m.inputItems[3]->setEnabled(answered && state.selectProfile.enabled);
    // The caption comes from the state on each pass, so it replaces the one the menu was built
    // with.
    m.inputItems[2]->setText(QString::fromStdString(state.editProfileCaption));
    Built(m.inputItems[2], answered && state.editProfile.enabled);
    Built(m.inputItems[4], answered && state.generateProfile.enabled);
    Explained(m.inputItems[2], state.editProfileWhy);
    Explained(m.inputItems[3], state.selectProfileWhy);
    Explained(m.inputItems[4], state.generateProfileWhy);
}

void FlowsheetWindow::applyInfluentState(const ObjectMenuState& state)
{
    applyInputState(influent_, state.influentItem, state, state.rotateInput);
    QAction* import = influent_.inputItems[5];
    // The default, which is overridden below when an import command is set.
    NotBuilt(import, QStringLiteral("Importing profiles is not available in this build"));
    // The sewer-model sets of Import, for a selected influent while something answers them.
    if (influentImportCommand) {
        const int p = build_.selection().process;
        const Flowsheet& fs = build_.flowsheet();
        // The same test as in the import handler, so the entries are offered on the same selection
        // that the handler accepts.
        const bool influent = p >= 1 && p <= fs.processes.count() && !fs.processes[p].deleted &&
                              ObjectKindOf(fs.processes[p].typeCode) == ObjectKind::Influent;
        Built(import, influent && state.importProfile.enabled);
        for (int i : {0, 1, 2})
            Built(importItems_[i], influent && state.importProfile.enabled);
    }
}

// Takes the input commands of all three kinds, which is why it accepts any input kind, unlike the
// import handler. With no command set or no valid input selected it returns without refreshing the
// menus.
void FlowsheetWindow::influentInput(int item)
{
    const int p = build_.selection().process;
    Flowsheet& fs = build_.flowsheet();
    if (!influentCommand || p < 1 || p > fs.processes.count() || fs.processes[p].deleted ||
        !IsInputKind(ObjectKindOf(fs.processes[p].typeCode)))
        return;
    FlowsheetProcess& process = fs.processes[p];
    // The command works on a copy of the name, so the works keeps the old one unless the change is
    // accepted below.
    std::string name = process.name;
    if (influentCommand(item, process.index, name)) {
        // A new name is taken only from command 0, and only if it differs, so confirming the same
        // name does not mark the works as changed.
        if (item == 0 && name != process.name) {
            process.name = name;
            build_.works().DataChanged = true;
            canvas_->updateProcess(p);
        } else if ((item >= 2 && item <= 4) || item >= 1000) {
            // Reached by the profile commands: 2 to 4, and 1000 and above such as 1040 for gas.
            // Command 1, the connection, sets neither flag here.
            editor_.runDataChanged = true;
        }
    }
    // Runs whether or not the command was accepted, so the menus reflect whatever it left behind.
    applyMenuState();
}

}  // namespace velda::frontend::ui
