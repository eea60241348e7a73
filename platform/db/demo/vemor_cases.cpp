// What the Vemor exchange files and the factoring export must find in the first company in
// March 2025: documents of every type the document export tells apart (FV, FZ, FVk, FZk, PR,
// PRk, RZ, FR, FUE with each pair of the intra-EU confirmation and tri-party flags, FZUE,
// FW), VAT rows at the historic rates "22", "7", "3", "12", both "5" and "6" on one document,
// "0", "ZW" and "NP"; documents in EUR and USD above and below zero, złoty documents with the
// currency symbol blank and "PLN", the cash-method flag on some, one document held open for
// editing (SEMAFOR); contractors from Germany and the United States, one without a country
// or a street whose full name holds a line break and a tab, a bakery with a full name longer
// than a Vemor line takes, and a farm at "Polna 3", "00-950" Warszawa. And a variant of
// report 25 and the factoring delivery numbers of 2025 and 2026 (kinds 101 and 102).
//
// This runs after everything else with a random stream of its own and new ids only, so that
// the rest of the database stays as the same seed made it before.

#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "platform/db/demo/calendar.h"
#include "platform/db/demo/case_rows.h"
#include "platform/db/demo/generator_parts.h"
#include "platform/db/demo/random.h"
#include "platform/db/demo/sql_literals.h"

namespace qv::db::demo {
namespace {

constexpr std::uint64_t kVemorStream = 0x56656d6f72666b74ULL;

using sql_literals::m;
using sql_literals::n;
using sql_literals::q;

struct Contractor {
    const char* shortName;
    std::string fullName;
    const char* country;  // nullptr: none
    const char* postcode;
    const char* town;
    const char* street;  // nullptr: none
    std::string nip;
};

// A VAT row in the document's currency, in its smallest units.
struct Rate {
    const char* code;
    Grosze net;
    Grosze vat;
};

struct Document {
    const char* signature;
    const char* kind;  // "s" sale, "z" purchase
    long long party;
    int day;
    std::vector<Rate> rates;
    int correction = 0;
    int mp = 0;
    int confirmedEu = 1;
    int triParty = 0;
    const char* currency = "PLN";  // "" a złoty document with a blank symbol
    double rate = 1.0;             // złoty for one unit of the currency
    bool held = false;             // open for editing by another user
};

class VemorCases {
  public:
    explicit VemorCases(Run& run)
        : run_(run), random_(run.options.seed ^ kVemorStream), company_(run.companies.front()) {}

