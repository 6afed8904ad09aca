// The main window: builds its areas, hands its controls to the application and wires
// their events to the procedures of the features.
#pragma once

#include <QWidget>

namespace mxa {

class App;

class Form1 : public QWidget {
    Q_OBJECT
public:
    // Builds the window and runs its Load event with the program's command line.
    Form1(App& app, const QString& cmdline, QWidget* parent = nullptr);

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    void wire_events();

    App& app_;
};

}  // namespace mxa
