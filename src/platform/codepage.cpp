#include "platform/codepage.h"

#include <iconv.h>

#include <cerrno>
#include <cstdlib>
#include <memory>

#include "wire/error.h"

namespace mxa {

namespace {

struct IconvHandle {
    iconv_t cd;
    IconvHandle(const std::string& to, const std::string& from) : cd(iconv_open(to.c_str(), from.c_str())) {
        if (cd == reinterpret_cast<iconv_t>(-1)) throw Error(5, "无法使用代码页 " + to + "/" + from);
    }
    ~IconvHandle() { iconv_close(cd); }
    IconvHandle(const IconvHandle&) = delete;
    IconvHandle& operator=(const IconvHandle&) = delete;
};

// Converts one UTF-8 encoded character; false when the code page cannot hold it.
bool convert_one(IconvHandle& h, const std::string& in, wire::Bytes& out) {
    char buf[16];
    char* src = const_cast<char*>(in.data());
    size_t src_left = in.size();
    char* dst = buf;
    size_t dst_left = sizeof buf;
    if (iconv(h.cd, &src, &src_left, &dst, &dst_left) == static_cast<size_t>(-1)) {
        iconv(h.cd, nullptr, nullptr, nullptr, nullptr);
        return false;
    }
    out.insert(out.end(), buf, dst);
    return true;
}

}  // namespace

std::string CodePage::configured_name() {
    const char* env = std::getenv("MXA4500_CODEPAGE");
    return (env && *env) ? std::string(env) : std::string("CP936");
}

CodePage::CodePage(std::string iconv_name) : name_(std::move(iconv_name)) {
    IconvHandle probe(name_, "UTF-8");  // fails early on an unknown code page
}

std::optional<wire::Bytes> CodePage::encode(const QString& text) const {
    IconvHandle h(name_, "UTF-8");
    wire::Bytes out;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (c < 0x80) {
            out.push_back(static_cast<uint8_t>(c));
            continue;
        }
        qsizetype len = (QChar::isHighSurrogate(c) && i + 1 < text.size()) ? 2 : 1;
        if (!convert_one(h, text.mid(i, len).toStdString(), out)) return std::nullopt;
        i += len - 1;
    }
    return out;
}

wire::Bytes CodePage::encode_lossy(const QString& text) const {
    IconvHandle h(name_, "UTF-8");
    wire::Bytes out;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (c < 0x80) {
            out.push_back(static_cast<uint8_t>(c));
            continue;
        }
        qsizetype len = (QChar::isHighSurrogate(c) && i + 1 < text.size()) ? 2 : 1;
        if (!convert_one(h, text.mid(i, len).toStdString(), out)) out.push_back('?');
        i += len - 1;
    }
    return out;
}

QString CodePage::decode(wire::ByteView bytes) const {
    IconvHandle h("UTF-8", name_);
    std::string out;
    out.reserve(bytes.size() * 3 / 2);
    char* src = const_cast<char*>(reinterpret_cast<const char*>(bytes.data()));
    size_t left = bytes.size();
    char buf[256];
    while (left > 0) {
        char* dst = buf;
        size_t room = sizeof buf;
        const size_t r = iconv(h.cd, &src, &left, &dst, &room);
        out.append(buf, dst);
        if (r == static_cast<size_t>(-1)) {
            if (errno == E2BIG) continue;
            // EILSEQ or EINVAL (a sequence cut short at the end): skip one byte.
            out.append("\xEF\xBF\xBD");
            ++src;
            --left;
            iconv(h.cd, nullptr, nullptr, nullptr, nullptr);
        }
    }
    return QString::fromStdString(out);
}

}  // namespace mxa
