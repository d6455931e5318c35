// SPDX-License-Identifier: MIT
#include "app/core/AppContext.h"

#include "app/core/DocumentsDirectory.h"
#include "app/core/LocalPushPlugin.h"
#include "engine/runtime/Runtime.h"

namespace velmora::app {

namespace {

// A context built without the payment service's client (one of a test that pays nothing) refuses
// every card on a later frame, as that client does when it has no service host.
class NoPaymentClient final : public PaymentClient {
public:
    explicit NoPaymentClient(engine::Runtime& runtime)
        : m_runtime(runtime)
    {
    }
    void init(const std::string&) override {}
    void createToken(const CardFields&, TokenCallback callback) override
    {
        m_runtime.callNextFrame([callback = std::move(callback)] {
            callback({false, {}, "the payment client has no service host"});
        });
    }

private:
    engine::Runtime& m_runtime;
};

} // namespace

AppContext::AppContext(AppContextSetup setup, engine::Runtime& runtime, AlertPresenter& alerts)
    : m_configuration(std::move(setup.configuration))
    , m_device(std::move(setup.device))
    , m_runtime(runtime)
    , m_properties(setup.visibleArea, m_device.isAndroid(), m_configuration.wsVelmoraURL)
    , m_pushPlugin(setup.pushPlugin ? std::move(setup.pushPlugin)
                                    : std::make_unique<LocalPushPlugin>("local-" + m_device.uniqueId))
    , m_paymentClient(setup.paymentClient ? std::move(setup.paymentClient)
                                          : std::make_unique<NoPaymentClient>(runtime))
{
    // Before anything of the app writes there: what a kill left mid-write goes first.
    removeInterruptedWrites(setup.documentsDir);
    // The language preference is read at every init, so a change made while suspended counts.
    m_dataContext = std::make_unique<DataContext>(setup.documentsDir, setup.resourcesDir, runtime.events(),
                                                  [this, languages = std::move(setup.languages)] {
                                                      if (languages) {
                                                          const DeviceLanguages now = languages();
                                                          m_device.localeLanguage = now.locale;
                                                          m_device.uiLanguage = now.ui;
                                                      }
                                                      return m_device.languagePreference();
                                                  });
    m_lifecycle = std::make_unique<AppLifecycle>(*m_dataContext, alerts);
}

AppContext::~AppContext() = default;

void AppContext::startUp()
{
    m_paymentClient->init(m_configuration.payment.publishableKey);
    m_properties.isFirstLoad = true;
    m_dataContext->fetchStripeId(StateFiles::ShopStripeData);
    m_dataContext->fetchStripeId(StateFiles::LoginData);

    // Comes before init, so the plugin already has the setting when it starts; registration is
    // then made by the explicit call at the end.
    m_pushPlugin->setAutoRegistration(false);
    m_pushPlugin->init(
        m_configuration.push.registrationAppId, m_configuration.push.senderProjectNumber,
        [this](const std::string& message, const std::optional<nlohmann::ordered_json>& data, bool isActive) {
            // The lifecycle exists since construction, so a notification may arrive as soon as
            // init is called. The returned flag is not needed here.
            m_lifecycle->DidReceiveRemoteNotification(message, data, isActive);
        });
    // The iPhone asks the user which kinds of notification to allow; Android needs only the sender.
    std::vector<std::string> types;
    // On other devices the list stays empty, but the registration is still made.
    if (m_device.isIPhone())
        types = {"badge", "sound", "alert", "custom"};
    m_pushPlugin->registerForPushNotifications(types);
}

void AppContext::finishStartUp()
{
    // Set first, so `current` already holds a record when the local copy is looked up.
    m_dataContext->setCurrent(StateFiles::builtInVersion());
    m_dataContext->fetchVersion();
}

} // namespace velmora::app
