// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's components, captions, menu, fonts and icons.
#include "../UiTestSupport.h"
#include "ui/common/AppSettings.h"
#include "ui/common/GameSession.h"
#include "ui/common/Icons.h"
#include "ui/main/BoardView.h"
#include "ui/main/TForm1.h"

#include <QAction>
#include <QFile>
#include <QFileInfo>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QProgressBar>
#include <QToolButton>

// The main window with what it needs, without the options window.
struct MainWindowAlone {
    AppSettings settings;
    GameSession session;
    TForm1 form{session, settings};
};

class MainWindowLayoutTest : public QObject {
    Q_OBJECT

  private slots:
    void componentsCarryTheirNames() {
        MainWindowAlone alone;
        TForm1& form = alone.form;
        QCOMPARE(form.objectName(), QStringLiteral("Form1"));
        const char* names[] = {"Posn",     "StringGrid1", "Pright", "GB1",    "Label2",  "LabCom",
                               "Label3",   "labPl",       "Label4", "LabMat", "Panel1",  "PBT1",
                               "PanelNew", "Label1",      "SBNY",   "SBNN",   "DEBAG",   "Label5",
                               "Label6",   "Label7",      "Label8", "GB2",    "LabSyze", "Menu"};
        for (const char* name : names) {
            QVERIFY2(form.findChild<QWidget*>(QString::fromLatin1(name)) != nullptr, name);
        }
        QCOMPARE(form.findChild<BoardView*>(QStringLiteral("StringGrid1")), form.boardView());
    }

    void windowAndRightColumn() {
        MainWindowAlone alone;
        TForm1& form = alone.form;
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QCOMPARE(form.windowTitle(), QStringLiteral("Кварнис."));
        // The limit is of the whole window, frame included.
        const QSize frame = form.frameGeometry().size() - form.size();
        QCOMPARE(form.minimumSize() + frame, QSize(133, 400));
        // The design's client area, stretched only as far as the minimum height asks.
        QCOMPARE(form.centralWidget()->width(), 574);
        QCOMPARE(form.frameGeometry().height(),
                 std::max(400, 347 + form.menuBar()->height() + frame.height()));
        QCOMPARE(form.Pright->width(), 126);
        QCOMPARE(form.Pright->x() + form.Pright->width(), form.centralWidget()->width());
        QCOMPARE(form.Posn->width(), 574 - 126);
        QCOMPARE(form.GB1->geometry(), QRect(8, 8, 113, 81));
        QCOMPARE(form.GB1->title(), QStringLiteral(" Статистика игры "));
        QCOMPARE(form.Label2->text(), QStringLiteral("Компьютер = "));
        QCOMPARE(form.Label3->text(), QStringLiteral("Игрок = "));
        QCOMPARE(form.Label4->text(), QStringLiteral("Матчей ="));
        for (QLabel* value : {form.LabCom, form.labPl, form.LabMat}) {
            QCOMPARE(value->text(), QStringLiteral("0"));
        }
        // Values never overlap their captions, whatever font stands in.
        QVERIFY(
            form.LabCom->x() >=
            form.Label2->x() +
                QFontMetrics(form.Label2->font()).horizontalAdvance(QStringLiteral("Компьютер =")));
        QCOMPARE(form.PBT1->minimum(), 0);
        QCOMPARE(form.PBT1->maximum(), 100);
        QCOMPARE(form.PBT1->toolTip(), QStringLiteral("Индикатор раздумий компьютера"));
        QVERIFY(!form.PanelNew->isVisible());
        QVERIFY(!form.DEBAG->isVisible());
        QVERIFY(!form.GB2->isVisible());
        QCOMPARE(form.DEBAG->title(), QStringLiteral(" DEBAGER "));
        QCOMPARE(form.LabSyze->text(), QStringLiteral("15x15"));

        const struct {
            QToolButton* button;
            QString hint;
            ImageIndex icon;
        } buttons[] = {{form.SBNY, QStringLiteral("Начать новую игру"), ImageIndex::Tick},
                       {form.SBNN, QStringLiteral("Нажмешь и пожалеешь..."), ImageIndex::Cross}};
        for (const auto& b : buttons) {
            QCOMPARE(b.button->size(), QSize(23, 22));
            QCOMPARE(b.button->toolTip(), b.hint);
            QCOMPARE(b.button->cursor().shape(), Qt::PointingHandCursor);
            QVERIFY(b.button->autoRaise());
            QCOMPARE(b.button->icon().pixmap(16).toImage(),
                     imageListIcon(b.icon).pixmap(16).toImage());
        }
    }

