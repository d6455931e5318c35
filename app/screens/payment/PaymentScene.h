// SPDX-License-Identifier: MIT
#pragma once

#include "app/core/PaymentClient.h"
#include "app/screens/AppScreen.h"
#include "app/screens/payment/CardForm.h"
#include "engine/runtime/EventBus.h"

#include <array>
#include <string>

namespace velmora::engine {
class Group;
class ScrollView;
class TextField;
struct TextFieldEvent;
} // namespace velmora::engine

namespace velmora::app {

/// `paymentUI`: the card payment screen. It collects and checks the card, has the payment service
/// turn it into a single-use token, and sends the order with that token; the charge is made on the
/// shop's side, so the amount shown is for the customer's information only.
///
/// The five card fields are native fields placed in the scrolling form: created hidden, shown once
/// the screen has appeared, hidden while the activity indicator or one of its dialogs covers it and
/// when it starts to hide. The card goes from the fields to the payment client and nowhere else:
/// nothing of it is logged, stored, or kept by the screen after the token request.
///
/// When about to hide it removes the screen it came from (unless that is where it goes); once hidden
/// it removes itself, so every visit starts with a fresh amount and empty fields.
class PaymentScene : public AppScreen {
public:
    static constexpr const char* Name = "paymentUI";
    static constexpr const char* AlertTitle = "Alert";
    /// The native fields' names, in the order of CardForm::Field.
    static constexpr std::array<const char*, 5> FieldNames{"cardName", "cardNo", "expMonthTxt", "expYearTxt",
                                                           "securityCode"};
    static constexpr double FieldsDelayMs = 0.4;
    static constexpr double ScrollTimeMs = 500;

    explicit PaymentScene(ScreenServices services);
    ~PaymentScene() override;

    /// What the customer pays: the order entries' totals and the delivery surcharge in force.
    double amount() const { return m_amount; }

protected:
    void onCreate(const engine::Record& params) override;
    void onShown(const engine::Record& params) override;
    void onWillHide() override;
    void onDidHide() override;

private:
    void buildForm(double top);
    engine::TextField& addField(CardForm::Field field, const std::string& placeholder, bool numeric, double x,
                                double y, double width);
    void onField(CardForm::Field field, const engine::TextFieldEvent& event);
    void readFields();
    void showFields(bool shown);
    void pay();
    bool isConnected() const;
    /// The network error dialog; closing it gives the form back.
    void showNetworkError();
    void tokenArrived(const CardTokenResult& result);
    void sendOrder();

    CardForm m_form;
    double m_amount = 0;
    std::string m_cameFrom;
    engine::ScrollView* m_scroll = nullptr;
    std::array<engine::TextField*, 5> m_fields{};
    /// From the press on pay until the form comes back (or the order is sent).
    bool m_paying = false;
    engine::Subscription m_onChangeScene;
};

} // namespace velmora::app
