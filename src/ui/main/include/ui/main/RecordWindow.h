// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "storage/Record.h"

#include <QColor>
#include <QDialog>
#include <QRect>
#include <QWidget>

#include <functional>
#include <vector>

class AppSettings;
class QLabel;

// One match of the chart: the rows the player won above the axis, the rows
// the computer won below it.
struct ChartBar {
    QRect won;
    QRect lost;
};

// The bars of the latest matches in `area`, the newest at the right, one
// slot each, all scaled by the most rows either side took in one of them.
[[nodiscard]] std::vector<ChartBar> chartBars(const std::vector<kvarnis::storage::MatchRows>& rows,
                                              const QRect& area);

// The chart of the latest matches (object name RecordChart).
class RecordChart : public QWidget {
    Q_OBJECT

  public:
    explicit RecordChart(QWidget* parent = nullptr);
    void setMatches(std::vector<kvarnis::storage::MatchRows> rows, QColor won, QColor lost);
    [[nodiscard]] QRect barArea() const;
    [[nodiscard]] QSize sizeHint() const override;

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    std::vector<kvarnis::storage::MatchRows> rows_;
    QColor won_;
    QColor lost_;
};

// "Статистика": the record in numbers and the chart, and "Начать заново".
class RecordWindow : public QDialog {
    Q_OBJECT

  public:
    // `text` gives the record's numbers as the window shows them.
    RecordWindow(AppSettings& settings, std::function<QString()> text,
                 std::function<bool(const QString&)> ask, QWidget* parent = nullptr);

  private:
    void showRecord();

    AppSettings& settings_;
    std::function<QString()> text_;
    std::function<bool(const QString&)> ask_;
    QLabel* numbers_ = nullptr;
    RecordChart* chart_ = nullptr;
};
