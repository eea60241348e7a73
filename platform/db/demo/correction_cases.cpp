// The corrections the correcting invoice printout must show, in the first company in
// December 2026:
// - an FV invoice of three net positions with a first correction lowering one quantity
//   (negative value) and a second correction of the first raising one price (positive value);
// - an FV invoice with a return of goods: the correction takes two pieces back as a receipt
//   position ('P', positive quantity, negative values), the buyer holds an account of his own
//   (KONTRAHENT.ID_RACHUNKU) and the correction names none, so it prints the buyer's account;
// - a receipt corrected by a "PRk" (the type is added), one piece returned;
// - corrections of an FW invoice in euro and of an FUE invoice to an EU buyer;
// - a correction of the final invoice of an advance chain, and a correction of an advance
//   invoice with its advance VAT rows (INTER_DOKH_VAT_FZAL) and the KW that pays the buyer back;
// - a grouped invoice (GRUPOWANIE 1, two equal positions) and its correction.
// Each correction has its warehouse correction (WZk) linked to it and to the corrected issue.
//
// An invoice names itself as its corrected and original document (ID_DOK_KORYGOWANEGO,
// ID_DOK_ORYGINALNEGO) and each position itself as its original and corrected position; a
// correction names the document it corrects and the original invoice, holds every position
// as it stands after the correction, and its values and VAT rows (rates that change only) are
// the differences against the corrected document. A correction the buyer pays names the
// company account; one that pays him back names none, so the buyer's own account prints.
//
// This runs after everything else with a random stream of its own and new ids only, so that
// the rest of the database stays as the same seed made it before.

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "platform/db/demo/calendar.h"
#include "platform/db/demo/generator_parts.h"
#include "platform/db/result_channel.h"

namespace qv::db::demo {
namespace {

constexpr std::uint64_t kCorrectionStream = 0x4B6F72656B7461ULL;

std::string n(long long value) {
    return std::to_string(value);
}
std::string amountText(Grosze value) {
    char text[40];
    std::snprintf(text, sizeof text, "%.2f", money(value));
    return text;
}
Grosze roundToGrosz(double value) {
    return static_cast<Grosze>(std::llround(value));
}

struct Line {
    long long id = 0;
    long long artykul = 0;
    std::string jednostka;
    std::string kodVat;
    int stawka = 0;
    char rodzajArtykulu = 'T';
    char rodzaj = 'R';     // 'R' issued, 'P' taken back
    long long iloscMilli;  // in pieces
    Grosze cena = 0;       // net per unit, in the document's currency
    int rabat = 0;         // signed percent
    long long oryginalna = 0;
    long long korygowana = 0;

    // The price in the currency of a rate: the document's own (1) or złoty.
    Grosze cenaPo(double kurs) const { return kurs == 1.0 ? cena : roundToGrosz(cena * kurs); }
    // The value: the price after the discount, to the grosz, times the quantity; taken back
    // negative.
    Grosze netto(double kurs = 1.0) const {
        const Grosze jednostkowa = roundToGrosz(cenaPo(kurs) * (100.0 + rabat) / 100.0);
        const Grosze net = roundToGrosz(static_cast<double>(jednostkowa) *
                                        static_cast<double>(iloscMilli) / 1000.0);
        return rodzaj == 'P' ? -net : net;
    }
    Grosze brutto(double kurs = 1.0) const {
        return netto(kurs) + roundToGrosz(static_cast<double>(netto(kurs)) * stawka / 100.0);
    }
};

struct Document {
    long long id = 0;
    long long magazynowy = 0;
    long long oryginal = 0;
    std::string sygnatura = "FV";
    long long kontrahent = 0;
    int dzien = 0;
    std::string waluta = "PLN";
    double kurs = 1.0;
    bool krajowyWWalucie = false;
    bool grupowanie = false;
    std::string cennik = "Netto";
    long long zaliczka = 0;  // ID_FZAL_ORG
    int tryb = 0;            // TRYBREJESTRACJI
    std::vector<Line> pozycje;
};

// The net sums of a document's rates in its currency and in złoty.
struct RateTotals {
    Grosze netto = 0;
    Grosze nettoZl = 0;
    int stawka = 0;
};

std::map<std::string, RateTotals> totalsByRate(const Document& d) {
    std::map<std::string, RateTotals> out;
    for (const Line& p : d.pozycje) {
        RateTotals& s = out[p.kodVat];
        s.netto += p.netto();
        s.nettoZl += p.netto(d.kurs);
        s.stawka = p.stawka;
    }
    return out;
}

Grosze rateVat(Grosze netto, int stawka) {
    return roundToGrosz(static_cast<double>(netto) * stawka / 100.0);
}

// A working day on or after the day.
int workingDay(int dzien) {
    while (weekday(dzien) >= 5) {
        ++dzien;
    }
    return dzien;
}

class CorrectionCases {
  public:
    explicit CorrectionCases(Run& run)
        : run_(run),
          random_(run.options.seed ^ kCorrectionStream),
          company_(run.companies.front()) {}

