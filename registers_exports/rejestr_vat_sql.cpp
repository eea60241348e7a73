// What the four VAT registers share outside the printout: the selection conditions, their
// statements, the rate-code list, the payer text wrap and the footer with the company NIP.

#include <charconv>
#include <cmath>
#include <cstdlib>

#include "platform/db/result_channel.h"
#include "platform/runtime/values/text.h"
#include "platform/vorrun/text_functions.h"
#include "registers_exports/rejestr_vat.h"

namespace qv::registers {
namespace {

// Turns a register variant and its calling context into SQL text, and holds the small text helpers
// the printouts share. warunkiRejestru comes first: it yields the condition fragments and the
// order, which zapytaniaRejestru and zapytanieSzerokosci then join onto the document tables. A
// condition fragment is either empty or starts with " and ", so fragments can be chained freely
// behind the "where" that podstawa supplies. They name the tables by the aliases a and kon, which
// every statement built here therefore has to define. The functions keep no state between calls.
constexpr std::int32_t kOpenEnd = 99999;
// The payer wrap stops after this many lines and drops the text that is left.
constexpr std::size_t kMaxLinii = 10;

bool sprzedaz(RodzajRejestru rodzaj) {
    return rodzaj == RodzajRejestru::SprzedazNonMp || rodzaj == RodzajRejestru::SprzedazMp;
}

// A text split into its UTF-8 characters.
std::vector<std::string> znaki(std::string_view text) {
    std::vector<std::string> out;
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        // The lead byte gives the length: 0x41 is one byte, 0xC5 starts two, 0xE2 starts three.
        std::size_t n = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        // A sequence cut off at the end of the text is taken as it is, so i never runs past the
        // size.
        n = std::min(n, text.size() - i);
        out.emplace_back(text.substr(i, n));
        i += n;
    }
    return out;
}

// Counts in characters of the split text, not bytes, and stops quietly at its end, so count may be
// larger than what is left.
std::string ciag(const std::vector<std::string>& chars, std::size_t from, std::size_t count) {
    std::string out;
    for (std::size_t i = from; i < from + count && i < chars.size(); ++i) {
        out += chars[i];
    }
    return out;
}

// Needs a non-empty piece, which znaki guarantees, because the first byte is read without a test.
bool litera(const std::string& ch) {
    if (ch.size() > 1) {
        return true;  // the Polish letters, and any other non-ASCII letter
    }
    return std::isalpha(static_cast<unsigned char>(ch[0])) != 0;
}

// Dostawca picks the kind of restriction and any value outside 1 to 3 means none. Case 1 tests the
// document's own ID_KONTRAHENTA, while cases 2 and 3 test columns of kon, which the statements
// join through ID_PLATNIKA, so those look at the payer. Both of them take their number from
// IdGrupy.
std::string warunekKontrahenta(const WariantRejestru& w, const KontekstRejestru& k) {
    switch (w.Dostawca) {
        case 1:
            // -1 is no contractor's id but stands for the marked set: the rows of zaznaczone with
            // uzycie 120 and this user's number as session.
            if (w.IdKontrahenta == -1) {
                return " and a.ID_KONTRAHENTA in (select id from zaznaczone where uzycie=120 and "
                       "id_sesji=" +
                       db::sqlNumber(k.uzytkownik) + ")";
            }
            return " and a.ID_KONTRAHENTA=" + db::sqlNumber(w.IdKontrahenta);
        case 2:
            return " and kon.ID_KLASYFIKACJI=" + db::sqlNumber(w.IdGrupy);
        case 3:
            return " and kon.ID_GRUPY=" + db::sqlNumber(w.IdGrupy);
        default:
            return {};
    }
}

// 0 takes the warehouse of the calling context, 2 the one chosen in the variant; with other values
// no warehouse condition is added.
std::string warunekMagazynu(const WariantRejestru& w, const KontekstRejestru& k) {
    switch (w.Magazyny) {
        case 0:
            return " and a.ID_MAGAZYNU=" + db::sqlNumber(k.magazyn);
        case 2:
            return " and a.ID_MAGAZYNU=" + db::sqlNumber(w.IdMagazynu);
        default:
            return {};
    }
}

std::string warunekRodzajow(const WariantRejestru& w) {
    std::string out;
    if (w.KOREKTY == 1) {
        out += " and a.DOK_KOREKTY is null";
    }
    if (w.DokumentyFiskalizowane == 1) {
        // A null FISKALNY_OK counts as 0 here; compared directly, it would be neither equal nor
        // unequal and the document would drop out.
        out += " and isnull(a.FISKALNY_OK,0) = 0";
    }
    return out;
}

// The access filter goes in as ready SQL text; a blank one must add nothing, or a bare " and "
// would break the statement.
std::string warunekDostepu(const KontekstRejestru& k) {
    const std::string filtr = clipped(k.filtrDostepu);
    return filtr.empty() ? std::string() : " and " + filtr;
}

// The calling list's filter and ready condition.
std::string zakresListy(const KontekstRejestru& k) {
    std::string out;
    const std::string filtr = clipped(vorrun::PRZYGOTUJFILTR(k.filtr, "DOKH:", "", "a.", ""));
    if (!filtr.empty()) {
        out += " and " + filtr;
    }
    // The ready condition's first character is dropped. The empty test has to come first, since
    // substr(1) on an empty string throws.
    const std::string gotowy = k.filtrSql.empty() ? std::string() : clipped(k.filtrSql.substr(1));
    if (!gotowy.empty()) {
        out += " and " + gotowy;
    }
    return out;
}

// The calling list's order, the document id added so that a document's rows stay together.
std::string orderListy(const KontekstRejestru& k) {
    const std::string order = clipped(vorrun::PRZYGOTUJFILTR(k.order, "DOKH:", "", "A.", ""));
    if (order.empty()) {
        return "A.ID_DOKUMENTU_HANDLOWEGO";
    }
    return order + ", A.ID_DOKUMENTU_HANDLOWEGO";
}

// Mode 3 is dated by the day of sale, the other modes by the day of issue. Both ends of the period
// count as inside it.
std::string zakresSprzedazy(const KontekstRejestru& k, std::int32_t od, std::int32_t doDnia) {
    const std::string s = db::sqlNumber(od);
    const std::string e = db::sqlNumber(doDnia);
    return " and a.id_firmy=" + db::sqlNumber(k.firma) +
           " and ((a.TRYBREJESTRACJI<>3 and a.DATA_WYSTAWIENIA between " + s + " and " + e + ") " +
           " or (a.TRYBREJESTRACJI=3 and a.DATA_SPRZEDAZY between " + s + " and " + e + "))";
}

// The outer range on DATA_WPLYWU bounds all three branches. With od 1000 and doDnia 1030 it is 909
// to 1030: MP=0 documents must have come in from 1000 to 1030, settled MP=1 ones must have been
// settled in those days, and unsettled MP=1 ones must be over 90 days old on day 1030, so received
// from 909 to 939.
std::string zakresZakupu(const KontekstRejestru& k, std::int32_t od, std::int32_t doDnia) {
    const std::string s = db::sqlNumber(od);
    const std::string e = db::sqlNumber(doDnia);
    return " and a.id_firmy=" + db::sqlNumber(k.firma) + " and a.DATA_WPLYWU between " +
           db::sqlNumber(od - 91) + " and " + e + " and ((a.MP=0 and a.DATA_WPLYWU between " + s +
           " and " + e + ")" +
           "   or (a.MP=1 and a.ROZLICZONY=1 and a.DATA_OST_ROZLICZENIA between " + s + " and " +
           e + ")" + "   or (a.MP=1 and a.ROZLICZONY=0 and " + e + " - a.DATA_WPLYWU > 90))";
}

// The counts and rate lists read the table itself, the main statements the view
// DOKUMENT_HANDLOWY_V; the aliases are the same, so one set of conditions fits both.
const char* const kZDokumentow =
    " from DOKUMENT_HANDLOWY a inner join KONTRAHENT kon on (a.ID_PLATNIKA = "
    "kon.ID_KONTRAHENTA)";
const char* const kZVat =
    " inner join INTER_DOKH_VAT_V iv on (a.ID_DOKUMENTU_HANDLOWEGO = iv.ID_DOKUMENTU_HANDLOWEGO)";
const char* const kZPozycji =
    " inner join POZYCJA_DOKUMENTU_MAGAZYNOWEGO p on "
    "(a.id_dokumentu_handlowego=p.id_dok_handlowego)";

// Opens the "where" that the fragments continue. Purchases get their mode condition here, which is
// why warunkiRejestru leaves tryb empty for them.
std::string podstawa(RodzajRejestru rodzaj) {
    return sprzedaz(rodzaj) ? " where a.TYP_DOKUMENTU = 's'"
                            : " where a.TYP_DOKUMENTU = 'z' and a.TRYBREJESTRACJI = 0";
}

}  // namespace

