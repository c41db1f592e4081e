// SPDX-License-Identifier: GPL-3.0-or-later
// Tab 1: the two font boxes and the four colour pickers.
#include "OptionsTestSupport.h"

#include "ui/common/SystemColours.h"
#include "ui/main/BoardView.h"
#include "ui/options/ColourPicker.h"

#include <QApplication>
#include <QComboBox>
#include <QDirIterator>
#include <QFile>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>

using kvarnis::StoredColour;
using kvarnis::ui::ColourPicker;

namespace {

// What the user does to put a text into an editable box: select all, type.
void typeInto(QComboBox* box, const QString& text) {
    // With everything selected, the first key replaces the old text. Each further key is an edit
    // of its own, so a handler also sees the partial texts: "18" passes through "1".
    box->lineEdit()->selectAll();
    if (text.isEmpty()) {
        // An empty string would send no key at all, so Backspace deletes the selection and gives
        // the box a real user edit.
        QTest::keyClick(box->lineEdit(), Qt::Key_Backspace);
    } else {
        QTest::keyClicks(box->lineEdit(), text);
    }
}

// An installed TrueType font under the name of another maker (the vendor of
// its OS/2 table), so that its family is made by two foundries; empty when no
// such font is found.
QByteArray fontOfAnotherFoundry() {
    QDirIterator fonts(QStringLiteral("/usr/share/fonts"), {QStringLiteral("*.ttf")}, QDir::Files,
                       QDirIterator::Subdirectories);
    while (fonts.hasNext()) {
        QFile file(fonts.next());
        if (!file.open(QIODevice::ReadOnly)) {
            continue;
        }
        QByteArray font = file.readAll();
        // Reads a big-endian number, the byte order of TrueType files: bytes 0x01 0x02 give 258.
        // The cast to uchar keeps bytes from 0x80 up from being sign-extended into the higher
        // bits. It checks no bounds, so callers must first make sure that the bytes exist.
        const auto number = [&font](qsizetype at, int bytes) {
            quint32 n = 0;
            for (int i = 0; i < bytes; ++i) {
                n = (n << 8) | static_cast<uchar>(font.at(at + i));
            }
            return static_cast<qsizetype>(n);
        };
        // The table count is the 16-bit number at offset 4. The size test stands first in the
        // condition, so a file too short for the header is never read there.
        for (qsizetype table = 0; font.size() > 12 && table < number(4, 2); ++table) {
            // The table directory follows the 12-byte header with 16 bytes per entry: the tag
            // first, and the table's offset in the file at byte 8.
            const qsizetype entry = 12 + 16 * table;
            if (entry + 16 <= font.size() && font.mid(entry, 4) == "OS/2") {
                // The vendor tag is four bytes long and lies 58 bytes into the OS/2 table.
                const qsizetype vendor = number(entry + 8, 4) + 58;
                if (vendor + 4 <= font.size()) {
                    // Four bytes replace four, so the data keeps its length and the offsets in the
                    // table directory stay valid. The change is made to the copy in memory; the
                    // installed file is untouched.
                    return font.replace(vendor, 4, "KVTS");
                }
            }
        }
    }
    return {};
}

// Indexed by the "field" column of pickerRecoloursTheBoard_data(), so the order here must match
// the numbers 0 to 3 there.
QColor MarkColours::*const kFields[] = {&MarkColours::normalX, &MarkColours::normalO,
                                        &MarkColours::crossedX, &MarkColours::crossedO};

} // namespace

class FontAndColourTest : public QObject {
    Q_OBJECT

  private slots:
    void typedSizeAppliesAtEachCharacter();
    void badSizeChangesNothing_data();
    void badSizeChangesNothing();
    void nameFromListOrTyped();
    void listHoldsEachFamilyOnce();
    void listOpensOnTheBoardFont();
    void emptyNameKeepsTheName();
    void textFromCodeRunsNoHandler();
    void cancelKeepsTheFont();
    void pickerRecoloursTheBoard_data();
    void pickerRecoloursTheBoard();
    void pickerListsNamedAndSystemColours();
    void systemColourMarksStayReadableOnADarkDesktop();
    void systemColourMarksFollowTheDesktop();
    void unknownStoredColourBecomesCustomItem_data();
    void unknownStoredColourBecomesCustomItem();
};

