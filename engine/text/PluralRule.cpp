/*
 * Parses the C expression of a Plural-Forms header into a tree once, then evaluates that tree for
 * each count. The parser descends from ?: through the binary levels to the unary operators and
 * operands, and a parenthesis starts again at ?:. Nodes are not changed after parsing, so copies
 * of a rule can share one tree. Syntax errors are thrown while parsing; evaluation gives a number
 * even for a division by zero.
 */
#include "engine/text/PluralRule.h"

#include <cctype>
#include <vector>

namespace Engine::Text {

// `value` belongs to Number and `op` to Binary. `a` is the operand of Not and Negate, the left
// side of Binary and the condition of Choice; `b` is the right side or the result when true, `c`
// the result when false.
struct PluralRule::Node {
    enum class Kind { Number, Variable, Not, Negate, Binary, Choice };
    Kind kind = Kind::Number;
    std::string op;
    std::int64_t value = 0;
    std::shared_ptr<const Node> a, b, c;
};

namespace {

using Node = PluralRule::Node;
using NodePtr = std::shared_ptr<const Node>;

// Operators by binding, loosest first; ?: is looser than all of them.
const std::vector<std::vector<std::string>> levels = {
    {"||"}, {"&&"}, {"==", "!="}, {"<=", ">=", "<", ">"}, {"+", "-"}, {"*", "/", "%"},
};

class Parser {
public:
    explicit Parser(std::string_view text) : text(text) {}

    // The whole text must be used up: in "n 1" the tree ends after n, and the leftover 1 is
    // refused.
    NodePtr Parse() {
        NodePtr node = Choice(0);
        Skip();
        if (at != text.size()) {
            Fail("unexpected \"" + std::string(1, text[at]) + "\"");
        }
        return node;
    }

private:
    [[noreturn]] void Fail(const std::string& reason) const {
        throw PluralRuleError("plural rule at offset " + std::to_string(at) + ": " + reason);
    }
    void Skip() {
        while (at < text.size() && std::isspace(static_cast<unsigned char>(text[at]))) {
            ++at;
        }
    }
    bool Take(std::string_view token) {
        Skip();
        if (text.substr(at, token.size()) != token) {
            return false;
        }
        // "<" must not take the start of "<=", nor "!" of "!=".
        if (token.size() == 1 && at + 1 < text.size() && text[at + 1] == '=' &&
            (token == "<" || token == ">" || token == "!" || token == "=")) {
            return false;
        }
        at += token.size();
        return true;
    }
    // Bounds the parser's recursion. Depth grows with ?:, unary operators and parentheses, not
    // with the binary levels, whose number is fixed. A parenthesis costs two: "(n)" runs Choice at
    // 0, Unary at 1, Choice at 2 and Unary at 3.
    void Enter(int depth) const {
        if (depth > PluralRule::maxDepth) {
            Fail("nested deeper than " + std::to_string(PluralRule::maxDepth));
        }
    }

    NodePtr Choice(int depth) {
        Enter(depth);
        NodePtr condition = Binary(0, depth + 1);
        if (!Take("?")) {
            return condition;
        }
        NodePtr yes = Choice(depth + 1);
        if (!Take(":")) {
            Fail("\"?\" without its \":\"");
        }
        // Reading a whole choice here groups to the right, so "n==1 ? 0 : n==2 ? 1 : 2" needs no
        // parentheses.
        NodePtr no = Choice(depth + 1);
        auto node = std::make_shared<Node>();
        node->kind = Node::Kind::Choice;
        node->a = condition;
        node->b = yes;
        node->c = no;
        return node;
    }

    NodePtr Binary(std::size_t level, int depth) {
        if (level == levels.size()) {
            return Unary(depth);
        }
        NodePtr left = Binary(level + 1, depth);
        for (;;) {
            const std::string* found = nullptr;
            for (const std::string& op : levels[level]) {
                if (Take(op)) {
                    found = &op;
                    break;
                }
            }
            if (found == nullptr) {
                return left;
            }
            auto node = std::make_shared<Node>();
            node->kind = Node::Kind::Binary;
            node->op = *found;
            node->a = left;
            // The right side is read one level tighter and the loop folds to the left, so "n-2-1"
            // is (n-2)-1: for 5 it gives 2, not 4.
            node->b = Binary(level + 1, depth);
            left = node;
        }
    }