    void write() {
        const int dzien = dayNumber(2026, 12, 7) + static_cast<int>(random_.between(0, 2));
        const auto po = [dzien](int dni) { return workingDay(dzien + dni); };
        const long long typPRk = newType("PRk", "Korekta paragonu");
        const std::vector<const Article*> towary = artykuly(3);

        // First and second correction of a three-position invoice.
        Document fv = invoice("FV", customer(0), dzien, towary, {10000, 10000, 4000});
        Document k1 =
            correct(fv, fv, "FVk", po(2), [](Document& d) { d.pozycje[1].iloscMilli -= 3000; });
        correct(k1, fv, "FVk", po(5),
                [](Document& d) { d.pozycje[2].cena = d.pozycje[2].cena * 11 / 10; });

        // Goods returned: a receipt position, the buyer's own account.
        const long long kupujacy = customerWithAccount();
        Document zwrot = invoice("FV", kupujacy, dzien, {towary[0], towary[1]}, {5000, 2000});
        correct(zwrot, zwrot, "FVk", po(3), [](Document& d) {
            Line p = d.pozycje[0];
            p.rodzaj = 'P';
            p.iloscMilli = 2000;
            d.pozycje.push_back(p);
        });

        // A receipt and its PRk.
        Document pr = invoice("PR", company_.retailCustomer, dzien, {towary[2]}, {3000}, "Brutto");
        correct(
            pr, pr, "PRk", po(1),
            [](Document& d) {
                Line p = d.pozycje[0];
                p.rodzaj = 'P';
                p.iloscMilli = 1000;
                d.pozycje.push_back(p);
            },
            typPRk);

        // Currency invoices: FW in euro and FUE to an EU buyer.
        Document fw = invoice("FW", customer(1), dzien, {towary[0], towary[2]}, {6000, 2000},
                              "Netto", "EUR", 4.2510);
        correct(fw, fw, "FVk", po(4), [](Document& d) { d.pozycje[0].iloscMilli -= 1000; });
        Document fue =
            invoice("FUE", euCustomer(), dzien, {towary[1]}, {8000}, "Netto", "EUR", 4.2510);
        correct(fue, fue, "FVk", po(4), [](Document& d) { d.pozycje[0].iloscMilli -= 2000; });

        // A grouped invoice: two equal positions print as one row.
        Document grupa = invoice("FV", customer(2), dzien, {towary[0], towary[0], towary[1]},
                                 {2000, 2000, 1000}, "Netto", "PLN", 1.0, true);
        correct(grupa, grupa, "FVk", po(2), [](Document& d) { d.pozycje[2].iloscMilli -= 500; });

        advanceCorrections(po(6));
    }

  private:
    long long newType(const std::string& sygnatura, const std::string& nazwa) {
        auto c = run_.db.run("select max(ID_TYPU) from TYP_DOKUMENTU_HANDLOWEGO");
        const long long id = c->next() ? std::stoll(c->text(0)) + 1 : 1;
        run_.db.executeNative(
            "insert into TYP_DOKUMENTU_HANDLOWEGO (ID_TYPU, ID_FIRMY, SYGNATURA, "
            "NAZWA, TYP_DOKUMENTU, DOK_KOREKTY) values (" +
            n(id) + "," + n(company_.id) + "," + db::sqlText(sygnatura) + "," + db::sqlText(nazwa) +
            ",'ks',1)");
        company_.tradeTypes[sygnatura] = id;
        return id;
    }

