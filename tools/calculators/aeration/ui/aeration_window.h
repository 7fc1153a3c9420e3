#pragma once
// The KLa calculator's window over AerationForm.

#include "aeration/aeration_form.h"

#include <QMainWindow>

#include <map>

class QLabel;
class QRadioButton;
class QPushButton;

namespace velda::calculators {

class BoxEdit;

class AerationWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit AerationWindow(QWidget* parent = nullptr);
    ~AerationWindow() override;

    AerationForm& form() { return form_; }
    BoxEdit* box(AerationBox b) const { return boxes_.at(b); }
    QRadioButton* airFlowOption() const { return airFlowOption_; }
    QRadioButton* klaOption() const { return klaOption_; }
    QPushButton* calculateButton() const { return calculate_; }
    QLabel* airFlowPanel() const { return airFlowPanel_; }
    QLabel* klaPanel() const { return klaPanel_; }
    QLabel* alphaPanel() const { return alphaPanel_; }

private:
    void chooseMode(AerationMode mode);
    void leaveBox(AerationBox b);
    void calculate();
    void showPanels();

    AerationForm form_;
    std::map<AerationBox, BoxEdit*> boxes_;
    QRadioButton* airFlowOption_ = nullptr;
    QRadioButton* klaOption_ = nullptr;
    QPushButton* calculate_ = nullptr;
    QLabel* airFlowPanel_ = nullptr;
    QLabel* klaPanel_ = nullptr;
    QLabel* alphaPanel_ = nullptr;
};

}  // namespace velda::calculators
