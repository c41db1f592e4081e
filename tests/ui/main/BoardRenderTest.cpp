// SPDX-License-Identifier: GPL-3.0-or-later
// Grabs the board into an image and checks what a player would see.
#include "../UiTestSupport.h"
#include "scan/Board.h"
#include "ui/main/BoardText.h"
#include "ui/main/BoardView.h"

#include <QFontMetrics>
#include <QImage>
#include <QPainter>

#include <cmath>
#include <optional>
#include <string>

using kvarnis::Cell;
using kvarnis::CellText;

namespace {
// qRgb sets alpha to 255, and so does pixel() on the RGB32 images that grab makes, so these
// constants can be compared with a pixel directly.
const QRgb kWhite = qRgb(255, 255, 255);
const QRgb kSilver = qRgb(0xC0, 0xC0, 0xC0);

// The tests draw their reference images with this same font, so they hold even where another
// family stands in for Arial.
QFont crispFont(int points) {
    QFont font(QStringLiteral("Arial"), points);
    // Without smoothing every inked pixel has exactly the text colour.
    font.setStyleStrategy(QFont::NoAntialias);
    return font;
}

// QImage::copy fills whatever lies outside the image with pixel 0, which is black in RGB32. A view
// must therefore be resized large enough to hold every cell that a test cuts out, or black would
// be counted as ink.
QImage cellImage(const QImage& board, const QRect& cell) {
    return board.copy(cell);
}

// The match is exact, alpha included. Smoothed edges would count as neither ink nor background,
// which is why crispFont turns smoothing off.
int countColour(const QImage& image, QRgb colour) {
    int n = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            n += image.pixel(x, y) == colour ? 1 : 0;
        }
    }
    return n;
}

