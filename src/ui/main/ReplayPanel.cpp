// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/main/ReplayPanel.h"

#include "ui/common/Guarded.h"
#include "ui/common/Named.h"
#include "ui/main/TurnReport.h"

#include <QAbstractListModel>
#include <QFont>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QScrollBar>
#include <QSlider>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <functional>

// The lines of the list of moves, made as the view asks for them: a long
// match costs only the lines in sight.
class ReplayMoveList : public QAbstractListModel {
  public:
    using QAbstractListModel::QAbstractListModel;

    // The model does not own the replay: pass nullptr before the replay is destroyed. The reset
    // makes the view drop its old indexes and ask for the row count again.
    void show(const kvarnis::MatchReplay* replay) {
        beginResetModel();
        replay_ = replay;
        endResetModel();
    }

    // The list is flat, so a valid parent, which is one of its own lines, has no rows below it.
    [[nodiscard]] int rowCount(const QModelIndex& parent) const override {
        return parent.isValid() || replay_ == nullptr ? 0 : static_cast<int>(replay_->stepCount());
    }

    // The row number is the step number, row 0 being step 0. Roles not handled here get an empty
    // value, and the view falls back on its defaults.
    [[nodiscard]] QVariant data(const QModelIndex& index, int role) const override {
        if (replay_ == nullptr || !index.isValid()) {
            return {};
        }
        const auto step = static_cast<std::size_t>(index.row());
        if (role == Qt::DisplayRole) {
            return replayMoveLine(step, replay_->step(step));
        }
        if (role == Qt::FontRole && !replay_->step(step).rows.empty()) {
            // A line that crossed rows out stands out.
            QFont bold;
            bold.setBold(true);
            return bold;
        }
        return {};
    }

  private:
    const kvarnis::MatchReplay* replay_ = nullptr;
};

