// SPDX-License-Identifier: MIT
#include "app/core/DeviceInfo.h"

#include <QLocale>
#include <QStringList>
#include <QSysInfo>

namespace velmora::app {

// Builds the description of the device from Qt's system queries and lets set overrides win.
// systemDeviceInfo() collects the raw system values first, takes the languages from
// systemLanguages(), and passes the result through applyOverrides() as its last step.
// systemLanguages() can also be called alone to read the languages again later. An override counts
// as soon as it is set, even to an empty text or zero.
DeviceInfo applyOverrides(DeviceInfo device, const DeviceOverrides& overrides)
{
    if (overrides.platformName)
        device.platformName = *overrides.platformName;
    if (overrides.model)
        device.model = *overrides.model;
    if (overrides.localeLanguage)
        device.localeLanguage = *overrides.localeLanguage;
    if (overrides.uiLanguage)
        device.uiLanguage = *overrides.uiLanguage;
    if (overrides.contentScale)
        device.contentScale = *overrides.contentScale;
    if (overrides.screenPixelHeight)
        device.screenPixelHeight = *overrides.screenPixelHeight;
    if (overrides.uniqueId)
        device.uniqueId = *overrides.uniqueId;
    return device;
}

DeviceLanguages systemLanguages(const DeviceOverrides& overrides)
{
    const QLocale locale = QLocale::system();
    DeviceLanguages languages{locale.name().toStdString(), {}};
    const QStringList ui = locale.uiLanguages();
    // Without any interface language the locale name stands in, so `ui` may then read "de_AT"
    // rather than "de-AT".
    languages.ui = ui.isEmpty() ? languages.locale : ui.first().toStdString();
    return {overrides.localeLanguage.value_or(languages.locale), overrides.uiLanguage.value_or(languages.ui)};
}

DeviceInfo systemDeviceInfo(const DeviceOverrides& overrides, double displayContentScale,
                            int displayPixelHeight)
{
    DeviceInfo device;
    // The product type names the distribution on a desktop ("debian"); the kernel names the platform.
    const QString os = QSysInfo::productType();
    // These two constants are what isAndroid() and isIPhone() compare with; any other name, such
    // as "linux", counts as neither.
    if (os == QLatin1String("android"))
        device.platformName = DeviceInfo::Android;
    else if (os == QLatin1String("ios"))
        device.platformName = DeviceInfo::IPhone;
    else
        device.platformName = QSysInfo::kernelType().toStdString();
    device.model = QSysInfo::prettyProductName().toStdString();
    // Called without overrides because applyOverrides() below puts them in with the rest.
    const DeviceLanguages languages = systemLanguages();
    device.localeLanguage = languages.locale;
    device.uiLanguage = languages.ui;
    device.contentScale = displayContentScale;
    device.screenPixelHeight = displayPixelHeight;
    QByteArray id = QSysInfo::machineUniqueId();
    // The boot id changes with each restart, so it serves only when the machine has no lasting id;
    // the host name comes last.
    if (id.isEmpty())
        id = QSysInfo::bootUniqueId();
    device.uniqueId = id.isEmpty() ? QSysInfo::machineHostName().toStdString() : id.toStdString();
    return applyOverrides(std::move(device), overrides);
}

} // namespace velmora::app
