// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/options/ColourPicker.h"

#include "ui/options/NamedColours.h"

#include <QAbstractItemView>
#include <QCoreApplication>
#include <QIcon>
#include <QPainter>
#include <QProxyStyle>
#include <QStylePainter>
#include <QStyledItemDelegate>

#include <algorithm>

namespace kvarnis::ui {

namespace {

// The sample square with its one-pixel dark frame.
void drawSample(QPainter& painter, const QRect& box, const QColor& colour) {
    painter.save();
    painter.setPen(QColor(Qt::black));
    painter.setBrush(colour);
    // drawRect with a one-pixel pen reaches one pixel past the rectangle's right and bottom edges,
    // so the rectangle is shrunk by one to keep the frame inside the box.
    painter.drawRect(box.adjusted(0, 0, -1, -1));
    painter.restore();
}

// The side is the item's height less 4, held between 4 and `largest`, which must therefore be at
// least 4. With `largest` 16, a row 14 high gets a square of 10, and a row 30 high gets 16 with 7
// pixels above it.
QRect sampleBox(const QRect& item, int largest) {
    const int side = std::clamp(item.height() - 4, 4, largest);
    return QRect(item.left() + 1, item.top() + (item.height() - side) / 2, side, side);
}

// The name of a colour that is in neither list: a system colour goes by its index, another by its
// hex code in capitals, so red 255, green 128, blue 0 reads "#FF8000".
QString customName(StoredColour colour) {
    if (colour.isSystem()) {
        return QCoreApplication::translate("Colours", "Системный %1").arg(colour.systemIndex());
    }
    return QColor(colour.red(), colour.green(), colour.blue()).name().toUpper();
}

// Items of the open list: selection background, sample, name.
class ColourItemDelegate : public QStyledItemDelegate {
  public:
    ColourItemDelegate(const ColourPicker& picker, QObject* parent)
        : QStyledItemDelegate(parent), picker_(picker) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        QStyleOptionViewItem opt = option;
        initStyleOption(&opt, index);
        const QString name = opt.text;
        // With the text cleared the style draws only the row's background and selection; the name
        // is drawn below, to the right of the sample, and would otherwise appear twice.
        opt.text.clear();
        const QWidget* widget = opt.widget;
        QStyle* style = widget != nullptr ? widget->style() : picker_.style();
        style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, widget);

        const QRect box = sampleBox(opt.rect, 16);
        drawSample(*painter, box, picker_.itemColour(index.row()));
        // The text starts 5 past the sample's last pixel column: for an item at left 0 and a
        // square of 16, the sample covers 1 to 16 and the name starts at 21.
        const QRect textRect = opt.rect.adjusted(box.right() + 5 - opt.rect.left(), 0, -2, 0);
        painter->save();
        painter->setPen(opt.palette.color((opt.state & QStyle::State_Selected) != 0
                                              ? QPalette::HighlightedText
                                              : QPalette::Text));
        painter->drawText(textRect, Qt::AlignVCenter | Qt::AlignLeft, name);
        painter->restore();
    }

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        QSize size = QStyledItemDelegate::sizeHint(option, index);
        size.setHeight(std::max(size.height(), 16));
        // The base hint knows only the text, so room for the sample square and the gaps around it
        // is added from the row's height.
        size.setWidth(size.width() + size.height() + 6);
        return size;
    }

  private:
    // A reference is enough because the constructor makes the delegate a child of the same picker.
    const ColourPicker& picker_;
};

// Fifty colours do not fit a menu-style popup: keep the list with a scroll bar.
class ScrollingListStyle : public QProxyStyle {
  public:
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override {
        if (hint == QStyle::SH_ComboBox_Popup) {
            // Zero makes the combo box open as a plain list and not as a menu. Qt heeds
            // setMaxVisibleItems only in that case.
            return 0;
        }
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
};

} // namespace

ColourPicker::ColourPicker(QWidget* parent) : QComboBox(parent) {
    setEditable(false);
    auto* listStyle = new ScrollingListStyle;
    // setStyle does not take ownership, so the picker as parent is what deletes the style.
    listStyle->setParent(this);
    setStyle(listStyle);
    setMaxVisibleItems(16);
    for (const NamedColour& c : namedColours()) {
        addColour(c.value, QCoreApplication::translate("Colours", c.name));
    }
    for (const SystemColour& c : systemColours()) {
        addColour(StoredColour::system(c.index), QCoreApplication::translate("Colours", c.name));
    }
    // Set after the items are added and before the list's width is measured below: the measuring
    // asks this delegate's sizeHint for the rows, and so counts the sample too.
    setItemDelegate(new ColourItemDelegate(*this, this));
    // The closed box is narrow; the open list and the hint show the whole names.
    view()->setMinimumWidth(view()->sizeHintForColumn(0) + 24);
    connect(this, &QComboBox::currentTextChanged, this, &QWidget::setToolTip);
    // The first item added became the current one before the connection was made, so its hint is
    // set by hand.
    setToolTip(currentText());
}

