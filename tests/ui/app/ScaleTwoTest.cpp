// SPDX-License-Identifier: GPL-3.0-or-later
// Both windows on a screen of twice the scale (QT_SCALE_FACTOR=2): 1600 by 1000
// device pixels, 800 by 500 in the windows' own.
#include "../UiTestSupport.h"
#include "ui/app/KvarnisWindows.h"
#include "ui/options/CreditsBox.h"

#include <QFile>
#include <QScreen>

#include <memory>

using kvarnis::ui::CreditsBox;

namespace {

// Aligned squares of 2 by 2 device pixels that are not all of one colour: a
// picture drawn at a pixel ratio of 1 and shown at 2 has none.
int finerThanAWindowPixel(const QImage& image) {
    int squares = 0;
    for (int y = 0; y + 1 < image.height(); y += 2) {
        for (int x = 0; x + 1 < image.width(); x += 2) {
            const QRgb p = image.pixel(x, y);
            if (image.pixel(x + 1, y) != p || image.pixel(x, y + 1) != p ||
                image.pixel(x + 1, y + 1) != p) {
                ++squares;
            }
        }
    }
    return squares;
}

} // namespace

class ScaleTwoTest : public QObject {
    Q_OBJECT

    std::unique_ptr<ProgramFolder> folder;

  private slots:
    void init() { folder = std::make_unique<ProgramFolder>(); }
    void cleanup() { folder.reset(); }

    void theScreenIsOfTwiceTheScale() {
        const QScreen* screen = QGuiApplication::primaryScreen();
        QCOMPARE(screen->devicePixelRatio(), 2.0);
        QCOMPARE(screen->availableGeometry().size(), QSize(800, 500));
    }

    void storedSizeIsShrunkToTheScreen_data() {
        QTest::addColumn<QSize>("stored");
        QTest::addColumn<QSize>("shown");
        QTest::newRow("fitted a screen of scale 1") << QSize(1200, 900) << QSize(800, 500);
        QTest::newRow("too wide") << QSize(1500, 450) << QSize(800, 450);
        QTest::newRow("too high") << QSize(600, 700) << QSize(600, 500);
        QTest::newRow("fits") << QSize(600, 450) << QSize(600, 450);
    }
    void storedSizeIsShrunkToTheScreen() {
        QFETCH(QSize, stored);
        QFETCH(QSize, shown);
        folder->put(QStringLiteral("conf.dat"),
                    QStringLiteral("15\r\n50\r\n60\r\n%1\r\n%2\r\n1\r\n")
                        .arg(stored.width())
                        .arg(stored.height())
                        .toLatin1());
        KvarnisWindows w;
        w.form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w.form));
        QCOMPARE(w.form.frameGeometry().size(), shown);
        // Brought as far as it takes from its place at 60,50 to lie on the screen.
        QVERIFY(w.form.screen()->availableGeometry().contains(w.form.frameGeometry()));
        QCOMPARE(w.form.frameGeometry().topLeft(),
                 QPoint(shown.width() < stored.width() ? 0 : 60,
                        shown.height() < stored.height() ? 0 : 50));
    }

    void creditsAreDrawnAtThePixelRatio() {
        KvarnisWindows w;
        w.options.openOnTab(OptionsTab::Rules);
        w.options.openOnTab(OptionsTab::About);
        QVERIFY(QTest::qWaitForWindowExposed(&w.options));
        for (int i = 0; i < 60; ++i) {
            w.options.scrollCredits(); // lines 1 to 5 in view
        }
        auto* box = widget<CreditsBox>(w.options, "PSB");
        QCOMPARE(box->devicePixelRatioF(), 2.0);
        const QImage shown = box->grab().toImage();
        QCOMPARE(shown.size(), box->size() * 2);
        QVERIFY2(finerThanAWindowPixel(shown) > 200,
                 qPrintable(QString::number(finerThanAWindowPixel(shown))));
        // The text moves by a window pixel a tick, as at scale 1.
        const int offset = w.options.scrollOffset();
        w.options.scrollCredits();
        QCOMPARE(w.options.scrollOffset(), offset - 1);
    }
};

int main(int argc, char** argv) {
    const QTemporaryDir screens;
    QFile description(screens.filePath(QStringLiteral("screens.json")));
    if (!description.open(QIODevice::WriteOnly)) {
        return 1;
    }
    description.write(R"({"screens": [{"name": "Twice", "x": 0, "y": 0, "width": 1600,
                          "height": 1000, "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})");
    description.close();
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + description.fileName().toUtf8());
    qputenv("QT_SCALE_FACTOR", "2");
    KvarnisApplication app(argc, argv);
    ScaleTwoTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "ScaleTwoTest.moc"
