#include "net/bridges/plugins.h"

// Neither object is ever destroyed: Java threads and workers may still call while the process exits.

hostplugin::AndroidPlugin* hostplugin::AndroidPlugin::getInstance() {
    static auto* const holder = new AndroidPlugin;
    return holder;
}

AndroidManager* AndroidManager::getInstance() {
    static auto* const manager = new AndroidManager;
    return manager;
}

AndroidManager::AndroidManager() {
    hostplugin::plugins().iab.setDelegate(&m_iabDelegate);
    hostplugin::plugins().facebook.setDelegate(&m_facebookDelegate);
    hostplugin::plugins().helper.setDelegate(&m_helperDelegate);
}
