// Arbitrary bytes as a controller parameter block, a link-object header or record, a slave
// record or a slave parameter block: the first byte picks the printer and the record
// number, the rest is the record. A record that covers its layout prints without an error;
// a shorter one stops with exactly one error-log line; nothing is read past the record.

#include <cstdint>
#include <sstream>
#include <string>

#include "fuzz/fuzz_check.h"
#include "report/ansi_text.h"
#include "report/controller_block.h"
#include "report/link_objects.h"
#include "report/report_file.h"
#include "report/slave_records.h"

namespace {

using namespace mxa::report;
using mxa::wire::ByteView;

struct CountingLog : ReportLog {
    int lines = 0;
    void write(const std::string&, const std::string&) override { ++lines; }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    static const AnsiText cp("CP936");
    const ByteView record(data + 1, size - 1);
    // The low bits pick the printer; the high bits a record number near the series' ends.
    const int which = data[0] % 8;
    const int32_t n = (data[0] >> 3) % 4 == 0 ? 1 : (data[0] >> 3) % 4 == 1 ? 16 : 2416 + (data[0] >> 5) - 4;
    std::ostringstream out(std::ios::binary);
    CountingLog log;
    ReportFile f(out, cp, log);
    size_t whole = 0;
    switch (which) {
        case 0: Analy_K8k_Para(f, record), whole = kCtrlParaBlockSize; break;
        case 1: Analy_LinkObjHead(f, record), whole = kLinkObjHeadSize; break;
        case 2: Analy_SlaveLinkHead(f, record), whole = kSlaveLinkObjHeadSize; break;
        case 3: Analy_LinkObj(f, n, record), whole = kLinkObjSize; break;
        case 4: Analy_SlaveLink(f, n, record), whole = kLinkObjSize; break;
        case 5: Analy_SlaveFlash(f, n, record), whole = kSlaveFlashSize; break;
        case 6: Analy_Kvr2000(f, record), whole = kSlaveParamBlockSize; break;
        default: Analy_ADAM4017(f, record), whole = kSlaveParamBlockSize; break;
    }
    if (record.size() >= whole) {
        FUZZ_CHECK(log.lines == 0);
        // Whole lines only (an empty link record in mid-series prints nothing).
        const std::string s = out.str();
        FUZZ_CHECK(s.empty() || (s.size() >= 2 && s.compare(s.size() - 2, 2, "\r\n") == 0));
    } else {
        FUZZ_CHECK(log.lines <= 1);
    }
    return 0;
}
