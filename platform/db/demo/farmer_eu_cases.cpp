// What the farmer (VAT-RR) and intra-EU acquisition (WNT) invoices must find in the first
// company: flat-rate farmers (PESEL or none, NIP or none, an identity document, e-mail, a bank
// account), German suppliers invoicing in euro, agricultural produce with the funds that
// deduct from it, and the documents:
// - VAT-RR invoices ("FR", kind "z") priced net and gross at the flat-rate refund of 7 % (6 %
//   in 2009), with returnable packaging (10 taken, 4 given back at 0,50; 2 taken, 5 given back
//   at 1,00), long names and second names, quantities over seven characters, descriptions,
//   parcel numbers, ear tags as serial codes (on the third position alone of one document),
//   positions from a purchase order, merged like positions, the farmer's own and his group's
//   purchase price-list names, one and two fund deductions, the same purchase on 30 June and
//   1 July 2009, a cash one paid in full and one paid in advance, and document classifier
//   values under columns 1, 2 and 4 (the third not in use);
// - WNT invoices ("FZUE") in euro (rate of the day before, costs with and without VAT effect,
//   costs stated in złoty, the cash-method flag, a base-document number, merged positions) and
//   in złoty, priced net and gross;
// - an unpaid sale to the first farmer, the open receivable his VAT-RR invoices list.
// Positions state the price before the discount with RABAT signed; values are the price after
// the discount to the grosz times the quantity; VAT rows are per code the net sum (costs in
// the tax base included) with the VAT of that sum, as the rest of the demo states them; prices
// and quantities are drawn so that none of the roundings the printouts' statements do in SQL
// (price after the discount, value, the refund of a net sum) falls on a half grosz.
// At scale 310 and above one VAT-RR and one WNT invoice of 2,000 positions each are added for
// the benchmark: numbers "FR 1/10/2026" and "FZUE 1/10/2026" (October 2026, alone in their
// month).
//
// This runs after the Vemor cases with a random stream of its own and new ids only, so that
// the rest of the database stays as the same seed made it before.

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <map>
#include <optional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "platform/db/demo/bulk_insert.h"
#include "platform/db/demo/calendar.h"
#include "platform/db/demo/case_rows.h"
#include "platform/db/demo/generator_parts.h"
#include "platform/db/demo/polish_data.h"
#include "platform/db/demo/random.h"
#include "platform/db/demo/sql_literals.h"
#include "platform/db/demo/tables.h"

namespace qv::db::demo {
namespace {

constexpr std::uint64_t kFarmerEuStream = 0x526f6c6e696b5745ULL;
constexpr std::uint64_t kCorrectionChainStream = 0x4b6f72526f6c5745ULL;
constexpr std::uint64_t kInvoiceListStream = 0x57796b617a465252ULL;
// A farmer's full name of 120 characters: the list of VAT-RR invoices prints it on three lines.
constexpr const char* kLongFarmerName =
    "Gospodarstwo Rolne i Sadownicze „Pod Starą Gruszą” Władysław Brzęczyszczykiewicz, "
    "Chrząszczyżewoszyce, powiat łękołodzki";
constexpr int kBenchmarkScale = 310;
constexpr int kBenchmarkPositions = 2000;

using sql_literals::m;
using sql_literals::n;
using sql_literals::q;

// a / b rounded half away from zero (b > 0).
long long roundDiv(long long a, long long b) {
    return a >= 0 ? (2 * a + b) / (2 * b) : -((-2 * a + b) / (2 * b));
}

// True when a / b lands exactly on a half (the roundings that SQL does in binary floating
// point must never meet one).
bool onHalf(long long a, long long b) {
    const long long r = (a < 0 ? -a : a) % b;
    return 2 * r == b;
}

// The funds; a produce names the funds its value counts for by their index here.
struct Fund {
    const char* name;
    double rate;  // percent of the net value
    int hundredths;
};
constexpr std::array<Fund, 5> kFunds = {{
    {"Fundusz Ochrony Rolnictwa", 0.25, 25},
    {"Fundusz Promocji Mleka", 0.1, 10},
    {"Fundusz Promocji Mięsa Wieprzowego", 0.1, 10},
    {"Fundusz Promocji Ziarna Zbóż i Przetworów Zbożowych", 0.1, 10},
    {"Fundusz Promocji Owoców i Warzyw", 0.1, 10},
}};

struct Produce {
    const char* name;
    const char* name2;
    const char* pkwiu;
    const char* unit;
    Grosze price;  // typical net purchase price per unit in 2026
    std::vector<int> funds;
    char kind;    // 'T' produce, 'O' returnable packaging
    bool tagged;  // animals: ear tags as serial codes
};

const std::vector<Produce>& produce() {
    static const std::vector<Produce> items = {
        {"Pszenica konsumpcyjna", "", "01.11.12.0", "t", 98500, {0, 3}, 'T', false},
        {"Żyto konsumpcyjne klasy I, suszone i oczyszczone, z dostawą do punktu skupu w "
         "Ostródzie, partia jesienna",
         "zbiór 2026, wilgotność do 14,5 %",
         "01.11.31.0",
         "t",
         71000,
         {0, 3},
         'T',
         false},
        {"Mleko surowe krowie", "klasa ekstra", "01.41.20.0", "l", 231, {0, 1}, 'T', false},
        {"Tuczniki żywe", "", "01.46.10.0", "kg", 617, {0, 2}, 'T', true},
        {"Jabłka deserowe Szampion", "", "01.24.10.0", "kg", 183, {4}, 'T', false},
        {"Ziemniaki jadalne", "", "01.13.51.0", "kg", 94, {}, 'T', false},
        {"Skrzynka na owoce", "", "", "szt", 50, {}, 'O', false},
        {"Worek jutowy 50 kg", "", "", "szt", 100, {}, 'O', false},
    };
    return items;
}

enum ProduceIndex { kWheat, kRye, kMilk, kPigs, kApples, kPotatoes, kCrate, kSack };

struct Farmer {
    const char* first;
    const char* surname;
    const char* town;
    const char* postcode;
    const char* street;
    bool nip;
    bool pesel;
    bool email;
};

constexpr std::array<Farmer, 6> kFarmers = {{
    {"Jan", "Kowalczyk", "Gietrzwałd", "11-036", "Sząbruk 14", true, true, true},
    {"Stanisław", "Wiśniewski", "Barczewo", "11-010", "Kronowo 7", false, true, true},
    {"Teresa", "Zielińska", "Dywity", "11-001", "Słupy 3A", true, false, false},
    {"Marek", "Pawłowski", "Jonkowo", "11-042", "Wrzesina 21", false, true, true},
    {"Halina", "Dąbrowska", "Purda", "11-030", "Klewki 9", false, true, false},
    {"Zbigniew", "Olszewski", "Stawiguda", "11-034", "Bartąg, Kalinowa 2", true, true, true},
}};

struct WntArticle {
    const char* name;
    const char* name2;
    const char* pkwiu;
    const char* swwku;
    const char* cn;
    const char* location;
    const char* unit;
    const char* vatCode;
    int vatRate;
    Grosze priceEur;  // in euro cents
};

constexpr std::array<WntArticle, 5> kWntArticles = {{
    {"Opryskiwacz polowy zawieszany 600 l", "", "28.30.60.0", "", "8424 41 00", "R1-01", "szt",
     "23", 23, 298000},
    {"Nawóz azotowy saletrzak 27 % N", "big bag 500 kg", "20.15.33.0", "2815", "3102 40 10",
     "M2-04", "t", "8", 8, 41250},
    {"Część zamienna do kombajnu zbożowego: sito górne żaluzjowe z ramą", "", "28.30.93.0", "",
     "8433 90 00", "C3-11", "szt", "23", 23, 64990},
    {"Olej hydrauliczny HV 46", "beczka 208 l", "19.20.29.0", "", "2710 19 87", "M1-02", "l", "23",
     23, 385},
    {"Nasiona pszenicy ozimej kwalifikowane", "", "01.11.12.0", "", "1001 99 00", "M2-01", "kg",
     "8", 8, 118},
}};

// A position as written: quantity in ten-thousandths, prices in grosze (or euro cents).
struct Line {
    long long article = 0;
    std::string unit;
    std::string vatCode;
    int vatRate = 0;
    long long qty = 0;    // 1/10000 of the unit
    Grosze price = 0;     // the net price before the discount, in the document's currency
    int discount = 0;     // hundredths of a percent, signed (below 0 a discount)
    char kind = 'T';      // article kind
    long long taken = 0;  // packaging: taken from the farmer
    long long given = 0;  // packaging: given back to him
    std::string parcel;
    std::string description;
    int tags = 0;  // ear tags to write as serial codes
    long long orderLine = 0;
    std::vector<int> funds;
    // Written: the position's id; on a correction the chain's first position and the one it
    // corrects (on an invoice both are the position itself).
    long long id = 0, original = 0, corrected = 0;
    // Worked out by value(): prices and values in the document's currency and in złoty.
    Grosze priceNet = 0, priceGross = 0, priceNetPln = 0, priceGrossPln = 0;
    Grosze net = 0, gross = 0, netPln = 0, grossPln = 0;
};

Grosze afterDiscount(Grosze price, int discount) {
    return roundDiv(price * (10000 + discount), 10000);
}

Grosze withVat(Grosze net, int rate) {
    return net + roundDiv(net * rate, 100);
}

Grosze atRate(Grosze amount, double rate) {
    const double value = static_cast<double>(amount) * rate;
    return static_cast<Grosze>(value < 0 ? value - 0.5 : value + 0.5);
}

// The value of a line at a unit price: the price after the discount to the grosz times the
// quantity, to the grosz; false when either rounding falls on a half grosz (the statements
// and checks that redo it in SQL's binary floating point could then round the other way).
bool lineValue(const Line& l, Grosze price, Grosze& value) {
    if (onHalf(price * (10000 + l.discount), 10000)) {
        return false;
    }
    const Grosze after = afterDiscount(price, l.discount);
    if (onHalf(after * l.qty, 10000)) {
        return false;
    }
    value = roundDiv(after * l.qty, 10000);
    return true;
}

// Values a line as every position of the demo states it: the net value from the net price;
// the gross value from the gross price on a gross-priced document, else the net value with its
// VAT; złoty values from złoty prices (the currency's at the document's rate). False when a
// rounding would fall on a half grosz.
bool value(Line& l, bool gross, double rate) {
    if (l.kind == 'O') {
        l.net = l.gross = l.netPln = l.grossPln = l.price * (l.taken - l.given) / 10000;
        l.priceNet = l.priceGross = l.priceNetPln = l.priceGrossPln = l.price;
        return true;
    }
    l.priceNet = l.price;
    l.priceGross = withVat(l.price, l.vatRate);
    l.priceNetPln = rate == 1.0 ? l.price : atRate(l.price, rate);
    l.priceGrossPln = withVat(l.priceNetPln, l.vatRate);
    if (!lineValue(l, l.priceNet, l.net) || !lineValue(l, l.priceNetPln, l.netPln)) {
        return false;
    }
    l.gross = withVat(l.net, l.vatRate);
    l.grossPln = withVat(l.netPln, l.vatRate);
    if (gross) {
        return lineValue(l, l.priceGross, l.gross) && lineValue(l, l.priceGrossPln, l.grossPln);
    }
    return true;
}

struct VatRow {
    Grosze net = 0, vat = 0, netWal = 0, vatWal = 0;
};

struct Cost {
    const char* name;
    long long qty;  // 1/10000
    Grosze price;   // net, in the document's currency (złoty with the costs-in-złoty flag)
    const char* vatCode;
    int vatRate;
    bool outsideVat;
};

struct RrDocument {
    long long id = 0;
    long long invoice = 0;  // the first document of its correction chain
    int farmer = 0;
    int day = 0;
    bool gross = false;
    std::vector<Line> lines;
    std::string form = "przelew";
    int dueDays = 14;
    bool paid = false;     // paid in cash at issue
    bool advance = false;  // paid in advance in full
    bool merge = false;
    bool farmerAccount = true;  // the document names the farmer's account
    bool classifiers = false;
    std::string remarks;
};

struct WntDocument {
    long long id = 0;
    long long invoice = 0;  // the first document of its correction chain
    std::string signature = "FZUE";
    bool sale = false;    // a sale (a receipt): issued positions on a WZ
    long long party = 0;  // the contractor when not one of the suppliers
    int supplier = 0;
    int day = 0;
    bool euro = true;
    bool gross = false;
    double rate = 1.0;
    std::vector<Line> lines;
    std::vector<Cost> costs;
    bool costsInPln = false;
    bool cashMethod = false;
    bool merge = false;
    std::string base;
    std::string form = "przelew";
    int dueDays = 30;
};

class FarmerEuCases {
  public:
    explicit FarmerEuCases(Run& run)
        : run_(run),
          random_(run.options.seed ^ kFarmerEuStream),
          company_(run.companies.front()),
          positions_(run.db, "POZYCJA_DOKUMENTU_MAGAZYNOWEGO",
                     columns::joined(
                         columns::kWarehousePositionHead,
                         {"CENA_NETTO_WAL", "CENA_BRUTTO_WAL", "RABAT", "RABAT2", "WARTOSC_NETTO",
                          "WARTOSC_BRUTTO", "WARTOSC_NETTO_WAL", "WARTOSC_BRUTTO_WAL",
                          "RODZAJ_ARTYKULU", "RODZAJ_POZYCJI", "TRYBREJESTRACJI", "OPIS",
                          "OPAKOWANIA_PRZYJETO", "OPAKOWANIA_WYDANO", "ID_POZ_ZAM", "NR_PACZKI",
                          "ID_POZ_ORYGINALNEJ", "ID_POZ_KORYGOWANEJ", "POZ_KOREKTY"})),
          vat_(run.db, "INTER_DOKH_VAT", columns::kTradeDocumentVat),
          serials_(run.db, "KOD_EGZEMPLARZA", columns::kSerialCode),
          values_(run.db, "KLASYFIKATOR_WARTOSC", columns::kClassifierValue) {}

