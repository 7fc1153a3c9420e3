#pragma once
// The dissolved-oxygen saturation calculator's window over OxsatForm.

#include "oxsat/oxsat_form.h"

#include <QMainWindow>

#include <map>

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace velda::calculators {

class BoxEdit;

class OxsatWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit OxsatWindow(QWidget* parent = nullptr);
    ~OxsatWindow() override;

    OxsatForm& form() { return form_; }
    BoxEdit* box(OxsatBox b) const { return boxes_.at(b); }
    QRadioButton* mglOption() const { return mgl_; }
    QRadioButton* pptOption() const { return ppt_; }
    QPushButton* calculateButton() const { return calculate_; }
    QLineEdit* resultBox() const { return result_; }
    QLabel* problemLabel() const { return problem_; }

private:
    void leaveBox(OxsatBox b);
    void chooseMgl(bool mgl);
    void readTexts();
    void showTexts();

    OxsatForm form_;
    std::map<OxsatBox, BoxEdit*> boxes_;
    QRadioButton* mgl_ = nullptr;
    QRadioButton* ppt_ = nullptr;
    QPushButton* calculate_ = nullptr;
    QLineEdit* result_ = nullptr;
    QLabel* problem_ = nullptr;
};

}  // namespace velda::calculators
