#pragma once
// The pieces that the option dialogs of the sewer-model conversions share.

#include "results/streams/ui/sewer_exchange_commands.h"

#include <QString>

#include <functional>

class QDialog;
class QDialogButtonBox;
class QLineEdit;
class QWidget;

namespace velda::frontend::sewer_ui {

// Digits and at most one point.
inline const QString kNumberCharacters = QStringLiteral("[0-9]*\\.?[0-9]*");

// A box that takes only the characters the pattern allows and selects its
// whole text when it gets the focus; leaving it calls back.
QLineEdit* FilteredBox(const QString& text, const QString& pattern, QWidget* parent, std::function<void()> left);

// A box's number; an empty box reads as 0.
double Read(const QLineEdit* box);

// Holds a box within 0 and 1 as it is left, saying why it changed ("0.0", "1.0").
void HoldWithinOne(QLineEdit* box, const SewerDialogWarning& warn, const char* belowZero, const char* aboveOne);

// At most three decimals, without trailing zeros or a point standing alone.
QString ThreeDecimals(const QString& text, bool leadingZero);

// A warning box over the dialog.
SewerDialogWarning BoxWarning(QWidget* dialog);

// OK and Cancel, accepting and rejecting the dialog.
QDialogButtonBox* OkButton(QDialog* dialog);

}  // namespace velda::frontend::sewer_ui