    void write() {
        types();
        funds();
        articles();
        farmers();
        suppliers();
        priceLists();
        for (RrDocument& d : rrDocuments()) {
            rrDocument(d);
        }
        for (WntDocument& d : wntDocuments()) {
            wntDocument(d);
        }
        farmerSale();
        if (run_.options.scale >= kBenchmarkScale) {
            benchmarkDocuments();
        }
        // The correction chains come after every other row, from a stream of their own.
        random_ = Random(run_.options.seed ^ kCorrectionChainStream);
        correctionType();
        rrChains();
        wntChains();
        if (run_.options.scale >= kBenchmarkScale) {
            benchmarkChains();
        }
        // The list of VAT-RR invoices' cases come last, from a stream of their own.
        random_ = Random(run_.options.seed ^ kInvoiceListStream);
        listCases();
    }

  private:
    void exec(const std::string& sql) { run_.db.executeNative(sql); }

    // A working day between the two days, drawn from this stream.
    int workingDay(int from, int to) {
        int day = static_cast<int>(random_.between(from, to));
        while (weekday(day) > 4) {
            day = day + 1 <= to ? day + 1 : day - 3;
        }
        return day;
    }

    void types() {
        const std::string company = n(company_.id);
        if (company_.tradeTypes.count("FR") == 0) {
            const long long id = firstNumber(run_,
                                             "select max(ID_TYPU) from "
                                             "TYP_DOKUMENTU_HANDLOWEGO") +
                                 1;
            exec(
                "insert into TYP_DOKUMENTU_HANDLOWEGO (ID_TYPU, ID_FIRMY, SYGNATURA, NAZWA, "
                "TYP_DOKUMENTU, DOK_KOREKTY) values (" +
                n(id) + ", " + company + ", 'FR', 'Faktura VAT RR', 'z', 0)");
            company_.tradeTypes["FR"] = id;
        }
        // The flat-rate refund's rates: 7 % now, 6 % until 2010.
        for (const auto& [code, rate, name, active] :
             {std::tuple{"7", 7, "stawka obniżona 7% (do 2010)", 0},
              {"6", 6, "stawka 6% (do 2000)", 0}}) {
            exec("insert into STAWKA_VAT (KOD_VAT, STAWKA, NAZWA, AKTYWNY) select " + q(code) +
                 ", " + n(rate) + ", " + q(name) + ", " + n(active) +
                 " where not exists (select 1 from STAWKA_VAT where KOD_VAT = " + q(code) + ")");
        }
    }

    void funds() {
        long long id = firstNumber(run_, "select max(ID_FPROM) from FUNDUSZ_PROMOCJI_ART_ROLNYCH");
        for (const Fund& f : kFunds) {
            fundIds_.push_back(++id);
            exec("insert into FUNDUSZ_PROMOCJI_ART_ROLNYCH (ID_FPROM, NAZWA, STAWKA) values (" +
                 n(id) + ", " + q(f.name) + ", " + std::to_string(f.rate) + ")");
        }
    }

    void articles() {
        const long long category =
            firstNumber(run_, "select min(ID_KATEGORII) from KATEGORIA_ARTYKULU where ID_FIRMY=" +
                                  n(company_.id));
        BulkInsert rows(
            run_.db, "ARTYKUL",
            {"ID_ARTYKULU", "ID_FIRMY", "ID_KATEGORII", "NAZWA", "NAZWA2", "INDEKS_KATALOGOWY",
             "INDEKS_HANDLOWY", "KOD_KRESKOWY", "PKWIU", "SWWKU", "KOD_CN", "LOKALIZACJA",
             "JEDNOSTKA", "RODZAJ_ARTYKULU", "VAT_SPRZEDAZY", "VAT_ZAKUPU", "ZABLOKOWANY"});
        int next = 0;
        for (const Produce& p : produce()) {
            const long long id = run_.newId();
            produceIds_.push_back(id);
            ++next;
            rows.row(id, company_.id, category, p.name, p.name2, "RR-" + n(next), "SKUP-" + n(id),
                     "59012340" + n(1000 + next), p.pkwiu, "", "", "", p.unit,
                     std::string(1, p.kind), p.kind == 'O' ? "23" : "7", p.kind == 'O' ? "23" : "7",
                     0);
        }
        for (const WntArticle& a : kWntArticles) {
            const long long id = run_.newId();
            wntIds_.push_back(id);
            ++next;
            rows.row(id, company_.id, category, a.name, a.name2, "UE-" + n(next), "IMP-" + n(id),
                     "40012340" + n(1000 + next), a.pkwiu, a.swwku, a.cn, a.location, a.unit, "T",
                     a.vatCode, a.vatCode, 0);
        }
    }

    // A valid PESEL of someone born in the 1950s to 1980s.
    std::string pesel() {
        char digits[12];
        std::snprintf(
            digits, sizeof digits, "%02d%02d%02d%04d", static_cast<int>(random_.between(50, 89)),
            static_cast<int>(random_.between(1, 12)), static_cast<int>(random_.between(1, 28)),
            static_cast<int>(random_.between(0, 9999)));
        static constexpr int kWeights[] = {1, 3, 7, 9, 1, 3, 7, 9, 1, 3};
        int sum = 0;
        for (int i = 0; i < 10; ++i) {
            sum += (digits[i] - '0') * kWeights[i];
        }
        return std::string(digits, 10) + static_cast<char>('0' + (10 - sum % 10) % 10);
    }

    long long account(long long contractor, const char* currency, const char* bankCode,
                      long long bank) {
        const long long id = run_.newId();
        const std::string number = makeAccountNumber(random_, bankCode);
        exec(
            "insert into RACHUNEK_KONTRAHENTA (ID_RACHUNKU, ID_KONTRAHENTA, ID_BANKU, "
            "NUMER_RACHUNKU, LK, SYM_WALUTY) values (" +
            n(id) + ", " + n(contractor) + ", " + n(bank) + ", " + q(number.substr(2)) + ", " +
            q(number.substr(0, 2)) + ", " + q(currency) + ")");
        return id;
    }

