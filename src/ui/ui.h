// What nearly every popup needs. Widgets have their own headers.
#pragma once

#include "core/misc_func.h"
#include "core/notification_center.h"
#include "core/sound.h"
#include "core/user_info.h"
#include "net/bridges/ios_module.h"
#include "ui/build.h"
#include "ui/common_utils.h"
#include "ui/popup_manager.h"
#include "ui/waiting.h"
