// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ui/common/SystemColours.h"

#include <QComboBox>

namespace kvarnis::ui {

// A drop-down list of named colours, each item drawn with a sample of its
// colour: the standard and extra colours, then the desktop's system colours.
// The selection is a colour value as the settings file stores it.
class ColourPicker : public QComboBox {
    Q_OBJECT

  public:
    static constexpr int kValueRole = Qt::UserRole;      // the stored value (qint32)
    static constexpr int kCustomRole = Qt::UserRole + 1; // true on the custom item

    explicit ColourPicker(QWidget* parent = nullptr);

    // The selected stored value; black when nothing is selected.
    [[nodiscard]] StoredColour colour() const;
    // Selects the item of that value; a value no item has becomes the custom
    // item (there is at most one), so the board keeps drawing with it.
    void setColour(StoredColour colour);
    // The colour of the selection as the board draws it.
    [[nodiscard]] QColor drawColour() const;
    // The colour an item draws with.
    [[nodiscard]] QColor itemColour(int index) const;
    [[nodiscard]] int indexOfColour(StoredColour colour) const;

    // Whether the closed box shows the whole name.
    [[nodiscard]] bool nameFits(const QString& name) const;

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    static constexpr int kBarHeight = 4;
    static constexpr int kNarrowest = 70; // percent of the normal width
    [[nodiscard]] QRect nameRect(const QRect& field) const;
    [[nodiscard]] QFont nameFont(const QString& name, int room) const;
    void addColour(StoredColour colour, const QString& name);
};

} // namespace kvarnis::ui
