/*
 * Passes one of four stored addresses to the application to open, one method for each link.
 */
#include "game/services/Open.h"

#include "engine/app/Application.h"

void Open::instagram() {
    Engine::Application::OpenUrl(instagramURL);
}

void Open::facebook() {
    Engine::Application::OpenUrl(facebookURL);
}

void Open::moregames() {
    Engine::Application::OpenUrl(moregamesURL);
}

void Open::Youtobe() {
    Engine::Application::OpenUrl(YoutobeURL);
}