    void farmers() {
        group_ = firstNumber(run_, "select max(ID_GRUPY) from GRUPA_KONTRAHENTA") + 1;
        exec("insert into GRUPA_KONTRAHENTA (ID_GRUPY, ID_FIRMY, NAZWA, RABAT) values (" +
             n(group_) + ", " + n(company_.id) + ", 'Dostawcy rolni - skup', 0)");
        int next = 0;
        for (const Farmer& f : kFarmers) {
            const long long id = run_.newId();
            const std::string name = std::string(f.first) + " " + f.surname;
            const std::string email = f.email ? asciiLower(name) + "@rolnik.pl" : "";
            const std::string office = std::string("Wójt Gminy ") + f.town;
            // Drawn one by one, so the order of the draws is the code's, not the compiler's.
            const std::string nip = f.nip ? makeNip(random_) : "";
            const std::string number = f.pesel ? pesel() : "0";
            const char series = static_cast<char>('A' + random_.between(0, 25));
            const std::string identity =
                std::string(1, series) + "BC " + n(random_.between(100000, 999999));
            const long long priceGroup = next % 2 == 1 ? group_ : 0;
            ++next;
            exec(
                "insert into KONTRAHENT (ID_KONTRAHENTA, ID_FIRMY, NAZWA, NAZWA_PELNA, NIP, "
                "SYM_KRAJU, KOD_POCZTOWY, MIEJSCOWOSC, ULICA_LOKAL, ADRES_EMAIL, DOSTAWCA, "
                "ODBIORCA, PLATNIK_VAT, KONTRAHENTUE, BLOKOWANIE, ZABLOKOWANY, FLAGA_STANU, "
                "POKAZUJ_OSTRZEZENIE, ID_GRUPY, KOD_KONTRAHENTA, RAKS_KOD_KONTRAHENTA, "
                "FORMA_PLATNOSCI, "
                "TERMIN_NALEZNOSCI, TERMIN_ZOBOWIAZAN, PESEL, DOKUMENT_TOZSAMOSCI, "
                "NR_DOKUMENTU_TOZSAMOSCI, DOKUMENT_WYDANY_PRZEZ) values (" +
                n(id) + ", " + n(company_.id) + ", " + q(name) + ", " +
                q("Gospodarstwo Rolne " + name) + ", " + q(nip) + ", 'PL', " + q(f.postcode) +
                ", " + q(f.town) + ", " + q(f.street) + ", " + q(email) +
                ", 1, 0, 0, 0, 0, 0, 0, 0, " + n(priceGroup) + ", " + n(4900 + next) + ", " +
                q("K" + n(id)) + ", 'przelew', 14, 14, " + number + ", 'Dowód osobisty', " +
                q(identity) + ", " + q(office) + ")");
            const long long acc = account(id, "PLN", "81170002", 4);
            exec("update KONTRAHENT set ID_RACHUNKU = " + n(acc) +
                 " where ID_KONTRAHENTA = " + n(id));
            farmers_.push_back({id, acc, name});
        }
    }

    void suppliers() {
        struct Supplier {
            const char* name;
            const char* full;
            const char* postcode;
            const char* town;
            const char* street;
            const char* vat;
        };
        for (const Supplier& s :
             {Supplier{"Agrartechnik Huber", "Agrartechnik Huber GmbH", "94032", "Passau",
                       "Innstraße 41", "DE129273398"},
              Supplier{"Landhandel Brandt", "Landhandel Brandt GmbH & Co. KG", "17033",
                       "Neubrandenburg", "Friedländer Straße 12", "DE137011590"},
              Supplier{"Saatzucht Keller", "Saatzucht Keller AG", "01067", "Dresden",
                       "Ostra-Allee 9", ""}}) {
            const long long id = run_.newId();
            exec(
                "insert into KONTRAHENT (ID_KONTRAHENTA, ID_FIRMY, NAZWA, NAZWA_PELNA, NIP, "
                "REGON, SYM_KRAJU, KOD_POCZTOWY, MIEJSCOWOSC, ULICA_LOKAL, ADRES_EMAIL, "
                "DOSTAWCA, ODBIORCA, PLATNIK_VAT, KONTRAHENTUE, BLOKOWANIE, ZABLOKOWANY, "
                "FLAGA_STANU, POKAZUJ_OSTRZEZENIE, KOD_KONTRAHENTA, RAKS_KOD_KONTRAHENTA, "
                "FORMA_PLATNOSCI, "
                "TERMIN_NALEZNOSCI, TERMIN_ZOBOWIAZAN, PESEL) values (" +
                n(id) + ", " + n(company_.id) + ", " + q(s.name) + ", " + q(s.full) + ", " +
                q(s.vat) + ", " + q(std::string(s.vat).empty() ? "HRB 21834" : "") + ", 'DE', " +
                q(s.postcode) + ", " + q(s.town) + ", " + q(s.street) + ", " +
                q("rechnung@" + asciiLower(s.name) + ".de") + ", 1, 0, 1, 1, 0, 0, 0, 0, " +
                n(5000 + static_cast<long long>(suppliers_.size())) + ", " + q("K" + n(id)) +
                ", 'przelew', 30, 30, 0)");
            const long long acc = account(id, "EUR", "10205011", 2);
            exec("update KONTRAHENT set ID_RACHUNKU = " + n(acc) +
                 " where ID_KONTRAHENTA = " + n(id));
            suppliers_.push_back(id);
        }
    }

    // The purchase side's own names and indexes (SPRZEDAZ_ZAKUP 1) beside sale-side ones that
    // the purchase printouts must not take.
    void priceLists() {
        const auto row = [&](const char* table, const char* owner, long long ownerId, int article,
                             int side, const char* name, const char* index) {
            exec(std::string("insert into ") + table + " (ID_CENNIKA, " + owner +
                 ", ID_ARTYKULU, SPRZEDAZ_ZAKUP, NAZWA_ARTYKULU, INDEKS, CENA_NETTO) values (" +
                 n(run_.newId()) + ", " + n(ownerId) + ", " + n(produceIds_[article]) + ", " +
                 n(side) + ", " + q(name) + ", " + q(index) + ", 0)");
        };
        row("CENNIK_KONTRAHENTA", "ID_KONTRAHENTA", farmers_[0].id, kMilk, 1,
            "Mleko klasy ekstra - dostawca Kowalczyk", "MK-KOW-01");
        row("CENNIK_KONTRAHENTA", "ID_KONTRAHENTA", farmers_[0].id, kMilk, 0,
            "Mleko (sprzedaż Kowalczykowi)", "MS-KOW-01");
        row("CENNIK_INDYWIDUALNY", "ID_GRUPY", group_, kWheat, 1, "Pszenica - skup od rolników",
            "SKUP-PSZ");
        row("CENNIK_INDYWIDUALNY", "ID_GRUPY", group_, kWheat, 0, "Pszenica (sprzedaż grupie)",
            "SPRZ-PSZ");
        row("CENNIK_INDYWIDUALNY", "ID_GRUPY", group_, kPigs, 1, "Tuczniki - skup", "");
    }

    // A produce position of a VAT-RR invoice.
    Line produceLine(int article, long long qty, int discount, std::string rate = "7") {
        const Produce& p = produce()[static_cast<std::size_t>(article)];
        Line l;
        l.article = produceIds_[static_cast<std::size_t>(article)];
        l.unit = p.unit;
        l.vatRate = std::stoi(rate);
        l.vatCode = std::move(rate);
        l.qty = qty;
        l.price = p.price;
        l.discount = discount;
        l.kind = p.kind;
        l.funds = p.funds;
        l.tags = p.tagged ? 2 + static_cast<int>(random_.between(0, 2)) : 0;
        return l;
    }

    Line packagingLine(int article, long long taken, long long given) {
        const Produce& p = produce()[static_cast<std::size_t>(article)];
        Line l;
        l.article = produceIds_[static_cast<std::size_t>(article)];
        l.unit = p.unit;
        l.vatCode = "zw";
        l.vatRate = 0;
        l.price = p.price;
        l.kind = 'O';
        l.taken = taken * 10000;
        l.given = given * 10000;
        l.qty = l.taken - l.given;
        return l;
    }

    // A random produce position: quantities in the unit's usual sizes.
    Line randomLine() {
        const int article = static_cast<int>(random_.between(kWheat, kPotatoes));
        long long qty = 0;
        switch (article) {
            case kWheat:
            case kRye:
                qty = random_.between(5000, 400000);  // 0,5 to 40 t
                break;
            case kMilk:
                qty = random_.between(500, 12000) * 10000;
                break;
            case kPigs:
                qty = random_.between(1000000, 9000000);  // 100 to 900 kg
                break;
            default:
                qty = random_.between(50, 5000) * 10000;
        }
        static constexpr int kDiscounts[] = {0, 0, 0, -200, -500, -100, -250};
        Line l = produceLine(article, qty, kDiscounts[random_.between(0, 6)]);
        l.price += random_.between(-l.price / 10, l.price / 10);
        return l;
    }

    // Values every line; where a rounding falls on a half grosz the price moves up a grosz.
    static void valueLines(std::vector<Line>& lines, bool gross, double rate) {
        for (Line& l : lines) {
            while (!value(l, gross, rate)) {
                ++l.price;
            }
        }
    }

    // The VAT rows of a document: per code the net sum of its positions (packaging included)
    // and the tax reckoned from it, as the rest of the demo states them. onHalfGrosz: the
    // refund that a net-priced VAT-RR invoice's statement reckons from that sum falls on a half
    // grosz (a gross-priced one reckons it from the gross sum over 107, never a half).
    static std::map<std::string, VatRow> vatRows(const std::vector<Line>& lines, bool gross,
                                                 bool& onHalfGrosz) {
        std::map<std::string, std::pair<VatRow, int>> sums;
        for (const Line& l : lines) {
            auto& s = sums[l.vatCode];
            s.first.net += l.netPln;
            s.first.netWal += l.net;
            s.second = l.vatRate;
        }
        std::map<std::string, VatRow> rows;
        onHalfGrosz = false;
        for (auto& [code, s] : sums) {
            onHalfGrosz |= !gross && onHalf(s.first.net * s.second, 100);
            s.first.vat = roundDiv(s.first.net * s.second, 100);
            s.first.vatWal = roundDiv(s.first.netWal * s.second, 100);
            rows[code] = s.first;
        }
        return rows;
    }

