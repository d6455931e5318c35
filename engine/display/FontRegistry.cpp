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
    m_families.erase(name);
    m_aliases[std::move(name)] = Alias{std::move(family), bold, italic};
}

std::string FontRegistry::familyOf(const std::string& name) const
{
    if (auto it = m_families.find(name); it != m_families.end())
        return it->second;
    return m_families.emplace(name, resolve(name)).first->second;
}

std::string FontRegistry::resolve(const std::string& name) const
{
    if (auto it = m_aliases.find(name); it != m_aliases.end())
        return installed(it->second.family) ? it->second.family : FallbackFamily;
    return !name.empty() && installed(name) ? name : FallbackFamily;
}

QFont FontRegistry::font(const std::string& name, double size) const
{
    QFont f(QString::fromStdString(familyOf(name)));
    if (auto it = m_aliases.find(name); it != m_aliases.end()) {
        f.setBold(it->second.bold);
        f.setItalic(it->second.italic);
    }
    // Texts are laid out on a 72 dpi reference, where a point is one content unit; layout then
    // does not depend on the scale a frame is painted at, and neither does hinting.
    f.setPointSizeF(size > 0 ? size : 1);
    f.setHintingPreference(QFont::PreferNoHinting);
    f.setStyleStrategy(QFont::PreferAntialias);
    return f;
}

} // namespace velmora::engine
