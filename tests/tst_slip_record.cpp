// The slip record: option sets, kind changes, change notifications, the computed amounts,
// a new slip and the swap of the party blocks.

#include "core/NewSlip.h"
#include "core/PartySwap.h"
#include "core/SlipRecord.h"

#include <QSignalSpy>
#include <QTest>

using namespace sorano;

// Lets SlipKind be a QTest data column and be read back from the QVariant a QSignalSpy stores.
Q_DECLARE_METATYPE(sorano::SlipKind)

namespace {

using FieldValues = QList<QPair<int, QString>>;

// Writes go in list order, so the rules that a write runs see every earlier write.
void Fill(SlipRecord& record, const FieldValues& values) {
    for (const auto& [n, text] : values)
        record.setField(n, text);
}

// A record with every field and every option member set.
void FillEverything(SlipRecord& record) {
    for (int n = 0; n < SlipRecord::FieldCount; ++n)
        record.setField(n, QStringLiteral("f%1").arg(n));
    // Option0 holds the kind, so it is skipped to keep the record's kind. Every other set gets its
    // first member selected.
    for (const ExclusiveSet& set : ExclusiveSets()) {
        if (set.array != OptionArray::Option0)
            record.select(set.array, set.first);
    }
    record.setCheckF(true);
}

} // namespace

class SlipRecordTest : public QObject {
    Q_OBJECT

private slots:
    // Option0 member 0 is the Standard kind. The tests below show Collect at member 2 and Cool at
    // member 3.
    void startsEmptyAsStandard() {
        SlipRecord record;
        QCOMPARE(record.currentKind(), SlipKind::Standard);
        QVERIFY(record.isSelected(OptionArray::Option0, 0));
        for (int n = 0; n < SlipRecord::FieldCount; ++n)
            QVERIFY(record.field(n).isEmpty());
        QVERIFY(!record.checkF());
    }

    // Field indexes -1 and 71 and Option2 member 6 are ignored. Option0 member 4 is no kind, so
    // the kind stays Standard.
    void outOfRangeAccessIsHarmless() {
        SlipRecord record;
        record.setField(-1, "x");
        record.setField(71, "x");
        QVERIFY(record.field(71).isEmpty());
        record.select(OptionArray::Option2, 6);
        record.select(OptionArray::Option0, 4);
        QVERIFY(!record.isSelected(OptionArray::Option2, 6));
        QCOMPARE(record.currentKind(), SlipKind::Standard);
    }

    // Selecting a member turns off the rest of its own exclusive set only.
    void selectingDeselectsOnlyItsOwnSet() {
        SlipRecord record;
        record.select(OptionArray::Option2, 1);
        record.select(OptionArray::Option2, 3);
        QVERIFY(!record.isSelected(OptionArray::Option2, 1));
        QVERIFY(record.isSelected(OptionArray::Option2, 3));

        // Split arrays are two independent sets each.
        record.select(OptionArray::Option1, 2);
        // Option1 members 2 and 8 lie in different sets, so both stay on.
        record.select(OptionArray::Option1, 8);
        QVERIFY(record.isSelected(OptionArray::Option1, 2));
        QVERIFY(record.isSelected(OptionArray::Option1, 8));
        record.select(OptionArray::Option6, 1);
        record.select(OptionArray::Option6, 4);
        record.select(OptionArray::Option7, 0);
        record.select(OptionArray::Option7, 3);
        QVERIFY(record.isSelected(OptionArray::Option6, 1) &&
                record.isSelected(OptionArray::Option6, 4));
        QVERIFY(record.isSelected(OptionArray::Option7, 0) &&
                record.isSelected(OptionArray::Option7, 3));
        // Member 2 shares a set with member 1 but not with member 4.
        record.select(OptionArray::Option6, 2);
        QVERIFY(!record.isSelected(OptionArray::Option6, 1));
        QVERIFY(record.isSelected(OptionArray::Option6, 4));

        // Deselecting leaves the set with nothing selected, members 0 to 5.
        record.deselect(OptionArray::Option2, 3);
        for (int m = 0; m < 6; ++m)
            QVERIFY(!record.isSelected(OptionArray::Option2, m));
    }

