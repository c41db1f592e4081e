// SPDX-License-Identifier: GPL-3.0-or-later
// Tab 0: the size box's key filter, the apply button and the AI level.
#include "OptionsTestSupport.h"

#include "ui/main/BoardView.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QSlider>
#include <QToolButton>

using kvarnis::BoardSize;
using kvarnis::Cell;
using kvarnis::CellText;

namespace {

// One step of typing into the size box.
struct Key {
    // Sent only when ascii is 0; otherwise press() goes by the character and this member merely
    // names the key.
    Qt::Key key;
    Qt::KeyboardModifiers modifiers = Qt::NoModifier;
    char ascii = 0; // the character it types, if any
};

// A nonzero ascii takes the char overload of keyClick(), which works out key and text from the
// character. Editing keys such as Home type nothing, leave ascii at 0 and go by their key code.
void press(QWidget* widget, const Key& k) {
    if (k.ascii != 0) {
        QTest::keyClick(widget, k.ascii, k.modifiers);
    } else {
        QTest::keyClick(widget, k.key, k.modifiers);
    }
}

} // namespace

// Lets a list of keys be a column type, since QtTest looks column types up as metatypes. The macro
// specialises a Qt template, so it stands at global scope, outside the unnamed namespace.
Q_DECLARE_METATYPE(QList<Key>)

class SizeAndLevelTest : public QObject {
    Q_OBJECT

  private slots:
    // QtTest calls a slot ending in _data to fill the rows, then runs the slot of the same name
    // without the ending once per row.
    void filterKeepsDigitsAndEditing_data();
    void filterKeepsDigitsAndEditing();
    void enterAppliesTypedSize_data();
    void enterAppliesTypedSize();
    void pastedTextIsNotFiltered();
    void applyButton_data();
    void applyButton();
    void levelCaptions_data();
    void levelCaptions();
};

void SizeAndLevelTest::filterKeepsDigitsAndEditing_data() {
    QTest::addColumn<QString>("start");
    QTest::addColumn<QList<Key>>("keys");
    QTest::addColumn<QString>("result");

    // The filter has to swallow the key, so the text ends as it began.
    QTest::newRow("letter") << "15" << QList<Key>{{Qt::Key_A, {}, 'a'}} << "15";
    QTest::newRow("minus") << "15" << QList<Key>{{Qt::Key_Minus, {}, '-'}} << "15";
    QTest::newRow("blank") << "15" << QList<Key>{{Qt::Key_Space, {}, ' '}} << "15";
    QTest::newRow("plus sign") << "15" << QList<Key>{{Qt::Key_Plus, {}, '+'}} << "15";
    QTest::newRow("digits") << "" << QList<Key>{{Qt::Key_2, {}, '2'}, {Qt::Key_0, {}, '0'}} << "20";
    // The cursor starts behind the last digit, so only the 5 goes.
    QTest::newRow("backspace") << "15" << QList<Key>{{Qt::Key_Backspace}} << "1";
    // Home and Delete turn "15" into "5", End and Left put the cursor back before the 5, and the 7
    // goes in there: "75". If Home or Delete were swallowed, the 1 would stay and the result would
    // be "175".
    QTest::newRow("arrows and delete move and erase") << "15"
                                                      << QList<Key>{{Qt::Key_Home},
                                                                    {Qt::Key_Delete},
                                                                    {Qt::Key_End},
                                                                    {Qt::Key_Left},
                                                                    {Qt::Key_7, {}, '7'}}
                                                      << "75";
    // Ctrl+V types a control character, which the filter drops with the paste.
    QTest::newRow("ctrl+v") << "15" << QList<Key>{{Qt::Key_V, Qt::ControlModifier, 'v'}} << "15";
    // The clipboard's "x9" arrives whole: the filter looks at keys, not at what a paste brings, so
    // the letter gets through.
    QTest::newRow("shift+insert pastes")
        << "15" << QList<Key>{{Qt::Key_Insert, Qt::ShiftModifier}} << "15x9";
}

void SizeAndLevelTest::filterKeepsDigitsAndEditing() {
    QFETCH(QString, start);
    QFETCH(QList<Key>, keys);
    QFETCH(QString, result);

    Windows w;
    // Set anew for each row, since the clipboard outlives the windows. The x is a character that
    // could not come from typed digits, so it proves a paste.
    QGuiApplication::clipboard()->setText(QStringLiteral("x9"));
    widget<QLineEdit>(w.options, "ESize")->setText(start);
    // Cursor at the end with nothing marked, or the first key could replace a selection instead of
    // editing the text.
    widget<QLineEdit>(w.options, "ESize")->end(false);
    for (const Key& k : keys) {
        press(widget<QLineEdit>(w.options, "ESize"), k);
    }
    QCOMPARE(widget<QLineEdit>(w.options, "ESize")->text(), result);
}

