// SPDX-License-Identifier: MIT
#include "shop/board/BoardSettings.h"

#include "engine/io/JsonFile.h"
#include "shop/ConfigSection.h"
#include "shop/board/PasswordHash.h"

namespace velmora::shop {

// Builds one shop's board settings from the configuration file, or returns the first problem found
// as text. The required texts are read and checked first, then the address for this shop id
// replaces the general one, and only the address that wins is parsed.
BoardSettingsResult loadBoardSettings(const std::filesystem::path& configPath, const std::string& shopId)
{
    BoardSettings settings;
    std::string listen;
    if (std::string problem = readConfigSection(
            configPath, "board", {{"passwordHash", &settings.passwordHash}, {"listen", &listen, false}});
        !problem.empty())
        return {std::nullopt, problem};
    const std::string origin = "configuration " + configPath.string() + ": ";
    if (!isPasswordHash(settings.passwordHash))
        return {std::nullopt,
                origin + "board.passwordHash is not a hash made by velmora-shop board --hash-password"};
    // A shop's own address, when the section names one for it.
    const engine::io::JsonReadResult read = engine::io::readJsonFile(configPath);
    // at() relies on readConfigSection() having succeeded above on the same file's "board"
    // section.
    const nlohmann::ordered_json& section = read.value.at("board");
    const auto byShop = section.find("listenByShop");
    if (byShop != section.end()) {
        // A value that is not an object yields end() here, so find() is not called on it and the
        // next test can report it.
        const auto own = byShop->is_object() ? byShop->find(shopId) : byShop->end();
        if (!byShop->is_object() || (own != byShop->end() && !own->is_string()))
            return {std::nullopt, origin + "board.listenByShop must map shop ids to HOST:PORT texts"};
        // A shop missing from the map keeps the general address. With "listen" at port 8093 and
        // "1002" mapped to port 8094, shop 1002 gets 8094 and shop 1001 gets 8093.
        if (own != byShop->end())
            listen = own->get<std::string>();
    }
    // With no address configured, the default in BoardSettings stands.
    if (!listen.empty()) {
        const auto address = http::ListenAddress::parse(listen);
        if (!address)
            return {std::nullopt,
                    origin + "the board's listen address must be HOST:PORT, not \"" + listen + "\""};
        settings.listen = *address;
    }
    return {std::move(settings), {}};
}

} // namespace velmora::shop
