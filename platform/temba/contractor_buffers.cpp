#include "platform/temba/contractor_buffers.h"
#include "platform/db/result_channel.h"

#include <string>

#include "platform/temba/record_fetch.h"

namespace qv::temba {
namespace {

using detail::byteValue;
using detail::longValue;
using detail::realValue;

constexpr const char* kColumns =
    "select ID_KONTRAHENTA, ID_FIRMY, NAZWA, NIP, MIEJSCOWOSC, KOD_POCZTOWY, ULICA_LOKAL, "
    "SYM_KRAJU, WYROZNIK, KOD_KONTRAHENTA, KOD_KRESKOWY, RAKS_KOD_KONTRAHENTA, POLE1, POLE2, "
    "POLE3, POLE4, POLE5, POLE6, POLE7, POLE8, POLE9, POLE10, UWAGI, ID_GRUPY, "
    "POKAZUJ_OSTRZEZENIE, FORMA_PLATNOSCI, TERMIN_NALEZNOSCI, TERMIN_ZOBOWIAZAN, ID_PLATNIKA, "
    "LIMIT_KUPIECKI, DOMYSLNY_RABAT, BLOKOWANIE, SEMAFOR, FLAGA_STANU, ZABLOKOWANY, "
    "ULICA_LOKAL_KOR, KOD_POCZTOWY_KOR, MIEJSCOWOSC_KOR, NAZWA_PELNA, WOJEWODZTWO, REGON, "
    "ADRES_EMAIL, PESEL, DOKUMENT_TOZSAMOSCI, NR_DOKUMENTU_TOZSAMOSCI, DOKUMENT_WYDANY_PRZEZ "
    "from KONTRAHENT where ID_KONTRAHENTA = ";

void readIdentity(const qv::db::Cursor& row, KONTRAHENT& k) {
    k.ID_KONTRAHENTA = realValue(row.text(0));
    k.ID_FIRMY = longValue(row.text(1));
    k.NAZWA = row.text(2);
    k.NIP = row.text(3);
    k.MIEJSCOWOSC = row.text(4);
    k.KOD_POCZTOWY = row.text(5);
    k.ULICA_LOKAL = row.text(6);
    k.SYM_KRAJU = row.text(7);
    k.WYROZNIK = row.text(8);
    k.KOD_KONTRAHENTA = longValue(row.text(9));
    k.KOD_KRESKOWY = row.text(10);
    k.RAKS_KOD_KONTRAHENTA = row.text(11);
    for (int n = 0; n < 10; ++n) {
        k.POLE[static_cast<std::size_t>(n)] = row.text(12 + n);
    }
    k.UWAGI = row.text(22);
}

void readTerms(const qv::db::Cursor& row, KONTRAHENT& k) {
    k.ID_GRUPY = realValue(row.text(23));
    k.POKAZUJ_OSTRZEZENIE = byteValue(row.text(24));
    k.FORMA_PLATNOSCI = row.text(25);
    k.TERMIN_NALEZNOSCI = longValue(row.text(26));
    k.TERMIN_ZOBOWIAZAN = longValue(row.text(27));
    k.ID_PLATNIKA = realValue(row.text(28));
    k.LIMIT_KUPIECKI = qv::db::amountValue(row.text(29), 4);
    k.DOMYSLNY_RABAT = qv::db::amountValue(row.text(30), 2);
    k.BLOKOWANIE = byteValue(row.text(31));
    k.SEMAFOR = realValue(row.text(32));
    k.FLAGA_STANU = byteValue(row.text(33));
    k.ZABLOKOWANY = byteValue(row.text(34));
}

void readAddresses(const qv::db::Cursor& row, KONTRAHENT& k) {
    k.ULICA_LOKAL_KOR = row.text(35);
    k.KOD_POCZTOWY_KOR = row.text(36);
    k.MIEJSCOWOSC_KOR = row.text(37);
    k.NAZWA_PELNA = row.text(38);
    k.WOJEWODZTWO = row.text(39);
    k.REGON = row.text(40);
    k.ADRES_EMAIL = row.text(41);
}

void readIdentityDocument(const qv::db::Cursor& row, KONTRAHENT& k) {
    k.PESEL = static_cast<std::int64_t>(realValue(row.text(42)));
    k.DOKUMENT_TOZSAMOSCI = row.text(43);
    k.NR_DOKUMENTU_TOZSAMOSCI = row.text(44);
    k.DOKUMENT_WYDANY_PRZEZ = row.text(45);
}

}  // namespace

KONTRAHENT& kontrahent() {
    thread_local KONTRAHENT buffer;
    return buffer;
}

KONTRAHENT& kontrahent3() {
    thread_local KONTRAHENT buffer;
    return buffer;
}

bool fetchKontrahent(double id) {
    KONTRAHENT& buffer = kontrahent();
    buffer = KONTRAHENT{};
    return detail::fetchFirstRow(kColumns + db::sqlNumber(id), [&](const qv::db::Cursor& row) {
        readIdentity(row, buffer);
        readTerms(row, buffer);
        readAddresses(row, buffer);
        readIdentityDocument(row, buffer);
    });
}

}  // namespace qv::temba
