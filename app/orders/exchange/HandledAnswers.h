// SPDX-License-Identifier: MIT
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace velmora::app {

/// The shop's answers this device has acted on and whose deletion on cloud storage is not confirmed
/// yet, kept in the shop's order folder ("handled-answers.json", a list of names, newest last). An
/// answer that a failed deletion (or the end of the app) left on storage would otherwise be taken
/// again by a later poll, even for the next order, which the shop has not answered.
class HandledAnswers {
public:
    static constexpr const char* FileName = "handled-answers.json";
    /// Only the newest are kept: an older one would have been deleted by a later poll long since.
    static constexpr std::size_t MaxKept = 50;

    /// `orderFolder` gives the current shop's order folder; empty while there is none.
    explicit HandledAnswers(std::function<std::filesystem::path()> orderFolder);

    bool contains(const std::string& name) const;
    void add(const std::string& name);
    /// Once the answer is gone from storage.
    void remove(const std::string& name);

private:
    std::function<std::filesystem::path()> m_orderFolder;

    std::vector<std::string> read() const;
    void write(const std::vector<std::string>& names) const;
};

} // namespace velmora::app
