#pragma once
// The modal one-line question used for names and similar single values.

#include "shell/user_interface.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

namespace velda::frontend::ui {

class InputBox : public QDialog {
    Q_OBJECT
public:
    InputBox(const InputBoxRequest& request, QWidget* parent = nullptr);

    // Shows the box modally; the answer, or an empty text when cancelled.
    QString ask();

    QLineEdit* answerBox() const { return answer_; }
    QPushButton* okButton() const { return ok_; }
    QPushButton* cancelButton() const { return cancel_; }
    QLabel* promptLabel() const { return prompt_; }

private:
    QLabel* prompt_;
    QLineEdit* answer_;
    QPushButton* ok_;
    QPushButton* cancel_;
};

}  // namespace velda::frontend::ui
