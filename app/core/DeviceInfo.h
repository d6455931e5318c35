// SPDX-License-Identifier: MIT
#pragma once

#include <optional>
#include <string>

namespace velmora::app {

/// The look the platform's widgets take.
enum class WidgetLook { HoloLight, Ios7 };

/// What the app knows of the device it runs on. Read from the system, each value overridable so that
/// the Android and iPhone behaviour can be run and tested on the desktop.
struct DeviceInfo {
    static constexpr const char* Android = "android";
    static constexpr const char* IPhone = "iPhone OS";

    std::string platformName;   ///< "android", "iPhone OS", or the desktop's own name ("linux", ...)
    std::string model;          ///< e.g. "iPhone", or the desktop's product name
    std::string localeLanguage; ///< the device locale, e.g. "de_AT"
    std::string uiLanguage;     ///< the first user-interface language preference, e.g. "de-AT"
    double contentScale = 1;    ///< device pixels per content unit
    int screenPixelHeight = 0;  ///< height of the screen in device pixels; 0 when unknown
    std::string uniqueId;

    bool isAndroid() const { return platformName == Android; }
    bool isIPhone() const { return platformName == IPhone; }
    /// The language preference that counts: the locale's on Android, the interface's elsewhere.
    const std::string& languagePreference() const { return isAndroid() ? localeLanguage : uiLanguage; }
    /// "android" on Android, "ios" on every other platform (as sent with orders and accounts).
    std::string pushOs() const { return isAndroid() ? "android" : "ios"; }
    WidgetLook widgetLook() const { return isAndroid() ? WidgetLook::HoloLight : WidgetLook::Ios7; }
};

/// Values that replace what the system reports (from settings or command-line flags).
struct DeviceOverrides {
    std::optional<std::string> platformName;
    std::optional<std::string> model;
    std::optional<std::string> localeLanguage;
    std::optional<std::string> uiLanguage;
    std::optional<double> contentScale;
    std::optional<int> screenPixelHeight;
    std::optional<std::string> uniqueId;
};

/// The device's language settings: the user can change them while the app runs.
struct DeviceLanguages {
    std::string locale; ///< as DeviceInfo::localeLanguage
    std::string ui;     ///< as DeviceInfo::uiLanguage
};

/// The language settings as the system reports them now, with the overrides applied.
DeviceLanguages systemLanguages(const DeviceOverrides& overrides = {});

/// The device as the system reports it, with the overrides applied. Content scale and screen height
/// come from the display, which the caller passes in (Qt Core alone does not know them).
DeviceInfo systemDeviceInfo(const DeviceOverrides& overrides = {}, double displayContentScale = 1,
                            int displayPixelHeight = 0);

/// Applies the overrides to a device description.
DeviceInfo applyOverrides(DeviceInfo device, const DeviceOverrides& overrides);

} // namespace velmora::app
