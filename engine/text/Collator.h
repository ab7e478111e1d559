#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace Engine::Text {

// The collation rules of one culture at default strength, over UTF-8 text (an ill-formed
// sequence reads as U+FFFD). The platform's backend implements it: ICU on the desktop.
class Collator {
public:
    // `culture` is a normalized culture name; "" is the invariant culture.
    explicit Collator(std::string_view culture);
    ~Collator();
    Collator(const Collator&) = delete;
    Collator& operator=(const Collator&) = delete;

    // Negative, zero or positive as `a` sorts before, with or after `b`.
    int Compare(std::string_view a, std::string_view b);

    // Bytes whose order under std::string's operator< is exactly the order of Compare.
    std::string SortKey(std::string_view text);

private:
    struct Backend;
    std::unique_ptr<Backend> backend;
};

} // namespace Engine::Text
