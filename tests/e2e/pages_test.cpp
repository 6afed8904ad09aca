// The five configuration pages against the simulated device on both links, as an
// engineer uses them: open a page from the main window, see the device's block, change
// one field, write it, close the page, open it again and see the device hold the change;
// what the page cannot show goes back as it came, and a field that does not convert
// sends nothing.
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>

#include "core/app.h"
#include "support/sim_window.h"
#include "wire/page_blocks.h"

namespace mxa {
namespace {

using test::wait_until;

struct SerialPages : test::SerialSimWindow {
    bool serial() const { return true; }
    void go() {
        start();
        ASSERT_TRUE(wait_until([&] { return app().st.CmdTop == 0 && app().f.cmdWriteprj->isEnabled(); }, 20000));
    }
    size_t requests() const { return device.received().size(); }
};

struct NetworkPages : test::NetworkSimWindow {
    bool serial() const { return false; }
    void go() {
        start_and_select();
        ASSERT_TRUE(wait_until([&] { return app().st.CmdTop == 0 && texts.contains(QStringLiteral("读AQ通道类型成功")); },
                               20000));
    }
    size_t requests() const { return device->received().size(); }
};

template <class Link>
struct Pages : ::testing::Test, Link {
    QWidget* page(const char* name) {
        for (QWidget* w : this->f().Form1->template findChildren<QWidget*>(QString::fromUtf8(name), Qt::FindDirectChildrenOnly))
            if (w->isWindow()) return w;
        return nullptr;
    }
    template <class T>
    T* control(const char* window, const char* name) {
        QWidget* w = page(window);
        return w ? w->findChild<T*>(QString::fromUtf8(name)) : nullptr;
    }
    QLineEdit* box(const char* window, const char* name) { return control<QLineEdit>(window, name); }
    void click(QPushButton* b) { QTest::mouseClick(b, Qt::LeftButton); }
    void close(const char* window) {
        page(window)->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    bool box_shows(const char* window, const char* name, const char* text) {
        return wait_until([&] {
            QLineEdit* b = box(window, name);
            return b && b->text() == QString::fromUtf8(text);
        }, 8000);
    }

    // Opens the page, waits for the device's value, writes a new one and checks that the
    // device holds it and that the page opened afresh reads it back.
    void round_trip(const std::function<void()>& open, const char* window, const char* field, const char* before,
                    const char* after, const std::function<bool()>& device_has_it) {
        SCOPED_TRACE(window);
        open();
        ASSERT_TRUE(box_shows(window, field, before)) << box(window, field)->text().toStdString();
        box(window, field)->setText(QString::fromUtf8(after));
        click(this->template control<QPushButton>(window, write_button(window)));
        ASSERT_TRUE(wait_until(device_has_it, 8000));
        close(window);
        EXPECT_EQ(page(window), nullptr);
        open();
        EXPECT_TRUE(box_shows(window, field, after));
    }
    static const char* write_button(const char* window) {
        const std::string w = window;
        if (w == "Form_Ctrl") return "bt_writeCtrl";
        if (w == "Form_SM") return "bt_writeSM";
        if (w == "Form_Resend") return "bt_writeResend";
        if (w == "Form_Resend_Slave") return "bt_writeSlave";
        return "bt_writeRongyu";
    }
};

using LinkTypes = ::testing::Types<SerialPages, NetworkPages>;
TYPED_TEST_SUITE(Pages, LinkTypes);

TYPED_TEST(Pages, EachPageReadsWritesAndReadsBack) {
    this->go();
    auto& f = this->f();
    auto& pages = this->state.pages;

    this->round_trip([&] { this->click(f.bt_Ctrl); }, "Form_Ctrl", "txt_delayTime", "5", "77",
                     [&] { return wire::decode_ctrl_info(pages.ctrl).delay_time == 77; });
    // What the page cannot show came back as the device had it.
    const wire::CtrlInfoBlock ctrl = wire::decode_ctrl_info(pages.ctrl);
    EXPECT_EQ(pages.ctrl[40], 0xA5);
    EXPECT_EQ(ctrl.vkeep_len[1], 512);
    EXPECT_EQ(ctrl.zigbee, 0x85);
    EXPECT_EQ(ctrl.mode_word, 0x0106);
    EXPECT_EQ(this->template control<QComboBox>("Form_Ctrl", "cb_bandWidth")->currentText(), QStringLiteral("自适应"));

    this->round_trip([&] { this->click(f.bt_SM); }, "Form_SM", "txt_sm_3", "1030", "-42",
                     [&] { return pages.sm[3] == -42; });
    EXPECT_EQ(this->box("Form_SM", "txt_sm_0")->text(), QStringLiteral("-1"));

    this->round_trip([&] { this->click(f.bt_Resend); }, "Form_Resend", "txt_portS_0", "502", "503",
                     [&] { return pages.resend.entries[0].src.port == 503; });
    EXPECT_EQ(pages.resend.count, 3);
    EXPECT_EQ(pages.resend.entries[2].src.ip[0], 2);  // serial port 1's number, unchanged
    EXPECT_TRUE(this->box("Form_Resend", "txt_ipS0_2")->isHidden());

    const auto open_map = [&] {
        if (!this->page("Form_Resend")) this->click(f.bt_Resend);
        this->click(this->template control<QPushButton>("Form_Resend", "bt_resendSlave"));
    };
    this->round_trip(open_map, "Form_Resend_Slave", "txt_end_2", "299", "300",
                     [&] { return pages.slave_map.end[2] == 300; });

    this->round_trip([&] { this->click(f.bt_Rongyu); }, "Form_Rongyu", "txt_switchTime_1", "800", "600",
                     [&] { return pages.rongyu.slaves[1].switch_time == 600; });
    EXPECT_EQ(pages.rongyu.slaves[1].ports, 0x11);
    EXPECT_EQ(pages.rongyu.mask0, 0x7FFFF0u);
    EXPECT_TRUE(this->template control<QCheckBox>("Form_Rongyu", "ch_keepArea0_3")->isChecked());
    EXPECT_TRUE(this->fx->log_text().isEmpty()) << this->fx->log_text().toStdString();
}

TYPED_TEST(Pages, AFieldThatDoesNotConvertSendsNothing) {
    this->go();
    this->click(this->f().bt_SM);
    ASSERT_TRUE(this->box_shows("Form_SM", "txt_sm_1", "1010"));
    this->box("Form_SM", "txt_sm_100")->setText(QStringLiteral("12ab"));
    this->set_mark();
    this->click(this->template control<QPushButton>("Form_SM", "bt_writeSM"));
    ASSERT_TRUE(this->shows("SM区信息：输入无效，未写入"));
    // The poll goes on at once; the device never saw a write and nothing timed out.
    const size_t from = this->requests();
    ASSERT_TRUE(wait_until([&] { return this->requests() >= from + 3; }, 5000));
    EXPECT_EQ(this->state.pages.sm[100], 2000);
    EXPECT_FALSE(this->texts.mid(this->mark).contains(QStringLiteral("通讯超时")));
    EXPECT_TRUE(this->fx->log_text().contains(QStringLiteral("WriteSM(Form_SM)")));
}

}  // namespace
}  // namespace mxa