void SizeAndLevelTest::enterAppliesTypedSize_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("side");       // board side afterwards
    QTest::addColumn<int>("newMatches"); // matches begun by the key
    QTest::addColumn<bool>("error");

    QTest::newRow("20") << "20" << 20 << 1 << false;
    QTest::newRow("empty box") << "" << 15 << 0 << false;
    // Zero stands for no new side: the board stays at 15, yet a new match begins, unlike with the
    // empty box.
    QTest::newRow("zero keeps the size") << "0" << 15 << 1 << false;
    // Together with 1001 this row brackets the limit: 1000 is taken, one more is refused.
    QTest::newRow("largest") << "1000" << 1000 << 1 << false;
    // A size the board cannot take changes nothing but shows why.
    QTest::newRow("above the largest") << "1001" << 15 << 0 << true;
    // More than a 32-bit int holds (2147483647): it has to end in the same refusal as 1001, not in
    // a wrapped-round size.
    QTest::newRow("millions") << "9999999999" << 15 << 0 << true;
}

void SizeAndLevelTest::enterAppliesTypedSize() {
    QFETCH(QString, typed);
    QFETCH(int, side);
    QFETCH(int, newMatches);
    QFETCH(bool, error);

    Windows w;
    ErrorCollector errors;
    // By reference, so the checks after Enter read the game as it is then.
    const kvarnis::Game& game = w.session.game();
    // The mark at (3, 4) is a tracer: a new match empties the cell, a match kept in progress still
    // has it.
    editMatch(w.session, [](kvarnis::MatchState& s) { s.board.setKind({3, 4}, CellText::LowerX); });
    // Taken after the edit, so that only matches begun from here on count as new.
    const int matches = game.scores().matches;

    // Empty the box with backspace, then type the size and Enter.
    widget<QLineEdit>(w.options, "ESize")->end(false);
    // Two presses clear a starting text of up to two characters; the comparison after the loop
    // stops the test if anything is left.
    for (int i = 0; i < 2; ++i) {
        QTest::keyClick(widget<QLineEdit>(w.options, "ESize"), Qt::Key_Backspace);
    }
    QCOMPARE(widget<QLineEdit>(w.options, "ESize")->text(), QString());
    QTest::keyClicks(widget<QLineEdit>(w.options, "ESize"), typed);
    QTest::keyClick(widget<QLineEdit>(w.options, "ESize"), Qt::Key_Return);

    // The extra parentheses keep the comma inside the braces from splitting the macro's arguments.
    QCOMPARE(game.size(), (BoardSize{side, side}));
    QCOMPARE(game.scores().matches, matches + newMatches);
    // Checks the tracer against the counter: a match counted but not cleared fails, and so does
    // one cleared but not counted.
    QCOMPARE(game.board().kind({3, 4}), newMatches > 0 ? CellText::Empty : CellText::LowerX);
    QCOMPARE(errors.messages.size(), error ? 1 : 0);
    if (error) {
        // Neither refused entry contains "1000", so finding it means that the message names the
        // limit and does not just repeat the input.
        QVERIFY2(errors.messages.front().contains(QStringLiteral("1000")),
                 qPrintable(errors.messages.front()));
    } else if (newMatches > 0 && side != 15) {
        // arg() fills both places, so 20 gives "20x20". The zero row is left out, as its side
        // stays 15.
        QCOMPARE(widget<QLabel>(w.form, "LabSyze")->text(), QStringLiteral("%1x%1").arg(side));
    }
    QCOMPARE(widget<QLineEdit>(w.options, "ESize")->text(), typed); // Enter inserts nothing
}

