#include "platform/temba/record_buffers.h"

#include <cmath>
#include <cstdlib>
#include <memory>
#include <string_view>

#include "platform/db/connection.h"
#include "platform/db/result_channel.h"
#include "platform/temba/record_fetch.h"

namespace qv::temba {
namespace detail {
namespace {

thread_local std::string fetchError;

}  // namespace

bool fetchFirstRow(const std::string& sql, const std::function<void(const qv::db::Cursor&)>& fill) {
    fetchError.clear();
    try {
        auto cursor = qv::db::currentConnection()->run(sql);
        if (!cursor->next()) {
            return false;
        }
        fill(*cursor);
        return true;
    } catch (const qv::db::Error& error) {
        fetchError = error.what();
        return false;
    }
}

double realValue(const std::string& text) {
    return qv::db::amountValue(text, qv::db::kAsWritten).toDouble();
}

std::int32_t longValue(const std::string& text) {
    return static_cast<std::int32_t>(qv::db::wholeValue(text));
}

std::uint8_t byteValue(const std::string& text) {
    return static_cast<std::uint8_t>(longValue(text));
}

}  // namespace detail

namespace {

using detail::byteValue;
using detail::longValue;
using detail::realValue;

thread_local RAPORT raportBuffer;
thread_local FIRMA firmaBuffer;
thread_local ADRESY_FIRMY adresyFirmyBuffer;
thread_local RACHUNEK_FIRMY rachunekFirmyBuffer;
thread_local BANKI bankiBuffer;
thread_local DOKUMENT_HANDLOWY_RAP dokumentBuffer;
thread_local ZAMOWIENIE_V zamowienieBuffer;

// Fills a buffer from the statement's first row, or clears it.
template <typename Record, typename Reader>
bool fetchInto(Record& buffer, const std::string& sql, Reader read) {
    buffer = Record{};
    return detail::fetchFirstRow(sql, [&](const qv::db::Cursor& row) { buffer = read(row); });
}

RAPORT raportFrom(const qv::db::Cursor& row) {
    RAPORT r;
    r.ID_RAPORTU = realValue(row.text(0));
    r.NAZWA = row.text(1);
    r.OPIS = row.text(2);
    r.CRYSTAL = longValue(row.text(3));
    r.PLIK = row.text(4);
    r.PAR_FIRMA = byteValue(row.text(5));
    r.PAR_MAGAZYN = byteValue(row.text(6));
    r.PAR_OBIEKT = byteValue(row.text(7));
    r.PAR_ZAKRES_DO = byteValue(row.text(8));
    r.PAR_ZAKRES_OD = byteValue(row.text(9));
    r.PAR_FILTR = byteValue(row.text(10));
    r.PAR_OPIS_ZAKRESU = byteValue(row.text(11));
    r.WARUNEK = row.text(12);
    r.KLUCZ = row.text(13);
    return r;
}

constexpr const char* kFirmaColumns =
    "select ID_FIRMY, NAZWA, NAZWA_PELNA, NIP, REGON, NAGLOWEK1, NAGLOWEK2, "
    "ID_ADRESU_DOMYSLNEGO, SYM_WAL, PLIK_LOGO, ID_RACHUNKU from FIRMA ";

FIRMA firmaFrom(const qv::db::Cursor& row) {
    FIRMA f;
    f.ID_FIRMY = realValue(row.text(0));
    f.NAZWA = row.text(1);
    f.NAZWA_PELNA = row.text(2);
    f.NIP = row.text(3);
    f.REGON = row.text(4);
    f.NAGLOWEK1 = row.text(5);
    f.NAGLOWEK2 = row.text(6);
    f.ID_ADRESU_DOMYSLNEGO = longValue(row.text(7));
    f.SYM_WAL = row.text(8);
    f.PLIK_LOGO = row.text(9);
    f.ID_RACHUNKU = realValue(row.text(10));
    return f;
}

constexpr const char* kAdresColumns =
    "ID_ADRESU, ID_FIRMY, DATA, RODZAJ_ADRESU, ULICA, NR_DOMU, NR_LOKALU, KOD_POCZTOWY, "
    "MIEJSCOWOSC, SYM_KRAJU, WOJEWODZTWO from ADRESY_FIRMY ";

ADRESY_FIRMY adresFrom(const qv::db::Cursor& row) {
    ADRESY_FIRMY a;
    a.ID_ADRESU = realValue(row.text(0));
    a.ID_FIRMY = realValue(row.text(1));
    a.DATA = longValue(row.text(2));
    a.RODZAJ_ADRESU = row.text(3);
    a.ULICA = row.text(4);
    a.NR_DOMU = row.text(5);
    a.NR_LOKALU = row.text(6);
    a.KOD_POCZTOWY = row.text(7);
    a.MIEJSCOWOSC = row.text(8);
    a.SYM_KRAJU = row.text(9);
    a.WOJEWODZTWO = row.text(10);
    return a;
}

RACHUNEK_FIRMY rachunekFrom(const qv::db::Cursor& row) {
    RACHUNEK_FIRMY r;
    r.ID_RACHUNKU = realValue(row.text(0));
    r.ID_FIRMY = realValue(row.text(1));
    r.ID_BANKU = realValue(row.text(2));
    r.NUMER_RACHUNKU = row.text(3);
    r.LK = row.text(4);
    r.SYM_WALUTY = row.text(5);
    r.DOMYSLNY = byteValue(row.text(6));
    return r;
}

BANKI bankFrom(const qv::db::Cursor& row) {
    BANKI b;
    b.ID_BANKU = realValue(row.text(0));
    b.NAZWA = row.text(1);
    b.SWIFT = row.text(2);
    b.MIEJSCOWOSC = row.text(3);
    return b;
}

constexpr const char* kDokumentColumns =
    "select ID_DOKUMENTU_HANDLOWEGO, ID_FIRMY, ID_MAGAZYNU, ID_TYPU, TYP_DOKUMENTU, "
    "DOK_HANDLOWY, DOK_KOREKTY, NUMER, NUMER_PARAGONU, MIEJSCE, DATA_WYSTAWIENIA, "
    "DATA_SPRZEDAZY, DATA_WPLYWU, TERMIN_PLAT, FORMA_PLATNOSCI, ID_KONTRAHENTA, TYP_PLATNIKA, "
    "ID_PLATNIKA, ID_PRACOWNIKA, ID_UZYTKOWNIKA, BRUTTO_NETTO, ODEBRAL, UWAGI, WARTOSC_NETTO, "
    "WARTOSC_BRUTTO, WARTOSC_NETTO_WAL, WARTOSC_BRUTTO_WAL, ZAPLACONO, ZAPLACONO_WAL, ZALICZKI, "
    "SYM_WAL, KURS_WAL, DATA_KURSU, DOK_WAL, KRAJOWY_W_WALUCIE, MP, ID_RACHUNKU, "
    "GRUPOWANIE, TROJSTRONNY_UE, POTWIERDZONY_UE, ID_FZAL_ORG, ID_FZAL, ID_DOK_KORYGOWANEGO, "
    "ID_DOK_ORYGINALNEGO, ID_OSTATNIEJ_WERSJI, TRYBREJESTRACJI, DOK_ZABLOKOWANY, SEMAFOR, "
    "FISKALNY_OK, ROZLICZONY, DATA_OST_ROZLICZENIA, SYGNATURA, NAZWA_TYPU, NAZWA_KONTRAHENTA, "
    "ID_GRUPY_KONTRAHENTA, KOSZTY_W_PLN, NR_PODSTAWY from DOKUMENT_HANDLOWY_RAP ";

// Reads a row's columns in their order.
class ColumnReader {
  public:
    explicit ColumnReader(const qv::db::Cursor& row) : row_(row) {}
    std::string text() { return row_.text(next_++); }
    double real() { return realValue(text()); }
    std::int32_t whole() { return longValue(text()); }
    std::uint8_t byte() { return byteValue(text()); }
    Decimal decimal(int places) { return qv::db::amountValue(text(), places); }

