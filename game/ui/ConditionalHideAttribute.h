#pragma once

#include <concepts>
#include <string>

namespace Brackenfold::ConditionalHide {

// A field annotation for the authoring editor: the field shows only while the named source
// field is set (or, with `inverse`, while it is not). No game behaviour depends on it.
struct ConditionalHideAttribute {
    std::string conditionalSourceField;
    bool hideInInspector = false;
    bool inverse = false;

    explicit ConditionalHideAttribute(std::string source)
        : conditionalSourceField(std::move(source)) {}
    // Exactly a bool, so that a string literal never ends up here.
    template <class Flag>
    requires std::same_as<Flag, bool>
    explicit ConditionalHideAttribute(Flag hide) : hideInInspector(hide) {}
    ConditionalHideAttribute(std::string source, bool hide)
        : conditionalSourceField(std::move(source)), hideInInspector(hide) {}
    ConditionalHideAttribute(std::string source, bool hide, bool inverse)
        : conditionalSourceField(std::move(source)), hideInInspector(hide), inverse(inverse) {}
};

} // namespace Brackenfold::ConditionalHide
