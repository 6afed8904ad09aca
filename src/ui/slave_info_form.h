// SlaveInfoForm, the slave-device table window: sixteen rows of address, type, format,
// scan period and scan function number, "写入" and "退出"; its logic is pages/slave_table.
#pragma once

#include <QWidget>
#include <memory>

#include "pages/slave_controls.h"
#include "platform/timer.h"

namespace mxa {

class App;
class SlaveTable;

class SlaveInfoForm : public QWidget {
    Q_OBJECT
public:
    // A window of its own that goes with the main window (main).
    SlaveInfoForm(SlaveTable& table, QWidget* main);

    SlaveInfoControls& controls() { return c_; }
    SlaveTable& table() { return table_; }

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    SlaveTable& table_;
    SlaveInfoControls c_;
    Timer check_timer_{QStringLiteral("CheckTimer"), 5000, false};
};

// Installs the slave table and wires " 查看从设备" of the main window to it.
std::shared_ptr<SlaveTable> install_slave_table_window(App& app, QWidget* main);

}  // namespace mxa
