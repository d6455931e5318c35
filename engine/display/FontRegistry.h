// SPDX-License-Identifier: MIT
#pragma once

#include <QFont>

#include <functional>
#include <map>
#include <string>
#include <vector>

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
    /// An alias for the first of several families that is installed, looked up when the name is
    /// first used: asking the font database costs a few milliseconds at start, and most faces are
    /// not drawn on the first screen. Where none is installed, the name goes as if never registered.
    void registerAlias(std::string name, std::vector<std::string> candidates, bool bold, bool italic);

    /// The font for a name at a size in content units.
    QFont font(const std::string& name, double size) const;
    /// The installed family a name ends up with.
    std::string familyOf(const std::string& name) const;

private:
    struct Alias {
        std::vector<std::string> families;
        bool bold;
        bool italic;
        // Candidates stand aside when none is installed; a single family falls back instead.
        bool candidates;
    };
    std::map<std::string, Alias> m_aliases;
    // Names whose candidates turned out all missing: they keep no weight or slant of their own.
    mutable std::map<std::string, bool, std::less<>> m_standAside;
    // Asking the font database is slow enough to show in every list row that lays out its texts,
    // and the installed families do not change while the app runs: each name is resolved once.
    mutable std::map<std::string, std::string, std::less<>> m_families;

    std::string resolve(const std::string& name) const;
    const Alias* styleOf(const std::string& name) const;
};

} // namespace velmora::engine
