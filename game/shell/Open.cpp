#include "game/shell/Open.h"

#include "engine/app/Application.h"
#include "engine/platform/Platform.h"

void Open::instagram() {
    Engine::OpenAddress(*GetPlatform().application, instagramURL);
}

void Open::facebook() {
    Engine::OpenAddress(*GetPlatform().application, facebookURL);
}

void Open::moregames() {
    Engine::OpenAddress(*GetPlatform().application, moregamesURL);
}

void Open::Youtobe() {
    Engine::OpenAddress(*GetPlatform().application, YoutobeURL);
}