    void write() {
        types();
        rates();
        const long long mueller = contractor({"Müller Handel", "Müller Handel GmbH", "DE", "10115",
                                              "Berlin", "Hauptstraße 5", "DE811907980"});
        const long long schmidt =
            contractor({"Schmidt Logistik", "Schmidt Logistik GmbH & Co. KG", "DE", "20095",
                        "Hamburg", "Mönckebergstraße 7", "DE118716273"});
        const long long atlantic = contractor({"Atlantic Trading", "Atlantic Trading Inc.", "US",
                                               "10001", "New York", "5th Avenue 350", ""});
        const long long slusarz =
            contractor({"Zakład Ślusarski", "Zakład Ślusarski\r\nJan Kowal\tspółka cywilna",
                        nullptr, "90-001", "Łódź", nullptr, makeNip(random_)});
        const long long bakery =
            contractor({"Piekarnia Złoty Kłos",
                        "Piekarnia Złoty Kłos spółka z ograniczoną odpowiedzialnością "
                        "spółka komandytowa w Łodzi",
                        "PL", "90-105", "Łódź", "Piotrkowska 120", makeNip(random_)});
        const long long farm = contractor({"Gospodarstwo Polna", "Gospodarstwo Rolne Polna", "PL",
                                           "00-950", "Warszawa", "Polna 3", makeNip(random_)});
        const long long retail = company_.retailCustomer;
        const auto day = [](int d) { return dayNumber(2025, 3, d); };

        document({"FV", "s", slusarz, day(3), {{"5", 10000, 500}, {"6", 20000, 1200}}, 0, 1});
        document({"FV",
                  "s",
                  farm,
                  day(4),
                  {{"22", 100000, 22000},
                   {"7", 30000, 2100},
                   {"3", 10000, 300},
                   {"0", 5000, 0},
                   {"ZW", 4000, 0},
                   {"NP", 3000, 0}},
                  0,
                  0,
                  1,
                  0,
                  ""});
        document({"FZ", "z", bakery, day(5), {{"12", 50000, 6000}, {"22", 10000, 2200}}});
        document({"FVk", "s", farm, day(6), {{"22", -10000, -2200}}, 1});
        document({"FZk", "z", bakery, day(7), {{"12", -5000, -600}}, 1});
        document({"PR", "s", retail, day(10), {{"22", 1000, 220}}});
        document({"PRk", "s", retail, day(11), {{"22", -500, -110}}, 1});
        document({"RZ", "s", farm, day(12), {{"ZW", 8000, 0}}, 0, 1});
        document({"FR", "z", farm, day(13), {{"7", 20000, 1400}}});
        const int euDays[] = {14, 17, 18, 19};
        int next = 0;
        for (const auto& [confirmed, triParty] : {std::pair{0, 0}, {0, 1}, {1, 0}, {1, 1}}) {
            document({"FUE",
                      "s",
                      confirmed == triParty ? mueller : schmidt,
                      day(euDays[next]),
                      {{"0", 100000 + 25000 * next, 0}},
                      0,
                      0,
                      confirmed,
                      triParty,
                      "EUR",
                      4.2875});
            ++next;
        }
        document({"FZUE", "z", schmidt, day(20), {{"22", 40000, 8800}}});
        document({"FW", "s", atlantic, day(21), {{"0", 250000, 0}}, 0, 0, 1, 0, "USD", 3.9412});
        document({"FVk", "s", atlantic, day(24), {{"0", -30000, 0}}, 1, 0, 1, 0, "USD", 3.9412});
        document({"FVk", "s", mueller, day(25), {{"0", -15000, 0}}, 1, 0, 1, 0, "EUR", 4.2875});
        document({"FV", "s", farm, day(26), {{"22", 20000, 4400}}, 0, 0, 1, 0, "PLN", 1.0, true});
        variant();
        numbering();
    }

  private:
    void exec(const std::string& sql) { run_.db.executeNative(sql); }

    long long number(const std::string& sql) { return firstNumber(run_, sql); }

    // The types the document export names that the rest of the demo does not have.
    void types() {
        struct Type {
            const char* signature;
            const char* name;
            const char* kind;
            int correction;
        };
        for (const Type& t : {Type{"RZ", "Rachunek", "s", 0}, Type{"FR", "Faktura VAT RR", "z", 0},
                              Type{"PRk", "Korekta paragonu", "ks", 1}}) {
            if (company_.tradeTypes.count(t.signature) != 0) {
                continue;
            }
            const long long id = number("select max(ID_TYPU) from TYP_DOKUMENTU_HANDLOWEGO") + 1;
            exec(
                "insert into TYP_DOKUMENTU_HANDLOWEGO (ID_TYPU, ID_FIRMY, SYGNATURA, NAZWA, "
                "TYP_DOKUMENTU, DOK_KOREKTY) values (" +
                n(id) + ", " + n(company_.id) + ", " + q(t.signature) + ", " + q(t.name) + ", " +
                q(t.kind) + ", " + n(t.correction) + ")");
            company_.tradeTypes[t.signature] = id;
        }
    }

    // The historic rates the documents carry besides "22" and "7", kept inactive.
    void rates() {
        for (const auto& [code, rate, name] : {std::tuple{"12", 12, "stawka 12% (do 2000)"},
                                               {"6", 6, "stawka 6% (do 2000)"},
                                               {"3", 3, "stawka ryczałtowa 3% (do 2010)"}}) {
            exec("insert into STAWKA_VAT (KOD_VAT, STAWKA, NAZWA, AKTYWNY) select " + q(code) +
                 ", " + n(rate) + ", " + q(name) +
                 ", 0 where not exists (select 1 from "
                 "STAWKA_VAT where KOD_VAT = " +
                 q(code) + ")");
        }
    }

    static std::string orNull(const char* text) { return text == nullptr ? "null" : q(text); }

