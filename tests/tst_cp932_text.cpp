// Code page 932 text: exact bytes, damaged input, line ends, and whole-file writes.

#include "core/Cp932Text.h"
#include "core/SmallTextFile.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace sorano;

namespace {

// An unopenable file reads as an empty array, so a missing file looks the same as an empty one to
// the byte comparisons below.
QByteArray ReadBytes(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

// A failed open or short write is recorded as a test failure, but these macros return only from
// this helper, so the calling test still runs its own checks.
void WriteBytes(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
}

} // namespace

// Each slot ending in _data supplies rows to the slot of the same name, which takes them out with
// QFETCH by column name and type.
class Cp932TextTest : public QObject {
    Q_OBJECT

private slots:
    // The characters on which code page 932 and plain Shift_JIS disagree, the NEC and IBM
    // extensions, and half-width katakana keep their Windows bytes both ways.
    void bytesRoundTrip_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QByteArray>("bytes");
        // Each row is checked both ways: the text must encode to exactly these bytes, and the
        // bytes must decode back to the text.
        QTest::newRow("wave dash") << "～" << QByteArray("\x81\x60");
        QTest::newRow("minus") << "－" << QByteArray("\x81\x7c");
        QTest::newRow("yen") << "￥" << QByteArray("\x81\x8f");
        QTest::newRow("parallel") << "∥" << QByteArray("\x81\x61");
        QTest::newRow("not sign") << "￢" << QByteArray("\x81\xca");
        QTest::newRow("circled one") << "①" << QByteArray("\x87\x40");
        QTest::newRow("kabushiki") << "㈱" << QByteArray("\x87\x8a");
        QTest::newRow("taka") << "髙" << QByteArray("\xfb\xfc");
        QTest::newRow("half-width katakana") << "ｱｶﾞﾊﾟ" << QByteArray("\xb1\xb6\xde\xca\xdf");
        // ASCII backslash and tilde are expected to stay single bytes equal to themselves,
        // separate from the full-width yen row above.
        QTest::newRow("ascii backslash and tilde") << "\\~" << QByteArray("\\~");
        // These control bytes must pass through unchanged; the dot replacement tested further down
        // applies only to bytes that cannot be decoded.
        QTest::newRow("control bytes as themselves")
            << "\x1a\x1c\x7f" << QByteArray("\x1a\x1c\x7f");
        QTest::newRow("kanji") << "送り状" << QByteArray("\x91\x97\x82\xe8\x8f\xf3");
    }
    void bytesRoundTrip() {
        QFETCH(QString, text);
        QFETCH(QByteArray, bytes);
        // An empty optional means the text holds a character with no code, so QVERIFY must pass
        // before the dereference on the next line.
        const std::optional<QByteArray> encoded = EncodeCp932(text);
        QVERIFY(encoded);
        QCOMPARE(*encoded, bytes);
        // Decoding starts from the expected bytes, not from the encoder's output, so a fault in
        // one direction cannot hide one in the other.
        QCOMPARE(DecodeCp932(bytes), text);
    }

    // The NEC-selected duplicates of the IBM extensions read as the same characters, which are
    // written back in their IBM form, as Windows writes them.
    void duplicateCodesReadAsOneCharacter() {
        QCOMPARE(DecodeCp932("\xee\xe0"), QStringLiteral("髙"));
        QCOMPARE(DecodeCp932("\xee\xf9"), QStringLiteral("￢"));
        QCOMPARE(*EncodeCp932(QStringLiteral("￢")), QByteArray("\x81\xca"));
    }

