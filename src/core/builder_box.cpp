/*
 * Shows a builder's message box with BuilderBoxOpen set while it is open; Hold restores the
 * earlier value on return or throw.
 */
#include "core/builder_box.h"

#include "core/app.h"

namespace mxa {

MsgResult builder_box(App& app, const QString& prompt, MsgButtons buttons, MsgIcon icon, const QString& title) {
    struct Hold {
        explicit Hold(bool& flag) : flag_(flag), was_(flag) { flag_ = true; }
        ~Hold() { flag_ = was_; }
        bool& flag_;
        bool was_;
    } hold(app.st.BuilderBoxOpen);
    return app.dialogs.MsgBox(prompt, buttons, icon, title);
}

}  // namespace mxa
