// SPDX-License-Identifier: GPL-3.0-or-later
// The credits scroller on the "about" page: timer, offsets, clicks, drawing.
#include "OptionsTestSupport.h"

#include "ui/options/Credits.h"
#include "ui/options/CreditsBox.h"

#include <QAction>
#include <QFontMetrics>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>

using kvarnis::ui::CreditsBox;

namespace {

// Drives the credits scroller by hand and checks its state after exact numbers of ticks: the tests
// call scrollCredits() themselves instead of waiting for the 100 ms timer. A fresh window already
// has the credits tab (index 4) current, so most tests go to another tab and back; that change
// starts the timer and sets the offset to 97, the height of the box. Each tick lowers the offset
// by one until it wraps to 99. The tests read the timer state and offset from the options window,
// and the drawn result from its scroll image and the box that shows it.
bool running(const OptionsWindow& o) {
    return widget<QTimer>(o, "ScrollText")->isActive();
}

// Rows of the image that hold any non-black pixel.
int inkedRows(const QImage& image) {
    int rows = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            // The mask drops the alpha byte: an opaque black pixel reads as 0xFF000000 and would
            // otherwise count as ink.
            if ((image.pixel(x, y) & 0xFFFFFF) != 0) {
                ++rows;
                break;
            }
        }
    }
    return rows;
}

} // namespace

class CreditsScrollerTest : public QObject {
    Q_OBJECT

  private slots:
    void firstOpeningShowsTheCredits();
    void tabChangesStartAndStop();
    void offsetsOfAFullRun();
    void clickPausesAndResumes();
    void doubleClickRestartsFromBelow_data();
    void doubleClickRestartsFromBelow();
    void hidingDoesNotStop();
    void ticksDrawWhiteTextOnBlack();
    void everyLineFitsTheScroller();
};

// Covers opening without a change of tab, as index 4 is current from the start. The offset is 96
// and not 97 because one step is already drawn by the time the window shows, so the box is not
// blank.
void CreditsScrollerTest::firstOpeningShowsTheCredits() {
    Windows w;
    QCOMPARE(widget<QTimer>(w.options, "ScrollText")->interval(), 100);
    QCOMPARE(widget<QTabWidget>(w.options, "Pap")->currentIndex(), 4);
    widget<QAction>(w.form, "N8")->trigger(); // "Об авторе...": tab 4 is already current
    QVERIFY(w.options.isVisible());
    QVERIFY(running(w.options));
    QCOMPARE(w.options.scrollOffset(), 96); // from just below the lower edge, drawn at once
    QVERIFY(!widget<CreditsBox>(w.options, "PSB")->isBlank());
}

void CreditsScrollerTest::tabChangesStartAndStop() {
    Windows w;
    widget<QAction>(w.form, "N9")->trigger(); // rules
    QVERIFY(!running(w.options));
    widget<QAction>(w.form, "N8")->trigger(); // about: a change of tab
    QVERIFY(running(w.options));
    QCOMPARE(w.options.scrollOffset(), 97);
    for (const int other : {0, 1, 2, 3}) {
        widget<QTabWidget>(w.options, "Pap")->setCurrentIndex(4);
        QVERIFY(running(w.options));
        widget<QTabWidget>(w.options, "Pap")->setCurrentIndex(other);
        QVERIFY2(!running(w.options), qPrintable(QString::number(other)));
    }
    // Selecting the current tab again changes nothing.
    widget<QTabWidget>(w.options, "Pap")->setCurrentIndex(4);
    // Moves the offset from 97 to 96, so that a restart by the next call would show up as 97 or
    // another value.
    w.options.scrollCredits();
    w.options.openOnTab(OptionsTab::About);
    QCOMPARE(w.options.scrollOffset(), 96);
}