// Types "12" one key at a time and records the board after each key. The sizes 1 and 12 show that
// the partial text "1" is applied too, without waiting for Enter or a loss of focus.
void FontAndColourTest::typedSizeAppliesAtEachCharacter() {
    Windows w;
    ErrorCollector errors;
    BoardView* board = widget<BoardView>(w.form, "StringGrid1");
    QList<int> sizes;
    QList<int> sides;
    widget<QComboBox>(w.options, "CBFONTS")->lineEdit()->selectAll();
    for (const char c : {'1', '2'}) {
        QTest::keyClick(widget<QComboBox>(w.options, "CBFONTS")->lineEdit(), c);
        sizes.append(board->boardFont().pointSize());
        sides.append(board->cellSide());
        QCOMPARE(board->cellSide(), QFontMetrics(board->boardFont()).height());
    }
    QCOMPARE(sizes, (QList<int>{1, 12}));
    QVERIFY(sides[0] < sides[1]);
    // The list widget in the options window takes the new size along with the board.
    QCOMPARE(widget<QListWidget>(w.options, "LB")->font().pointSize(), 12);
    QVERIFY(errors.messages.isEmpty());
}

void FontAndColourTest::badSizeChangesNothing_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("inMessage");

    // The one wording of a text that is no whole number, here and in the size box.
    QTest::newRow("deleted") << ""
                             << "«» не является целым числом.";
    QTest::newRow("letters") << "abc"
                             << "«abc» не является целым числом.";
    QTest::newRow("fraction") << "1.5"
                              << "«1.5» не является целым числом.";
    // The accepted sizes run from 1 to 500; this row and the next are the nearest whole numbers
    // outside that range, and their message names the range instead of the wording for text that
    // is no number.
    QTest::newRow("zero") << "0"
                          << "1–500";
    QTest::newRow("above 500") << "501"
                               << "1–500";
}

void FontAndColourTest::badSizeChangesNothing() {
    QFETCH(QString, typed);
    QFETCH(QString, inMessage);

    Windows w;
    BoardView* board = widget<BoardView>(w.form, "StringGrid1");
    // Gives the board a known font of size 10 and keeps its cell side, so that the comparisons at
    // the end can show that neither moved.
    QFont start = board->boardFont();
    start.setPointSize(10);
    board->setBoardFont(start);
    const int side = board->cellSide();

    ErrorCollector errors;
    if (typed.isEmpty()) {
        typeInto(widget<QComboBox>(w.options, "CBFONTS"), typed);
    } else {
        // Only the last character makes the whole text; earlier ones may be fine.
        widget<QComboBox>(w.options, "CBFONTS")->setEditText(typed.chopped(1));
        // Puts the cursor behind the text with nothing selected, so that the key is appended.
        widget<QComboBox>(w.options, "CBFONTS")->lineEdit()->end(false);
        QTest::keyClick(widget<QComboBox>(w.options, "CBFONTS")->lineEdit(),
                        typed.back().toLatin1());
    }
    QCOMPARE(widget<QComboBox>(w.options, "CBFONTS")->currentText(), typed);
    QCOMPARE(errors.messages.size(), 1);
    QVERIFY2(errors.messages.front().contains(inMessage), qPrintable(errors.messages.front()));
    QCOMPARE(board->boardFont(), start);
    QCOMPARE(board->cellSide(), side);
}

void FontAndColourTest::nameFromListOrTyped() {
    Windows w;
    ErrorCollector errors;
    BoardView* board = widget<BoardView>(w.form, "StringGrid1");
    // Set from code, so nothing is applied yet; the 14 reaches the board together with the name
    // chosen below.
    widget<QComboBox>(w.options, "CBFONTS")->setEditText(QStringLiteral("14"));

    const int mono =
        widget<QComboBox>(w.options, "CBFONT")->findText(QStringLiteral("DejaVu Sans Mono"));
    QVERIFY(mono >= 0);
    // Picking from the list by keyboard is the user's choice: name and size apply.
    widget<QComboBox>(w.options, "CBFONT")->setCurrentIndex(mono - 1);
    QTest::keyClick(widget<QComboBox>(w.options, "CBFONT"), Qt::Key_Down);
    QCOMPARE(widget<QComboBox>(w.options, "CBFONT")->currentText(),
             QStringLiteral("DejaVu Sans Mono"));
    QCOMPARE(board->boardFont().family(), QStringLiteral("DejaVu Sans Mono"));
    QCOMPARE(board->boardFont().pointSize(), 14);

    typeInto(widget<QComboBox>(w.options, "CBFONT"), QStringLiteral("Liberation Serif"));
    QCOMPARE(board->boardFont().family(), QStringLiteral("Liberation Serif"));
    QCOMPARE(board->cellSide(), QFontMetrics(board->boardFont()).height());
    QVERIFY(errors.messages.isEmpty());
}

