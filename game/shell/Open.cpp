/*
 * Opens one of four stored addresses, one method for each link, passing the platform's application
 * and log along with the address.
 */
#include "game/shell/Open.h"

#include "engine/app/Application.h"
#include "engine/platform/Platform.h"

void Open::instagram() {
    Engine::OpenAddress(*GetPlatform().application, instagramURL, GetPlatform().log);
}

void Open::facebook() {
    Engine::OpenAddress(*GetPlatform().application, facebookURL, GetPlatform().log);
}

void Open::moregames() {
    Engine::OpenAddress(*GetPlatform().application, moregamesURL, GetPlatform().log);
}

void Open::Youtobe() {
    Engine::OpenAddress(*GetPlatform().application, YoutobeURL, GetPlatform().log);
}
