// Decodes arbitrary bytes; whatever decodes must walk, encode, decode again and encode to the
// same bytes. Any failure of the reader must come with a description.
#include "engine/nrbf/ObjectView.h"
#include "engine/nrbf/Reader.h"
#include "engine/nrbf/Writer.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

using namespace Engine::Nrbf;

namespace {

void Walk(const Message& message) {
    for (std::uint32_t i = 0; i < message.ObjectCount(); ++i) {
        const ObjectView object(message, ObjectIndex{i});
        (void)object.Describe();
        if (object.Kind() == ObjectKind::Class) {
            const ClassView view = *object.AsClass();
            for (std::uint32_t m = 0; m < view.MemberCount(); ++m) {
                (void)view.Get(view.MemberName(m));
            }
        } else if (object.Kind() == ObjectKind::Array) {
            const ArrayView view = *object.AsArray();
            if (view.Length() > 0) {
                (void)view.At(0);
                (void)view.At(view.Length() / 2);
                (void)view.At(view.Length() - 1);
            }
        } else {
            (void)object.AsString();
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const Result<Message> message = Reader().Read(bytes);
    if (!message) {
        if (message.Description().empty()) {
            __builtin_trap();
        }
        return 0;
    }
    Walk(*message);
    Writer writer;
    const Result<std::string> first = writer.Write(*message);
    if (!first) {
        __builtin_trap();
    }
    // The encoding may be smaller than the input (unused records dropped), so the second read
    // gets room beyond the default budget.
    ReaderOptions roomy;
    roomy.memoryFactor = 64;
    const Result<Message> again = Reader(roomy).Read(*first);
    if (!again) {
        __builtin_trap();
    }
    const Result<std::string> second = writer.Write(*again);
    if (!second || *second != *first) {
        __builtin_trap();
    }
    return 0;
}
