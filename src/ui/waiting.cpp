/*
 * Shows the platform's activity view until the returned wait ends or loses its last owner.
 */
#include "ui/waiting.h"

#include "net/bridges/ios_module.h"

namespace ui {

std::shared_ptr<Wait> showBusyIndicator() {
    CIOSModule::ShowActivityView();
    return std::make_shared<Wait>(&CIOSModule::HideActivityView);
}

}  // namespace ui