// Reads an id kept as text and gives 0 for anything that is not wholly a finite number: "12.7"
// gives 12, "-1" stays -1, "12a" and blanks give 0.
double idZWariantu(std::string_view text) {
    // For a text of blanks only, find_first_not_of returns npos; the min brings it down to the
    // size, where substr gives an empty text instead of throwing.
    const std::string plain =
        clipped(text.substr(std::min(text.find_first_not_of(' '), text.size())));
    if (plain.empty()) {
        return 0;
    }
    char* end = nullptr;
    const double value = std::strtod(plain.c_str(), &end);
    if (end != plain.c_str() + plain.size() || !std::isfinite(value)) {
        return 0;
    }
    return std::trunc(value);
}

WarunkiRejestru warunkiRejestru(RodzajRejestru rodzaj, const WariantRejestru& w,
                                const KontekstRejestru& k) {
    WarunkiRejestru out;
    out.kontrahent = warunekKontrahenta(w, k);
    out.magazyn = warunekMagazynu(w, k);
    out.rodzaje = warunekRodzajow(w);
    // In the context REJ_DOK the conditions are built from the period and company; otherwise the
    // calling list's filter replaces them, except for SprzedazMp.
    const bool katalog = k.kontekst == "REJ_DOK";
    // An end day of 0 means no end; day 99999 stands in so that the "between" conditions keep
    // their form.
    const std::int32_t doDnia = k.doDnia == 0 ? kOpenEnd : k.doDnia;
    if (sprzedaz(rodzaj)) {
        // The list context lets modes 2 and 4 through, which REJ_DOK shuts out.
        out.tryb = katalog ? " and a.trybrejestracji<>1 and a.TRYBREJESTRACJI<>2 and "
                             "a.TRYBREJESTRACJI<>10 and a.TRYBREJESTRACJI<>4"
                           : " and a.TRYBREJESTRACJI<>1 and a.TRYBREJESTRACJI<>10";
    }
    switch (rodzaj) {
        case RodzajRejestru::SprzedazNonMp:
            out.zakres =
                katalog ? zakresSprzedazy(k, k.od, doDnia) + warunekDostepu(k) : zakresListy(k);
            break;
        // Reaches 91 days back and then takes out what was settled before the period. With od
        // 1000, documents from day 909 on are read, less those settled from 909 to 999. An
        // unsettled document with ROZLICZONY 0 stays in even when its settlement day is null.
        case RodzajRejestru::SprzedazMp:
            // The whole period in either context: the list gives only its order.
            out.zakres = zakresSprzedazy(k, k.od - 91, doDnia) +
                         " and not (a.ROZLICZONY=1 and a.DATA_OST_ROZLICZENIA between " +
                         db::sqlNumber(k.od - 91) + " and " + db::sqlNumber(k.od - 1) + ")" +
                         warunekDostepu(k);
            break;
        case RodzajRejestru::ZakupNonMp:
            out.zakres =
                katalog ? zakresZakupu(k, k.od, doDnia) + warunekDostepu(k) : zakresListy(k);
            break;
        case RodzajRejestru::ZakupMp:
            // Only the settlement day decides here; the day of receipt is not tested.
            out.zakres = katalog ? " and a.id_firmy=" + db::sqlNumber(k.firma) +
                                       " and a.ROZLICZONY=1 and a.DATA_OST_ROZLICZENIA between " +
                                       db::sqlNumber(k.od) + " and " + db::sqlNumber(doDnia) +
                                       warunekDostepu(k)
                                 : zakresListy(k);
            break;
    }
    out.order = katalog ? "a.DATA_WYSTAWIENIA, a.ID_DOKUMENTU_HANDLOWEGO" : orderListy(k);
    return out;
}