    void unstorableTextIsRefused_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("first");
        // first holds the character that FirstUnstorableCharacter must report; in "雪☃だ" the
        // storable 雪 is skipped.
        QTest::newRow("snowman") << "雪☃だ"
                                 << "☃";
        QTest::newRow("double vertical line") << "a‖b"
                                              << "‖";
        // The emoji is a surrogate pair in QString, and the expected value is both halves, so the
        // function must return the whole character rather than one code unit.
        QTest::newRow("emoji") << QString::fromUtf8("住所\xF0\x9F\x98\x80")
                               << QString::fromUtf8("\xF0\x9F\x98\x80");
        QTest::newRow("hangul") << "한"
                                << "한";
    }
    // The encoder, the storability check and the first-character search must all agree on the same
    // text.
    void unstorableTextIsRefused() {
        QFETCH(QString, text);
        QFETCH(QString, first);
        QVERIFY(!EncodeCp932(text));
        QVERIFY(!IsCp932Storable(text));
        QCOMPARE(FirstUnstorableCharacter(text), first);
    }

    void undecodableBytesBecomeADot_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("text");
        // The string is split because "b" is a hex digit and would otherwise run into the "\x20"
        // escape; the same holds for "d" and "e" below. Only the lead byte becomes ・, and the
        // space is then read on its own.
        QTest::newRow("lead byte with bad trail") << QByteArray("a\x81\x20"
                                                                "b")
                                                  << "a・ b";
        QTest::newRow("lone lead byte at end") << QByteArray("ab\x81") << "ab・";
        // Here both bytes of the unassigned pair become a single dot, giving "c・d" with nothing
        // between.
        QTest::newRow("unassigned pair") << QByteArray("c\x85\x40"
                                                       "d")
                                         << "c・d";
        QTest::newRow("byte FF") << QByteArray("\xff"
                                               "e")
                                 << "・e";
        QTest::newRow("control byte kept") << QByteArray("x\x1ay") << "x\x1ay";
        // The damaged-file path keeps every valid pair beside a broken byte, the extended
        // rows FA-FC (髙 of 髙橋) and the IBM rows included.
        QTest::newRow("pair with lead FB before a lone lead") << QByteArray("x\xFB\xFC\x81") << "x髙・";
        // After the bad FF byte the decoder takes the next two bytes as a pair again rather than
        // losing step.
        QTest::newRow("pair with lead FA after a bad byte") << QByteArray("\xFF\xFA\x40") << "・ⅰ";
        QTest::newRow("pair with lead FC after a bad pair") << QByteArray("\x85\x40\xFC\x4B") << "・黑";
        QTest::newRow("pair with lead ED beside a lone lead") << QByteArray("\xED\x40\x81") << "纊・";
        // The broken pair leaves its lead as ・ and its trail as a space, and the following pair
        // still decodes.
        QTest::newRow("kanji after a broken pair") << QByteArray("\x81\x20\x91\x97") << "・ 送";
    }
    void undecodableBytesBecomeADot() {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, text);
        QCOMPARE(DecodeCp932(bytes), text);
    }

    void readsLines_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<qsizetype>("maxLines");
        QTest::addColumn<QStringList>("lines");
        // A maxLines value of -1 means no limit on the number of lines.
        QTest::newRow("crlf") << QByteArray("a\r\nb\r\n") << qsizetype(-1) << QStringList{"a", "b"};
        QTest::newRow("last line unended")
            << QByteArray("a\r\nb") << qsizetype(-1) << QStringList{"a", "b"};
        QTest::newRow("empty lines")
            << QByteArray("\r\n\r\nx\r\n") << qsizetype(-1) << QStringList{"", "", "x"};
        QTest::newRow("lone cr ends a line")
            << QByteArray("a\rb\r\n") << qsizetype(-1) << QStringList{"a", "b"};
        // Only CR LF or a lone CR ends a line, so a lone LF stays inside the line's text.
        QTest::newRow("lone lf stays")
            << QByteArray("a\nb\r\n") << qsizetype(-1) << QStringList{"a\nb"};
        // An empty file yields an empty list, not an empty optional; the latter means the file
        // could not be read.
        QTest::newRow("empty file") << QByteArray() << qsizetype(-1) << QStringList{};
        QTest::newRow("limited") << QByteArray("1\r\n2\r\n3\r\n") << qsizetype(2)
                                 << QStringList{"1", "2"};
        QTest::newRow("damaged line read on")
            << QByteArray("\x81\r\nok\r\n") << qsizetype(-1) << QStringList{"・", "ok"};
    }
    void readsLines() {
        QFETCH(QByteArray, bytes);
        QFETCH(qsizetype, maxLines);
        QFETCH(QStringList, lines);
        QTemporaryDir dir;
        const QString path = dir.filePath("lines.txt");
        WriteBytes(path, bytes);
        const std::optional<QStringList> read = ReadCp932Lines(path, maxLines);
        QVERIFY(read);
        QCOMPARE(*read, lines);
    }

    void readsLineEndsAcrossChunks() {
        // A CR LF pair split over the reader's 64 KiB chunks is still one line end.
        QTemporaryDir dir;
        const QString path = dir.filePath("long.txt");
        // At 65535 bytes of x, the CR falls on the last byte of the first 64 KiB chunk and the LF
        // on the first byte of the next, so a split pair would show up as an extra empty line.
        const QByteArray first(64 * 1024 - 1, 'x');
        WriteBytes(path, first + "\r\nnext\r\n");
        const std::optional<QStringList> read = ReadCp932Lines(path);
        QVERIFY(read);
        QCOMPARE(read->size(), 2);
        QCOMPARE(read->at(1), QStringLiteral("next"));
    }

    void missingFileOrFolderIsNothing() {
        QTemporaryDir dir;
        QVERIFY(!ReadCp932Lines(dir.filePath("none.txt")));
        QVERIFY(!ReadCp932Lines(dir.path())); // a folder is no file
        QVERIFY(!ReadCp932Text(dir.path()));
        QVERIFY(!ReadCp932Text(QStringLiteral("/dev/zero"))); // nor a device
    }

    // Every read stops at its byte cap, lines and text alike.
    void readsAreCapped() {
        QTemporaryDir dir;
        const QString path = dir.filePath("big.txt");
        WriteBytes(path, "abc\r\ndef\r\nghi\r\n");
        // A cap of 5 bytes ends exactly after "abc\r\n".
        QCOMPARE(*ReadCp932Text(path, 5), QStringLiteral("abc\r\n"));
        // A cap of 7 bytes cuts inside the second line, and the partial "de" is still returned as
        // a line.
        QCOMPARE(*ReadCp932Lines(path, -1, 7), (QStringList{"abc", "de"}));
    }

    void writesCrLfAfterEveryLine() {
        QTemporaryDir dir;
        const QString path = dir.filePath("out.txt");
        QVERIFY(WriteCp932Lines(path, {"###①", "", "ｶﾞ"}));
        // Every line ends in CR LF, the last included; the empty line is a bare CR LF, and ① and
        // ｶﾞ take the bytes shown in the rows above.
        QCOMPARE(ReadBytes(path), QByteArray("###\x87\x40\r\n\r\n\xb6\xde\r\n"));
    }

    void failedWriteLeavesTheOldFileWhole() {
        QTemporaryDir dir;
        const QString path = dir.filePath("slip.txt");
        QVERIFY(WriteCp932Lines(path, {"old"}));

        // WriteResult tests as false on failure, and its error text names the character that
        // cannot be stored.
        const WriteResult unstorable = WriteCp932Lines(path, {"new", "☃"});
        QVERIFY(!unstorable);
        QVERIFY(unstorable.error.contains("☃"));
        // The earlier content must still be there byte for byte after the refused write.
        QCOMPARE(ReadBytes(path), QByteArray("old\r\n"));

        // A path whose folder is a file cannot be written, whoever runs the test.
        const WriteResult noFolder = WriteCp932Lines(path + "/inner.txt", {"x"});
        QVERIFY(!noFolder);
        // Said in the user's words, the system's own words kept as a detail line.
        QVERIFY2(noFolder.error.startsWith(QStringLiteral("保存先のフォルダがないか、そこに書き込めません。\n（")),
                 qPrintable(noFolder.error));
        QCOMPARE(ReadBytes(path), QByteArray("old\r\n"));

        // A path that names an existing folder must also be refused.
        const WriteResult isFolder = WriteCp932Lines(dir.path(), {"x"});
        QVERIFY(!isFolder);
    }
};

// The tests run without a GUI application, and the moc include is needed because the Q_OBJECT
// class is declared in this .cpp file.
QTEST_GUILESS_MAIN(Cp932TextTest)
#include "tst_cp932_text.moc"
