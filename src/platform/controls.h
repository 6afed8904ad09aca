// What the window's controls do beyond Qt's widgets: errors for an index outside a
// list and for focus on a disabled control, back colours that can be read back, and the
// two colours of the state buttons.
#pragma once

#include <QColor>
#include <QStringList>

class QComboBox;

class QWidget;

namespace mxa {

// Light green (on, running, lit, good) and red (an error lamp).
inline const QColor kColorOn(0, 255, 0);
inline const QColor kColorError(255, 0, 0);
inline const QColor kColorWhite(255, 255, 255);
QColor button_face();
QColor scroll_bar_color();

// Selects entry index (-1: none); an index outside the list throws Error(380) and
// changes nothing.
void set_list_index(QComboBox* box, int index);

// Appends entries to a list the way the window's lists take them: the selection stays
// as it was (none for a list that had none) and no change event is raised.
void add_items(QComboBox* box, const QStringList& texts);

// Gives the control the focus; a disabled or hidden control throws Error(5).
void set_focus(QWidget* w);

// The back colour of a text box, button or label; back_color returns what was set
// (the control's default colour when none was).
void set_back_color(QWidget* w, const QColor& c);
QColor back_color(const QWidget* w);
void set_fore_color(QWidget* w, const QColor& c);
QColor fore_color(const QWidget* w);

// Bold or normal type.
void set_bold(QWidget* w, bool bold);

}  // namespace mxa