    // The record keeps no mark that its kind's form has no place for: a change of kind clears
    // it, and it is not taken while that kind is current. Other marks stay.
    void kindsHoldOnlyTheirOwnMarks() {
        SlipRecord record;
        record.select(OptionArray::Option1, 4); // size 140
        record.select(OptionArray::Option5, 3); // KM
        record.select(OptionArray::Option2, 1);
        record.selectKind(SlipKind::Cool);
        QVERIFY(!record.isSelected(OptionArray::Option1, 4));
        QVERIFY(record.isSelected(OptionArray::Option5, 3));
        // Cool has no place for Option1 member 5, so selecting it is refused while Cool is
        // current.
        record.select(OptionArray::Option1, 5);
        QVERIFY(!record.isSelected(OptionArray::Option1, 5));
        record.select(OptionArray::Option1, 3);
        QVERIFY(record.isSelected(OptionArray::Option1, 3));
        // The change to Collect drops KM but keeps the other marks.
        record.selectKind(SlipKind::Collect);
        QVERIFY(!record.isSelected(OptionArray::Option5, 3));
        QVERIFY(record.isSelected(OptionArray::Option1, 3));
        QVERIFY(record.isSelected(OptionArray::Option2, 1));
        record.select(OptionArray::Option1, 5); // Collect has a place for 160
        QVERIFY(record.isSelected(OptionArray::Option1, 5));
    }

    // kindSelected fires once per real change of kind, whether through selectKind or through
    // selecting an Option0 member.
    void kindButtonsRunTheKindChange() {
        SlipRecord record;
        QSignalSpy kinds(&record, &SlipRecord::kindSelected);
        record.selectKind(SlipKind::Collect);
        QCOMPARE(record.currentKind(), SlipKind::Collect);
        QVERIFY(!record.isSelected(OptionArray::Option0, 0));
        record.selectKind(SlipKind::Collect);     // no change, no second run
        record.deselect(OptionArray::Option0, 2); // a kind is always selected
        QVERIFY(record.isSelected(OptionArray::Option0, 2));
        // Member 3 is Cool, so this is the second and last kind change.
        record.select(OptionArray::Option0, 3);
        QCOMPARE(kinds.size(), 2);
        QCOMPARE(kinds.at(0).at(0).value<SlipKind>(), SlipKind::Collect);
        QCOMPARE(kinds.at(1).at(0).value<SlipKind>(), SlipKind::Cool);
    }

    // Each field, mark or check whose state really flips emits once. Repeats and deselecting an
    // unselected member emit nothing.
    void notifiesOnlyRealChanges() {
        SlipRecord record;
        QSignalSpy fields(&record, &SlipRecord::fieldTextChanged);
        QSignalSpy options(&record, &SlipRecord::optionChanged);
        QSignalSpy checks(&record, &SlipRecord::checkFChanged);
        record.setField(3, "a");
        record.setField(3, "a");
        record.select(OptionArray::Option3, 0);
        record.select(OptionArray::Option3, 0);
        record.select(OptionArray::Option3, 1); // member 0 off, member 1 on
        record.deselect(OptionArray::Option4, 0);
        record.setCheckF(true);
        record.setCheckF(true);
        QCOMPARE(fields.size(), 1);
        // One signal from selecting member 0, then two from the swap to member 1.
        QCOMPARE(options.size(), 3);
        QCOMPARE(checks.size(), 1);
    }