// Loads a second copy of an installed font under another vendor tag, which makes Qt list the
// family with a foundry suffix in square brackets. The name box must still offer the plain family
// name, and offer it once.
void FontAndColourTest::listHoldsEachFamilyOnce() {
    const QByteArray font = fontOfAnotherFoundry();
    QVERIFY(!font.isEmpty());
    const int added = QFontDatabase::addApplicationFontFromData(font);
    QVERIFY(added >= 0);
    const QString family = QFontDatabase::applicationFontFamilies(added).value(0);
    // The database now names the family once per foundry.
    QVERIFY(QFontDatabase::families().contains(family + QStringLiteral(" [KVTS]")));
    {
        // Built after the font is added, so that the name box is filled from the changed database.
        // The inner scope destroys the windows before the font is removed again.
        Windows w;
        const QComboBox* names = widget<QComboBox>(w.options, "CBFONT");
        QStringList items;
        for (int i = 0; i < names->count(); ++i) {
            items.append(names->itemText(i));
        }
        QCOMPARE(items.count(family), 1);
        // No entry may carry a foundry suffix.
        QCOMPARE(items.filter(QStringLiteral(" [")), QStringList());
        QStringList once = items;
        once.removeDuplicates();
        QCOMPARE(once, items);
        // Every family the database knows is there.
        for (const QString& known : QFontDatabase::families()) {
            // Takes the part before " [", so a name such as "Family [KVTS]" is looked for as
            // "Family"; a name without a suffix stays whole.
            QVERIFY2(items.contains(known.section(QStringLiteral(" ["), 0, 0)), qPrintable(known));
        }
    }
    QVERIFY(QFontDatabase::removeApplicationFont(added));
}

void FontAndColourTest::listOpensOnTheBoardFont() {
    Windows w;
    w.form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w.form));
    QComboBox* names = widget<QComboBox>(w.options, "CBFONT");
    const BoardView* board = widget<BoardView>(w.form, "StringGrid1");
    // Reads the selected entry and not currentText(): in an editable box the text can differ from
    // the selected item, and this test needs both.
    const auto selected = [names] { return names->itemText(names->currentIndex()); };
    // "Arial" is not installed: the face drawn in its place is selected. A
    // family the list has is selected by its name, in the case it is given.
    // The box keeps saying what the settings say.
    struct {
        QString font;
        OptionsTab from;
        QString inList;
    } const openings[] = {
        {QStringLiteral("Arial"), OptionsTab::Size,
         QFontInfo(QFont(QStringLiteral("Arial"), 10)).family()},
        {QStringLiteral("DejaVu Serif"), OptionsTab::Size, QStringLiteral("DejaVu Serif")},
        {QStringLiteral("liberation mono"), OptionsTab::Font, QStringLiteral("Liberation Mono")},
    };
    // The next two checks guard the first opening. If Arial were in the list, or its substitute
    // had the same name, that case would not test a replaced font. MatchFixedString ignores case.
    QVERIFY(names->findText(QStringLiteral("Arial"), Qt::MatchFixedString) < 0);
    QVERIFY(openings[0].inList != QStringLiteral("Arial"));
    for (const auto& opening : openings) {
        // Starting from the size tab makes the later openOnTab() a change of page. The third case
        // starts on the font tab itself, so the entry must be selected without such a change.
        w.options.openOnTab(opening.from);
        w.settings.setFont(opening.font, 10);
        names->setEditText(opening.font); // as the font boxes show the file's texts
        w.options.openOnTab(OptionsTab::Font);
        QCOMPARE(selected(), opening.inList);
        QCOMPARE(names->currentText(), opening.font);
        // QFont::family() returns the name that was asked for, so the board reports "Arial"
        // although another face is drawn.
        QCOMPARE(board->boardFont().family(), opening.font);
    }
    // A change of tab by the user opens the page as well.
    widget<QTabWidget>(w.options, "Pap")->setCurrentIndex(static_cast<int>(OptionsTab::Rules));
    w.settings.setFont(QStringLiteral("DejaVu Sans Mono"), 10);
    widget<QTabWidget>(w.options, "Pap")->setCurrentIndex(static_cast<int>(OptionsTab::Font));
    QCOMPARE(selected(), QStringLiteral("DejaVu Sans Mono"));
}

