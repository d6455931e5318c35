// SPDX-License-Identifier: MIT
#include "engine/display/FontRegistry.h"

#include <QFontDatabase>

namespace velmora::engine {

namespace {
bool installed(const std::string& family)
{
    return QFontDatabase::hasFamily(QString::fromStdString(family));
}
} // namespace

void FontRegistry::registerAlias(std::string name, std::string family, bool bold, bool italic)
{
    // Both lookup results for the name are dropped, since familyOf() would otherwise keep
    // answering from before this registration. The name is moved from only afterwards, in the last
    // statement.
    m_families.erase(name);
    m_standAside.erase(name);
    m_aliases[std::move(name)] = Alias{{std::move(family)}, bold, italic, false};
}

void FontRegistry::registerAlias(std::string name, std::vector<std::string> candidates, bool bold,
                                 bool italic)
{
    m_families.erase(name);
    m_standAside.erase(name);
    m_aliases[std::move(name)] = Alias{std::move(candidates), bold, italic, true};
}

// Remembers fallbacks as well as hits, so a missing family costs one lookup too. Only registering
// the name again makes it resolve anew.
std::string FontRegistry::familyOf(const std::string& name) const
{
    if (auto it = m_families.find(name); it != m_families.end())
        return it->second;
    return m_families.emplace(name, resolve(name)).first->second;
}

std::string FontRegistry::resolve(const std::string& name) const
{
    if (auto it = m_aliases.find(name); it != m_aliases.end()) {
        // The first installed family wins, so the order of the candidates is their order of
        // preference.
        for (const std::string& family : it->second.families)
            if (installed(family))
                return family;
        if (!it->second.candidates)
            return FallbackFamily;
        // From here the name is treated as a family name of its own, and the mark makes styleOf()
        // ignore the alias's bold and italic.
        m_standAside[name] = true;
    }
    return !name.empty() && installed(name) ? name : FallbackFamily;
}

// The stand-aside mark is set while resolving, so the answer is settled only once familyOf() has
// run for the name; font() calls them in that order.
const FontRegistry::Alias* FontRegistry::styleOf(const std::string& name) const
{
    auto it = m_aliases.find(name);
    if (it == m_aliases.end() || m_standAside.contains(name))
        return nullptr;
    return &it->second;
}

QFont FontRegistry::font(const std::string& name, double size) const
{
    QFont f(QString::fromStdString(familyOf(name)));
    if (const Alias* alias = styleOf(name)) {
        f.setBold(alias->bold);
        f.setItalic(alias->italic);
    }
    // Texts are laid out on a 72 dpi reference, where a point is one content unit; layout then
    // does not depend on the scale a frame is painted at, and neither does hinting.
    f.setPointSizeF(size > 0 ? size : 1);
    f.setHintingPreference(QFont::PreferNoHinting);
    f.setStyleStrategy(QFont::PreferAntialias);
    return f;
}

} // namespace velmora::engine
