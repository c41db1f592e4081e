// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>
#include <QString>
#include <QWidget>

class QTextBrowser;

// "Руководство": how this game is played and used, in the language the
// program speaks. Each language has a document of its own
// (handbook/handbook_CODE.html); a language without one reads the English.
class HandbookWindow : public QWidget {
    Q_OBJECT

  public:
    // `language` as the program speaks it ("ru", "en").
    explicit HandbookWindow(const QString& language, QWidget* parent = nullptr);

    // The picture of a crossed-out row, drawn as the board draws it now.
    void setCrossedRowPicture(const QImage& picture);
    // Shown, raised and given the focus; at the top the first time.
    void open();

    [[nodiscard]] QTextBrowser* text() const { return text_; }

    // The document shown for a language.
    [[nodiscard]] static QString documentFor(const QString& language);

  protected:
    void keyPressEvent(QKeyEvent* event) override;

  private:
    QTextBrowser* text_ = nullptr;
    bool shownOnce_ = false;
};
