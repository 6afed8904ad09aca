// The two "上传参数" buttons against the test component: the message for each answer, the
// failures of creating or calling it, the text it receives and UploadText after a press.
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include "core/app.h"
#include "files/param_upload.h"
#include "support/form_fixture.h"

namespace mxa {
namespace {

// Each test starts with the "good" component, an output file for the text the component receives,
// and a zero call result; TearDown unsets every variable the tests set, including the status that
// only some tests set.
struct Upload : ::testing::Test, test::FormFixture {
    void SetUp() override {
        use_component("good");
        qputenv("MXA4500_TEST_UPLOAD_TEXT", dir.filePath(QStringLiteral("received.txt")).toLocal8Bit());
        qputenv("MXA4500_TEST_UPLOAD_RC", "0");
    }
    void TearDown() override {
        for (const char* v : {"MXA4500_COMPONENTS", "MXA4500_TEST_UPLOAD_TEXT", "MXA4500_TEST_UPLOAD_RC",
                              "MXA4500_TEST_UPLOAD_STATUS"})
            qunsetenv(v);
    }
    void use_component(const char* variant) {
        // The variant names a subfolder of the test components folder, so the tests can swap in a
        // missing, broken or working component without changing anything else.
        qputenv("MXA4500_COMPONENTS", QByteArray(MXA_TEST_COMPONENTS "/") + variant);
    }
    // The message each button shows, in the order pressed.
    std::pair<QString, QString> press_both() {
        // Clearing first means the two dialogs counted below come only from these two presses.
        dialogs.shown.clear();
        QTest::mouseClick(app->f.cmd_TransParam, Qt::LeftButton);
        // After each press the upload buffer must be empty again, whatever the outcome, so text
        // from one press never leaks into the next.
        EXPECT_TRUE(app->st.UploadText.isEmpty());
        QTest::mouseClick(app->f.UploadPara, Qt::LeftButton);
        EXPECT_TRUE(app->st.UploadText.isEmpty());
        EXPECT_EQ(dialogs.shown.size(), 2u);
        // Returning an empty pair keeps the indexing below from running off a shorter list; the
        // failed expectation above already reports the miscount.
        if (dialogs.shown.size() != 2) return {};
        EXPECT_EQ(dialogs.shown[0].buttons, MsgButtons::Ok);
        EXPECT_EQ(dialogs.shown[0].title, app->title);
        return {dialogs.shown[0].prompt, dialogs.shown[1].prompt};
    }
};

TEST_F(Upload, EachAnswerOfTheComponent) {
    app->f.cmd_TransParam->setEnabled(true);
    const struct {
        const char* status;
        const char* trans_param;
        const char* upload_para;
    } cases[] = {
        {"1", "上传成功", "上传成功"},
        {"2", "上传成功", "参数之前已经上传！"},
        {"0", "参数上传失败！", "参数上传失败！"},
        {"7", "参数上传其它异常！", "参数上传其它异常！"},
        {"-1", "参数上传其它异常！", "参数上传其它异常！"},
        {"70000", "上传参数异常！", "上传参数异常"},  // no 16-bit status
    };
    // The status variable changes the component's answer between passes while the component itself
    // stays loaded from the same folder.
    for (const auto& c : cases) {
        qputenv("MXA4500_TEST_UPLOAD_STATUS", c.status);
        const auto [first, second] = press_both();
        EXPECT_EQ(first, QString::fromUtf8(c.trans_param)) << c.status;
        EXPECT_EQ(second, QString::fromUtf8(c.upload_para)) << c.status;
    }
    // Across all six pairs of presses, only one pair leaves each handler name in the log, unlike
    // the failures in the next test, where every pass logs it.
    EXPECT_EQ(log_text().count(QStringLiteral("cmd_TransParam_Click(Form1)")), 1);
    EXPECT_EQ(log_text().count(QStringLiteral("UploadPara_Click(Form1)")), 1);
}

TEST_F(Upload, AComponentThatCannotBeCreatedOrCalled) {
    app->f.cmd_TransParam->setEnabled(true);
    const struct {
        const char* variant;
        const char* rc;
    } cases[] = {{"none", "0"}, {"no_entry", "0"}, {"wrong_interface", "0"}, {"good", "3"}};
    for (const auto& c : cases) {
        use_component(c.variant);
        qputenv("MXA4500_TEST_UPLOAD_RC", c.rc);
        const auto [first, second] = press_both();
        EXPECT_EQ(first, QStringLiteral("上传参数异常！")) << c.variant;
        EXPECT_EQ(second, QStringLiteral("上传参数异常")) << c.variant;
    }
    EXPECT_EQ(log_text().count(QStringLiteral("UploadPara_Click(Form1)")), 4);
}

TEST_F(Upload, ARelativeFolderIsRefusedAndNothingLoadsFromTheWorkingFolder) {
    // A working folder that holds the good component itself and in "components".
    const QString work = dir.filePath(QStringLiteral("work"));
    const QString name = QStringLiteral("{FA583588-CEB2-4053-9612-9B1DA0DF8578}.so");
    const QString good = QStringLiteral(MXA_TEST_COMPONENTS "/good/") + name;
    ASSERT_TRUE(QDir().mkpath(work + QStringLiteral("/components")));
    ASSERT_TRUE(QFile::copy(good, work + QLatin1Char('/') + name));
    ASSERT_TRUE(QFile::copy(good, work + QStringLiteral("/components/") + name));
    const QString before = QDir::currentPath();
    // With this as the current folder, any relative folder would find a real copy of the good
    // component, so only the refusal itself can explain the failure messages.
    ASSERT_TRUE(QDir::setCurrent(work));
    const QString received = dir.filePath(QStringLiteral("received.txt"));
    for (const char* folder : {".", "components", "./components"}) {
        qputenv("MXA4500_COMPONENTS", folder);
        const auto [first, second] = press_both();
        EXPECT_EQ(first, QStringLiteral("上传参数异常！")) << folder;
        EXPECT_EQ(second, QStringLiteral("上传参数异常")) << folder;
        EXPECT_FALSE(QFile::exists(received)) << folder;  // the component was never called
    }
    // Restoring the folder keeps later tests from running inside the temporary work folder.
    QDir::setCurrent(before);
    EXPECT_EQ(log_text().count(QStringLiteral("UploadPara_Click(Form1)")), 3);
    // Each of the three folders is refused once per button, giving six refusals.
    EXPECT_EQ(log_text().count(QStringLiteral("不是绝对路径")), 6);
}

TEST_F(Upload, TheComponentReceivesTheWindowsRecords) {
    app->f.txtSeries->setText(QStringLiteral("1234"));
    QTest::mouseClick(app->f.UploadPara, Qt::LeftButton);
    QFile received(dir.filePath(QStringLiteral("received.txt")));
    ASSERT_TRUE(received.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(received.readAll());
    // Records are name, a euro sign, the value and a bar, each ending in CRLF; an unset value is
    // sent as 0.
    EXPECT_TRUE(text.startsWith(QStringLiteral("设备序列号€0|\r\n序列号€1234|\r\n"))) << text.toStdString();
    EXPECT_TRUE(text.endsWith(QStringLiteral("7号AQ通道工程校准值€0|\r\n~\r\n")));
    // The final "~" line holds one CRLF, so 149 records come before it.
    EXPECT_EQ(text.count(QStringLiteral("\r\n")), 150);
}

TEST_F(Upload, TransParamRecordForms) {
    const struct {
        const char* name;
        const char* value;
        const char* line;
        const char* name_after;
    } cases[] = {
        {"序列号", " 12 ", "序列号€ 12 |\r\n", "序列号"},
        {"  ", "", "其它信息€0|\r\n", "其它信息"},
        {"换行符", "x", "~\r\n", "换行符"},
    };
    for (const auto& c : cases) {
        // Seeding the buffer with "A" shows that Trans_Param appends one line rather than
        // replacing the text.
        app->st.UploadText = QStringLiteral("A");
        QString name = QString::fromUtf8(c.name), value = QString::fromUtf8(c.value);
        Trans_Param(*app, name, value);
        EXPECT_EQ(app->st.UploadText, QStringLiteral("A") + QString::fromUtf8(c.line));
        // The name is passed by reference: a blank name is rewritten, so the caller sees the
        // replaced name afterwards.
        EXPECT_EQ(name, QString::fromUtf8(c.name_after));
    }
}

}  // namespace
}  // namespace mxa
