/*
 * Answers a printout's questions about addresses and headers by trying sources in order until one
 * gives a usable text. Some answers are returned, while others are left in the calling thread's
 * FIRMA, ADRESY_FIRMY or KONTRAHENT buffers, so a later lookup can replace what an earlier one
 * left there. The warehouse header is read over the second SQL channel (ESQL2, VAX2) and the
 * contractor's address over the first (EXECSQL, VAX); each result has to be read before its
 * channel is closed.
 */
#include "framework/printout/printout_lookups.h"

#include <cmath>
#include <cstdio>
#include <string_view>

#include "platform/db/result_channel.h"
#include "platform/runtime/values/text.h"
#include "platform/temba/contractor_buffers.h"
#include "platform/temba/fixed_text.h"
#include "platform/temba/globals.h"
#include "platform/temba/record_buffers.h"
#include "platform/vorrun/free_sql.h"
#include "platform/vorrun/messages.h"
#include "platform/vorrun/settings.h"
#include "platform/vorrun/text_functions.h"

namespace qv::framework {
namespace {

constexpr std::size_t kEmailWidth = 99;
constexpr std::size_t kAdresFirmyWidth = 39;

bool blank(std::string_view text) {
    return clippedView(text).empty();
}

// A statement may also fail while its first row is computed, not only when it starts.
bool readFailed() {
    return vorrun::ERRORCODE() == vorrun::kFileSystemError;
}

// The warehouse's own header into `text` (empty without a row); false when the statement
// failed.
bool naglowekMagazynu(double idMagazynu, std::string& text) {
    text.clear();
    if (!vorrun::ESQL2("select naglowek from magazyn where id_magazynu=" +
                       db::sqlNumber(idMagazynu))) {
        return false;
    }
    const bool row = vorrun::nextRow(db::VAX2());
    if (row) {
        text = db::VAX2().value(0);
    }
    // No row means either an empty result or a failed read, and only the error code tells them
    // apart. It is taken before the close, so that closing cannot change the answer.
    const bool failed = !row && readFailed();
    vorrun::CLOSESQL2();
    return !failed;
}

}  // namespace

std::string POBIERZEMAILKONTRAHENTA(double idKontrahenta) {
    const std::string id = db::sqlNumber(idKontrahenta);
    // The order of the statements is the order of preference. The two contact queries leave out
    // null and empty addresses themselves; the contractor's own address is not filtered, so the
    // loop's blank test has to reject it.
    const std::string statements[] = {
        "select adres_email from kontrahent where  id_kontrahenta=" + id,
        "select e_mail from kontakt where  id_kontrahenta=" + id +
            " and domyslny=1 and isnull(e_mail,'')<>'' order by id_kontaktu ",
        "select e_mail from kontakt where  id_kontrahenta=" + id +
            " and isnull(e_mail,'')<>'' order by id_kontaktu ",
    };
    for (const std::string& statement : statements) {
        std::string email = temba::cutString(vorrun::FUNCSQL(statement), kEmailWidth);
        if (!blank(email)) {
            return std::string(clippedView(email));
        }
    }
    return {};
}

void PODAJNAGLOWEKMAGAZYNU(double idMagazynu, std::string& header, std::size_t headerSize) {
    // Clearing first makes the early return after a failed warehouse statement hand back an empty
    // text instead of the caller's old one.
    header.clear();
    if (clippedView(vorrun::POBIERZPARAMKONF("s", "NagDokMag")) == "Tak" && idMagazynu != 0) {
        std::string text;
        if (!naglowekMagazynu(idMagazynu, text)) {
            return;
        }
        header = temba::cutCString(text, headerSize);
        // A missing row and a blank header both end up here as blank, and both fall through to the
        // company's texts. Only a failed statement skips them.
        if (!blank(header)) {
            return;
        }
    }
    const temba::FIRMA& firma = temba::firma();
    if (blank(firma.NAGLOWEK1) && blank(firma.NAGLOWEK2)) {
        header.clear();
        return;
    }
    // The two texts are joined with no separator, so a blank or line break wanted between them has
    // to stand at the start of the second. One of them may be blank; the other is then the whole
    // header.
    header = temba::cutCString(
        std::string(clippedView(firma.NAGLOWEK1)) + std::string(clippedView(firma.NAGLOWEK2)),
        headerSize);
}

std::string PODAJADRESFIRMY(std::int32_t data) {
    const std::int32_t idFirmy = temba::glo().ID_FIRMY;
    temba::ADRESY_FIRMY& adres = temba::adresyFirmy();
    // The company id is compared as well, so a record of another company left in the buffer does
    // not count as found.
    bool found = temba::fetchAdresFirmyNaDzien(idFirmy, "S", data) && adres.ID_FIRMY == idFirmy;
    if (!found && temba::firma().ID_ADRESU_DOMYSLNEGO > 0) {
        found = temba::fetchAdresFirmy(temba::firma().ID_ADRESU_DOMYSLNEGO);
        if (!found) {
            vorrun::MSG_OSTRZEZENIE("Proszę określić domyślny adres dla firmy!");
            // The buffer is emptied so that no earlier address stays in it after the failed fetch.
            // `found` is still false, so the second warning follows the first.
            adres = temba::ADRESY_FIRMY{};
        }
    }
    if (!found) {
        vorrun::MSG_OSTRZEZENIE("Nie znaleziono adres dla firmy!");
        return {};
    }
    return temba::cutString(vorrun::PODAJADRES(adres.ULICA, adres.NR_DOMU, adres.NR_LOKALU),
                            kAdresFirmyWidth);
}

std::uint8_t PodajAdresKontrahenta(std::int32_t data, double idKontrahenta) {
    if (idKontrahenta == 0) {
        return 0;
    }
    // This fetch has to come before the address query: it fills the whole record, and the query
    // then overwrites seven of its fields with the values for the date.
    if (!temba::fetchKontrahent(idKontrahenta)) {
        vorrun::MSG_OSTRZEZENIE("Nie znaleziono kontrahenta!");
        return 1;
    }
    if (!vorrun::EXECSQL("select nazwa_pelna,nip,SYM_KRAJU,KOD_POCZTOWY,MIEJSCOWOSC,ULICA_LOKAL,"
                         "WOJEWODZTWO from dbo.QF_Func_AdresKontrahenta(" +
                         db::sqlNumber(idKontrahenta) + "," + std::to_string(data) + ")")) {
        vorrun::MSG_OSTRZEZENIE(vorrun::FILEERRORMSG());
        return 1;
    }
    const bool found = vorrun::nextRow(db::VAX());
    if (!found && readFailed()) {
        // The error text is saved before the close, which could otherwise replace it.
        const std::string error = vorrun::FILEERRORMSG();
        vorrun::CLOSESQL();
        vorrun::MSG_OSTRZEZENIE(error);
        return 1;
    }
    // Without a row the fields keep what the fetch gave them, and the result is still 0.
    if (found) {
        const db::ResultChannel& row = db::VAX();
        temba::KONTRAHENT& k = temba::kontrahent();
        // The value numbers follow the column order of the select above, so a column added or
        // moved there has to be matched here.
        k.NAZWA_PELNA = temba::cutString(row.value(0), 200);
        k.NIP = temba::cutString(row.value(1), 30);
        k.SYM_KRAJU = temba::cutString(row.value(2), 3);
        k.KOD_POCZTOWY = temba::cutString(row.value(3), 20);
        k.MIEJSCOWOSC = temba::cutString(row.value(4), 50);
        k.ULICA_LOKAL = temba::cutString(row.value(5), 50);
        k.WOJEWODZTWO = temba::cutString(row.value(6), 30);
    }
    vorrun::CLOSESQL();
    return 0;
}

}  // namespace qv::framework
