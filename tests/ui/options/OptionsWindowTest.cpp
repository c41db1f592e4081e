// SPDX-License-Identifier: GPL-3.0-or-later
// The window itself: its frame, pages, texts, opening from the menu and closing.
#include "OptionsTestSupport.h"

#include "ui/main/BoardView.h"

#include <QAction>
#include <QComboBox>
#include <QFontDatabase>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QTabWidget>
#include <QToolButton>

// Checks the options window together with the main window whose menu opens it. Each case builds
// its own Windows pair, finds controls by object name through widget<T>(), drives them with
// clicks, menu actions or direct calls, and compares what the window then shows. Qt Test runs the
// private slots in turn, and a slot ending in _data fills the table whose rows the slot of the
// same name fetches one at a time. Since no pair of windows is shared, no case here depends on
// what another one did to its windows.
class OptionsWindowTest : public QObject {
    Q_OBJECT

  private slots:
    void frame();
    void startState();
    void pages();
    void texts_data();
    void texts();
    void menuOpensTab_data();
    void menuOpensTab();
    void everyCloseButtonOnlyHides();
    void menuBringsBackAMinimisedWindow();
    void reopensWhereItWas();
    void loadAndSaveGoThroughTheButtons();
};

void OptionsWindowTest::frame() {
    Windows w;
    OptionsWindow& o = w.options;
    QCOMPARE(o.objectName(), QStringLiteral("FOpt"));
    QCOMPARE(o.windowTitle(), QStringLiteral("Настройки"));
    QVERIFY(o.isWindow());
    QCOMPARE(o.size(), QSize(508, 266));
    // Equal minimum and maximum sizes are what keep the user from resizing the window.
    QCOMPARE(o.minimumSize(), o.maximumSize());
    const Qt::WindowFlags flags = o.windowFlags();
    QVERIFY(flags.testFlag(Qt::WindowStaysOnTopHint));
    QVERIFY(flags.testFlag(Qt::WindowCloseButtonHint));
    QVERIFY(!flags.testFlag(Qt::WindowMinimizeButtonHint));
    QVERIFY(!flags.testFlag(Qt::WindowMaximizeButtonHint));
    QCOMPARE(o.windowModality(), Qt::NonModal);
    QVERIFY(!o.windowIcon().isNull());
    QVERIFY(!o.isVisible());
}

void OptionsWindowTest::startState() {
    Windows w;
    OptionsWindow& o = w.options;
    QCOMPARE(widget<QLineEdit>(o, "ESize")->text(), QStringLiteral("15"));
    QCOMPARE(widget<QSlider>(o, "TBAI")->minimum(), 0);
    // The classic three, then "Ученик", "Мастер" and "Гроссмейстер".
    QCOMPARE(widget<QSlider>(o, "TBAI")->maximum(), 5);
    QCOMPARE(widget<QSlider>(o, "TBAI")->value(), 1);
    QVERIFY(!widget<QToolButton>(o, "SBPR")->icon().isNull());
    QVERIFY(!widget<QLabel>(o, "iblack")->pixmap().isNull());
    // isVisibleTo asks whether the label would show if the window did. Plain isVisible would prove
    // nothing here, being false for every control of a window not yet shown.
    QVERIFY(!widget<QLabel>(o, "iblack")->isVisibleTo(&o));
    QCOMPARE(o.scrollImage().size(), QSize(466, 97));

    // The font boxes show the board font; the name box lists every family,
    // once whatever the foundries that make it.
    const QFont board = widget<BoardView>(w.form, "StringGrid1")->boardFont();
    QCOMPARE(widget<QComboBox>(o, "CBFONT")->currentText(), board.family());
    // QFontInfo gives the size of the font really in use. QFont::pointSize would be -1 for a font
    // whose size was set in pixels.
    QCOMPARE(widget<QComboBox>(o, "CBFONTS")->currentText(),
             QString::number(QFontInfo(board).pointSize()));
    QStringList families;
    for (const QString& family : QFontDatabase::families()) {
        // Qt adds the foundry in brackets when several supply one family: "Courier [A]" and
        // "Courier [B]" are both cut to "Courier", which removeDuplicates then counts once.
        families.append(family.section(QStringLiteral(" ["), 0, 0));
    }
    families.removeDuplicates();
    QCOMPARE(widget<QComboBox>(o, "CBFONT")->count(), families.size());
    QVERIFY(widget<QComboBox>(o, "CBFONT")->isEditable());
    QVERIFY(widget<QComboBox>(o, "CBFONTS")->isEditable());
    QStringList sizes;
    for (int i = 0; i < widget<QComboBox>(o, "CBFONTS")->count(); ++i) {
        sizes << widget<QComboBox>(o, "CBFONTS")->itemText(i);
    }
    // Joining the entries checks their number, order and text at once, and a failure prints the
    // whole list.
    QCOMPARE(sizes.join(QLatin1Char(' ')), QStringLiteral("8 9 10 11 12 14 16 18 20 22 24"));
}

