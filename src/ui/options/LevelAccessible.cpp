// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/options/LevelAccessible.h"

#include <QSlider>

LevelAccessible::LevelAccessible(QSlider* slider)
    : QAccessibleWidget(slider, QAccessible::Slider) {}

// Answers only for the slider named "TBAI"; nullptr for the rest leaves them to Qt's other
// factories. The name must be set before the slider's interface is first asked for.
QAccessibleInterface* LevelAccessible::factory(const QString& className, QObject* object) {
    if (className == QLatin1String("QSlider") && object != nullptr &&
        object->objectName() == QLatin1String("TBAI")) {
        return new LevelAccessible(static_cast<QSlider*>(object));
    }
    return nullptr;
}

QSlider* LevelAccessible::slider() const {
    return static_cast<QSlider*>(widget());
}

// The spoken value is the slider's accessible description, so whoever moves the slider must keep
// that text in step.
QString LevelAccessible::text(QAccessible::Text t) const {
    if (t == QAccessible::Value) {
        return slider()->accessibleDescription();
    }
    return QAccessibleWidget::text(t);
}

// Qt finds the value methods below through this cast. The pointer is converted to the exact
// interface before it becomes void*, as a plain `this` could have another address.
void* LevelAccessible::interface_cast(QAccessible::InterfaceType t) {
    if (t == QAccessible::ValueInterface) {
        return static_cast<QAccessibleValueInterface*>(this);
    }
    return QAccessibleWidget::interface_cast(t);
}

QVariant LevelAccessible::currentValue() const {
    return slider()->value();
}

void LevelAccessible::setCurrentValue(const QVariant& value) {
    slider()->setValue(value.toInt());
}

QVariant LevelAccessible::maximumValue() const {
    return slider()->maximum();
}

QVariant LevelAccessible::minimumValue() const {
    return slider()->minimum();
}

QVariant LevelAccessible::minimumStepSize() const {
    return slider()->singleStep();
}