void FontAndColourTest::emptyNameKeepsTheName() {
    Windows w;
    ErrorCollector errors;
    BoardView* board = widget<BoardView>(w.form, "StringGrid1");
    typeInto(widget<QComboBox>(w.options, "CBFONT"), QStringLiteral("Liberation Mono"));
    // Emptying the name box is an edit, but an empty name is not applied: the board keeps the
    // family typed before and no error is reported.
    typeInto(widget<QComboBox>(w.options, "CBFONT"), QString());
    QCOMPARE(widget<QComboBox>(w.options, "CBFONT")->currentText(), QString());
    QCOMPARE(board->boardFont().family(), QStringLiteral("Liberation Mono"));

    // The size still applies with the name box empty.
    typeInto(widget<QComboBox>(w.options, "CBFONTS"), QStringLiteral("20"));
    QCOMPARE(board->boardFont().family(), QStringLiteral("Liberation Mono"));
    QCOMPARE(board->boardFont().pointSize(), 20);
    QVERIFY(errors.messages.isEmpty());
}

// Setting text or index from code must neither report an error nor change the board, even with
// "abc" in the size box. This lets the program fill both boxes without side effects, and the other
// tests rely on it to prepare them.
void FontAndColourTest::textFromCodeRunsNoHandler() {
    Windows w;
    ErrorCollector errors;
    BoardView* board = widget<BoardView>(w.form, "StringGrid1");
    const QFont before = board->boardFont();

    widget<QComboBox>(w.options, "CBFONTS")->setEditText(QStringLiteral("abc"));
    widget<QComboBox>(w.options, "CBFONTS")->setCurrentIndex(4);
    widget<QComboBox>(w.options, "CBFONT")->setEditText(QStringLiteral("Liberation Mono"));
    widget<QComboBox>(w.options, "CBFONT")->setCurrentIndex(0);
    QVERIFY(errors.messages.isEmpty());
    QCOMPARE(board->boardFont(), before);

    // The user's next edit applies both boxes as they stand.
    widget<QComboBox>(w.options, "CBFONTS")->setEditText(QStringLiteral("1"));
    widget<QComboBox>(w.options, "CBFONT")->setEditText(QStringLiteral("Liberation Mono"));
    QLineEdit* size = widget<QComboBox>(w.options, "CBFONTS")->lineEdit();
    size->end(false);
    // Makes "1" into "16". This single edit in the size box also applies the name that was put
    // into the other box from code.
    QTest::keyClick(size, '6');
    QCOMPARE(board->boardFont().family(), QStringLiteral("Liberation Mono"));
    QCOMPARE(board->boardFont().pointSize(), 16);
}

// The changes reach the board while they are made, so the cancel button hides the window but takes
// neither the font nor the colour back.
void FontAndColourTest::cancelKeepsTheFont() {
    Windows w;
    w.options.openOnTab(OptionsTab::Font);
    typeInto(widget<QComboBox>(w.options, "CBFONTS"), QStringLiteral("18"));
    // Unlike the font boxes, a colour picker recolours the board even when its index is set from
    // code.
    widget<ColourPicker>(w.options, "CB_OB_X")
        ->setCurrentIndex(
            widget<ColourPicker>(w.options, "CB_OB_X")->findText(QStringLiteral("Синий")));
    QTest::mouseClick(widget<QPushButton>(w.options, "Button2"), Qt::LeftButton); // "Отмена"
    QVERIFY(!w.options.isVisible());
    QCOMPARE(widget<BoardView>(w.form, "StringGrid1")->boardFont().pointSize(), 18);
    QCOMPARE(widget<BoardView>(w.form, "StringGrid1")->markColours().normalX, QColor(Qt::blue));
}

void FontAndColourTest::pickerRecoloursTheBoard_data() {
    QTest::addColumn<QString>("picker");
    QTest::addColumn<int>("field");
    QTest::newRow("x") << "CB_OB_X" << 0;
    QTest::newRow("o") << "CB_OB_O" << 1;
    QTest::newRow("X") << "CB_V_X" << 2;
    QTest::newRow("O") << "CB_V_O" << 3;
}

