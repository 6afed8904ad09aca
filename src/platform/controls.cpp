/*
 * Control helpers over Qt widgets. Colours are stored as dynamic properties on the widget and
 * turned into one style sheet, so they can be read back. List and focus calls throw the program's
 * Error when the request cannot be met.
 */
#include "platform/controls.h"

#include <QApplication>
#include <QComboBox>
#include <QPalette>
#include <QSignalBlocker>
#include <QStringList>
#include <QWidget>

#include "wire/error.h"

namespace mxa {

namespace {
const char* const kBackProp = "mxaBackColor";
const char* const kForeProp = "mxaForeColor";

// Rebuilds the whole style sheet from both stored properties, so setting one colour keeps the
// other; a control with neither gets an empty sheet.
void restyle(QWidget* w) {
    QString css;
    const QVariant back = w->property(kBackProp);
    const QVariant fore = w->property(kForeProp);
    if (back.isValid()) css += QStringLiteral("background-color: %1;").arg(back.value<QColor>().name());
    if (fore.isValid()) css += QStringLiteral("color: %1;").arg(fore.value<QColor>().name());
    w->setStyleSheet(css);
}
}  // namespace

QColor button_face() { return QApplication::palette().color(QPalette::Button); }
QColor scroll_bar_color() { return QApplication::palette().color(QPalette::Mid); }

void set_list_index(QComboBox* box, int index) {
    // Any index below -1, or at count() or above, throws before the combo box changes.
    if (index < -1 || index >= box->count()) throw Error::invalid_property();
    box->setCurrentIndex(index);
}

void add_items(QComboBox* box, const QStringList& texts) {
    const QSignalBlocker quiet(box);
    // Qt selects the first entry when items go into an empty list; restoring the saved index keeps
    // -1 there, while the blocker keeps the change silent.
    const int selected = box->currentIndex();
    box->addItems(texts);
    box->setCurrentIndex(selected);
}

void set_focus(QWidget* w) {
    if (!w->isEnabled() || w->isHidden()) throw Error::invalid_call();
    w->setFocus(Qt::OtherFocusReason);
}

void set_back_color(QWidget* w, const QColor& c) {
    // Restyling is the dearest step of a repaint: a control already in the colour is left alone.
    if (w->property(kBackProp) == QVariant(c)) return;
    w->setProperty(kBackProp, c);
    restyle(w);
}

QColor back_color(const QWidget* w) {
    const QVariant v = w->property(kBackProp);
    // With no colour set, this is the palette colour of the widget's background role.
    return v.isValid() ? v.value<QColor>() : w->palette().color(w->backgroundRole());
}

void set_fore_color(QWidget* w, const QColor& c) {
    w->setProperty(kForeProp, c);
    restyle(w);
}

QColor fore_color(const QWidget* w) {
    const QVariant v = w->property(kForeProp);
    return v.isValid() ? v.value<QColor>() : w->palette().color(w->foregroundRole());
}

void set_bold(QWidget* w, bool bold) {
    QFont f = w->font();
    f.setBold(bold);
    w->setFont(f);
}

}  // namespace mxa