    // Each row: the kind, the fields written in order, and the fields expected afterwards.
    void fieldChanged_data() {
        QTest::addColumn<SlipKind>("kind");
        QTest::addColumn<FieldValues>("writes");
        QTest::addColumn<FieldValues>("expected");
        QTest::newRow("standard total")
            << SlipKind::Standard << FieldValues{{25, "800"}} << FieldValues{{28, "800"}};
        QTest::newRow("standard total follows each source")
            << SlipKind::Standard << FieldValues{{25, "800"}, {26, "100"}}
            << FieldValues{{28, "900"}};
        QTest::newRow("standard total of empty sources is 0")
            << SlipKind::Standard << FieldValues{{25, "5"}, {25, ""}} << FieldValues{{28, "0"}};
        QTest::newRow("standard total overwrites a typed total")
            << SlipKind::Standard << FieldValues{{28, "typed"}, {27, "30"}}
            << FieldValues{{28, "30"}};
        QTest::newRow("a typed total stays until a source changes")
            << SlipKind::Standard << FieldValues{{25, "10"}, {28, "99"}} << FieldValues{{28, "99"}};
        // The number ends at the comma, so "1,500" counts as 1, and 1 + 2 = 3.
        QTest::newRow("thousands separator ends the number")
            << SlipKind::Standard << FieldValues{{25, "1,500"}, {26, "2"}}
            << FieldValues{{28, "3"}};
        // Under Collect field 28 is not computed and keeps the typed 700, and 35 = 1000 + 80 + 300
        // + 700 = 2080.
        QTest::newRow("collect amount")
            << SlipKind::Collect << FieldValues{{25, "1000"}, {26, "80"}, {27, "300"}, {28, "700"}}
            << FieldValues{{28, "700"}, {35, "2080"}};
        QTest::newRow("cool has no total")
            << SlipKind::Cool << FieldValues{{25, "1"}, {26, "2"}, {27, "3"}}
            << FieldValues{{28, ""}, {35, ""}};
        // Row amount 41 = 3 × 1500 = 4500, subtotal 62 = 4500, total 65 = 4500 + 225 + 500 = 5225.
        QTest::newRow("gift row, subtotal and total")
            << SlipKind::Gift << FieldValues{{39, "3"}, {40, "1500"}, {63, "225"}, {64, "500"}}
            << FieldValues{{41, "4500"}, {62, "4500"}, {65, "5225"}};
        // Two rows, 2 × 10 = 20 and 1 × 5 = 5, make the subtotal 25.
        QTest::newRow("gift rows add up")
            << SlipKind::Gift << FieldValues{{39, "2"}, {40, "10"}, {59, "1"}, {60, "5"}}
            << FieldValues{{41, "20"}, {61, "5"}, {62, "25"}, {65, "25"}};
        QTest::newRow("fractional quantity")
            << SlipKind::Gift << FieldValues{{43, "1.5"}, {44, "3"}} << FieldValues{{45, "4.5"}};
        QTest::newRow("quantity only gives 0")
            << SlipKind::Gift << FieldValues{{39, "3"}} << FieldValues{{41, "0"}, {62, "0"}};
        QTest::newRow("gift rules run under any kind")
            << SlipKind::Standard << FieldValues{{39, "2"}, {40, "3"}}
            << FieldValues{{41, "6"}, {62, "6"}, {65, "6"}};
        QTest::newRow("gift name is not a source")
            << SlipKind::Gift << FieldValues{{38, "12"}} << FieldValues{{41, ""}, {62, ""}};
        // CR LF and lone CR are removed, while a lone LF stays.
        QTest::newRow("line breaks removed")
            << SlipKind::Standard << FieldValues{{2, "東京都\r\n港区\r1"}}
            << FieldValues{{2, "東京都港区1"}};
        QTest::newRow("lone line feed stays")
            << SlipKind::Standard << FieldValues{{2, "a\nb"}} << FieldValues{{2, "a\nb"}};
        QTest::newRow("line breaks removed before the total")
            << SlipKind::Standard << FieldValues{{25, "8\r\n00"}}
            << FieldValues{{25, "800"}, {28, "800"}};
    }
    void fieldChanged() {
        QFETCH(SlipKind, kind);
        QFETCH(FieldValues, writes);
        QFETCH(FieldValues, expected);
        SlipRecord record;
        record.selectKind(kind);
        Fill(record, writes);
        for (const auto& [n, text] : expected)
            QCOMPARE(record.field(n), text);
    }

