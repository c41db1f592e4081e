// SPDX-License-Identifier: GPL-3.0-or-later
// The system-colour table and the stored colour values.
#include "ui/common/SystemColours.h"

#include <QGuiApplication>
#include <QSet>
#include <QTest>

using kvarnis::StoredColour;

class SystemColoursTest : public QObject {
    Q_OBJECT

  private slots:
    void storedValues();
    void tableCoversTheOfferedIndices();
    void resolvesAgainstThePalette();
};

void SystemColoursTest::storedValues() {
    // Red sits in the lowest byte, then green, then blue: 0x80 of red is 128, 0x80 of green is
    // 0x8000 = 32768, and 0x12, 0x34, 0x56 end up as 0x563412.
    QCOMPARE(StoredColour::rgb(0x80, 0, 0).value(), 128);
    QCOMPARE(StoredColour::rgb(0, 0x80, 0).value(), 32768);
    QCOMPARE(StoredColour::rgb(0x12, 0x34, 0x56).value(), 0x563412);
    // System colours are negative in the file.
    QCOMPARE(StoredColour::system(5).value(), -2147483643);
    // The value above is 0x80000005 read as a signed 32-bit number, -2147483648 + 5: the top bit
    // marks a system colour and the index sits below it.
    QVERIFY(StoredColour::system(5).isSystem());
    QCOMPARE(StoredColour::system(5).systemIndex(), 5);
    QVERIFY(!StoredColour(0x00FFFFFF).isSystem());
    // The alpha of 40 leaves no trace in the stored value.
    QCOMPARE(kvarnis::fromQColor(QColor(1, 2, 3, 40)), StoredColour(0x030201));
}

void SystemColoursTest::tableCoversTheOfferedIndices() {
    QSet<int> indices;
    QSet<QString> names;
    for (const kvarnis::SystemColour& c : kvarnis::systemColours()) {
        indices.insert(c.index);
        names.insert(QString::fromUtf8(c.name));
        // Compares addresses: the lookup has to return the table's own entry, so c must stay a
        // reference.
        QCOMPARE(kvarnis::findSystemColour(c.index), &c);
    }
    // A set drops duplicates, so equal sizes mean that no index occurs twice; the next check does
    // the same for the names.
    QCOMPARE(indices.size(), static_cast<int>(kvarnis::systemColours().size()));
    QCOMPARE(names.size(), indices.size());
    for (int i = 0; i <= 30; ++i) {
        // From 0 to 30 only 25 is absent, a gap in the numbering.
        QCOMPARE(indices.contains(i), i != 25);
    }
    QVERIFY(kvarnis::findSystemColour(25) == nullptr);
    QVERIFY(kvarnis::findSystemColour(31) == nullptr);
}

void SystemColoursTest::resolvesAgainstThePalette() {
    // Each role set here gets a colour of its own, so a system colour resolved through the wrong
    // one shows up.
    QPalette palette;
    palette.setColor(QPalette::Active, QPalette::Base, QColor(1, 1, 1));
    palette.setColor(QPalette::Active, QPalette::Highlight, QColor(2, 2, 2));
    palette.setColor(QPalette::Active, QPalette::Button, QColor(3, 3, 3));
    palette.setColor(QPalette::Active, QPalette::WindowText, QColor(4, 4, 4));
    palette.setColor(QPalette::Disabled, QPalette::Text, QColor(5, 5, 5));

    struct Case {
        StoredColour stored;
        QColor drawn;
    };
    // Index 25, the gap in the table, and 1000 have to come out black.
    const Case cases[] = {
        {StoredColour(0x0000FF), QColor(255, 0, 0)},
        {StoredColour(0x01563412), QColor(0x12, 0x34, 0x56)}, // high byte ignored
        {StoredColour::system(5), QColor(1, 1, 1)},           // window
        {StoredColour::system(13), QColor(2, 2, 2)},          // highlight
        {StoredColour::system(15), QColor(3, 3, 3)},          // button face
        {StoredColour::system(7), QColor(4, 4, 4)},           // menu text
        {StoredColour::system(17), QColor(5, 5, 5)},          // grey text
        {StoredColour::system(1), QColor(0x3A, 0x6E, 0xA5)},  // desktop: fixed
        {StoredColour::system(25), QColor(Qt::black)},
        {StoredColour::system(1000), QColor(Qt::black)},
    };
    for (const Case& c : cases) {
        QCOMPARE(kvarnis::toQColor(c.stored, palette), c.drawn);
    }
}

QTEST_MAIN(SystemColoursTest)
#include "SystemColoursTest.moc"