// The main statement, its payer list and the counts come from the same conditions, so a change to
// one condition reaches them all. kody must hold at least one quoted code, because "not in ()" is
// not valid SQL.
ZapytaniaRejestru zapytaniaRejestru(RodzajRejestru rodzaj, const WarunkiRejestru& w,
                                    const KontekstRejestru& k, std::int32_t idFzue,
                                    std::string_view kody) {
    ZapytaniaRejestru q;
    const std::string warunki = w.wszystkie();
    // The highest rate comes first and the code settles ties. Both order columns must stay in the
    // select list, as a distinct query may sort only by what it selects.
    q.stawkiUzyte = std::string("select  distinct rtrim(p.kod_vat),s.stawka,s.kod_vat") +
                    kZDokumentow +
                    " inner join pozycja_dokumentu_magazynowego p on (a.ID_DOKUMENTU_HANDLOWEGO = "
                    "p.ID_DOK_HANDLOWEGO) inner join stawka_vat s on (p.kod_vat = s.kod_vat)" +
                    podstawa(rodzaj) + warunki + " order by s.stawka desc,s.kod_vat";
    // The outer join keeps sales documents that have no purchase-value row.
    std::string zbior = std::string(kZDokumentow) + kZVat;
    if (sprzedaz(rodzaj)) {
        zbior +=
            " left outer join WARTOSC_ZAKUPU_DOKUMENTU_HANDLOWEGO wz on (wz.ID_DOK_HANDLOWEGO = "
            "a.ID_DOKUMENTU_HANDLOWEGO)";
    }
    q.licznik = "select count(1)" + zbior + podstawa(rodzaj) + warunki;
    // Counts joined rows, not items: a document with two VAT rows and three items outside the list
    // adds six.
    q.licznikPozycji = "select count(1)" + zbior + kZPozycji + podstawa(rodzaj) + warunki +
                       " and  p.kod_vat not in (" + std::string(kody) + ")";

    // nolock reads without waiting for writers, so rows not yet committed may appear; only the
    // SprzedazNonMp statement uses this source.
    const std::string zrodlo =
        " from DOKUMENT_HANDLOWY_V a with (nolock) inner join kontrahent kon on (a.ID_PLATNIKA = "
        "kon.ID_KONTRAHENTA)" +
        std::string(kZVat);
    // Documents of the type idFzue are taken whatever their TYP_DOKUMENTU. The brackets are needed
    // because "and" binds tighter than "or", and without them the conditions would apply to that
    // type alone.
    const std::string sprzedazy =
        " where (a.TYP_DOKUMENTU = 's' or a.id_typu = " + db::sqlNumber(idFzue) + ")" + warunki +
        " order by " + w.order;
    const std::string zakupu = podstawa(rodzaj) + warunki + " order by " + w.order;
    const std::string poczatek = "select a.ID_DOKUMENTU_HANDLOWEGO, a.NUMER, a.DATA_WYSTAWIENIA, ";
    const std::string kontrahent =
        "kon.NAZWA, kon.NIP, kon.KOD_POCZTOWY, kon.ULICA_LOKAL, kon.MIEJSCOWOSC, "
        "a.WARTOSC_BRUTTO, a.WARTOSC_NETTO, iv.KOD_VAT, ";
    const std::string zakupNetto =
        "dbo.QF_Func_PodajWartoscZakupuDokHan(a.ID_DOKUMENTU_HANDLOWEGO,'Netto') as "
        "WARTOSC_ZAKUPU_NETTO, a.forma_platnosci, a.id_platnika";
    switch (rodzaj) {
        case RodzajRejestru::SprzedazNonMp:
            q.glowne = poczatek + "a.DATA_SPRZEDAZY, " + kontrahent + "iv.NETTO, iv.VAT, " +
                       zakupNetto + zrodlo + sprzedazy;
            break;
        case RodzajRejestru::SprzedazMp: {
            const std::string e = db::sqlNumber(k.doDnia == 0 ? kOpenEnd : k.doDnia);
            // Wraps one amount column in the proportion function; NETTO and VAT go through it with
            // the same period, so the columns keep the order of the non-MP statement.
            auto proporcja = [&](const char* kwota) {
                return "dbo.QD_Func_WartoscProporcjiRejestruVAT(a.ID_DOKUMENTU_HANDLOWEGO, " +
                       db::sqlNumber(k.od) + ", " + e + ", " + kwota +
                       ", a.WARTOSC_BRUTTO, a.DATA_OST_ROZLICZENIA, a.ROZLICZONY, "
                       "a.DATA_SPRZEDAZY)";
            };
            // Read with the database's default locking.
            const std::string zrodloMp =
                " from DOKUMENT_HANDLOWY_V a inner join KONTRAHENT kon on (a.ID_PLATNIKA = "
                "kon.ID_KONTRAHENTA)" +
                std::string(kZVat);
            q.glowne = poczatek + "a.DATA_SPRZEDAZY, " + kontrahent + proporcja("iv.NETTO") + ", " +
                       proporcja("iv.VAT") + ", " + zakupNetto + zrodloMp + sprzedazy;
            break;
        }
        case RodzajRejestru::ZakupNonMp:
            q.glowne =
                "select a.ID_DOKUMENTU_HANDLOWEGO, a.NUMER, a.DATA_WYSTAWIENIA, a.DATA_WPLYWU, "
                "kon.NAZWA, kon.NIP, kon.KOD_POCZTOWY, kon.ULICA_LOKAL, kon.MIEJSCOWOSC, "
                "a.WARTOSC_BRUTTO, a.WARTOSC_NETTO, iv.KOD_VAT, iv.NETTO, iv.VAT, "
                "a.DATA_OST_ROZLICZENIA, a.MP, a.forma_platnosci,  a.id_platnika" +
                std::string(
                    " from DOKUMENT_HANDLOWY_V a inner join KONTRAHENT kon on "
                    "(a.ID_PLATNIKA = kon.ID_KONTRAHENTA)") +
                kZVat + zakupu;
            break;
        // DATA_OST_ROZLICZENIA stands in the place where the other purchase statement has
        // DATA_WPLYWU.
        case RodzajRejestru::ZakupMp:
            q.glowne =
                "select a.ID_DOKUMENTU_HANDLOWEGO, a.NUMER, a.DATA_WYSTAWIENIA, "
                "a.DATA_OST_ROZLICZENIA, kon.NAZWA, kon.NIP, kon.KOD_POCZTOWY, kon.ULICA_LOKAL, "
                "kon.MIEJSCOWOSC, a.WARTOSC_BRUTTO, a.WARTOSC_NETTO, iv.KOD_VAT, iv.NETTO, "
                "iv.VAT, a.forma_platnosci, a.id_platnika" +
                std::string(
                    " from DOKUMENT_HANDLOWY_V a inner join KONTRAHENT kon on "
                    "(a.ID_PLATNIKA = kon.ID_KONTRAHENTA)") +
                kZVat + zakupu;
            break;
    }
    // A day left empty is day 0 to the lookup, as the row's key reads it.
    const std::size_t od = q.glowne.find(" from DOKUMENT_HANDLOWY_V");
    // Reuses the main statement from its "from" up to the last " order by ", so the payers cover
    // just the rows printed. Each branch above must keep the spelling " from DOKUMENT_HANDLOWY_V",
    // or the search fails and substr throws. The order is cut off because its columns are not in
    // this distinct list.
    q.platnicy = "select distinct a.id_platnika as platnik, isnull(a.DATA_WYSTAWIENIA,0) as dzien" +
                 q.glowne.substr(od, q.glowne.rfind(" order by ") - od);
    return q;
}

