// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QAccessibleWidget>

class QSlider;

// The AI level's track bar TBAI as a reader sees it: a slider whose value
// reads as the level's description ("Компетентный. Знает все приемы."),
// which it keeps as its accessible description, rather than as a bare number.
class LevelAccessible : public QAccessibleWidget, public QAccessibleValueInterface {
  public:
    explicit LevelAccessible(QSlider* slider);

    // For Qt's accessibility: this interface for TBAI only.
    static QAccessibleInterface* factory(const QString& className, QObject* object);

    [[nodiscard]] QString text(QAccessible::Text t) const override;
    void* interface_cast(QAccessible::InterfaceType t) override;

    [[nodiscard]] QVariant currentValue() const override;
    void setCurrentValue(const QVariant& value) override;
    [[nodiscard]] QVariant maximumValue() const override;
    [[nodiscard]] QVariant minimumValue() const override;
    [[nodiscard]] QVariant minimumStepSize() const override;

  private:
    [[nodiscard]] QSlider* slider() const;
};