// Runs once for each of the four pickers and checks that a picker changes its own field and leaves
// the other three alone.
void FontAndColourTest::pickerRecoloursTheBoard() {
    QFETCH(QString, picker);
    QFETCH(int, field);

    Windows w;
    auto* box = widget<ColourPicker>(w.options, picker);
    BoardView* board = widget<BoardView>(w.form, "StringGrid1");
    const MarkColours before = board->markColours();
    QCOMPARE(before, defaultColours());

    // The keyboard moves the selection as the user would; each step recolours.
    box->setFocus();
    // Yellow is chosen because blue is the next entry below it, so one Down key must give blue.
    box->setCurrentIndex(box->findText(QStringLiteral("Жёлтый")));
    QCOMPARE(board->markColours().*kFields[field], QColor(Qt::yellow));
    QTest::keyClick(box, Qt::Key_Down);
    QCOMPARE(box->currentText(), QStringLiteral("Синий"));
    // A copy of the starting colours with one field replaced; comparing whole structures also
    // catches a change in a wrong field.
    MarkColours expected = before;
    expected.*kFields[field] = QColor(Qt::blue);
    QCOMPARE(board->markColours(), expected);

    // A system colour follows the palette.
    box->setColour(StoredColour::system(13));
    QCOMPARE(board->markColours().*kFields[field], box->palette().color(QPalette::Highlight));
}

void FontAndColourTest::systemColourMarksStayReadableOnADarkDesktop() {
    Windows w;
    BoardView* board = widget<BoardView>(w.form, "StringGrid1");
    widget<ColourPicker>(w.options, "CB_OB_X")->setColour(StoredColour::system(8)); // "Текст окна"
    QCOMPARE(board->markColours().normalX, QApplication::palette().color(QPalette::Text));

    // The desktop turns dark: its window text turns light, the board does not.
    const QPalette desktop = QApplication::palette();
    QPalette dark(QColor(0x35, 0x35, 0x35));
    dark.setColor(QPalette::Base, QColor(0x20, 0x20, 0x20));
    dark.setColor(QPalette::Text, QColor(0xEE, 0xEE, 0xEE));
    QApplication::setPalette(dark);
    QCoreApplication::processEvents();
    // The colours are read first and checked after the desktop palette is back. A failed check
    // leaves the function at once, and the dark palette would then stay in force for the tests
    // that follow.
    const QColor base = board->boardPalette().color(QPalette::Base);
    const QColor x = board->markColours().normalX;
    QApplication::setPalette(desktop);
    QCoreApplication::processEvents();
    // Lightness runs from 0 to 255, so the two limits ask for a clearly light board with a clearly
    // dark mark on it.
    QVERIFY2(base.lightness() > 200, qPrintable(base.name()));
    QVERIFY2(x.lightness() < 60, qPrintable(x.name()));
}

void FontAndColourTest::systemColourMarksFollowTheDesktop() {
    Windows w;
    BoardView* board = widget<BoardView>(w.form, "StringGrid1");
    widget<ColourPicker>(w.options, "CB_OB_X")->setColour(StoredColour::system(13)); // "Выделение"
    // 32768 is 0x008000. Stored colours hold red in the lowest byte, then green, then blue, so
    // this is green 0x80 with no red or blue.
    widget<ColourPicker>(w.options, "CB_OB_O")->setColour(StoredColour(32768));

    // The desktop's selection colour changes while the program runs.
    const QPalette desktop = QApplication::palette();
    QPalette changed = desktop;
    changed.setColor(QPalette::Highlight, QColor(0xC0, 0x30, 0x90));
    QApplication::setPalette(changed);
    QCoreApplication::processEvents(); // the widgets hear of it through the event queue
    // Read into locals so that the palette can be restored before a check may end the test.
    const QColor x = board->markColours().normalX;
    const QColor o = board->markColours().normalO;
    QApplication::setPalette(desktop);
    QCoreApplication::processEvents();
    QCOMPARE(x, QColor(0xC0, 0x30, 0x90));
    QCOMPARE(o, QColor(0, 0x80, 0)); // a fixed colour stays
    // The mark also returns to the old highlight colour, so it follows each palette change and not
    // just the first.
    QCOMPARE(board->markColours().normalX, desktop.color(QPalette::Highlight));
}

