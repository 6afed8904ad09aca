// mxa4500-setup: the commissioning tool for one MXA4500 controller.
#include <QApplication>
#include <QStringList>

#include "core/app.h"
#include "platform/codepage.h"
#include "platform/dialogs.h"
#include "ui/form1.h"

int main(int argc, char** argv) {
    QApplication qapp(argc, argv);
    mxa::CodePage cp;
    mxa::QtDialogs dialogs;
    mxa::App app(dialogs, cp);
    // The program's command line after its name, as one text.
    const QString cmdline = QApplication::arguments().mid(1).join(QLatin1Char(' '));
    mxa::Form1 window(app, cmdline);
    dialogs.setParent(&window);
    window.show();
    return QApplication::exec();
}