    long long contractor(const Contractor& c) {
        const long long id = run_.newId();
        exec(
            "insert into KONTRAHENT (ID_KONTRAHENTA, ID_FIRMY, NAZWA, NAZWA_PELNA, NIP, "
            "SYM_KRAJU, KOD_POCZTOWY, MIEJSCOWOSC, ULICA_LOKAL, DOSTAWCA, ODBIORCA, PLATNIK_VAT, "
            "KONTRAHENTUE, BLOKOWANIE, ZABLOKOWANY, FLAGA_STANU, POKAZUJ_OSTRZEZENIE, "
            "ID_HANDLOWCA, KOD_KONTRAHENTA, RAKS_KOD_KONTRAHENTA, FORMA_PLATNOSCI, "
            "TERMIN_NALEZNOSCI, TERMIN_ZOBOWIAZAN) values (" +
            n(id) + ", " + n(company_.id) + ", " + q(c.shortName) + ", " + q(c.fullName) + ", " +
            q(c.nip) + ", " + orNull(c.country) + ", " + q(c.postcode) + ", " + q(c.town) + ", " +
            orNull(c.street) + ", 1, 1, 1, " +
            (c.country != nullptr && std::string(c.country) == "DE" ? "1" : "0") +
            ", 0, 0, 0, 0, 2, " + n(id) + ", " + q("K" + n(id)) + ", 'przelew', 30, 30)");
        return id;
    }

    static Grosze inZloty(Grosze amount, double rate) {
        const double value = static_cast<double>(amount) * rate;
        return static_cast<Grosze>(value < 0 ? value - 0.5 : value + 0.5);
    }

