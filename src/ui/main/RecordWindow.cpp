// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/main/RecordWindow.h"

#include "ui/common/AppSettings.h"
#include "ui/common/Guarded.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

using kvarnis::storage::MatchRows;
using kvarnis::storage::Record;

namespace {
// A few matches do not make bars as wide as the chart.
constexpr int kFewestSlots = 20;
} // namespace

// Gives one ChartBar per match, in the order of rows, so bars[i] belongs to rows[i]. With no rows,
// or an area too small for a bar on each side of the axis, the result is empty.
std::vector<ChartBar> chartBars(const std::vector<MatchRows>& rows, const QRect& area) {
    std::vector<ChartBar> bars;
    if (rows.empty() || area.width() <= 0 || area.height() <= 2) {
        return bars;
    }
    // With an area 396 pixels wide, 5 matches still count as 20 slots of 19 pixels, while 100
    // matches get 3 pixels each and, being under 4, no gap. A slot is never narrower than one
    // pixel.
    const int slotCount = std::max<int>(kFewestSlots, static_cast<int>(rows.size()));
    const int slot = std::max(1, area.width() / slotCount);
    const int gap = slot >= 4 ? 1 : 0;
    // Starting at 1 keeps length() from dividing by zero when no match has any rows.
    int most = 1;
    for (const MatchRows& match : rows) {
        most = std::max({most, match.player.value(), match.computer.value()});
    }
    // A height of 132 gives half = 65: 65 lines above the axis, the axis itself and 65 below fit
    // into it.
    const int half = (area.height() - 1) / 2; // above the axis and below it
    const int axis = area.top() + half;
    // The tallest count fills half the chart and the others scale with it, rounded down: with half
    // = 65 and most = 10, 3 rows give 195 / 10 = 19 pixels. The product is taken in long long so
    // that it cannot overflow an int.
    const auto length = [half, most](int taken) {
        return static_cast<int>(static_cast<long long>(taken) * half / most);
    };
    int right = area.left() + area.width(); // the newest ends at the right edge
    bars.resize(rows.size());
    // The test comes before the decrement, so the unsigned index stops after 0 and does not wrap
    // round.
    for (std::size_t i = rows.size(); i-- > 0;) {
        const int left = right - slot;
        const int width = slot - gap;
        const int up = length(rows[i].player.value());
        const int down = length(rows[i].computer.value());
        // A count of zero, or one that rounds down to no pixels, leaves a null rectangle, for
        // which fillRect paints nothing.
        bars[i].won = up > 0 ? QRect(left, axis - up, width, up) : QRect();
        bars[i].lost = down > 0 ? QRect(left, axis + 1, width, down) : QRect();
        right = left;
    }
    return bars;
}

RecordChart::RecordChart(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("RecordChart"));
    setAccessibleName(tr("Последние матчи: ряды ваши над чертой, компьютера под ней"));
}

// update() only queues a repaint; the bars are worked out in paintEvent, so they also follow a
// change of the widget's size.
void RecordChart::setMatches(std::vector<MatchRows> rows, QColor won, QColor lost) {
    rows_ = std::move(rows);
    won_ = won;
    lost_ = lost;
    update();
}

QRect RecordChart::barArea() const {
    return rect().adjusted(4, 4, -4, -4);
}

QSize RecordChart::sizeHint() const {
    return {404, 140};
}

void RecordChart::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), palette().color(QPalette::Base));
    const QRect area = barArea();
    // The same sum as the axis in chartBars; change both together, or the bars part from their
    // line.
    const int axis = area.top() + (area.height() - 1) / 2;
    painter.fillRect(QRect(area.left(), axis, area.width(), 1), palette().color(QPalette::Mid));
    for (const ChartBar& bar : chartBars(rows_, area)) {
        painter.fillRect(bar.won, won_);
        painter.fillRect(bar.lost, lost_);
    }
    if (rows_.empty()) {
        painter.setPen(palette().color(QPalette::PlaceholderText));
        painter.drawText(rect(), Qt::AlignCenter, tr("Пока нет сыгранных матчей."));
    }
}

// settings is kept by reference and has to outlive the window. text supplies the figures afresh at
// each showRecord, and ask decides whether the record may be cleared.
RecordWindow::RecordWindow(AppSettings& settings, std::function<QString()> text,
                           std::function<bool(const QString&)> ask, QWidget* parent)
    : QDialog(parent), settings_(settings), text_(std::move(text)), ask_(std::move(ask)) {
    setObjectName(QStringLiteral("RecordWindow"));
    setWindowTitle(tr("Статистика"));
    auto* layout = new QVBoxLayout(this);
    numbers_ = new QLabel(this);
    numbers_->setObjectName(QStringLiteral("RecordNumbers"));
    numbers_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    layout->addWidget(numbers_);
    auto* caption = new QLabel(tr("Последние матчи (новые справа): ваши ряды над чертой, "
                                  "ряды компьютера под ней."),
                               this);
    caption->setWordWrap(true);
    layout->addWidget(caption);
    chart_ = new RecordChart(this);
    layout->addWidget(chart_, 1);

    auto* buttons = new QDialogButtonBox(this);
    QPushButton* afresh = buttons->addButton(tr("Начать заново"), QDialogButtonBox::ResetRole);
    afresh->setObjectName(QStringLiteral("RecordAfresh"));
    QPushButton* ok = buttons->addButton(QStringLiteral("Ok"), QDialogButtonBox::AcceptRole);
    ok->setDefault(true);
    layout->addWidget(buttons);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    // Nothing is redrawn here after the clearing: the window follows recordChanged, whoever
    // changes the record.
    connect(afresh, &QPushButton::clicked, this, guarded(this, [this] {
                if (ask_(tr("Очистить статистику? Выигрыши, проигрыши, ничьи и последние "
                            "матчи будут забыты."))) {
                    settings_.clearRecord();
                }
            }));
    connect(&settings_, &AppSettings::recordChanged, this, guarded(this, [this] { showRecord(); }));
    // The bars are painted in the colours of the marks, so a change of those redraws them too.
    connect(&settings_, &AppSettings::coloursChanged, this,
            guarded(this, [this] { showRecord(); }));
    // The signals bring only later changes; the first contents are filled in here.
    showRecord();
}

// Matches are passed in the order they are stored, which chartBars takes as oldest first. The
// player's bars get the colour of "x", the computer's that of "o".
void RecordWindow::showRecord() {
    numbers_->setText(text_());
    const MarkColours colours = drawnColours(settings_.colours(), palette());
    chart_->setMatches(settings_.record().recent, colours.normalX, colours.normalO);
}