    void scoresOfAnyLengthStayWhole_data() {
        QTest::addColumn<int>("value");
        for (int value : {0, 9, 12, 123, 9999}) {
            QTest::newRow(qPrintable(QString::number(value))) << value;
        }
    }
    void scoresOfAnyLengthStayWhole() {
        QFETCH(int, value);
        MainWindowAlone alone;
        TForm1& form = alone.form;
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        editMatch(alone.session, [&](kvarnis::MatchState& s) { s.scores = {value, value, value}; });
        const int inside = form.GB1->contentsRect().right();
        for (QLabel* label : {form.LabCom, form.labPl, form.LabMat}) {
            QCOMPARE(label->text(), QString::number(value));
            const int needed = label->fontMetrics().horizontalAdvance(label->text());
            QVERIFY2(label->width() >= needed, qPrintable(label->objectName()));
            QVERIFY2(label->geometry().right() <= inside,
                     qPrintable(QStringLiteral("%1 %2 x %5 w %6 right %3 > %4")
                                    .arg(label->objectName(), QFontInfo(label->font()).family())
                                    .arg(label->geometry().right())
                                    .arg(inside)
                                    .arg(label->x())
                                    .arg(label->width())));
        }
    }

    void titleBarIsKeptWithinReach_data() {
        QTest::addColumn<QRect>("bar");
        QTest::addColumn<QPoint>("placed");
        // Two screens side by side, the right one lower and smaller.
        QTest::newRow("on a screen") << QRect(100, 100, 500, 20) << QPoint(100, 100);
        QTest::newRow("partly above, kept") << QRect(-50, -10, 500, 20) << QPoint(-50, -10);
        QTest::newRow("only a corner shows") << QRect(-499, -19, 500, 20) << QPoint(-499, -19);
        QTest::newRow("wholly above") << QRect(300, -500, 500, 20) << QPoint(300, 0);
        QTest::newRow("far right and below")
            << QRect(5000, 5000, 500, 20) << QPoint(2720 - 500, 1536 - 20);
        QTest::newRow("left of everything") << QRect(-900, 300, 500, 20) << QPoint(0, 300);
        QTest::newRow("in the gap under the right screen")
            << QRect(1500, 1700, 400, 20) << QPoint(1920, 1536 - 20);
        QTest::newRow("wider than the screen") << QRect(-5000, 50, 3000, 20) << QPoint(0, 50);
    }
    void titleBarIsKeptWithinReach() {
        QFETCH(QRect, bar);
        QFETCH(QPoint, placed);
        const QList<QRect> screens{QRect(0, 0, 1920, 1080), QRect(1920, 256, 800, 1280)};
        QCOMPARE(titleBarOnScreen(bar, screens), placed);
    }

    void fontsAreRequestedByName() {
        MainWindowAlone alone;
        TForm1& form = alone.form;
        QCOMPARE(form.font().family(), QStringLiteral("MS Sans Serif"));
        QCOMPARE(form.font().pointSize(), 8);
        QCOMPARE(form.LabCom->font().family(), QStringLiteral("MS Sans Serif"));
        QCOMPARE(form.menuBar()->font().family(), QStringLiteral("Verdana"));
        for (QMenu* menu : {form.MGame, form.MOptions, form.MHelp}) {
            QCOMPARE(menu->font().family(), QStringLiteral("Verdana"));
            QCOMPARE(menu->font().pointSize(), 8);
        }
        // Until the settings give one, the board uses the window font.
        QCOMPARE(form.boardView()->boardFont().family(), QStringLiteral("MS Sans Serif"));
    }

