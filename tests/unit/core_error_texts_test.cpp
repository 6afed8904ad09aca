/*
 * Checks that CommErrMsg and SockErrMsg map serial and socket error numbers to their texts, and
 * hand back the caller's fallback for numbers with no row, including 0 and numbers next to listed
 * ones.
 */
#include <gtest/gtest.h>

#include "core/error_texts.h"

namespace mxa {
namespace {

struct Case {
    bool serial;
    int number;
    const char* expected;  // nullptr: the fallback
};

TEST(ErrorTexts, TableRowsAndFallbacks) {
    const Case cases[] = {
        {true, 8002, "无效的端口号,请选择存在的串口号"},
        {true, 8005, "该端口已经被其他程序打开,请关闭相应的程序或选择其他串口"},
        {true, 394, "属性为只读"},
        {true, 8017, nullptr},
        {true, 0, nullptr},
        {false, 394, "属性不可读"},
        {false, 10048, "指定的端口被其他程序占用"},
        {false, 10060, "已关闭套接字"},
        {false, 10053, nullptr},
        {false, 10059, nullptr},
    };
    const QString fallback = QStringLiteral("fallback");
    for (const Case& c : cases) {
        const QString got = c.serial ? CommErrMsg(c.number, fallback) : SockErrMsg(c.number, fallback);
        // A null expected text means the fallback string itself must come back unchanged.
        EXPECT_EQ(got, c.expected ? QString::fromUtf8(c.expected) : fallback) << c.serial << " " << c.number;
    }
}

}  // namespace
}  // namespace mxa