void OptionsWindowTest::pages() {
    Windows w;
    QTabWidget* pap = widget<QTabWidget>(w.options, "Pap");
    QCOMPARE(pap->geometry(), QRect(8, 8, 493, 249));
    QCOMPARE(pap->count(), 5);
    const QStringList captions{QStringLiteral("Настройки I"), QStringLiteral("Настройки II"),
                               QStringLiteral("Загрузка и Сохранение"),
                               QStringLiteral("Правила игры"), QStringLiteral("Об авторе")};
    for (int i = 0; i < pap->count(); ++i) {
        QCOMPARE(pap->tabText(i), captions[i]);
        // Every control fits its page, "Ok" buttons included.
        QWidget* page = pap->widget(i);
        // A tab widget lays out only its current page, so the page's rect can be relied on only
        // after the window is shown and that page selected.
        w.options.show();
        pap->setCurrentIndex(i);
        for (QWidget* child : page->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            if (child->isVisibleTo(page)) {
                QVERIFY2(page->rect().contains(child->geometry()), qPrintable(child->objectName()));
            }
        }
    }
    w.options.hide();
    // The loop has left the first pair on its last page, index 4, so only a fresh pair can tell
    // which page is current at the start.
    Windows fresh;
    QCOMPARE(widget<QTabWidget>(fresh.options, "Pap")->currentIndex(), 4);
}

void OptionsWindowTest::texts_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QPoint>("at");
    QTest::addColumn<QString>("text");

    // Positions are relative to the control's parent, not to the window. Texts are compared
    // exactly, so leading and trailing blanks count.
    QTest::newRow("Label5 ends in a blank")
        << "Label5" << QPoint(17, 41)
        << "Также не следует забывать, что при увеличении количества клеток затрудняется ";
    QTest::newRow("Label4") << "Label4" << QPoint(141, 21)
                            << "Внимание! При добавлении клеток данные исчезают.";
    QTest::newRow("GroupBox2") << "GroupBox2" << QPoint(8, 0)
                               << " Количество клеток по вертикали и горизонтали: ";
    QTest::newRow("BSALL") << "BSALL" << QPoint(8, 192) << "Сохранить параметры настройки";
    QTest::newRow("Label23") << "Label23" << QPoint(320, 56) << "Вычеркнутый крестик";
    QTest::newRow("ENAME") << "ENAME" << QPoint(8, 160) << " > ";
    QTest::newRow("ButtonSave") << "ButtonSave" << QPoint(16, 72) << "Сохранение";
    // Cyrillic "х" in "(х5)"; Latin "x" after "поставить"; Cyrillic "о" in quotes.
    QTest::newRow("Cyrillic x5") << "Label8" << QPoint(24, 24)
                                 << "Распространенная игра кварнис (\u0445"
                                    "5).";
    QTest::newRow("Latin x")
        << "Label10" << QPoint(24, 64)
        << "На игровом поле нужно ткнуть мышкой чтобы поставить x ( типа крестик ).";
    QTest::newRow("Cyrillic o")
        << "Label11" << QPoint(24, 80)
        << "Компутер думает и ставит \"\u043e\". Общая задача - составить ряд из минимум";
    QTest::newRow("Label19") << "Label19" << QPoint(24, 184)
                             << "Хреново играет по \"границам\" (особенно снизу и справа).";
    QTest::newRow("Label14") << "Label14" << QPoint(416, 56) << "ver. 1.5";
}

void OptionsWindowTest::texts() {
    QFETCH(QString, name);
    QFETCH(QPoint, at);
    QFETCH(QString, text);

    Windows w;
    auto* control = widget<QWidget>(w.options, name);
    QCOMPARE(control->pos(), at);
    QString shown;
    // Each kind of control keeps its text under a different property. A control of any other kind
    // leaves the string empty, which fails the comparison because no row expects an empty text.
    if (auto* label = qobject_cast<QLabel*>(control)) {
        shown = label->text();
    } else if (auto* button = qobject_cast<QAbstractButton*>(control)) {
        shown = button->text();
    } else if (auto* edit = qobject_cast<QLineEdit*>(control)) {
        shown = edit->text();
    } else if (auto* group = qobject_cast<QGroupBox*>(control)) {
        shown = group->title();
    }
    QCOMPARE(shown, text);
}

void OptionsWindowTest::menuOpensTab_data() {
    QTest::addColumn<QString>("item");
    QTest::addColumn<int>("tab");
    // Page 2 has no row here: the load and save items select it without showing the window, which
    // loadAndSaveGoThroughTheButtons checks.
    QTest::newRow("N11") << "N11" << 0;
    QTest::newRow("N12") << "N12" << 1;
    QTest::newRow("N9") << "N9" << 3;
    QTest::newRow("N8") << "N8" << 4;
}