// Buttons, slider and list are three ways into goTo, which moves the replay and then has showStep
// bring all of them to the same step. Until begin has been called there is no replay, and goTo and
// stepBy do nothing.
ReplayPanel::ReplayPanel(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("PanelReplay"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(4, 4, 4, 4);

    stepLabel_ = named(new QLabel(this), "LabReplayStep");
    column->addWidget(stepLabel_);

    auto* buttons = new QHBoxLayout;
    const struct {
        const char* name;
        QStyle::StandardPixmap icon;
        const char* caption;
        std::function<void()> go;
    } items[] = {
        {"ButtonReplayStart", QStyle::SP_MediaSkipBackward, QT_TR_NOOP("В начало партии (Home)"),
         [this] { goToStart(); }},
        {"ButtonReplayBack", QStyle::SP_MediaSeekBackward, QT_TR_NOOP("Ход назад (←)"),
         [this] { stepBy(-1); }},
        {"ButtonReplayForward", QStyle::SP_MediaSeekForward, QT_TR_NOOP("Ход вперёд (→)"),
         [this] { stepBy(1); }},
        {"ButtonReplayEnd", QStyle::SP_MediaSkipForward, QT_TR_NOOP("В конец партии (End)"),
         [this] { goToEnd(); }},
    };
    for (const auto& item : items) {
        auto* button = named(new QToolButton(this), item.name);
        button->setIcon(style()->standardIcon(item.icon));
        button->setToolTip(tr(item.caption));
        button->setAccessibleName(tr(item.caption));
        button->setAutoRaise(true);
        connect(button, &QToolButton::clicked, this, guarded(this, item.go));
        buttons->addWidget(button);
    }
    buttons->addStretch(1);
    column->addLayout(buttons);

    slider_ = named(new QSlider(Qt::Horizontal, this), "SliderReplay");
    slider_->setAccessibleName(tr("Ход партии"));
    // A negative value cast to size_t would become a huge step, which goTo would take for the last
    // one.
    connect(slider_, &QSlider::valueChanged, this, guarded(this, [this](int value) {
                goTo(static_cast<std::size_t>(std::max(value, 0)));
            }));
    column->addWidget(slider_);

    moves_ = new ReplayMoveList(this);
    list_ = named(new QListView(this), "ListMoves");
    list_->setAccessibleName(tr("Ходы партии"));
    list_->setModel(moves_);
    list_->setUniformItemSizes(true); // a million lines are laid out as one
    list_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list_->setSelectionMode(QAbstractItemView::SingleSelection);
    // setModel gives the view a new selection model, so this connection has to come after it.
    // Clearing the list makes the current index invalid, and that is not a step to go to.
    connect(list_->selectionModel(), &QItemSelectionModel::currentChanged, this,
            guarded(this, [this](const QModelIndex& current, const QModelIndex&) {
                if (current.isValid()) {
                    goTo(static_cast<std::size_t>(current.row()));
                }
            }));
    column->addWidget(list_, 1);

    note_ = named(new QLabel(this), "LabReplayNote");
    note_->setWordWrap(true);
    note_->hide();
    column->addWidget(note_);

    auto* leave = named(new QPushButton(tr("Вернуться к игре (Esc)"), this), "ButtonReplayLeave");
    // The panel only asks; the window makes the board let go of the replay and then calls end().
    connect(leave, &QPushButton::clicked, this, [this] { emit leaveRequested(); });
    column->addWidget(leave);
    // As narrow as a long line of the list allows: the board keeps the room.
    const int line = list_->fontMetrics().horizontalAdvance(
        replayMoveLine(99999, {0, 0, kvarnis::Cell{999, 999}, false, {{}, {}}, {}}));
    // Wide enough for the sample line above with the scroll bar and 16 pixels to spare, or for the
    // button if that is wider.
    setFixedWidth(std::max(line + list_->verticalScrollBar()->sizeHint().width() + 16,
                           leave->sizeHint().width() + 8));
}

ReplayPanel::~ReplayPanel() = default;

// The list lets go of the old replay before the assignment destroys it, and gets the new one only
// once it exists. Ends in showStep, so stepShown is emitted for the step the new replay stands at.
void ReplayPanel::begin(const kvarnis::Match& match) {
    moves_->show(nullptr);
    replay_ = std::make_unique<kvarnis::MatchReplay>(match);
    moves_->show(replay_.get());
    {
        // A new range can pull the slider's old value in and send valueChanged, which would move
        // the new replay before it has been shown.
        const QSignalBlocker quiet(slider_);
        slider_->setRange(0, static_cast<int>(replay_->lastStep()));
    }
    showStep();
}

// Same order as in begin: the list first, then the replay. Whoever shows the replay's board has to
// let go of it before this call.
void ReplayPanel::end() {
    moves_->show(nullptr);
    replay_.reset();
    note_->hide();
}

// Steps past the end become the last step. Returning when the step is already shown is what stops
// the loop: showStep sets the slider and the list, their signals call goTo again, and it finds
// nothing to do.
void ReplayPanel::goTo(std::size_t step) {
    if (!replay_) {
        return;
    }
    step = std::min(step, replay_->lastStep());
    if (step == replay_->at()) {
        return;
    }
    replay_->goTo(step);
    showStep();
}

void ReplayPanel::stepBy(int steps) {
    if (!replay_) {
        return;
    }
    // Signed, so that going back from step 0 gives -1, which is raised to 0, and not a huge
    // unsigned number. The upper end is left to goTo.
    const auto at = static_cast<std::ptrdiff_t>(replay_->at());
    goTo(static_cast<std::size_t>(std::max<std::ptrdiff_t>(at + steps, 0)));
}

void ReplayPanel::goToEnd() {
    if (replay_) {
        goTo(replay_->lastStep());
    }
}

// The note stays until the next step is shown or the replay ends.
void ReplayPanel::showNote(const QString& note) {
    note_->setText(note);
    note_->show();
}

// Needs a replay: goTo and begin call it only when there is one.
void ReplayPanel::showStep() {
    const std::size_t at = replay_->at();
    note_->hide();
    stepLabel_->setText(tr("Ход %1 из %2").arg(at).arg(replay_->lastStep()));
    // The slider and the list come back to goTo with the step it stands at.
    slider_->setValue(static_cast<int>(at));
    const QModelIndex line = moves_->index(static_cast<int>(at), 0);
    list_->selectionModel()->setCurrentIndex(line, QItemSelectionModel::ClearAndSelect);
    list_->scrollTo(line);
    // Sent last, so that a listener finds the label, slider and list already at the step.
    emit stepShown(at);
}