void FontAndColourTest::pickerListsNamedAndSystemColours() {
    Windows w;
    ColourPicker* box = widget<ColourPicker>(w.options, "CB_OB_X");
    // Twenty fixed colours come first in the sum; the rest is one entry for each system colour in
    // the shared table.
    QCOMPARE(box->count(), 20 + static_cast<int>(kvarnis::systemColours().size()));
    QCOMPARE(box->colour(), StoredColour(128)); // maroon at design
    QCOMPARE(widget<ColourPicker>(w.options, "CB_OB_O")->colour(), StoredColour(32768));
    QCOMPARE(widget<ColourPicker>(w.options, "CB_V_X")->colour(), StoredColour(0));
    QCOMPARE(widget<ColourPicker>(w.options, "CB_V_O")->colour(), StoredColour(0));

    struct Item {
        const char* name;
        StoredColour value;
        QColor drawn;
    };
    const Item items[] = {
        {"Чёрный", StoredColour(0), Qt::black},
        {"Бордовый", StoredColour(128), QColor(0x80, 0, 0)},
        {"Зелёный", StoredColour(32768), QColor(0, 0x80, 0)},
        {"Тёмно-синий", StoredColour(0x800000), QColor(0, 0, 0x80)},
        {"Белый", StoredColour(0xFFFFFF), Qt::white},
        {"Бледно-зелёный", StoredColour(0xC0DCC0), QColor(0xC0, 0xDC, 0xC0)},
        {"Небесно-голубой", StoredColour(0xF0CAA6), QColor(0xA6, 0xCA, 0xF0)},
        {"Кремовый", StoredColour(0xF0FBFF), QColor(0xFF, 0xFB, 0xF0)},
        {"Средне-серый", StoredColour(0xA4A0A0), QColor(0xA0, 0xA0, 0xA4)},
        {"Окно", StoredColour::system(5), box->palette().color(QPalette::Base)},
        {"Текст окна", StoredColour::system(8), box->palette().color(QPalette::Text)},
        {"Кнопка", StoredColour::system(15), box->palette().color(QPalette::Button)},
    };
    // Checks each sample three ways: the name is listed, the item data holds the stored number,
    // and the drawn colour has red and blue in the right places. For example 0xF0CAA6 is drawn as
    // red 0xA6, green 0xCA, blue 0xF0.
    for (const Item& item : items) {
        const int index = box->findText(QString::fromUtf8(item.name));
        QVERIFY2(index >= 0, item.name);
        QCOMPARE(box->itemData(index, ColourPicker::kValueRole).value<qint32>(),
                 item.value.value());
        QCOMPARE(box->itemColour(index), item.drawn);
    }
    // Selecting by stored value, as Font.dat gives it; a system colour is negative there.
    box->setColour(StoredColour(static_cast<std::int32_t>(0x80000000u + 15)));
    QCOMPARE(box->currentText(), QStringLiteral("Кнопка"));
    QCOMPARE(box->colour().value(), -2147483633);
}

void FontAndColourTest::unknownStoredColourBecomesCustomItem_data() {
    QTest::addColumn<qint32>("value");
    QTest::addColumn<QColor>("drawn");
    // No two bytes are alike, so swapped channels would show: 0x123456 is red 0x56, green 0x34,
    // blue 0x12.
    QTest::newRow("plain") << qint32{0x123456} << QColor(0x56, 0x34, 0x12);
    QTest::newRow("system index outside the table")
        << static_cast<qint32>(0x80000000u + 99) << QColor(Qt::black);
    // A system index without a colour is drawn black, whether it is beyond the table like 99 or
    // unused like 25.
    QTest::newRow("unused system index 25")
        << static_cast<qint32>(0x80000000u + 25) << QColor(Qt::black);
}

void FontAndColourTest::unknownStoredColourBecomesCustomItem() {
    QFETCH(qint32, value);
    QFETCH(QColor, drawn);

    Windows w;
    ColourPicker* box = widget<ColourPicker>(w.options, "CB_V_O");
    const int listed = box->count();
    box->setColour(StoredColour(value));
    QCOMPARE(box->count(), listed + 1);
    // The stored number is kept as given even when it can only be drawn as black, so reading the
    // picker back does not lose it.
    QCOMPARE(box->colour(), StoredColour(value));
    QCOMPARE(box->drawColour(), drawn);
    QCOMPARE(widget<BoardView>(w.form, "StringGrid1")->markColours().crossedO, drawn);

    // A second unknown value takes the same custom item; a listed one needs none.
    box->setColour(StoredColour(0x010203));
    // Still one more than at the start: the custom item is reused, so repeated unknown values do
    // not make the list grow.
    QCOMPARE(box->count(), listed + 1);
    QCOMPARE(box->drawColour(), QColor(3, 2, 1));
    box->setColour(StoredColour(0xFF));
    QCOMPARE(box->currentText(), QStringLiteral("Красный"));
    QCOMPARE(widget<BoardView>(w.form, "StringGrid1")->markColours().crossedO, QColor(Qt::red));
}

KVARNIS_UI_TEST_MAIN(FontAndColourTest)
#include "FontAndColourTest.moc"