    std::vector<RrDocument> rrDocuments() {
        const int june30 = dayNumber(2009, 6, 30);
        const int july1 = dayNumber(2009, 7, 1);
        std::vector<RrDocument> docs;
        const auto add = [&](RrDocument d) { docs.push_back(std::move(d)); };
        // The same purchase the day before deductions began and on their first day.
        for (const int day : {june30, july1}) {
            RrDocument d;
            d.farmer = 0;
            d.day = day;
            d.lines = {produceLine(kMilk, 52345000, 0, "6"),
                       produceLine(kWheat, 123456, -200, "6")};
            d.lines[0].price = 110;
            d.lines[1].price = 52000;
            add(d);
        }
        const int from = dayNumber(2026, 11, 2);
        const int to = dayNumber(2026, 11, 30);
        {  // Packaging both ways, one fund only.
            RrDocument d;
            d.farmer = 2;
            d.day = workingDay(from, to);
            d.lines = {produceLine(kApples, 8500000, -500), packagingLine(kCrate, 10, 4),
                       packagingLine(kSack, 2, 5)};
            add(d);
        }
        {  // Priced gross; ear tags on the third position alone; two funds and one without.
            RrDocument d;
            d.farmer = 1;
            d.day = workingDay(from, to);
            d.gross = true;
            d.lines = {produceLine(kPotatoes, 12000000, 0), produceLine(kApples, 3000000, 0),
                       produceLine(kPigs, 4563000, 0)};
            d.lines[0].price = 101;
            d.lines[1].price = 196;
            d.lines[2].price = 660;
            d.lines[2].tags = 4;
            add(d);
        }
        {  // A long name with a second name, a long quantity, a description, parcel numbers.
            RrDocument d;
            d.farmer = 3;
            d.day = workingDay(from, to);
            d.lines = {produceLine(kRye, 1234567, -250), produceLine(kWheat, 87654, 0)};
            d.lines[0].description =
                "Partia z dwóch magazynów:\r\nsilos nr 2 i silos nr 5,\r\n"
                "wilgotność 14,2 %";
            d.lines[0].parcel = "PAK/2026/0117";
            d.lines[1].parcel = "PAK/2026/0118";
            d.classifiers = true;
            d.remarks = "Skup interwencyjny; ważenie na wadze najazdowej.";
            add(d);
        }
        {  // Like positions merged into one line.
            RrDocument d;
            d.farmer = 4;
            d.day = workingDay(from, to);
            d.merge = true;
            d.lines = {produceLine(kPotatoes, 5000000, 0), produceLine(kPotatoes, 2500000, 0),
                       produceLine(kMilk, 8000000, 0)};
            d.lines[0].parcel = d.lines[1].parcel = "PAK/2026/0201";
            add(d);
        }
        {  // From a purchase order; the farmer's own and his group's names.
            RrDocument d;
            d.farmer = 0;
            d.day = workingDay(from, to);
            d.lines = {produceLine(kMilk, 61230000, 0), produceLine(kWheat, 250000, -100)};
            d.lines[0].orderLine = 1;
            d.lines[1].orderLine = 1;
            d.classifiers = true;
            add(d);
        }
        {  // Cash, paid at issue, on the document's own account of none.
            RrDocument d;
            d.farmer = 5;
            d.day = workingDay(from, to);
            d.form = "gotówka";
            d.dueDays = 0;
            d.paid = true;
            d.farmerAccount = false;
            d.lines = {produceLine(kPigs, 2895000, 0)};
            d.lines[0].price = 640;
            add(d);
        }
        {  // Paid in advance in full: nothing left to pay.
            RrDocument d;
            d.farmer = 1;
            d.day = workingDay(from, to);
            d.form = "przedpłata";
            d.dueDays = 0;
            d.advance = true;
            d.gross = true;
            d.lines = {produceLine(kWheat, 220000, 0), packagingLine(kSack, 20, 0)};
            add(d);
        }
        while (docs.size() < 24) {
            RrDocument d;
            d.farmer = static_cast<int>(random_.between(0, kFarmers.size() - 1));
            d.day = workingDay(from, to);
            d.gross = random_.chance(0.4);
            d.classifiers = random_.chance(0.3);
            const int count = static_cast<int>(random_.between(1, 6));
            for (int i = 0; i < count; ++i) {
                d.lines.push_back(randomLine());
            }
            if (random_.chance(0.25)) {
                d.lines.push_back(
                    packagingLine(kCrate, random_.between(0, 40), random_.between(0, 20)));
            }
            add(d);
        }
        byDay(docs);
        return docs;
    }

    // Documents are numbered in the order of their days, as they were issued.
    template <class Document>
    static void byDay(std::vector<Document>& docs) {
        std::stable_sort(docs.begin(), docs.end(),
                         [](const Document& a, const Document& b) { return a.day < b.day; });
    }

    long long order(long long party, int day, std::vector<Line*> lines) {
        const long long id = run_.newId();
        // The order's own values: the price as ordered times the quantity, to the grosz.
        const auto value = [](Grosze price, long long qty) { return roundDiv(price * qty, 10000); };
        Grosze net = 0;
        Grosze gross = 0;
        for (const Line* l : lines) {
            net += value(l->priceNet, l->qty);
            gross += value(l->priceGross, l->qty);
        }
        exec(
            "insert into ZAMOWIENIE (ID_ZAMOWIENIA, ID_FIRMY, ID_MAGAZYNU, RODZAJ, NUMER, "
            "NR_ZAMOWIENIA_KLIENTA, DATA, DATA_REALIZACJI, ID_KONTRAHENTA, ID_UZYTKOWNIKA, "
            "STATUS, WARTOSC_NETTO, WARTOSC_BRUTTO, UWAGI, DOK_ZABLOKOWANY) values (" +
            n(id) + ", " + n(company_.id) + ", " + n(company_.warehouses.front()) + ", 'D', " +
            q(run_.documentNumber(company_.id, "ZD", day - 7)) + ", 'KONTRAKTACJA/2026/" +
            n(random_.between(10, 99)) + "', " + n(day - 7) + ", " + n(day) + ", " + n(party) +
            ", 2, 'Z', " + m(net) + ", " + m(gross) + ", '', 0)");
        for (Line* l : lines) {
            l->orderLine = run_.newId();
            exec(
                "insert into POZYCJA_ZAMOWIENIA (ID_POZYCJI_ZAMOWIENIA, ID_ZAMOWIENIA, "
                "ID_ARTYKULU, ZAMOWIONO, ZREALIZOWANO, JEDNOSTKA, KOD_VAT, CENA_NETTO, "
                "CENA_BRUTTO, WARTOSC_NETTO, WARTOSC_BRUTTO, TYP) values (" +
                n(l->orderLine) + ", " + n(id) + ", " + n(l->article) + ", " + quantity(l->qty) +
                ", " + quantity(l->qty) + ", " + q(l->unit) + ", " + q(l->vatCode) + ", " +
                m(l->priceNet) + ", " + m(l->priceGross) + ", " + m(value(l->priceNet, l->qty)) +
                ", " + m(value(l->priceGross, l->qty)) + ", 2)");
        }
        return id;
    }

    static std::string quantity(long long qty) {
        char text[40];
        std::snprintf(text, sizeof text, "%s%lld.%04lld", qty < 0 ? "-" : "",
                      (qty < 0 ? -qty : qty) / 10000, (qty < 0 ? -qty : qty) % 10000);
        return text;
    }

    // Writes the positions of a document on its PZ (or WZ: `direction` "R"), with their order
    // links and ear tags.
    void writeLines(long long document, long long moved, std::vector<Line>& lines,
                    const char* direction = "P", bool correction = false) {
        int lp = 0;
        for (Line& l : lines) {
            const long long id = run_.newId();
            l.id = id;
            if (!correction) {
                l.original = l.corrected = id;
            }
            positions_.row(id, moved, document, company_.warehouses.front(), l.article, ++lp,
                           quantity(l.qty), l.unit, 1.0, l.vatCode, m(l.priceNetPln),
                           m(l.priceGrossPln), m(l.priceNet), m(l.priceGross),
                           static_cast<double>(l.discount) / 100.0, 0.0, m(l.netPln), m(l.grossPln),
                           m(l.net), m(l.gross), std::string(1, l.kind), direction, 0,
                           l.description, quantity(l.taken), quantity(l.given),
                           l.orderLine > 0 ? std::optional<long long>(l.orderLine) : std::nullopt,
                           l.parcel, l.original, l.corrected, correction ? 1 : 0);
            if (l.orderLine > 0) {
                exec(
                    "insert into TABELA_POWIAZAN_ZAMOWIEN (ID_POZYCJI_ZAMOWIENIA, ID_ZAMOWIENIA, "
                    "ID_POZ_DOK_MAG) select ID_POZYCJI_ZAMOWIENIA, ID_ZAMOWIENIA, " +
                    n(id) +
                    " from POZYCJA_ZAMOWIENIA where ID_POZYCJI_ZAMOWIENIA = " + n(l.orderLine));
            }
            for (int t = 0; t < l.tags; ++t) {
                serials_.row(run_.newId(), id,
                             "PL0" + n(random_.between(10000000000LL, 99999999999LL)));
            }
        }
    }