// Gives one text column per code, in the order of kody, with that code's net total; a code without
// rows gives null. kody must not be empty, as both the select list and the "in" list would be.
std::string zapytanieSzerokosci(RodzajRejestru rodzaj, const WarunkiRejestru& w,
                                const std::vector<std::string>& kody) {
    std::string sumy;
    std::string lista;
    for (const std::string& kod : kody) {
        const std::string literal = db::sqlText(kod);
        // Rows are rounded before they are summed: two rows of 10.004 give 20.00, where rounding
        // the sum would give 20.01.
        sumy += (sumy.empty() ? "" : ", ") +
                ("cast(cast(sum(case when i.kod_vat=" + literal +
                 " then round(i.netto,2) end) as decimal(16,2)) as varchar(30))");
        lista += (lista.empty() ? "" : ",") + literal;
    }
    return "select " + sumy + kZDokumentow +
           " inner join INTER_DOKH_VAT_V i on (a.ID_DOKUMENTU_HANDLOWEGO = "
           "i.ID_DOKUMENTU_HANDLOWEGO)" +
           podstawa(rodzaj) + w.bezTrybu() + " and i.kod_vat in (" + lista + ")";
}

// Splits at commas, cuts each code to four characters and ignores what follows the kMaxStawek-th
// code. "22,7,NP,0" gives four codes; an empty text gives one empty code, and so does the end of
// "22,".
std::vector<std::string> kodyZTekstu(std::string_view stawki) {
    std::vector<std::string> kody;
    std::size_t start = 0;
    while (kody.size() < kMaxStawek) {
        const std::size_t comma = stawki.find(',', start);
        std::string_view kawalek = stawki.substr(
            start, comma == std::string_view::npos ? std::string_view::npos : comma - start);
        // Only the last piece loses its trailing blanks; a blank before a comma stays part of its
        // code.
        if (comma == std::string_view::npos) {
            kody.push_back(ciag(znaki(clipped(kawalek)), 0, 4));
            break;
        }
        kody.push_back(ciag(znaki(kawalek), 0, 4));
        start = comma + 1;
    }
    return kody;
}

