// The machine that comes with the app, unpacked beside those that are downloaded.
#pragma once

namespace app {

// Installs it unless its folder is there and of the right size.
void CheckInstallDefaultSlot();

}  // namespace app