    long long tradeDocument(const std::string& signature, long long party, int day, bool gross,
                            Grosze net, Grosze vat, Grosze netWal, Grosze vatWal,
                            const std::string& currency, double rate, bool foreign) {
        const long long id = run_.newId();
        exec(
            "insert into DOKUMENT_HANDLOWY (ID_DOKUMENTU_HANDLOWEGO, ID_FIRMY, ID_MAGAZYNU, "
            "ID_TYPU, TYP_DOKUMENTU, DOK_HANDLOWY, NUMER, MIEJSCE, DATA_WYSTAWIENIA, "
            "DATA_SPRZEDAZY, DATA_WPLYWU, TERMIN_PLAT, FORMA_PLATNOSCI, ID_KONTRAHENTA, "
            "TYP_PLATNIKA, ID_PLATNIKA, ID_PRACOWNIKA, ID_UZYTKOWNIKA, BRUTTO_NETTO, ODEBRAL, "
            "WARTOSC_NETTO, WARTOSC_BRUTTO, WARTOSC_NETTO_WAL, WARTOSC_BRUTTO_WAL, ZAPLACONO, "
            "ZAPLACONO_WAL, ZALICZKI, SYM_WAL, KURS_WAL, DATA_KURSU, DOK_WAL, RODZAJ_PLAT, MP, "
            "ID_RACHUNKU, GRUPOWANIE, ID_OSTATNIEJ_WERSJI, ID_DOK_KORYGOWANEGO, "
            "ID_DOK_ORYGINALNEGO, TRYBREJESTRACJI, DOK_ZABLOKOWANY, ROZLICZONY, "
            "DOK_ZAKSIEGOWANY, OBLICZANIE_WG_CEN, KOSZTY_W_PLN, POZOSTALO) values (" +
            n(id) + ", " + n(company_.id) + ", " + n(company_.warehouses.front()) + ", " +
            n(company_.tradeTypes.at(signature)) + ", 'z', 1, " +
            q(run_.documentNumber(company_.id, signature, day)) + ", " + q(company_.city) + ", " +
            n(day) + ", " + n(day) + ", " + n(day) + ", " + n(day) + ", 'przelew', " + n(party) +
            ", 'k', " + n(party) + ", null, 2, " + q(gross ? "Brutto" : "Netto") + ", '', " +
            m(net) + ", " + m(net + vat) + ", " + m(netWal) + ", " + m(netWal + vatWal) +
            ", 0, 0, 0, " + q(currency) + ", " + std::to_string(rate) + ", " + n(day - 1) + ", " +
            (foreign ? "1" : "0") + ", -1, 0, 0, 0, " + n(id) + ", " + n(id) + ", " + n(id) +
            ", 0, 0, 0, 0, 'N', 0, 0)");
        return id;
    }

    // Values a VAT-RR document's lines and gives its VAT rows; where the refund of a net sum
    // would fall on a half grosz, the price of the line `bump` (by default the first produce
    // line) moves up a grosz.
    static std::map<std::string, VatRow> rrRows(RrDocument& d,
                                                std::size_t bump = std::string::npos) {
        bool tie = true;
        std::map<std::string, VatRow> rows;
        while (tie) {
            valueLines(d.lines, d.gross, 1.0);
            rows = vatRows(d.lines, d.gross, tie);
            for (std::size_t i = 0; tie && i < d.lines.size(); ++i) {
                if (bump == std::string::npos ? d.lines[i].kind != 'O' : i == bump) {
                    ++d.lines[i].price;
                    break;
                }
            }
        }
        return rows;
    }

    static VatRow total(const std::map<std::string, VatRow>& rows) {
        VatRow sum;
        for (const auto& [code, r] : rows) {
            sum.net += r.net;
            sum.vat += r.vat;
            sum.netWal += r.netWal;
            sum.vatWal += r.vatWal;
        }
        return sum;
    }

    void rrDocument(RrDocument& d) {
        const std::map<std::string, VatRow> rows = rrRows(d);
        const auto& [farmer, farmerAccount, receiver] =
            farmers_[static_cast<std::size_t>(d.farmer)];
        std::vector<Line*> ordered;
        for (Line& l : d.lines) {
            if (l.orderLine > 0) {
                ordered.push_back(&l);
            }
        }
        if (!ordered.empty()) {
            order(farmer, d.day, ordered);
        }
        const auto [net, vat, netWal, vatWal] = total(rows);
        const long long id =
            tradeDocument("FR", farmer, d.day, d.gross, net, vat, net, vat, "PLN", 1.0, false);
        d.id = d.invoice = id;
        const Grosze deducted = deductions(id, d);
        const Grosze due = amountDue(d) - deducted;
        const Grosze paid = d.paid || d.advance ? due : 0;
        exec("update DOKUMENT_HANDLOWY set FORMA_PLATNOSCI = " + q(d.form) +
             ", TERMIN_PLAT = DATA_WYSTAWIENIA + " + n(d.dueDays) + ", ZAPLACONO = " + m(paid) +
             ", ZAPLACONO_WAL = " + m(paid) + ", ZALICZKI = " + m(d.advance ? due : 0) +
             ", POZOSTALO = " + m(due - paid) + ", GRUPOWANIE = " + n(d.merge ? 1 : 0) +
             ", ID_RACHUNKU = " + n(d.farmerAccount ? farmerAccount : 0) +
             ", ODEBRAL = " + q(receiver) + ", UWAGI = " + q(d.remarks) +
             ", ID_PRACOWNIKA = (select min(ID_PRACOWNIKA) from PRACOWNIK)"
             " where ID_DOKUMENTU_HANDLOWEGO = " +
             n(id));
        for (const auto& [code, r] : rows) {
            vat_.row(id, code, m(r.net), m(r.vat), m(r.netWal), m(r.vatWal));
        }
        const long long moved =
            warehouseDocument(run_, company_, "PZ", id, farmer, net, net + vat, d.day);
        writeLines(id, moved, d.lines);
        if (d.classifiers) {
            values_.row("Dokument_handlowy", id, 1, "Skup");
            values_.row("Dokument_handlowy", id, 2, "PRJ-ROL-" + n(random_.between(10, 99)));
            values_.row("Dokument_handlowy", id, 4, "Kontraktacja");
        }
    }

    // Fertiliser sold to the first farmer and not yet paid: the open document his VAT-RR
    // invoices list among his receivables.
    void farmerSale() {
        const int day = dayNumber(2026, 11, 30);
        std::vector<Line> lines = {wntLine(1, 20000, 0)};
        lines[0].price = 185000;
        valueLines(lines, false, 1.0);
        bool unused = false;
        const auto rows = vatRows(lines, false, unused);
        const VatRow& row = rows.begin()->second;
        const long long farmer = farmers_.front().id;
        const long long id = tradeDocument("FV", farmer, day, false, row.net, row.vat, row.net,
                                           row.vat, "PLN", 1.0, false);
        exec(
            "update DOKUMENT_HANDLOWY set TYP_DOKUMENTU = 's', RODZAJ_PLAT = 1, TERMIN_PLAT = "
            "DATA_WYSTAWIENIA + 14, DATA_WPLYWU = null, POZOSTALO = WARTOSC_BRUTTO where "
            "ID_DOKUMENTU_HANDLOWEGO = " +
            n(id));
        vat_.row(id, rows.begin()->first, m(row.net), m(row.vat), m(row.net), m(row.vat));
        const long long moved =
            warehouseDocument(run_, company_, "WZ", id, farmer, row.net, row.net + row.vat, day);
        writeLines(id, moved, lines, "R");
    }

    // What a VAT-RR invoice's printout makes the amount due before the deductions: per refund
    // rate the net sum with its refund (priced gross: the gross sum), plus the packaging taken
    // less the packaging given back.
    static Grosze amountDue(const RrDocument& d) {
        std::map<std::string, std::pair<Grosze, int>> sums;
        Grosze due = 0;
        for (const Line& l : d.lines) {
            if (l.kind == 'O') {
                due += l.net;
                continue;
            }
            auto& s = sums[l.vatCode];
            s.first += d.gross ? l.gross : l.net;
            s.second = l.vatRate;
        }
        for (const auto& [code, s] : sums) {
            due += d.gross ? s.first : withVat(s.first, s.second);
        }
        return due;
    }

    // The funds' deductions of a VAT-RR invoice: each fund of its produce, reckoned from the
    // net value of the positions that count for it; their sum.
    Grosze deductions(long long document, const RrDocument& d) {
        Grosze total = 0;
        for (const auto& [fund, deduction] : fundDeductions(d)) {
            total += d.day >= dayNumber(2009, 7, 1) ? deduction.amount : 0;
            deductionRow(document, fund, deduction);
        }
        return total;
    }

    struct Deduction {
        Grosze base = 0;
        Grosze amount = 0;
    };

    // Per fund, the net value of the positions that count for it and the deduction reckoned
    // from it.
    static std::map<int, Deduction> fundDeductions(const RrDocument& d) {
        std::map<int, Deduction> funds;
        for (const Line& l : d.lines) {
            for (const int fund : l.funds) {
                funds[fund].base += l.net;
            }
        }
        for (auto& [fund, deduction] : funds) {
            deduction.amount =
                roundDiv(deduction.base * kFunds[static_cast<std::size_t>(fund)].hundredths, 10000);
        }
        return funds;
    }

    void deductionRow(long long document, int fund, const Deduction& deduction) {
        exec(
            "insert into INTER_DOKH_FUNDUSZ_RR (ID_DOKUMENTU_HANDLOWEGO, ID_FPROM, "
            "WARTOSC_ODNIESIENIA, WARTOSC_POTRACENIA) values (" +
            n(document) + ", " + n(fundIds_[static_cast<std::size_t>(fund)]) + ", " +
            m(deduction.base) + ", " + m(deduction.amount) + ")");
    }

    Line wntLine(int article, long long qty, int discount) {
        const WntArticle& a = kWntArticles[static_cast<std::size_t>(article)];
        Line l;
        l.article = wntIds_[static_cast<std::size_t>(article)];
        l.unit = a.unit;
        l.vatCode = a.vatCode;
        l.vatRate = a.vatRate;
        l.qty = qty;
        l.price = a.priceEur;
        l.discount = discount;
        return l;
    }

    Line randomWntLine() {
        const int article = static_cast<int>(random_.between(0, kWntArticles.size() - 1));
        // Pieces one to five, tonnes with three decimals, litres by the drum, kilograms with
        // four decimals (a quantity over seven characters).
        const std::string unit = kWntArticles[static_cast<std::size_t>(article)].unit;
        const long long qty = unit == "szt" ? random_.between(1, 5) * 10000
                              : unit == "t" ? random_.between(500, 30000) * 10
                              : unit == "l" ? random_.between(1, 10) * 2080000
                                            : random_.between(1000000, 123456789);
        static constexpr int kDiscounts[] = {0, 0, -300, -500, -150};
        Line l = wntLine(article, qty, kDiscounts[random_.between(0, 4)]);
        l.price += random_.between(-l.price / 20, l.price / 20);
        return l;
    }

