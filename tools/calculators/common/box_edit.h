#pragma once
// A text box of the calculators: selects its whole text when entered, and tells
// when it is left so that its value is checked there.

#include <QLineEdit>

namespace velda::calculators {

class BoxEdit : public QLineEdit {
    Q_OBJECT
public:
    using QLineEdit::QLineEdit;

signals:
    void left();

protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
};

// A message with an OK button and no icon.
void ShowCalculatorMessage(QWidget* parent, const std::string& text, const std::string& title);

}  // namespace velda::calculators