    long long typeId(const std::string& sygnatura) {
        auto it = company_.tradeTypes.find(sygnatura);
        if (it != company_.tradeTypes.end()) {
            return it->second;
        }
        auto c = run_.db.run("select ID_TYPU from TYP_DOKUMENTU_HANDLOWEGO where ID_FIRMY=" +
                             n(company_.id) + " and SYGNATURA=" + db::sqlText(sygnatura));
        return c->next() ? std::stoll(c->text(0)) : 0;
    }

    std::vector<const Article*> artykuly(std::size_t ile) {
        std::vector<const Article*> out;
        for (const Article& a : company_.goods) {
            if (a.kind == 'T' && out.size() < ile &&
                (out.empty() || out.back()->vatCode != a.vatCode || out.size() == 2)) {
                out.push_back(&a);
            }
        }
        while (out.size() < ile) {
            out.push_back(&company_.goods.front());
        }
        return out;
    }

    long long customer(std::size_t k) { return company_.customers[k % company_.customers.size()]; }
    long long firstId(const std::string& sql, long long zapasowy) {
        auto c = run_.db.run(sql);
        return c->next() && !c->text(0).empty() ? std::stoll(c->text(0)) : zapasowy;
    }
    long long customerWithAccount() {
        return firstId(
            "select top 1 k.ID_KONTRAHENTA from KONTRAHENT k join RACHUNEK_KONTRAHENTA r on "
            "(r.ID_RACHUNKU=k.ID_RACHUNKU and r.ID_KONTRAHENTA=k.ID_KONTRAHENTA) where "
            "k.ID_FIRMY=" +
                n(company_.id) + " order by k.ID_KONTRAHENTA",
            customer(3));
    }
    long long euCustomer() {
        return firstId(
            "select top 1 ID_KONTRAHENTA from KONTRAHENT where ID_FIRMY=" + n(company_.id) +
                " and SYM_KRAJU<>'PL' and SYM_KRAJU<>'' order by ID_KONTRAHENTA",
            customer(4));
    }

    Document invoice(const std::string& sygnatura, long long kontrahent, int dzien,
                     const std::vector<const Article*>& towary,
                     const std::vector<long long>& ilosci, const std::string& cennik = "Netto",
                     const std::string& waluta = "PLN", double kurs = 1.0,
                     bool grupowanie = false) {
        Document d;
        d.id = run_.newId();
        d.oryginal = d.id;
        d.sygnatura = sygnatura;
        d.kontrahent = kontrahent;
        d.dzien = dzien;
        d.waluta = waluta;
        d.kurs = kurs;
        d.grupowanie = grupowanie;
        d.cennik = cennik;
        for (std::size_t i = 0; i < towary.size(); ++i) {
            const Article& a = *towary[i];
            Line p;
            p.id = run_.newId();
            p.artykul = a.id;
            p.jednostka = a.unit;
            p.kodVat = a.vatCode;
            p.stawka = a.vatRate;
            p.rodzajArtykulu = a.kind;
            p.iloscMilli = ilosci[i];
            p.cena = waluta == "PLN" ? a.netPrice : roundToGrosz(a.netPrice / kurs);
            p.rabat = i == 0 ? -5 : 0;
            p.oryginalna = p.id;
            p.korygowana = p.id;
            d.pozycje.push_back(p);
        }
        save(d, d, typeId(sygnatura), sygnatura == "PR" ? "PR" : sygnatura, false);
        return d;
    }

