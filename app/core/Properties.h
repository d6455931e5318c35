// SPDX-License-Identifier: MIT
#pragma once

#include "app/core/DeviceInfo.h"
#include "app/core/Enumerations.h"
#include "app/core/ErrorCodeMessage.h"
#include "app/core/Events.h"

#include <string>
#include <vector>

namespace velmora::app {

/// The visible area of the screen in content coordinates (letter-box margins included).
struct VisibleArea {
    double x = 0;
    double y = 0;
    double width = 320;
    double height = 480;
};

/// A named font of the app and the installed families that stand for it, best first; the display
/// layer takes the first one it has, else its default sans-serif family.
struct FontFace {
    std::string name;
    std::vector<std::string> families;
    bool bold = false;
    bool italic = false;
};

/// The delivery surcharge in force (`DelvryArr`).
struct DeliveryCharge {
    std::string isDelv = "No"; ///< "Yes" when the surcharge applies
    double exPrice = 0;
};

/// `properties`: the constants every module reads and the few run-time values screens share. Built
/// once per process from the visible area, the platform and the configuration.
class Properties {
public:
    static constexpr double ContentWidth = 320;
    static constexpr double ContentHeight = 480;

    Properties(const VisibleArea& area, bool androidOS, std::string wsVelmoraURL);

    // Visible-area metrics.
    double x() const { return m_area.x; }
    double y() const { return m_area.y; }
    double width() const { return m_area.width; }
    double height() const { return m_area.height; }
    double centerX() const { return m_area.x + m_area.width / 2; }
    double centerY() const { return m_area.y + m_area.height / 2; }
    bool androidOS() const { return m_androidOS; }

    // Typography (the colours, `headerFontColor` among them, are in app/ui/Palette.h).
    static constexpr double fontSize = 15;
    static constexpr const char* regularFont = "Verdana";
    static constexpr const char* boldFont = "Verdana-Bold";
    static constexpr const char* italicFont = "Verdana-Italic";
    static constexpr const char* pickerWheelFont = "Helvetica";
    /// The installed families for one of the font names above; an unknown name gets the regular face.
    static FontFace fontFace(const std::string& name);

    // Durations (ms) and menu metrics (content units).
    static constexpr double slideScreenTime = 300;
    static constexpr double slideMenuTime = 250;
    static constexpr double widthOfMenu = 250;
    static constexpr double heightOfRow = 48;
    static constexpr double menuListTextSize = 16;
    static constexpr double mainPageOverlayAlpha = 0.5;
    static constexpr double blockedButtonOverlayAlpha = 0.6;

    // Process-wide values of the start-up.
    static constexpr int TIMEOUT = 15;     ///< seconds, every ordinary request
    static constexpr int ZIPTIMEOUT = 300; ///< seconds, the data archive's download
    static constexpr double W = ContentWidth;
    static constexpr double H = ContentHeight;

    /// Base address of the maker's web service.
    const std::string& wsVelmoraURL() const { return m_wsVelmoraURL; }

    /// `errorCodeMessage`.
    static ErrorCodeMessage errorCodeMessage() { return {}; }

    // Shared run-time values.
    std::string orderType = orderDialogType::none;
    bool blockScreen = false;
    DeliveryCharge DelvryArr;
    bool isFirstLoad = true;
    /// The look the widgets take on this platform, set once at start-up.
    WidgetLook widgetLook = WidgetLook::Ios7;

private:
    VisibleArea m_area;
    bool m_androidOS;
    std::string m_wsVelmoraURL;
};

} // namespace velmora::app
