/*
 * Passes the component's stored address to the application to open.
 */
#include "game/services/OpenURL.h"

#include "engine/app/Application.h"

void OpenURL::Open() {
    Engine::Application::OpenUrl(Url);
}