    template <class Change>
    Document correct(const Document& korygowany, const Document& oryginal,
                     const std::string& sygnatura, int dzien, Change change, long long idTypu = 0) {
        Document k = korygowany;
        k.id = run_.newId();
        k.oryginal = oryginal.id;
        k.dzien = dzien;
        for (Line& p : k.pozycje) {
            p.korygowana = p.id;
            p.id = 0;
        }
        change(k);
        for (Line& p : k.pozycje) {
            p.id = run_.newId();
        }
        save(k, korygowany, idTypu != 0 ? idTypu : typeId(sygnatura), sygnatura, true);
        return k;
    }

    // The document, its warehouse document, positions and VAT rows; a correction's values
    // are its differences against the corrected document.
    void save(Document& d, const Document& korygowany, long long idTypu,
              const std::string& sygnatura, bool jestKorekta) {
        // By rate: the net sums and the VAT of each sum, in the currency and in złoty; a
        // correction's are the change against the corrected document's stored positions.
        struct RateRow {
            Grosze netto = 0;
            Grosze vat = 0;
            Grosze nettoZl = 0;
            Grosze vatZl = 0;
        };
        std::map<std::string, RateRow> stawki;
        for (const auto& [kod, s] : totalsByRate(d)) {
            stawki[kod] = {s.netto, rateVat(s.netto, s.stawka), s.nettoZl,
                           rateVat(s.nettoZl, s.stawka)};
        }
        if (jestKorekta) {
            auto c = run_.db.run(
                "select p.KOD_VAT, sum(p.WARTOSC_NETTO_WAL), sum(p.WARTOSC_NETTO), "
                "max(isnull(s.STAWKA,0)) from POZYCJA_DOKUMENTU_MAGAZYNOWEGO p left join "
                "STAWKA_VAT s on (s.KOD_VAT=p.KOD_VAT) where p.ID_DOK_HANDLOWEGO=" +
                n(korygowany.id) + " group by p.KOD_VAT");
            while (c->next()) {
                const int stawka = static_cast<int>(std::stod(c->text(3)));
                const Grosze netto = roundToGrosz(std::stod(c->text(1)) * 100.0);
                const Grosze nettoZl = roundToGrosz(std::stod(c->text(2)) * 100.0);
                RateRow& w = stawki[c->text(0)];
                w.netto -= netto;
                w.vat -= rateVat(netto, stawka);
                w.nettoZl -= nettoZl;
                w.vatZl -= rateVat(nettoZl, stawka);
            }
        }
        RateRow razem;
        for (const auto& [kod, w] : stawki) {
            razem.netto += w.netto;
            razem.vat += w.vat;
            razem.nettoZl += w.nettoZl;
            razem.vatZl += w.vatZl;
        }
        const bool walutowy = d.waluta != "PLN";
        const std::string numer = run_.documentNumber(company_.id, sygnatura, d.dzien);
        const long long magazyn = company_.warehouses.front();
        run_.db.executeNative(
            "insert into DOKUMENT_HANDLOWY (ID_DOKUMENTU_HANDLOWEGO, ID_FIRMY, ID_MAGAZYNU, "
            "ID_TYPU, TYP_DOKUMENTU, DOK_HANDLOWY, DOK_KOREKTY, NUMER, NUMER_PARAGONU, MIEJSCE, "
            "DATA_WYSTAWIENIA, DATA_SPRZEDAZY, TERMIN_PLAT, FORMA_PLATNOSCI, ID_KONTRAHENTA, "
            "TYP_PLATNIKA, ID_PLATNIKA, ID_PRACOWNIKA, ID_UZYTKOWNIKA, BRUTTO_NETTO, ODEBRAL, "
            "UWAGI, "
            "WARTOSC_NETTO, WARTOSC_BRUTTO, WARTOSC_NETTO_WAL, WARTOSC_BRUTTO_WAL, ZAPLACONO, "
            "ZAPLACONO_WAL, ZALICZKI, SYM_WAL, KURS_WAL, DATA_KURSU, DOK_WAL, "
            "KRAJOWY_W_WALUCIE, MP, ID_RACHUNKU, GRUPOWANIE, TROJSTRONNY_UE, ID_FZAL_ORG, ID_FZAL, "
            "ID_DOK_KORYGOWANEGO, ID_DOK_ORYGINALNEGO, ID_OSTATNIEJ_WERSJI, TRYBREJESTRACJI, "
            "DOK_ZABLOKOWANY) values (" +
            n(d.id) + "," + n(company_.id) + "," + n(magazyn) + "," + n(idTypu) + "," +
            (jestKorekta ? "'ks',0,1," : "'s',1,0,") + db::sqlText(numer) + ",''," +
            db::sqlText(company_.city) + "," + n(d.dzien) + "," + n(d.dzien) + "," +
            n(d.dzien + 14) + ",'przelew'," + n(d.kontrahent) + ",'k'," + n(d.kontrahent) +
            ",2,2," + db::sqlText(d.cennik) + ",''," +
            db::sqlText(jestKorekta ? "Zmiana ilości i ceny po reklamacji odbiorcy" : "") + "," +
            amountText(razem.nettoZl) + "," + amountText(razem.nettoZl + razem.vatZl) + "," +
            amountText(razem.netto) + "," + amountText(razem.netto + razem.vat) + ",0,0,0," +
            db::sqlText(d.waluta) + "," + std::to_string(d.kurs) + "," + n(d.dzien) + "," +
            (walutowy ? "1" : "0") + "," + (d.krajowyWWalucie ? "1" : "0") + ",0," +
            (sygnatura == "PR" || (jestKorekta && razem.netto + razem.vat <= 0)
                 ? "0"
                 : n(company_.bankAccount)) +
            "," + (d.grupowanie ? "1" : "0") + ",0," + n(d.zaliczka) + "," + n(d.zaliczka) + "," +
            n(jestKorekta ? korygowany.id : d.id) + "," + n(d.oryginal) + "," + n(d.id) + "," +
            n(d.tryb) + ",0)");
        for (const auto& [kod, w] : stawki) {
            if (w.netto == 0 && w.vat == 0 && w.nettoZl == 0 && w.vatZl == 0) {
                continue;
            }
            run_.db.executeNative(
                "insert into INTER_DOKH_VAT (ID_DOKUMENTU_HANDLOWEGO, KOD_VAT, NETTO, VAT, "
                "NETTO_WAL, VAT_WAL) values (" +
                n(d.id) + "," + db::sqlText(kod) + "," + amountText(w.nettoZl) + "," +
                amountText(w.vatZl) + "," + amountText(w.netto) + "," + amountText(w.vat) + ")");
        }
        d.magazynowy = run_.newId();
        run_.db.executeNative(
            "insert into DOKUMENT_MAGAZYNOWY (ID_DOK_MAGAZYNOWEGO, ID_FIRMY, ID_MAGAZYNU, ID_TYPU, "
            "NUMER, DATA, ID_KONTRAHENTA, ID_DOKUMENTU_HANDLOWEGO, ID_FZAL_ORG, "
            "ID_DOK_KORYGOWANEGO, ID_DOK_ORYGINALNEGO, TRYBREJESTRACJI, WARTOSC_NETTO, "
            "WARTOSC_BRUTTO, KOREKTA) values (" +
            n(d.magazynowy) + "," + n(company_.id) + "," + n(magazyn) + "," +
            n(company_.warehouseTypes.at(jestKorekta ? "WZk" : "WZ")) + "," +
            db::sqlText(run_.documentNumber(company_.id, jestKorekta ? "WZk" : "WZ", d.dzien)) +
            "," + n(d.dzien) + "," + n(d.kontrahent) + "," + n(d.id) + "," + n(d.zaliczka) + "," +
            (jestKorekta ? n(korygowany.magazynowy) : "0") + "," +
            n(jestKorekta ? korygowany.magazynowy : d.magazynowy) + ",0," +
            amountText(razem.nettoZl) + "," + amountText(razem.nettoZl + razem.vatZl) + "," +
            (jestKorekta ? "1" : "0") + ")");
        int lp = 0;
        for (const Line& p : d.pozycje) {
            const auto cenaBrutto = [&p](Grosze cena) {
                return cena + roundToGrosz(static_cast<double>(cena) * p.stawka / 100.0);
            };
            const Grosze cenaZl = p.cenaPo(d.kurs);
            run_.db.executeNative(
                "insert into POZYCJA_DOKUMENTU_MAGAZYNOWEGO (ID_POZ_DOK_MAG, ID_DOK_MAGAZYNOWEGO, "
                "ID_DOK_HANDLOWEGO, ID_MAGAZYNU, ID_ARTYKULU, LP, ILOSC, JEDNOSTKA, PRZELICZNIK, "
                "KOD_VAT, CENA_NETTO, CENA_BRUTTO, CENA_NETTO_WAL, CENA_BRUTTO_WAL, RABAT, RABAT2, "
                "WARTOSC_NETTO, WARTOSC_BRUTTO, WARTOSC_NETTO_WAL, WARTOSC_BRUTTO_WAL, "
                "RODZAJ_ARTYKULU, RODZAJ_POZYCJI, TRYBREJESTRACJI, ID_POZ_ORYGINALNEJ, "
                "ID_POZ_KORYGOWANEJ, POZ_KOREKTY, OPIS, NR_SERII, DATA_WAZNOSCI) values (" +
                n(p.id) + "," + n(d.magazynowy) + "," + n(d.id) + "," + n(magazyn) + "," +
                n(p.artykul) + "," + n(++lp) + "," + std::to_string(p.iloscMilli / 1000.0) + "," +
                db::sqlText(p.jednostka) + ",1," + db::sqlText(p.kodVat) + "," +
                amountText(cenaZl) + "," + amountText(cenaBrutto(cenaZl)) + "," +
                amountText(p.cena) + "," + amountText(cenaBrutto(p.cena)) + "," + n(p.rabat) +
                ",0," + amountText(p.netto(d.kurs)) + "," + amountText(p.brutto(d.kurs)) + "," +
                amountText(p.netto()) + "," + amountText(p.brutto()) + "," +
                db::sqlText(std::string(1, p.rodzajArtykulu)) + "," +
                db::sqlText(std::string(1, p.rodzaj)) + ",0," + n(p.oryginalna) + "," +
                n(p.korygowana) + "," + (jestKorekta ? "1" : "0") + ",'','',0)");
        }
    }

