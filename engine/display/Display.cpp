/*
 * Forwards screen queries and changes to one device, picked anew on each call: the installed one,
 * or the fixed display when there is none.
 */
#include "engine/display/Display.h"

namespace Engine {

namespace {
DisplayDevice* installed = nullptr;

DisplayDevice& Current() {
    return installed != nullptr ? *installed : Display::Fixed();
}
} // namespace

FixedDisplay& Display::Fixed() {
    // Built on first use, so it also answers calls made during static initialisation.
    static FixedDisplay fixed;
    return fixed;
}

void Display::Install(DisplayDevice* device) {
    installed = device;
}

int Display::Width() {
    return Current().Width();
}
int Display::Height() {
    return Current().Height();
}
bool Display::FullScreen() {
    return Current().FullScreen();
}
void Display::SetFullScreen(bool value) {
    Current().SetFullScreen(value);
}
std::vector<Resolution> Display::Resolutions() {
    return Current().Resolutions();
}
void Display::SetResolution(int width, int height, bool fullScreen) {
    Current().SetResolution(width, height, fullScreen);
}

} // namespace Engine
