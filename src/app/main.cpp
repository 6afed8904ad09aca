// mxa4500-setup: the commissioning tool for one MXA4500 controller.
#include <QApplication>
#include <iostream>
#include <optional>

#include "core/app.h"
#include "files/command_line.h"
#include "platform/codepage.h"
#include "platform/dialogs.h"
#include "ui/form1.h"

int main(int argc, char** argv) {
    QApplication qapp(argc, argv);
    mxa::QtDialogs dialogs;
    const std::optional<mxa::CodePage> cp = mxa::open_code_page(mxa::CodePage::configured_name(), dialogs,
                                                                mxa::display_is_interactive(), std::cerr);
    if (!cp) return 2;
    mxa::App app(dialogs, *cp);
    // The arguments after the program's name (Qt's own options taken out), as one text.
    const QString cmdline = mxa::command_line_text(*cp, argc, argv);
    mxa::Form1 window(app, cmdline);
    dialogs.setParent(&window);
    window.show();
    return QApplication::exec();
}
