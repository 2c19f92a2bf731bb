// The application that the shared library runs.
#include "host/jni/launch.h"
#include "net/bridges/ios_module.h"
#include "net/bridges/plugins.h"

void jni::launchApplication() {
    core::ports().platform = &net::platformPort();
    AndroidManager::getInstance();
}