// Keeps the list within 99 bytes by leaving out whole codes, so a quoted code is never cut in
// half. The first one that does not fit ends the list, even if a later one is shorter.
std::string kodyWCudzyslowach(const std::vector<std::string>& kody) {
    std::string out;
    for (const std::string& kod : kody) {
        const std::string next = (out.empty() ? "" : ",") + db::sqlText(kod);
        if (out.size() + next.size() > 99) {
            break;
        }
        out += next;
    }
    return out;
}

// Breaks the text into lines of at most dlugosc characters. An empty text or a length of 0 gives
// no lines, and the early return also keeps L at 1 or more, without which the loop would not
// advance.
std::vector<std::string> zawinTekstPlatnika(std::string_view tekst, std::size_t dlugosc) {
    std::vector<std::string> linie;
    const std::vector<std::string> chars = znaki(tekst);
    const std::size_t n = chars.size();
    const std::size_t L = std::min(dlugosc, n);
    if (L == 0) {
        return linie;
    }
    std::size_t p = 0;
    while (p < n && linie.size() < kMaxLinii) {
        std::size_t keep = std::min(L, n - p);
        const std::size_t last = p + keep - 1;
        const bool dalej = p + keep < n;
        // A blank on either side of the cut means that a word ends there and the full length can
        // stand.
        if (dalej && chars[last] != " " && chars[last + 1] != " ") {
            // The line would cut a word: break at the last blank, or after a hyphen that
            // follows a letter.
            for (std::size_t b = keep; b >= 1; --b) {
                const std::string& ch = chars[p + b - 1];
                // "Bielsko-Biała" at length 10 would be cut after "Bi"; going back finds the
                // hyphen at 8, giving "Bielsko-" and "Biała". A hyphen after a digit is no break,
                // and with no break found the word is cut at the full length.
                if (ch == " " || (ch == "-" && b >= 2 && litera(chars[p + b - 2]))) {
                    keep = b;
                    break;
                }
                if (b == 1) {
                    break;
                }
            }
        }
        std::string linia = ciag(chars, p, keep);
        const std::size_t first = linia.find_first_not_of(' ');
        // A piece of blanks becomes an empty line that still counts towards the limit.
        linie.push_back(first == std::string::npos ? std::string() : clipped(linia.substr(first)));
        // Moves by the untrimmed length, so that blanks trimmed from the line are not read again.
        p += keep;
    }
    return linie;
}

std::string stopkaZNipem(std::string_view domyslna, std::string_view nip) {
    const std::string numer = clipped(nip);
    const std::string tekst = clipped(domyslna);
    // An empty number is found in every text, so without a NIP the footer comes back unchanged.
    if (tekst.find(numer) != std::string::npos) {
        return std::string(domyslna);
    }
    // The limit of 255 counts characters, so the cut cannot split a Polish letter.
    return ciag(znaki(tekst + " NIP firmy " + numer), 0, 255);
}

// Both purchase registers share the default pair.
KolumnyStawek kolumnyStawek(RodzajRejestru rodzaj) {
    switch (rodzaj) {
        case RodzajRejestru::SprzedazNonMp:
            return {6200, 760};
        case RodzajRejestru::SprzedazMp:
            return {6100, 700};
        default:
            return {6885, 700};
    }
}

}  // namespace qv::registers