void OptionsWindowTest::menuOpensTab() {
    QFETCH(QString, item);
    QFETCH(int, tab);

    Windows w;
    w.form.show();
    auto* action = widget<QAction>(w.form, item);
    // From another tab, so that the change is seen whatever the tab.
    widget<QTabWidget>(w.options, "Pap")->setCurrentIndex(tab == 2 ? 1 : 2);
    action->trigger();
    QVERIFY(w.options.isVisible());
    QCOMPARE(widget<QTabWidget>(w.options, "Pap")->currentIndex(), tab);
    QVERIFY(w.form.isEnabled()); // modeless
}

void OptionsWindowTest::everyCloseButtonOnlyHides() {
    Windows w;
    const char* const closers[] = {"Button1", "Button2", "Button3", "BOK",
                                   "BNO",     "Button4", "Button5"};
    // A QPointer turns null when its object is destroyed, so it shows at the end that no way of
    // closing deleted the window.
    QPointer<OptionsWindow> alive(&w.options);
    for (const char* name : closers) {
        auto* button = widget<QPushButton>(w.options, name);
        // The page to open is worked out from the button itself. This needs the button to be a
        // direct child of its page, as indexOf returns -1 for anything else.
        w.options.openOnTab(static_cast<OptionsTab>(
            widget<QTabWidget>(w.options, "Pap")->indexOf(button->parentWidget())));
        // The button's own name serves as the typed text, so each round has a different value and
        // one left from the round before can't pass for it.
        widget<QLineEdit>(w.options, "ESize")->setText(QString::fromLatin1(name));
        QVERIFY(w.options.isVisible());
        QTest::mouseClick(button, Qt::LeftButton);
        QVERIFY2(!w.options.isVisible(), name);
        QCOMPARE(widget<QLineEdit>(w.options, "ESize")->text(),
                 QString::fromLatin1(name)); // nothing undone
    }
    w.options.openOnTab(OptionsTab::Size);
    QVERIFY(w.options.close()); // the title bar's close box
    QVERIFY(!w.options.isVisible());
    QVERIFY(!alive.isNull());
}

void OptionsWindowTest::menuBringsBackAMinimisedWindow() {
    Windows w;
    w.form.show();
    widget<QAction>(w.form, "N11")->trigger();
    w.options.showMinimized();
    // Makes sure the platform really reports the minimised state. Otherwise the checks in the loop
    // would pass without anything having been restored.
    QVERIFY(w.options.windowState() & Qt::WindowMinimized);
    for (QAction* item : {widget<QAction>(w.form, "N12"), widget<QAction>(w.form, "N9"),
                          widget<QAction>(w.form, "N8")}) {
        // The previous item has restored the window, so it must be minimised again before each
        // trigger.
        w.options.showMinimized();
        item->trigger();
        QVERIFY2(!(w.options.windowState() & Qt::WindowMinimized), qPrintable(item->objectName()));
        QVERIFY(w.options.isVisible());
    }
}

void OptionsWindowTest::reopensWhereItWas() {
    Windows w;
    w.options.openOnTab(OptionsTab::Size);
    const QRect desk = w.options.screen()->availableGeometry();
    const QPoint centre = w.options.geometry().center();
    // geometry() leaves out the title bar, so a window centred by its outer frame has its inner
    // centre somewhat lower. The vertical limit of 40 leaves room for that, against 2 across.
    QVERIFY2(std::abs(centre.x() - desk.center().x()) <= 2 &&
                 std::abs(centre.y() - desk.center().y()) <= 40,
             qPrintable(QStringLiteral("centre %1,%2").arg(centre.x()).arg(centre.y())));

    w.options.move(30, 40);
    // The position is read back instead of taken as 30, 40, because a window system may adjust a
    // requested move.
    const QPoint moved = w.options.pos();
    QTest::mouseClick(widget<QPushButton>(w.options, "Button1"), Qt::LeftButton); // "Ok"
    // Opens on another page than before, so the check also shows that the place belongs to the
    // window and not to the page.
    w.options.openOnTab(OptionsTab::Font);
    QCOMPARE(w.options.pos(), moved);
}

void OptionsWindowTest::loadAndSaveGoThroughTheButtons() {
    Windows w;
    QStringList calls;
    // Stands in for the file dialog, which would otherwise wait for a user. It notes which kind
    // was asked for, and the empty name it returns means that the user cancelled.
    w.files.chooseFile = [&](GameFiles::Dialog kind, QWidget*) {
        calls << (kind == GameFiles::Dialog::Open ? QStringLiteral("open")
                                                  : QStringLiteral("save"));
        return QString(); // cancelled
    };
    widget<QAction>(w.form, "N2")->trigger();
    QCOMPARE(widget<QTabWidget>(w.options, "Pap")->currentIndex(), 2);
    widget<QAction>(w.form, "N3")->trigger();
    // One entry for each item, in this order, shows that N2 asks to open, N3 asks to save, and
    // neither asks twice.
    QCOMPARE(calls, (QStringList{"open", "save"}));
    QVERIFY(!w.options.isVisible()); // loading and saving do not show the window
}

// The class is declared in a .cpp file, so the code moc generates for its Q_OBJECT has to be
// included here, after the class.
KVARNIS_UI_TEST_MAIN(OptionsWindowTest)
#include "OptionsWindowTest.moc"