    std::vector<WntDocument> wntDocuments() {
        const int from = dayNumber(2026, 11, 2);
        const int to = dayNumber(2026, 11, 30);
        std::vector<WntDocument> docs;
        {  // Costs with and without VAT effect, the cash method, a base document.
            WntDocument d;
            d.supplier = 0;
            d.day = workingDay(from, to);
            d.rate = 4.2315;
            d.lines = {wntLine(0, 10000, -500), wntLine(2, 30000, 0)};
            d.costs = {{"Transport", 10000, 12000, "23", 23, false},
                       {"Ubezpieczenie ładunku", 10000, 3500, "23", 23, true}};
            d.cashMethod = true;
            d.base = "RE-2026-004711";
            docs.push_back(d);
        }
        {  // Costs stated in złoty.
            WntDocument d;
            d.supplier = 1;
            d.day = workingDay(from, to);
            d.rate = 4.2287;
            d.lines = {wntLine(1, 240000, -300), wntLine(4, 12345678, 0)};
            d.costs = {{"Transport krajowy", 10000, 45000, "23", 23, false},
                       {"Rozładunek", 20000, 7500, "8", 8, false}};
            d.costsInPln = true;
            docs.push_back(d);
        }
        {  // In złoty, priced net.
            WntDocument d;
            d.supplier = 2;
            d.day = workingDay(from, to);
            d.euro = false;
            d.lines = {wntLine(4, 25000000, 0), wntLine(3, 2080000, -500)};
            d.lines[0].price = 520;
            d.lines[1].price = 1690;
            docs.push_back(d);
        }
        {  // In złoty, priced gross.
            WntDocument d;
            d.supplier = 2;
            d.day = workingDay(from, to);
            d.euro = false;
            d.gross = true;
            d.lines = {wntLine(0, 10000, 0), wntLine(1, 50000, 0)};
            d.lines[0].price = 1549900;
            d.lines[1].price = 223000;
            docs.push_back(d);
        }
        {  // Like positions merged.
            WntDocument d;
            d.supplier = 1;
            d.day = workingDay(from, to);
            d.rate = 4.2199;
            d.merge = true;
            d.lines = {wntLine(3, 2080000, 0), wntLine(3, 2080000, 0), wntLine(2, 10000, 0)};
            docs.push_back(d);
        }
        {  // Cash on the issue day.
            WntDocument d;
            d.supplier = 0;
            d.day = workingDay(from, to);
            d.rate = 4.2410;
            d.form = "gotówka";
            d.dueDays = 0;
            d.lines = {wntLine(2, 20000, 0)};
            docs.push_back(d);
        }
        while (docs.size() < 12) {
            WntDocument d;
            d.supplier = static_cast<int>(random_.between(0, suppliers_.size() - 1));
            d.day = workingDay(from, to);
            d.rate = 4.20 + static_cast<double>(random_.between(0, 600)) / 10000.0;
            const int count = static_cast<int>(random_.between(1, 5));
            for (int i = 0; i < count; ++i) {
                d.lines.push_back(randomWntLine());
            }
            if (random_.chance(0.4)) {
                d.costs.push_back(
                    {"Transport", 10000, random_.between(5000, 40000), "23", 23, false});
            }
            docs.push_back(d);
        }
        byDay(docs);
        return docs;
    }

    // Values a WNT document's lines and gives its VAT rows: per code the net sum of the
    // positions and of the costs that enter the tax base, with the VAT of that sum.
    static std::map<std::string, VatRow> wntRows(WntDocument& d) {
        const double rate = d.euro ? d.rate : 1.0;
        valueLines(d.lines, d.gross, rate);
        bool unused = false;
        std::map<std::string, std::pair<VatRow, int>> sums;
        for (const auto& [code, row] : vatRows(d.lines, true, unused)) {
            sums[code].first = row;
        }
        for (const Line& l : d.lines) {
            sums[l.vatCode].second = l.vatRate;
        }
        for (const Cost& c : d.costs) {
            if (c.outsideVat) {
                continue;
            }
            const Grosze value = roundDiv(c.price * c.qty, 10000);
            auto& s = sums[c.vatCode];
            s.first.net += d.costsInPln || !d.euro ? value : atRate(value, rate);
            s.first.netWal +=
                d.costsInPln && d.euro ? static_cast<Grosze>(value / rate + 0.5) : value;
            s.second = c.vatRate;
        }
        std::map<std::string, VatRow> rows;
        for (auto& [code, s] : sums) {
            s.first.vat = roundDiv(s.first.net * s.second, 100);
            s.first.vatWal = roundDiv(s.first.netWal * s.second, 100);
            rows[code] = s.first;
        }
        return rows;
    }

    void writeCosts(long long document, const WntDocument& d) {
        for (const Cost& c : d.costs) {
            const Grosze value = roundDiv(c.price * c.qty, 10000);
            exec(
                "insert into KOSZT_DOK_HANDL (ID_KOSZTU, ID_DOKUMENTU_HANDLOWEGO, NAZWA, ILOSC, "
                "CENA_NETTO, CENA_BRUTTO, KOD_VAT, WARTOSC_NETTO, WARTOSC_BRUTTO, "
                "BEZ_WPLYWU_NA_VAT) values (" +
                n(run_.newId()) + ", " + n(document) + ", " + q(c.name) + ", " + quantity(c.qty) +
                ", " + m(c.price) + ", " + m(roundDiv(c.price * (100 + c.vatRate), 100)) + ", " +
                q(c.vatCode) + ", " + m(value) + ", " +
                m(value + roundDiv(value * c.vatRate, 100)) + ", " + n(c.outsideVat ? 1 : 0) + ")");
        }
    }

    long long wntParty(const WntDocument& d) const {
        return d.party != 0 ? d.party : suppliers_[static_cast<std::size_t>(d.supplier)];
    }

    void wntDocument(WntDocument& d) {
        const std::map<std::string, VatRow> rows = wntRows(d);
        const auto [net, vat, netWal, vatWal] = total(rows);
        const long long party = wntParty(d);
        const long long id =
            tradeDocument(d.signature, party, d.day, d.gross, net, vat, netWal, vatWal,
                          d.euro ? "EUR" : "PLN", d.euro ? d.rate : 1.0, d.euro);
        d.id = d.invoice = id;
        exec("update DOKUMENT_HANDLOWY set FORMA_PLATNOSCI = " + q(d.form) +
             ", TERMIN_PLAT = DATA_WYSTAWIENIA + " + n(d.dueDays) +
             ", MP = " + n(d.cashMethod ? 1 : 0) + ", GRUPOWANIE = " + n(d.merge ? 1 : 0) +
             ", KOSZTY_W_PLN = " + n(d.costsInPln ? 1 : 0) + ", NR_PODSTAWY = " + q(d.base) +
             ", POZOSTALO = " + m(net + vat) + ", ID_RACHUNKU = 0" +
             (d.sale ? ", TYP_DOKUMENTU = 's'" : "") + " where ID_DOKUMENTU_HANDLOWEGO = " + n(id));
        for (const auto& [code, r] : rows) {
            vat_.row(id, code, m(r.net), m(r.vat), m(r.netWal), m(r.vatWal));
        }
        writeCosts(id, d);
        const long long moved = warehouseDocument(run_, company_, d.sale ? "WZ" : "PZ", id, party,
                                                  net, net + vat, d.day);
        writeLines(id, moved, d.lines, d.sale ? "R" : "P");
    }

    // Correction chains. A correction names the document it corrects (ID_DOK_KORYGOWANEGO)
    // and the chain's invoice (ID_DOK_ORYGINALNEGO), holds every position as it stands after
    // the correction (each naming the chain's first position and the one it corrects), and its
    // values, VAT rows and fund deductions are the differences against the corrected document.
    // Every document of the chain then names the correction as its latest version.

    // Whose account a correction names: below 0 the company's own (or none, so that the
    // printout takes the global one); otherwise the contractor's as the document states it.
    enum class Pays { Contractor, CompanyAccount, NoAccount };

    void correctionType() {
        if (company_.tradeTypes.count("FRk") != 0) {
            return;
        }
        const long long id =
            firstNumber(run_, "select max(ID_TYPU) from TYP_DOKUMENTU_HANDLOWEGO") + 1;
        exec(
            "insert into TYP_DOKUMENTU_HANDLOWEGO (ID_TYPU, ID_FIRMY, SYGNATURA, NAZWA, "
            "TYP_DOKUMENTU, DOK_KOREKTY) values (" +
            n(id) + ", " + n(company_.id) + ", 'FRk', 'Korekta faktury VAT RR', 'kz', 1)");
        company_.tradeTypes["FRk"] = id;
    }

    // The document as its correction starts from it, issued on the day: every position names
    // the one it corrects.
    template <class Document>
    static Document correcting(const Document& before, int day) {
        Document after = before;
        after.day = day;
        for (Line& l : after.lines) {
            l.corrected = l.id;
            l.id = 0;
        }
        return after;
    }

    // Per code, after less before; codes where nothing changes are left out.
    static std::map<std::string, VatRow> difference(const std::map<std::string, VatRow>& after,
                                                    const std::map<std::string, VatRow>& before) {
        std::map<std::string, VatRow> rows = after;
        for (const auto& [code, r] : before) {
            VatRow& d = rows[code];
            d.net -= r.net;
            d.vat -= r.vat;
            d.netWal -= r.netWal;
            d.vatWal -= r.vatWal;
        }
        std::erase_if(rows, [](const auto& row) {
            const VatRow& r = row.second;
            return r.net == 0 && r.vat == 0 && r.netWal == 0 && r.vatWal == 0;
        });
        return rows;
    }

    long long correctionAccount(Grosze amount, Pays pays, long long contractorAccount) const {
        if (amount < 0) {
            return pays == Pays::NoAccount ? 0 : company_.bankAccount;
        }
        return contractorAccount;
    }

    // What every correction states the same way; `more` adds the kind's own columns.
    void correctionHeader(long long id, long long corrected, long long invoice, const char* kind,
                          const std::string& form, int dueDays, Grosze due, long long account,
                          const std::string& reason, const std::string& more) {
        exec("update DOKUMENT_HANDLOWY set TYP_DOKUMENTU = " + q(kind) +
             ", DOK_KOREKTY = 1, ID_DOK_KORYGOWANEGO = " + n(corrected) +
             ", ID_DOK_ORYGINALNEGO = " + n(invoice) + ", FORMA_PLATNOSCI = " + q(form) +
             ", TERMIN_PLAT = DATA_WYSTAWIENIA + " + n(dueDays) + ", POZOSTALO = " + m(due) +
             ", ID_RACHUNKU = " + n(account) + ", UWAGI = " + q(reason) +
             ", ID_PRACOWNIKA = (select min(ID_PRACOWNIKA) from PRACOWNIK)" + more +
             " where ID_DOKUMENTU_HANDLOWEGO = " + n(id));
        exec("update DOKUMENT_HANDLOWY set ID_OSTATNIEJ_WERSJI = " + n(id) +
             " where ID_DOK_ORYGINALNEGO = " + n(invoice));
    }

