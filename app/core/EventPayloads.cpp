// SPDX-License-Identifier: MIT
#include "app/core/EventPayloads.h"

#include "app/core/Enumerations.h"
#include "app/core/PayloadRefusal.h"

#include <cmath>
#include <limits>
#include <string_view>

namespace velmora::app::events {

namespace {

/// Reads the fields of one event record, remembering the first field that does not fit; accept()
/// then hands out the payload or logs the refusal.
class FieldReader {
public:
    // The reader keeps a reference to the record, not a copy, so the record must outlive it.
    FieldReader(const char* eventName, const engine::Record& record, std::string prefix = {})
        : m_eventName(eventName)
        , m_record(record)
        , m_prefix(std::move(prefix))
    {
    }

    /// A reader of the record held in field `name`, whose problems read as `name.field`.
    FieldReader nested(std::string_view name, const engine::Record& record) const
    {
        // The nested reader starts without a problem and reports only to itself, so the caller has
        // to adopt() it afterwards. Its prefix turns `time` into `properties.time` in the log.
        return FieldReader(m_eventName, record, m_prefix + std::string(name) + ".");
    }
    /// Takes over the first problem of a nested reader.
    void adopt(const FieldReader& inner)
    {
        // A problem already found in the outer record stays, as it came first.
        if (m_problem.empty())
            m_problem = inner.m_problem;
    }

    // On a refusal `out` keeps its default value; that does no harm because accept() then
    // withholds the whole payload.
    template <typename T> void require(std::string_view name, T& out)
    {
        if (!m_record.has(name)) {
            refuse(name, "is missing");
            return;
        }
        read(name, out);
    }

    // Only absence is tolerated: a field that is present with the wrong type refuses the whole
    // record, just as in require().
    template <typename T> void optional(std::string_view name, std::optional<T>& out)
    {
        if (!m_record.has(name))
            return;
        // Reading into a local value first leaves `out` empty when the read fails.
        T value{};
        if (read(name, value))
            out = std::move(value);
    }

    /// A flag that travels only when true.
    void optionalFlag(std::string_view name, bool& out)
    {
        if (m_record.has(name))
            read(name, out);
    }

    // Call this last, after all fields are read and checked, since it judges by the problems noted
    // so far.
    template <typename Payload> std::optional<Payload> accept(Payload payload) const
    {
        if (!m_problem.empty()) {
            logRefusal(m_eventName, m_problem);
            return std::nullopt;
        }
        return payload;
    }

    /// For checks beyond a field's type.
    void refuse(std::string_view name, std::string_view problem)
    {
        // Later problems are dropped, so the log names the first one, for example: field
        // `properties.time` is not a number.
        if (m_problem.empty())
            m_problem = "field `" + m_prefix + std::string(name) + "` " + std::string(problem);
    }

private:
    // The read() overloads are chosen by the type of the payload's member, so declaring a member
    // with another type also changes what its record field must hold.
    bool read(std::string_view name, bool& out)
    {
        if (const bool* value = m_record.get<bool>(name)) {
            out = *value;
            return true;
        }
        refuse(name, "is not true or false");
        return false;
    }

    bool read(std::string_view name, double& out)
    {
        // Any arithmetic type is a number here, as the bus has always carried them, but a flag is not.
        const double value = m_record.number(name, std::numeric_limits<double>::quiet_NaN());
        // The NaN fallback makes a field that is no number fail the same isfinite() test that
        // turns away a stored NaN or infinity.
        if (m_record.get<bool>(name) || !std::isfinite(value)) {
            refuse(name, "is not a number");
            return false;
        }
        out = value;
        return true;
    }

    bool read(std::string_view name, int& out)
    {
        double value = 0;
        if (!read(name, value))
            return false;
        // The value is checked before the cast because converting a double outside the range of
        // int is undefined. So 3.0 becomes 3, while 2.5 and 3000000000 are both refused.
        if (value != std::trunc(value) || value < std::numeric_limits<int>::min() ||
            value > std::numeric_limits<int>::max()) {
            refuse(name, "is not a whole number");
            return false;
        }
        out = static_cast<int>(value);
        return true;
    }

    bool read(std::string_view name, std::string& out)
    {
        // A text may have been stored as any of these three types; text() turns each into a
        // std::string that the payload owns.
        if (!m_record.get<std::string>(name) && !m_record.get<const char*>(name) &&
            !m_record.get<std::string_view>(name)) {
            refuse(name, "is not a text");
            return false;
        }
        out = m_record.text(name);
        return true;
    }