  private:
    const qv::db::Cursor& row_;
    int next_ = 0;
};

void readParties(ColumnReader& c, DOKUMENT_HANDLOWY_RAP& d) {
    d.DATA_WYSTAWIENIA = c.whole();
    d.DATA_SPRZEDAZY = c.whole();
    d.DATA_WPLYWU = c.whole();
    d.TERMIN_PLAT = c.whole();
    d.FORMA_PLATNOSCI = c.text();
    d.ID_KONTRAHENTA = c.real();
    d.TYP_PLATNIKA = c.text();
    d.ID_PLATNIKA = c.real();
    d.ID_PRACOWNIKA = c.real();
    d.ID_UZYTKOWNIKA = c.real();
    d.BRUTTO_NETTO = c.text();
    d.ODEBRAL = c.text();
    d.UWAGI = c.text();
}

void readAmounts(ColumnReader& c, DOKUMENT_HANDLOWY_RAP& d) {
    d.WARTOSC_NETTO = c.decimal(2);
    d.WARTOSC_BRUTTO = c.decimal(2);
    d.WARTOSC_NETTO_WAL = c.decimal(2);
    d.WARTOSC_BRUTTO_WAL = c.decimal(2);
    d.ZAPLACONO = c.decimal(2);
    d.ZAPLACONO_WAL = c.decimal(2);
    d.ZALICZKI = c.decimal(2);
    d.SYM_WAL = c.text();
    d.KURS_WAL = c.decimal(4);
    d.DATA_KURSU = c.whole();
}

void readFlags(ColumnReader& c, DOKUMENT_HANDLOWY_RAP& d) {
    d.DOK_WAL = c.byte();
    d.KRAJOWY_W_WALUCIE = c.byte();
    d.MP = c.byte();
    d.ID_RACHUNKU = c.real();
    d.GRUPOWANIE = c.byte();
    d.TROJSTRONNY_UE = c.byte();
    d.POTWIERDZONY_UE = c.byte();
    d.ID_FZAL_ORG = c.real();
    d.ID_FZAL = c.real();
    d.ID_DOK_KORYGOWANEGO = c.real();
    d.ID_DOK_ORYGINALNEGO = c.real();
    d.ID_OSTATNIEJ_WERSJI = c.whole();
    d.TRYBREJESTRACJI = c.byte();
    d.DOK_ZABLOKOWANY = c.byte();
    d.SEMAFOR = c.real();
    d.FISKALNY_OK = c.byte();
    d.ROZLICZONY = c.byte();
    d.DATA_OST_ROZLICZENIA = c.whole();
}

DOKUMENT_HANDLOWY_RAP dokumentFrom(const qv::db::Cursor& row) {
    DOKUMENT_HANDLOWY_RAP d;
    ColumnReader c(row);
    d.ID_DOKUMENTU_HANDLOWEGO = c.real();
    d.ID_FIRMY = c.real();
    d.ID_MAGAZYNU = c.real();
    d.ID_TYPU = c.real();
    d.TYP_DOKUMENTU = c.text();
    d.DOK_HANDLOWY = c.byte();
    d.DOK_KOREKTY = c.byte();
    d.NUMER = c.text();
    d.NUMER_PARAGONU = c.text();
    d.MIEJSCE = c.text();
    readParties(c, d);
    readAmounts(c, d);
    readFlags(c, d);
    d.SYGNATURA = c.text();
    d.NAZWA_TYPU = c.text();
    d.NAZWA_KONTRAHENTA = c.text();
    d.ID_GRUPY_KONTRAHENTA = c.real();
    d.KOSZTY_W_PLN = c.byte();
    d.NR_PODSTAWY = c.text();
    return d;
}

constexpr const char* kZamowienieColumns =
    "select ID_ZAMOWIENIA, ID_FIRMY, ID_MAGAZYNU, RODZAJ, NUMER, NR_ZAMOWIENIA_KLIENTA, DATA, "
    "DATA_REALIZACJI, ID_KONTRAHENTA, ID_UZYTKOWNIKA, ID_PRACOWNIKA, ID_RACHUNKU, STATUS, "
    "BRUTTO_NETTO, WARTOSC_NETTO, WARTOSC_BRUTTO, WARTOSC_NETTO_WAL, WARTOSC_BRUTTO_WAL, "
    "ZALICZKA, SYM_WAL, KURS_WAL, DOK_WAL, UWAGI, DOK_ZABLOKOWANY, NAZWA_KONTRAHENTA, "
    "RODZAJ_TXT from ZAMOWIENIE_V ";

void readOrderAmounts(ColumnReader& c, ZAMOWIENIE_V& z) {
    z.WARTOSC_NETTO = c.decimal(2);
    z.WARTOSC_BRUTTO = c.decimal(2);
    z.WARTOSC_NETTO_WAL = c.decimal(2);
    z.WARTOSC_BRUTTO_WAL = c.decimal(2);
    z.ZALICZKA = c.decimal(2);
    z.SYM_WAL = c.text();
    z.KURS_WAL = c.decimal(4);
    z.DOK_WAL = c.byte();
}

ZAMOWIENIE_V zamowienieFrom(const qv::db::Cursor& row) {
    ZAMOWIENIE_V z;
    ColumnReader c(row);
    z.ID_ZAMOWIENIA = c.real();
    z.ID_FIRMY = c.real();
    z.ID_MAGAZYNU = c.real();
    z.RODZAJ = c.text();
    z.NUMER = c.text();
    z.NR_ZAMOWIENIA_KLIENTA = c.text();
    z.DATA = c.whole();
    z.DATA_REALIZACJI = c.whole();
    z.ID_KONTRAHENTA = c.real();
    z.ID_UZYTKOWNIKA = c.real();
    z.ID_PRACOWNIKA = c.real();
    z.ID_RACHUNKU = c.real();
    z.STATUS = c.text();
    z.BRUTTO_NETTO = c.text();
    readOrderAmounts(c, z);
    z.UWAGI = c.text();
    z.DOK_ZABLOKOWANY = c.byte();
    z.NAZWA_KONTRAHENTA = c.text();
    z.RODZAJ_TXT = c.text();
    return z;
}

}  // namespace

RAPORT& raport() {
    return raportBuffer;
}

const std::string& lastFetchError() {
    return detail::fetchError;
}

bool fetchRaport(double id) {
    return fetchInto(raportBuffer,
                     "select ID_RAPORTU, NAZWA, OPIS, CRYSTAL, PLIK, PAR_FIRMA, PAR_MAGAZYN, "
                     "PAR_OBIEKT, PAR_ZAKRES_DO, PAR_ZAKRES_OD, PAR_FILTR, PAR_OPIS_ZAKRESU, "
                     "WARUNEK, KLUCZ from RAPORT where ID_RAPORTU = " +
                         db::sqlNumber(id),
                     raportFrom);
}

FIRMA& firma() {
    return firmaBuffer;
}
ADRESY_FIRMY& adresyFirmy() {
    return adresyFirmyBuffer;
}
RACHUNEK_FIRMY& rachunekFirmy() {
    return rachunekFirmyBuffer;
}
BANKI& banki() {
    return bankiBuffer;
}
DOKUMENT_HANDLOWY_RAP& dokumentHandlowyRap() {
    return dokumentBuffer;
}
ZAMOWIENIE_V& zamowienieV() {
    return zamowienieBuffer;
}

bool fetchFirma(double id) {
    return fetchInto(firmaBuffer, kFirmaColumns + ("where ID_FIRMY = " + db::sqlNumber(id)),
                     firmaFrom);
}

bool fetchAdresFirmy(double id) {
    return fetchInto(
        adresyFirmyBuffer,
        std::string("select ") + kAdresColumns + "where ID_ADRESU = " + db::sqlNumber(id),
        adresFrom);
}

bool fetchAdresFirmyNaDzien(double companyId, std::string_view kind, std::int32_t date) {
    return fetchInto(adresyFirmyBuffer,
                     std::string("select top 1 ") + kAdresColumns +
                         "where ID_FIRMY = " + db::sqlNumber(companyId) + " and RODZAJ_ADRESU = " +
                         qv::db::sqlText(kind) + " and DATA <= " + std::to_string(date) +
                         " order by DATA desc, ID_ADRESU desc",
                     adresFrom);
}

bool fetchRachunekFirmy(double id) {
    return fetchInto(rachunekFirmyBuffer,
                     "select ID_RACHUNKU, ID_FIRMY, ID_BANKU, NUMER_RACHUNKU, LK, SYM_WALUTY, "
                     "DOMYSLNY from RACHUNEK_FIRMY where ID_RACHUNKU = " +
                         db::sqlNumber(id),
                     rachunekFrom);
}

bool fetchBanki(double id) {
    return fetchInto(bankiBuffer,
                     "select ID_BANKU, NAZWA, SWIFT, MIEJSCOWOSC from BANKI where ID_BANKU = " +
                         db::sqlNumber(id),
                     bankFrom);
}

bool fetchDokumentHandlowyRap(double id) {
    return fetchInto(dokumentBuffer,
                     kDokumentColumns + ("where ID_DOKUMENTU_HANDLOWEGO = " + db::sqlNumber(id)),
                     dokumentFrom);
}

bool fetchZamowienieV(double warehouseId, std::string_view number) {
    return fetchInto(zamowienieBuffer,
                     kZamowienieColumns +
                         ("where ID_MAGAZYNU = " + db::sqlNumber(warehouseId) +
                          " and NUMER = " + qv::db::sqlText(number) + " order by ID_ZAMOWIENIA"),
                     zamowienieFrom);
}

}  // namespace qv::temba
