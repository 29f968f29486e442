#pragma once

#include "postal/PostcodeEntry.h"
#include "postal/PostcodeTable.h"

#include <QDialog>
#include <QList>

#include <functional>

class QLineEdit;
class QTreeWidget;
class QLabel;

namespace sorano {

// The postal-code search: a search box (a postal code, or address words) over the list of
// what it finds. Enter or a double-click takes the selected row, Escape closes without one.
class PostcodeSearchWindow : public QDialog {
    Q_OBJECT

public:
    // Called with the row taken; the window closes when it returns true.
    using Take = std::function<bool(const PostcodeEntry& entry)>;

    PostcodeSearchWindow(PostcodeTable table, Take take, QWidget* parent = nullptr);

    // Searches for `typed` and puts it in the search box.
    void setQuery(const QString& typed);
    QLineEdit* searchBox() const { return search_; }
    QTreeWidget* list() const { return list_; }

    // The most rows shown at once.
    static constexpr qsizetype MaxRows = 1000;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void refresh();
    void takeCurrent();

    PostcodeTable table_;
    Take take_;
    QLineEdit* search_;
    QTreeWidget* list_;
    QLabel* status_;
    QList<PostcodeEntry> shown_;
};

} // namespace sorano
