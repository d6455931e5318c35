// SPDX-License-Identifier: MIT
#include "app/core/DataContext.h"

#include "app/core/DocumentsDirectory.h"
#include "app/core/Enumerations.h"
#include "app/core/EventPayloads.h"
#include "app/core/SettingsKeys.h"

namespace velmora::app {

// Prepares the stored state at start and at each resume, then takes one of two ways. Without a
// shop it resets the shop's values and asks for a code; with one it hands the stored id to the
// verification callback. The language and the settings are loaded first, as both ways come after
// them.
DataContext::DataContext(std::filesystem::path documentsDir, std::filesystem::path resourcesDir,
                         engine::EventBus& events, LanguagePreference languagePreference)
    : m_documentsDir(std::move(documentsDir))
    , m_resourcesDir(std::move(resourcesDir))
    , m_events(events)
    , m_languagePreference(std::move(languagePreference))
    , m_localization(m_resourcesDir)
    , m_settings(m_documentsDir)
    , m_files(m_documentsDir)
{
}

void DataContext::init()
{
    // Reachability reports are heard but change nothing here; one listener however often init runs.
    if (!m_networkStatus.isActive())
        m_networkStatus = events::listen<events::NetworkStatusChanged>(m_events, [](const auto&) {});

    m_localization.choose(m_languagePreference ? m_languagePreference() : std::string());
    // A first run starts without a shop: its file is written once, with the values set below.
    m_settings.load({{settingsKeys::orderStatus, eventType::noOrder},
                     {settingsKeys::dataVersion, 0},
                     {settingsKeys::imagesVersion, 0}});

    // Leftover values are reset on each init without a shop, so a stored data version of 3 goes
    // back to 0. The return keeps verification from running without a shop.
    if (!m_settings.flag(settingsKeys::isPizzaDataSet)) {
        m_settings.setUserDefaults({{settingsKeys::orderStatus, eventType::noOrder},
                                    {settingsKeys::dataVersion, 0},
                                    {settingsKeys::imagesVersion, 0}});
        m_events.dispatch(events::showPlaceCodeDialog);
        return;
    }
    // The callback is optional; without it init ends here.
    if (!m_verifyStoredShop)
        return;
    const auto shop = m_settings.getUserDefault(settingsKeys::currentPizzaKeyCode);
    std::string shopId;
    // An id stored as 7 or as "7" is passed on as "7". With anything else the callback still runs,
    // with an empty text.
    if (shop && shop->is_string())
        shopId = shop->get<std::string>();
    else if (shop && shop->is_number())
        shopId = shop->dump();
    m_verifyStoredShop(shopId);
}

void DataContext::deleteDocumentsDirectory()
{
    deleteFilesBelow(m_documentsDir);
}

} // namespace velmora::app
