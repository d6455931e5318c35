// SPDX-License-Identifier: MIT
#include "shop/board/BoardSettings.h"

#include "shop/ConfigSection.h"
#include "shop/board/PasswordHash.h"

namespace velmora::shop {

BoardSettingsResult loadBoardSettings(const std::filesystem::path& configPath)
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
    if (!listen.empty()) {
        const auto address = http::ListenAddress::parse(listen);
        if (!address)
            return {std::nullopt, origin + "board.listen must be HOST:PORT"};
        settings.listen = *address;
    }
    return {std::move(settings), {}};
}

} // namespace velmora::shop
