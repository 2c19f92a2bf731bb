// The application that the shared library runs.
#include "app/app_shell.h"
#include "host/jni/launch.h"

void jni::launchApplication() { AppShell::launch(); }