    // The demo's first net advance chain: a correction of its final invoice lowering one
    // quantity; and a correction of the gross chain's second advance invoice paying part of it
    // back by a KW in December's cash report.
    void advanceCorrections(int dzien) {
        const long long koncowa =
            firstId("select min(ID_DOKUMENTU_HANDLOWEGO) from DOKUMENT_HANDLOWY where ID_FIRMY=" +
                        n(company_.id) +
                        " and ID_FZAL_ORG>0 and TRYBREJESTRACJI=0 and DOK_KOREKTY=0 and "
                        "BRUTTO_NETTO='Netto' and DOK_WAL=0",
                    0);
        if (koncowa == 0) {
            return;
        }
        Document f = load(koncowa);
        correct(f, f, "FVk", dzien, [](Document& d) {
            d.zaliczka = 0;  // a correction of the final invoice is no chain document
            d.pozycje.front().iloscMilli -=
                std::min<long long>(d.pozycje.front().iloscMilli / 2, 1000);
        });
        // The gross chain's second advance invoice, left unpaid: its correction is a chain
        // document as the chain's own correction is (TRYBREJESTRACJI 3).
        const long long druga = firstId(
            "select min(ID_DOKUMENTU_HANDLOWEGO) from DOKUMENT_HANDLOWY where ID_FIRMY=" +
                n(company_.id) +
                " and TRYBREJESTRACJI=3 and isnull(DOK_KOREKTY,0)=0 and BRUTTO_NETTO='Brutto' and "
                "DOK_WAL=0 and ID_FZAL_ORG>0 and ID_FZAL_ORG<>ID_DOKUMENTU_HANDLOWEGO",
            0);
        if (druga == 0) {
            return;
        }
        Document zal = load(druga);
        Document kz = correct(zal, zal, "FVk", dzien, [](Document& d) {
            d.tryb = 3;
            d.pozycje.front().iloscMilli -= d.pozycje.front().iloscMilli / 4;
        });
        // The advance returned: a fifth of the advance's VAT rows, and its KW.
        Grosze zwrot = 0;
        auto c = run_.db.run(
            "select KOD_VAT, NETTO, VAT from INTER_DOKH_VAT_FZAL where ID_DOKUMENTU_HANDLOWEGO=" +
            n(zal.id));
        std::vector<std::tuple<std::string, Grosze, Grosze>> wiersze;
        while (c->next()) {
            const Grosze netto = -roundToGrosz(std::stod(c->text(1)) * 100.0 / 5.0);
            const Grosze vat = -roundToGrosz(std::stod(c->text(2)) * 100.0 / 5.0);
            wiersze.emplace_back(c->text(0), netto, vat);
            zwrot += netto + vat;
        }
        for (const auto& [kod, netto, vat] : wiersze) {
            run_.db.executeNative(
                "insert into INTER_DOKH_VAT_FZAL (ID_DOKUMENTU_HANDLOWEGO, KOD_VAT, NETTO, VAT, "
                "NETTO_WAL, VAT_WAL) values (" +
                n(kz.id) + "," + db::sqlText(kod) + "," + amountText(netto) + "," +
                amountText(vat) + "," + amountText(netto) + "," + amountText(vat) + ")");
        }
        const long long rozrachunek = run_.newId();
        run_.db.executeNative(
            "insert into ROZRACHUNEK (ID_ROZRACHUNKU, ID_FIRMY, TYP_DOK, ID_DOKUMENTU, NUMER, "
            "DATA_WYSTAWIENIA, TERMIN_PLATNOSCI, TYP_PLATNIKA, ID_PLATNIKA, RODZAJ, "
            "WARTOSC_BRUTTO, "
            "RAZEM_ZAPLACONO, POZOSTALO, SYM_WAL, PRZELICZNIK_WAL, WARTOSC_BRUTTO_WAL, "
            "RAZEM_ZAPLACONO_WAL, POZOSTALO_WAL) select " +
            n(rozrachunek) + ",ID_FIRMY,'h',ID_DOKUMENTU_HANDLOWEGO,NUMER,DATA_WYSTAWIENIA," +
            "TERMIN_PLAT,'k',ID_PLATNIKA,'N'," + amountText(zwrot) + "," + amountText(zwrot) +
            ",0,'PLN',1," + amountText(zwrot) + "," + amountText(zwrot) +
            ",0 from DOKUMENT_HANDLOWY where " + "ID_DOKUMENTU_HANDLOWEGO=" + n(kz.id));
        const long long raport = firstId(
            "select min(ID_RAPORTU_KB) from RAPORT_KAS_BANK where ID_FIRMY=" + n(company_.id) +
                " and RODZAJ='K' and ID_RACHUNKU_KASY=" + n(company_.cashDesk) +
                " and DATA_OD<=" + n(dzien) + " and DATA_DO>=" + n(dzien),
            0);
        if (raport == 0) {
            return;
        }
        run_.db.executeNative("update RAPORT_KAS_BANK set SALDO_KONCOWE=SALDO_KONCOWE-(" +
                              amountText(-zwrot) +
                              "), WYPLYW=case when WYPLYW is null then null else WYPLYW+(" +
                              amountText(-zwrot) + ") end where ID_RAPORTU_KB=" + n(raport));
        const long long kw = run_.newId();
        run_.db.executeNative(
            "insert into DOKUMENT_FINANSOWY (ID_DOKUMENTU_FINANSOWEGO, ID_FIRMY, ID_TYPU, "
            "ID_RAPORTU_KB, ID_RACHUNKU_KASY, NUMER, DATA, TYP_PLATNIKA, ID_PLATNIKA, KWOTA, "
            "KWOTA_WAL, SYM_WAL, TYTULEM, ID_UZYTKOWNIKA, TRYBREJESTRACJI, DOK_ZABLOKOWANY, KURS) "
            "values (" +
            n(kw) + "," + n(company_.id) + "," + n(company_.financeTypes.at("KW")) + "," +
            n(raport) + "," + n(company_.cashDesk) + "," +
            db::sqlText(run_.documentNumber(company_.id, "KW", dzien)) + "," + n(dzien) + ",'k'," +
            n(kz.kontrahent) + "," + amountText(-zwrot) + "," + amountText(-zwrot) +
            ",'PLN','Zwrot zaliczki',2,0,0,1)");
        run_.db.executeNative(
            "insert into INTER_FIN_ROZRACH (ID_POZYCJI, ID_DOKUMENTU_FINANSOWEGO, ID_ROZRACHUNKU, "
            "KWOTA, KWOTA_WAL, CZY_POWSTAJE_ROZRACHUNEK) values (" +
            n(run_.newId()) + "," + n(kw) + "," + n(rozrachunek) + "," + amountText(zwrot) + "," +
            amountText(zwrot) + ",0)");
    }

