// Every window and dialog on a 1280 × 1024 screen: it opens within the screen with room
// for its title bar, has a minimum size that fits too, shows its layout whole or scrolls
// it in a window that can be resized, and its far controls can be reached, also when a
// resizable window is made as small as it goes.
#include <QApplication>
#include <QFile>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include "core/app.h"
#include "pages/zigbee_param.h"
#include "support/form_fixture.h"
#include "support/wait.h"

namespace mxa {
namespace {

constexpr QSize kScreen{1280, 1024};
constexpr int kTitleBar = 32;

template <class T = QWidget>
T* child(QWidget* window, const char* name) {
    return window ? window->findChild<T*>(QString::fromLatin1(name)) : nullptr;
}

QWidget* window_of(QWidget* form, const char* name) {
    for (QWidget* w : form->findChildren<QWidget*>(QString::fromLatin1(name), Qt::FindDirectChildrenOnly))
        if (w->isWindow()) return w;
    return nullptr;
}

// Brings control into view as a user would (its tab chosen, its scroll area scrolled) and
// says whether it then lies inside the window and inside what its scroll area shows.
::testing::AssertionResult reachable(QWidget* window, QWidget* control) {
    for (QWidget* p = control->parentWidget(); p && p != window; p = p->parentWidget())
        if (auto* tabs = qobject_cast<QTabWidget*>(p->parentWidget() ? p->parentWidget()->parentWidget() : nullptr))
            if (tabs->indexOf(p) >= 0) tabs->setCurrentWidget(p);
    QCoreApplication::processEvents();  // the chosen tab laid out
    QScrollArea* scroll = nullptr;
    for (QWidget* p = control->parentWidget(); p && p != window && !scroll; p = p->parentWidget())
        scroll = qobject_cast<QScrollArea*>(p);
    if (scroll) {
        // The whole control, not only the text cursor that ensureWidgetVisible looks after.
        const QRect r(control->mapTo(scroll->widget(), QPoint(0, 0)), control->size());
        scroll->ensureVisible(r.center().x(), r.center().y(), r.width() / 2 + 1, r.height() / 2 + 1);
    }
    QCoreApplication::processEvents();
    if (!control->isVisibleTo(window)) return ::testing::AssertionFailure() << "hidden";
    const QRect in_window(control->mapTo(window, QPoint(0, 0)), control->size());
    if (!window->rect().contains(in_window))
        return ::testing::AssertionFailure() << "at " << in_window.x() << "," << in_window.y() << " size "
                                             << in_window.width() << "x" << in_window.height() << " outside "
                                             << window->width() << "x" << window->height();
    if (scroll) {
        const QRect in_view(control->mapTo(scroll->viewport(), QPoint(0, 0)), control->size());
        if (!scroll->viewport()->rect().contains(in_view))
            return ::testing::AssertionFailure() << "at " << in_view.x() << "," << in_view.y() << " size " << in_view.width()
                                                 << "x" << in_view.height() << " outside the view of "
                                                 << scroll->viewport()->width() << "x" << scroll->viewport()->height();
    }
    return ::testing::AssertionSuccess();
}

void check_window(QWidget* w, std::initializer_list<const char*> controls) {
    ASSERT_NE(w, nullptr);
    SCOPED_TRACE(w->objectName().toStdString());
    ASSERT_TRUE(test::wait_until([&] { return w->isVisible(); }, 2000));
    QCoreApplication::processEvents();
    const QSize frame = w->frameGeometry().size();
    EXPECT_LE(frame.width(), kScreen.width());
    EXPECT_LE(frame.height() + kTitleBar, kScreen.height());
    const QSize least = w->minimumSize();
    EXPECT_GT(least.width(), 0);
    EXPECT_GT(least.height(), 0);
    EXPECT_LE(least.width(), w->width());
    EXPECT_LE(least.height(), w->height());
    // Nothing of the layout is cut off: the window is at least as large as it needs.
    if (w->layout()) {
        EXPECT_GE(w->width(), w->minimumSizeHint().width());
        EXPECT_GE(w->height(), w->minimumSizeHint().height());
    }
    // Content that has to scroll lives in a window that can be made larger.
    for (QScrollArea* s : w->findChildren<QScrollArea*>()) {
        if (!s->isVisibleTo(w)) continue;
        const bool scrolls = s->horizontalScrollBar()->maximum() > 0 || s->verticalScrollBar()->maximum() > 0;
        if (scrolls) {
            EXPECT_NE(w->minimumSize(), w->maximumSize()) << "scrolls in a fixed window";
        }
    }
    const auto reach_all = [&](const char* when) {
        for (const char* name : controls) {
            QWidget* c = child(w, name);
            ASSERT_NE(c, nullptr) << name;
            EXPECT_TRUE(reachable(w, c)) << name << " " << when;
        }
    };
    reach_all("as opened");
    if (w->minimumSize() != w->maximumSize()) {
        const QSize opened = w->size();
        w->resize(w->minimumSize());
        QCoreApplication::processEvents();
        reach_all("at the minimum size");
        w->resize(opened);
    }
}

struct Windows : ::testing::Test {
    test::FormFixture fx;
    Form1Controls& f() { return fx.app->f; }
    void click(QPushButton* b) { QTest::mouseClick(b, Qt::LeftButton); }
};

TEST_F(Windows, EveryWindowFitsTheScreenAndItsControlsCanBeReached) {
    ASSERT_EQ(QGuiApplication::primaryScreen()->geometry().size(), kScreen);
    QWidget* form = f().Form1;
    check_window(form, {"cmdESC", "Text3", "cmdEnter", "Cmd_Advance", "UploadPara"});

    struct Page {
        QPushButton* Form1Controls::*opener;
        const char* window;
        std::initializer_list<const char*> controls;
    };
    const Page pages[] = {
        {&Form1Controls::bt_Ctrl, "Form_Ctrl", {"bt_writeCtrl", "ck_dq_15", "txt_fbdCheck", "txt_VKeepLen_9"}},
        {&Form1Controls::bt_SM, "Form_SM", {"bt_writeSM", "txt_sm_127", "txt_sm_19"}},
        {&Form1Controls::bt_Resend, "Form_Resend", {"bt_writeResend", "txt_portD_19", "cb_infD_3"}},
        {&Form1Controls::bt_Rongyu, "Form_Rongyu", {"bt_writeRongyu", "txt_rongyuAddr_15", "cb_rongyuLevel"}},
    };
    for (const Page& p : pages) {
        click(f().*p.opener);
        check_window(window_of(form, p.window), p.controls);
    }
    click(child<QPushButton>(window_of(form, "Form_Resend"), "bt_resendSlave"));
    check_window(window_of(form, "Form_Resend_Slave"), {"bt_writeSlave", "txt_end_15"});

    click(f().btSlaveShow);
    check_window(window_of(form, "SlaveInfoForm"), {"Command1", "Command2", "txtScanNo_15"});

    // The timing dialog is modal: looked at while it is open, then cancelled.
    ShowZigbeeParam(*fx.app);
    bool looked = false;
    QTimer::singleShot(0, [&] {
        QWidget* d = nullptr;
        const bool open =
            test::wait_until([&] { return (d = window_of(form, "ZigbeeAdvanceParam")) && d->isVisible(); }, 3000);
        EXPECT_TRUE(open);
        if (open) {
            check_window(d, {"Cmd_Ok", "Cmd_Cancel", "Text4"});
            looked = true;
        }
        // Closed whatever was found: a failure above ends the test instead of leaving a
        // modal dialog open until the time-out.
        auto* cancel = d ? d->findChild<QPushButton*>(QStringLiteral("Cmd_Cancel")) : nullptr;
        if (cancel && cancel->isVisible())
            click(cancel);
        else if (QWidget* modal = QApplication::activeModalWidget())
            modal->close();
    });
    click(f().Cmd_Advance);
    EXPECT_TRUE(looked);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

}  // namespace
}  // namespace mxa

// The offscreen platform with one 1280 × 1024 screen.
int main(int argc, char** argv) {
    QTemporaryDir dir;
    const QString config = dir.filePath(QStringLiteral("screen.json"));
    QFile file(config);
    if (!file.open(QIODevice::WriteOnly)) return 2;
    file.write(R"({"screens": [{"name": "screen", "x": 0, "y": 0, "width": 1280, "height": 1024,
                  "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}], "windowFrameMargins": true})");
    file.close();
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + config.toLocal8Bit());
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
