/*
 * Supplies the two singletons. Constructing the manager fetches the bridge holder and gives three
 * of its bridges pointers to the manager's own delegates, which the bridges do not own.
 */
#include "net/bridges/plugins.h"

#include "core/singleton.h"

hostplugin::AndroidPlugin* hostplugin::AndroidPlugin::getInstance() {
    return core::singleton<AndroidPlugin>([] { return AndroidPlugin(); });
}

AndroidManager* AndroidManager::getInstance() {
    return core::singleton<AndroidManager>([] { return AndroidManager(); });
}

AndroidManager::AndroidManager() {
    hostplugin::plugins().iab.setDelegate(&m_iabDelegate);
    hostplugin::plugins().facebook.setDelegate(&m_facebookDelegate);
    hostplugin::plugins().helper.setDelegate(&m_helperDelegate);
}
