// The address book at a shop's scale, each beside its plain baseline: importing an order file of
// 100,000 rows against the same rows put into SQLite in one transaction with the same index,
// and writing a group of 10,000 members for the slip program against writing the same files
// plainly.

#include "addressbook/AddressBook.h"
#include "addressbook/AddressBookHandoff.h"
#include "addressbook/ContactCsv.h"
#include "core/Clock.h"
#include "core/Cp932Text.h"
#include "core/SlipFolders.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QVariant>
#include <benchmark/benchmark.h>

using namespace sorano;

namespace {

QByteArray OrderFile(int rows) {
    QByteArray csv = "氏名,郵便番号,住所,電話番号\r\n";
    for (int i = 0; i < rows; ++i)
        csv += QStringLiteral("顧客 %1,%2-%3,東京都千代田区丸の内%4-%5,03-%6\r\n")
                   .arg(i)
                   .arg(100 + i % 900)
                   .arg(i % 10000, 4, 10, QChar(u'0'))
                   .arg(i % 9 + 1)
                   .arg(i % 50)
                   .arg(10000000 + i)
                   .toUtf8();
    return csv;
}

void ImportOrderFile(benchmark::State& state) {
    const QByteArray csv = OrderFile(int(state.range(0)));
    SystemClock clock;
    for (auto _ : state) {
        QTemporaryDir dir;
        AddressBook book(clock);
        book.open(dir.filePath("addressbook.sqlite"));
        benchmark::DoNotOptimize(ImportContactsCsv(book, csv, QStringLiteral("注文")).imported);
    }
}
BENCHMARK(ImportOrderFile)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(1);

// The same rows into a table of the same shape and index, in one transaction.
void PlainSqliteImport(benchmark::State& state) {
    const int rows = int(state.range(0));
    for (auto _ : state) {
        QTemporaryDir dir;
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), "plain");
            db.setDatabaseName(dir.filePath("plain.sqlite"));
            db.open();
            QSqlQuery q(db);
            q.exec("PRAGMA journal_mode=WAL");
            q.exec("CREATE TABLE contacts (id INTEGER PRIMARY KEY, name TEXT, postal_code TEXT, "
                   "address1 TEXT, phone TEXT)");
            q.exec("CREATE INDEX contacts_by_name ON contacts(name, postal_code)");
            q.exec("BEGIN");
            q.prepare("INSERT INTO contacts (name, postal_code, address1, phone) VALUES (?, ?, ?, ?)");
            for (int i = 0; i < rows; ++i) {
                q.addBindValue(QStringLiteral("顧客 %1").arg(i));
                q.addBindValue(QStringLiteral("%1-%2").arg(100 + i % 900).arg(i % 10000, 4, 10, QChar(u'0')));
                q.addBindValue(QStringLiteral("東京都千代田区丸の内%1-%2").arg(i % 9 + 1).arg(i % 50));
                q.addBindValue(QStringLiteral("03-%1").arg(10000000 + i));
                q.exec();
            }
            q.exec("COMMIT");
        }
        QSqlDatabase::removeDatabase("plain");
    }
}
BENCHMARK(PlainSqliteImport)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(1);

void ExportGroup(benchmark::State& state) {
    const int members = int(state.range(0));
    QTemporaryDir dir;
    SystemClock clock;
    AddressBook book(clock);
    book.open(dir.filePath("addressbook.sqlite"));
    ImportContactsCsv(book, OrderFile(members), QStringLiteral("注文"));
    const ContactGroup group = *book.group(QStringLiteral("注文"));
    const QList<GroupMember> list = book.members(group.id);
    SlipFolders folders;
    folders.baseFolder = dir.path() + u'/';
    folders.dataFolder = dir.path() + QStringLiteral("/data");
    QDir().mkpath(folders.dataFolder);
    for (auto _ : state)
        benchmark::DoNotOptimize(WriteGroupHandoff(folders, group, list).ok);
}
BENCHMARK(ExportGroup)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(3);

// The first page of the list (what the window shows on a keystroke) in a book of 100,000
// contacts: no search, a word found in many, a word found in one.
struct LargeBook {
    QTemporaryDir dir;
    SystemClock clock;
    AddressBook book{clock};
    LargeBook() {
        book.open(dir.filePath("addressbook.sqlite"));
        ImportContactsCsv(book, OrderFile(100000), QStringLiteral("全員"));
    }
};

LargeBook& Book() {
    static LargeBook book;
    return book;
}

void FirstPage(benchmark::State& state, const QString& search) {
    LargeBook& large = Book();
    for (auto _ : state)
        benchmark::DoNotOptimize(large.book.contacts(search, 500, 0).size());
}
BENCHMARK_CAPTURE(FirstPage, whole_book, QString())->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(FirstPage, common_word, QStringLiteral("丸の内3"))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(FirstPage, one_customer, QStringLiteral("顧客 99999"))->Unit(benchmark::kMillisecond);

// The plain baseline of a search: the same LIKE over the same rows, without the page.
void PlainLikeScan(benchmark::State& state) {
    LargeBook& large = Book();
    if (!QSqlDatabase::contains("scan")) {
        QSqlDatabase added = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), "scan");
        added.setDatabaseName(large.dir.filePath("addressbook.sqlite"));
        added.open();
    }
    QSqlDatabase db = QSqlDatabase::database("scan");
    for (auto _ : state) {
        QSqlQuery q(db);
        q.exec(QStringLiteral("SELECT count(*) FROM contacts WHERE search_text LIKE '%顧客99999%'"));
        q.next();
        benchmark::DoNotOptimize(q.value(0).toInt());
    }
}
BENCHMARK(PlainLikeScan)->Unit(benchmark::kMillisecond);

// The same number of small files written plainly into one folder, no sync.
void PlainFiles(benchmark::State& state) {
    const int files = int(state.range(0));
    QTemporaryDir dir;
    const QByteArray entry = *EncodeCp932(QStringLiteral("100-0005\r\n東京都千代田区丸の内1-1\r\n\r\n\r\n顧客\r\n\r\n03\r\n"));
    for (auto _ : state) {
        for (int i = 0; i < files; ++i) {
            QFile file(dir.filePath(QString::number(i)));
            file.open(QIODevice::WriteOnly);
            file.write(entry);
        }
    }
}
BENCHMARK(PlainFiles)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
