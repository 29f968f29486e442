/*
 * Runs a postal-code search dialog that queries the PostcodeTable again on every edit of the
 * search box and passes the chosen entry to the Take callback. refresh() keeps shown_ in the same
 * order as the list's top-level items, so takeCurrent() can map the current item's index back to
 * its entry. The event filter on both the box and the list lets Enter take a row from either
 * widget. It also sends arrow keys from the box to the list, and typing in the list back to the
 * box.
 */
#include "windows/PostcodeSearchWindow.h"

#include "companions/PostcodeResultFile.h"
#include "postal/PostcodeQuery.h"

#include <QCoreApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace sorano {

PostcodeSearchWindow::PostcodeSearchWindow(PostcodeTable table, Take take, QWidget* parent)
    : QDialog(parent), table_(std::move(table)), take_(std::move(take)),
      search_(new QLineEdit(this)), list_(new QTreeWidget(this)), status_(new QLabel(this)) {
    setWindowTitle(QString::fromUtf8(PostcodeSearchTitle));
    search_->setPlaceholderText(QStringLiteral("郵便番号（3桁以上）、住所の言葉（例: 千代田 まるのうち）、または住所そのもの"));
    search_->setClearButtonEnabled(true);
    list_->setColumnCount(5);
    list_->setHeaderLabels({QStringLiteral("郵便番号"), QStringLiteral("都道府県"),
                            QStringLiteral("市区町村"), QStringLiteral("町域"), QStringLiteral("事業所")});
    list_->setRootIsDecorated(false);
    list_->setUniformRowHeights(true);
    list_->setAllColumnsShowFocus(true);
    list_->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    list_->header()->setStretchLastSection(true);
    auto* layout = new QVBoxLayout(this);
    auto* prompt = new QLabel(QStringLiteral("探す(&S):"), this);
    prompt->setBuddy(search_);
    layout->addWidget(prompt);
    layout->addWidget(search_);
    layout->addWidget(list_, 1);
    layout->addWidget(status_);
    resize(560, 360);

    // Each edit rebuilds the list, so the results always match the current text.
    connect(search_, &QLineEdit::textChanged, this, &PostcodeSearchWindow::refresh);
    connect(list_, &QTreeWidget::itemActivated, this, &PostcodeSearchWindow::takeCurrent);
    search_->installEventFilter(this);
    list_->installEventFilter(this);
    // Runs with an empty box, which shows no rows and the prompt to type.
    refresh();
}

void PostcodeSearchWindow::setQuery(const QString& typed) {
    search_->setText(typed);
    // Refreshed directly as well, so the list is rebuilt even when setText raises no change
    // signal.
    refresh();
}

void PostcodeSearchWindow::refresh() {
    const QString typed = search_->text().trimmed();
    // Asks for one row more than the limit, so more than MaxRows results can be told apart from
    // exactly MaxRows: 1001 results become 1000 shown rows and the "or more" status.
    shown_ = typed.isEmpty() ? QList<PostcodeEntry>{} : FindPostcodes(table_, typed, MaxRows + 1);
    const bool more = shown_.size() > MaxRows;
    if (more)
        shown_.resize(MaxRows);
    list_->clear();
    QList<QTreeWidgetItem*> rows;
    // Town and street share one column.
    for (const PostcodeEntry& entry : shown_)
        rows << new QTreeWidgetItem(
            QStringList{entry.hyphenatedCode(), entry.prefecture, entry.city, entry.town + entry.street, entry.business});
    list_->addTopLevelItems(rows);
    // The first row is made current so Enter takes it without the user moving there first.
    if (!rows.isEmpty())
        list_->setCurrentItem(rows.first());
    if (typed.isEmpty())
        status_->setText(QStringLiteral("郵便番号か住所を入れてください。"));
    else if (shown_.isEmpty())
        status_->setText(QStringLiteral("見つかりません。"));
    else
        status_->setText(more ? QStringLiteral("%1件以上（言葉を足すと絞り込めます）。Enter で送り状に入れます。").arg(MaxRows)
                              : QStringLiteral("%1件。Enter で送り状に入れます。").arg(shown_.size()));
}

void PostcodeSearchWindow::takeCurrent() {
    const int row = list_->indexOfTopLevelItem(list_->currentItem());
    // Also covers having no current item, which gives an index of -1.
    if (row < 0 || row >= shown_.size())
        return;
    // A false return from the callback keeps the dialog open, so another row can be taken.
    if (take_(shown_[row]))
        accept();
}

bool PostcodeSearchWindow::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            takeCurrent();
            return true;
        }
        // Up and down in the search box move through the list.
        if (watched == search_ && (key == Qt::Key_Down || key == Qt::Key_Up)) {
            list_->setFocus();
            // Focus moves first, and then the same key event is sent to the list, so its current
            // row moves by one.
            QCoreApplication::sendEvent(list_, event);
            return true;
        }
        // Typing in the list goes on in the search box.
        const QString text = static_cast<QKeyEvent*>(event)->text();
        if (watched == list_ && !text.isEmpty() && text.at(0).isPrint()) {
            search_->setFocus();
            // Inserting into the box emits textChanged, so the list is searched again with the new
            // character.
            search_->insert(text);
            return true;
        }
    }
    // Other keys and events are handled as usual.
    return QDialog::eventFilter(watched, event);
}

} // namespace sorano