void CreditsScrollerTest::offsetsOfAFullRun() {
    Windows w;
    widget<QTabWidget>(w.options, "Pap")->setCurrentIndex(3);
    widget<QTabWidget>(w.options, "Pap")->setCurrentIndex(4);

    QList<int> offsets;
    // Runs the first pass, which ends in the wrap at tick 374, and then two full rounds of 376
    // ticks, so the last of the 1126 ticks is itself a wrap.
    for (int tick = 1; tick <= 374 + 2 * 376; ++tick) {
        w.options.scrollCredits();
        offsets.append(w.options.scrollOffset());
    }
    QCOMPARE(offsets.front(), 96);
    // Starting at 97, tick 373 gives 97 - 373 = -276, the lowest offset; the next tick wraps to
    // 99, two above the start of the first pass. A later round is longer for that reason: 99 down
    // to -276 is 376 values.
    QCOMPARE(offsets[372], -276); // tick 373
    QCOMPARE(offsets[373], 99);   // tick 374
    for (int i = 1; i < 373; ++i) {
        QCOMPARE(offsets[i], offsets[i - 1] - 1);
    }
    // From then on every 376 ticks the offset is 99 again, running down to -276.
    QList<int> wraps;
    for (int i = 0; i < offsets.size(); ++i) {
        if (offsets[i] == 99) {
            // Index 0 holds the result of tick 1, hence the + 1.
            wraps.append(i + 1);
        }
    }
    QCOMPARE(wraps, (QList<int>{374, 374 + 376, 374 + 2 * 376}));
    QCOMPARE(*std::min_element(offsets.begin(), offsets.end()), -276);
    // Tick 749, 375 ticks after the first wrap: 99 - 375 = -276, the last value before the second
    // wrap.
    QCOMPARE(offsets[374 + 375 - 1], -276);
}

void CreditsScrollerTest::clickPausesAndResumes() {
    Windows w;
    w.options.openOnTab(OptionsTab::Rules);
    w.options.openOnTab(OptionsTab::About);
    // Five ticks from 97 leave 92, which both clicks below must keep: pausing and resuming do not
    // touch the offset.
    for (int i = 0; i < 5; ++i) {
        w.options.scrollCredits();
    }
    QCOMPARE(w.options.scrollOffset(), 92);

    QTest::mouseClick(widget<CreditsBox>(w.options, "PSB"), Qt::LeftButton);
    QVERIFY(!running(w.options));
    QCOMPARE(w.options.scrollOffset(), 92);
    QTest::mouseClick(widget<CreditsBox>(w.options, "PSB"), Qt::LeftButton);
    QVERIFY(running(w.options));
    QCOMPARE(w.options.scrollOffset(), 92);
    // A click also starts a scroller that never ran.
    Windows fresh;
    QTest::mouseClick(widget<CreditsBox>(fresh.options, "PSB"), Qt::LeftButton);
    QVERIFY(running(fresh.options));
    // The right button is no click.
    QTest::mouseClick(widget<CreditsBox>(fresh.options, "PSB"), Qt::RightButton);
    QVERIFY(running(fresh.options));
}

// Qt Test calls this slot first and then runs the test of the same name once per row.
void CreditsScrollerTest::doubleClickRestartsFromBelow_data() {
    QTest::addColumn<bool>("wasRunning");
    QTest::newRow("running") << true;
    QTest::newRow("paused") << false;
}

void CreditsScrollerTest::doubleClickRestartsFromBelow() {
    QFETCH(bool, wasRunning);

    Windows w;
    w.options.openOnTab(OptionsTab::Rules);
    w.options.openOnTab(OptionsTab::About);
    // Forty ticks bring the offset to 97 - 40 = 57, well away from 99, so the restart below cannot
    // be mistaken for normal scrolling.
    for (int i = 0; i < 40; ++i) {
        w.options.scrollCredits();
    }
    if (!wasRunning) {
        QTest::mouseClick(widget<CreditsBox>(w.options, "PSB"), Qt::LeftButton);
    }
    QCOMPARE(running(w.options), wasRunning);

    // A double click brings two clicks, which cancel out.
    QTest::mouseDClick(widget<CreditsBox>(w.options, "PSB"), Qt::LeftButton, {}, QPoint(20, 20));
    QCOMPARE(running(w.options), wasRunning);
    // A double click restarts at the wrap offset 99, not at the 97 of a tab change.
    QCOMPARE(w.options.scrollOffset(), 99);
    w.options.scrollCredits();
    QCOMPARE(w.options.scrollOffset(), 98);
}

