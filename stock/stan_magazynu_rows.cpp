// The article and delivery rows of the stock level report converted as they print.

#include "stock/stan_magazynu_rows.h"

#include "framework/printout_texts.h"
#include "platform/db/result_channel.h"
#include "platform/runtime/values/picture.h"
#include "platform/runtime/values/text.h"
#include "platform/temba/fixed_text.h"

namespace qv::stock {
namespace {

using temba::cutString;

// Columns are numbered from 1. A number past the row's end gives the shared empty text, and so
// does 0, whose unsigned subtraction wraps to the largest value. The static makes the returned
// reference outlive the call.
const std::string& column(const std::vector<std::string>& row, std::size_t number) {
    static const std::string none;
    return number - 1 < row.size() ? row[number - 1] : none;
}

Decimal amount(const std::vector<std::string>& row, std::size_t number, int places) {
    return db::amountValue(column(row, number), places);
}

std::string text(const std::vector<std::string>& row, std::size_t number, std::size_t width) {
    return cutString(column(row, number), width);
}

std::string leftClipped(std::string_view value) {
    const std::size_t first = value.find_first_not_of(' ');
    return first == std::string_view::npos ? std::string() : clipped(value.substr(first));
}

// (price − purchase price) ÷ price × 100; 0 for a price of 0.
Decimal margin(const Decimal& price, const Decimal& purchase) {
    // Guards the division below. The margin is a share of the selling price, not of the cost: 125
    // against a purchase price of 100 gives 20, not 25.
    if (price.isZero()) {
        return Decimal();
    }
    return (price - purchase) / price * Decimal(100);
}

}  // namespace

std::string quantityText(const Decimal& quantity, std::size_t width) {
    return cutString(framework::ZamienKropkeNaPrzecinek(quantity.toPlainString()), width);
}

ArticleLine articleLine(const std::vector<std::string>& row, bool wideName, bool margins) {
    ArticleLine a;
    // The factor from the base unit to the printed unit. It is read first because prices and stock
    // below depend on it, and a 0 becomes 1 so that the stock can be divided by it.
    a.przelicznik = amount(row, 18, 6);
    if (a.przelicznik.isZero()) {
        a.przelicznik = Decimal(1);
    }
    const Decimal& f = a.przelicznik;
    a.nazwa = text(row, 1, 100);
    a.indeksKatalogowy = text(row, 2, 30);
    a.indeksHandlowy = text(row, 3, 30);
    a.pkwiu = text(row, 4, 20);
    // Prices are multiplied by the factor and the stock is divided by it, which keeps the value
    // the same: with a factor of 12, a price of 2.50 becomes 30.00 and a stock of 30 becomes 2.5,
    // worth 75 either way.
    a.cenaZakupu = (amount(row, 5, db::kAsWritten) * f).rounded(2);
    a.vat = text(row, 6, 5);
    a.stan = Decimal::divide(amount(row, 7, db::kAsWritten), f, 4);
    // Taken from the statement as it is: a value does not depend on the unit, so the factor is not
    // applied.
    a.wartoscZakupuR = amount(row, 8, db::kAsWritten);
    a.jednostka = text(row, 9, 20);
    a.cenaSprzedazy = (amount(row, 10, db::kAsWritten) * f).rounded(2);
    a.walutaSprzedazy = text(row, 11, 3);
    a.cenaKontrahenta = (amount(row, 12, db::kAsWritten) * f).rounded(2);
    a.walutaKontrahenta = text(row, 13, 3);
    a.kategoria = text(row, 14, 199);
    a.swwku = text(row, 15, 20);
    a.kodKreskowy = text(row, 16, 20);
    a.nazwa2 = text(row, 17, 50);
    a.idArtykulu = amount(row, 19, 0).toDouble();
    a.plu = text(row, 20, 20);
    a.jedWagi = text(row, 21, 10);
    a.waga = amount(row, 22, db::kAsWritten);

    // Multiplying by the factor again turns the stock back into base units, to which the weight
    // refers: 0.5 × 2.5 × 12 gives 15.00.
    const Decimal weight = (a.waga * a.stan * f).rounded(2);
    a.wagaTekst = cutString(weight.toPlainString() + " " + a.jedWagi, 10);
    if (wideName) {
        // Both parts are trimmed first, so padding neither widens the gap between them nor uses up
        // the 100 characters.
        a.nazwa = cutString(leftClipped(a.nazwa) + " " + leftClipped(a.nazwa2), 100);
    }
    if (margins) {
        a.marza = margin(a.cenaSprzedazy, a.cenaZakupu);
        a.marzaKontrahenta = margin(a.cenaKontrahenta, a.cenaZakupu);
    }
    // Left unrounded: four places of stock times two of price can give six. The rounding to two
    // places takes place when the sums are added up.
    a.wartoscZakupuE = a.stan * a.cenaZakupu;
    a.wartoscSprzedazy = a.stan * a.cenaSprzedazy;
    a.stanTekst = quantityText(a.stan, 15);
    return a;
}

std::vector<DeliveryLine> deliveryLines(const std::vector<std::vector<std::string>>& rows, bool net,
                                        const Decimal& przelicznik) {
    // Checked here as well, since the caller passes the factor in and the quantity is divided by
    // it.
    const Decimal f = przelicznik.isZero() ? Decimal(1) : przelicznik;
    std::vector<DeliveryLine> lines;
    for (const auto& row : rows) {
        if (!amount(row, 2, db::kAsWritten).isZero()) {
            continue;
        }
        // The number and its date are kept whole: cut to the 29 characters of a field of their
        // own, a number of twelve would lose the date's last digit. The description's 60 cut
        // them.
        const std::string nr = column(row, 4) + " z dnia:" + formatPicture(column(row, 6), "@d17");
        const std::string korekta = text(row, 5, 29);
        // What remains of the delivery, column 7 less column 8, still in base units; only the
        // printed text below is converted.
        const Decimal ilosc = amount(row, 7, 4) - amount(row, 8, 4);
        const Decimal cena = amount(row, net ? 10 : 11, 2);
        DeliveryLine line;
        line.opis = cutString(clipped(korekta).empty() ? nr : nr + "(kor." + korekta + ")", 60);
        line.iloscTekst = quantityText(Decimal::divide(ilosc, f, 4), 14);
        // The price follows the unit as the article's prices do; the value does not change.
        line.cena = (cena * f).rounded(2);
        // Uses the unconverted price with the unconverted quantity. With a factor of 12, a price
        // of 2.50 and 30 pieces, the line shows 30.00 and 2.5 and the value is 75.00; taking
        // line.cena here would make it 900.00.
        line.wartosc = (cena * ilosc).rounded(2);
        lines.push_back(std::move(line));
    }
    return lines;
}

}  // namespace qv::stock
