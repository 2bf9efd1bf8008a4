#include "tools/dev-backend/routes/routes.h"
#include "tools/dev-backend/user_record.h"

#include "engine/services/store.h"

#include <algorithm>
#include <cmath>

namespace Ostrik::DevBackend
{

namespace
{

// The enabled offers for the user's audience, highest priority first, up to the shop's limit; the
// daily lots of the data with this user's received flags.
Reply Personal(Exchange& call)
{
    const Catalog& catalog = call.catalog;
    const bool payer = call.Stat("purchases") > 0;
    std::vector<const Catalog::Offer*> shown;
    for (const auto& offer : catalog.offers)
    {
        const bool audience = (offer.audience != Payers || payer) && (offer.audience != NonPayers || !payer);
        if (offer.product.enabled && audience && !(offer.oneTime && call.Listed("bought", offer.id)))
        {
            shown.push_back(&offer);
        }
    }
    std::stable_sort(shown.begin(), shown.end(),
                     [](const auto* a, const auto* b) { return a->priority > b->priority; });
    if (catalog.maxOffers > 0 && shown.size() > static_cast<std::size_t>(catalog.maxOffers))
    {
        shown.resize(static_cast<std::size_t>(catalog.maxOffers));
    }
    Json offers = Json::array(), lots = Json::array();
    for (const auto* offer : shown)
    {
        offers.push_back(Json{{"id", offer->id},
                              {"timeLeft", offer->duration > 0 ? offer->duration : Rules::DailySeconds},
                              {"viewed", call.Standing()["viewed"]}});
    }
    for (const auto& lot : catalog.lots)
    {
        if (lot.category == DailyCategory)
        {
            lots.push_back(Json{{"id", lot.id}, {"received", call.Listed("received", lot.id)}});
        }
    }
    return Exchange::Ok(Json{{"offers", offers},
                             {"dailyLots", lots},
                             {"dailyTimeLeft", Rules::DailySeconds},
                             {"wheelOfLuckAttempts", call.Standing()["wheel"]}});
}

Reply MarkViewed(Exchange& call)
{
    call.Standing()["viewed"] = true;
    return Exchange::Ok(true);
}

// The revenue as the client reads it, an exact decimal: whole cents over 100 print as just their digits
// ("1.98"), as the shortest text that reads back to the same double.
Json Revenue(const Json& standing)
{
    const std::int64_t cents = standing.value("revenueCents", std::int64_t{0});
    return cents % 100 == 0 ? Json(cents / 100) : Json(static_cast<double>(cents) / 100.0);
}

// A lot or offer by its product id: in-game prices are taken from the balance, real-money ones
// were paid to the store; a daily lot sells once.
Reply Purchase(Exchange& call)
{
    const Catalog& catalog = call.catalog;
    Json& standing = call.Standing();
    const std::string productId = call.Text("productId");
    const auto lot = std::find_if(catalog.lots.begin(), catalog.lots.end(),
                                  [&](const auto& l) { return l.product.productId == productId; });
    const auto offer = std::find_if(catalog.offers.begin(), catalog.offers.end(),
                                    [&](const auto& o) { return o.product.productId == productId; });
    if (productId.empty() || (lot == catalog.lots.end() && offer == catalog.offers.end()))
    {
        return {400, "unknown product"};
    }
    const Catalog::Product& product = lot != catalog.lots.end() ? lot->product : offer->product;
    const bool daily = lot != catalog.lots.end() && lot->category == DailyCategory;
    if (daily && call.Listed("received", lot->id))
    {
        return {400, "already received"};
    }
    if (const char* balance = BalanceOf(product.currencyType))
    {
        const int price = static_cast<int>(std::ceil(product.price));
        if (call.Money()[balance].get<int>() < price)
        {
            return {400, std::string("not enough ") + balance};
        }
        call.Change(balance, -price);
    }
    else if (product.currencyType == Real)
    {
        // Paid to the store: its receipt must be one the store signed for this product and
        // transaction, and no purchase may have used it before.
        const std::string transactionId = call.Text("transactionId");
        const auto receipt = Engine::LocalReceipt::Verify(call.Text("receipt"));
        if (!receipt || receipt->productId != productId || receipt->transactionId != transactionId)
        {
            return {400, "receipt not valid"};
        }
        if (!call.rules.UseReceipt(transactionId))
        {
            return {400, "receipt already used"};
        }
        standing["receipts"].push_back(transactionId);
        call.Count("purchases", 1);
        standing.emplace("revenueCents", 0);  // absent from users saved before it was kept
        call.Count("revenueCents", product.cents);
    }
    Json items = Json::array();
    if (lot != catalog.lots.end())
    {
        call.rules.Give(call.User(), lot->item, items);
        if (daily)
        {
            standing["received"].push_back(lot->id);
        }
    }
    else
    {
        for (const Grant& item : offer->items)
        {
            call.rules.Give(call.User(), item, items);
        }
        standing["bought"].push_back(offer->id);
    }
    return Exchange::Ok(Json{{"user", Rules::Public(call.User())},
                             {"items", items},
                             {"isRestoreRequest", false},
                             {"totalPurchases", standing["purchases"]},
                             {"totalApproximateRevenue", Revenue(standing)}});
}

// One prize of the wheel, uniformly; the attempts do not refill over time.
Reply SpinWheel(Exchange& call)
{
    const auto& wheel = call.catalog.wheel;
    if (call.Stat("wheel") <= 0 || wheel.empty())
    {
        return {400, "no spins left"};
    }
    call.Count("wheel", -1);
    const auto& prize = wheel[static_cast<std::size_t>(call.rules.Pick(static_cast<int>(wheel.size())))];
    Json items = Json::array();
    call.rules.Give(call.User(), prize.item, items);
    return Exchange::Ok(Json{{"user", Rules::Public(call.User())}, {"items", items}, {"rewardId", prize.id}});
}

constexpr Route Routes[] = {
    {"GET", "v1/shop/personal", false, true, Personal},
    {"POST", "v1/shop/mark-viewed", false, true, MarkViewed},
    {"POST", "v1/shop/purchase-lot", false, true, Purchase},
    {"GET", "v1/shop/spin-wheel-of-luck", false, true, SpinWheel},
};

}  // namespace

std::span<const Route> ShopRoutes()
{
    return Routes;
}

}  // namespace Ostrik::DevBackend
