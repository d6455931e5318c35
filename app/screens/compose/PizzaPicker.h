// SPDX-License-Identifier: MIT
#pragma once

#include "app/content/catalog/Product.h"

#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace velmora::engine {
class DisplayObject;
class Group;
class PickerWheel;
} // namespace velmora::engine

namespace velmora::app {

class BottomSheet;
class Properties;
class UiContext;

/// `pizzaPicker`: a sheet that rises from the bottom with one picker wheel, for the pizza's sizes
/// (kind "variants") or doughs (kind "dough_variant"); the arrows switch between the two, confirm
/// hands back the last row chosen for each kind shown. There is no cancel. From the start of
/// showing to the end of hiding, `blockScreen` is set.
class PizzaPicker {
public:
    static constexpr const char* Sizes = "variants";
    static constexpr const char* Doughs = "dough_variant";

    struct Choice {
        std::size_t position; ///< 1-based
        std::string text;
    };
    /// The kind shown last and the chosen row of each kind shown.
    using Callback = std::function<void(const std::string& kind, const std::map<std::string, Choice>& rows)>;

    PizzaPicker(UiContext& ui, Properties& properties, engine::Group& parent);
    ~PizzaPicker();
    PizzaPicker(const PizzaPicker&) = delete;
    PizzaPicker& operator=(const PizzaPicker&) = delete;

    /// Shows the wheel of the kind at the row last recorded for it, else at `start` (1-based).
    void show(const std::string& kind, const std::vector<Variant>& sizes,
              const std::vector<DoughVariant>& doughs, std::size_t start, Callback callback);
    bool isShown() const;
    const std::string& kind() const { return m_kind; }
    engine::PickerWheel* wheel() const { return m_wheel; }

private:
    void build();
    void other();
    void confirm();
    void record();
    std::vector<std::string> labels(const std::string& kind) const;

    UiContext& m_ui;
    Properties& m_properties;
    std::unique_ptr<BottomSheet> m_sheet;
    engine::PickerWheel* m_wheel = nullptr;
    std::vector<Variant> m_sizes;
    std::vector<DoughVariant> m_doughs;
    std::string m_kind;
    std::size_t m_start = 1;
    std::map<std::string, Choice> m_recorded;
    Callback m_callback;
};

} // namespace velmora::app
