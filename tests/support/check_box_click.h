// A mouse click on a check box's mark, where the user clicks it.
#pragma once

#include <QCheckBox>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTest>

namespace mxa::test {

inline void click_check_mark(QCheckBox* box) {
    QStyleOptionButton opt;
    opt.initFrom(box);
    const QRect mark = box->style()->subElementRect(QStyle::SE_CheckBoxIndicator, &opt, box);
    QTest::mouseClick(box, Qt::LeftButton, {}, mark.center());
}

}  // namespace mxa::test
