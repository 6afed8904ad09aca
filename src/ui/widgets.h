// Small factories for the main window's controls: each creates one widget, names it
// (naming.h) and gives it the look its kind has throughout the window.
#pragma once

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimeEdit>
#include <initializer_list>

#include "ui/naming.h"

namespace mxa::ui {

// index < 0: a single control; otherwise element `index` of the control array `name`.
template <class W>
W* make_named(W* w, const QString& name, int index) {
    return index < 0 ? named(w, name) : named(w, name, index);
}

inline QLineEdit* text_box(QWidget* parent, const QString& name, int index = -1, int width = 0) {
    auto* t = make_named(new QLineEdit(parent), name, index);
    if (width > 0) t->setFixedWidth(width);
    return t;
}

// A drop-down list without free typing.
inline QComboBox* list_box(QWidget* parent, const QString& name, int index = -1) {
    return make_named(new QComboBox(parent), name, index);
}

inline QPushButton* button(QWidget* parent, const QString& caption, const QString& name, int index = -1) {
    return make_named(new QPushButton(caption, parent), name, index);
}

inline QRadioButton* option(QWidget* parent, const QString& caption, const QString& name, int index = -1) {
    return make_named(new QRadioButton(caption, parent), name, index);
}

// Option buttons that belong together: one exclusive group of their own, so options of
// other frames, or of the same frame, never uncheck them.
inline QButtonGroup* option_group(QWidget* parent, std::initializer_list<QRadioButton*> members) {
    auto* g = new QButtonGroup(parent);
    for (QRadioButton* b : members) g->addButton(b);
    return g;
}

// A check box whose greyed state only the program sets (from a device's value 2): a click
// or the space key turns it off when it is on, and on when it is off or greyed.
class ReadGreyedCheckBox : public QCheckBox {
public:
    using QCheckBox::QCheckBox;

protected:
    void nextCheckState() override { setCheckState(checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked); }
};

// A lamp: a small square whose back colour is its state.
inline QLabel* lamp(QWidget* parent, const QString& name, int index = -1) {
    auto* l = make_named(new QLabel(parent), name, index);
    l->setFixedSize(16, 16);
    l->setFrameShape(QFrame::Box);
    l->setFrameShadow(QFrame::Plain);
    return l;
}

inline QLabel* caption(QWidget* parent, const QString& text) { return new QLabel(text, parent); }

inline QDateEdit* date_picker(QWidget* parent, const QString& name) {
    auto* d = named(new QDateEdit(parent), name);
    d->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    // The device stores years 1..3000; the control holds what Qt's date editor can.
    d->setDateRange(QDate(100, 1, 1), QDate(9999, 12, 31));
    d->setCalendarPopup(true);
    return d;
}

inline QTimeEdit* time_picker(QWidget* parent, const QString& name) {
    auto* t = named(new QTimeEdit(parent), name);
    t->setDisplayFormat(QStringLiteral("HH:mm:ss"));
    return t;
}

}  // namespace mxa::ui
