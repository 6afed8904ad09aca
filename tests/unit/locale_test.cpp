// Numbers are read and written the same whatever locale the program runs in: here under
// a locale whose decimal separator is a comma, made for the test with localedef.
#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <string>

#include <unistd.h>

#include "calib/ao_scaling.h"
#include "wire/number_text.h"

namespace mxa {
namespace {

class CommaLocale : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = std::filesystem::temp_directory_path() / ("mxa-locale-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir_);
        const std::string command = "localedef -i de_DE -f UTF-8 '" + (dir_ / "de_DE.UTF-8").string() + "' 2>/dev/null";
        ASSERT_EQ(std::system(command.c_str()), 0) << "localedef (package locales) could not build de_DE.UTF-8";
        ::setenv("LOCPATH", dir_.c_str(), 1);
        ASSERT_NE(std::setlocale(LC_ALL, "de_DE.UTF-8"), nullptr);
        ASSERT_STREQ(std::localeconv()->decimal_point, ",");
    }
    void TearDown() override {
        std::setlocale(LC_ALL, "C");
        ::unsetenv("LOCPATH");
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    std::filesystem::path dir_;
};

TEST_F(CommaLocale, NumbersKeepTheirDecimalPoint) {
    EXPECT_EQ(read_lenient("13.5"), 14);
    EXPECT_EQ(read_lenient("12.5kg"), 12);
    EXPECT_EQ(read_lenient("7,5"), 7);  // a comma ends the number as it always does
    EXPECT_EQ(read_strict(" 255.6 ", 0, 1000), 256);
    EXPECT_EQ(parse_number("-2.25"), -2.25);
    EXPECT_FALSE(parse_number("2,5").has_value());
    EXPECT_EQ(ao_value_text(10.0), "10");
    EXPECT_EQ(ao_value_text(-2.5), "-2.5");
    EXPECT_EQ(ao_value_text(0.12345), "0.1235");
}

}  // namespace
}  // namespace mxa