    void menuItems() {
        MainWindowAlone alone;
        TForm1& form = alone.form;
        QCOMPARE(form.MGame->title(), QStringLiteral("Игра"));
        QCOMPARE(form.MOptions->title(), QStringLiteral("Настройки"));
        QCOMPARE(form.MHelp->title(), QStringLiteral("Помощь"));
        QCOMPARE(form.menuBar()->actions().size(), 3);

        const struct {
            QAction* action;
            const char* name;
            QString caption;
            QKeySequence shortcut;
            int icon;
        } items[] = {
            {form.N1, "N1", QStringLiteral("Новая игра"), QKeySequence(Qt::CTRL | Qt::Key_N), 9},
            {form.N2, "N2", QStringLiteral("Загрузить игру"), QKeySequence(Qt::CTRL | Qt::Key_O),
             3},
            {form.N3, "N3", QStringLiteral("Сохранить игру") + QString(11, QLatin1Char(' ')),
             QKeySequence(Qt::CTRL | Qt::Key_S), 5},
            {form.N5, "N5", QStringLiteral("Выход"), QKeySequence(), 10},
            {form.N11, "N11", QStringLiteral("Настройки I"), QKeySequence(), 4},
            {form.N12, "N12", QStringLiteral("Настройки II"), QKeySequence(), 4},
            {form.N9, "N9", QStringLiteral("Правила игры"), QKeySequence(), 7},
            {form.N8, "N8", QStringLiteral("Об авторе..."), QKeySequence(), 8},
        };
        for (const auto& item : items) {
            QCOMPARE(item.action->objectName(), QString::fromLatin1(item.name));
            QCOMPARE(item.action->text(), item.caption);
            QCOMPARE(item.action->shortcut(), item.shortcut);
            QCOMPARE(item.action->icon().pixmap(16).toImage(),
                     imageListIcon(item.icon).pixmap(16).toImage());
        }
        // The classic items first, in their order; what the program adds follows.
        const QList<QAction*> game = form.MGame->actions();
        QVERIFY(game.size() >= 6);
        QCOMPARE(game[0], form.N1);
        QVERIFY(game[1]->isSeparator() && game[1]->objectName() == QLatin1String("N4"));
        QCOMPARE(game[2], form.N2);
        QCOMPARE(game[3], form.N3);
        QVERIFY(game[4]->isSeparator() && game[4]->objectName() == QLatin1String("N6"));
        QCOMPARE(game[5], form.N5);
        QCOMPARE(form.MOptions->actions().mid(0, 2), QList<QAction*>({form.N11, form.N12}));
        QVERIFY(form.MOptions->actions()[2]->isSeparator());
        QCOMPARE(form.MHelp->actions().mid(0, 2), QList<QAction*>({form.N9, form.N8}));
        // Without an options window the commands that open it do nothing.
        ErrorCollector errors;
        for (QAction* a : {form.N2, form.N3, form.N11, form.N12, form.N9, form.N8}) {
            a->trigger();
        }
        QVERIFY(errors.messages.isEmpty());
        QCOMPARE(QApplication::topLevelWidgets().count(&form), 1);
    }

    void iconsAreDrawn() {
        for (int n = 0; n < kImageCount; ++n) {
            const QImage image =
                imageListIcon(n).pixmap(16).toImage().convertToFormat(QImage::Format_ARGB32);
            QCOMPARE(image.size(), QSize(16, 16));
            int opaque = 0;
            for (int y = 0; y < 16; ++y) {
                for (int x = 0; x < 16; ++x) {
                    opaque += qAlpha(image.pixel(x, y)) == 255 ? 1 : 0;
                }
            }
            QVERIFY2(opaque >= 12, qPrintable(QStringLiteral("icon %1").arg(n)));
            if (n == static_cast<int>(ImageIndex::BlackSquare)) {
                QCOMPARE(opaque, 256);
                QCOMPARE(image.pixel(7, 7), qRgb(0, 0, 0));
            } else {
                QVERIFY2(opaque < 256, qPrintable(QStringLiteral("icon %1 has no mask").arg(n)));
            }
            // Scalable: a large rendering is as sharp as a small one, not blown up.
            QCOMPARE(imageListIcon(n).pixmap(64).size(), QSize(64, 64));
        }
        QVERIFY(imageListIcon(kImageCount).isNull());
        for (int side : {16, 24, 32, 48}) {
            QCOMPARE(applicationIcon().pixmap(side).size(), QSize(side, side));
        }
        QVERIFY(!QApplication::windowIcon().isNull());
    }

    void applicationIdentity() {
        // Task bars read the name from the desktop entry that the program names
        // as its own; window titles stay bare.
        QCOMPARE(QGuiApplication::desktopFileName() + QStringLiteral(".desktop"),
                 QFileInfo(QStringLiteral(KVARNIS_DESKTOP_FILE)).fileName());
        QVERIFY(QGuiApplication::applicationDisplayName() == QCoreApplication::applicationName());
        QFile entry(QStringLiteral(KVARNIS_DESKTOP_FILE));
        QVERIFY(entry.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(entry.readAll());
        QVERIFY(text.split(QLatin1Char('\n')).contains(QStringLiteral("Name=Кварн")));
    }

    void boardCellSideFollowsFont() {
        MainWindowAlone alone;
        TForm1& form = alone.form;
        for (int points : {8, 12, 20}) {
            const QFont font(QStringLiteral("Arial"), points);
            form.boardView()->setBoardFont(font);
            QCOMPARE(form.boardView()->boardFont().family(), QStringLiteral("Arial"));
            QCOMPARE(form.boardView()->cellSide(), QFontMetrics(font).height());
            const QRect first = form.boardView()->cellRect({0, 0});
            const QRect next = form.boardView()->cellRect({1, 1});
            QCOMPARE(first.size(), QSize(first.width(), first.width()));
            QCOMPARE(next.topLeft() - first.topLeft(),
                     QPoint(first.width() + 2, first.width() + 2));
        }
    }
};

KVARNIS_UI_TEST_MAIN(MainWindowLayoutTest)
#include "MainWindowLayoutTest.moc"