    // A stored document with its positions, in the currency of its columns.
    Document load(long long id) {
        Document d;
        auto h = run_.db.run(
            "select d.ID_DOKUMENTU_HANDLOWEGO, d.ID_DOK_ORYGINALNEGO, d.ID_KONTRAHENTA, "
            "d.DATA_WYSTAWIENIA, d.BRUTTO_NETTO, d.ID_FZAL_ORG, "
            "(select min(ID_DOK_MAGAZYNOWEGO) from DOKUMENT_MAGAZYNOWY m where "
            "m.ID_DOKUMENTU_HANDLOWEGO=d.ID_DOKUMENTU_HANDLOWEGO) from DOKUMENT_HANDLOWY d where "
            "d.ID_DOKUMENTU_HANDLOWEGO=" +
            n(id));
        if (!h->next()) {
            return d;
        }
        d.id = id;
        d.oryginal = h->text(1).empty() || h->text(1) == "0" ? id : std::stoll(h->text(1));
        d.kontrahent = std::stoll(h->text(2));
        d.dzien = std::stoi(h->text(3));
        d.cennik = h->text(4);
        d.zaliczka = h->text(5).empty() ? 0 : std::stoll(h->text(5));
        d.magazynowy = h->text(6).empty() ? 0 : std::stoll(h->text(6));
        auto p = run_.db.run(
            "select p.ID_POZ_DOK_MAG, p.ID_ARTYKULU, p.JEDNOSTKA, p.KOD_VAT, "
            "coalesce(s.STAWKA,0), p.RODZAJ_ARTYKULU, p.ILOSC/coalesce(nullif(p.PRZELICZNIK,0),1), "
            "p.CENA_NETTO, coalesce(p.RABAT,0), coalesce(p.ID_POZ_ORYGINALNEJ,p.ID_POZ_DOK_MAG) "
            "from POZYCJA_DOKUMENTU_MAGAZYNOWEGO p left join STAWKA_VAT s on (s.KOD_VAT=p.KOD_VAT) "
            "where p.ID_DOK_HANDLOWEGO=" +
            n(id) + " and p.RODZAJ_POZYCJI='R' order by p.ID_POZ_DOK_MAG");
        while (p->next()) {
            Line q;
            q.id = std::stoll(p->text(0));
            q.artykul = std::stoll(p->text(1));
            q.jednostka = p->text(2);
            q.kodVat = p->text(3);
            q.stawka = static_cast<int>(std::stod(p->text(4)));
            q.rodzajArtykulu = p->text(5).empty() ? 'T' : p->text(5)[0];
            q.iloscMilli = roundToGrosz(std::stod(p->text(6)) * 1000.0);
            q.cena = roundToGrosz(std::stod(p->text(7)) * 100.0);
            q.rabat = static_cast<int>(std::stod(p->text(8)));
            q.oryginalna = std::stoll(p->text(9));
            q.korygowana = q.id;
            d.pozycje.push_back(q);
        }
        return d;
    }

    Run& run_;
    Random random_;
    Company& company_;
};

}  // namespace

void generateCorrectionCases(Run& run) {
    if (run.companies.empty() || run.companies.front().goods.empty() ||
        run.companies.front().customers.empty()) {
        return;
    }
    CorrectionCases(run).write();
}

}  // namespace qv::db::demo
