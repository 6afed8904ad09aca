// mxa4500-setup: the commissioning tool for one MXA4500 controller.
#include <QApplication>

#include "core/app.h"
#include "files/command_line.h"
#include "platform/codepage.h"
#include "platform/dialogs.h"
#include "ui/form1.h"

int main(int argc, char** argv) {
    QApplication qapp(argc, argv);
    mxa::CodePage cp;
    mxa::QtDialogs dialogs;
    mxa::App app(dialogs, cp);
    // The arguments after the program's name (Qt's own options taken out), as one text.
    const QString cmdline = mxa::command_line_text(cp, argc, argv);
    mxa::Form1 window(app, cmdline);
    dialogs.setParent(&window);
    window.show();
    return QApplication::exec();
}
