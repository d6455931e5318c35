// SPDX-License-Identifier: MIT
#include "app/core/Properties.h"

namespace velmora::app {

Properties::Properties(const VisibleArea& area, bool androidOS, std::string wsVelmoraURL)
    : m_area(area)
    , m_androidOS(androidOS)
    , m_wsVelmoraURL(std::move(wsVelmoraURL))
{
}

FontFace Properties::fontFace(const std::string& name)
{
    // The named family where installed, then free families of the same wide cut, so texts keep
    // roughly the widths the layouts were drawn for.
    const std::vector<std::string> humanist = {"Verdana", "DejaVu Sans", "Bitstream Vera Sans", "Noto Sans"};
    const std::vector<std::string> grotesque = {"Helvetica", "Nimbus Sans", "Liberation Sans", "Arial",
                                                "DejaVu Sans"};
    if (name == boldFont)
        return {name, humanist, true, false};
    if (name == italicFont)
        return {name, humanist, false, true};
    if (name == pickerWheelFont)
        return {name, grotesque, false, false};
    return {regularFont, humanist, false, false};
}

} // namespace velmora::app