// The key filter covers typing alone, so a paste can leave text that is no number; it is then up
// to Enter to refuse it.
void SizeAndLevelTest::pastedTextIsNotFiltered() {
    Windows w;
    ErrorCollector errors;
    const int matches = w.session.game().scores().matches;
    QGuiApplication::clipboard()->setText(QStringLiteral("2a"));
    widget<QLineEdit>(w.options, "ESize")->setText(QStringLiteral("1"));
    widget<QLineEdit>(w.options, "ESize")->end(false);
    QTest::keyClick(widget<QLineEdit>(w.options, "ESize"), Qt::Key_Insert, Qt::ShiftModifier);
    QCOMPARE(widget<QLineEdit>(w.options, "ESize")->text(), QStringLiteral("12a"));

    // Set right before Enter, as the tracer that shows whether the board was cleared.
    editMatch(w.session, [](kvarnis::MatchState& s) { s.board.setKind({3, 4}, CellText::LowerX); });
    QTest::keyClick(widget<QLineEdit>(w.options, "ESize"), Qt::Key_Return);
    // Worded as a font size that is no whole number is.
    QCOMPARE(errors.messages, QStringList{QStringLiteral("«12a» не является целым числом.")});
    // The match in progress is kept.
    QCOMPARE(w.session.game().scores().matches, matches);
    QCOMPARE(w.session.game().board().kind({3, 4}), CellText::LowerX);
    QCOMPARE(w.session.game().size(), (BoardSize{15, 15}));
}

void SizeAndLevelTest::applyButton_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("side");
    QTest::addColumn<int>("errors");
    QTest::addColumn<int>("newMatches");

    QTest::newRow("size") << "18" << 18 << 0 << 1;
    // The button begins a match on an empty box, where Enter begins none (see
    // enterAppliesTypedSize_data()); the side stays as it was.
    QTest::newRow("empty") << "" << 15 << 0 << 1;
    QTest::newRow("zero") << "0" << 15 << 0 << 1;
    // A refused size keeps the match in progress.
    QTest::newRow("not a number") << "1a" << 15 << 1 << 0;
    QTest::newRow("too large") << "1001" << 15 << 1 << 0;
}

void SizeAndLevelTest::applyButton() {
    QFETCH(QString, text);
    QFETCH(int, side);
    QFETCH(int, errors);
    QFETCH(int, newMatches);

    Windows w;
    ErrorCollector shown;
    const int matches = w.session.game().scores().matches;
    // setText() sends no key events, so the key filter has no say and even "1a" gets into the box.
    widget<QLineEdit>(w.options, "ESize")->setText(text);
    QTest::mouseClick(widget<QToolButton>(w.options, "SBPR"), Qt::LeftButton);

    // The button starts a new match whatever the box holds, unless it is refused.
    QCOMPARE(w.session.game().scores().matches, matches + newMatches);
    QCOMPARE(w.session.game().size(), (BoardSize{side, side}));
    QCOMPARE(shown.messages.size(), errors);
}

// Both rows start from the slider's initial 1, so one step left gives 0 and one step right gives
// 2.
void SizeAndLevelTest::levelCaptions_data() {
    QTest::addColumn<Qt::Key>("key");
    QTest::addColumn<int>("level");
    QTest::addColumn<QString>("caption");

    QTest::newRow("left: defence")
        << Qt::Key_Left << 0 << QStringLiteral("Защита. Не знает как нападать.");
    QTest::newRow("right: attack")
        << Qt::Key_Right << 2 << QStringLiteral("Нападение. С повышеным самомнением.");
}

void SizeAndLevelTest::levelCaptions() {
    QFETCH(Qt::Key, key);
    QFETCH(int, level);
    QFETCH(QString, caption);

    Windows w;
    QLabel* pai = widget<QLabel>(w.options, "PAI");
    QCOMPARE(widget<QSlider>(w.options, "TBAI")->value(), 1);
    QCOMPARE(pai->text(), QStringLiteral("Компетентный. Знает все приемы."));

    QTest::keyClick(widget<QSlider>(w.options, "TBAI"), key);
    QCOMPARE(widget<QSlider>(w.options, "TBAI")->value(), level);
    QCOMPARE(pai->text(), caption);
    // The slider's position doubles as the enum's number, hence the cast. This checks that the
    // game, not just the caption, got the level.
    QCOMPARE(static_cast<int>(w.session.game().aiLevel()), level);

    // A value set by code has to reach caption and game just as a key press does.
    widget<QSlider>(w.options, "TBAI")->setValue(1);
    QCOMPARE(pai->text(), QStringLiteral("Компетентный. Знает все приемы."));
    QCOMPARE(w.session.game().aiLevel(), kvarnis::AiLevel::Competent);
}

KVARNIS_UI_TEST_MAIN(SizeAndLevelTest)
#include "SizeAndLevelTest.moc"