    // Corrects the chain's last VAT-RR document `last` by `after` and makes the correction the
    // chain's last document. `changed`: the line whose price moves a grosz should the refund
    // of a net sum fall on a half grosz.
    void rrCorrection(RrDocument& last, RrDocument after, std::size_t changed, Pays pays,
                      const std::string& reason) {
        bool unused = false;
        const auto rows =
            difference(rrRows(after, changed), vatRows(last.lines, last.gross, unused));
        const VatRow sum = total(rows);
        const auto& [farmer, farmerAccount, receiver] =
            farmers_[static_cast<std::size_t>(after.farmer)];
        const long long id = tradeDocument("FRk", farmer, after.day, after.gross, sum.net, sum.vat,
                                           sum.net, sum.vat, "PLN", 1.0, false);
        std::map<int, Deduction> funds = fundDeductions(after);
        for (const auto& [fund, deduction] : fundDeductions(last)) {
            funds[fund].base -= deduction.base;
            funds[fund].amount -= deduction.amount;
        }
        Grosze deducted = 0;
        for (const auto& [fund, change] : funds) {
            if (change.base != 0 || change.amount != 0) {
                deductionRow(id, fund, change);
                deducted += after.day >= dayNumber(2009, 7, 1) ? change.amount : 0;
            }
        }
        correctionHeader(
            id, last.id, last.invoice, "kz", after.form, after.dueDays,
            sum.net + sum.vat - deducted,
            correctionAccount(sum.net + sum.vat, pays, after.farmerAccount ? farmerAccount : 0),
            reason, ", GRUPOWANIE = " + n(after.merge ? 1 : 0) + ", ODEBRAL = " + q(receiver));
        for (const auto& [code, r] : rows) {
            vat_.row(id, code, m(r.net), m(r.vat), m(r.netWal), m(r.vatWal));
        }
        const long long moved = warehouseDocument(run_, company_, "PZk", id, farmer, sum.net,
                                                  sum.net + sum.vat, after.day);
        writeLines(id, moved, after.lines, "P", true);
        after.id = id;
        last = std::move(after);
    }

    // Corrects the chain's last WNT document (or receipt) `last` by `after`.
    void wntCorrection(WntDocument& last, WntDocument after, const char* signature, Pays pays,
                       const std::string& reason) {
        WntDocument before = last;
        const auto rows = difference(wntRows(after), wntRows(before));
        const VatRow sum = total(rows);
        const long long party = wntParty(after);
        const long long id = tradeDocument(
            signature, party, after.day, after.gross, sum.net, sum.vat, sum.netWal, sum.vatWal,
            after.euro ? "EUR" : "PLN", after.euro ? after.rate : 1.0, after.euro);
        correctionHeader(
            id, last.id, last.invoice, after.sale ? "ks" : "kz", after.form, after.dueDays,
            sum.net + sum.vat, correctionAccount(sum.net + sum.vat, pays, 0), reason,
            ", GRUPOWANIE = " + n(after.merge ? 1 : 0) + ", MP = " + n(after.cashMethod ? 1 : 0) +
                ", KOSZTY_W_PLN = " + n(after.costsInPln ? 1 : 0) +
                ", NR_PODSTAWY = " + q(after.base));
        for (const auto& [code, r] : rows) {
            vat_.row(id, code, m(r.net), m(r.vat), m(r.netWal), m(r.vatWal));
        }
        writeCosts(id, after);
        const long long moved = warehouseDocument(run_, company_, after.sale ? "WZk" : "PZk", id,
                                                  party, sum.net, sum.net + sum.vat, after.day);
        writeLines(id, moved, after.lines, after.sale ? "R" : "P", true);
        after.id = id;
        last = std::move(after);
    }

    // A working day two to six days after the day.
    int later(int day) { return workingDay(day + 2, day + 6); }

    // Ten VAT-RR corrections in five chains of two, in November 2026 and around 1 July 2009.
    void rrChains() {
        const int from = dayNumber(2026, 11, 2);
        const int to = dayNumber(2026, 11, 13);
        {  // Three positions: a quantity lowered (the company's account), a price raised.
            RrDocument d;
            d.farmer = 0;
            d.day = workingDay(from, to);
            d.lines = {produceLine(kWheat, 250000, -100), produceLine(kMilk, 41230000, 0),
                       produceLine(kApples, 2500000, 0)};
            rrDocument(d);
            RrDocument k = correcting(d, later(d.day));
            k.lines[1].qty = 38000000;
            rrCorrection(d, k, 1, Pays::CompanyAccount, "Zwrot części mleka - niezgodność klasy");
            k = correcting(d, later(d.day));
            k.lines[0].price += 1500;
            rrCorrection(d, k, 0, Pays::Contractor, "Dopłata do ceny pszenicy wg aneksu");
        }
        {  // Issued the day before the deductions began, corrected that day and the next.
            RrDocument d;
            d.farmer = 1;
            d.day = dayNumber(2009, 6, 30);
            d.lines = {produceLine(kMilk, 52345000, 0, "6"),
                       produceLine(kWheat, 123456, -200, "6")};
            d.lines[0].price = 110;
            d.lines[1].price = 52000;
            rrDocument(d);
            RrDocument k = correcting(d, dayNumber(2009, 6, 30));
            k.lines[1].qty = 100000;
            rrCorrection(d, k, 1, Pays::NoAccount, "Ponowne ważenie partii pszenicy");
            k = correcting(d, dayNumber(2009, 7, 1));
            k.lines[0].qty = 60000000;
            rrCorrection(d, k, 0, Pays::Contractor, "Doliczenie dostawy mleka z 29 czerwca");
        }
        {  // Priced gross: a discount granted, then a parcel number alone changed.
            RrDocument d;
            d.farmer = 3;
            d.day = workingDay(from, to);
            d.gross = true;
            d.lines = {produceLine(kPigs, 4563000, 0), produceLine(kPotatoes, 12000000, 0)};
            d.lines[0].price = 660;
            d.lines[1].price = 101;
            d.lines[0].parcel = "PAK/2026/0301";
            rrDocument(d);
            RrDocument k = correcting(d, later(d.day));
            k.lines[1].discount = -300;
            rrCorrection(d, k, 1, Pays::CompanyAccount, "Rabat za jakość ziemniaków");
            k = correcting(d, later(d.day));
            k.lines[0].parcel = "PAK/2026/0311";
            rrCorrection(d, k, 0, Pays::Contractor, "Błędny numer paczki");
        }
        {  // Like positions merged: a quantity lowered, then both merged lines' price raised.
            RrDocument d;
            d.farmer = 4;
            d.day = workingDay(from, to);
            d.merge = true;
            d.lines = {produceLine(kPotatoes, 5000000, 0), produceLine(kPotatoes, 5000000, 0),
                       produceLine(kMilk, 8000000, 0)};
            d.lines[0].parcel = d.lines[1].parcel = "PAK/2026/0401";
            rrDocument(d);
            RrDocument k = correcting(d, later(d.day));
            k.lines[2].qty = 7000000;
            rrCorrection(d, k, 2, Pays::CompanyAccount, "Mleko - ubytek przy odbiorze");
            k = correcting(d, later(d.day));
            k.lines[0].price += 5;
            k.lines[1].price = k.lines[0].price;
            rrCorrection(d, k, 0, Pays::Contractor, "Podwyżka ceny ziemniaków");
        }
        {  // One fund, packaging: more apples on no account of the document's, then none.
            RrDocument d;
            d.farmer = 2;
            d.day = workingDay(from, to);
            d.farmerAccount = false;
            d.lines = {produceLine(kApples, 8500000, -500), packagingLine(kCrate, 10, 4)};
            rrDocument(d);
            RrDocument k = correcting(d, later(d.day));
            k.lines[0].qty = 9000000;
            rrCorrection(d, k, 0, Pays::Contractor, "Doważenie jabłek");
            k = correcting(d, later(d.day));
            k.lines[0].qty = 0;
            rrCorrection(d, k, 0, Pays::CompanyAccount, "Zwrot całej partii jabłek");
        }
    }

