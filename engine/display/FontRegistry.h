// SPDX-License-Identifier: MIT
#pragma once

#include <QFont>

#include <functional>
#include <map>
#include <string>

namespace velmora::engine {

/// Maps the font names the app uses ("Verdana-Bold", "Helvetica") to installed families with a
/// weight and a slant. The app registers its aliases; a name that is neither an alias nor an
/// installed family, or an alias whose family is not installed, falls back to DejaVu Sans.
///
/// Font sizes are in content units: a size-14 text is 14 units from line to line's em.
class FontRegistry {
public:
    static constexpr const char* FallbackFamily = "DejaVu Sans";

    void registerAlias(std::string name, std::string family, bool bold = false, bool italic = false);

    /// The font for a name at a size in content units.
    QFont font(const std::string& name, double size) const;
    /// The installed family a name ends up with.
    std::string familyOf(const std::string& name) const;

private:
    struct Alias {
        std::string family;
        bool bold;
        bool italic;
    };
    std::map<std::string, Alias> m_aliases;
    // Asking the font database is slow enough to show in every list row that lays out its texts,
    // and the installed families do not change while the app runs: each name is resolved once.
    mutable std::map<std::string, std::string, std::less<>> m_families;

    std::string resolve(const std::string& name) const;
};

} // namespace velmora::engine