void CreditsScrollerTest::hidingDoesNotStop() {
    Windows w;
    w.options.openOnTab(OptionsTab::Size);
    w.options.openOnTab(OptionsTab::About);
    w.options.scrollCredits();
    QVERIFY(!widget<CreditsBox>(w.options, "PSB")->isBlank());
    QTest::mouseClick(widget<QPushButton>(w.options, "Button5"), Qt::LeftButton);
    QVERIFY(!w.options.isVisible());
    QVERIFY(running(w.options));
    // A tick still counts while the window is hidden: 97 at the tab change, 96 before hiding, 95
    // now.
    w.options.scrollCredits();
    QCOMPARE(w.options.scrollOffset(), 95);

    // Shown again, the box is blank until the next tick copies into it.
    widget<QAction>(w.form, "N8")->trigger();
    QVERIFY(running(w.options));
    QVERIFY(widget<CreditsBox>(w.options, "PSB")->isBlank());
    w.options.scrollCredits();
    QVERIFY(!widget<CreditsBox>(w.options, "PSB")->isBlank());
}

void CreditsScrollerTest::ticksDrawWhiteTextOnBlack() {
    Windows w;
    w.options.openOnTab(OptionsTab::Rules);
    w.options.openOnTab(OptionsTab::About);
    w.options.scrollCredits(); // offset 96: the first line is below the edge
    QCOMPARE(inkedRows(w.options.scrollImage()), 0);
    QImage shown = widget<CreditsBox>(w.options, "PSB")->grab().toImage();
    QCOMPARE(shown.size(), QSize(466, 97));
    QCOMPARE(inkedRows(shown), 0);

    // With the tick above this makes 61, so the offset is 97 - 61 = 36, which is also the top row
    // of the first line's band checked below.
    for (int i = 0; i < 60; ++i) {
        w.options.scrollCredits(); // offset 36: lines 1 to 5 are in view
    }
    const QImage& image = w.options.scrollImage();
    QVERIFY(inkedRows(image) > 20);
    bool onlyGrey = true;
    for (int y = 0; y < image.height() && onlyGrey; ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = image.pixel(x, y);
            onlyGrey = onlyGrey && qRed(p) == qGreen(p) && qGreen(p) == qBlue(p);
        }
    }
    QVERIFY(onlyGrey); // white text on black, smoothed edges only
    QCOMPARE(image.pixel(0, 0) & 0xFFFFFF, 0u);
    // The first line starts at x = 170: nothing is drawn left of it in its band.
    const int ascent = QFontMetrics(QFont(QStringLiteral("Comic Sans MS"), 8)).height();
    for (int y = 36; y < 36 + ascent && y < image.height(); ++y) {
        for (int x = 0; x < 160; ++x) {
            QCOMPARE(image.pixel(x, y) & 0xFFFFFF, 0u);
        }
    }
    shown = widget<CreditsBox>(w.options, "PSB")->grab().toImage();
    // QImage comparison also looks at the pixel format, so the grabbed image is converted before
    // it is compared with the scroll image.
    QCOMPARE(shown.convertToFormat(QImage::Format_RGB32), image);
}

void CreditsScrollerTest::everyLineFitsTheScroller() {
    Windows w;
    const QFontMetrics metrics(QFont(QStringLiteral("Comic Sans MS"), 8));
    // Starting at -1 lets the first line sit at dy 0 while each later one must lie strictly lower
    // than the line before.
    int previous = -1;
    for (const kvarnis::ui::CreditsLine& line : kvarnis::ui::creditsLines()) {
        const QString text = QString::fromUtf8(line.text);
        QVERIFY(!text.isEmpty());
        QVERIFY2(line.x + metrics.horizontalAdvance(text) <=
                     widget<CreditsBox>(w.options, "PSB")->width(),
                 line.text);
        QVERIFY(line.dy > previous);
        previous = line.dy;
    }
    QCOMPARE(kvarnis::ui::creditsLines().size(), std::size_t{18});
}

KVARNIS_UI_TEST_MAIN(CreditsScrollerTest)
#include "CreditsScrollerTest.moc"