    // The operand is itself a Unary, so ! and - bind tighter than any binary operator: "!n%2"
    // means (!n)%2.
    NodePtr Unary(int depth) {
        Enter(depth);
        if (Take("!")) {
            auto node = std::make_shared<Node>();
            node->kind = Node::Kind::Not;
            node->a = Unary(depth + 1);
            return node;
        }
        if (Take("-")) {
            auto node = std::make_shared<Node>();
            node->kind = Node::Kind::Negate;
            node->a = Unary(depth + 1);
            return node;
        }
        if (Take("(")) {
            NodePtr inner = Choice(depth + 1);
            if (!Take(")")) {
                Fail("\"(\" without its \")\"");
            }
            return inner;
        }
        Skip();
        auto node = std::make_shared<Node>();
        if (at < text.size() && text[at] == 'n') {
            ++at;
            node->kind = Node::Kind::Variable;
            return node;
        }
        if (at < text.size() && std::isdigit(static_cast<unsigned char>(text[at]))) {
            std::int64_t value = 0;
            while (at < text.size() && std::isdigit(static_cast<unsigned char>(text[at]))) {
                // Tested before the next digit is added, so the largest number that passes is
                // 10000000009, far inside 64 bits.
                if (value > 1'000'000'000) {
                    Fail("a number too large for a plural rule");
                }
                value = value * 10 + (text[at] - '0');
                ++at;
            }
            node->value = value;
            return node;
        }
        Fail(at < text.size() ? "unexpected \"" + std::string(1, text[at]) + "\""
                              : "the rule ends too early");
    }

    std::string_view text;
    std::size_t at = 0;
};

// Wrapping arithmetic on 64 bits: a rule's numbers are small, and hostile ones must not trap.
std::int64_t Wrap(std::uint64_t value) {
    return static_cast<std::int64_t>(value);
}

std::int64_t Apply(const std::string& op, std::int64_t a, std::int64_t b) {
    const auto ua = static_cast<std::uint64_t>(a);
    const auto ub = static_cast<std::uint64_t>(b);
    // The first character settles the operator, except that the length tells "<=" from "<" and
    // ">=" from ">".
    switch (op[0]) {
    case '|':
        return (a != 0 || b != 0) ? 1 : 0;
    case '&':
        return (a != 0 && b != 0) ? 1 : 0;
    case '=':
        return a == b ? 1 : 0;
    case '!':
        return a != b ? 1 : 0;
    case '<':
        return (op.size() == 2 ? a <= b : a < b) ? 1 : 0;
    case '>':
        return (op.size() == 2 ? a >= b : a > b) ? 1 : 0;
    case '+':
        return Wrap(ua + ub);
    case '-':
        return Wrap(ua - ub);
    case '*':
        return Wrap(ua * ub);
    case '/':
        // A zero divisor gives 0 instead of trapping, and so does INT64_MIN / -1, whose quotient
        // does not fit.
        return (b == 0 || (b == -1 && a == INT64_MIN)) ? 0 : a / b;
    case '%':
        // A remainder by -1 is 0 anyway, and computing it for INT64_MIN would overflow.
        return (b == 0 || b == -1) ? 0 : a % b;
    }
    return 0;
}

} // namespace

// The default node is the number 0, so this rule gives form 0 for every count.
PluralRule::PluralRule() {
    auto zero = std::make_shared<Node>();
    root = zero;
}

PluralRule::PluralRule(std::string_view expression) {
    if (expression.size() > maxLength) {
        throw PluralRuleError("plural rule: longer than " + std::to_string(maxLength) +
                              " characters");
    }
    // The tree holds its own copies, so `expression` need not outlive the constructor.
    root = Parser(expression).Parse();
}

PluralRule::~PluralRule() = default;
PluralRule::PluralRule(const PluralRule&) = default;
PluralRule& PluralRule::operator=(const PluralRule&) = default;
PluralRule::PluralRule(PluralRule&&) noexcept = default;
PluralRule& PluralRule::operator=(PluralRule&&) noexcept = default;

std::int64_t PluralRule::Evaluate(std::uint64_t n) const {
    // The tree is no deeper than the rule is long (maxLength), which bounds the recursion.
    struct Eval {
        std::int64_t n;
        std::int64_t operator()(const Node& node) const {
            switch (node.kind) {
            case Node::Kind::Number:
                return node.value;
            case Node::Kind::Variable:
                return n;
            case Node::Kind::Not:
                return (*this)(*node.a) == 0 ? 1 : 0;
            case Node::Kind::Negate:
                return Wrap(0 - static_cast<std::uint64_t>((*this)(*node.a)));
            case Node::Kind::Binary: {
                const std::int64_t a = (*this)(*node.a);
                // || and && short-circuit, as in C.
                if (node.op == "||" && a != 0) {
                    return 1;
                }
                if (node.op == "&&" && a == 0) {
                    return 0;
                }
                return Apply(node.op, a, (*this)(*node.b));
            }
            case Node::Kind::Choice:
                // Only the chosen branch is evaluated. For "n%10==1 && n%100!=11 ? 0 : 1", 21
                // gives 1 and 21, so form 0; 11 gives 1 and 11, so form 1.
                return (*this)(*node.a) != 0 ? (*this)(*node.b) : (*this)(*node.c);
            }
            return 0;
        }
    };
    // A count above INT64_MAX turns negative: 2^64 - 1 becomes -1, and -1 % 10 is -1.
    // MessageCatalog::FormFor maps such a result to form 0.
    return Eval{Wrap(n)}(*root);
}

} // namespace Engine::Text
