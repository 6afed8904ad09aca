/*
 * Fills the main window's drop-down lists at start-up and proposes a packet interval when a port's
 * baud list changes. InitialComboBox fills the fixed lists, each sensor list of the channels, and
 * the five setting lists of each of the two ports, from literal texts or from the shared option
 * tables. Combo9_Click writes the proposed interval for the chosen baud into that port's
 * packet-interval box.
 */
#include "params/option_lists.h"

#include <QComboBox>
#include <QLineEdit>

#include "core/app.h"
#include "core/connection.h"
#include "params/port_settings.h"
#include "platform/controls.h"
#include "wire/option_texts.h"

namespace mxa {

namespace {

// Two overloads let a list come from literal UTF-8 texts or from a table of string_views; both add
// all the items in one call.
void add(QComboBox* box, std::initializer_list<const char*> texts) {
    QStringList list;
    for (const char* t : texts) list << QString::fromUtf8(t);
    add_items(box, list);
}

void add(QComboBox* box, std::span<const std::string_view> texts) {
    QStringList list;
    for (std::string_view t : texts) list << QString::fromUtf8(t.data(), static_cast<qsizetype>(t.size()));
    add_items(box, list);
}

}  // namespace

void InitialComboBox(App& app) {
    app.trap("InitialComboBox(Form1)", [&] {
        auto& f = app.f;
        fill_com_ports(app);
        add(f.ComboCold, {"NO", "YES"});
        for (QComboBox* box : f.ChnlSensor) add(box, options::ChnlSensor);
        add(f.ComboADRate, {"101.1Hz 90/105ms", "84.5Hz 106/125ms", "61.6Hz 140/170ms", "30Hz 300/350ms",
                            "15Hz 600/700ms", "7.75Hz 1.2/1.4s", "3.76Hz 2.4/2.8s", "1.88Hz 4.8/5.6s"});
        add(f.ComboADRate1, {"101.1Hz 360/420ms", "84.5Hz 426/498ms", "61.6Hz 584/682ms", "30Hz 1.2/1.4s",
                             "15Hz 2.4/2.8s", "7.75Hz 4.8/5.6s", "3.76Hz 9.6/11.2s", "1.88Hz 19.2/22.4s"});
        // Only the weekday, network-type and node-logic lists are cleared before filling; the
        // other lists get the items added to whatever they already hold.
        f.Combo_WeekDay->clear();
        add(f.Combo_WeekDay, {"一", "二", "三", "四", "五", "六", "日"});
        for (int p = 0; p < 2; ++p) {
            add(f.Combo6[p], options::Combo6);
            add(f.Combo7[p], options::Combo7);
            add(f.Combo8[p], options::Combo8);
            add(f.Combo9[p], options::Combo9);
            add(f.Combo10[p], options::Combo10);
        }
        f.Combo_Nettype->clear();
        add(f.Combo_Nettype, {"星型", "链1", "链2", "链3", "链4", "网型"});
        f.Combo_zlogic->clear();
        add(f.Combo_zlogic, {"协调器", "路由设备", "端点设备"});
    });
}

void Combo9_Click(App& app, int p) {
    // Position 0 gives 32, halving down to 2 at position 4; higher positions and -1 (no selection)
    // also give 2.
    const int baud = app.f.Combo9[static_cast<size_t>(p)]->currentIndex();
    app.f.txt_RSDataTime[static_cast<size_t>(p)]->setText(QString::number(proposed_packet_interval(baud)));
}

}  // namespace mxa
