// The shop, its coupons, and the crediting of purchases with their membership points. The stand-in store
// signs nothing, so a receipt is only checked against the order that it comes with.
#include "server/families/shop.h"

#include <algorithm>
#include <array>

#include "server/events.h"
#include "server/families/products.h"
#include "server/family.h"

namespace server {
namespace {

constexpr std::array kGradePoints{0, 39, 99, 499, 999, 1999, 2999, 3999, 5999, 7999, 9999};
constexpr std::array<Chips, kGradePoints.size()> kGradeBonuses{0,          1'000'000,  3'000'000,  5'000'000,
                                                               10'000'000, 20'000'000, 30'000'000, 40'000'000,
                                                               50'000'000, 80'000'000, 120'000'000};
constexpr std::array kCouponSlotGrades{2, 5, 9};
constexpr Seconds kCouponLife = 7 * kDay;
constexpr int kRecommendedProduct = 3;  // of the shop's

int gradeFor(int points) {
    return static_cast<int>(std::ranges::upper_bound(kGradePoints, points) - kGradePoints.begin()) - 1;
}

void tellNextGrade(Books&, LoginReply& login) { login.nextGradePoints = nextGradePoints(login.player); }

// Each open slot is filled once a week.
void coupons(Call& call) {
    Books& books = call.books;
    const auto slots =
        std::ranges::count_if(kCouponSlotGrades, [&](int grade) { return call.player.grade >= grade; });
    for (int slot = 0; slot < slots; ++slot) {
        call.db.run(
            "INSERT INTO coupons (player, slot, rate, ends_at) SELECT ?1, ?2, ?3, ?4 WHERE NOT EXISTS"
            " (SELECT 1 FROM coupons WHERE player = ?1 AND slot = ?2 AND ends_at > ?5)",
            call.player.id, slot, 10 * books.random(1, 3 + slot), books.now() + kCouponLife, books.now());
    }
    const auto held = call.db.rows<std::int64_t, int, Seconds>(
        "SELECT id, rate, ends_at - ?1 FROM coupons WHERE player = ?2 AND ends_at > ?1 AND NOT spent",
        books.now(), call.player.id);
    call.out.tinyInt(slots).tinyInt(std::ssize(held));
    for (const auto& [id, rate, left] : held) call.out.tinyInt(0).bigInt(id).integer(rate).integer(left);
}

// One that expired while the player was in the store still counts.
int spendCoupon(Call& call, std::int64_t id) {
    const bool spent = call.db.run("UPDATE coupons SET spent = 1 WHERE id = ? AND player = ? AND NOT spent",
                                   id, call.player.id) == 1;
    return spent ? *call.db.value<int>("SELECT rate FROM coupons WHERE id = ?", id) : 0;
}

void productList(Call& call) {
    const int store = call.in.tinyInt();
    const std::vector<Product> products = productsOf(Offer::None);
    call.out.count(products);
    for (const Product& product : products) {
        call.out.integer(product.number)
            .string(product.key(store))
            .bigInt(product.plainChips)
            .real(product.price());
        call.out.tinyInt(product.bonusRate)
            .integer(product.chips() - product.plainChips)
            .integer(product.points());
    }
    coupons(call);
}

void recommendation(Call& call) {
    const Product product = productsOf(Offer::None)[kRecommendedProduct];
    const std::string perDollar = std::to_string(product.chips() / product.points() / 1000) + "K";
    call.out.integer(product.number).string(product.key(call.in.tinyInt())).string("").string(perDollar);
    call.out.string("").string("").bigInt(product.chips()).real(product.price());
}

// From here on both sides count from the same balance.
void checkBeforePurchase(Call& call) { call.player.resynchronise(call.in.bigInt()); }

struct Report {
    explicit Report(Reader& in) : productKey(in.string()), order(in.string()), receipt(in.string()) {
        in.tinyInt();  // store
        in.string();   // signature
        in.tinyInt();  // whether it is the season's offer, which the product tells
        coupon = in.bigInt();
    }

    bool receiptNames(const std::string& text) const {
        return !text.empty() && receipt.find(text) != std::string::npos;
    }

    std::string productKey;
    std::string order;
    std::string receipt;
    std::int64_t coupon;
};

void writeCredit(Call& call, Chips chips, Chips gradeBonus, bool first) {
    const Player& player = call.player;
    call.out.bigInt(chips).tinyInt(player.grade).integer(player.points).integer(nextGradePoints(player));
    call.out.integer(gradeBonus).tinyInt(first);
}

// Our reply was lost. If the device has since stated a balance without the chips, they are due again.
void answerRepeatedReport(Call& call, const Report& report, Chips chips, Chips gradeBonus,
                          Chips adjustedThen) {
    Player& player = call.player;
    if (chips == 0 || adjustedThen - player.adjusted < chips)
        refuse(Error::ReportedBefore, Writer().bigInt(player.balance()).bytes());
    player.resynchronise(player.balance() + chips + gradeBonus);
    call.db.run("UPDATE purchases SET adjusted = ? WHERE order_id = ?", player.adjusted, report.order);
    writeCredit(call, chips, gradeBonus, false);
}

void creditPurchase(Call& call) {
    const Report report(call.in);
    const Product* product = findProduct(report.productKey);
    require(product && report.receiptNames(report.order) && report.receiptNames(report.productKey),
            Error::BadReceipt);
    Player& player = call.player;
    if (const auto known = call.db.row<PlayerId, Chips, Chips, Chips>(
            "SELECT player, chips, grade_bonus, adjusted FROM purchases WHERE order_id = ?", report.order)) {
        const auto [buyer, chips, gradeBonus, adjustedThen] = *known;
        require(buyer == player.id, Error::BadReceipt);
        return answerRepeatedReport(call, report, chips, gradeBonus, adjustedThen);
    }

    const Chips chips = product->chips(spendCoupon(call, report.coupon));
    player.grant(chips);
    player.points += product->points();
    Chips gradeBonus = 0;
    while (player.grade < gradeFor(player.points)) gradeBonus += kGradeBonuses[++player.grade];
    player.grant(gradeBonus);
    call.db.run("INSERT INTO purchases VALUES (?, ?, ?, ?, ?, ?, ?)", report.order, player.id,
                product->number, chips, player.adjusted, call.books.now(), gradeBonus);
    announce(call.books, Purchased{player, product->number});
    writeCredit(call, chips, gradeBonus, call.books.claim(player, "first purchase"));
}

const Enrolment kFamily({
    .tables = R"(
        CREATE TABLE IF NOT EXISTS purchases (order_id TEXT PRIMARY KEY, player INT, product INT, chips INT,
                                              adjusted INT, bought_at INT, grade_bonus INT);
        CREATE TABLE IF NOT EXISTS coupons (id INTEGER PRIMARY KEY, player INT, slot INT, rate INT, ends_at INT,
                                            spent INT DEFAULT 0))",
    .commands = {{17, checkBeforePurchase},
                 {92, creditPurchase},
                 {2012, recommendation},
                 {2066, productList},
                 {2067, coupons}},
    .listeners = {tellNextGrade},
});

}  // namespace

int nextGradePoints(const Player& player) {
    return kGradePoints[std::min<std::size_t>(player.grade + 1, kGradePoints.size() - 1)];
}

}  // namespace server