    void document(const Document& d) {
        const long long id = run_.newId();
        const bool foreign = std::string(d.currency) != "PLN" && std::string(d.currency) != "";
        Grosze net = 0, vat = 0, netWal = 0, vatWal = 0;
        for (const Rate& r : d.rates) {
            netWal += r.net;
            vatWal += r.vat;
            net += foreign ? inZloty(r.net, d.rate) : r.net;
            vat += foreign ? inZloty(r.vat, d.rate) : r.vat;
        }
        const bool sale = d.kind[0] == 's';
        const std::string number = run_.documentNumber(company_.id, d.signature, d.day);
        exec(
            "insert into DOKUMENT_HANDLOWY (ID_DOKUMENTU_HANDLOWEGO, ID_FIRMY, ID_MAGAZYNU, "
            "ID_TYPU, TYP_DOKUMENTU, DOK_HANDLOWY, DOK_KOREKTY, NUMER, MIEJSCE, "
            "DATA_WYSTAWIENIA, DATA_SPRZEDAZY, DATA_WPLYWU, TERMIN_PLAT, FORMA_PLATNOSCI, "
            "ID_KONTRAHENTA, TYP_PLATNIKA, ID_PLATNIKA, ID_UZYTKOWNIKA, BRUTTO_NETTO, "
            "WARTOSC_NETTO, WARTOSC_BRUTTO, WARTOSC_NETTO_WAL, WARTOSC_BRUTTO_WAL, ZAPLACONO, "
            "ZAPLACONO_WAL, SYM_WAL, KURS_WAL, DATA_KURSU, DOK_WAL, RODZAJ_PLAT, MP, "
            "TROJSTRONNY_UE, POTWIERDZONY_UE, TRYBREJESTRACJI, DOK_ZABLOKOWANY, SEMAFOR, "
            "ROZLICZONY, DOK_ZAKSIEGOWANY, OBLICZANIE_WG_CEN) values (" +
            n(id) + ", " + n(company_.id) + ", " + n(company_.warehouses.front()) + ", " +
            n(company_.tradeTypes.at(d.signature)) + ", " + q(d.kind) + ", 1, " +
            (d.correction == 1 ? "1" : "null") + ", " + q(number) + ", " + q(company_.city) + ", " +
            n(d.day) + ", " + n(d.day - 1) + ", " + n(d.day) + ", " + n(d.day + 21) +
            ", 'przelew', " + n(d.party) + ", 'k', " + n(d.party) + ", 2, 'Netto', " + m(net) +
            ", " + m(net + vat) + ", " + m(netWal) + ", " + m(netWal + vatWal) + ", 0, 0, " +
            q(d.currency) + ", " + std::to_string(d.rate) + ", " + n(d.day - 1) + ", " +
            (foreign ? "1" : "0") + ", " + (sale ? "1" : "-1") + ", " + n(d.mp) + ", " +
            n(d.triParty) + ", " + n(d.confirmedEu) + ", 0, 0, " + (d.held ? "3" : "null") +
            ", 0, 0, 'N')");
        const long long moved = warehouseDocument(run_, company_, sale ? "WZ" : "PZ", id, d.party,
                                                  net, net + vat, d.day);
        const Article& article = company_.goods.front();
        int lp = 0;
        for (const Rate& r : d.rates) {
            const Grosze rowNet = foreign ? inZloty(r.net, d.rate) : r.net;
            const Grosze rowVat = foreign ? inZloty(r.vat, d.rate) : r.vat;
            exec(
                "insert into INTER_DOKH_VAT (ID_DOKUMENTU_HANDLOWEGO, KOD_VAT, NETTO, VAT, "
                "NETTO_WAL, VAT_WAL) values (" +
                n(id) + ", " + q(r.code) + ", " + m(rowNet) + ", " + m(rowVat) + ", " + m(r.net) +
                ", " + m(r.vat) + ")");
            const Grosze price = rowNet < 0 ? -rowNet : rowNet;
            const Grosze priceWal = r.net < 0 ? -r.net : r.net;
            exec(
                "insert into POZYCJA_DOKUMENTU_MAGAZYNOWEGO (ID_POZ_DOK_MAG, ID_DOK_MAGAZYNOWEGO, "
                "ID_DOK_HANDLOWEGO, ID_MAGAZYNU, ID_ARTYKULU, LP, ILOSC, KOD_VAT, CENA_NETTO, "
                "CENA_BRUTTO, CENA_NETTO_WAL, WARTOSC_NETTO, WARTOSC_BRUTTO, WARTOSC_NETTO_WAL, "
                "RABAT, RODZAJ_ARTYKULU, RODZAJ_POZYCJI) values (" +
                n(run_.newId()) + ", " + n(moved) + ", " + n(id) + ", " +
                n(company_.warehouses.front()) + ", " + n(article.id) + ", " + n(++lp) + ", " +
                (rowNet < 0 ? "-1" : "1") + ", " + q(r.code) + ", " + m(price) + ", " +
                m(price + (rowVat < 0 ? -rowVat : rowVat)) + ", " + m(priceWal) + ", " + m(rowNet) +
                ", " + m(rowNet + rowVat) + ", " + m(r.net) + ", 0, 'T', " + q(sale ? "R" : "P") +
                ")");
        }
    }

    // Report 25 over every contractor and warehouse, corrections included, both sides.
    void variant() {
        const std::vector<std::pair<const char*, const char*>> keys = {
            {"ZapytajOKontrahenta", "0"}, {"ZapytajOGrupe", "0"}, {"Dostawca", "0"},
            {"IdKontrahenta", "0"},       {"IdGrupy", "0"},       {"Magazyny", "1"},
            {"ZapytajOMagazyn", "0"},     {"IdMagazynu", "0"},    {"KOREKTY", "0"},
            {"RodzajDokumentu", "0"},
        };
        writeVariant(run_, 25, "Rejestr dla Vemora", keys);
    }

    // The last factoring deliveries: positive (101) and negative (102), of 2025 and 2026.
    void numbering() {
        for (const auto& [kind, year, last] :
             {std::tuple{101, 2025, 6}, {102, 2025, 2}, {101, 2026, 11}, {102, 2026, 5}}) {
            exec("insert into NUMERACJA (ID_NUMERACJI, ID_FIRMY, ID_TYPU, ROK, NUMER) values (" +
                 n(run_.newId()) + ", " + n(company_.id) + ", " + n(kind) + ", " + n(year) + ", " +
                 n(last) + ")");
        }
    }

    Run& run_;
    Random random_;
    Company& company_;
};

}  // namespace

void generateVemorCases(Run& run) {
    VemorCases(run).write();
}

}  // namespace qv::db::demo
