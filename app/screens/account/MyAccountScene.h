// SPDX-License-Identifier: MIT
#pragma once

#include "app/screens/AppScreen.h"

#include <array>
#include <memory>
#include <optional>
#include <string>

namespace velmora::app {

class InputBox;
class SimpleButton;

/// `myAccountScene`: the customer's account in seven input boxes, read-only behind an edit button or
/// editable with an OK button that saves it through `myAccountData`. Opened with the parameter
/// `state` (`myAccountDialogState`, `normal` without one), which says where back leads: `normal` to
/// the home page, `create` to the order screen (with `accountCreated` true), `edit` to the
/// confirmation screen. A successful save goes back to the screen it came from with
/// `accountCreated` true, or to the home page when that was the information screen.
///
/// The id the first save offers is formed from the name and postal code by the rule the web service
/// forms ids with (accountid/AccountId.h); a name that yields no character offers none, so an empty
/// box never fixes the id for good.
class MyAccountScene : public AppScreen {
public:
    static constexpr const char* Name = "myAccountScene";
    /// The parameter a successful save and the way back to the order screen carry (the mode comes
    /// in as `catalogParams::state`).
    static constexpr const char* AccountCreatedParam = "accountCreated";
    /// The parameter naming the box (by its field name) that gets the keyboard once the screen is
    /// shown; the screen then opens editable. Back from there changes nothing, so it does not carry
    /// `accountCreated`.
    static constexpr const char* FocusParam = "focus";
    static constexpr const char* PostalCodeField = "accountPostalCode";
    static constexpr std::size_t FieldCount = 7;
    /// The placeholder keys of the seven values, in screen order; also the boxes' field names.
    static constexpr std::array<const char*, FieldCount> PlaceholderKeys = {
        "accountName",       "accountFirstName", "accountAdress", "accountTown",
        "accountPostalCode", "accountTelephone", "accountMail"};
    /// The account record's fields of the seven values, in the same order.
    static constexpr std::array<const char*, FieldCount> RecordFields = {
        "name", "firstName", "adress", "town", "postalCode", "phone", "mail"};
    static constexpr double ButtonSize = 90;
    static constexpr double FontSize = 15;

    explicit MyAccountScene(ScreenServices services);
    ~MyAccountScene() override;

    const std::string& mode() const { return m_mode; }
    bool isEditable() const { return m_editable; }
    /// The value of box `number` (1 to 7) as the screen holds it; nothing until known.
    const std::optional<std::string>& value(std::size_t number) const { return m_values.at(number - 1); }
    InputBox& box(std::size_t number) const { return *m_boxes.at(number - 1); }

protected:
    void onCreate(const engine::Record& params) override;
    void onShown(const engine::Record& params) override;

private:
    void fillFromPersonData();
    void buildBoxes(double top, double bottom);
    void setEditable(bool editable);
    void back();
    void save();
    void saved(bool success);
    void navigate(const std::string& scene, const char* slide, engine::Record params = {});

    std::string m_mode;
    std::string m_focus;
    std::array<std::optional<std::string>, FieldCount> m_values;
    std::array<InputBox*, FieldCount> m_boxes{};
    SimpleButton* m_edit = nullptr;
    SimpleButton* m_ok = nullptr;
    bool m_editable = false;
};

} // namespace velmora::app