// addItem keeps its user data under Qt::UserRole, so kValueRole has to be that role for the
// lookups to find the value.
void ColourPicker::addColour(StoredColour colour, const QString& name) {
    addItem(name, QVariant::fromValue<qint32>(colour.value()));
}

int ColourPicker::indexOfColour(StoredColour colour) const {
    // The value is wrapped as qint32, the type it was stored with, so that like is compared with
    // like. The result is -1 when no item has this colour.
    return findData(QVariant::fromValue<qint32>(colour.value()), kValueRole, Qt::MatchExactly);
}

StoredColour ColourPicker::colour() const {
    const QVariant data = currentData(kValueRole);
    return data.isValid() ? StoredColour(data.value<qint32>()) : StoredColour();
}

// A colour in the list is simply selected. Any other goes into a single custom item, marked by
// kCustomRole: the first such colour appends it, and the next one rewrites its name and value, so
// the list grows by one item at most.
void ColourPicker::setColour(StoredColour colour) {
    int index = indexOfColour(colour);
    if (index < 0) {
        index = findData(true, kCustomRole);
        if (index < 0) {
            addColour(colour, customName(colour));
            // addItem appends, so the new item is the last.
            index = count() - 1;
            setItemData(index, true, kCustomRole);
        } else {
            setItemText(index, customName(colour));
            setItemData(index, QVariant::fromValue<qint32>(colour.value()), kValueRole);
        }
    }
    setCurrentIndex(index);
}

QColor ColourPicker::itemColour(int index) const {
    const QVariant data = itemData(index, kValueRole);
    if (!data.isValid()) {
        return QColor(Qt::black);
    }
    return toQColor(StoredColour(data.value<qint32>()), palette());
}

QColor ColourPicker::drawColour() const {
    return toQColor(colour(), palette());
}

void ColourPicker::paintEvent(QPaintEvent* /*event*/) {
    QStylePainter painter(this);
    QStyleOptionComboBox opt;
    initStyleOption(&opt);
    painter.drawComplexControl(QStyle::CC_ComboBox, opt);

    const QRect field =
        style()->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxEditField, this);
    const QString name = opt.currentText;
    // The style still draws the label, but without text or icon, as the name is drawn further down
    // in a font fitted to the field.
    opt.currentText.clear();
    opt.currentIcon = QIcon();
    painter.drawControl(QStyle::CE_ComboBoxLabel, opt);
    if (currentIndex() < 0) {
        return;
    }
    // The closed box is narrow: the name takes the whole field, the colour a
    // bar beneath it.
    const QRect bar(field.left() + 1, field.bottom() - kBarHeight + 1, field.width() - 2,
                    kBarHeight);
    drawSample(painter, bar, drawColour());
    const QRect textRect = nameRect(field);
    // The font is narrowed first; eliding below cuts only a name that is still too wide at
    // kNarrowest.
    const QFont font = nameFont(name, textRect.width());
    painter.setFont(font);
    painter.setPen(palette().color(QPalette::ButtonText));
    painter.drawText(textRect, Qt::AlignVCenter | Qt::AlignLeft,
                     QFontMetrics(font).elidedText(name, Qt::ElideRight, textRect.width()));
}

// Leaves the bottom kBarHeight pixels to the colour bar that paintEvent draws, so the name and the
// bar do not overlap.
QRect ColourPicker::nameRect(const QRect& field) const {
    return field.adjusted(1, 0, -1, -kBarHeight);
}

QFont ColourPicker::nameFont(const QString& name, int room) const {
    QFont narrowed = font();
    const int needed = fontMetrics().horizontalAdvance(name);
    if (needed > room) {
        // A long name is drawn a little narrower rather than cut short.
        narrowed.setStretch(std::max(kNarrowest, 100 * room / needed));
    }
    return narrowed;
}

// Takes the same field, name rectangle and font as paintEvent, so a change to the layout there
// must be made here too. False means that paintEvent would cut the name short.
bool ColourPicker::nameFits(const QString& name) const {
    QStyleOptionComboBox opt;
    initStyleOption(&opt);
    const QRect field =
        style()->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxEditField, this);
    const int room = nameRect(field).width();
    return QFontMetrics(nameFont(name, room)).horizontalAdvance(name) <= room;
}

} // namespace kvarnis::ui
