// The drop log reader must turn any text into entries and a torn tail or a DocumentError, nothing
// else; the entries written back line by line must read the same, with no tail; and a tail is
// never a whole line.
#include "game/data/JsonDocument.h"
#include "game/stats/DropLog.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    try {
        const DropLogText read = ReadDropLog(text, "drops.log");
        if (read.tornTail.find('\n') != std::string::npos || !text.ends_with(read.tornTail)) {
            std::abort();
        }
        std::string written;
        for (const LogEntry& entry : read.entries) {
            written += LogLine(entry);
        }
        const DropLogText again = ReadDropLog(written, "drops.log");
        if (!(again.entries == read.entries) || !again.tornTail.empty()) {
            std::abort();
        }
    } catch (const DocumentError&) {
    }
    return 0;
}
