#pragma once
// The program's help window: the local help pages in a text browser of its own,
// with Contents and Back, and a Search field that lists the pages holding every
// word typed (shell/help_search.h), each a link to its page.

#include <QDialog>

#include <filesystem>

class QLineEdit;
class QTextBrowser;

namespace velda::frontend::ui {

class HelpWindow : public QDialog {
    Q_OBJECT
public:
    explicit HelpWindow(QWidget* owner);

    // Shows the page, in front; false when it shows nothing. Its folder is the one searched.
    bool showPage(const std::filesystem::path& page);
    // Shows the pages of the folder that hold the words (none: every page), in
    // front, the Search field holding the words and the keys.
    void showSearch(const std::filesystem::path& folder, const QString& words);

    QTextBrowser* browser() const noexcept { return browser_; }
    QLineEdit* searchField() const noexcept { return search_; }

private:
    void search();
    void bringToFront();

    QTextBrowser* browser_;
    QLineEdit* search_;
    std::filesystem::path folder_;
};

}  // namespace velda::frontend::ui
