// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <vector>

namespace velmora::app {

/// What a catalog load could not use. A load never fails as a whole: whatever it could read is in
/// the catalog, and each file or entry it had to leave out is listed here, for the log and for a
/// caller that wants to tell the customer.
struct CatalogLoadReport {
    struct Problem {
        std::string file;    ///< the data file's name ("categories.json", "pizzas.json", ...)
        std::string message; ///< what was wrong and what was left out
    };

    std::vector<Problem> problems;

    bool isComplete() const { return problems.empty(); }
    void add(std::string file, std::string message)
    {
        problems.push_back({std::move(file), std::move(message)});
    }
    /// All problems, one per line, "file: message".
    std::string text() const
    {
        std::string all;
        for (const Problem& p : problems)
            all += p.file + ": " + p.message + "\n";
        return all;
    }
};

} // namespace velmora::app