    // The rules look at the kind current at each write. Field 35 stays 100 from the Collect write,
    // and the later Standard write gives 28 = 100 + 5 = 105.
    void kindIsTestedAtTheMomentOfTheChange() {
        SlipRecord record;
        record.selectKind(SlipKind::Collect);
        record.setField(25, "100");
        QCOMPARE(record.field(35), QStringLiteral("100"));
        QVERIFY(record.field(28).isEmpty());
        record.selectKind(SlipKind::Standard);
        QVERIFY(record.field(28).isEmpty()); // a change of kind computes nothing
        record.setField(26, "5");
        QCOMPARE(record.field(28), QStringLiteral("105"));
        QCOMPARE(record.field(35), QStringLiteral("100"));
    }

    // NewSlip keeps the listed fields, clears every other field, turns off every option member
    // outside Option0, and keeps checkF and the kind.
    void newSlipClearsTheSlipAndKeepsTheSender() {
        SlipRecord record;
        record.selectKind(SlipKind::Gift);
        FillEverything(record);
        NewSlip(record);

        const QList<int> kept{6,  7,  8,  9,  10, 11, 12, 13, 14, 29,
                              30, 32, 33, 34, 36, 37, 66, 67, 68};
        for (int n = 0; n < SlipRecord::FieldCount; ++n) {
            if (kept.contains(n))
                QCOMPARE(record.field(n), QStringLiteral("f%1").arg(n));
            else
                QVERIFY2(record.field(n).isEmpty(), qPrintable(QStringLiteral("field %1").arg(n)));
        }
        for (const ExclusiveSet& set : ExclusiveSets()) {
            if (set.array == OptionArray::Option0)
                continue;
            for (int m = set.first; m <= set.last; ++m)
                QVERIFY(!record.isSelected(set.array, m));
        }
        QVERIFY(record.checkF());
        QCOMPARE(record.currentKind(), SlipKind::Gift);
    }

    // Clearing the sources must not leave computed fields as "0", the value an empty source
    // otherwise gives under every kind.
    void newSlipLeavesNoZeroTotals() {
        for (const SlipKind kind :
             {SlipKind::Standard, SlipKind::Gift, SlipKind::Collect, SlipKind::Cool}) {
            SlipRecord record;
            record.selectKind(kind);
            Fill(record,
                 {{25, "1"}, {26, "2"}, {27, "3"}, {28, "4"}, {39, "2"}, {40, "3"}, {63, "1"}});
            NewSlip(record);
            for (const int n : {28, 35, 41, 62, 65})
                QVERIFY2(record.field(n).isEmpty(), qPrintable(QStringLiteral("field %1").arg(n)));
        }
    }

    // Fields 0 to 5 trade places with 6 to 11, field 12 is untouched, and a second swap restores
    // all twelve.
    void swapExchangesThePartyBlocks() {
        SlipRecord record;
        FillEverything(record);
        SwapParties(record);
        for (int i = 0; i < 6; ++i) {
            QCOMPARE(record.field(i), QStringLiteral("f%1").arg(i + 6));
            QCOMPARE(record.field(i + 6), QStringLiteral("f%1").arg(i));
        }
        QCOMPARE(record.field(12), QStringLiteral("f12"));
        SwapParties(record);
        for (int i = 0; i < 12; ++i)
            QCOMPARE(record.field(i), QStringLiteral("f%1").arg(i));
    }

    // Equal values survive the swap, and an empty field trades with a filled one.
    void swapWithEqualOrEmptyBlocks() {
        SlipRecord record;
        record.setField(0, "1000001");
        record.setField(6, "1000001");
        record.setField(5, "山田");
        SwapParties(record);
        QCOMPARE(record.field(0), QStringLiteral("1000001"));
        QCOMPARE(record.field(6), QStringLiteral("1000001"));
        QVERIFY(record.field(5).isEmpty());
        QCOMPARE(record.field(11), QStringLiteral("山田"));
    }
};

// Runs with a core application only. The moc include is needed because the Q_OBJECT class lives in
// this .cpp file.
QTEST_GUILESS_MAIN(SlipRecordTest)
#include "tst_slip_record.moc"
