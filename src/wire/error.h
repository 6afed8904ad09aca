// The one error type of the program: conversions, range checks and decoders throw it, and
// so do the serial port, the sockets, the window's controls and the code page; the error
// traps of the procedures catch it and log it.
#pragma once

#include <stdexcept>
#include <string>

namespace mxa {

class Error : public std::runtime_error {
public:
    // number: the run-time error number (0 when there is none); description: the text
    // the error log shows.
    Error(int number, const std::string& description)
        : std::runtime_error(description), number_(number) {}

    int number() const { return number_; }
    std::string description() const { return what(); }

    // The run-time errors the procedures raise themselves, each with its number and the
    // description the error log shows.
    static Error overflow() { return Error(6, "溢出"); }
    static Error subscript() { return Error(9, "下标越界"); }
    static Error type_mismatch() { return Error(13, "类型不匹配"); }
    static Error invalid_call() { return Error(5, "无效的过程调用或参数"); }
    static Error invalid_property() { return Error(380, "无效属性值"); }
    // A block or reply shorter than the layout that reads it.
    static Error short_buffer(const std::string& what) {
        return Error(9, "数据长度不足: " + what);
    }

private:
    int number_;
};

}  // namespace mxa