    // Ten WNT corrections in five chains of two, and a receipt's correction, in November
    // 2026.
    void wntChains() {
        const int from = dayNumber(2026, 11, 2);
        const int to = dayNumber(2026, 11, 13);
        const auto chain = [&](WntDocument d, auto first, Pays pays, auto second) {
            wntDocument(d);
            WntDocument k = correcting(d, later(d.day));
            first(k);
            wntCorrection(d, k, "FZk", pays, "Korekta wg noty dostawcy");
            k = correcting(d, later(d.day));
            second(k);
            wntCorrection(d, k, "FZk", Pays::Contractor, "Korekta ceny wg faktury dostawcy");
        };
        {  // In euro with costs: a quantity lowered and the transport dearer, then a price.
            WntDocument d;
            d.supplier = 0;
            d.day = workingDay(from, to);
            d.rate = 4.2315;
            d.lines = {wntLine(0, 10000, -500), wntLine(2, 30000, 0)};
            d.costs = {{"Transport", 10000, 12000, "23", 23, false},
                       {"Ubezpieczenie ładunku", 10000, 3500, "23", 23, true}};
            chain(
                d,
                [](WntDocument& k) {
                    k.lines[1].qty = 20000;
                    k.costs[0].price = 15500;
                },
                Pays::CompanyAccount, [](WntDocument& k) { k.lines[0].price += 2000; });
        }
        {  // Costs stated in złoty: a discount, then more of the seed.
            WntDocument d;
            d.supplier = 1;
            d.day = workingDay(from, to);
            d.rate = 4.2287;
            d.lines = {wntLine(1, 240000, -300), wntLine(4, 12345678, 0)};
            d.costs = {{"Transport krajowy", 10000, 45000, "23", 23, false}};
            d.costsInPln = true;
            chain(
                d, [](WntDocument& k) { k.lines[0].discount = -500; }, Pays::NoAccount,
                [](WntDocument& k) { k.lines[1].qty = 15000000; });
        }
        {  // In złoty, priced gross: a price lowered, then a position withdrawn.
            WntDocument d;
            d.supplier = 2;
            d.day = workingDay(from, to);
            d.euro = false;
            d.gross = true;
            d.lines = {wntLine(0, 10000, 0), wntLine(1, 50000, 0)};
            d.lines[0].price = 1549900;
            d.lines[1].price = 223000;
            chain(
                d, [](WntDocument& k) { k.lines[0].price = 1499900; }, Pays::CompanyAccount,
                [](WntDocument& k) { k.lines[1].qty = 0; });
        }
        {  // Like positions merged: one withdrawn, then the merged ones doubled.
            WntDocument d;
            d.supplier = 1;
            d.day = workingDay(from, to);
            d.rate = 4.2199;
            d.merge = true;
            d.lines = {wntLine(3, 2080000, 0), wntLine(3, 2080000, 0), wntLine(2, 10000, 0)};
            chain(
                d, [](WntDocument& k) { k.lines[2].qty = 0; }, Pays::CompanyAccount,
                [](WntDocument& k) { k.lines[0].qty = k.lines[1].qty = 4160000; });
        }
        {  // The cash method.
            WntDocument d;
            d.supplier = 0;
            d.day = workingDay(from, to);
            d.rate = 4.2410;
            d.cashMethod = true;
            d.lines = {wntLine(2, 20000, 0), wntLine(4, 5000000, -150)};
            chain(
                d, [](WntDocument& k) { k.lines[1].qty = 3000000; }, Pays::NoAccount,
                [](WntDocument& k) { k.lines[0].price += 1000; });
        }
        {  // A receipt for fertiliser, one tonne of two taken back by a PRk.
            WntDocument d;
            d.signature = "PR";
            d.sale = true;
            d.party = farmers_.front().id;
            d.day = workingDay(from, to);
            d.euro = false;
            d.lines = {wntLine(1, 20000, 0)};
            d.lines[0].price = 185000;
            wntDocument(d);
            WntDocument k = correcting(d, later(d.day));
            k.lines[0].qty = 10000;
            wntCorrection(d, k, "PRk", Pays::NoAccount, "Zwrot towaru do paragonu");
        }
    }

    // The 2,000-position invoices corrected twice each: every seventh quantity lowered by a
    // tenth, then every eleventh price raised by a hundredth.
    void benchmarkChains() {
        const auto lower = [](std::vector<Line>& lines) {
            for (std::size_t i = 0; i < lines.size(); i += 7) {
                lines[i].qty -= lines[i].qty / 10;
            }
        };
        const auto raise = [](std::vector<Line>& lines) {
            for (std::size_t i = 3; i < lines.size(); i += 11) {
                lines[i].price += std::max<Grosze>(1, lines[i].price / 100);
            }
        };
        RrDocument& rr = benchmarkRr_;
        RrDocument k = correcting(rr, rr.day + 2);
        lower(k.lines);
        rrCorrection(rr, k, 0, Pays::CompanyAccount, "Korekta ilości po ważeniu");
        k = correcting(rr, rr.day + 6);
        raise(k.lines);
        rrCorrection(rr, k, 3, Pays::Contractor, "Korekta cen wg cennika skupu");
        WntDocument& wnt = benchmarkWnt_;
        WntDocument w = correcting(wnt, wnt.day + 2);
        lower(w.lines);
        wntCorrection(wnt, w, "FZk", Pays::CompanyAccount, "Korekta ilości wg dostawy");
        w = correcting(wnt, wnt.day + 6);
        raise(w.lines);
        wntCorrection(wnt, w, "FZk", Pays::Contractor, "Korekta cen wg faktury dostawcy");
    }

    // One VAT-RR and one WNT invoice of 2,000 positions each, alone in October 2026.
    void benchmarkDocuments() {
        const int day = dayNumber(2026, 10, 14);
        RrDocument& rr = benchmarkRr_;
        rr.farmer = 0;
        rr.day = day;
        rr.classifiers = true;
        while (rr.lines.size() < kBenchmarkPositions) {
            rr.lines.push_back(randomLine());
        }
        rrDocument(rr);
        WntDocument& wnt = benchmarkWnt_;
        wnt.supplier = 0;
        wnt.day = day;
        wnt.rate = 4.2563;
        while (wnt.lines.size() < kBenchmarkPositions) {
            wnt.lines.push_back(randomWntLine());
        }
        wnt.costs = {{"Transport", 10000, 95000, "23", 23, false}};
        wntDocument(wnt);
    }

    // A farmer of the list's cases: his full name as given (blank or long), no tax number, an
    // identity document, a bank account or none.
    void listFarmer(const std::string& name, const std::string& fullName, bool withAccount) {
        const long long id = run_.newId();
        const std::string number = pesel();
        const char series = static_cast<char>('A' + random_.between(0, 25));
        const std::string identity =
            std::string(1, series) + "BC " + n(random_.between(100000, 999999));
        exec(
            "insert into KONTRAHENT (ID_KONTRAHENTA, ID_FIRMY, NAZWA, NAZWA_PELNA, NIP, "
            "SYM_KRAJU, KOD_POCZTOWY, MIEJSCOWOSC, ULICA_LOKAL, ADRES_EMAIL, DOSTAWCA, "
            "ODBIORCA, PLATNIK_VAT, KONTRAHENTUE, BLOKOWANIE, ZABLOKOWANY, FLAGA_STANU, "
            "POKAZUJ_OSTRZEZENIE, ID_GRUPY, KOD_KONTRAHENTA, RAKS_KOD_KONTRAHENTA, "
            "FORMA_PLATNOSCI, TERMIN_NALEZNOSCI, TERMIN_ZOBOWIAZAN, PESEL, DOKUMENT_TOZSAMOSCI, "
            "NR_DOKUMENTU_TOZSAMOSCI, DOKUMENT_WYDANY_PRZEZ) values (" +
            n(id) + ", " + n(company_.id) + ", " + q(name) + ", " + q(fullName) +
            ", '', 'PL', '11-040', 'Dobre Miasto', " + q("Kosyszyce " + n(random_.between(1, 40))) +
            ", '', 1, 0, 0, 0, 0, 0, 0, 0, 0, " +
            n(4900 + static_cast<long long>(farmers_.size()) + 1) + ", " + q("K" + n(id)) +
            ", 'przelew', 14, 14, " + number + ", 'Dowód osobisty', " + q(identity) +
            ", 'Burmistrz Dobrego Miasta')");
        const long long acc = withAccount ? account(id, "PLN", "81170002", 4) : 0;
        if (acc != 0) {
            exec("update KONTRAHENT set ID_RACHUNKU = " + n(acc) +
                 " where ID_KONTRAHENTA = " + n(id));
        }
        farmers_.push_back({id, acc, name});
    }

    // What the list of VAT-RR invoices must find besides the invoices above: a farmer without a
    // full name and one whose full name runs to 120 characters, each with an invoice of
    // September 2026; invoices of September 2026 in the registration modes 1, 4 and 10, which
    // the list leaves out; and, for a list over a year, two invoices a scale from January to
    // September 2026 (October is the benchmark invoice's alone, November the cases' above, and
    // December the invoice printouts').
    void listCases() {
        const int farmers = static_cast<int>(farmers_.size());
        listFarmer("Kazimierz Nowak", "", false);
        listFarmer("Władysław Brzęczyszczykiewicz", kLongFarmerName, true);
        std::vector<std::pair<RrDocument, int>> docs;  // with the registration mode
        const int from = dayNumber(2026, 9, 1);
        const int to = dayNumber(2026, 9, 30);
        for (const int farmer : {farmers, farmers + 1}) {
            RrDocument d;
            d.farmer = farmer;
            d.day = workingDay(from, to);
            d.farmerAccount = farmer == farmers + 1;
            d.lines = {produceLine(kMilk, random_.between(500, 3000) * 10000, 0),
                       produceLine(kApples, random_.between(100, 900) * 10000, 0)};
            docs.emplace_back(d, 0);
        }
        for (const int mode : {1, 4, 10}) {
            RrDocument d;
            d.farmer = static_cast<int>(random_.between(0, farmers - 1));
            d.day = workingDay(from, to);
            d.lines = {produceLine(kMilk, random_.between(500, 3000) * 10000, 0), randomLine()};
            d.remarks = "Tryb rejestracji " + n(mode) + ".";
            docs.emplace_back(d, mode);
        }
        const long long count = 2LL * run_.options.scale;
        for (long long i = 0; i < count; ++i) {
            RrDocument d;
            d.farmer = static_cast<int>(random_.between(0, farmers + 1));
            d.farmerAccount = d.farmer != farmers;
            d.day = workingDay(dayNumber(2026, 1, 2), dayNumber(2026, 9, 30));
            d.gross = random_.chance(0.3);
            const int lines = static_cast<int>(random_.between(1, 4));
            for (int k = 0; k < lines; ++k) {
                d.lines.push_back(randomLine());
            }
            docs.emplace_back(d, 0);
        }
        std::stable_sort(docs.begin(), docs.end(),
                         [](const auto& a, const auto& b) { return a.first.day < b.first.day; });
        for (auto& [d, mode] : docs) {
            rrDocument(d);
            if (mode != 0) {
                exec("update DOKUMENT_HANDLOWY set TRYBREJESTRACJI = " + n(mode) +
                     " where ID_DOKUMENTU_HANDLOWEGO = " + n(d.id));
            }
        }
    }

    struct FarmerRow {
        long long id;
        long long account;
        std::string receiver;  // who received the payment (ODEBRAL)
    };

    RrDocument benchmarkRr_;
    WntDocument benchmarkWnt_;

    Run& run_;
    Random random_;
    Company& company_;
    BulkInsert positions_;
    BulkInsert vat_;
    BulkInsert serials_;
    BulkInsert values_;
    std::vector<long long> fundIds_;
    std::vector<long long> produceIds_;
    std::vector<long long> wntIds_;
    std::vector<FarmerRow> farmers_;
    std::vector<long long> suppliers_;
    long long group_ = 0;
};

}  // namespace

void generateFarmerEuCases(Run& run) {
    FarmerEuCases(run).write();
}

}  // namespace qv::db::demo
