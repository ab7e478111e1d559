// The collation of the current culture from the browser's own Intl.Collator, behind the same
// interface as ICU on the desktop.
#include "engine/backend/web/WebCulture.h"
#include "engine/text/Collator.h"
#include "engine/text/SortKeyTable.h"

// In WebLibrary.js: collators live in a JavaScript table, C++ holds their index.
extern "C" {
int engine_collator_open(const char* culture);
int engine_collator_compare(int handle, const char* a, int aLength, const char* b, int bLength);
void engine_collator_close(int handle);
}

namespace Engine::Text {

namespace {
int CompareWith(int handle, std::string_view a, std::string_view b) {
    int result = engine_collator_compare(handle, a.data(), static_cast<int>(a.size()), b.data(),
                                         static_cast<int>(b.size()));
    return (result > 0) - (result < 0);
}
} // namespace

struct Collator::Backend {
    explicit Backend(int handle)
        : handle(handle), keys([handle](std::string_view a, std::string_view b) {
              return CompareWith(handle, a, b);
          }) {}
    ~Backend() { engine_collator_close(handle); }
    Backend(const Backend&) = delete;
    Backend& operator=(const Backend&) = delete;

    int handle;
    SortKeyTable keys;
};

Collator::Collator(std::string_view culture)
    : backend(
          std::make_unique<Backend>(engine_collator_open(Web::BrowserLocale(culture).c_str()))) {}

Collator::~Collator() = default;

int Collator::Compare(std::string_view a, std::string_view b) {
    return CompareWith(backend->handle, a, b);
}

std::string Collator::SortKey(std::string_view text) {
    return backend->keys.KeyOf(text);
}

} // namespace Engine::Text