// Horizontal centre of the pixels that differ from the background.
std::optional<double> inkCentreX(const QImage& image, QRgb background) {
    // The bounds start crossed, one past the right edge and one before the left, so the first
    // inked pixel sets both. If there is none, hi stays at -1 and the function returns no value.
    int lo = image.width();
    int hi = -1;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixel(x, y) != background) {
                lo = std::min(lo, x);
                hi = std::max(hi, x);
            }
        }
    }
    if (hi < 0) {
        return std::nullopt;
    }
    // Dividing by 2.0 keeps the half pixel: ink in columns 4 to 9 has its centre at 6.5.
    return (lo + hi) / 2.0;
}
// Relative luminance as WCAG defines it: each channel is brought to 0..1, freed of its sRGB gamma
// and weighted by how bright the eye sees it. Black gives 0 and white gives 1.
double luminance(QRgb rgb) {
    const auto linear = [](int c) {
        const double v = c / 255.0;
        return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(qRed(rgb)) + 0.7152 * linear(qGreen(rgb)) + 0.0722 * linear(qBlue(rgb));
}

// The WCAG contrast ratio. The lighter colour goes on top, so the order of the arguments does not
// matter and the result runs from 1 for equal colours to 1.05 / 0.05 = 21 for black on white.
double contrast(QRgb a, QRgb b) {
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The text is white whatever the base, so a view that simply took over the desktop's text colour
// would be found out on the light bases.
QPalette darkPalette(QColor base) {
    QPalette dark(QColor(0x35, 0x35, 0x35));
    dark.setColor(QPalette::Base, base);
    dark.setColor(QPalette::Text, Qt::white);
    dark.setColor(QPalette::WindowText, Qt::white);
    return dark;
}
} // namespace

// Every test builds its own BoardView over the shared board, or over a local one when it needs
// another size. The view is declared after its board and so is destroyed before it.
class BoardRenderTest : public QObject {
    Q_OBJECT

    kvarnis::Board board{{12, 6}};
    // Four different colours, none of them white, silver or black. A count of one can then never
    // include another mark, the background, the grid or the black of foreign text.
    MarkColours colours{QColor(0x80, 0, 0), QColor(0, 0x80, 0), QColor(0, 0, 0xC0),
                        QColor(0xC0, 0, 0xC0)};

    // Only the viewport is drawn, so image coordinates are the ones cellRect gives. The conversion
    // to RGB32 fixes alpha at 255 for the colour comparisons, and the pixel arithmetic expects one
    // image pixel for each widget pixel.
    QImage grab(BoardView& view) {
        return view.viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    }

  private slots:
    // Qt Test calls this before every test function and every data row. The board is built anew
    // because some tests write long or foreign text into it, which must not reach the next one.
    void init() {
        board = kvarnis::Board({12, 6});
        board.setKind({1, 1}, CellText::LowerX);
        board.setKind({2, 1}, CellText::LowerO);
        board.setKind({3, 1}, CellText::UpperX);
        board.setKind({4, 1}, CellText::UpperO);
    }

    void marksInTheirColours() {
        BoardView view(board);
        view.setBoardFont(crispFont(20));
        view.setMarkColours(colours);
        view.resize(400, 200);
        const QImage image = grab(view);

        const struct {
            Cell cell;
            QColor colour;
        } marks[] = {{{1, 1}, colours.normalX},
                     {{2, 1}, colours.normalO},
                     {{3, 1}, colours.crossedX},
                     {{4, 1}, colours.crossedO}};
        for (const auto& m : marks) {
            const QImage cell = cellImage(image, view.cellRect(m.cell));
            // More than 10 pixels shows that a glyph was drawn. The sum below then shows that ink
            // and white fill the whole cell, so a stray grid line or smoothed pixel would fail it.
            const int ink = countColour(cell, m.colour.rgb());
            QVERIFY2(ink > 10, qPrintable(QStringLiteral("cell %1").arg(m.cell.col)));
            // Only the background and the mark's own colour: nothing else in the cell.
            QCOMPARE(ink + countColour(cell, kWhite), cell.width() * cell.height());
        }
        // An empty cell shows only its background.
        const QImage empty = cellImage(image, view.cellRect({6, 3}));
        QCOMPARE(countColour(empty, kWhite), empty.width() * empty.height());

        // A colour change recolours every mark of that kind at once.
        MarkColours changed = colours;
        // This orange is none of the colours in use, so the new ink cannot be mistaken for the
        // old. The old colour has to fall to 0 pixels, which proves that nothing of the earlier
        // drawing stays.
        changed.normalX = QColor(0xFF, 0x80, 0);
        view.setMarkColours(changed);
        const QImage recoloured = grab(view);
        QCOMPARE(countColour(cellImage(recoloured, view.cellRect({1, 1})), colours.normalX.rgb()),
                 0);
        QVERIFY(countColour(cellImage(recoloured, view.cellRect({1, 1})), changed.normalX.rgb()) >
                10);
    }

    // Integer division leaves the odd pixel on the right: a text 10 wide in a cell of 23 starts at
    // (23 - 10) / 2 = 6, with 6 free columns before it and 7 after. The test draws that by hand
    // and asks for the same pixels.
    void marksAreCentredWithTruncatingDivision() {
        for (int points : {9, 14, 20, 27}) {
            BoardView view(board);
            const QFont font = crispFont(points);
            view.setBoardFont(font);
            view.setMarkColours(colours);
            view.resize(500, 300);
            const QImage image = grab(view);
            const QFontMetrics metrics(font);
            // The cell is exactly one line high. The reference drawing relies on this, since it
            // adds no vertical offset beyond the ascent.
            QCOMPARE(view.cellSide(), metrics.height());

            const struct {
                Cell cell;
                QString text;
                QColor colour;
            } marks[] = {{{1, 1}, QStringLiteral("x"), colours.normalX},
                         {{2, 1}, QStringLiteral("o"), colours.normalO},
                         {{4, 1}, QStringLiteral("O"), colours.crossedO}};
            for (const auto& m : marks) {
                const QRect rect = view.cellRect(m.cell);
                // The same text drawn by hand where the rule puts it: origin
                // left + (width - W) / 2 and, the side being the line height, the top.
                QImage expected(rect.size(), QImage::Format_RGB32);
                // A new QImage holds undefined pixels, so it has to be filled before the text is
                // drawn.
                expected.fill(kWhite);
                {
                    // The inner scope ends the painter before the image is compared.
                    QPainter p(&expected);
                    p.setFont(font);
                    p.setPen(m.colour);
                    const int w = metrics.horizontalAdvance(m.text);
                    // drawText takes the left end of the baseline, not the top corner, so the
                    // ascent as y puts the top of the line at row 0.
                    p.drawText(QPoint((rect.width() - w) / 2, metrics.ascent()), m.text);
                }
                QCOMPARE(cellImage(image, rect), expected);
                // And, independently, the ink sits in the middle of the cell.
                const auto centre = inkCentreX(cellImage(image, rect), kWhite);
                QVERIFY(centre.has_value());
                // Pixel columns count from 0, so a cell 23 wide has its middle at column 11.0. The
                // 1.5 pixels of tolerance cover the truncated half pixel and glyphs whose ink is
                // not centred in their advance width.
                QVERIFY2(std::abs(*centre - (rect.width() - 1) / 2.0) <= 1.5,
                         qPrintable(QStringLiteral("%1 pt: ink centre %2 in a cell of %3")
                                        .arg(points)
                                        .arg(*centre)
                                        .arg(rect.width())));
            }
        }
    }

    // Text that is none of the four marks is stored as bytes, shown through the Windows-1251 code
    // page and drawn in black, whatever the mark colours are.
    void foreignTextIsDecodedAndBlack() {
        // "Пр" in the Windows Cyrillic code page.
        board.setText({6, 2}, "\xcf\xf0");
        BoardView view(board);
        const QFont font = crispFont(14);
        view.setBoardFont(font);
        view.setMarkColours(colours);
        view.resize(500, 300);
        const QImage image = grab(view);
        const QRect rect = view.cellRect({6, 2});
        const QString text = QStringLiteral("Пр");
        QImage expected(rect.size(), QImage::Format_RGB32);
        expected.fill(kWhite);
        {
            QPainter p(&expected);
            p.setFont(font);
            p.setPen(Qt::black);
            const int w = QFontMetrics(font).horizontalAdvance(text);
            // Wider than the cell: the origin lies left of it, truncated toward zero.
            QVERIFY(w > rect.width());
            // Truncation matters for negative values: a text 25 wide in a cell of 22 starts at -3
            // / 2 = -1, where rounding down would give -2. The image's edges cut off the overhang
            // as the cell's edges do.
            p.drawText(QPoint((rect.width() - w) / 2, QFontMetrics(font).ascent()), text);
        }
        QCOMPARE(cellImage(image, rect), expected);
        QVERIFY(countColour(cellImage(image, rect), qRgb(0, 0, 0)) > 10);
    }

    void hugeTextDrawsOnlyWhatItsCellShows() {
        // Ten million characters: drawn as the middle of the text, no more.
        std::string huge(5'000'000, 'A');
        // One byte between two runs of 5,000,000 makes 10,000,001 in all, with this letter exactly
        // in the middle. Any slip in choosing the middle moves it.
        huge += "\xc6"; // "Ж" in the Windows Cyrillic code page
        huge += std::string(5'000'000, 'B');
        board.setText({6, 2}, huge);
        // A limit of 5 keeps two characters on each side of the middle one. The letters differ
        // left and right, so a cut from either end would show.
        QCOMPARE(cellDisplayText(board, {6, 2}, 5), QStringLiteral("AAЖBB").left(5));
        QCOMPARE(cellDisplayText(board, {6, 2}, 5).size(), 5);
        // Text shorter than the limit comes back whole, both for a mark and for decoded text.
        QCOMPARE(cellDisplayText(board, {1, 1}, 5), QStringLiteral("x"));
        board.setText({7, 2}, "\xcf\xf0");
        QCOMPARE(cellDisplayText(board, {7, 2}, 5), QStringLiteral("Пр"));

        BoardView view(board);
        view.setBoardFont(crispFont(14));
        view.resize(500, 300);
        const QRect rect = view.cellRect({6, 2});
        const QImage image = grab(view);

        kvarnis::Board middle({12, 6});
        // Two characters more than the cell has pixels are enough to overfill it. With a cell 23
        // wide that is 25 characters from index (10,000,001 - 25) / 2 = 4,999,988: twelve "A", the
        // middle letter and twelve "B".
        const std::size_t shown = static_cast<std::size_t>(rect.width() + 2);
        middle.setText({6, 2}, huge.substr((huge.size() - shown) / 2, shown));
        BoardView reference(middle);
        reference.setBoardFont(crispFont(14));
        reference.resize(500, 300);
        // The same rect serves for both views, which works because they share board size, font and
        // window size.
        QCOMPARE(cellImage(image, rect), cellImage(grab(reference), rect));
        QVERIFY(countColour(cellImage(image, rect), qRgb(0, 0, 0)) > 10);
    }

    void gridLinesSelectionAndBackground() {
        kvarnis::Board emptyBoard({5, 4});
        BoardView view(emptyBoard);
        view.setBoardFont(crispFont(12));
        view.resize(300, 200);
        // The highlight gets a fixed colour, so the check of the selected cell does not depend on
        // the desktop's palette.
        QPalette pal = view.palette();
        pal.setColor(QPalette::Highlight, QColor(0, 0, 0x80));
        view.setPalette(pal);
        view.setCurrentCell({2, 1});
        const QImage image = grab(view);
        // Cells repeat every side + 2 pixels. With a side of 18 the first cell covers 0 to 17 and
        // its lines are at 18 and 19, and the last probe, 2 * 20 + 18 + 1 = 59, is the second line
        // after the third cell.
        const int side = view.cellSide();
        // Two silver pixels after each cell, across and down.
        for (int line : {side, side + 1, 2 * (side + 2) + side + 1}) {
            QCOMPARE(image.pixel(line, 1), kSilver);
            QCOMPARE(image.pixel(1, line), kSilver);
        }
        // The pixels on either side of the first line, the start of the second cell and the end of
        // the first, must be background. Together with the probes above this fixes the line at
        // exactly two pixels.
        QCOMPARE(image.pixel(side + 2, 1), kWhite);
        QCOMPARE(image.pixel(side - 1, 1), kWhite);
        // Beside the last column the board shows the window colour, not lines.
        QCOMPARE(image.pixel(5 * (side + 2) + 3, 5), kWhite);
        // Without the focus the selected current cell shows the highlight.
        const QRect current = view.cellRect({2, 1});
        // The view is never shown, so it cannot have the focus. The cell is empty, so its centre
        // is plain fill.
        QCOMPARE(image.pixel(current.center()), qRgb(0, 0, 0x80));
        QCOMPARE(image.pixel(view.cellRect({1, 1}).center()), kWhite);
    }

    // Light bases are taken over as they are. For the others the test leaves the replacement open
    // and asks only that the marks can be read on it.
    void marksStayReadableUnderAnyPalette_data() {
        QTest::addColumn<QColor>("base");
        QTest::addColumn<bool>("kept"); // the desktop's base colour is the board's
        QTest::newRow("white") << QColor(Qt::white) << true;
        QTest::newRow("off-white") << QColor(0xFA, 0xFA, 0xFA) << true;
        QTest::newRow("mid grey") << QColor(0x80, 0x80, 0x80) << false;
        QTest::newRow("dark") << QColor(0x2A, 0x2A, 0x2A) << false;
        QTest::newRow("black") << QColor(Qt::black) << false;
    }
    void marksStayReadableUnderAnyPalette() {
        QFETCH(QColor, base);
        QFETCH(bool, kept);
        BoardView view(board);
        view.setBoardFont(crispFont(20));
        view.setPalette(darkPalette(base));
        view.setMarkColours(defaultColours()); // the default colours
        view.resize(500, 300);
        const QImage image = grab(view);
        // Cell (8, 4) is empty, so its centre gives the background the view really painted, which
        // the checks below use instead of the requested base.
        const QRgb background = image.pixel(view.cellRect({8, 4}).center());
        if (kept) {
            QCOMPARE(background, base.rgb());
        }
        // The palette the view reports has to agree with what it paints.
        QCOMPARE(view.boardPalette().color(QPalette::Base).rgb(), background);
        for (const QColor& mark : {defaultColours().normalX, defaultColours().normalO,
                                   defaultColours().crossedX, defaultColours().crossedO}) {
            // 4.5 to 1 is the WCAG AA minimum for text of normal size.
            QVERIFY2(contrast(mark.rgb(), background) >= 4.5, qPrintable(mark.name()));
        }
        // And what is drawn is the mark's colour on that background.
        const QImage x = cellImage(image, view.cellRect({1, 1}));
        QVERIFY(countColour(x, defaultColours().normalX.rgb()) > 0);
        // The two counts add up to the whole cell only if mark and background differ and no third
        // colour appears.
        QCOMPARE(countColour(x, background) + countColour(x, defaultColours().normalX.rgb()),
                 x.width() * x.height());
    }

    void largeBoardScrollsToItsLastCell() {
        kvarnis::Board big({1000, 1000});
        big.setKind({999, 999}, CellText::LowerO);
        BoardView view(big);
        view.setBoardFont(crispFont(12));
        view.resize(640, 400);
        view.show();
        // The scrolling below depends on the viewport's real size, so the window has to be on
        // screen first.
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        view.ensureCellVisible({999, 999});
        // cellRect answers in viewport coordinates, so it must be asked after the scrolling. An
        // earlier answer would point to where the cell was before.
        const QRect last = view.cellRect({999, 999});
        QVERIFY(view.viewport()->rect().contains(last));
        // cellAt has to undo cellRect in the scrolled state too, and the mouse click below goes
        // through the same coordinates.
        QCOMPARE(view.cellAt(last.center()), std::optional<Cell>(Cell{999, 999}));
        QTest::mousePress(view.viewport(), Qt::LeftButton, {}, last.center());
        QTest::mouseRelease(view.viewport(), Qt::LeftButton, {}, last.center());
        QCOMPARE(view.currentCell(), (Cell{999, 999}));
        const QImage image = grab(view);
        // No mark colours were set on this view, so the dark green expected here is its own
        // default for "o".
        QVERIFY(countColour(cellImage(image, last), QColor(0, 0x80, 0).rgb()) > 5);
    }
};

// A Q_OBJECT class defined in a .cpp file needs its moc output included after the class, or its
// meta-object is missing at link time.
KVARNIS_UI_TEST_MAIN(BoardRenderTest)
#include "BoardRenderTest.moc"
