// Every control carries its name as object name and accessible description, so tests,
// accessibility tools and readers find it by one name; an array element adds its index.
#pragma once

#include <QString>
#include <QWidget>

namespace mxa {

template <class W>
W* named(W* w, const QString& name) {
    w->setObjectName(name);
    w->setAccessibleDescription(name);
    return w;
}

template <class W>
W* named(W* w, const QString& name, int index) {
    return named(w, name + QLatin1Char('_') + QString::number(index));
}

}  // namespace mxa
