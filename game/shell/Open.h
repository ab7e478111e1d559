#pragma once

#include "engine/core/Component.h"

#include <string>

// The buttons to the maker's pages on other sites; each opens its fixed address, silently.
class Open : public Engine::ComponentOf<Open> {
public:
    std::string instagramURL;
    std::string facebookURL;
    // The developer page in the app store, in English, of the US store.
    std::string moregamesURL;
    std::string YoutobeURL;

    void instagram();
    void facebook();
    void moregames();
    void Youtobe();
};
