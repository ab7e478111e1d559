#pragma once

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

namespace Engine::Text {

// The `plural=` expression of a gettext catalog's Plural-Forms header: C's integer arithmetic on
// `n` with ?:, ||, &&, ==, !=, <, <=, >, >=, +, -, *, /, %, ! and parentheses. The rule is parsed
// once into a tree; parsing refuses nesting deeper than `maxDepth` and texts longer than
// `maxLength`, which bounds the tree's depth. Arithmetic wraps, and division or remainder by zero
// gives 0: a rule has no way to fail once it is read.
class PluralRule {
public:
    static constexpr std::size_t maxLength = 1024;
    static constexpr int maxDepth = 64;

    // The rule of one form: every count gives 0.
    PluralRule();
    // Throws PluralRuleError with the offset and the reason when `expression` is not a rule.
    explicit PluralRule(std::string_view expression);
    ~PluralRule();
    PluralRule(const PluralRule&);
    PluralRule& operator=(const PluralRule&);
    PluralRule(PluralRule&&) noexcept;
    PluralRule& operator=(PluralRule&&) noexcept;

    // The form for `n`, as the expression gives it (it may lie outside the catalog's forms).
    std::int64_t Evaluate(std::uint64_t n) const;

    // A part of the parsed rule.
    struct Node;

private:
    std::shared_ptr<const Node> root;
};

class PluralRuleError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

} // namespace Engine::Text
