#pragma once
// The process palette: a small floating tool window, "Processes", that offers
// the types of the catalogue as a tree of categories with each type's
// symbol. Pressing a type starts a drag that the flowsheet canvas takes as a
// new process of that type. A type whose unit module is not built is shown
// greyed as not available and cannot be dragged; availability is asked again
// every time the palette is shown, so modules that arrive later light up.

#include "works/process_types.h"

#include <QString>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <vector>

class QMimeData;
class QTreeWidget;
class QTreeWidgetItem;

namespace velda::frontend::ui {

// The data of a palette drag: the catalogue position of the chosen type, as text.
inline constexpr const char* kPaletteMimeType = "application/x-velda-process-type";

// The categories of the palette: the head type (whose presence in the
// catalogue makes the category), the caption and the types listed under it.
struct PaletteCategory {
    std::int16_t head = 0;
    const char* caption = "";
    std::vector<std::int16_t> types;
};
const std::vector<PaletteCategory>& PaletteCategories();

class PaletteWindow : public QWidget {
    Q_OBJECT
public:
    // available(position): the type at that catalogue position can be made now;
    // partnerAvailable: the partner plug-in answers (its settling tank is offered).
    PaletteWindow(const ProcessTypeCatalogue& catalogue, QString symbolsFolder, bool classicSymbols,
                  std::function<bool(int position)> available, bool partnerAvailable, QWidget* parent = nullptr);

    QTreeWidget* tree() const { return tree_; }
    // The catalogue position of the last type pressed (0: none yet).
    int chosen() const noexcept { return chosen_; }
    // The tree item of a type code (nullptr when the palette does not offer it).
    QTreeWidgetItem* itemOf(std::int16_t typeCode) const;
    // The drag data of a type's item: the first catalogue entry of its name; it
    // becomes the chosen type. nullptr for a category or a type not available.
    QMimeData* dragData(QTreeWidgetItem* item);
    // Asks the availability of every offered type again.
    void refreshAvailability();

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void build(const QString& symbolsFolder, bool classicSymbols, bool partnerAvailable);
    void startDrag(QTreeWidgetItem* item);

    const ProcessTypeCatalogue& catalogue_;
    std::function<bool(int)> available_;
    QTreeWidget* tree_ = nullptr;
    int chosen_ = 0;
};

}  // namespace velda::frontend::ui
