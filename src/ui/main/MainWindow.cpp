// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/main/TForm1.h"

#include "game/MatchState.h"
#include "ui/common/AppSettings.h"
#include "ui/common/GameSession.h"
#include "ui/common/Guarded.h"
#include "ui/common/Icons.h"
#include "ui/common/UiFonts.h"
#include "ui/main/BoardView.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>

#include <utility>

namespace {
bool askYesNo(QWidget* parent, const QString& message) {
    QMessageBox box(QMessageBox::Warning, QStringLiteral("Кварн"), message, QMessageBox::NoButton,
                    parent);
    QPushButton* yes = box.addButton(QStringLiteral("Да"), QMessageBox::YesRole);
    QPushButton* no = box.addButton(QStringLiteral("Нет"), QMessageBox::NoRole);
    box.setDefaultButton(no);
    box.setEscapeButton(no);
    box.exec();
    return box.clickedButton() == yes;
}
} // namespace

TForm1::TForm1(GameSession& session, AppSettings& settings, QWidget* parent)
    : QMainWindow(parent), session_(session), settings_(settings) {
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("Кварнис."));
    setWindowIcon(applicationIcon());
    setFont(windowFont());

    auto* central = new QWidget(this);
    QPalette face = central->palette();
    face.setColor(QPalette::Window, face.color(QPalette::Button));
    central->setPalette(face);
    central->setAutoFillBackground(true);
    setCentralWidget(central);
    auto* row = new QHBoxLayout(central);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);

    buildBoard();
    buildRightColumn();
    row->addWidget(Posn, 1);
    row->addWidget(Pright, 0);
    buildMenu();
    buildCommands();
    connectSession();

    applyMinimumSize();
    resizeToDesign();
    designSize_ = size();
    showScores();
    showNotes();
    StringGrid1->setFocus();
    askCloseWithoutFont = [this](const QString& message) { return askYesNo(this, message); };

    runRoutine([this] { Start(); }, this);
}

TForm1::~TForm1() = default;

void TForm1::connectSession() {
    connect(&session_, &GameSession::matchChanged, this, [this] {
        StringGrid1->refresh();
        showScores();
        showNotes();
        showResult();
        showComputerMove();
        showHistory();
    });
    connect(&session_, &GameSession::progressed, PBT1, &QProgressBar::setValue);
    connect(&session_, &GameSession::panelChanged, PanelNew, &QWidget::setVisible);
    connect(&session_, &GameSession::sizeApplied, LabSyze,
            [this](const QString& text) { LabSyze->setText(text + QLatin1Char('x') + text); });
    connect(&settings_, &AppSettings::fontChanged, this, &TForm1::showBoardFont);

    connect(StringGrid1, &BoardView::cellPressed, this,
            guarded(this, [this](kvarnis::Cell cell) { StringGrid1MouseDown(cell); }));
    connect(StringGrid1, &BoardView::mouseReleased, this,
            guarded(this, [this] { StringGrid1MouseUp(); }));
    connect(StringGrid1, &BoardView::cellActivated, this,
            guarded(this, [this](kvarnis::Cell cell) { StringGrid1KeyPlay(cell); }));
}

void TForm1::showScores() {
    const kvarnis::Scores& scores = session_.game().scores();
    // Labels grow with their text, so a score of any length stays whole.
    for (auto [label, value] : {std::pair{LabCom, scores.computer}, std::pair{labPl, scores.player},
                                std::pair{LabMat, scores.matches}}) {
        label->setText(QString::number(value));
        label->adjustSize();
    }
}

void TForm1::showNotes() {
    const auto notes = kvarnis::threatNoteTexts(session_.game().lastChoice());
    QLabel* const labels[] = {Label5, Label6, Label7, Label8};
    for (std::size_t i = 0; i < notes.size(); ++i) {
        labels[i]->setText(QString::fromStdString(notes[i]));
    }
}

void TForm1::showBoardFont() {
    // Zoom held at its limit, or the same face picked again, changes nothing:
    // measuring and redrawing the marks is skipped.
    const QFont font = boardFont(settings_.fontName(), settings_.fontPoints());
    if (font != StringGrid1->boardFont()) {
        StringGrid1->setBoardFont(font);
    }
}