    bool read(std::string_view name, engine::Record& out)
    {
        if (const auto* value = m_record.get<engine::Record>(name)) {
            out = *value;
            return true;
        }
        refuse(name, "is not a record");
        return false;
    }

    bool read(std::string_view name, nlohmann::ordered_json& out)
    {
        const auto* value = m_record.get<nlohmann::ordered_json>(name);
        // Arrays, plain values and JSON null are refused here, so a basket entry that gets through
        // can be read by key.
        if (value && value->is_object()) {
            out = *value;
            return true;
        }
        refuse(name, "is not a JSON object");
        return false;
    }

    bool read(std::string_view name, engine::DisplayObject*& out)
    {
        const auto* value = m_record.get<engine::DisplayObject*>(name);
        // A null pointer is refused like a wrong type, so handlers get a non-null object. Only the
        // pointer is copied; the payload does not own the object.
        if (value && *value) {
            out = *value;
            return true;
        }
        refuse(name, "is not a display object");
        return false;
    }

    const char* m_eventName;
    const engine::Record& m_record;
    std::string m_prefix;
    // Empty means that every field read so far fits.
    std::string m_problem;
};

engine::Record propertiesRecord(const SceneChangeProperties& properties)
{
    // All three fields are written even when they hold their defaults.
    return {{"effect", properties.effect}, {"time", properties.time}, {"params", properties.params}};
}

/// `properties` is optional (an immediate change without parameters); inside it every field is too.
void readProperties(FieldReader& in, SceneChangeProperties& out)
{
    std::optional<engine::Record> given;
    in.optional("properties", given);
    // Covers both an absent `properties` and one that is not a record; the latter has already been
    // noted in `in`.
    if (!given)
        return;
    FieldReader inner = in.nested("properties", *given);
    std::optional<std::string> effect;
    std::optional<double> time;
    std::optional<engine::Record> params;
    inner.optional("effect", effect);
    inner.optional("time", time);
    inner.optional("params", params);
    // Without this step a wrong type inside `properties` would go unnoticed and its default would
    // be used instead.
    in.adopt(inner);
    out.effect = effect.value_or(std::string());
    out.time = time.value_or(0);
    out.params = params.value_or(engine::Record());
}

} // namespace

engine::Record NetworkStatusChanged::toRecord() const
{
    return {{"status", status}};
}

std::optional<NetworkStatusChanged> NetworkStatusChanged::fromRecord(const engine::Record& record)
{
    // Each fromRecord() follows this pattern: a reader for the record, one call per field, then
    // accept(), which returns the payload or logs the refusal and returns nothing.
    FieldReader in(eventName, record);
    NetworkStatusChanged payload;
    in.require("status", payload.status);
    return in.accept(payload);
}

engine::Record ShowWaitingDialog::toRecord() const
{
    engine::Record record;
    // An unset header is left out rather than written empty, so the reader can tell the two apart.
    if (header)
        record.set("header", *header);
    return record;
}

std::optional<ShowWaitingDialog> ShowWaitingDialog::fromRecord(const engine::Record& record)
{
    FieldReader in(eventName, record);
    ShowWaitingDialog payload;
    in.optional("header", payload.header);
    return in.accept(payload);
}

template <const char* const& Name> engine::Record MenuOverlayEvent<Name>::toRecord() const
{
    return {{"overlay", overlay}};
}

template <const char* const& Name>
std::optional<MenuOverlayEvent<Name>> MenuOverlayEvent<Name>::fromRecord(const engine::Record& record)
{
    FieldReader in(eventName, record);
    MenuOverlayEvent payload;
    in.require("overlay", payload.overlay);
    return in.accept(payload);
}

// The member templates are defined in this source file, so each event name needs its instantiation
// here; another event of this shape would fail to link without one.
template struct MenuOverlayEvent<openMenu>;
template struct MenuOverlayEvent<closeMenu>;

engine::Record OnRowInMenuClicked::toRecord() const
{
    return {{"index", index}};
}

std::optional<OnRowInMenuClicked> OnRowInMenuClicked::fromRecord(const engine::Record& record)
{
    FieldReader in(eventName, record);
    OnRowInMenuClicked payload;
    in.require("index", payload.index);
    return in.accept(payload);
}

engine::Record OnUpdateBasket::toRecord() const
{
    engine::Record record{{"basket", basket}, {"state", state}};
    // The flag is left out when false, and optionalFlag() then keeps the default, so both
    // directions agree.
    if (menu)
        record.set("menu", true);
    return record;
}

std::optional<OnUpdateBasket> OnUpdateBasket::fromRecord(const engine::Record& record)
{
    FieldReader in(eventName, record);
    OnUpdateBasket payload;
    in.require("basket", payload.basket);
    in.require("state", payload.state);
    // Goes beyond the type: a text such as "done" is refused. If `state` is missing or no text,
    // require() has already noted that, and the first problem stands.
    if (record.has("state") && payload.state != orderState::building &&
        payload.state != orderState::validated)
        in.refuse("state", "is not an order state");
    in.optionalFlag("menu", payload.menu);
    return in.accept(payload);
}

engine::Record OrderChangeScene::toRecord() const
{
    engine::Record record;
    // The missing field is itself the message to go back, so no empty name is written in its
    // place.
    if (sceneName)
        record.set("sceneName", *sceneName);
    record.set("properties", propertiesRecord(properties));
    return record;
}

std::optional<OrderChangeScene> OrderChangeScene::fromRecord(const engine::Record& record)
{
    FieldReader in(eventName, record);
    OrderChangeScene payload;
    in.optional("sceneName", payload.sceneName);
    readProperties(in, payload.properties);
    return in.accept(payload);
}

engine::Record ConfirmOrderChangeScene::toRecord() const
{
    return {{"sceneName", sceneName}, {"properties", propertiesRecord(properties)}};
}

std::optional<ConfirmOrderChangeScene> ConfirmOrderChangeScene::fromRecord(const engine::Record& record)
{
    FieldReader in(eventName, record);
    ConfirmOrderChangeScene payload;
    // Unlike in OrderChangeScene, the name is required: this event has no form that means going
    // back.
    in.require("sceneName", payload.sceneName);
    readProperties(in, payload.properties);
    return in.accept(payload);
}

engine::Record ActivateSlideButton::toRecord() const
{
    return {{"dissable", dissable}};
}

std::optional<ActivateSlideButton> ActivateSlideButton::fromRecord(const engine::Record& record)
{
    // A listener may use this struct for another event of the same shape; a refusal is still
    // logged under this struct's own event name.
    FieldReader in(eventName, record);
    ActivateSlideButton payload;
    in.require("dissable", payload.dissable);
    return in.accept(payload);
}

engine::Record ShowProgressPopup::toRecord() const
{
    return {{"title", title}, {"steps", steps}};
}

std::optional<ShowProgressPopup> ShowProgressPopup::fromRecord(const engine::Record& record)
{
    FieldReader in(eventName, record);
    ShowProgressPopup payload;
    in.require("title", payload.title);
    in.require("steps", payload.steps);
    return in.accept(payload);
}

engine::Record ProgressPopupStepUp::toRecord() const
{
    engine::Record record;
    // Each value travels only when set, so a step without any of them sends an empty record, which
    // fromRecord() accepts.
    if (currentStep)
        record.set("currentStep", *currentStep);
    if (steps)
        record.set("steps", *steps);
    if (manual)
        record.set("manual", true);
    return record;
}

std::optional<ProgressPopupStepUp> ProgressPopupStepUp::fromRecord(const engine::Record& record)
{
    FieldReader in(eventName, record);
    ProgressPopupStepUp payload;
    in.optional("currentStep", payload.currentStep);
    in.optional("steps", payload.steps);
    in.optionalFlag("manual", payload.manual);
    return in.accept(payload);
}

engine::Record ProgressPopupProgressUp::toRecord() const
{
    engine::Record record{{"progress", progress}};
    if (time)
        record.set("time", *time);
    return record;
}

std::optional<ProgressPopupProgressUp> ProgressPopupProgressUp::fromRecord(const engine::Record& record)
{
    FieldReader in(eventName, record);
    ProgressPopupProgressUp payload;
    // A whole number stored as an int, such as 1, is accepted and read as 1.0.
    in.require("progress", payload.progress);
    in.optional("time", payload.time);
    return in.accept(payload);
}

engine::Record ShowLoadingPopup::toRecord() const
{
    return {{"title", title}};
}

std::optional<ShowLoadingPopup> ShowLoadingPopup::fromRecord(const engine::Record& record)
{
    FieldReader in(eventName, record);
    ShowLoadingPopup payload;
    // The default title "loading" serves the sender only; a record that arrives without a title is
    // refused.
    in.require("title", payload.title);
    return in.accept(payload);
}

} // namespace velmora::app::events
